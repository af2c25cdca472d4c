// Script exposure of the social panels' members that their scripts use: the friends panel's
// option callbacks and the chat renderer's lines and links.
#include <string>

#include "frame/LuaValue.h"
#include "panels/social/ChatUI.h"
#include "panels/social/FriendUI.h"

namespace yarv {
namespace {

using YarvGame::UI::ChatUI;
using YarvGame::UI::FriendUI;
using ClickCall = UIComponents::ClickCall;

// A click callback read by a script: its own copy, called with call:Invoke(object, param); an
// empty one does nothing. (A delegate itself reads from a script function, so the copy travels
// in a holder of its own.)
struct FriendOptionCall {
  ClickCall call;
};
void FriendInvokeClick(FriendOptionCall& held, engine::SceneObject* clicked, Value param) {
  if (held.call) held.call(clicked, std::move(param));
}

template <ClickCall FriendUI::*M>
FriendOptionCall FriendGetCall(const FriendUI& ui) {
  return {ui.*M};
}
template <ClickCall FriendUI::*M>
void FriendSetCall(FriendUI& ui, ClickCall call) {
  ui.*M = std::move(call);
}

engine::Transform* ChatSimpleChatItem(const ChatUI& ui) { return ui.SimpleChatItem.get(); }
engine::Transform* ChatSimpleSystemItem(const ChatUI& ui) { return ui.SimpleSystemItem.get(); }
// A bubble on `list`; `call` (a function of the bubble and the chat) decorates it, nil for none.
void ChatAddChat(ChatUI& ui, engine::Transform* list, const Value& chat, bool self, ChatUI::SetObther call) {
  ui.addChat(list, chat, self, std::move(call));
}

const engine::lua::Registration kSocialPanelsExposed([] {
  lua::Class<FriendOptionCall>("YarvGame.UI.FriendUI.OptionCall").Method<&FriendInvokeClick>("Invoke");
  lua::Class<FriendUI>("YarvGame.UI.FriendUI")
      .Property<&FriendGetCall<&FriendUI::paramDelegateOne>, &FriendSetCall<&FriendUI::paramDelegateOne>>("paramDelegateOne")
      .Property<&FriendGetCall<&FriendUI::paramDelegateTwo>, &FriendSetCall<&FriendUI::paramDelegateTwo>>("paramDelegateTwo")
      .Property<&FriendGetCall<&FriendUI::paramDelegateThree>, &FriendSetCall<&FriendUI::paramDelegateThree>>(
          "paramDelegateThree");
  lua::Class<ChatUI>("YarvGame.UI.ChatUI")
      .Method<&ChatAddChat>("addChat")
      .Method<&ChatUI::addSystem>("addSystem")
      .Method<&ChatUI::AddSimpleChat>("AddSimpleChat")
      .Static<&ChatUI::CheckContentUrl>("CheckContentUrl")
      .Method<&ChatUI::OnClieckHerf>("OnClieckHerf")
      .Property<&ChatSimpleChatItem>("SimpleChatItem")
      .Property<&ChatSimpleSystemItem>("SimpleSystemItem");
});

}  // namespace
}  // namespace yarv
