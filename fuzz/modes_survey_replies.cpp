// Feeds arbitrary bodies under the search-map reply ids through the game-server client's
// dispatch, with a subscriber on every survey event, so that every handler builds its models:
// the search information (fogs from the table, the cool-down map refilled), stronghold details
// (with the attacker's share at several rates), attack starts, finishes with cool-downs, logs
// (turned into the log text), stronghold teams, completions and the occupied-time ranking with
// its chest flags. The survey cache's queries then run over what the replies left. Every table
// loads empty.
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
#include "modes/ClientSurveyData.h"
#include "modes/SurveyClient.h"
#include "modes/SurveyService.h"
#include "net/Client.h"
#include "session/GameUpdate.h"

namespace {

namespace pb = gorun::protobuf;
using yarv::S2CProtocol;
using Events = yarv::SurveyClientEvents;

constexpr S2CProtocol kIds[] = {
    S2CProtocol::S2C_GetSearchInfo,           S2CProtocol::S2C_UnlockStronghold,
    S2CProtocol::S2C_GetStrongholdInfo,       S2CProtocol::S2C_SetStrongholdGorunTeam,
    S2CProtocol::S2C_ReceiveStronghold,       S2CProtocol::S2C_StartAttackStronghold,
    S2CProtocol::S2C_FinishAttackStronghold,  S2CProtocol::S2C_GetSearchLogs,
    S2CProtocol::S2C_GetSearchAllStrongholdGorunTeam, S2CProtocol::S2C_SearchUnlockFog,
    S2CProtocol::S2C_SearchCompleteEventPoint, S2CProtocol::S2C_SearchGetOccupiedTimeInfos,
    S2CProtocol::S2C_SearchGetOccupiedTimeReward, S2CProtocol::S2C_SearchUnlockEventPoint,
};

yarv::ClientSurveyData* Cache() { return yarv::ClientSurveyData::Instance(); }

struct World {
  engine::Engine engine;
  World() {
    yarv::fuzz::StartEveryTableEmpty();
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
    auto& e = yarv::SurveyEvents(*client);
    e.OnGetSearchInfo.Add(decltype(e.OnGetSearchInfo)::Handler::Lambda(
        [](std::shared_ptr<yarv::Survey::GetSearchInfo> info) { Cache()->SearchInfoData = std::move(info); }));
    e.OnGetUnlockStrongholdo.Add(decltype(e.OnGetUnlockStrongholdo)::Handler::Lambda([](int32_t, int32_t) {}));
    e.OnGetStrongholdInfo.Add(decltype(e.OnGetStrongholdInfo)::Handler::Lambda(
        [](int32_t, std::shared_ptr<yarv::Survey::GetStrongholdInfo> info) {
          if (!info) return;
          for (int32_t rate : {0, 5000, 10000, -10000, 2147483647}) (void)info->GetAttackReward(rate);
          Cache()->StrongholdInfoData = info;
          Cache()->AllStrongholdInfoData().push_back(info);
        }));
    e.OnSetStrongholdGorunTeam.Add(decltype(e.OnSetStrongholdGorunTeam)::Handler::Lambda([](int32_t, int32_t) {}));
    e.OnReceiveStronghold.Add(decltype(e.OnReceiveStronghold)::Handler::Lambda(
        [](int32_t, int32_t, const Events::RewardInfos& rewards) { Cache()->ReceiveStrongholds = rewards; }));
    e.OnStartAttackStronghold.Add(decltype(e.OnStartAttackStronghold)::Handler::Lambda(
        [](int32_t, std::shared_ptr<yarv::Survey::StartAttackStronghold> info) { Cache()->StartAttackStrongholdData = info; }));
    e.OnFinishAttackStronghold.Add(decltype(e.OnFinishAttackStronghold)::Handler::Lambda(
        [](int32_t, int32_t, const Events::RewardInfos&, const Events::CoolDownCards& cards) {
          google::protobuf::RepeatedPtrField<pb::AttackCoolDownCard> list(cards.begin(), cards.end());
          yarv::Survey::FillCoolDowns(Cache()->AttackCoolDownCards, list);
        }));
    e.OnGetSearchLogs.Add(decltype(e.OnGetSearchLogs)::Handler::Lambda(
        [](const Events::Logs& logs) { (void)yarv::YarvGame::SurveyService::BuildSearchLogText(logs); }));
    e.OnGetSearchAllStrongholdGorunTeam.Add(
        decltype(e.OnGetSearchAllStrongholdGorunTeam)::Handler::Lambda([](const Events::Teams&) {}));
    e.OnGetUnlockSearchFog.Add(decltype(e.OnGetUnlockSearchFog)::Handler::Lambda([](int32_t, int32_t) {}));
    e.OnSearchCompleteEventPoint.Add(decltype(e.OnSearchCompleteEventPoint)::Handler::Lambda(
        [](int32_t, int32_t, int32_t, const Events::RewardInfos&) {}));
    e.OnGetSearchGetOccupiedTimeInfos.Add(decltype(e.OnGetSearchGetOccupiedTimeInfos)::Handler::Lambda(
        [](std::shared_ptr<yarv::Survey::GetOccupiedTimeInfo> info) {
          if (!info) return;
          for (int32_t i = -40; i < 40; ++i) (void)info->getChestState(i);
          Cache()->GetSurveyOccupiedTimeInfo = std::move(info);
        }));
    e.OnGetSearchGetOccupiedTimeReward.Add(
        decltype(e.OnGetSearchGetOccupiedTimeReward)::Handler::Lambda([](int32_t, int32_t, const Events::RewardInfos&) {}));
    e.OnSearchUnlockEventPoint.Add(decltype(e.OnSearchUnlockEventPoint)::Handler::Lambda([](int32_t, int32_t) {}));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  auto* cache = Cache();
  (void)cache->GetAllGorunCountInStrongholds();
  for (int32_t i : {-2147483647 - 1, -1, 0, 1, 7, 715827883, 2147483647}) {
    (void)cache->GetCurStrongholdGoRunNum(i);
    (void)cache->CheckStrongholdEventPoint(i);
  }
  cache->ClearDataOfAccount();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
