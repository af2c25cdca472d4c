/*
 * Turns the server's replies for five claim-style activities into records that the getters read.
 * Requests leave through the OnSendGetReward methods or GetActData, and the answers arrive in each
 * cache's OnAction. The branches that read lists parse them into locals first and store them only
 * once every element has passed, so a malformed reply leaves the previous records whole. A claim
 * reply mainly leads to a reward display; fresh progress comes with a later "state" reply.
 * Countdowns are worked out on request from the server clock, so nothing here ticks.
 */
#include "profile/activities/ClaimCaches.h"

#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "profile/activities/ClientActivityData.h"
#include "ui/Message.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientTimeLimitRankData);
YARV_REGISTER_TYPE(ClientLifeTimeRewardsData);
YARV_REGISTER_TYPE(ClientTopUpDrawBackData);
YARV_REGISTER_TYPE(ClientFirstChargeData);
YARV_REGISTER_TYPE(ClientRechargeExtraRewardsData);
// Registration runs during static initialization and stores only a factory. The cache itself is
// built when the factory is first called with create set; a call without it gets null until then,
// and every call gets null after destruction. The numbers reappear as kType (32) and in
// GetExtraInfoByProductID (39) and must stay equal to those.
YARV_ACTIVITY_CACHE(ClientTimeLimitRankData, 37);
YARV_ACTIVITY_CACHE(ClientLifeTimeRewardsData, 32);
YARV_ACTIVITY_CACHE(ClientTopUpDrawBackData, 25);
YARV_ACTIVITY_CACHE(ClientFirstChargeData, 29);
YARV_ACTIVITY_CACHE(ClientRechargeExtraRewardsData, 39);

namespace {

// Without a live clock this yields a default DateTime rather than falling back to the device's
// time.
DateTime ServerNow() {
  auto* clock = LiveInstance<ServerTimeManager>();
  return clock ? clock->GetNowTime() : DateTime{};
}

}  // namespace

// --- time-limited ranking ---

void ClientTimeLimitRankData::Initialize() { YARV_HOTFIX_VOID("ClientTimeLimitRankData.Initialize", this); }

bool ClientTimeLimitRankData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientTimeLimitRankData.HasCfgData", this, actID);
  return m_dicTLRcfg.contains(actID);
}

void ClientTimeLimitRankData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientTimeLimitRankData.ClearCfgData", this);
  m_dicTLRcfg.clear();
}

// The caller shares the stored record: later state replies change it in place. After ClearCfgData
// a pointer still held stays valid but is no longer updated, since the next reply creates a new
// record.
std::shared_ptr<TimeLimitRankActData> ClientTimeLimitRankData::GetDBGData(int32_t actID) {
  YARV_HOTFIX("ClientTimeLimitRankData.GetDBGData", this, actID);
  const auto it = m_dicTLRcfg.find(actID);
  return it == m_dicTLRcfg.end() ? nullptr : it->second;
}

void ClientTimeLimitRankData::OnSendGetReward(int32_t actID, int32_t type) {
  YARV_HOTFIX_VOID("ClientTimeLimitRankData.OnSendGetReward", this, actID, type);
  SpActivitySystem::SendSpAction(actID, "getReward");
}

bool ClientTimeLimitRankData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientTimeLimitRankData.OnAction", this, action, actID);
  if (action == ActionType::state) {
    const ActJson state = reply["state"];
    if (!Need(reply, {"ActID", "state"}) || !Need(state, {"ranktype", "ranktimeleft", "rewardsstate", "rankinfo"}))
      return false;
    // Collected apart from the record, so a bad element in the middle of the list returns false
    // with the old ranking untouched.
    std::vector<TimeLimitSingleRankInfo> rows;
    for (const ActJson& item : state["rankinfo"].Elements()) {
      if (!Need(item, {"rank", "rewards", "name", "value"})) return false;
      TimeLimitSingleRankInfo row;
      row.rank = item["rank"].IntOr(0);
      row.lisRewards = RewardsOf(item["rewards"]);
      row.name = item["name"].Text();
      row.Rankvalue = item["value"].Text();
      rows.push_back(std::move(row));
    }
    auto& record = m_dicTLRcfg[actID];
    // operator[] has just inserted a null pointer for a new id; a known id keeps its object, so
    // holders of the pointer see the update.
    if (!record) record = std::make_shared<TimeLimitRankActData>();
    record->act_id = actID;
    record->rankType = state["ranktype"].IntOr(0);
    // "rankvaluename" is optional: when it is absent, the title from an earlier reply stays.
    if (state.Has("rankvaluename")) record->rankTitle = state["rankvaluename"].Text();
    record->rankTimeLeft = state["ranktimeleft"].IntOr(0);
    record->rankRewardState = state["rewardsstate"].IntOr(0);
    // The last element is the player's own row, not a ranked one, and has to leave the list before
    // it is stored. Four elements give three rows in tlrRewards and the fourth in MyRankInfo. An
    // empty list has no last element, hence the check.
    if (!rows.empty()) {
      record->MyRankInfo = std::move(rows.back());
      rows.pop_back();
    }
    record->tlrRewards = std::move(rows);
  } else if (action == ActionType::getReward) {
    if (!Need(reply, {"Rewards"})) return false;
    ShowClaimRewards(reply);
  }
  return true;
}

// --- timed reward ---

void LifeTimeRewardsState::Clear() {
  // The minimum time makes a countdown read before any state reply strongly negative, so it looks
  // long past. actID is not reset here; the state branch sets it right after calling Clear.
  endTime = DateTime{kMinTime};
  lisRewards.clear();
}

void ClientLifeTimeRewardsData::Initialize() { YARV_HOTFIX_VOID("ClientLifeTimeRewardsData.Initialize", this); }

void ClientLifeTimeRewardsData::ClearCfgData() { YARV_HOTFIX_VOID("ClientLifeTimeRewardsData.ClearCfgData", this); }

double ClientLifeTimeRewardsData::GetTimeCountDown() {
  YARV_HOTFIX("ClientLifeTimeRewardsData.GetTimeCountDown", this);
  return static_cast<double>(m_curStateInfo.endTime.seconds - ServerNow().seconds);
}

void ClientLifeTimeRewardsData::OnSendGetReward(int32_t actID) {
  YARV_HOTFIX_VOID("ClientLifeTimeRewardsData.OnSendGetReward", this, actID);
  SpActivitySystem::SendSpAction(actID, "getReward");
}

bool ClientLifeTimeRewardsData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientLifeTimeRewardsData.OnAction", this, action, actID);
  if (action == ActionType::state) {
    const ActJson state = reply["state"];
    if (!Need(reply, {"ActID", "state"}) || !Need(state, {"timeleft", "rewards"})) return false;
    const int32_t left = state["timeleft"].IntOr(0);
    // Read once, so the logged time and the end time rest on the same instant. The relative
    // "timeleft" becomes an absolute end: with now at 1000 and 300 left, endTime is 1300, and
    // GetTimeCountDown answers 260 forty seconds later without another reply.
    const DateTime now = ServerNow();
    LogUtils::LogWarning("timeleft = " + std::to_string(left) + "   timeNow = " + std::to_string(now.seconds));
    m_curStateInfo.Clear();
    m_curStateInfo.actID = actID;
    m_curStateInfo.endTime = DateTime{now.seconds + left};
    m_curStateInfo.lisRewards = RewardsOf(state["rewards"]);
    // Raised after the record is complete, so a listener that reads m_curStateInfo finds the new
    // values.
    if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::OnSpActTimeShowRefresh, {Value(kType)});
  } else if (action == ActionType::getReward) {
    if (!Need(reply, {"ActID", "Rewards"})) return false;
    ShowClaimRewards(reply);
    // The branch takes only the rewards from a claim reply, so the state is fetched anew. This is
    // why "ActID" is required above: without it the request would go out for activity 0.
    GetActData(actID);
  }
  return true;
}

// --- daily consumption return ---

void ClientTopUpDrawBackData::Initialize() { YARV_HOTFIX_VOID("ClientTopUpDrawBackData.Initialize", this); }

bool ClientTopUpDrawBackData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientTopUpDrawBackData.HasCfgData", this, actID);
  return m_dicTUDBcfg.contains(actID);
}

void ClientTopUpDrawBackData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientTopUpDrawBackData.ClearCfgData", this);
  m_dicTUDBcfg.clear();
}

void ClientTopUpDrawBackData::OnSendGetReward(int32_t actID) {
  YARV_HOTFIX_VOID("ClientTopUpDrawBackData.OnSendGetReward", this, actID);
  const auto it = m_dicCurTUDBstate.find(-1);
  // A missing record, or any state other than 1, sends nothing. The states are not kept by
  // activity, so the test is the same whatever actID is passed.
  if (it == m_dicCurTUDBstate.end() || it->second.state != 1) return;
  SpActivitySystem::SendSpAction(actID, "getReward");
}

// Returns a copy of the first row for that day; an unknown activity and an unknown day both give
// an empty result.
std::optional<TopUpDrawBackInfo> ClientTopUpDrawBackData::GetTUDBCfgDataByDay(int32_t actID, int32_t day) {
  YARV_HOTFIX_AS(std::optional<TopUpDrawBackInfo>, "ClientTopUpDrawBackData.GetTUDBCfgDataByDay", this, actID, day);
  const auto it = m_dicTUDBcfg.find(actID);
  if (it == m_dicTUDBcfg.end()) return std::nullopt;
  for (const auto& row : it->second)
    if (row.day == day) return row;
  return std::nullopt;
}

std::optional<TopUpDrawBackState> ClientTopUpDrawBackData::GetRewardStateByDay(int32_t day) {
  YARV_HOTFIX_AS(std::optional<TopUpDrawBackState>, "ClientTopUpDrawBackData.GetRewardStateByDay", this, day);
  const auto it = m_dicCurTUDBstate.find(day);
  if (it == m_dicCurTUDBstate.end()) return std::nullopt;
  return it->second;
}

double ClientTopUpDrawBackData::GetCountDown(int32_t day) {
  YARV_HOTFIX("ClientTopUpDrawBackData.GetCountDown", this, day);
  auto* clock = LiveInstance<ServerTimeManager>();
  // Shifted into the server's zone first, so that multiples of 86400 fall on local midnights.
  const int64_t local = ServerNow().seconds + (clock ? clock->mServerOffsetUTCTime : 0);
  const int64_t ahead = local + (static_cast<int64_t>(day) + 1) * 86400;
  // Rounds down to midnight. The double remainder keeps it within 0 to 86399 for negative times
  // too, where % alone would give a negative value. With local at 100000 and day 0, ahead is
  // 186400, the remainder 13600 and midnight 172800, so the answer is 72800 seconds. Day -1 gives
  // 86400 - 100000 = -13600, the midnight already past.
  const int64_t midnight = ahead - ((ahead % 86400) + 86400) % 86400;
  return static_cast<double>(midnight - local);
}

bool ClientTopUpDrawBackData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientTopUpDrawBackData.OnAction", this, action, actID);
  if (action == ActionType::info) {
    if (!Need(reply, {"ActID", "info"})) return false;
    std::vector<TopUpDrawBackInfo> rows;
    for (const ActJson& item : reply["info"].Elements()) {
      if (!Need(item, {"day", "type", "returnrate"})) return false;
      // Filled by position: the order must follow the fields of TopUpDrawBackInfo. The reply's act
      // id is copied into each row.
      rows.push_back({actID, item["day"].IntOr(0), item["type"].IntOr(0), item["returnrate"].IntOr(0)});
    }
    m_dicTUDBcfg[actID] = std::move(rows);
  } else if (action == ActionType::state) {
    if (!Need(reply, {"state"})) return false;
    std::map<int32_t, TopUpDrawBackState> states;
    for (const ActJson& item : reply["state"].Elements()) {
      if (!Need(item, {"day", "total", "return", "state"})) return false;
      const TopUpDrawBackState record{item["day"].IntOr(0), item["total"].IntOr(0), item["return"].IntOr(0),
                                      item["state"].IntOr(0)};
      // emplace does not overwrite, so of two rows for day 3 the earlier one counts. A duplicate
      // is only logged; the reply is still accepted.
      if (!states.emplace(record.day, record).second)
        LogCacheError("DeserializeTopUpDrawBack: day " + std::to_string(record.day) + " listed twice; the first is kept");
    }
    // Replaces the whole map: days the reply no longer lists disappear.
    m_dicCurTUDBstate = std::move(states);
  } else if (action == ActionType::getReward) {
    if (!Need(reply, {"Rewards"})) return false;
    // Marks the return as claimed at once, so OnSendGetReward sends no second claim while the next
    // state reply is outstanding. find is used so that no record is created when day -1 is
    // unknown.
    if (const auto it = m_dicCurTUDBstate.find(-1); it != m_dicCurTUDBstate.end()) it->second.state = 2;
    ShowClaimRewards(reply);
  }
  return true;
}

// --- first recharge ---

void ClientFirstChargeData::Initialize() { YARV_HOTFIX_VOID("ClientFirstChargeData.Initialize", this); }

bool ClientFirstChargeData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientFirstChargeData.HasCfgData", this, actID);
  return m_dicFCcfg.contains(actID);
}

void ClientFirstChargeData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientFirstChargeData.ClearCfgData", this);
  m_dicFCcfg.clear();
}

void ClientFirstChargeData::OnSendGetReward(int32_t actID) {
  YARV_HOTFIX_VOID("ClientFirstChargeData.OnSendGetReward", this, actID);
  SpActivitySystem::SendSpAction(actID, "getReward");
}

// Hands out the stored object itself, or null when no definition is held; a later "info" reply for
// the same activity updates that object in place.
std::shared_ptr<FirstChargeActData> ClientFirstChargeData::GetFCfgData(int32_t actID) {
  YARV_HOTFIX("ClientFirstChargeData.GetFCfgData", this, actID);
  const auto it = m_dicFCcfg.find(actID);
  return it == m_dicFCcfg.end() ? nullptr : it->second;
}

bool ClientFirstChargeData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientFirstChargeData.OnAction", this, action, actID);
  if (action == ActionType::info) {
    const ActJson info = reply["info"];
    if (!Need(reply, {"ActID", "info"}) || !Need(info, {"rewards", "picture"})) return false;
    auto& record = m_dicFCcfg[actID];
    if (!record) record = std::make_shared<FirstChargeActData>();
    record->actID = actID;
    record->lisRewards = RewardsOf(info["rewards"]);
    record->iconUrl = info["picture"].Text();
  } else if (action == ActionType::state) {
    if (!Need(reply, {"state"})) return false;
    // A value that cannot be read as a number gives -1, the same as before the first state reply.
    m_curState = reply["state"].IntOr(-1);
  } else if (action == ActionType::getReward) {
    if (!Need(reply, {"Rewards"})) return false;
    ShowClaimRewards(reply);
    if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::OnSpActMainUIStateChange);
  }
  return true;
}

// --- recharge extra rewards ---

void ClientRechargeExtraRewardsData::Initialize() { YARV_HOTFIX_VOID("ClientRechargeExtraRewardsData.Initialize", this); }

void ClientRechargeExtraRewardsData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientRechargeExtraRewardsData.ClearCfgData", this);
  // The entries arrive with "state" but serve as this cache's definitions, so they are dropped
  // here; the next state reply fills them again.
  m_curStateInfo.clear();
}

std::optional<Reward> ClientRechargeExtraRewardsData::GetExtraInfoByProductID(const std::string& productid) {
  YARV_HOTFIX_AS(std::optional<Reward>, "ClientRechargeExtraRewardsData.GetExtraInfoByProductID", this, productid);
  auto* hub = LiveInstance<ClientActivityData>();
  // Checked first because the entries outlive the activity: without this, a product would still
  // show its extra reward after the activity has closed.
  if (!hub || !hub->CheckActStateByType(39)) return std::nullopt;
  for (const auto& entry : m_curStateInfo)
    if (entry.productID == productid) return entry.ExtraReward;
  return std::nullopt;
}

bool ClientRechargeExtraRewardsData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientRechargeExtraRewardsData.OnAction", this, action, actID);
  if (action == ActionType::state) {
    if (!Need(reply, {"state"})) return false;
    std::vector<RechargeExtraReward> entries;
    for (const ActJson& item : reply["state"].Elements()) {
      if (!Need(item, {"productid", "rewards"})) return false;
      RechargeExtraReward entry;
      entry.productID = item["productid"].Text();
      const auto rewards = RewardsOf(item["rewards"]);
      // One reward is kept per product, the last of the list: [[1,100],[2,5]] gives (2, 5). An
      // empty list leaves ExtraReward unset.
      if (!rewards.empty()) entry.ExtraReward = rewards.back();
      entries.push_back(std::move(entry));
    }
    m_curStateInfo = std::move(entries);
  } else if (action == ActionType::getReward) {
    if (!Need(reply, {"Rewards"})) return false;
    const auto rewards = RewardsOf(reply["Rewards"]);
    if (!rewards.empty())
      if (auto* box = LiveInstance<Message>()) box->ShowAwards(rewards);
  }
  return true;
}

}  // namespace yarv
