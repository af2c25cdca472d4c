// Feeds arbitrary bodies under the dungeon reply ids through the game-server client's dispatch,
// with the dungeon cache's live path on the client, the chapter service registered (its
// star-reward-info subscription made) and a subscriber on every dungeon event, so that every
// handler builds its models: groups, dungeon lists (activity rows included), details, challenge
// counts, the start and finish (uuid kept and compared), star rewards, first-clear rewards, the
// raw refresh bodies (84: four int32, 85: one byte) and the guild start and finish.
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
// The client is built once per process (it never connects).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/Global.h"
#include "fuzz/support/EmptyTables.h"
#include "fuzz/support/ProxiedPackets.h"
#include "modes/ChapterService.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonClient.h"
#include "net/Client.h"
#include "session/GameUpdate.h"

namespace {

constexpr yarv::S2CProtocol kIds[] = {
    yarv::S2CProtocol::S2C_GetDungeonGroups,      yarv::S2CProtocol::S2C_GetDungeons,
    yarv::S2CProtocol::S2C_GetDungeonInfo,        yarv::S2CProtocol::S2C_GetDungeonChallengeNum,
    yarv::S2CProtocol::S2C_StartDungeon,          yarv::S2CProtocol::S2C_FinishDungeon,
    yarv::S2CProtocol::S2C_RaidsDungeon,          yarv::S2CProtocol::S2C_GetDungeonStarRewardInfo,
    yarv::S2CProtocol::S2C_GetDungeonStarReward,  yarv::S2CProtocol::S2C_GetDungeonFirstRewards,
    yarv::S2CProtocol::S2C_GetDungeonRefreshInfo, yarv::S2CProtocol::S2C_RefreshDungeon,
    yarv::S2CProtocol::S2C_StartGuildDungeon,     yarv::S2CProtocol::S2C_FinishGuildDungeon,
    yarv::S2CProtocol::S2C_GetSurvivalBaseInfo,   yarv::S2CProtocol::S2C_ExitSurvival,
};

struct World {
  engine::Engine engine;
  yarv::YarvGame::ChapterService chapter;
  World() {
    yarv::fuzz::StartEveryTableEmpty();
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::ClientDungeonData::Instance()->StartNetwork();
    chapter.registerEvent();
    yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
    auto& events = yarv::DungeonEvents(*client);
    // The handlers build their models only for a subscriber.
    events.OnStartDungeon.Add(decltype(events.OnStartDungeon)::Handler::Lambda(
        [](int32_t, int32_t, int32_t, const yarv::Dungeon::StarConditionList&, std::shared_ptr<yarv::ClientCore::BattleData>) {}));
    events.OnFinishDungeon.Add(decltype(events.OnFinishDungeon)::Handler::Lambda(
        [](int32_t, bool, const std::string&, int32_t, std::shared_ptr<yarv::Dungeon::Settlement>,
           const yarv::DungeonClientEvents::Rewards&, const yarv::DungeonClientEvents::Rewards&, int32_t, bool) {}));
    events.OnGetDungeonStarRewardInfo.Add(decltype(events.OnGetDungeonStarRewardInfo)::Handler::Lambda(
        [](const std::vector<gorun::protobuf::DungeonStarRewardInfo>& infos) {
          yarv::ClientDungeonData::Instance()->SetDungeonRewardsInfo(infos);
        }));
    events.OnGetDungeonStarReward.Add(decltype(events.OnGetDungeonStarReward)::Handler::Lambda(
        [](int32_t, int32_t type, int32_t group, int32_t star, const yarv::DungeonClientEvents::Rewards&) {
          yarv::ClientDungeonData::Instance()->UpdateRewardGetState(type, group, star);
        }));
    events.OnGetDungeonFirstRewards.Add(decltype(events.OnGetDungeonFirstRewards)::Handler::Lambda(
        [](int32_t, int32_t, const std::vector<gorun::protobuf::RewardInfo>&) {}));
    events.OnGetDungeonRefreshInfo.Add(
        decltype(events.OnGetDungeonRefreshInfo)::Handler::Lambda([](int32_t, int32_t, int32_t, int32_t) {}));
    events.OnRefreshDungeon.Add(decltype(events.OnRefreshDungeon)::Handler::Lambda([](int32_t) {}));
    events.OnStartGuildDungeon.Add(
        decltype(events.OnStartGuildDungeon)::Handler::Lambda([](const gorun::protobuf::GSS2CStartGuildDungeon&) {}));
    events.OnFinishGuildDungeon.Add(
        decltype(events.OnFinishGuildDungeon)::Handler::Lambda([](const gorun::protobuf::GSS2CFinishGuildDungeon&) {}));
    // The group refresh's own handler.
    yarv::ClientDungeonData::Instance()->UpdateAllInfo();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  auto* cache = yarv::ClientDungeonData::Instance();
  // The group refresh handler subscribes only after a sent request; hand it the groups directly.
  yarv::DungeonEvents(*client).OnGetDungeonGroups.Remove(
      engine::Delegate<int32_t, std::shared_ptr<yarv::ClientDungeonData::Groups>>::Bind<
          &yarv::ClientDungeonData::OnGetDungeonGroups>(cache));
  yarv::DungeonEvents(*client).OnGetDungeonGroups.Add(
      engine::Delegate<int32_t, std::shared_ptr<yarv::ClientDungeonData::Groups>>::Bind<
          &yarv::ClientDungeonData::OnGetDungeonGroups>(cache));
  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  // Queries over whatever the replies left.
  for (int32_t i = -1; i < 12; ++i) {
    (void)cache->GetDungeonState(i);
    (void)cache->GetDungeons(i);
    (void)cache->GetActivityDungeonList(i);
  }
  (void)cache->CheckActivityDungeonRedDot();
  cache->ClearDataOnLogout();
  yarv::Global::m_dungeonUUID.clear();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
