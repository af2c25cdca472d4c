#pragma once
// The recruit challenge activity (type 26): challenges whose conditions are task kinds with
// targets, claimable once complete, and total rewards unlocked by the player's count. The
// challenges of one task kind form a chain; the collapsed display shows per chain the claimed
// steps and the smallest unclaimed one. The display order: claimable, in progress (lower feature
// open level first), claimed, anything else; then id. A challenge's go button is greyed with the
// needed level while its feature is closed, and jumps through the feature jump table.
// Replies lacking a member the cache reads are malformed: logged, nothing changed. Main thread
// only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace engine {
class Transform;
}

namespace yarv {

struct RecruitChallangeDetailInfo {
  int32_t id = 0;
  std::string acname;  // the plain text of "name"
  std::string des;
  int32_t jump = 0;
  std::vector<Reward> lisRewards;
  // Type: a task kind, Value: the target; the first decides the chain, the jump and the level.
  std::vector<Reward> lisConditions;
};

struct RecruitChallangeExInfo {
  int32_t id = 0;
  int32_t needValue = 0;
  std::vector<Reward> lisRewards;
};

struct RecruitChallangeActData {
  int32_t actID = 0;
  int32_t totalnum = 0;
  int32_t collapse = 0;  // non-zero: each chain collapsed to its next step
  std::vector<RecruitChallangeDetailInfo> _infos;
  // The total rewards in reply order; a display copy shares the stored list.
  std::shared_ptr<std::vector<RecruitChallangeExInfo>> ExInfos = std::make_shared<std::vector<RecruitChallangeExInfo>>();
};

struct RecruitChallangeState {
  int32_t id = 0;
  int32_t state = 0;                        // 0 in progress, 1 claimable, 2 claimed
  std::vector<Reward> lisConditionStates;  // [type, current value] per condition
};

class ClientRecruitChallangeData : public Singleton<ClientRecruitChallangeData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientRecruitChallangeData";
  static constexpr int32_t kClaimable = 1;
  static constexpr int32_t kClaimed = 2;
  static constexpr int32_t kNotOpenText = 4;

  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeRecruitChallange"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the static parts only; the states stay.
  void ClearCfgData() override;

  // The display form of the stored static part (EliminateNotShow); null without one.
  [[nodiscard]] std::shared_ptr<RecruitChallangeActData> GetRCCfgData(int32_t actID);
  // Not collapsed: `org`'s challenges sorted in place, and `org` itself. Collapsed: a new record
  // (collapse 0, the same total-reward list) of the claimed challenges with conditions and the
  // smallest unclaimed one of each chain, sorted; `org` is left as it is. Null for null.
  [[nodiscard]] std::shared_ptr<RecruitChallangeActData> EliminateNotShow(
      const std::shared_ptr<RecruitChallangeActData>& org);
  // A copy of the first stored challenge with the id; null without one.
  [[nodiscard]] std::shared_ptr<RecruitChallangeDetailInfo> GetDetailInfoById(int32_t actID, int32_t id);
  // A copy of a challenge's state; null without one.
  [[nodiscard]] std::shared_ptr<RecruitChallangeState> GetRewardStateByID(int32_t id);
  // A total reward's state; 0 without one.
  [[nodiscard]] int32_t GetExRewardInfoState(int32_t id);
  // 1 gives 0, 0 gives 1, 2 gives 2, anything else 3.
  [[nodiscard]] int32_t GetStateSortValue(int32_t state);
  // The display order: negative when `left` comes first, positive when `right` does, 0 for the
  // same id. A challenge without a state ranks as an unknown state (3); one in progress without
  // conditions needs level 0.
  [[nodiscard]] int32_t sort(const RecruitChallangeDetailInfo& left, const RecruitChallangeDetailInfo& right);
  // "getReward" with "Param" = id and "Type" = type, only for a claimable challenge (type 0) or
  // total reward (any other type).
  void OnSendGetReward(int32_t actID, int32_t id, int32_t type);
  // The feature jump of the challenge's first condition; nothing without one.
  void OnJumpTo(int32_t actID, int32_t id);
  // Shows `btnGo`, greyed with its clicks off while the feature of the first condition is closed
  // (its colours back otherwise); `labDes` reads description 4 and the needed level, shown only
  // while closed. Nothing changes without the challenge or its conditions.
  void OnCheckJump(int32_t actID, int32_t id, engine::Transform* btnGo, engine::Transform* labDes);
  // True only for reward type 6 (VIP experience).
  [[nodiscard]] bool CheckIsSpecialType(int32_t type);

  std::map<int32_t, std::shared_ptr<RecruitChallangeActData>> m_dicRCcfg;
  std::map<int32_t, RecruitChallangeState> m_dicCurRCstate;
  std::map<int32_t, int32_t> m_dicCurRCExstate;
  int32_t curAchNum = 0;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;

 private:
  // The open level of a challenge's first condition (0 without conditions).
  int32_t NeedLevelOf(const RecruitChallangeDetailInfo& info);
};

}  // namespace yarv
