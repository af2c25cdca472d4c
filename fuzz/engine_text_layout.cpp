// Feeds arbitrary bytes to the text layout as rich text: the first byte picks the wrap and
// truncation modes, the alignment and whether markup is read; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Font.h"
#include "engine/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::shared_ptr<engine::Font> font = [] {
    std::string error;
    return engine::Font::FromJson("Fuzz", R"({"size": 10, "lineHeight": 12, "defaultAdvance": 10,
                                              "advances": {" ": 4, ".": 1, "\u4e2d": 20}})",
                                  error);
  }();
  if (size == 0 || !font) return 0;
  const uint8_t mode = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  engine::TextSettings s;
  s.font = font.get();
  s.fontSize = static_cast<float>(1 + (mode >> 4));
  s.richText = (mode & 1) == 0;
  s.horizontalOverflow = static_cast<engine::HorizontalWrapMode>((mode >> 1) & 1);
  s.verticalOverflow = static_cast<engine::VerticalWrapMode>((mode >> 2) & 1);
  s.alignment = static_cast<engine::TextAnchor>(mode % 9);
  s.box = {-50, -30, 100, 60};
  engine::TextLayoutResult r;
  engine::LayoutText(text, s, r);
  if (r.units.size() != engine::Utf16Length(text)) std::abort();
  for (const auto& line : r.lines)
    if (line.firstUnit < 0 || static_cast<size_t>(line.firstUnit) > r.units.size()) std::abort();
  (void)engine::TextPreferredWidth(text, s);
  (void)engine::TextPreferredHeight(text, s, 37);
  return 0;
}
