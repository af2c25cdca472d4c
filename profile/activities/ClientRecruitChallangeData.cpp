/*
 * Keeps the challenge definitions and the player's progress apart and joins them by challenge id
 * whenever something is displayed, sorted or claimed. OnAction is where server replies come in:
 * "info" fills the definitions of one activity, "state" replaces the progress, which is not split
 * by activity, and "getReward" marks one entry claimed. GetRCCfgData then builds the list to
 * display from both, so it has to be asked again after progress changes. Definitions without
 * progress still display, since a missing state is treated as unclaimed and ranked last.
 */
#include "profile/activities/ClientRecruitChallangeData.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "frame/LiveInstance.h"
#include "profile/UICommonHelperFunctions.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRecruitChallangeData);
YARV_ACTIVITY_CACHE(ClientRecruitChallangeData, 26);

namespace {
constexpr int32_t kRecruitVipExpType = 6;
}  // namespace

void ClientRecruitChallangeData::Initialize() { YARV_HOTFIX_VOID("ClientRecruitChallangeData.Initialize", this); }

bool ClientRecruitChallangeData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientRecruitChallangeData.HasCfgData", this, actID);
  return m_dicRCcfg.contains(actID);
}

// Records handed out earlier live on through their shared pointers, but they are no longer the
// ones a later "info" reply fills.
void ClientRecruitChallangeData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientRecruitChallangeData.ClearCfgData", this);
  m_dicRCcfg.clear();
}

std::shared_ptr<RecruitChallangeActData> ClientRecruitChallangeData::GetRCCfgData(int32_t actID) {
  YARV_HOTFIX_AS(std::shared_ptr<RecruitChallangeActData>, "ClientRecruitChallangeData.GetRCCfgData", this, actID);
  const auto it = m_dicRCcfg.find(actID);
  return it == m_dicRCcfg.end() ? nullptr : EliminateNotShow(it->second);
}

// The uncollapsed path returns the cache's own record, so a caller that edits it edits the cache.
// The collapsed path works in two passes: the first finds the next step of each chain, the second
// copies what is to be shown.
std::shared_ptr<RecruitChallangeActData> ClientRecruitChallangeData::EliminateNotShow(
    const std::shared_ptr<RecruitChallangeActData>& org) {
  YARV_HOTFIX_AS(std::shared_ptr<RecruitChallangeActData>, "ClientRecruitChallangeData.EliminateNotShow", this);
  if (!org) return nullptr;
  // Turns the three-way result of sort into the "comes before" test the standard algorithm needs.
  // The order reads the current states, so they must not change while a sort runs.
  const auto before = [this](const RecruitChallangeDetailInfo& a, const RecruitChallangeDetailInfo& b) {
    return sort(a, b) < 0;
  };
  if (org->collapse == 0) {
    std::stable_sort(org->_infos.begin(), org->_infos.end(), before);
    return org;
  }
  // A challenge without a state counts as unclaimed and can therefore be the next step of its
  // chain.
  const auto claimed = [this](const RecruitChallangeDetailInfo& info) {
    const auto it = m_dicCurRCstate.find(info.id);
    return it != m_dicCurRCstate.end() && it->second.state == kClaimed;
  };
  // The smallest unclaimed id of each chain (the task kind of the first condition).
  std::map<int32_t, int32_t> nextStep;
  // With unclaimed ids 12 and 13 and claimed id 11 all of task kind 5, the entry for 5 ends as 12.
  // The list then shows 11 and 12 and hides 13 until 12 is claimed. A chain claimed to its end
  // gets no entry, and its steps still show.
  for (const auto& info : org->_infos) {
    if (info.lisConditions.empty() || claimed(info)) continue;
    // emplace leaves an existing entry alone, so the maximum is only the start value that the
    // first id of a chain replaces.
    auto it = nextStep.emplace(info.lisConditions.front().Type, std::numeric_limits<int32_t>::max()).first;
    it->second = std::min(it->second, info.id);
  }
  // collapse keeps its default 0 here, so passing this record in again would only sort it and not
  // filter it a second time.
  auto shown = std::make_shared<RecruitChallangeActData>();
  shown->actID = org->actID;
  shown->totalnum = org->totalnum;
  // Copies the pointer and not the list: a later "info" reply rewrites that list in place, and
  // this record sees the new content too.
  shown->ExInfos = org->ExInfos;
  for (const auto& info : org->_infos) {
    if (info.lisConditions.empty()) continue;
    const bool isNext = std::any_of(nextStep.begin(), nextStep.end(), [&](const auto& s) { return s.second == info.id; });
    if (claimed(info) || isNext) shown->_infos.push_back(info);
  }
  std::stable_sort(shown->_infos.begin(), shown->_infos.end(), before);
  return shown;
}

// Searches the stored definitions and not the display form, so steps hidden by the collapse are
// found as well.
std::shared_ptr<RecruitChallangeDetailInfo> ClientRecruitChallangeData::GetDetailInfoById(int32_t actID, int32_t id) {
  YARV_HOTFIX_AS(std::shared_ptr<RecruitChallangeDetailInfo>, "ClientRecruitChallangeData.GetDetailInfoById", this,
                 actID, id);
  const auto it = m_dicRCcfg.find(actID);
  if (it == m_dicRCcfg.end() || !it->second) return nullptr;
  for (const auto& info : it->second->_infos)
    if (info.id == id) return std::make_shared<RecruitChallangeDetailInfo>(info);
  return nullptr;
}

std::shared_ptr<RecruitChallangeState> ClientRecruitChallangeData::GetRewardStateByID(int32_t id) {
  YARV_HOTFIX_AS(std::shared_ptr<RecruitChallangeState>, "ClientRecruitChallangeData.GetRewardStateByID", this, id);
  const auto it = m_dicCurRCstate.find(id);
  return it == m_dicCurRCstate.end() ? nullptr : std::make_shared<RecruitChallangeState>(it->second);
}

// The 0 for a missing entry reads the same as "in progress", so a caller can't tell the two apart.
int32_t ClientRecruitChallangeData::GetExRewardInfoState(int32_t id) {
  YARV_HOTFIX("ClientRecruitChallangeData.GetExRewardInfoState", this, id);
  const auto it = m_dicCurRCExstate.find(id);
  return it == m_dicCurRCExstate.end() ? 0 : it->second;
}

// Gives the rank used by sort, not the state itself: states 0 and 1 change places so that
// claimable entries lead the list.
int32_t ClientRecruitChallangeData::GetStateSortValue(int32_t state) {
  YARV_HOTFIX("ClientRecruitChallangeData.GetStateSortValue", this, state);
  switch (state) {
    case 1: return 0;
    case 0: return 1;
    case 2: return 2;
    default: return 3;
  }
}

int32_t ClientRecruitChallangeData::NeedLevelOf(const RecruitChallangeDetailInfo& info) {
  YARV_HOTFIX("ClientRecruitChallangeData.NeedLevelOf", this);
  if (info.lisConditions.empty()) return 0;
  int32_t needLevel = 0;
  // Only the level is wanted here, so the open or closed verdict is dropped. Without the helper
  // the level stays 0, and the order of entries in progress falls back to their ids.
  if (auto* jumps = LiveInstance<UICommonHelperFunctions>())
    (void)jumps->CheckOpenLevelByTaskType(static_cast<Task::TaskSingleType>(info.lisConditions.front().Type), needLevel);
  return needLevel;
}

// Compares by rank, then by needed level for entries in progress, then by id. For example, a
// claimable id 9 precedes an id 3 in progress, because rank 0 is below rank 1.
int32_t ClientRecruitChallangeData::sort(const RecruitChallangeDetailInfo& left, const RecruitChallangeDetailInfo& right) {
  YARV_HOTFIX("ClientRecruitChallangeData.sort", this);
  const auto rankOf = [this](int32_t id) {
    const auto it = m_dicCurRCstate.find(id);
    // -1 matches no known state and so falls into the default rank 3, behind the claimed entries.
    return GetStateSortValue(it == m_dicCurRCstate.end() ? -1 : it->second.state);
  };
  const int32_t leftRank = rankOf(left.id);
  const int32_t rightRank = rankOf(right.id);
  if (leftRank != rightRank) return leftRank < rightRank ? -1 : 1;
  // This 1 is the rank of state 0 (in progress), not the claimable state 1. Two such entries with
  // needed levels 20 and 10 put the second one first, whatever their ids.
  if (leftRank == 1) {
    const int32_t leftLevel = NeedLevelOf(left);
    const int32_t rightLevel = NeedLevelOf(right);
    if (leftLevel != rightLevel) return leftLevel < rightLevel ? -1 : 1;
  }
  return left.id < right.id ? -1 : (left.id > right.id ? 1 : 0);
}

// Checks the local state first, so that a claim the cache knows to be unavailable costs no
// request. Nothing is marked claimed here; that waits for the "getReward" reply in OnAction.
void ClientRecruitChallangeData::OnSendGetReward(int32_t actID, int32_t id, int32_t type) {
  YARV_HOTFIX_VOID("ClientRecruitChallangeData.OnSendGetReward", this, actID, id, type);
  bool claimable = false;
  if (type == 0) {
    const auto it = m_dicCurRCstate.find(id);
    claimable = it != m_dicCurRCstate.end() && it->second.state == kClaimable;
  } else {
    const auto it = m_dicCurRCExstate.find(id);
    claimable = it != m_dicCurRCExstate.end() && it->second == kClaimable;
  }
  if (claimable) SpActivitySystem::SendParameAction(actID, "getReward", id, type);
}

void ClientRecruitChallangeData::OnJumpTo(int32_t actID, int32_t id) {
  YARV_HOTFIX_VOID("ClientRecruitChallangeData.OnJumpTo", this, actID, id);
  const auto info = GetDetailInfoById(actID, id);
  if (!info || info->lisConditions.empty()) return;
  if (auto* jumps = LiveInstance<UICommonHelperFunctions>())
    jumps->RealJumpFunc(static_cast<Task::TaskSingleType>(info->lisConditions.front().Type));
}

void ClientRecruitChallangeData::OnCheckJump(int32_t actID, int32_t id, engine::Transform* btnGo,
                                             engine::Transform* labDes) {
  YARV_HOTFIX_VOID("ClientRecruitChallangeData.OnCheckJump", this, actID, id, btnGo, labDes);
  const auto info = GetDetailInfoById(actID, id);
  if (!info || info->lisConditions.empty()) return;
  int32_t needLevel = 0;
  auto* jumps = LiveInstance<UICommonHelperFunctions>();
  // Without the helper the feature counts as open and needLevel stays 0, so the button is not
  // greyed for lack of an answer.
  const bool open =
      !jumps || jumps->CheckOpenLevelByTaskType(static_cast<Task::TaskSingleType>(info->lisConditions.front().Type),
                                                needLevel);
  UIComponents::SetActive(btnGo, true);
  if (open) {
    UIComponents::RecorverImageFromGray(btnGo);
  } else {
    UIComponents::ImageToGray(btnGo, false);
  }
  UIComponents::SetActive(labDes, !open);
  // The text is set even while the label is hidden; needLevel is the value the check above filled
  // in.
  UIComponents::SetUIText(labDes, UIComponents::GetDescription(kNotOpenText) + std::to_string(needLevel));
}

bool ClientRecruitChallangeData::CheckIsSpecialType(int32_t type) {
  YARV_HOTFIX("ClientRecruitChallangeData.CheckIsSpecialType", this, type);
  return type == kRecruitVipExpType;
}

// Each case checks and parses into local values before it touches a member, so a false return in
// the middle of a list leaves the former data whole. Keep that order when adding fields.
bool ClientRecruitChallangeData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientRecruitChallangeData.OnAction", this, action, actID);
  switch (action) {
    case ActionType::info: {
      if (!Need(reply, {"ActID", "totalAchNum", "info", "exinfo"})) return false;
      std::vector<RecruitChallangeDetailInfo> infos;
      for (const ActJson& item : reply["info"].Elements()) {
        if (!Need(item, {"id", "desc", "jump", "name", "rewards", "conditions"})) return false;
        // The conditions use the same parser as the rewards: Type then carries the task kind and
        // Value the target.
        infos.push_back({item["id"].IntOr(0), item["name"].Text(), item["desc"].Text(), item["jump"].IntOr(0),
                         RewardsOf(item["rewards"]), RewardsOf(item["conditions"])});
      }
      std::vector<RecruitChallangeExInfo> exInfos;
      for (const ActJson& item : reply["exinfo"].Elements()) {
        if (!Need(item, {"id", "req", "rewards"})) return false;
        exInfos.push_back({item["id"].IntOr(0), item["req"].IntOr(0), RewardsOf(item["rewards"])});
      }
      // An existing record is refilled instead of replaced, so holders of its pointer see the new
      // definitions.
      auto& data = m_dicRCcfg[actID];
      if (!data) data = std::make_shared<RecruitChallangeActData>();
      data->actID = actID;
      data->totalnum = reply["totalAchNum"].IntOr(0);
      // "collapse" is optional: a reply without it keeps the value from an earlier reply, or the
      // default 0 for a new record.
      if (reply.Has("collapse")) data->collapse = reply["collapse"].IntOr(0);
      data->_infos = std::move(infos);
      *data->ExInfos = std::move(exInfos);
      break;
    }
    case ActionType::state: {
      if (!Need(reply, {"curAchNum", "state", "exstate"})) return false;
      std::map<int32_t, RecruitChallangeState> states;
      for (const ActJson& item : reply["state"].Elements()) {
        if (!Need(item, {"id", "state", "curvalues"})) return false;
        const int32_t id = item["id"].IntOr(0);
        // emplace refuses a second entry with the same id, which is what keeps the first one; the
        // repeat is only logged and the rest of the reply still counts.
        if (!states.emplace(id, RecruitChallangeState{id, item["state"].IntOr(0), RewardsOf(item["curvalues"])}).second)
          LogCacheError(std::string(EntryName()) + ": \"state\" repeats id " + std::to_string(id) + "; the first is kept");
      }
      std::map<int32_t, int32_t> exStates;
      for (const ActJson& item : reply["exstate"].Elements()) {
        if (!Need(item, {"id", "state"})) return false;
        const int32_t id = item["id"].IntOr(0);
        if (!exStates.emplace(id, item["state"].IntOr(0)).second)
          LogCacheError(std::string(EntryName()) + ": \"exstate\" repeats id " + std::to_string(id) + "; the first is kept");
      }
      curAchNum = reply["curAchNum"].IntOr(0);
      // The maps are swapped as a whole, so an id absent from this reply has no state afterwards.
      m_dicCurRCstate = std::move(states);
      m_dicCurRCExstate = std::move(exStates);
      break;
    }
    case ActionType::getReward: {
      if (!Need(reply, {"Param", "Type", "Rewards"})) return false;
      const int32_t id = reply["Param"].IntOr(0);
      // The same split as in OnSendGetReward: type 0 means a challenge, anything else a total
      // reward. An id without a state is skipped, not added, but the rewards are still shown.
      if (reply["Type"].IntOr(0) != 0) {
        if (auto it = m_dicCurRCExstate.find(id); it != m_dicCurRCExstate.end()) it->second = kClaimed;
      } else if (auto it = m_dicCurRCstate.find(id); it != m_dicCurRCstate.end()) {
        it->second.state = kClaimed;
      }
      ShowClaimRewards(reply);
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace yarv
