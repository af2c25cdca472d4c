// Script exposure of the guild events of the game-server client: the guild, war and dungeon
// replies, under the client's event names (client.OnGetGuildList:Add(f)).
#include "frame/LuaValue.h"
#include "social/guild/GuildClient.h"

namespace yarv {
namespace {

#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) \
  auto& Guild##Name##Event(Client& client) { return GuildEvents(client).On##Name; }
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY

const engine::lua::Registration kGuildClientExposed([] {
  auto client = lua::Class<Client>("Client");
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) client.Event<&Guild##Name##Event>("On" #Name);
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY
});

}  // namespace
}  // namespace yarv
