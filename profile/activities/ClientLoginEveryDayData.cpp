/*
 * Keeps the day tables and day states of the login activity and sends the claims for them. An info
 * reply fills one activity's table in reply order; a state reply replaces the single state list
 * and then sorts that activity's table by it, so the display order needs both. A claim reply marks
 * the day finished without sorting again. Claiming, sorting, the preview day and CanCollect read
 * the same state list, whichever activity is asked about.
 */
#include "profile/activities/ClientLoginEveryDayData.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/HotFix.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "profile/activities/ClientActivityData.h"
#include "session/ServerTimeManager.h"
#include "ui/Message.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientLoginEveryDayData);
YARV_ACTIVITY_CACHE(ClientLoginEveryDayData, 23);

namespace {

using RewardState = SpActivityRewardState;

// Cuts a time down to 00:00 of its day. The double modulo keeps the remainder between 0 and 86399
// for negative times too: 100000 loses 13600 and becomes 86400, while -1 loses 86399 and becomes
// -86400, the start of the day before 1970.
std::string DefaultDateText(int64_t seconds) {
  const DateTime d = DateTime::FromUnix(seconds - ((seconds % 86400) + 86400) % 86400);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d 00:00:00", d.Month(), d.Day(), d.Year());
  return text;
}

}  // namespace

void ClientLoginEveryDayData::Initialize() { YARV_HOTFIX_VOID("ClientLoginEveryDayData.Initialize", this); }

bool ClientLoginEveryDayData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientLoginEveryDayData.HasCfgData", this, actID);
  return m_dicLGDcfg.contains(actID);
}

void ClientLoginEveryDayData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientLoginEveryDayData.ClearCfgData", this);
  // OnSendGetReward still works after this, since it reads the day states and not the tables.
  m_dicLGDcfg.clear();
}

bool ClientLoginEveryDayData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientLoginEveryDayData.OnAction", this, action, actID);
  if (action == ActionType::info) {
    if (!Need(reply, {"ActID", "info"})) return false;
    // Rows are built apart and moved in at the end, so a row that lacks a member leaves the stored
    // table untouched.
    std::vector<LoginEveryDayInfo> rows;
    for (const ActJson& item : reply["info"].Elements()) {
      if (!Need(item, {"day", "preshow", "preshowdesc", "rewards", "costs"})) return false;
      LoginEveryDayInfo row;
      row.actID = actID;
      row.day = item["day"].IntOr(0);
      row.preShowDay = item["preshow"].IntOr(0);
      row.preShowdes = item["preshowdesc"].Text();
      row.lisRewards = RewardsOf(item["rewards"]);
      row.lisCosts = RewardsOf(item["costs"]);
      rows.push_back(std::move(row));
    }
    // The vector behind the pointer is refilled, so a holder of GetLGDCfgData's result sees the
    // new rows, but references to old rows become invalid. The rows stay in reply order until the
    // next state reply sorts them.
    auto& list = m_dicLGDcfg[actID];
    if (!list) list = std::make_shared<std::vector<LoginEveryDayInfo>>();
    *list = std::move(rows);
  } else if (action == ActionType::state) {
    if (!Need(reply, {"state"})) return false;
    std::vector<std::pair<int32_t, RewardState>> states;
    for (const ActJson& item : reply["state"].Elements()) {
      if (!Need(item, {"day", "state"})) return false;
      const int32_t day = item["day"].IntOr(0);
      // If day 3 comes first as free and then as locked, it stays free and the items after it are
      // still read.
      if (std::any_of(states.begin(), states.end(), [day](const auto& s) { return s.first == day; })) {
        LogCacheError("DeserializeLoginEveryday: day " + std::to_string(day) + " listed twice; the first state is kept");
        continue;
      }
      // A state without an integer value becomes REC_STATE_NONE. A number outside the enum is
      // stored as it is and ranks last in GetStateSortValue.
      states.emplace_back(day, static_cast<RewardState>(item["state"].IntOr(-1)));
    }
    // The new states must be in place before the sort below, because its comparison reads them
    // through GetRewardStateByDay. They replace the whole list, including days that came with
    // another activity's reply.
    m_dicCurLGDstate = std::move(states);
    // A state reply may arrive before the table; then the states are kept and there is nothing to
    // sort.
    if (const auto it = m_dicLGDcfg.find(actID); it != m_dicLGDcfg.end() && it->second)
      std::stable_sort(it->second->begin(), it->second->end(),
                       [this](const LoginEveryDayInfo& l, const LoginEveryDayInfo& r) { return sort(l, r) < 0; });
    // Raised last, so listeners find the new states and the sorted table.
    if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::OnSpActTimeShowRefresh, {Value(kType)});
  } else if (action == ActionType::getReward) {
    if (!Need(reply, {"Param", "Rewards"})) return false;
    const int32_t day = reply["Param"].IntOr(0);
    // A day that is not in the list changes nothing, and the rewards are shown all the same. The
    // row of a claimed day keeps its place in the table until the next state reply.
    for (auto& [d, state] : m_dicCurLGDstate)
      if (d == day) {
        state = RewardState::REC_STATE_FINISH;
        break;
      }
    ShowClaimRewards(reply);
  }
  return true;
}

void ClientLoginEveryDayData::OnSendGetReward(int32_t actID, int32_t day) {
  YARV_HOTFIX_VOID("ClientLoginEveryDayData.OnSendGetReward", this, actID, day);
  const RewardState state = GetRewardStateByDay(day);
  if (state == RewardState::REC_STATE_FREE) {
    SpActivitySystem::SendParameAction(actID, "getReward", day, -1);
  } else if (state == RewardState::REC_STATE_COST) {
    // The answer comes later, so the callback holds copies of actID and day and needs nothing from
    // this cache. The state is not checked again on Yes.
    if (auto* box = LiveInstance<Message>())
      box->ShowYesAndNo("Warning", "Cost to get reward ?", [actID, day](bool yes) {
        if (yes) SpActivitySystem::SendParameAction(actID, "getReward", day, -1);
      }, false);
  }
}

std::shared_ptr<std::vector<LoginEveryDayInfo>> ClientLoginEveryDayData::GetLGDCfgData(int32_t actID) {
  YARV_HOTFIX("ClientLoginEveryDayData.GetLGDCfgData", this, actID);
  const auto it = m_dicLGDcfg.find(actID);
  return it == m_dicLGDcfg.end() ? nullptr : it->second;
}

SpActivityRewardState ClientLoginEveryDayData::GetRewardStateByDay(int32_t day) {
  YARV_HOTFIX_AS(SpActivityRewardState, "ClientLoginEveryDayData.GetRewardStateByDay", this, day);
  // OnAction drops repeated days, so the first match is the only one.
  for (const auto& [d, state] : m_dicCurLGDstate)
    if (d == day) return state;
  return RewardState::REC_STATE_NONE;
}

int32_t ClientLoginEveryDayData::GetStateSortValue(SpActivityRewardState state) {
  YARV_HOTFIX("ClientLoginEveryDayData.GetStateSortValue", state);
  switch (state) {
    case RewardState::REC_STATE_FREE: return 0;
    case RewardState::REC_STATE_COST: return 1;
    case RewardState::REC_STATE_LOCK: return 2;
    case RewardState::REC_STATE_FINISH: return 3;
    case RewardState::REC_STATE_NONE: return 4;
  }
  // Reached by numbers outside the enum, which the cast in OnAction lets through.
  return 5;
}

int32_t ClientLoginEveryDayData::sort(const LoginEveryDayInfo& left, const LoginEveryDayInfo& right) {
  YARV_HOTFIX("ClientLoginEveryDayData.sort", this);
  const int32_t l = GetStateSortValue(GetRewardStateByDay(left.day));
  const int32_t r = GetStateSortValue(GetRewardStateByDay(right.day));
  // State goes before day: free day 5 (rank 0) precedes locked day 2 (rank 2), while two locked
  // days 4 and 2 are shown as 2, 4.
  if (l != r) return l < r ? -1 : 1;
  return left.day == right.day ? 0 : (left.day < right.day ? -1 : 1);
}

int32_t ClientLoginEveryDayData::GetPreShowDay(int32_t actID) {
  YARV_HOTFIX("ClientLoginEveryDayData.GetPreShowDay", this, actID);
  // Stays empty when no day is free or locked, which keeps that case apart from every possible day
  // number.
  std::optional<int32_t> target;
  for (const auto& [day, state] : m_dicCurLGDstate) {
    // The first free day in reply order ends the search and overrides a locked day found before
    // it. With 4 locked, 3 locked and 6 free the target is 6; without day 6 it is 3.
    if (state == RewardState::REC_STATE_FREE) {
      target = day;
      break;
    }
    if (state == RewardState::REC_STATE_LOCK && (!target || day < *target)) target = day;
  }
  const auto rows = GetLGDCfgData(actID);
  if (!rows || !target) return -1;
  for (const auto& row : *rows)
    if (row.day == *target) return row.preShowDay >= 1 ? row.preShowDay : -1;
  return -1;
}

bool ClientLoginEveryDayData::CanCollect() {
  YARV_HOTFIX("ClientLoginEveryDayData.CanCollect", this);
  auto* hub = LiveInstance<ClientActivityData>();
  // The day states outlive ClearCfgData and carry no activity ID, so a free day alone does not
  // prove that a login activity is shown.
  if (!hub || !hub->CheckActStateByType(kType)) return false;
  return std::any_of(m_dicCurLGDstate.begin(), m_dicCurLGDstate.end(),
                     [](const auto& s) { return s.second == RewardState::REC_STATE_FREE; });
}

std::string ClientLoginEveryDayData::GetActDurationTime(int32_t act_id) {
  YARV_HOTFIX("ClientLoginEveryDayData.GetActDurationTime", this, act_id);
  auto* hub = LiveInstance<ClientActivityData>();
  const auto info = hub ? hub->GetActivityInfoByID(act_id) : std::nullopt;
  if (!info) return {};
  // The cast makes both times unsigned, so neither date can fall before 1970: a time of -1 is read
  // as 4294967295.
  return Format("{0} - {1}", DefaultDateText(static_cast<uint32_t>(info->begin_time())),
                DefaultDateText(static_cast<uint32_t>(info->end_time())));
}

}  // namespace yarv
