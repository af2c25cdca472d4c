// Feeds arbitrary bodies under the team-dungeon reply ids through the game-server client's
// dispatch, with the team cache's dissolve path on the client, the service's three listening
// windows open (exit, room info, start: the start hands over to the game-run machine, absent
// here) and a subscriber on every other team event, so that every handler builds its models:
// room lists (short form), room info (full form with cards), the start's card list, the
// finish's rewards, the help content. Every table loads empty (a card's row is looked up for
// every card of a room).
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
// The client is built once per process (it never connects).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fuzz/support/EmptyTables.h"
#include "fuzz/support/ProxiedPackets.h"
#include "modes/ClientTeamDungeonData.h"
#include "modes/TeamDungeonClient.h"
#include "modes/TeamDungeonService.h"
#include "net/Client.h"
#include "session/GameUpdate.h"

namespace {

constexpr yarv::S2CProtocol kIds[] = {
    yarv::S2CProtocol::S2C_GetTeams,          yarv::S2CProtocol::S2C_CreateTeam,
    yarv::S2CProtocol::S2C_SetTeamConditions, yarv::S2CProtocol::S2C_JoinTeam,
    yarv::S2CProtocol::S2C_ExitTeam,          yarv::S2CProtocol::S2C_DissolveTeam,
    yarv::S2CProtocol::S2C_SetTeamCards,      yarv::S2CProtocol::S2C_SetReadyState,
    yarv::S2CProtocol::S2C_GetTeamInfo,       yarv::S2CProtocol::S2C_StartTeamGame,
    yarv::S2CProtocol::S2C_FinishTeamGame,    yarv::S2CProtocol::S2C_KickOutTeamPlayer,
    yarv::S2CProtocol::S2C_SendHelpInfoToOtherPlayer, yarv::S2CProtocol::S2C_HelpInfoFromOtherPlayer,
};

struct World {
  engine::Engine engine;
  yarv::YarvGame::TeamDungeonService service;
  World() {
    yarv::fuzz::StartEveryTableEmpty();
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::ClientTeamDungeonData::Instance()->StartNetwork();
    service.registerEvent();
    service.startListenExitTeam({});
    service.startGetTeamInfo({});
    service.startListenStartTeamGame({});
    yarv::Client& client = *yarv::GameUpdate::Instance()->GetClient();
    auto& e = yarv::TeamDungeonEvents(client);
    using Teams = yarv::TeamDungeonClientEvents::Teams;
    e.OnGetDungeonTeams.Add(decltype(e.OnGetDungeonTeams)::Handler::Lambda([](int32_t, const Teams& teams, int32_t, int32_t) {
      yarv::ClientTeamDungeonData::Instance()->CurTeams = teams;
    }));
    e.OnCreatATeam.Add(decltype(e.OnCreatATeam)::Handler::Lambda([](int32_t, int32_t) {}));
    for (auto* ev : {&e.OnSetTeamConditions, &e.OnJoinTeam, &e.OnSetTeamCards, &e.OnSetReadyState,
                     &e.OnKickOutTeamPlayer, &client.OnSendHelperToAnotherPlayer})
      ev->Add(engine::Delegate<int32_t>::Lambda([](int32_t) {}));
    e.OnFinishTeamGame.Add(decltype(e.OnFinishTeamGame)::Handler::Lambda(
        [](int32_t, int32_t, const std::vector<yarv::Reward>&) {}));
    client.OnHelperInfoFroemAnotherPlayer.Add(decltype(client.OnHelperInfoFroemAnotherPlayer)::Handler::Lambda(
        [](const std::string&, const std::string&, const std::vector<uint8_t>&) {}));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  auto* cache = yarv::ClientTeamDungeonData::Instance();
  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  // Queries over whatever the replies left.
  int32_t buff = 0;
  (void)cache->GetCurBuffID(buff);
  (void)cache->GetCurDungeonID();
  if (const auto& room = cache->CurTeamInfo())
    for (const auto& m : room->Players()) (void)cache->GetColorByUUID(m->UUID());
  cache->ClearDataOfAccount();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
