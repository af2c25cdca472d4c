#pragma once
// The chat panel's renderer: bubbles for chat records in vertical lists (at most kMaxBubbles per
// list, scrolled to the newest 0.1 s of unscaled time after each), system lines, the links of a
// message (shown by their label; a tapped team invitation hands over to the team cache and
// closes the panel), the emoji picker, and the layout helpers that split a message into text and
// emoji pieces, measure it and cut it at a width.
//
// The record's names and time were escaped when it was built (Chat); the content is escaped here,
// keeping its colour tags and links. Lengths and positions are UTF-16 units; widths are the
// font's advances at fontSize, taken from the text of the last filled bubble (the engine's
// default font until then). Colour tags add no width: an opening tag is the 17 units from
// "<color=#", a closing tag the 8 of "</color>"; a tag cut off by the end of the text is as long
// as what is left. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/Font.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "panels/social/MailUI.h"

namespace yarv {
class Chat;
}  // namespace yarv

namespace yarv::YarvGame::UI {

class ChatUI : public engine::Cloneable<ChatUI> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.ChatUI";
  static constexpr std::string_view kWindow = "ChatUI";
  static constexpr int32_t kMaxBubbles = 20;
  static constexpr size_t kOpenTag = 17;   // "<color=#" with eight hex digits and ">"
  static constexpr size_t kCloseTag = 8;   // "</color>"
  // (bubble, chat record): decorates a new bubble before its text is set.
  using SetObther = engine::Delegate<engine::Transform*, Value>;

  // One piece of a split message.
  struct TypeItem {
    enum class Type : int32_t { Txt = 0, Emoji = 1 };
    std::string str;
    Type type = Type::Txt;
    friend bool operator==(const TypeItem&, const TypeItem&) = default;
  };

  std::vector<engine::Ref<EmojiItem>> emojiList;  // the picker's items
  engine::Ref<engine::Transform> EmojiArea;       // the picker, hidden after a pick; optional
  engine::Ref<engine::Transform> ChatList;        // receives the system lines
  engine::Ref<engine::Transform> ChatItemSelf;    // bubble template of the player's own lines
  engine::Ref<engine::Transform> ChatItemElse;    // bubble template of other players' lines
  engine::Ref<engine::Transform> SystemItem;      // template of a system line
  engine::Ref<engine::Transform> SimpleChatItem;  // compact templates for the panel script
  engine::Ref<engine::Transform> SimpleSystemItem;
  engine::Ref<engine::InputField> Input;  // the message input

  // The measuring font and size (from the last filled bubble's text).
  std::shared_ptr<engine::Font> font;
  int32_t fontSize = 14;
  engine::Ref<engine::Text> TxtItem;
  float spaceWidth = -1;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("emojiList", &ChatUI::emojiList),
                           engine::TemplateField("EmojiArea", &ChatUI::EmojiArea),
                           engine::TemplateField("ChatList", &ChatUI::ChatList),
                           engine::TemplateField("ChatItemSelf", &ChatUI::ChatItemSelf),
                           engine::TemplateField("ChatItemElse", &ChatUI::ChatItemElse),
                           engine::TemplateField("SystemItem", &ChatUI::SystemItem),
                           engine::TemplateField("SimpleChatItem", &ChatUI::SimpleChatItem),
                           engine::TemplateField("SimpleSystemItem", &ChatUI::SimpleSystemItem),
                           engine::TemplateField("Input", &ChatUI::Input));
  }

  // A bubble for `chat` (a boxed Chat; anything else is logged and adds nothing) as the last
  // child of `list`, decorated by `call` and filled; beyond kMaxBubbles the oldest goes, and
  // 0.1 s of unscaled time later the list scrolls to its last line.
  void addChat(engine::Transform* list, const Value& chat, bool self, SetObther call);
  // A system line with `str` (client text, not escaped) as the last child of ChatList.
  void addSystem(const std::string& str);
  // Does nothing.
  void AddSimpleChat(const std::string& content);
  // Fills a bubble: its "title" (the sender, " to " and the target for team lines, the time;
  // "System Notice" for display type 1), "Vip" and "Vip/viplevel", and its "Text" with the
  // message (the sender first without a title) and its links.
  void setContent(engine::Transform* bubble, const Chat& chat);

  // `content` with every link replaced by its label.
  [[nodiscard]] static std::string CheckContentUrl(const std::string& content);
  // A tapped link: a target that reads as a JSON object whose "type" is the integer 1 goes to
  // the team cache's invitation (which checks the rest) and closes "ChatUI"; anything else does
  // nothing.
  void OnClieckHerf(const std::string& target);
  // A link target read as a team invitation: true, with the JSON object in `info`, when it is one
  // whose "type" is the integer 1; false otherwise (`info` then unspecified).
  [[nodiscard]] static bool TeamInvite(const std::string& target, engine::JsonValue& info);
  // The picker's click: "*" and the code appended to the input; the picker hidden.
  void onEmojiClicked(engine::SceneObject* clicked, Value code);

  // The pieces of a message: text runs and "*" followed by a two-unit code of the picker.
  [[nodiscard]] std::vector<TypeItem> getItems(const std::string& text) const;
  // The width of the text without its colour tags.
  [[nodiscard]] float getStringWidth(const std::string& text) const;
  // The advance of " ", measured once.
  [[nodiscard]] float getSpaceWidth();
  [[nodiscard]] float getEmojiWidth(const EmojiItem& item) const;
  [[nodiscard]] float getEmojiHight(const EmojiItem& item) const;
  // [the text up to the character whose advance makes the sum exceed `width`, the rest from that
  // character]; [text, ""] when it all fits. Colour tags add nothing.
  [[nodiscard]] std::vector<std::string> cutString(const std::string& text, float width) const;

  // The picker's codes, filled when the component starts.
  using EmojiMap = std::map<std::string, engine::Ref<EmojiItem>>;
  [[nodiscard]] const EmojiMap& EmojiDic() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;

 private:
  EmojiMap emojiDic;
};

}  // namespace yarv::YarvGame::UI
