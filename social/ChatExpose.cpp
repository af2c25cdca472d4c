// Script exposure of the chat message record: built through its constructor (so the names are
// escaped as every record's are), the texts read-only.
#include <memory>
#include <string>

#include "frame/LuaValue.h"
#include "social/Chat.h"

namespace yarv {
namespace {

std::shared_ptr<Chat> NewChat(int32_t chatType, int32_t type, int32_t displayType, std::string fromUUID,
                              std::string fromName, std::string targetName, std::string content, std::string time,
                              int32_t avatar, int32_t viplevel) {
  return std::make_shared<Chat>(static_cast<Chat::Type>(chatType), type, displayType, std::move(fromUUID),
                                std::move(fromName), std::move(targetName), std::move(content), std::move(time),
                                avatar, viplevel);
}

int32_t ChatTypeOf(const Chat& c) { return static_cast<int32_t>(c.ChatType()); }
std::string FromUUIDOf(const Chat& c) { return c.FromUUID(); }
std::string FromNameOf(const Chat& c) { return c.FromName(); }
std::string TargetNameOf(const Chat& c) { return c.TargetName(); }
std::string ContentOf(const Chat& c) { return c.Content(); }
std::string TimeOf(const Chat& c) { return c.Time(); }

[[maybe_unused]] const bool kChatExposed = [] {
  lua::Class<Chat>("Chat")
      .Static<&NewChat>("New")
      .Property<&Chat::MessageId, &Chat::SetMessageId>("MessageId")
      .Property<&ChatTypeOf>("ChatType")
      .Property<&Chat::DisplayType, &Chat::SetDisplayType>("DisplayType")
      .Property<&FromUUIDOf>("FromUUID")
      .Property<&FromNameOf>("FromName")
      .Property<&TargetNameOf>("TargetName")
      .Property<&ContentOf>("Content")
      .Property<&TimeOf>("Time")
      .Property<&Chat::Avatar, &Chat::SetAvatar>("Avatar")
      .Property<&Chat::VipLevel, &Chat::SetVipLevel>("VipLevel");
  return true;
}();

}  // namespace
}  // namespace yarv
