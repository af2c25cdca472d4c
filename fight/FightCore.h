#pragma once
// The fight engine as far as it stands yet: its teams and source lists, dead list, the queue of
// performance actions with its stack of open parents, the seeded generators, the unit lookups,
// the state operations the states call back into, and the next-step commands. The registry of
// live engines by fight id is FightCoreManager.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightRandom.h"
#include "fight/FightStateManager.h"
#include "fight/FightTypes.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "frame/Singleton.h"

namespace yarv {

class FightCore : public Object, public FightCalculateInterface, public std::enable_shared_from_this<FightCore> {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightCore";

  // A step that waits until the current stage performance has been played.
  class NextCommand : public Object {
   public:
    static constexpr std::string_view kTypeName = "FightModule.FightCore.NextCommand";
    enum class NextStepCommandType : int32_t { NSCT_None = -1, NSCT_NormalAttack = 0, NSCT_Execute = 1 };

    static std::shared_ptr<NextCommand> CreateNormalAttack();
    // Arguments: hero index, target index, whether a normal attack triggered it, and the heroes
    // allowed to execute (absent: the slot holds nothing).
    static std::shared_ptr<NextCommand> CreateExecute(int32_t heroIndex, int32_t targetIndex, bool isNormalAttackTrigger,
                                                      std::optional<std::vector<int32_t>> hasExecuteGiantAuthorityHerosIndexList);
    NextStepCommandType CommandType() const;
    // Runs once: an execute raises EEventKey_Fight_EnterExecuteState with three values, or four
    // (after the tutorial key GuideTriggerKey_FightBehead) when the hero list is present; a normal
    // attack raises EEventKey_CSE_FromUI_ClickAttackTarget. Then (and on every later call) the
    // type is NSCT_None and nothing happens.
    void ExecuteCommand();

    NextStepCommandType mNextStepCommandType = NextStepCommandType::NSCT_None;
    std::optional<std::vector<Value>> mCommandParams;
  };
  using NextCommandPtr = std::shared_ptr<NextCommand>;

  // Empty teams and queues, morale limit 100, execute cost 100, round limits -1, fight id 0,
  // the generators seeded with `seed`; the state registry's unique-id counter back to 0.
  explicit FightCore(int32_t seed);

  // Replaces Rand and Global.mFightRandom with two generators seeded with `seed`.
  void ResetFightRandom(int32_t seed);
  int32_t RandomRange(int32_t minNum, int32_t maxNum);
  std::shared_ptr<FightRandom> Rand() const;

  int32_t FightUniqueID() const;
  int32_t Round() const;
  FightResult GetFightResult() const;
  void SetFightResult(FightResult v);
  bool IsExecuteState() const;
  void SetIsExecuteState(bool v);
  const std::vector<std::shared_ptr<FightUnit>>& _TeamPlayer() const;
  const std::vector<std::shared_ptr<FightUnit>>& _TeamEnemy() const;

  // --- the action queue ---
  // The next top-level action, or null when none is queued.
  PerformanceActionPtr DequeuePerformanceAction();
  // Appends to the innermost open parent's children, or to the queue when none is open.
  void EnqueuePerformanceAction(PerformanceActionPtr action);
  // Queues `action` and opens it as a parent: actions queued until the matching close become
  // its children.
  void BeginParentAction(PerformanceActionPtr action);
  // Closes the innermost open parent (nothing when none is open).
  void EndParentAction();

  // --- lookups (the first match in list order) ---
  std::shared_ptr<FightUnit> GetUnit(int32_t index) const;
  // A living hero in that slot, or null.
  std::shared_ptr<FightUnit> GetPlayerUnitByPosIndex(int32_t posIndex) const;
  // An enemy in that slot, living or dead, or null.
  std::shared_ptr<FightUnit> GetEnemyUnitByPosIndex(int32_t posIndex) const;
  bool IsPlayerUnit(int32_t index) const override;
  // False only for an index in the dead list (an index without a unit counts as living).
  bool IsLived(int32_t index) const override;
  bool IsLiveAndNotYetAction(int32_t index) const override;
  bool IsSameTeam(int32_t a, int32_t b) const override;
  bool IsSameGroup(int32_t a, int32_t b) const override;
  bool IsSameRow(int32_t a, int32_t b) const override;
  bool IsSameColumn(int32_t a, int32_t b) const override;

  // --- filter queries (heroes by slot, then enemies by slot) ---
  using FightCalculateInterface::GetSomeUnitsByFilter;
  FightUnitList& GetSomeUnitsByFilter(const FightUnitFilterRule& filter, FightUnitList& sortList) override;
  // The first match, through the engine's one reusable list (left empty afterwards, its
  // capacity kept: a warm query allocates nothing).
  std::shared_ptr<FightUnit> GetOneUnitByFilter(const FightUnitFilterRule& filter) override;
  // The present units that match every item of `rules` ("kind:param" items separated by '|',
  // each a UnitTypeAndTagFilter with the team and life choices), unsorted, into `sortList`
  // (emptied first). A malformed text (an empty item, an item without ':' or with a kind that is
  // not a decimal integer) logs one error and gives an empty list.
  FightUnitList& GetSomeUnitsByMultiFilter(int32_t filterTeam, int32_t checkUnitLived, const std::string& rules,
                                           FightUnitList& sortList);
  FightUnitList GetSomeUnitsByMultiFilter(int32_t filterTeam, int32_t checkUnitLived, const std::string& rules);

  // --- casting ---
  // The cast check: false when the target is missing or not living or the skill has no skills
  // row; otherwise whether target resolution with the row's HowGetTarget, TargetGroup and
  // MaxTarget gives any unit (it draws from Rand like a real resolution).
  bool CanCastSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId);

  // --- states ---
  // The new state's unique id, or -1 (unknown unit, or no state made).
  int32_t AddState(int32_t unitIndex, int32_t stateId, int32_t srcIndex);
  bool StateLifeChange(int32_t stateId, int32_t uniqueId, int32_t lifeCounter);
  bool StateSpecialAdd(int32_t stateId, int32_t uniqueId, FightStateFlag flag);
  int32_t NotifyStateRemove(int32_t unitIndex, int32_t stateId, int32_t uniqueId);
  bool TriggerStateWithParams(int32_t unitIndex, FightStateTriggerKey key, const Value& param);
  // The player team, then the enemy team.
  void StateTrigger(FightStateTriggerKey key, const Value& param);
  bool IsHaveFlag(int32_t unitIndex, FightStateFlag flag) const;
  bool IsHaveState(int32_t unitIndex, int32_t stateId) const;
  bool RemoveOneTypeState(int32_t unitIndex, FightStateFlag flag);

  // --- next-step commands ---
  void EnqueueNextCommand(NextCommandPtr command);
  // Runs the first queued command, if any.
  void NoticeStagePerformanceFinish();

  // Empties the teams, sources, dead list and queues and forgets the fight's states.
  void ClearFightData();

  std::vector<std::shared_ptr<FightUnit>> teamPlayer;  // by slot; an entry may be null
  std::vector<std::shared_ptr<FightUnit>> teamEnemy;
  std::vector<std::shared_ptr<UnitDataSource>> teamPlayerDataSource;  // parallel to the teams
  std::vector<std::shared_ptr<UnitDataSource>> teamEnemyDataSource;
  std::vector<int32_t> deadList;
  std::map<int32_t, std::shared_ptr<GorunData>> groupDict;
  int32_t groupIndex = 0;
  std::deque<NextCommandPtr> mNextCommandQueue;
  int32_t mMoraleLimit = 100;
  int32_t mExecuteCost = 100;
  int32_t mMaxRound = -1;
  int32_t mVictoryRound = -1;
  int32_t mSurvivorsRequired = -1;

 private:
  std::deque<PerformanceActionPtr> m_actionQueue;
  std::vector<PerformanceActionPtr> m_openParents;
  std::shared_ptr<FightRandom> m_rand;
  FightUnitList m_filterList;  // GetOneUnitByFilter's reusable list
  int32_t m_fightUniqueID = 0;
  int32_t m_round = 0;
  FightResult m_fightResult = FightResult::StillFight;
  bool m_isExecuteState = false;
};

// The live engines by fight id. Every engine has fight id 0, so one engine is reachable at a time:
// a session must unregister its engine before the next one registers (a second registration keeps
// the first).
class FightCoreManager : public Singleton<FightCoreManager> {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightCoreManager";

  void Initialize() override;
  // A taken id keeps its engine (warned); a null engine is an error.
  void Register(int32_t fightUniqueID, std::shared_ptr<FightCore> core);
  // Removes the entry only when it holds this very engine (else an error).
  void UnRegister(int32_t fightUniqueID, const std::shared_ptr<FightCore>& core);
  // The registered engine, or null.
  std::shared_ptr<FightCore> GetCore(int32_t fightUniqueId) const;

  std::map<int32_t, std::shared_ptr<FightCore>> cores;
};

}  // namespace yarv
