/*
 * Turns the giant challenge's bus requests into client calls and carries the replies to the cache,
 * the bus and, around a fight, the game state machine and the result panel. A request handler
 * sends first and then hangs a one-shot callback on the matching wait in GiantTowerLadder; the
 * callback stores the reply before it tells anyone. The replies build on one another: the start
 * reply is joined with the cached giant info for the fight, and its seed is needed again when the
 * fight's end is reported. mWin bridges the time between that report and its reply.
 */
#include "modes/SuperGiantService.h"

#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/DungeonFightRecord.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "modes/GiantTowerLadderClient.h"
#include "net/SysError.h"
#include "session/GameUpdate.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

constexpr std::string_view kSuperGiantServiceName = "SuperGiantService";

// Without an event centre the notification is dropped silently.
void SendGiantNotify(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

ClientSuperGiantChallengeData* GiantCache() { return ClientSuperGiantChallengeData::Instance(); }

// Registering and unregistering both walk this table, so a new key needs only a row here to be
// handled in both directions.
constexpr KeyRow<SuperGiantService> kGiantKeys[] = {
    {EEventKey::CS_GetSuperGiantInfo, &KeyHandler<&SuperGiantService::GetSuperGiantInfo>},
    {EEventKey::CS_StartSuperGiant, &KeyHandler<&SuperGiantService::StartSuperGiant>},
    {EEventKey::CS_FinishSuperGiant, &KeyHandler<&SuperGiantService::FinishSuperGiant>},
    {EEventKey::CS_GetSuperGiantReward, &KeyHandler<&SuperGiantService::GetSuperGiantReward>},
    {EEventKey::CS_GetSuperGiantRank, &KeyHandler<&SuperGiantService::GetSuperGiantRank>},
    {EEventKey::EndSuperGiantFight, &KeyHandler<&SuperGiantService::OnEndSuperGiantFight>},
};

}  // namespace

void SuperGiantService::registerEvent() {
  YARV_HOTFIX_VOID("SuperGiantService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kGiantKeys, this);
}

void SuperGiantService::unregisterEvent() {
  YARV_HOTFIX_VOID("SuperGiantService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kGiantKeys, this);
  // Answers still outstanding would reach a stopped service.
  if (Client* client = SessionClient()) {
    // The wait callbacks capture a bare `this`, so each of the five waits used below has to be
    // cancelled here; a new kind of request needs its own line.
    auto& events = GiantTowerLadder(*client);
    events.GiantInfoWait.cancel();
    events.GiantStartWait.cancel();
    events.GiantFinishWait.cancel();
    events.GiantRewardWait.cancel();
    events.GiantRankWait.cancel();
  }
}

void SuperGiantService::GetSuperGiantInfo(Values values) {
  YARV_HOTFIX_VOID("SuperGiantService.GetSuperGiantInfo", this, values);
  Client* client = GameClient(kSuperGiantServiceName);
  // The wait is added only after a successful send, which keeps the number of waits equal to the
  // number of replies due.
  if (!client || !client->GetSuperGiantInfo()) return;
  GiantTowerLadder(*client).GiantInfoWait.once([this](auto info) { OnFinishGetSuperGiantInfo(std::move(info)); });
}

void SuperGiantService::OnFinishGetSuperGiantInfo(std::shared_ptr<SuperGiantChallenge::GiantInfo> info) {
  YARV_HOTFIX_VOID("SuperGiantService.OnFinishGetSuperGiantInfo", this, info);
  // Stored before the notification, so that listeners already find the new info in the cache.
  GiantCache()->GiantInfo = std::move(info);
  SendGiantNotify(EEventKey::SC_GetSuperGiantInfoFinish);
}

void SuperGiantService::GetSuperGiantRank(Values values) {
  YARV_HOTFIX_VOID("SuperGiantService.GetSuperGiantRank", this, values);
  Client* client = GameClient(kSuperGiantServiceName);
  if (!client || !client->GetSuperGiantRank()) return;
  GiantTowerLadder(*client).GiantRankWait.once([this](auto rank) { OnFinishGetSuperGiantRank(std::move(rank)); });
}

void SuperGiantService::OnFinishGetSuperGiantRank(std::shared_ptr<SuperGiantChallenge::GetGiantRank> rank) {
  YARV_HOTFIX_VOID("SuperGiantService.OnFinishGetSuperGiantRank", this, rank);
  GiantCache()->GetGiantRank = std::move(rank);
  SendGiantNotify(EEventKey::SC_GetSuperGiantRank);
}

void SuperGiantService::GetSuperGiantReward(Values values) {
  YARV_HOTFIX_VOID("SuperGiantService.GetSuperGiantReward", this, values);
  const auto step = IntAt(values, 0, "SuperGiantService.GetSuperGiantReward");
  // An unreadable step leaves the client null, so the one test below covers both failures and
  // `*step` is read only when it holds a value.
  Client* client = step ? GameClient(kSuperGiantServiceName) : nullptr;
  if (!client || !client->GetSuperGiantReward(kDamageReward, *step)) return;
  GiantTowerLadder(*client).GiantRewardWait.once([this](auto reward) { OnFinishGetSuperGiantReward(std::move(reward)); });
}

void SuperGiantService::OnFinishGetSuperGiantReward(std::shared_ptr<SuperGiantChallenge::GetGiantReward> reward) {
  YARV_HOTFIX_VOID("SuperGiantService.OnFinishGetSuperGiantReward", this, reward);
  GiantCache()->GetGiantReward = reward;
  // A missing reply counts as -1: it is announced as an error and, not being 0, leaves the red dot
  // alone.
  const int32_t result = reward ? reward->Result : -1;
  SendGiantNotify(EEventKey::SC_GetSuperGiantReward, {Value(static_cast<SysError>(result))});
  if (result == 0)
    if (auto* dots = ClientRedDotData::Instance()) dots->onNewNotifyRedDot(RedDotType::WCDT_BrennorGorun, false);
}

void SuperGiantService::StartSuperGiant(Values values) {
  YARV_HOTFIX_VOID("SuperGiantService.StartSuperGiant", this, values);
  Client* client = GameClient(kSuperGiantServiceName);
  if (!client || !client->StartSuperGiant()) return;
  GiantTowerLadder(*client).GiantStartWait.once([this](auto start) { OnStartSuperGiant(std::move(start)); });
}

void SuperGiantService::OnStartSuperGiant(std::shared_ptr<SuperGiantChallenge::StartGiantInfo> start) {
  YARV_HOTFIX_VOID("SuperGiantService.OnStartSuperGiant", this, start);
  auto* cache = GiantCache();
  // Cached whatever the result, since OnEndSuperGiantFight takes the seed from this object.
  cache->StartGiantInfo = start;
  const int32_t result = start ? start->Result : -1;
  if (result == 0) {
    auto record = std::make_shared<SuperGiantChallenge::SuperGiantChallengeData>(cache->GiantInfo, start);
    // The record has to be in the state machine before the state changes, so that the challenge
    // state can find it on entry.
    YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kSuperGiantChallengeData, Value(record));
    YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvSuperGiantGameState);
  }
  // Sent for failed starts as well, so a waiting panel hears of the error; on success the state
  // change has been requested by then.
  SendGiantNotify(EEventKey::SC_StartSuperGiant, {Value(static_cast<SysError>(result))});
}

// The key stays in the table, but the finish request itself is sent by OnEndSuperGiantFight.
void SuperGiantService::FinishSuperGiant(Values values) { YARV_HOTFIX_VOID("SuperGiantService.FinishSuperGiant", this, values); }

void SuperGiantService::OnEndSuperGiantFight(Values values) {
  YARV_HOTFIX_VOID("SuperGiantService.OnEndSuperGiantFight", this, values);
  const auto win = IntAt(values, 0, "SuperGiantService.OnEndSuperGiantFight");
  if (!win) return;
  // Kept in a member because the finish request does not carry it and the result panel needs it
  // only once the reply is in.
  mWin = *win;
  const auto& start = GiantCache()->StartGiantInfo;
  if (!start) {
    LogUtils::LogError(kSuperGiantServiceName, "no challenge was started; the fight's end is not reported");
    return;
  }
  const auto record = DungeonFightRecord::Instance()->CreateRecord();
  Client* client = GameClient(kSuperGiantServiceName);
  // The seed is the one from the start reply, which ties this report to the fight the server
  // started.
  if (!client || !client->FinishSuperGiant(record.totalDamage, record.totalRound, start->RandSeed)) return;
  GiantTowerLadder(*client).GiantFinishWait.once([this](auto finish) { OnFinishSuperGiant(std::move(finish)); });
}

void SuperGiantService::OnFinishSuperGiant(std::shared_ptr<SuperGiantChallenge::FinishGiantInfo> finish) {
  YARV_HOTFIX_VOID("SuperGiantService.OnFinishSuperGiant", this, finish);
  auto* cache = GiantCache();
  cache->FinishGiantInfo = finish;
  // This is the best from the last info reply, not updated by the finish reply. With a cached best
  // of 500 and a fight of 800 damage, the panel receives 800 and 500.
  const int32_t best = cache->GiantInfo ? cache->GiantInfo->HistoryDamageSingle : 0;
  // The panel reads these by position, so the empty first value has to stay. A missing finish
  // reply shows as 0 damage, and the panel still opens.
  std::vector<Value> args{Value(), Value("SuperGiant"), Value(mWin), Value(finish ? finish->Damage : 0), Value(best)};
  if (auto* windows = UIManager::Instance())
    windows->GetAsync(std::string(kResultPanel), {}, true, false, std::move(args));
}

}  // namespace yarv::YarvGame
