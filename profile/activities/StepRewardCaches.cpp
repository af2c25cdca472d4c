/*
 * Turns the replies of four step reward activities into definitions, step states and counters, and
 * sends the claims. The base class does the work, and the four subclasses differ mainly in the
 * Shape they hand it, on which OnAction branches. An info reply fills the definition of one act
 * id, a state reply replaces the cache's step states and then sorts where the shape asks for it,
 * and a getReward reply advances one step. States are keyed by step id alone, so the act ids of
 * one cache share them.
 */
#include "profile/activities/StepRewardCaches.h"

#include <algorithm>
#include <optional>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientGrowthRewardsData);
YARV_REGISTER_TYPE(ClientAccRechargeData);
YARV_REGISTER_TYPE(ClientDailyDiscountData);
YARV_REGISTER_TYPE(ClientConsumeRewardsData);
YARV_ACTIVITY_CACHE(ClientGrowthRewardsData, 21);
YARV_ACTIVITY_CACHE(ClientAccRechargeData, 22);
YARV_ACTIVITY_CACHE(ClientDailyDiscountData, 30);
YARV_ACTIVITY_CACHE(ClientConsumeRewardsData, 41);

bool StepRewardCache::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("StepRewardCache.HasCfgData", this, actID);
  return m_dicCfg.contains(actID);
}

// Whoever still holds a record keeps it alive through the shared pointer, but the next info reply
// then creates a new object which that holder does not see.
void StepRewardCache::ClearCfgData() {
  YARV_HOTFIX_VOID("StepRewardCache.ClearCfgData", this);
  m_dicCfg.clear();
}

std::shared_ptr<StepRewardActData> StepRewardCache::GetRecord(int32_t actID) {
  YARV_HOTFIX("StepRewardCache.GetRecord", this, actID);
  const auto it = m_dicCfg.find(actID);
  return it == m_dicCfg.end() ? nullptr : it->second;
}

int32_t StepRewardCache::GetRewardStateByID(int32_t id) {
  YARV_HOTFIX("StepRewardCache.GetRewardStateByID", this, id);
  const auto it = m_dicCurState.find(id);
  return it == m_dicCurState.end() ? 0 : it->second;
}

void StepRewardCache::OnSendGetReward(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("StepRewardCache.OnSendGetReward", this, actID, id);
  // With claimOnlyClaimable, a step in state 0 or 2 ends here without a request; the other caches
  // send whatever the state. The type -1 below leaves "Type" out of the request text.
  if (m_shape.claimOnlyClaimable && GetRewardStateByID(id) != 1) return;
  SpActivitySystem::SendParameAction(actID, "getReward", id, -1);
}

// Claimable steps come first and claimed ones after the unreached: steps 1, 2, 3 in states 2, 0, 1
// are listed as 3, 2, 1.
int32_t StepRewardCache::GetStateSortValue(int32_t state) {
  YARV_HOTFIX("StepRewardCache.GetStateSortValue", state);
  switch (state) {
    case 1: return 0;
    case 0: return 1;
    case 2: return 2;
    default: return 3;
  }
}

int32_t StepRewardCache::sort(const StepRewardDetailInfo& left, const StepRewardDetailInfo& right) {
  YARV_HOTFIX("StepRewardCache.sort", this);
  const int32_t l = GetStateSortValue(GetRewardStateByID(left.id));
  const int32_t r = GetStateSortValue(GetRewardStateByID(right.id));
  if (l != r) return l < r ? -1 : 1;
  return left.id == right.id ? 0 : (left.id < right.id ? -1 : 1);
}

// Returns false as soon as a needed member is missing, and each branch checks before it touches
// the stored data. An action without a branch changes nothing and returns true.
bool StepRewardCache::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("StepRewardCache.OnAction", this, action, actID);
  const std::string_view key = m_shape.key;
  const bool fund = m_shape.cacheName == ClientGrowthRewardsData::kTypeName;
  const bool consume = m_shape.cacheName == ClientConsumeRewardsData::kTypeName;
  const bool daily = m_shape.cacheName == ClientDailyDiscountData::kTypeName;
  if (action == ActionType::info) {
    if (!Need(reply, {"ActID", "info"})) return false;
    if (fund && !Need(reply["exinfo"], {"productid", "returnrate"})) return false;
    if (consume && !Need(reply, {"consumetype"})) return false;
    // The record is built apart from m_dicCfg, so a malformed row halfway through the list leaves
    // the previous definition whole.
    auto record = std::make_shared<StepRewardActData>();
    record->actID = actID;
    const auto pairs = m_shape.placeholderPairs ? ActJson::ShortPair::Placeholder : ActJson::ShortPair::Skip;
    for (const ActJson& item : reply["info"].Elements()) {
      if (!Need(item, {key, "req", "rewards"}) || (fund && !Need(item, {"picture"}))) return false;
      StepRewardDetailInfo row;
      row.id = item[key].IntOr(0);
      row.needValue = item["req"].IntOr(0);
      if (fund) row.picture = item["picture"].Text();
      row.lisRewards = RewardsOf(item["rewards"], pairs);
      record->_infos.push_back(std::move(row));
    }
    if (fund) {
      record->productid = reply["exinfo"]["productid"].Text();
      record->returnvalue = reply["exinfo"]["returnrate"].IntOr(0);
    }
    if (consume) record->costType = reply["consumetype"].IntOr(0);
    // For a new act id this adds a null pointer, which the next line fills at once; HasCfgData
    // tests only the key, so no return may come between.
    auto& held = m_dicCfg[actID];
    if (!held) held = record;
    else *held = std::move(*record);  // the record the panels hold stays the same object
  } else if (action == ActionType::state) {
    // The recharge and daily caches share "totalcharged", and both store it in curAchNum.
    const char* counter = fund ? "purchased" : consume ? "totalconsume" : "totalcharged";
    if (!Need(reply, {"state", counter}) || (daily && !Need(reply, {"curday"}))) return false;
    std::map<int32_t, int32_t> states;
    for (const ActJson& item : reply["state"].Elements()) {
      if (!Need(item, {key, "state"})) return false;
      const int32_t id = item[key].IntOr(0);
      // emplace does not overwrite: step 3 sent with state 1 and again with state 2 stays at 1,
      // and the repeat is only logged.
      if (!states.emplace(id, item["state"].IntOr(0)).second)
        LogCacheError(consume ? std::string(EntryName()) + ": step " + std::to_string(id) + " listed twice; the first state is kept"
                              : "SameKey------" + std::string(key) + " = " + std::to_string(id));
    }
    // The whole map is replaced, so a step absent from this reply reads as 0 from now on.
    m_dicCurState = std::move(states);
    const int32_t count = reply[counter].IntOr(0);
    if (fund) purchased = count;
    else if (consume) totalConsume = count;
    else curAchNum = count;
    if (daily) curDay = reply["curday"].IntOr(0);
    // Sorting must follow the replacement above because sort reads the ranks from m_dicCurState.
    // Without a definition for this act id there is nothing to sort.
    if (m_shape.sorted)
      if (const auto record = GetRecord(actID))
        std::stable_sort(record->_infos.begin(), record->_infos.end(),
                         [this](const StepRewardDetailInfo& l, const StepRewardDetailInfo& r) { return sort(l, r) < 0; });
  } else if (action == ActionType::getReward) {
    if (!Need(reply, {"Param", "Rewards"})) return false;
    const auto it = m_dicCurState.find(reply["Param"].IntOr(0));
    // A claimed step goes from 1 to 2 either way; only the consumption cache counts on from the
    // present state. A step without a state gets no entry, yet its rewards are still shown.
    if (it != m_dicCurState.end()) it->second = m_shape.claimOnlyClaimable ? it->second + 1 : 2;
    ShowClaimRewards(reply);
  }
  return true;
}

// The three flags are, in Shape's order, placeholderPairs, sorted and claimOnlyClaimable.
ClientGrowthRewardsData::ClientGrowthRewardsData()
    : StepRewardCache({kTypeName, "DeserializeGrowthRewards", "id", true, false, false}) {}
void ClientGrowthRewardsData::Initialize() { YARV_HOTFIX_VOID("ClientGrowthRewardsData.Initialize", this); }

ClientAccRechargeData::ClientAccRechargeData()
    : StepRewardCache({kTypeName, "DeserializeAccRecharge", "id", true, false, false}) {}
void ClientAccRechargeData::Initialize() { YARV_HOTFIX_VOID("ClientAccRechargeData.Initialize", this); }

// With the key "day", row.id and the state keys hold day numbers, so GetRewardStateByID takes a
// day here.
ClientDailyDiscountData::ClientDailyDiscountData()
    : StepRewardCache({kTypeName, "DeserializeDailyDiscountRewards", "day", true, true, false}) {}
void ClientDailyDiscountData::Initialize() { YARV_HOTFIX_VOID("ClientDailyDiscountData.Initialize", this); }

ClientConsumeRewardsData::ClientConsumeRewardsData()
    : StepRewardCache({kTypeName, "DeserializeConsumeRewards", "id", false, true, true}) {}
void ClientConsumeRewardsData::Initialize() { YARV_HOTFIX_VOID("ClientConsumeRewardsData.Initialize", this); }

// Scans the rows because sorting moves them, so a position says nothing about the id. The caller
// gets a copy, and changing it leaves the cache as it was.
std::optional<StepRewardDetailInfo> ClientConsumeRewardsData::GetCfgByID(int32_t actID, int32_t id) {
  YARV_HOTFIX_AS(std::optional<StepRewardDetailInfo>, "ClientConsumeRewardsData.GetCfgByID", this, actID, id);
  const auto record = GetRecord(actID);
  if (!record) return std::nullopt;
  for (const auto& row : record->_infos)
    if (row.id == id) return row;
  return std::nullopt;
}

}  // namespace yarv
