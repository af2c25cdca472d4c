/*
 * Turns chat records into bubbles in a list, and taps on their links or on picker emoji into
 * actions. addChat and addSystem hand a fill callback to UIComponents; the one for chat records
 * ends in setContent, which also stores the bubble's font and size. That stored pair is what the
 * measuring and cutting functions read, so their results follow the last bubble filled. OnStart
 * builds the emoji dictionary that getItems searches, so no code is recognised before it has run.
 * Callbacks that need the panel hold an engine::Ref and check it first.
 */
#include "panels/social/ChatUI.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/TypeRegistry.h"
#include "core/Utf16.h"
#include "engine/Json.h"
#include "modes/ClientTeamDungeonData.h"
#include "session/TimeInvokeManager.h"
#include "social/Chat.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/components/SocialPanelSlots.h"
#include "ui/widgets/text/TextTags.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(ChatUI);

namespace {

constexpr std::u16string_view kOpen = u"<color=#";
constexpr std::u16string_view kClose = u"</color>";

// Callers go straight on to t->Object()-> after this test, so it covers a null pointer, a
// destroyed transform and one without a scene object.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed() && t->Object(); }

ChatUI* PanelOf(engine::Transform* owner) { return Live(owner) ? owner->Object()->GetComponent<ChatUI>() : nullptr; }

// A missing child or one without a Text component is skipped silently, which lets setContent pass
// the result of Find without checking it.
void SetText(engine::Transform* t, const std::string& text) {
  if (!Live(t)) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

// A target that is absent from the map keeps its old reference, so objects outside the cloned tree
// stay shared with the source. The cast relies on the map pairing an object with a clone of the
// same type.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}

// The initialiser runs for its side effect, filling the shared slots; the bool exists just to give
// it a place to run.
[[maybe_unused]] const bool kChatUIRegistered = [] {
  auto& slots = SocialPanelSlots::Get();
  slots.addChat = [](engine::Transform* owner, engine::Transform* list, const Value& chat, bool self,
                     const SocialPanelSlots::ChatLineCall& call) {
    // The panel is looked up from the owner on each call, so the slot holds no pointer to a
    // particular panel and does nothing when the owner has none.
    if (ChatUI* panel = PanelOf(owner)) panel->addChat(list, chat, self, call);
  };
  slots.addSystem = [](engine::Transform* owner, const std::string& text) {
    if (ChatUI* panel = PanelOf(owner)) panel->addSystem(text);
  };
  return true;
}();

// The code point at `i` of UTF-16 text and the units it takes (a lone surrogate reads as U+FFFD).
char32_t CodePoint(std::u16string_view u, size_t i, size_t& units) {
  char32_t c = u[i];
  units = 1;
  // Joins a high and a low surrogate. For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600, with `units` 2 so that the caller steps over both halves.
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
  }
  // `units` is still 1 here, so loops that advance by it move on even over a broken pair.
  return c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
}

// Marks the colour tags of `u` as the width functions count them: while the text still holds
// both an opening and a closing tag, the 17 units at the first opening one go, then the 8 at the
// first closing one (each as many as are left). The mask is by position in `u`.
std::vector<bool> ColourTagMask(std::u16string_view u) {
  std::vector<bool> mask(u.size(), false);
  std::u16string work(u);
  std::vector<size_t> at(u.size());  // the position in `u` of each unit of `work`
  for (size_t i = 0; i < at.size(); ++i) at[i] = i;
  // `work` and `at` are shortened together, so at[k] keeps naming the original position of
  // work[k]. After a cut of units 0 to 16, work[0] is the old unit 17 and at[0] is 17.
  auto cut = [&](size_t p, size_t n) {
    n = std::min(n, work.size() - p);
    for (size_t k = p; k < p + n; ++k) mask[at[k]] = true;
    work.erase(p, n);
    at.erase(at.begin() + static_cast<std::ptrdiff_t>(p), at.begin() + static_cast<std::ptrdiff_t>(p + n));
  };
  for (;;) {
    const size_t open = work.find(kOpen);
    // An opening tag without a closing one ends the loop unmasked, so it counts as ordinary text.
    // Each further round removes at least the opening prefix, so the loop ends.
    if (open == std::u16string::npos || work.find(kClose) == std::u16string::npos) break;
    cut(open, ChatUI::kOpenTag);
    // Searched again because the first cut moved the positions and may have swallowed the closing
    // tag. For "<color=#ff0000ff>Hi</color>" the mask covers 0 to 16 and 19 to 26, leaving "Hi" to
    // be measured.
    const size_t close = work.find(kClose);
    if (close != std::u16string::npos) cut(close, ChatUI::kCloseTag);
  }
  return mask;
}

// Factor from the font's own size to the wanted one: a font of size 28 shown at 14 gives 0.5. A
// size of zero or less on either side gives 0, so the text then measures as having no width
// instead of dividing by zero.
float Scale(const engine::Font& f, int32_t size) {
  const float s = static_cast<float>(size);
  return f.size > 0 && std::isfinite(s) && s > 0 ? std::min(s, engine::kMaxFontMetric) / f.size : 0;
}

}  // namespace

void ChatUI::OnStart() {
  YARV_HOTFIX_VOID("ChatUI.OnStart", this);
  // Starting from an empty dictionary keeps a repeated start from finding its own old entries and
  // reporting them as duplicates.
  emojiDic.clear();
  for (const auto& ref : emojiList) {
    EmojiItem* item = ref.get();
    if (!item) continue;
    // Str is read after Init, both as the click argument and as the dictionary key; keep that
    // order.
    item->Init();
    engine::Transform* t = item->GetTransform();
    UIComponents::ClearClick(t);
    engine::Ref<ChatUI> panel(this);
    UIComponents::SetClick(t, UIComponents::ClickCall::Lambda([panel](engine::SceneObject* clicked, Value code) {
                             if (ChatUI* p = panel.get()) p->onEmojiClicked(clicked, code);
                           }),
                           Value(item->Str));
    // emplace leaves the existing entry alone. The later item with the same code still has its
    // click bound above, and inserts that code.
    if (!emojiDic.emplace(item->Str, ref).second)
      LogUtils::LogError("ChatUI: the emoji code \"" + item->Str + "\" stands twice; the first is kept");
  }
}

const ChatUI::EmojiMap& ChatUI::EmojiDic() const {
  YARV_HOTFIX_AS(const EmojiMap&, "ChatUI.EmojiDic", this);
  return emojiDic;
}

void ChatUI::onEmojiClicked(engine::SceneObject* clicked, Value code) {
  YARV_HOTFIX_VOID("ChatUI.onEmojiClicked", this, code);
  (void)clicked;
  // With "hi" in the field and the code "01" the result is "hi*01", the form getItems splits
  // again. A code that is not a string adds just the star.
  if (engine::InputField* input = Input.get()) input->SetText(input->text() + "*" + code.Get<std::string>().value_or(""));
  if (engine::Transform* area = EmojiArea.get(); Live(area)) area->Object()->SetActive(false);
}

void ChatUI::addChat(engine::Transform* list, const Value& chat, bool self, SetObther call) {
  YARV_HOTFIX_VOID("ChatUI.addChat", this, list, chat, self, call);
  const auto record = chat.Get<std::shared_ptr<Chat>>();
  // Two failures are caught here: a value that holds no chat pointer, and a chat pointer that is
  // null.
  if (!record || !*record) {
    LogUtils::LogError("ChatUI.addChat: the chat line is not a chat record");
    return;
  }
  engine::Ref<ChatUI> panel(this);
  auto fill = UIComponents::ChildCall::Lambda([panel, call](engine::Transform* bubble, Value data) {
    ChatUI* p = panel.get();
    const auto c = data.Get<std::shared_ptr<Chat>>();
    if (!p || !Live(bubble) || !c || !*c) return;
    bubble->Object()->SetActive(true);
    // The decorator is foreign code and may destroy the bubble, so the bubble is tested again
    // before it is filled.
    if (call) call(bubble, data);
    if (Live(bubble)) p->setContent(bubble, **c);
  });
  engine::Transform* item = self ? ChatItemSelf.get() : ChatItemElse.get();
  // If no child could be added, nothing is trimmed and no scroll is scheduled.
  if (!UIComponents::AddVerticalLayoutGroupChild(list, item, fill, chat)) return;
  UIComponents::RemoveVerticalListFirstChildWhenOverMax(list, kMaxBubbles);
  auto* timer = TimeInvokeManager::Instance();
  if (!timer) return;
  // The list may be destroyed during the delay; the reference then reads null and the timer
  // callback does nothing.
  engine::Ref<engine::Transform> target(list);
  timer->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([target] {
                          if (engine::Transform* t = target.get()) UIComponents::SetVerticalAsLast(t);
                        }),
                        0.1f);
}

void ChatUI::addSystem(const std::string& str) {
  YARV_HOTFIX_VOID("ChatUI.addSystem", this, str);
  // The text travels as the child's data, so the callback captures nothing. It goes into the first
  // Text found, inactive ones included. Unlike addChat, this path neither trims the list nor
  // scrolls it.
  auto fill = UIComponents::ChildCall::Lambda([](engine::Transform* line, Value data) {
    if (!Live(line)) return;
    line->Object()->SetActive(true);
    const std::vector<engine::Text*> texts = line->Object()->GetComponentsInChildren<engine::Text>(true);
    if (!texts.empty()) texts.front()->SetText(data.Get<std::string>().value_or(""));
  });
  (void)UIComponents::AddVerticalLayoutGroupChild(ChatList.get(), SystemItem.get(), fill, Value(str));
}

void ChatUI::AddSimpleChat(const std::string& content) { YARV_HOTFIX_VOID("ChatUI.AddSimpleChat", this, content); }

void ChatUI::setContent(engine::Transform* bubble, const Chat& chat) {
  YARV_HOTFIX_VOID("ChatUI.setContent", this, bubble);
  if (!Live(bubble)) return;
  bubble->Object()->SetActive(true);
  // Links must survive the escaping, because SetUIHerfText below turns them into tappable text.
  std::string message = EscapeRichText(chat.Content(), RichTextKeep::ColourAndLinks);
  engine::Transform* title = bubble->Find("title");
  if (title) {
    std::string head = chat.FromName();
    if (chat.ChatType() == Chat::Type::Team) head += " to " + chat.TargetName();
    SetText(title, head + " " + chat.Time());
  } else {
    message = chat.FromName() + ": " + message;
  }
  // Has to follow the title block, since the notice replaces the sender line written there.
  if (chat.DisplayType() == 1) {
    if (engine::Transform* vip = bubble->Find("Vip"); Live(vip)) vip->Object()->SetActive(false);
    SetText(title, "System Notice");
  } else {
    SetText(bubble->Find("Vip/viplevel"), std::to_string(chat.VipLevel()));
  }
  engine::Transform* text = bubble->Find("Text");
  if (!Live(text)) return;
  engine::Ref<ChatUI> panel(this);
  UIComponents::SetUIHerfText(text, message, UIComponents::HrefCall::Lambda([panel](std::string target) {
                                if (ChatUI* p = panel.get()) p->OnClieckHerf(target);
                              }));
  // Keeps the measuring state in step with what is on screen; getStringWidth and cutString use
  // this font and size from now on.
  if (auto* label = text->Object()->GetComponent<engine::Text>()) {
    TxtItem = label;
    font = label->font;
    fontSize = label->fontSize;
  }
}

// Copies the text between links and, for each link, its inner part. The matches must come in
// ascending order without overlap, because m.begin - at is an unsigned difference.
std::string ChatUI::CheckContentUrl(const std::string& content) {
  YARV_HOTFIX("ChatUI.CheckContentUrl", content);
  const std::u16string u = ToUtf16(content);
  std::vector<UIUtilities::TagMatch> links;
  UIUtilities::ScanLinks(u, links);
  if (links.empty()) return content;
  std::u16string out;
  size_t at = 0;
  for (const auto& m : links) {
    out.append(u, at, m.begin - at);
    out.append(u, m.innerBegin, m.innerEnd - m.innerBegin);
    at = m.end;
  }
  out.append(u, at, std::u16string::npos);
  return ToUtf8(out);
}

bool ChatUI::TeamInvite(const std::string& target, engine::JsonValue& info) {
  YARV_HOTFIX("ChatUI.TeamInvite", target);
  std::string error;
  // The object test comes before find. A "type" of 1.0 or "1" is refused below, as neither is
  // stored as a JSON integer.
  if (!engine::ParseJson(target, info, error) || !info.is_object()) return false;
  const auto type = info.find("type");
  return type != info.end() && type->is_number_integer() && *type == 1;
}

void ChatUI::OnClieckHerf(const std::string& target) {
  YARV_HOTFIX_VOID("ChatUI.OnClieckHerf", this, target);
  engine::JsonValue invite;
  if (!TeamInvite(target, invite)) return;
  if (auto* teams = ClientTeamDungeonData::Instance()) teams->OnClickTeamInvite(invite);
  if (auto* ui = UIManager::Instance()) ui->Close(std::string(kWindow));
}

// With "01" in the dictionary, "hi*01!" gives "hi", "*01" and "!". A lone "*01" gives an empty
// text piece on both sides, so callers must accept empty pieces.
std::vector<ChatUI::TypeItem> ChatUI::getItems(const std::string& text) const {
  YARV_HOTFIX("ChatUI.getItems", this, text);
  const std::u16string u = ToUtf16(text);
  std::vector<TypeItem> out;
  size_t at = 0;
  for (;;) {
    const size_t star = u.find(u'*', at);
    if (star == std::u16string::npos) break;
    if (u.size() - star > 2) {  // at least two units follow the star
      const std::string code = ToUtf8(std::u16string_view(u).substr(star + 1, 2));
      if (emojiDic.count(code)) {
        out.push_back({ToUtf8(std::u16string_view(u).substr(at, star - at)), TypeItem::Type::Txt});
        out.push_back({"*" + code, TypeItem::Type::Emoji});
        at = star + 3;
        continue;
      }
    }
    // A star that starts no known code stays with the text before it: "a*b" becomes "a*" and "b".
    // The pieces joined together still give the original text.
    out.push_back({ToUtf8(std::u16string_view(u).substr(at, star + 1 - at)), TypeItem::Type::Txt});
    at = star + 1;
  }
  out.push_back({ToUtf8(std::u16string_view(u).substr(at)), TypeItem::Type::Txt});
  return out;
}

float ChatUI::getStringWidth(const std::string& text) const {
  YARV_HOTFIX("ChatUI.getStringWidth", this, text);
  const std::u16string u = ToUtf16(text);
  const std::vector<bool> mask = ColourTagMask(u);
  const engine::Font& f = font ? *font : *engine::Font::Default();
  const float scale = Scale(f, fontSize);
  float sum = 0;
  for (size_t i = 0, n = 0; i < u.size(); i += n) {
    const char32_t c = CodePoint(u, i, n);
    if (!mask[i]) sum += f.Advance(c) * scale;
  }
  return sum;
}

float ChatUI::getSpaceWidth() {
  YARV_HOTFIX("ChatUI.getSpaceWidth", this);
  // -1 means not measured yet. The first call fixes the value with the font and size current at
  // that moment.
  if (spaceWidth == -1) {
    const engine::Font& f = font ? *font : *engine::Font::Default();
    spaceWidth = f.Advance(U' ') * Scale(f, fontSize);
  }
  return spaceWidth;
}

float ChatUI::getEmojiWidth(const EmojiItem& item) const {
  YARV_HOTFIX("ChatUI.getEmojiWidth", this);
  return item.Width;
}

float ChatUI::getEmojiHight(const EmojiItem& item) const {
  YARV_HOTFIX("ChatUI.getEmojiHight", this);
  return item.Hight;
}

std::vector<std::string> ChatUI::cutString(const std::string& text, float width) const {
  YARV_HOTFIX("ChatUI.cutString", this, text, width);
  const std::u16string u = ToUtf16(text);
  const std::vector<bool> mask = ColourTagMask(u);
  const engine::Font& f = font ? *font : *engine::Font::Default();
  const float scale = Scale(f, fontSize);
  float sum = 0;
  for (size_t i = 0, n = 0; i < u.size(); i += n) {
    const char32_t c = CodePoint(u, i, n);
    if (!mask[i]) sum += f.Advance(c) * scale;
    // The test is strict, so text exactly as wide as `width` is not cut. With advances of 10 and a
    // width of 25, "abc" becomes "ab" and "c". `i` is the start of a code point, so a surrogate
    // pair is not split. If the first character is already too wide the head is empty, and a
    // caller looping over the rest must allow for that.
    if (sum > width) {
      const std::u16string_view all(u);
      return {ToUtf8(all.substr(0, i)), ToUtf8(all.substr(i))};
    }
  }
  return {text, ""};
}

// emojiDic is left out because OnStart fills it from emojiList. A new template reference needs a
// line here, or a clone keeps pointing at the source's object.
void ChatUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ChatUI.RemapReferences", this);
  for (auto& ref : emojiList) Remap(ref, map);
  Remap(EmojiArea, map);
  Remap(ChatList, map);
  Remap(ChatItemSelf, map);
  Remap(ChatItemElse, map);
  Remap(SystemItem, map);
  Remap(SimpleChatItem, map);
  Remap(SimpleSystemItem, map);
  Remap(Input, map);
}

}  // namespace yarv::YarvGame::UI
