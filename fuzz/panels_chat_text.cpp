// Feeds arbitrary chat text through the chat panel's layout helpers: the pieces of getItems put
// back together give the text, the width is finite and not negative, and the two parts of
// cutString put back together give the text (in UTF-16 units), broken colour tags included.
//
// Input: [width byte][text].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/LogUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/SceneObject.h"
#include "panels/social/ChatUI.h"
#include "panels/social/MailUI.h"

namespace {

using yarv::YarvGame::UI::ChatUI;

void Check(bool ok) {
  if (!ok) std::abort();
}

struct World {
  engine::Engine engine;
  ChatUI* panel = nullptr;
  World() {
    panel = engine.CreateObject("ChatUI")->AddComponent<ChatUI>();
    for (const char* code : {"ab", "\xE4\xB8\xAD" "x"}) {
      auto* item = engine.CreateObject(code)->AddComponent<yarv::EmojiItem>();
      item->Str = code;
      panel->emojiList.emplace_back(item);
    }
    std::string error;
    panel->font = engine::Font::FromJson(
        "fixed", R"({"type": "Font", "size": 10, "lineHeight": 12, "defaultAdvance": 10, "advances": {"i": 4, "<": 0}})", error);
    panel->fontSize = 10;
    engine.Step(0);  // starts the panel: the picker's codes are read
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static World* world = new World();  // lives until the process ends
  ChatUI* panel = world->panel;
  const float width = static_cast<float>(data[0]) * 2;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::u16string wide = yarv::ToUtf16(text);

  std::u16string joined;
  for (const auto& piece : panel->getItems(text)) joined += yarv::ToUtf16(piece.str);
  Check(joined == wide);

  const float w = panel->getStringWidth(text);
  Check(std::isfinite(w) && w >= 0);

  const auto parts = panel->cutString(text, width);
  Check(parts.size() == 2);
  if (parts[1].empty()) {
    Check(parts[0] == text);
  } else {
    Check(yarv::ToUtf16(parts[0]) + yarv::ToUtf16(parts[1]) == wide);
  }
  yarv::LogUtils::Sink().Clear();
  return 0;
}
