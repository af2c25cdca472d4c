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
#include "net/CountedOnce.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "social/guild/GuildRecords.h"

namespace yarv {

struct GuildClientEvents {
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) \
  using P##Name = engine::Delegate<__VA_ARGS__>;          \
  engine::Event<__VA_ARGS__> On##Name;
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY

  // The guild service's waits, one handler per outstanding request (`NameWait` on `OnName`).
  // Declared after the events they sit on, so that they leave them first when the client goes.
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) CountedOnce<__VA_ARGS__> Name##Wait{On##Name};
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY
};

// The guild service's waits on the guild dungeon events of the client itself (net/ rows).
struct GuildDungeonWaits {
  explicit GuildDungeonWaits(Client& client)
      : InfoWait(client.OnGetGuildDungeonInfo),
        RanksWait(client.OnGetGuildDungeonRanks),
        TypeInfoWait(client.OnGetGuildDungeonTypeInfo),
        ProgressRewardWait(client.OnClaimGuildDungeonProgressReward),
        SetupTypeWait(client.OnSetupGuildDungeonType) {}
  CountedOnce<const gorun::protobuf::GSS2CGetGuildDungeonInfo&> InfoWait;
  CountedOnce<const gorun::protobuf::GSS2CGetGuildDungeonRanks&> RanksWait;
  CountedOnce<const gorun::protobuf::GSS2CGetGuildDungeonTypeInfo&> TypeInfoWait;
  CountedOnce<const gorun::protobuf::GSS2CClaimGuildDungeonProgressReward&> ProgressRewardWait;
  CountedOnce<const gorun::protobuf::GSS2CSetupGuildDungeonType&> SetupTypeWait;
};

// The events of a client. Defined beside the rows that raise them, so that a program that
// listens links the rows (a static link leaves out an object nothing references).
GuildClientEvents& GuildEvents(Client& client);

// The guild dungeon waits of a client, made on first use and gone with the client (its
// extensions go before its events).
struct GuildDungeonWaitsHolder {
  std::unique_ptr<GuildDungeonWaits> waits;
};
inline GuildDungeonWaits& GuildDungeonWaitsOf(Client& client) {
  auto& holder = client.Extension<GuildDungeonWaitsHolder>();
  if (!holder.waits) holder.waits = std::make_unique<GuildDungeonWaits>(client);
  return *holder.waits;
}

}  // namespace yarv
