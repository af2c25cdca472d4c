/*
 * Turns bus events into ladder requests to the game server and puts the replies into
 * ClientLadderData before announcing them, so a listener that reads the cache finds the new data.
 * A handler that sends a request arms a one-shot wait once the request is out, and the method of
 * the same name without "on" receives the reply. The attack reply stays cached because two later
 * steps need it: onLadderChallengeStart hands it to the arena state and onLadderFinish builds the
 * end report from it. A fight's end arrives as LadderAttackEnd and is raised again as
 * LadderFinish, which does the reporting.
 */
#include "modes/LadderService.h"

#include <algorithm>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientLadderData.h"
#include "modes/GiantTowerLadderClient.h"
#include "session/GameUpdate.h"
#include "ui/Message.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;
namespace pb = gorun::protobuf;

constexpr std::string_view kName = "LadderService";
// Sent as the first value of BattleOverData when a challenge has ended; see LadderFinish.
constexpr int32_t kFPT_Arena = 3;

// Without an event centre the event is dropped silently, so callers need no check of their own.
void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// The callers use the result without a null test, so the cache has to exist before an event or a
// reply arrives.
ClientLadderData* Cache() { return ClientLadderData::Instance(); }

// Registering and unregistering walk this same table, so a key added here is also taken off again.
constexpr KeyRow<LadderService> kKeys[] = {
    {EEventKey::GetLadderInfo, &KeyHandler<&LadderService::onGetLadderInfo>},
    {EEventKey::GetLadderRank, &KeyHandler<&LadderService::onGetLadderRank>},
    {EEventKey::GetLadderRecord, &KeyHandler<&LadderService::onGetLadderRecord>},
    {EEventKey::GetLadderChallengeList, &KeyHandler<&LadderService::onGetLadderChallengeList>},
    {EEventKey::LadderAttack, &KeyHandler<&LadderService::onLadderAttack>},
    {EEventKey::LadderChallengeStart, &KeyHandler<&LadderService::onLadderChallengeStart>},
    {EEventKey::LadderAttackEnd, &KeyHandler<&LadderService::onLadderAttackEnd>},
    {EEventKey::LadderFinish, &KeyHandler<&LadderService::onLadderFinish>},
};

}  // namespace

void LadderService::registerEvent() {
  YARV_HOTFIX_VOID("LadderService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void LadderService::unregisterEvent() {
  YARV_HOTFIX_VOID("LadderService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
  // The waits hold callbacks that captured this service as a raw pointer. They are cancelled here
  // so that a late reply does not call into a service that has stopped listening. A new request
  // type with its own wait needs its cancel in this list too.
  if (Client* client = SessionClient()) {
    auto& events = GiantTowerLadder(*client);
    events.LadderInfoWait.cancel();
    events.LadderRankWait.cancel();
    events.LadderRecordWait.cancel();
    events.LadderAttackWait.cancel();
    events.LadderFinishWait.cancel();
    events.LadderChallengeListWait.cancel();
  }
}

void LadderService::onGetLadderInfo(Values values) {
  YARV_HOTFIX_VOID("LadderService.onGetLadderInfo", this, values);
  Client* client = GameClient(kName);
  // The request goes out first and the wait is armed only if that succeeded. An armed wait without
  // a request would be left over and could take the answer to a later one.
  if (!client || !client->getLadderInfo()) return;
  GiantTowerLadder(*client).LadderInfoWait.once([this](int32_t result, auto info) { GetLadderInfo(result, std::move(info)); });
}

void LadderService::onGetLadderRank(Values values) {
  YARV_HOTFIX_VOID("LadderService.onGetLadderRank", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->getLadderRank()) return;
  GiantTowerLadder(*client).LadderRankWait.once([this](auto info) { GetLadderRank(std::move(info)); });
}

void LadderService::onGetLadderRecord(Values values) {
  YARV_HOTFIX_VOID("LadderService.onGetLadderRecord", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->getLadderRecord()) return;
  GiantTowerLadder(*client).LadderRecordWait.once([this](auto records) { GetLadderRecord(std::move(records)); });
}

void LadderService::onGetLadderChallengeList(Values values) {
  YARV_HOTFIX_VOID("LadderService.onGetLadderChallengeList", this, values);
  Client* client = GameClient(kName);
  if (!client || !client->getLadderChallengeList()) return;
  GiantTowerLadder(*client).LadderChallengeListWait.once([this](auto members) { GetLadderChallengeList(std::move(members)); });
}

void LadderService::onLadderAttack(Values values) {
  YARV_HOTFIX_VOID("LadderService.onLadderAttack", this, values);
  const auto rank = IntAt(values, 0, "LadderService.onLadderAttack");
  // An opponent rank that cannot be read leaves the client null, so the one test below covers both
  // a bad argument and a missing client.
  Client* client = rank ? GameClient(kName) : nullptr;
  if (!client || !client->ladderAttack(*rank)) return;
  GiantTowerLadder(*client).LadderAttackWait.once([this](int32_t result, auto info) { LadderAttack(result, std::move(info)); });
}

void LadderService::onLadderChallengeStart(Values values) {
  YARV_HOTFIX_VOID("LadderService.onLadderChallengeStart", this, values);
  const auto& attack = Cache()->LadderAttackData;
  if (!attack) return;
  // The data is set before the state change so that it is already there when the arena state is
  // entered.
  YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kLadderAttackData, Value(attack));
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvArenaGameState);
}

void LadderService::onLadderAttackEnd(Values values) {
  YARV_HOTFIX_VOID("LadderService.onLadderAttackEnd", this, values);
  if (values.empty()) return;
  const auto result = IntAt(values, 0, "LadderService.onLadderAttackEnd");
  // Each number is read only if the one before it was readable, so testing the last one, round, is
  // enough to know that all three are present.
  const auto rank = result ? IntAt(values, 1, "LadderService.onLadderAttackEnd") : std::nullopt;
  const auto round = rank ? IntAt(values, 2, "LadderService.onLadderAttackEnd") : std::nullopt;
  if (!round) return;
  // For example [-1, 12, 5] goes on as [0, 12, 5]. The clamp is applied only here; a LadderFinish
  // raised directly reaches onLadderFinish with its result unchanged.
  Send(EEventKey::LadderFinish, {Value(std::max(*result, 0)), Value(*rank), Value(*round)});
}

void LadderService::onLadderFinish(Values values) {
  YARV_HOTFIX_VOID("LadderService.onLadderFinish", this, values);
  const auto result = IntAt(values, 0, "LadderService.onLadderFinish");
  const auto rank = result ? IntAt(values, 1, "LadderService.onLadderFinish") : std::nullopt;
  const auto round = rank ? IntAt(values, 2, "LadderService.onLadderFinish") : std::nullopt;
  if (!round) return;
  // The opponent's side of the report (robot flag, cards and battle records) comes from the attack
  // reply, not from the event, which carries only result, rank and round.
  const auto attack = Cache()->LadderAttackData;
  if (!attack) {
    LogUtils::LogError(kName, "no ladder attack was answered; the fight's end is not reported");
    return;
  }
  std::vector<std::string> offensive;
  // Empty slots are skipped, so the list holds no gaps: a team of A, empty, B is reported as A, B.
  // With no team the list stays empty and the report is still sent.
  if (const auto& team = ClientDungeonData::Instance()->TeamCards())
    for (const auto& card : *team)
      if (card) offensive.push_back(card->UUID);
  std::vector<pb::CardInfoForBattle> defensive;
  for (const auto& entry : attack->CardInfoForBattles) defensive.push_back(entry.info());
  Client* client = GameClient(kName);
  if (!client ||
      !client->ladderFinish(*result, attack->IsRobot ? 1 : 0, *rank, *round, attack->Cards, offensive, defensive))
    return;
  GiantTowerLadder(*client).LadderFinishWait.once([this](int32_t r, auto info) { LadderFinish(r, std::move(info)); });
}

void LadderService::GetLadderInfo(int32_t result, std::shared_ptr<Ladder::LaddereInfoData> info) {
  YARV_HOTFIX_VOID("LadderService.GetLadderInfo", this, result, info);
  // Stored before the event, because listeners may read the cache while the event is being sent.
  if (result == 0) Cache()->LaddereInfoData = std::move(info);
  Send(EEventKey::OnGetLadderInfoResult, {Value(result)});
  if (result != 0)
    if (auto* message = Message::Instance()) message->sendNotice(result);
}

void LadderService::GetLadderRank(std::shared_ptr<Ladder::LadderRankData> info) {
  YARV_HOTFIX_VOID("LadderService.GetLadderRank", this, info);
  Cache()->LadderRankData = std::move(info);
  Send(EEventKey::OnGetLadderRankResult);
}

void LadderService::GetLadderRecord(std::shared_ptr<std::vector<pb::LadderRecord>> records) {
  YARV_HOTFIX_VOID("LadderService.GetLadderRecord", this);
  Cache()->LadderRecordDatas = std::move(records);
  Send(EEventKey::OnGetLadderRecordResult);
}

void LadderService::LadderAttack(int32_t result, std::shared_ptr<Ladder::LadderAttackData> info) {
  YARV_HOTFIX_VOID("LadderService.LadderAttack", this, result, info);
  // The reply replaces the earlier one whatever the result is. A null info therefore clears the
  // cache, after which onLadderChallengeStart does nothing and onLadderFinish only logs.
  Cache()->LadderAttackData = std::move(info);
  Send(EEventKey::OnLadderAttackResult);
}

void LadderService::GetLadderChallengeList(std::shared_ptr<std::vector<pb::LadderMemInfo>> members) {
  YARV_HOTFIX_VOID("LadderService.GetLadderChallengeList", this);
  // A missing list becomes an empty one, so readers of the cache get a list after each reply and
  // the code below can dereference it.
  if (!members) members = std::make_shared<std::vector<pb::LadderMemInfo>>();
  // Has to be read before the sort. For ranks received as 5, 9, 7 the event carries 7, while the
  // cache holds 5, 7, 9; after sorting it would be 9.
  const int32_t last = members->empty() ? -1 : members->back().rank();
  std::stable_sort(members->begin(), members->end(),
                   [](const pb::LadderMemInfo& a, const pb::LadderMemInfo& b) { return a.rank() < b.rank(); });
  Cache()->LadderMemInfos = std::move(members);
  Send(EEventKey::OnGetLadderChallengeListResult, {Value(last)});
}

void LadderService::LadderFinish(int32_t result, std::shared_ptr<Ladder::LadderFinishData> info) {
  YARV_HOTFIX_VOID("LadderService.LadderFinish", this, result, info);
  auto* cache = Cache();
  cache->LadderFinishData = std::move(info);
  // The kind of fight is taken from the cache, not from the reply, so it must still be the one set
  // for this fight when the answer comes. A sweep is announced to the ladder's own listeners, a
  // challenge through the general battle-over event. Any other kind only has its data stored.
  switch (cache->LadderFightType) {
    case EnumCenter::LadderFightType::Sweep:
      Send(EEventKey::OnLadderFinishResult, {Value(EnumCenter::LadderFightType::Sweep)});
      break;
    case EnumCenter::LadderFightType::Challenge:
      Send(EEventKey::BattleOverData, {Value(kFPT_Arena), Value(EnumCenter::LadderFightType::Challenge)});
      break;
    default: break;
  }
}

}  // namespace yarv::YarvGame
