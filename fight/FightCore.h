#pragma once
// The fight engine: its teams and source lists, dead list, the queue of performance actions with
// its stack of open parents, the seeded generators, the unit lookups, the fight flow (rounds,
// player turns, deaths, the result), casting through the skill scripts, attribute changes,
// morale and the execute finisher, the state operations the states call back into, and the
// next-step commands. Numbers and decisions that are not the engine's own come from its
// FightRules. The registry of live engines by fight id is FightCoreManager.
//
// The client computes the outcome it reports and a fight's seed has few values: the outcome is
// only as trustworthy as the client; the server must check it.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightRandom.h"
#include "fight/FightRules.h"
#include "fight/FightStateManager.h"
#include "fight/FightTypes.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "frame/EventCenter.h"
#include "frame/Singleton.h"

namespace yarv {

class DataForCastSkill;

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
  ~FightCore() override;
  FightCore(const FightCore&) = delete;
  FightCore& operator=(const FightCore&) = delete;

  // The rules module (DefaultFightRules until replaced); a null module keeps the current one.
  void SetRules(std::shared_ptr<FightRules> rules);
  std::shared_ptr<FightRules> Rules() const;

  // --- the fight's start ---
  // Round 1 and StillFight; clears Global._CurFightAutoFightState; copies the area's support
  // actors; builds the heroes (slot = list position; uuid from `playersuuid` by server index,
  // else the local player's) and the enemies (slot = monster entry position; the giant's
  // head-and-neck part only); CreateStateDict; queues FPANewFight with copies of both teams; fires
  // FightReady on every unit. A null area gives no enemies.
  void InitByData(const std::vector<std::shared_ptr<ActorData>>& inHeroes, const std::shared_ptr<Dungeon::DAFightArea>& data,
                  const std::optional<std::map<int32_t, std::string>>& playersuuid, int32_t maxRound, int32_t victoryRound,
                  int32_t alivePlayerCount);
  void CreatePlayerTeam(const std::vector<std::shared_ptr<ActorData>>& inHeroes);
  void CreateEnemyTeam(const std::vector<std::shared_ptr<Dungeon::MonsterInfo>>& monsters);
  // A hero joining at `posIndex` with the local player's uuid (its source replaces the slot's);
  // queues FPAPlayerEnter with a copy. Null when no unit was made.
  std::shared_ptr<FightUnit> AddPlayerMember(int32_t posIndex, const std::shared_ptr<ActorData>& data);
  // Every body part of `gorun` as units of enemy slot `posIndex` and giant number groupIndex
  // (then counted up); queues FPAGorunEnter with copies. False when no part made a unit.
  bool AddEnemyMember(int32_t posIndex, const std::shared_ptr<GorunData>& gorun, bool isSummon = false);
  // A script's summon: refused (false) while the slot's summon check is held or the rules refuse;
  // otherwise holds the check and adds the giant as a summon.
  bool AddGorun(int32_t posIndex, const std::shared_ptr<GorunData>& gorun);
  // Frees the summon check of that enemy slot.
  void ReleaseSummonCheckPosIndex(int32_t posIndex);
  // No source: empties the slot (null). Otherwise null (logged) when a unit already has the
  // source's serverIndex or the cards row of its card id is missing; else the new unit, stored
  // at that slot, refreshed from the source, with one state per passive skill, special-equipment
  // skill and extra buff (ids of 0 or less skipped).
  std::shared_ptr<FightUnit> CreateFightUnit(int32_t posIndex, const std::shared_ptr<UnitDataSource>& source, int32_t groupIndex,
                                             bool isHero);
  void UpdateFightUnitAttribute(const std::shared_ptr<FightUnit>& unit, const std::shared_ptr<UnitDataSource>& source);
  // The extra buffs of one side (FightModeSlots::ExtraBuff).
  std::vector<int32_t> GetExtraBuff(bool isPlayer);
  // A dead unit back with `life` (at least 1, at most its maximum) and `power`; queues
  // FPAActorRevive. False for a unit that is missing or not dead.
  bool Revive(int32_t index, int32_t life, int32_t power);

  // --- rounds and turns ---
  // While StillFight: the death check, then the result check.
  void CheckOnActionEnd();
  // The death check: each unit at life 0 or less gets OnDead_Before; one still at 0 or less dies
  // (dead list, FPAActorLeave, OnDead_After, then OnHeroDead / OnGorunDead with its index).
  void CheckDeath();
  // Win when no enemy head-and-neck part lives, else the rules' answer; a decided result queues
  // FPAFightResult. The result that stands.
  FightResult CheckResult();
  // Opens the next round: clears the three per-unit flags and queues FPAActionState and
  // FPAPowerSkillActionState for every unit, empties a command queue headed by a normal attack,
  // resets the normal-attack count, queues FPANewRound and the support offers.
  void CheckRound();
  // While StillFight and no unit can act: OnRoundEnd, deaths and result; then, still fighting,
  // the next round and the next player's turn. True when a round was opened.
  bool ForceCheckROund();
  // Hands the turn to the owner of the first living hero that has not acted; a change queues
  // FPANewPlayerRound and starts that player's round (LifeResponse, OnPlayerRoundStart).
  void CheckNewPlayerRound();
  // Queues FPANewAnemyRound, clears the current player, starts the enemies' round.
  void AnemyRoundFightAction();
  bool CheckCurrentPlayerCanConsoleUnitAtIndex(int32_t index) const;
  void SetUnitActionState(int32_t index, bool flag);
  const std::string& CurrentPlayerUUID() const;
  // Any living unit (of either side) that has not acted and is not stunned.
  bool AnyUnitCanAction() const;

  // --- casting (each: whether the cast happened) ---
  bool CastNormalAttack(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId);
  bool CastNormalSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId);
  bool HandleCastNormalSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId,
                             bool isNormalAttackTrigger);
  bool HandleCastPassiveSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId);
  bool CastComboSkill(const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId);
  // The execute: the hero need not have its action left; Execute_Before, the cast, Execute_After
  // (which leaves the execute state) and OnExecuteHappen.
  bool CastCastNormalSkillNoNeedCheckAction(int32_t heroIndex, int32_t enemyIndex, int32_t skillId, bool isNormalAttackTrigger);
  int32_t NormalAttackCountOfRound() const;

  // --- attributes, damage, morale ---
  // Life or Power of a unit by `change`; queues FPAChangeAttribute (power and pool as two).
  // Returns the change applied to the attribute (0 for an unknown unit or another attribute).
  int32_t ChangeAttribute(int32_t index, Attribute attribute, int32_t change, bool isCritical, bool isParry, bool isPersist);
  // The rules' damage with the four calculate triggers around it.
  int32_t CalculateDamage(int32_t sourceIndex, int32_t targetIndex, float factor);
  int32_t CalculateHeal(int32_t sourceIndex, int32_t targetIndex, float factor);
  // The rules' rates clamped to 0..10000, then one draw (FightCalculateUtility).
  bool IsAttackCritical(int32_t sourceIndex, int32_t targetIndex);
  bool IsHealthCritical(int32_t sourceIndex, int32_t targetIndex);
  bool IsParry(int32_t sourceIndex, int32_t targetIndex);
  // Adds to a side's combo counter; the player's raises EEventKey_CSE_Fight_Combo with the count
  // and earns the rules' morale.
  void ChangeCombo(bool isPlayer, int32_t value);
  int32_t GetTeamCombo(bool isPlayer) const;
  int32_t curMorale() const;
  // Clamped to 0..mMoraleLimit; a change sends EEventKey_CSE_Fight_MoraleChange with [current,
  // execute cost, limit]; the fight panel's morale values (FightPanelState) are written every time.
  void SetcurMorale(int32_t v);
  // Records the grade (DungeonFightRecord); a hero's normal attack graded Good, Great or Perfect
  // raises morale by 5, 10 or 25.
  void OnQteResult(const std::shared_ptr<FPACastSkill>& action, int32_t performanceType);

  // --- execute and next steps ---
  // Queues a normal-attack command when the local player holds the turn. False otherwise.
  bool GotoNormalAttack();
  // Enters the execute state and queues an execute command with the current player's heroes.
  void EnterExecuteState(int32_t heroIndex, int32_t targetIndex, bool isNormalAttackTrigger);
  // With the morale for it and the rules' offer: pays it, enters the execute state and sends
  // EEventKey_Fight_EnterExecuteState with the current player's hero indices. False otherwise.
  bool ImplementExecute();
  // The current player's living heroes (an unowned hero counts as the current player's).
  std::vector<int32_t> CurrentPlayerHeroIndices() const;
  // Handler of EEventKey_FightFromUI_ForTrigger: FightReadyAfter on every hero.
  void FightFromUI_ForTrigger(Values values);

  // --- player commands ---
  bool ImplementHeroReFormation(int32_t from, int32_t to);
  // The support actor the rules offer this round joins at `position` (0 to 5). False otherwise.
  bool SetCurRoundHeroSupportData(int32_t position);
  // Remember the heroes' life / power (by card id) for the next fight's InitByData.
  void KeepHpToNextFight();
  void KeepPowerToNextFight();

  // Replaces Rand and Global.mFightRandom with two generators seeded with `seed`.
  void ResetFightRandom(int32_t seed);
  int32_t RandomRange(int32_t minNum, int32_t maxNum);
  std::shared_ptr<FightRandom> Rand() const;

  int32_t FightUniqueID() const;
  // The id the engine is registered under and keys its states by (0 unless several engines
  // live side by side); set before InitByData.
  void SetFightUniqueID(int32_t id);
  int32_t Round() const;
  FightResult GetFightResult() const;
  void SetFightResult(FightResult v);
  bool IsExecuteState() const;
  void SetIsExecuteState(bool v);
  const std::vector<std::shared_ptr<FightUnit>>& _TeamPlayer() const;
  const std::vector<std::shared_ptr<FightUnit>>& _TeamEnemy() const;

  // --- the action queue ---
  // The next top-level action, or null when none is queued. Every action handed out (with its
  // children) is shown to DungeonFightRecord first.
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
  // Every unit, dead ones included: the player team, then the enemy team.
  void StateTrigger(FightStateTriggerKey key, const Value& param);
  // The living units of the player team, then of the enemy team; a unit is asked whether it
  // lives when its turn comes.
  void LivingStateTrigger(FightStateTriggerKey key, const Value& param);
  // The living units of one team.
  void TeamStateTrigger(bool players, FightStateTriggerKey key, const Value& param);
  bool IsHaveFlag(int32_t unitIndex, FightStateFlag flag) const;
  bool IsHaveState(int32_t unitIndex, int32_t stateId) const;
  bool RemoveOneTypeState(int32_t unitIndex, FightStateFlag flag);

  // --- next-step commands ---
  void EnqueueNextCommand(NextCommandPtr command);
  // Runs the first queued command, if any. (The queue is emptied at a new round when a normal
  // attack heads it, and when a normal attack cast ends the execute state.)
  void NoticeStagePerformanceFinish();

  // Empties the teams, sources, dead list and queues and forgets the fight's states.
  void ClearFightData();

  // --- team battle ---
  // A received turn's round, and the turn that follows it (the owner of the first living hero
  // that has not acted, else the enemies'), set without queuing anything or starting a round.
  void SetTeamBattleTurn(int32_t round);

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
  std::vector<std::shared_ptr<Dungeon::SupportActor>> mSupportActors;
  std::optional<std::map<int32_t, std::string>> mPlayersUUID;

 private:
  enum class CastKind { NormalAttack, NormalSkill, Passive, Combo, Execute };
  bool Cast(CastKind kind, const std::shared_ptr<FightUnit>& caster, const std::shared_ptr<FightUnit>& target, int32_t skillId,
            bool needAction, bool isNormalAttackTrigger);
  void StartSideRound(bool players);
  void DropQueuedAction(const PerformanceActionPtr& action);
  // A cast that cannot happen (no skills row, a failed skill script): the caster's action of
  // that kind is spent, as if cast (normal attack and combo: acted; skill: power skill done).
  void PassAction(CastKind kind, FightUnit& caster);
  std::string LocalPlayerUUID() const;

  std::shared_ptr<FightRules> m_rules;
  EventCenter::EventHandler m_forTrigger;
  std::map<int32_t, bool> m_summonCheck;  // enemy slot -> held
  std::string m_curPlayerUUID;
  bool m_hasCurPlayer = false;
  int32_t m_normalAttackCount = 0;
  std::set<int32_t> m_failedSkillScripts;  // skill ids whose failed script was logged
  int32_t m_morale = 0;
  int32_t m_playerCombo = 0;
  int32_t m_enemyCombo = 0;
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
