// Script exposure of the chat message record (built through its constructor, so the names are
// escaped as every record's are; the texts read-only), its chat types, and the chat cache.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "social/Chat.h"
#include "social/ClientChatData.h"
#include "social/SocialExpose.h"

namespace yarv {
namespace {

// Takes the chat type as a plain number and casts it without a range check, so a number outside
// Chat::Type is kept as it is. The strings are taken by value and moved on, which spares a second
// copy.
std::shared_ptr<Chat> NewChat(int32_t chatType, int32_t type, int32_t displayType, std::string fromUUID,
                              std::string fromName, std::string targetName, std::string content, std::string time,
                              int32_t avatar, int32_t viplevel) {
  return std::make_shared<Chat>(static_cast<Chat::Type>(chatType), type, displayType, std::move(fromUUID),
                                std::move(fromName), std::move(targetName), std::move(content), std::move(time),
                                avatar, viplevel);
}

// These small readers adapt the getters for scripts: the enumeration becomes its number (Team
// gives 3), and the texts are returned as copies, so a script's string does not depend on the
// record's lifetime.
int32_t ChatTypeOf(const Chat& c) { return static_cast<int32_t>(c.ChatType()); }
std::string FromUUIDOf(const Chat& c) { return c.FromUUID(); }
std::string FromNameOf(const Chat& c) { return c.FromName(); }
std::string TargetNameOf(const Chat& c) { return c.TargetName(); }
std::string ContentOf(const Chat& c) { return c.Content(); }
std::string TimeOf(const Chat& c) { return c.Time(); }

// Every kept record, per chat type, by message id (a copy of the cache's lists, records shared).
std::map<int32_t, std::map<int32_t, std::shared_ptr<Chat>>> ChatBufferOf(const ClientChatData& cache) {
  // The maps are built anew on each read of ChatBuffer. Adding or removing entries in the result
  // leaves the cache alone, but setting a record's avatar changes the cached record too. A script
  // that reads it in a loop should hold on to one result.
  std::map<int32_t, std::map<int32_t, std::shared_ptr<Chat>>> out;
  for (int32_t type : cache.ChatTypes()) {
    // Indexing creates the inner map even when the type has no records, so each type the cache
    // reports appears in the result, if only as an empty map.
    auto& records = out[type];
    // The message id is the key, so two records of one type with the same id would leave only the
    // later one.
    for (const auto& record : cache.GetCurChatList(type)) records[record->MessageId()] = record;
  }
  return out;
}

const engine::lua::Registration kChatExposed([] {
  // A property given one function can only be read; one given a pair can also be set. ChatType and
  // the texts have no setter, so a script cannot put an unescaped name into a finished record.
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
  lua::Enumeration<Chat::Type>("Chat.Type", {{"Unknown", Chat::Type::Unknown},
                                             {"World", Chat::Type::World},
                                             {"Guild", Chat::Type::Guild},
                                             {"Whisper", Chat::Type::Whisper},
                                             {"Team", Chat::Type::Team},
                                             {"Activity", Chat::Type::Activity},
                                             {"System", Chat::Type::System}});

  // The class object is kept in a variable because CacheMembers takes it first, and the chat
  // cache's own members are then chained onto what that call returns.
  auto cache = lua::Class<ClientChatData>("ClientChatData");
  social::expose::CacheMembers(cache)
      .Method<&ClientChatData::AddChat>("AddChat")
      .Method<&ClientChatData::GetNewChatList>("GetNewChatList")
      .Method<&ClientChatData::GetCurChatList>("GetCurChatList")
      .Method<&ClientChatData::ClearBuffer>("ClearBuffer")
      .Method<&ClientChatData::ClearAllBuffer>("ClearAllBuffer")
      .Property<&ChatBufferOf>("ChatBuffer")
      .Field<&ClientChatData::GameId>("GameId")
      .Field<&ClientChatData::CurMessageId>("CurMessageId")
      .Field<&ClientChatData::MsgIds>("MsgIds")
      .Field<&ClientChatData::MaxBufferPerChannel>("MaxBufferPerChannel");
});

}  // namespace
}  // namespace yarv
