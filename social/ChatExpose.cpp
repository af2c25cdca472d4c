// Script exposure of the chat message model.
#include <memory>

#include "frame/LuaValue.h"
#include "social/Chat.h"

namespace yarv {
namespace {

std::shared_ptr<Chat> NewChat() { return std::make_shared<Chat>(); }

[[maybe_unused]] const bool kChatExposed = [] {
  lua::Class<Chat>("Chat")
      .Static<&NewChat>("New")
      .Field<&Chat::ChatType>("ChatType")
      .Field<&Chat::DisplayType>("DisplayType")
      .Field<&Chat::FromName>("FromName")
      .Field<&Chat::TargetName>("TargetName")
      .Field<&Chat::Content>("Content")
      .Field<&Chat::Time>("Time")
      .Field<&Chat::VipLevel>("VipLevel");
  return true;
}();

}  // namespace
}  // namespace yarv
