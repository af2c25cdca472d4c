// Feeds arbitrary bytes through the text conversions and checks that scripts call with typed or
// table text: the width cut, the legality test, time parsing, replacing, formatting, the bit
// flags and colour texts.
//
// Nothing throws; a cut is a prefix of the text within its width; a legal name is legal text;
// a time of day lies within the day; a colour has channels in 0 to 1 and only the first eight
// characters count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "ui/UIComponents.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

size_t Width(const std::string& text) {
  size_t w = 0;
  for (char16_t u : yarv::ToUtf16(text)) w += u < 0x80 ? 1 : 2;
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  using yarv::UIComponents;
  if (size == 0) return 0;
  const int32_t limit = static_cast<int8_t>(data[0]);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string whole = yarv::ToUtf8(yarv::ToUtf16(text));

  const std::string cut = UIComponents::CodingByUTF8(text, limit);
  Check(whole.compare(0, cut.size(), cut) == 0);
  Check(static_cast<int64_t>(Width(cut)) <= std::max(limit, 0));
  const std::string coded = UIComponents::GetCodingResult(yarv::EnumCenter::CodingType::UTF8, text, limit);
  Check(whole.compare(0, coded.size(), coded) == 0);

  const bool name = UIComponents::CheckInputTextLicit(text, "Name");
  const bool info = UIComponents::CheckInputTextLicit(text, "Info");
  Check(!name || info);
  Check(!UIComponents::CheckInputTextLicit(text, "Invalid"));
  (void)UIComponents::CheckInputTextLicit("Player", text);

  const int32_t seconds = UIComponents::TimeToSecond(text);
  Check(seconds >= 0 && seconds < 86400);

  const size_t half = text.size() / 2;
  const std::string head = text.substr(0, half);
  const std::string replaced = UIComponents::ReplaceString(text, head, "");
  Check(replaced.size() <= text.size());
  (void)UIComponents::GetFormat(text, {head, "x"});

  int32_t value = 0;
  for (size_t i = 0; i < 4 && i < text.size(); ++i) value = value << 8 | static_cast<uint8_t>(text[i]);
  const int32_t bits = limit % 40;
  const std::vector<bool> flags = UIComponents::GetBitBool(value, bits);
  Check(flags.size() == static_cast<size_t>(std::max(bits, 0)));
  const int32_t encoded = UIComponents::ChangeBitValue(value, bits, limit % 12, (value & 1) != 0);
  Check(encoded >= 0);
  (void)UIComponents::SecondToTime(value);
  (void)UIComponents::GetErrorCodeStr(value);

  const engine::Color color = UIComponents::HexToColor(text);
  for (float c : {color.r, color.g, color.b, color.a}) Check(c >= 0 && c <= 1);
  Check(text.size() >= 8 || color == engine::Color{1, 1, 1, 1});
  Check(color == UIComponents::HexToColor(text.substr(0, 8)));
  return 0;
}
