/*
 * Keeps the exchange offers of each activity and the number of times each offer was used, and
 * sends exchanges. An info reply stores offers in reply order; a state reply replaces all counts
 * and then sorts that activity's offers by them. An exchange reply raises one count and leaves the
 * order alone. Counts are found by offer id without the activity, and the getters return copies,
 * so a list that a caller holds does not follow later replies.
 */
#include "profile/activities/ClientMedalConvertsData.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientMedalConvertsData);
YARV_ACTIVITY_CACHE(ClientMedalConvertsData, 24);

void ClientMedalConvertsData::Initialize() { YARV_HOTFIX_VOID("ClientMedalConvertsData.Initialize", this); }

bool ClientMedalConvertsData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientMedalConvertsData.HasCfgData", this, actID);
  return m_dicMCcfg.contains(actID);
}

void ClientMedalConvertsData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientMedalConvertsData.ClearCfgData", this);
  m_dicMCcfg.clear();
}

std::optional<std::vector<MedalConvertsInfo>> ClientMedalConvertsData::GetMCCfgData(int32_t actID) {
  YARV_HOTFIX("ClientMedalConvertsData.GetMCCfgData", this, actID);
  const auto it = m_dicMCcfg.find(actID);
  // No value means that no offers are held for the activity; an empty list means that an info
  // reply came without offers.
  if (it == m_dicMCcfg.end()) return std::nullopt;
  return it->second;
}

std::optional<MedalConvertsInfo> ClientMedalConvertsData::GetMcCfgByID(int32_t actID, int32_t id) {
  YARV_HOTFIX("ClientMedalConvertsData.GetMcCfgByID", this, actID, id);
  const auto it = m_dicMCcfg.find(actID);
  if (it == m_dicMCcfg.end()) return std::nullopt;
  for (const auto& offer : it->second)
    if (offer.id == id) return offer;
  return std::nullopt;
}

int32_t ClientMedalConvertsData::GetRewardStateByID(int32_t id) {
  YARV_HOTFIX("ClientMedalConvertsData.GetRewardStateByID", this, id);
  const auto it = m_dicCurMCstate.find(id);
  // An offer that the last state reply did not list counts as unused.
  return it == m_dicCurMCstate.end() ? 0 : it->second;
}

void ClientMedalConvertsData::OnSendGetReward(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("ClientMedalConvertsData.OnSendGetReward", this, actID, id);
  const auto offer = GetMcCfgByID(actID, id);
  // With a limit of 3 a count of 2 still sends and a count of 3 does not. A limit of 0 is used up
  // from the start.
  if (offer && GetRewardStateByID(id) < offer->timeslimit)
    SpActivitySystem::SendParameAction(actID, "exchange", id, -1);
}

int32_t ClientMedalConvertsData::sort(const MedalConvertsInfo& left, const MedalConvertsInfo& right) {
  YARV_HOTFIX("ClientMedalConvertsData.sort", this);
  const bool leftUsed = GetRewardStateByID(left.id) >= left.timeslimit;
  const bool rightUsed = GetRewardStateByID(right.id) >= right.timeslimit;
  if (leftUsed != rightUsed) return leftUsed ? 1 : -1;
  // Both flags are equal here, so testing the left one covers both offers.
  if (!leftUsed) {
    const auto affordable = [](const MedalConvertsInfo& offer) {
      if (offer.lisCosts.empty()) return true;
      const Reward& cost = offer.lisCosts.front();
      // The amount owned is read at the time of the sort, so an offer does not move when the
      // player's resources change afterwards.
      return UIComponents::GetPlayerMaterialNum(cost.Type, false) >= cost.Value;
    };
    const bool leftOk = affordable(left);
    const bool rightOk = affordable(right);
    if (leftOk != rightOk) return leftOk ? -1 : 1;
  }
  return left.id < right.id ? -1 : (left.id > right.id ? 1 : 0);
}

bool ClientMedalConvertsData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientMedalConvertsData.OnAction", this, action, actID);
  switch (action) {
    case ActionType::info: {
      if (!Need(reply, {"ActID", "info"})) return false;
      std::vector<MedalConvertsInfo> offers;
      for (const ActJson& item : reply["info"].Elements()) {
        if (!Need(item, {"id", "rewards", "costs", "timeslimit"})) return false;
        // The values follow the member order of MedalConvertsInfo. The first three are all
        // int32_t, so swapping those members in the struct would still compile and mix up id and
        // limit.
        offers.push_back({actID, item["id"].IntOr(0), item["timeslimit"].IntOr(0), RewardsOf(item["rewards"]),
                          RewardsOf(item["costs"])});
      }
      // Reached only when each item passed its check; until then the old offers stay in place.
      m_dicMCcfg[actID] = std::move(offers);
      break;
    }
    case ActionType::state: {
      if (!Need(reply, {"ActID", "state"})) return false;
      std::map<int32_t, int32_t> counts;
      for (const ActJson& item : reply["state"].Elements()) {
        if (!Need(item, {"id", "curtimes"})) return false;
        // emplace leaves an existing entry alone and reports false: id 7 with count 1 and then
        // again with count 4 stays at 1.
        if (!counts.emplace(item["id"].IntOr(0), item["curtimes"].IntOr(0)).second)
          LogCacheError(std::string(EntryName()) + ": \"state\" repeats id " + std::to_string(item["id"].IntOr(0)) +
                        "; the first is kept");
      }
      // Must come before the sort, which reads the counts through GetRewardStateByID. Ids that
      // this reply does not list lose their count, whichever activity they belong to.
      m_dicCurMCstate = std::move(counts);
      if (auto it = m_dicMCcfg.find(actID); it != m_dicMCcfg.end())
        std::stable_sort(it->second.begin(), it->second.end(),
                         [this](const MedalConvertsInfo& a, const MedalConvertsInfo& b) { return sort(a, b) < 0; });
      break;
    }
    case ActionType::exchange:
      if (!Need(reply, {"Param", "Rewards"})) return false;
      // Counts up only an id that already has an entry; others are not added.
      if (auto it = m_dicCurMCstate.find(reply["Param"].IntOr(0)); it != m_dicCurMCstate.end()) ++it->second;
      ShowClaimRewards(reply);
      break;
    default: break;
  }
  return true;
}

}  // namespace yarv
