#include "panels/social/ChatUI.h"

#include <memory>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/TypeRegistry.h"
#include "engine/Widgets.h"
#include "session/TimeInvokeManager.h"
#include "social/Chat.h"
#include "ui/UIComponents.h"
#include "ui/components/SocialPanelSlots.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(ChatUI);

namespace {

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed() && t->Object(); }

ChatUI* PanelOf(engine::Transform* owner) { return Live(owner) ? owner->Object()->GetComponent<ChatUI>() : nullptr; }

void SetText(engine::Transform* t, const std::string& text) {
  if (!Live(t)) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

void Remap(engine::Ref<engine::Transform>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<engine::Transform*>(it->second);
}

[[maybe_unused]] const bool kChatUIRegistered = [] {
  auto& slots = SocialPanelSlots::Get();
  slots.addChat = [](engine::Transform* owner, engine::Transform* list, const Value& chat, bool self,
                     const SocialPanelSlots::ChatLineCall& call) {
    if (ChatUI* panel = PanelOf(owner)) panel->addChat(list, chat, self, call);
  };
  slots.addSystem = [](engine::Transform* owner, const std::string& text) {
    if (ChatUI* panel = PanelOf(owner)) panel->addSystem(text);
  };
  return true;
}();

}  // namespace

void ChatUI::addChat(engine::Transform* list, const Value& chat, bool self, SetObther call) {
  YARV_HOTFIX_VOID("ChatUI.addChat", this, list, chat, self, call);
  const auto record = chat.Get<std::shared_ptr<Chat>>();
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
    if (call) call(bubble, data);
    if (Live(bubble)) p->setContent(bubble, **c);
  });
  engine::Transform* item = self ? ChatItemSelf.get() : ChatItemElse.get();
  if (!UIComponents::AddVerticalLayoutGroupChild(list, item, fill, chat)) return;
  UIComponents::RemoveVerticalListFirstChildWhenOverMax(list, kMaxBubbles);
  auto* timer = TimeInvokeManager::Instance();
  if (!timer) return;
  engine::Ref<engine::Transform> target(list);
  timer->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([target] {
                          if (engine::Transform* t = target.get()) UIComponents::SetVerticalAsLast(t);
                        }),
                        0.1f);
}

void ChatUI::addSystem(const std::string& str) {
  YARV_HOTFIX_VOID("ChatUI.addSystem", this, str);
  auto fill = UIComponents::ChildCall::Lambda([](engine::Transform* line, Value data) {
    if (!Live(line)) return;
    line->Object()->SetActive(true);
    const std::vector<engine::Text*> texts = line->Object()->GetComponentsInChildren<engine::Text>(true);
    if (!texts.empty()) texts.front()->SetText(data.Get<std::string>().value_or(""));
  });
  (void)UIComponents::AddVerticalLayoutGroupChild(ChatList.get(), SystemItem.get(), fill, Value(str));
}

void ChatUI::setContent(engine::Transform* bubble, const Chat& chat) {
  YARV_HOTFIX_VOID("ChatUI.setContent", this, bubble);
  if (!Live(bubble)) return;
  bubble->Object()->SetActive(true);
  const std::string from = EscapeRichText(chat.FromName, RichTextKeep::Colour);
  std::string message = EscapeRichText(chat.Content, RichTextKeep::ColourAndLinks);
  engine::Transform* title = bubble->Find("title");
  if (title) {
    std::string head = from;
    if (chat.ChatType == Chat::Type::Team) head += " to " + EscapeRichText(chat.TargetName, RichTextKeep::Colour);
    SetText(title, head + " " + EscapeRichText(chat.Time));
  } else {
    message = from + ": " + message;
  }
  if (chat.DisplayType == 1) {
    if (engine::Transform* vip = bubble->Find("Vip"); Live(vip)) vip->Object()->SetActive(false);
    SetText(title, "System Notice");
  } else {
    SetText(bubble->Find("Vip/viplevel"), std::to_string(chat.VipLevel));
  }
  if (engine::Transform* text = bubble->Find("Text"); Live(text))
    UIComponents::SetUIHerfText(text, message, UIComponents::HrefCall());
}

void ChatUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ChatUI.RemapReferences", this);
  Remap(ChatList, map);
  Remap(ChatItemSelf, map);
  Remap(ChatItemElse, map);
  Remap(SystemItem, map);
}

}  // namespace yarv::YarvGame::UI
