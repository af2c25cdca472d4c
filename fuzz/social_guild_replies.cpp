// Feeds arbitrary bodies under the guild, guild war and guild dungeon reply ids (107 to 130,
// 157 to 164, 256 to 262) through the game-server client's dispatch, with a subscriber on every
// guild event, so that every record is built (the online count, the chest and war reward flags,
// the war player's power, the war sides) and every event raised; the war reward rows count the
// rows of two reward tables, which load empty here (as every table does).
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
// The client is built once per process (it never connects).
#include <cstdint>
#include <cstdlib>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fuzz/support/EmptyTables.h"
#include "fuzz/support/ProxiedPackets.h"
#include "modes/DungeonClient.h"
#include "net/Client.h"
#include "session/GameUpdate.h"
#include "social/guild/GuildClient.h"

namespace {

using yarv::S2CProtocol;

constexpr S2CProtocol kIds[] = {
    S2CProtocol::S2C_GetGuildLists,          S2CProtocol::S2C_FindGuildLists,
    S2CProtocol::S2C_GetGuildInfo,           S2CProtocol::S2C_CreateGuild,
    S2CProtocol::S2C_JoinGuild,              S2CProtocol::S2C_AgreeJoinGuild,
    S2CProtocol::S2C_ExitGuild,              S2CProtocol::S2C_KickOutGuild,
    S2CProtocol::S2C_DissolveGuild,          S2CProtocol::S2C_GetGuildJoinLists,
    S2CProtocol::S2C_GuildModifyAnnouncement, S2CProtocol::S2C_GuildModifyOptions,
    S2CProtocol::S2C_GuildModifyAvatar,      S2CProtocol::S2C_NotifyJoinGuild,
    S2CProtocol::S2C_NotifyExitGuild,        S2CProtocol::S2C_GetGuildDonationInfo,
    S2CProtocol::S2C_GuildDonation,          S2CProtocol::S2C_ReceiveGuildDonationChest,
    S2CProtocol::S2C_GetGuildWorkshopInfo,   S2CProtocol::S2C_GuildWorkshopDonation,
    S2CProtocol::S2C_UpgradeGuildWorkshop,   S2CProtocol::S2C_LearnGuildSkill,
    S2CProtocol::S2C_GuildSetPosition,       S2CProtocol::S2C_GuildTransfer,
    S2CProtocol::S2C_GetGuildWarInfo,        S2CProtocol::S2C_GetGuildWarPlayerInfo,
    S2CProtocol::S2C_GuildWarSignUp,         S2CProtocol::S2C_StartGuildWar,
    S2CProtocol::S2C_FinishGuildWar,         S2CProtocol::S2C_GetGuildWarFightingLogs,
    S2CProtocol::S2C_GetGuildWarRewardInfo,  S2CProtocol::S2C_ReceiveGuildWarReward,
    S2CProtocol::S2C_GetGuildDungeonInfo,    S2CProtocol::S2C_GetGuildDungeonRanks,
    S2CProtocol::S2C_GetGuildDungeonTypeInfo, S2CProtocol::S2C_StartGuildDungeon,
    S2CProtocol::S2C_FinishGuildDungeon,     S2CProtocol::S2C_ClaimGuildDungeonProgressReward,
    S2CProtocol::S2C_SetupGuildDungeonType,
};

// A subscriber that reads what it is given, so that a record's fields are touched.
template <class... A>
void Listen(engine::Event<A...>& event) {
  event.Add(engine::Delegate<A...>::Lambda([](A...) {}));
}

struct World {
  engine::Engine engine;
  World() {
    yarv::fuzz::StartEveryTableEmpty();
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::Client& client = *yarv::GameUpdate::Instance()->GetClient();
    auto& guild = yarv::GuildEvents(client);
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) Listen(guild.On##Name);
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY
    Listen(client.OnNotifyJoinGuild);
    Listen(client.OnNotifyExitGuild);
    Listen(client.OnGetGuildDungeonInfo);
    Listen(client.OnGetGuildDungeonRanks);
    Listen(client.OnGetGuildDungeonTypeInfo);
    Listen(client.OnClaimGuildDungeonProgressReward);
    Listen(client.OnSetupGuildDungeonType);
    Listen(yarv::DungeonEvents(client).OnStartGuildDungeon);
    Listen(yarv::DungeonEvents(client).OnFinishGuildDungeon);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  yarv::LogUtils::Sink().Clear();
  return 0;
}
