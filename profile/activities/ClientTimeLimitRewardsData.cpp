/*
 * Turns server replies about time-limited gift groups into one sorted list, answers lookups on it
 * and sends purchases. A state reply is parsed in full into a local list, merged with the cached
 * one and put in place before OnSpActTimeShowRefresh is sent, so listeners read the new groups.
 * The remaining seconds in a reply become an end time on the server clock, from which the
 * countdown is worked out later. A buyGift reply shows its rewards and calls GetActData, leaving
 * the cached counts as they are.
 */
#include "profile/activities/ClientTimeLimitRewardsData.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientTimeLimitRewardsData);
// The number equals kType, which the refresh event carries, so the two have to change together.
YARV_ACTIVITY_CACHE(ClientTimeLimitRewardsData, 34);

namespace {

// Stored end times and countdowns both read the clock here, which keeps them on one base. With no
// live ServerTimeManager the result is a default DateTime.
DateTime ServerNow() {
  auto* clock = LiveInstance<ServerTimeManager>();
  return clock ? clock->GetNowTime() : DateTime{};
}

}  // namespace

void ClientTimeLimitRewardsData::Initialize() { YARV_HOTFIX_VOID("ClientTimeLimitRewardsData.Initialize", this); }

void ClientTimeLimitRewardsData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientTimeLimitRewardsData.ClearCfgData", this);
  m_curStateInfo.clear();
}

double ClientTimeLimitRewardsData::GetTimeCountDown(DateTime endTime) {
  YARV_HOTFIX("ClientTimeLimitRewardsData.GetTimeCountDown", this);
  return static_cast<double>(endTime.seconds - ServerNow().seconds);
}

std::optional<TimeLimitRewardsState> ClientTimeLimitRewardsData::GetStateInfoByIndex(int32_t index) {
  YARV_HOTFIX("ClientTimeLimitRewardsData.GetStateInfoByIndex", this, index);
  for (const auto& group : m_curStateInfo)
    if (group.index == index) return group;
  return std::nullopt;
}

void ClientTimeLimitRewardsData::CheckIsNewComing() {
  YARV_HOTFIX_VOID("ClientTimeLimitRewardsData.CheckIsNewComing", this);
  for (auto& group : m_curStateInfo) {
    if (!group.isNew) continue;
    // The mark goes before the UI is looked up, so the group counts as presented even when no
    // UIManager is alive. One call presents one group at most.
    group.isNew = false;
    if (auto* ui = LiveInstance<UIManager>())
      ui->GetAsync("TimeLimitRewardsUI", [](UIBase*) {}, true, false, {Value(group.index)});
    return;
  }
}

void ClientTimeLimitRewardsData::OnSendBuyGift(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("ClientTimeLimitRewardsData.OnSendBuyGift", this, actID, id);
  const TimeLimitReward* gift = nullptr;
  for (const auto& group : m_curStateInfo) {
    for (const auto& g : group.tlRewards)
      if (g.id == id) {
        // This points into m_curStateInfo, so the list must not change before the cost has been
        // read. The inner break leaves one group only; the check after it ends the outer search.
        gift = &g;
        break;
      }
    if (gift) break;
  }
  if (!gift || gift->lisCosts.empty()) {
    LogCacheError("buyGift of gift " + std::to_string(id) +
                  (gift ? ", which has no price" : ", which no group holds") + "; nothing is sent");
    return;
  }
  const Reward& cost = gift->lisCosts.front();
  if (UIComponents::GetPlayerMaterialNum(cost.Type, false) < cost.Value) {
    if (auto* box = LiveInstance<Message>()) box->sendNotice(UIComponents::GetDescription(96));
    return;
  }
  const std::string text = ActJsonWriter().Add("ActID", actID).Add("Action", "buyGift").Add("ID", id).Text();
  if (EventCenter* bus = LiveInstance<EventCenter>())
    bus->SendNotify(EEventKey::DoSpActivityAction, {Value(actID), Value(text)});
}

bool ClientTimeLimitRewardsData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientTimeLimitRewardsData.OnAction", this, action, actID);
  if (action == ActionType::state) {
    if (!Need(reply, {"ActID", "States"})) return false;
    const DateTime now = ServerNow();
    std::vector<TimeLimitRewardsState> fresh;
    for (const ActJson& item : reply["States"].Elements()) {
      if (!Need(item, {"timeleft", "groupid", "state"})) return false;
      TimeLimitRewardsState group;
      group.act_id = actID;
      group.index = item["groupid"].IntOr(0);
      // With now at 1000 and timeleft 60 the end is 1060; GetTimeCountDown at 1010 then gives 50.
      group.endTime = DateTime{now.seconds + item["timeleft"].IntOr(0)};
      for (const ActJson& g : item["state"].Elements()) {
        if (!Need(g, {"id", "rewards", "tag", "timeslimit", "curtimes"})) return false;
        group.tlRewards.push_back({g["id"].IntOr(0), g["tag"].Text(), g["timeslimit"].IntOr(0), g["curtimes"].IntOr(0),
                                   RewardsOf(g["rewards"]), RewardsOf(g["costs"])});
      }
      fresh.push_back(std::move(group));
    }
    std::vector<TimeLimitRewardsState> groups = m_curStateInfo;
    std::set<int32_t> named;
    for (auto& group : fresh) {
      if (!named.insert(group.index).second)
        LogCacheError(std::string(EntryName()) + ": \"States\" repeats group " + std::to_string(group.index) +
                      "; the later is kept");
      // A group repeated within the reply is found here too, as its first copy is already in the
      // list; the later copy replaces it and takes over its isNew.
      const auto old = std::find_if(groups.begin(), groups.end(),
                                    [&](const TimeLimitRewardsState& g) { return g.index == group.index; });
      if (old != groups.end()) {
        group.isNew = old->isNew;
        groups.erase(old);
      }
      groups.push_back(std::move(group));
    }
    std::erase_if(groups, [&](const TimeLimitRewardsState& g) { return !named.contains(g.index); });
    // Ends 500, 500 and 300 for groups 2, 1 and 3 give the order 3, 1, 2.
    std::stable_sort(groups.begin(), groups.end(), [](const TimeLimitRewardsState& a, const TimeLimitRewardsState& b) {
      return a.endTime.seconds != b.endTime.seconds ? a.endTime.seconds < b.endTime.seconds : a.index < b.index;
    });
    m_curStateInfo = std::move(groups);
    if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(EEventKey::OnSpActTimeShowRefresh, {Value(kType)});
  } else if (action == ActionType::buyGift) {
    if (!Need(reply, {"ActID", "Rewards"})) return false;
    ShowClaimRewards(reply);
    GetActData(actID);
  }
  return true;
}

}  // namespace yarv
