#pragma once
// The chat panel's renderer, in the least form the chat helpers of UIComponents need: bubbles
// for chat records in vertical lists and system lines. Other players' texts are escaped before
// they reach a text element: names and times show every tag as text, the content keeps only its
// colour tags and links. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace yarv {
class Chat;
}  // namespace yarv

namespace yarv::YarvGame::UI {

class ChatUI : public engine::Cloneable<ChatUI> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.ChatUI";
  static constexpr int32_t kMaxBubbles = 20;
  // (bubble, chat record): decorates a new bubble before its text is set.
  using SetObther = engine::Delegate<engine::Transform*, Value>;

  engine::Ref<engine::Transform> ChatList;      // receives the system lines
  engine::Ref<engine::Transform> ChatItemSelf;  // bubble template of the player's own lines
  engine::Ref<engine::Transform> ChatItemElse;  // bubble template of other players' lines
  engine::Ref<engine::Transform> SystemItem;    // template of a system line

  // The lists and templates, set in the template.
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("ChatList", &ChatUI::ChatList),
                           engine::TemplateField("ChatItemSelf", &ChatUI::ChatItemSelf),
                           engine::TemplateField("ChatItemElse", &ChatUI::ChatItemElse),
                           engine::TemplateField("SystemItem", &ChatUI::SystemItem));
  }

  // A bubble for `chat` (a boxed Chat; anything else is logged and adds nothing) as the last
  // child of `list`, decorated by `call` and filled; beyond kMaxBubbles the oldest goes, and
  // 0.1 s of unscaled time later the list scrolls to its last line.
  void addChat(engine::Transform* list, const Value& chat, bool self, SetObther call);
  // A system line with `str` (client text, not escaped) as the last child of ChatList.
  void addSystem(const std::string& str);
  // Fills a bubble: its "title" (the sender, " to " and the target for team lines, the time),
  // "Vip" and "Vip/viplevel", and its "Text" with the message (the sender first without a title).
  void setContent(engine::Transform* bubble, const Chat& chat);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv::YarvGame::UI
