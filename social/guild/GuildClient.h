#pragma once
// The guild and guild war share of the game-server client: the events its reply rows raise
// (declared from GuildReplies.inc), kept per client (Client::Extension). The rows are
// registered when the program loads; the requests (getGuildList ... setupGuildDungeonType) are
// Client's own methods, with their bodies in GuildRequests.cpp.
//
// A row decodes the whole message first: a malformed body is logged and dropped and raises
// nothing. A reply whose event has no subscriber is parsed and dropped without a message;
// otherwise its record is built and the event raised once, on the main thread inside the pump.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "net/Client.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "social/guild/GuildRecords.h"

namespace yarv {

struct GuildClientEvents {
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) \
  using P##Name = engine::Delegate<__VA_ARGS__>;          \
  engine::Event<__VA_ARGS__> On##Name;
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY
};

// The events of a client.
inline GuildClientEvents& GuildEvents(Client& client) { return client.Extension<GuildClientEvents>(); }

}  // namespace yarv
