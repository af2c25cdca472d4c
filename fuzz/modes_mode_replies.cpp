// Feeds arbitrary bodies under the giant-challenge, endless-tower team, ladder and activity
// reply ids through the game-server client's dispatch, with the services' reply handlers
// subscribed to every event (as their counted waits would be) and the activity cache listening,
// so that every model is built and stored: giant info with its reward maps, start, finish,
// reward and rank; the tower team with its rebuild; the ladder's standing, ranking, records,
// attack, finish and challenge list; the feats state and shop stored in the feats cache; the
// activity reply's JSON routed to the tower's reader. Every table loads empty.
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
#include "modes/ClientEndlessTowerData.h"
#include "modes/ClientFeatsData.h"
#include "modes/ClientLadderData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "modes/EndlessTowerService.h"
#include "modes/FeatsClient.h"
#include "modes/GiantTowerLadderClient.h"
#include "modes/LadderService.h"
#include "modes/SuperGiantService.h"
#include "net/Client.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "profile/activities/ClientActivityData.h"
#include "session/GameUpdate.h"

namespace {

namespace pb = gorun::protobuf;
using yarv::S2CProtocol;

constexpr S2CProtocol kIds[] = {
    S2CProtocol::S2C_GetBrennorGorunInfo,   S2CProtocol::S2C_StartBrennorGorun,  S2CProtocol::S2C_FinishBrennorGorun,
    S2CProtocol::S2C_GetBrennorGorunReward, S2CProtocol::S2C_GetBrennorGorunRank, S2CProtocol::S2C_GetEndlessTeam,
    S2CProtocol::S2C_SetEndlessTeam,        S2CProtocol::S2C_GetLadderInfo,      S2CProtocol::S2C_GetLadderRank,
    S2CProtocol::S2C_GetLadderRecord,       S2CProtocol::S2C_LadderAttack,       S2CProtocol::S2C_LadderFinish,
    S2CProtocol::S2C_GetLadderChallengeList, S2CProtocol::S2C_DoActivityAction, S2CProtocol::S2C_GetFeatsInfo,
    S2CProtocol::S2C_GetFeatsReward,        S2CProtocol::S2C_GetFeatsShopInfo,   S2CProtocol::S2C_BuyFeatsShop,
    S2CProtocol::S2C_GetFeatsDailyReward,
};

struct World {
  engine::Engine engine;
  yarv::YarvGame::SuperGiantService giant;
  yarv::YarvGame::LadderService ladder;
  yarv::YarvGame::EndlessTowerService tower;
  World() {
    yarv::fuzz::StartEveryTableEmpty();
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::ClientActivityData::Instance()->StartNetwork();
    yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
    auto& e = yarv::GiantTowerLadder(*client);
    using E = yarv::GiantTowerLadderEvents;
    e.OnGetSuperGiantInfo.Add(decltype(e.OnGetSuperGiantInfo)::Handler::Lambda(
        [this](E::GiantInfoPtr m) { giant.OnFinishGetSuperGiantInfo(std::move(m)); }));
    e.OnStartSuperGiant.Add(decltype(e.OnStartSuperGiant)::Handler::Lambda(
        [](E::StartPtr m) { yarv::ClientSuperGiantChallengeData::Instance()->StartGiantInfo = std::move(m); }));
    e.OnFinishSuperGiant.Add(decltype(e.OnFinishSuperGiant)::Handler::Lambda(
        [](E::FinishPtr m) { (void)m->Rewards(); }));
    e.OnGetSuperGiantRewards.Add(decltype(e.OnGetSuperGiantRewards)::Handler::Lambda(
        [this](E::RewardPtr m) { giant.OnFinishGetSuperGiantReward(std::move(m)); }));
    e.OnGetSuperGiantRank.Add(decltype(e.OnGetSuperGiantRank)::Handler::Lambda(
        [this](E::RankPtr m) { giant.OnFinishGetSuperGiantRank(std::move(m)); }));
    e.OnGetEndlessTeam.Add(decltype(e.OnGetEndlessTeam)::Handler::Lambda(
        [this](const pb::GSS2CGetEndlessTeam& m) { tower.OnGetELTeamSlotInfo(m); }));
    e.OnSetEndlessTeam.Add(decltype(e.OnSetEndlessTeam)::Handler::Lambda([](const pb::GSS2CSetEndlessTeam&) {}));
    e.OnGetLadderInfo.Add(decltype(e.OnGetLadderInfo)::Handler::Lambda(
        [this](int32_t r, std::shared_ptr<yarv::Ladder::LaddereInfoData> m) { ladder.GetLadderInfo(r, std::move(m)); }));
    e.OnGetLadderRank.Add(decltype(e.OnGetLadderRank)::Handler::Lambda(
        [this](std::shared_ptr<yarv::Ladder::LadderRankData> m) { ladder.GetLadderRank(std::move(m)); }));
    e.OnGetLadderRecord.Add(decltype(e.OnGetLadderRecord)::Handler::Lambda([this](E::Records m) {
      if (m && !m->empty()) yarv::ClientLadderData::Instance()->CreateCardsListForUI_DataFromLadderRecord(m->front());
      ladder.GetLadderRecord(std::move(m));
    }));
    e.OnLadderAttack.Add(decltype(e.OnLadderAttack)::Handler::Lambda(
        [this](int32_t r, std::shared_ptr<yarv::Ladder::LadderAttackData> m) { ladder.LadderAttack(r, std::move(m)); }));
    e.OnLadderFinish.Add(decltype(e.OnLadderFinish)::Handler::Lambda(
        [this](int32_t r, std::shared_ptr<yarv::Ladder::LadderFinishData> m) { ladder.LadderFinish(r, std::move(m)); }));
    e.OnGetLadderChallengeLis.Add(decltype(e.OnGetLadderChallengeLis)::Handler::Lambda([this](E::Members m) {
      if (m)
        for (const auto& member : *m) yarv::ClientLadderData::Instance()->CreateCardsListForUI_DataFromLadderAttack(member);
      ladder.GetLadderChallengeList(std::move(m));
    }));
    auto& f = yarv::FeatsEvents(*client);
    using F = yarv::FeatsClientEvents;
    f.OnGetFeatsInfo.Add(decltype(f.OnGetFeatsInfo)::Handler::Lambda(
        [](F::InfoPtr m) { yarv::ClientFeatsData::Instance()->FeatsInfo = std::move(m); }));
    f.OnGetFeatsShopInfo.Add(decltype(f.OnGetFeatsShopInfo)::Handler::Lambda(
        [](F::ShopPtr m) { yarv::ClientFeatsData::Instance()->FeatsShopInfo = std::move(m); }));
    f.OnGetFeatsReward.Add(decltype(f.OnGetFeatsReward)::Handler::Lambda([](int32_t, int32_t) {}));
    f.OnBuyFeatsGoods.Add(decltype(f.OnBuyFeatsGoods)::Handler::Lambda([](int32_t, int32_t, int32_t) {}));
    f.OnGetFeatsDailyRewards.Add(decltype(f.OnGetFeatsDailyRewards)::Handler::Lambda([](int32_t) {}));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  if (auto& info = yarv::ClientSuperGiantChallengeData::Instance()->GiantInfo) (void)info->LifeLeftText();
  yarv::ClientSuperGiantChallengeData::Instance()->ClearDataOfAccount();
  yarv::ClientLadderData::Instance()->ClearDataOfAccount();
  yarv::ClientEndlessTowerData::Instance()->ClearDataOfAccount();
  yarv::ClientFeatsData::Instance()->ClearDataOfAccount();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
