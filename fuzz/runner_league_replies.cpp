// Feeds arbitrary bodies under the runner league's reply ids through the game-server client's
// dispatch, with the league service's reply handlers subscribed to every event (as its counted
// waits would be), so that every model is built, stored and read: the league info with its prop
// levels from parkour_ui (an upgrade applied over it), the match address, the cancel, the season
// reward with its conversion, and the pushed race result; then the attribute lookup over what
// is stored. The tables load empty but for the rows the target puts in.
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
// The client is built once per process (it never connects).
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fuzz/support/EmptyTables.h"
#include "fuzz/support/ProxiedPackets.h"
#include "net/Client.h"
#include "runner/ClientParkour2DData.h"
#include "runner/Parkour2DService.h"
#include "runner/RunnerLeagueClient.h"
#include "session/GameUpdate.h"
#include "tables/RunnerTables.h"

namespace {

using yarv::S2CProtocol;
using E = yarv::RunnerLeagueEvents;

constexpr S2CProtocol kIds[] = {
    S2CProtocol::S2C_GetParkourInfo,        S2CProtocol::S2C_UpgradeParkour,     S2CProtocol::S2C_ParkourMatch,
    S2CProtocol::S2C_FinishParkour,         S2CProtocol::S2C_GetParkourSeasonReward,
    S2CProtocol::S2C_CancelParkourMatch,
};

struct World {
  engine::Engine engine;
  yarv::YarvGame::Parkour2DService league;
  World() {
    // A prop-level row with a well-formed and a broken pair, and an attribute row.
    yarv::fuzz::StartEveryTableEmpty();
    try {
      auto ui = std::make_shared<yarv::DataBase::parkour_ui_LocalDataTable>();
      ui->Param = "1,2 ; 3，1;x;";
      (*yarv::DataBase::parkour_ui::Instance()->m_cachedDataTable)[1][1] = ui;
      auto attr = std::make_shared<yarv::DataBase::parkour_LocalDataTable>();
      attr->Param = "1,1.5;6,2";
      (*yarv::DataBase::parkour::Instance()->m_cachedDataTable)[1][2] = attr;
    } catch (const std::exception&) {
    }
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
    auto& e = yarv::RunnerLeague(*client);
    e.OnGetParkour2DInfo.Add(decltype(e.OnGetParkour2DInfo)::Handler::Lambda(
        [this](E::InfoPtr m) { league.GetParkour2DInfo(std::move(m)); }));
    e.OnUpgradeParkour2D.Add(decltype(e.OnUpgradeParkour2D)::Handler::Lambda(
        [this](int32_t r, int32_t t, int32_t l) { league.UpgradeParkour2D(r, t, l); }));
    e.OnParkour2DMatch.Add(decltype(e.OnParkour2DMatch)::Handler::Lambda(
        [this](int32_t r, E::MatchPtr m) { league.Parkour2DMatch(r, std::move(m)); }));
    e.OnCancelParkour2DMatch.Add(decltype(e.OnCancelParkour2DMatch)::Handler::Lambda(
        [this](int32_t r) { league.CancelParkour2DMatch(r); }));
    e.OnGetParkourSeasonReward.Add(decltype(e.OnGetParkourSeasonReward)::Handler::Lambda(
        [this](int32_t r, E::RewardList m) { league.GetParkourSeasonReward(r, std::move(m)); }));
    e.OnFinishParkour2D.Add(decltype(e.OnFinishParkour2D)::Handler::Lambda([](E::FinishPtr m) { (void)m->Rewards(); }));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  auto* cache = yarv::ClientParkour2DData::Instance();
  for (int32_t type : {1, 6}) {
    try {  // a lookup that fails is what the race's callers would see
      (void)cache->GetPropAttr(type, true);
      (void)cache->GetPropAttr(type, false);
    } catch (const std::exception&) {
    }
  }
  cache->ClearDataOfAccount();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
