#pragma once
// The scene component that plays one fight on screen: it keeps its own copy of both teams, holds
// the fight while a storyline plays, and opens the mode's result window once both the engine's
// result and the mode's battle-over data are known. The operations on models, the stage and the
// action queue are added by their own sources.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stack>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "fight/ActorData.h"
#include "fight/FightClient.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightStateManager.h"
#include "fight/FightTypes.h"
#include "fight/FightUnitFilter.h"
#include "fightview/BattleArea.h"
#include "fightview/FightStage.h"
#include "fightview/HeroBattleController.h"
#include "entity/Entity.h"
#include "frame/GameModule.h"

namespace yarv {

class ActorTimeLineStage;
class DialogUI;

// What the performance asks of the game-run states and mode caches above it, filled by them when
// they initialise. An empty slot logs once and answers as noted.
struct FightPerformanceSlots {
  // The scene name of the game-run machine's current state (empty slot: "").
  static std::function<std::string()>& CurrentSceneName();
  // Whether a storyline is playing (empty slot: false).
  static std::function<bool()>& IsStorylinePlaying();
  // The dungeon cache's fight-end type name ("Dungeon", "GuildDungeon"...) and whether its
  // activity type is the activity dungeon (empty slot: "Dungeon", false).
  static std::function<std::string()>& DungeonFightTypeName();
  static std::function<bool()>& IsActivityDungeon();
};

class FightPerformance : public GameMonoBehaviour, public FightClientPresentation, public FightCalculateInterface {
 public:
  static constexpr std::string_view kTypeName = "FightPerformance";
  static constexpr const char* BattleAreaLoadPath = "maps/BattleArea";
  static constexpr const char* HeroHeadBonePath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 Head";
  static constexpr const char* GorunHeadBonePath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 Head/Bone001";
  static inline const engine::Vec3 _SpecStagePerformancePos{-4000, 0, 0};

  enum class FightPerformanceType : int32_t {
    FPT_Unknow = 0,
    FPT_Dungeon = 1,
    FPT_EndlessTower = 2,
    FPT_Arena = 3,
    FPT_SurveyAttackStronghold = 4,
    FPT_SurveyAttackEventPoint = 5,
    FPT_GuildBattle = 6,
  };
  // The one numbering that the damage node and the actors' animation events send.
  using PopupType = Game::PopupType;

  struct TauntPair {
    int32_t TauntSrc = 0;
    int32_t TauntTar = 0;
    int32_t TauntSrcEffectId = 0;
    int32_t TauntTarEffectId = 0;
  };

  // --- life of the fight ---
  void AttackController(FightClient* controller);
  void OnFightPrepare() override;
  void PreStart();
  void Rigister();
  void UnRegister();
  void OnFightClose() override;
  void ClearData() override;
  void OnPlayStoryline(Values values);
  void OnStorylineEnd(Values values);
  // Starts the fighting look unless a storyline plays.
  void ReadyToFight();
  void PlayBGMusic();
  void ShowAreaShadow(engine::Component* shadowCaster);
  // Takes the first battle-over data of the fight only; the end flow runs 2 s (scaled) later.
  void OnBattleOverData(Values values);
  // Unregisters OnBattleOverData (nothing when it is not registered). A presentation preparing
  // its fight calls it on every other one: only the latest area's takes the run's data.
  void StopWaitingForBattleOverData();
  // Opens the result window once, when both the result and the data are known and no storyline
  // plays.
  void ImplementFinishFight();
  void OnStorylineEndOnBattleEnd(Values values);
  void GotoDungeonSettlementUI();
  void GotoEndlessTowerSettlementUI();
  void GotoArenaSettlementUI();
  void GotoSurveyAttackStrongholdSettlementUI();
  void GotoSurveyAttackEventPointSettlementUI();
  void GotoGuildBattleSettlementUI();
  // Opens a result window with its argument array (load when absent).
  void OpenResultWindow(const std::string& windowName, std::vector<Value> args);
  void OnTauntChange(Values values);
  void SysnData(const std::vector<std::shared_ptr<FightUnit>>& theTeamPlayer,
                const std::vector<std::shared_ptr<FightUnit>>& theTeamEnemy,
                const std::map<int32_t, std::shared_ptr<GorunData>>& theGroupDict, const std::vector<int32_t>& theDeadList,
                int32_t theRound) override;
  void OnReciveAction(const PerformanceActionPtr& action) override;
  // A team-battle round's performance is dropped: every timeline task stops.
  void StopAllTasks() override;

  // --- skill QTE results ---
  // EEventKey::BattleLogic_PlayPerformance [grade, moment]: the grade goes to the engine, and a
  // graded counter-attack during an enemy's skill takes the hero's counter-damage from the caster
  // in the engine and in this component's copy. Anything but a PerformanceType and a
  // QTEHappenTimeType (or their numbers) with a skill playing is ignored.
  void ClientQTEChangeServer(Values values);
  // Hands one grade of the skill on top of the wait stack to its script (with the answer's count
  // within that skill), to the caster's states on a perfect, and to the engine. Nothing unless a
  // cast is on top.
  void DealSkillQteResult(PerformanceType result);
  // EEventKey::BattleLogic_Behead (arguments unread): the running skill's first target, an enemy,
  // loses its remaining engine life; this component's copy loses the same amount.
  void ClientQTEChangeServer_Behead(Values values);
  // A unit whose death animation is skipped; each index is kept once.
  void AddTargetIndexToJumpDeadAnimation(int32_t targetIndex) override;
  // With a giant: every other giant goes to the stealth layer and this one to the character
  // layer. With null: every giant goes back to the character layer and the HUD's caster
  // highlight is cleared.
  void LockGiant(GiantBattleController* giant);
  // Stops every broken-part smoke of every giant and forgets them.
  void ClearAllBrokenEffect();

  // --- action dispatch ---
  // Plays one action; true when a performance started and the queue must wait for it (one that
  // ends within the call answers false).
  bool DealAction(const PerformanceActionPtr& action);
  // Plays the unread children of an action, at most `damagecount` life changes per call.
  void DealChildAction(const PerformanceActionPtr& parentAction, uint32_t damagecount, int32_t mutilateStep);
  void DealChangeAttribute(const FPAChangeAttribute& _changeAttribute, int32_t _mutilateDamageStep);
  void ReCaculateActorBehaviour(int32_t fightUnitIndex);
  void NotifyUIFighterUpdateFightState(int32_t targetIndex);
  // A skill's performance has ended.
  void OnPlayEnd();
  void CloseEXUI();
  void OnPopDamage(Values values);
  void PerformanceHandler(Values values);

  // --- what the fight client asks of the presentation ---
  [[nodiscard]] bool HasGiantOfGroup(int32_t group) const override;
  void SetCameraRollAround(bool enabled) override;
  void ShowHiddenBuildings() override;
  // Moves the scene camera to the stage camera; without either, `done` runs at once (logged).
  void MoveCameraToStage(float seconds, std::function<void()> done) override;
  // -1: no active giant. Else the group's giant becomes the active one with the stage camera as
  // the third extra camera; with `lockCamera` the stage keeps the offset to the giant and the
  // camera locks on it.
  void FocusGiant(int32_t group, bool lockCamera) override;
  // The scene camera that screen taps are cast from; null without one. Borrowed: valid while the
  // scene camera lives.
  [[nodiscard]] engine::Camera* ClickScreenCamera() override;
  // The group of the giant whose body collider that is; -1 when it belongs to no giant.
  [[nodiscard]] int32_t GiantGroupOfCollider(const engine::Collider& collider) const override;
  // The giant whose data belongs to that group, or null. Valid while the giant's object lives
  // (hold an engine::Ref to keep it).
  [[nodiscard]] GiantBattleController* GiantOfGroup(int32_t group) const;

  // --- skill stages ---
  // The model of a unit index: the hero model in use, else the giant owning that part; null when
  // none. Valid while the model's object lives.
  Game::Creature* GetTargetByIndex(int32_t index) const;
  // The models of the action's targets in target order; targets without a model are skipped.
  std::vector<engine::Ref<Game::Creature>> PopTargetsFromFightUnit(const FPACastSkill& action) const;
  // The unit of the target owning the first model of combatUnits that is a T of entity type
  // entityDef; null when none. Nothing is removed from the list.
  template <class T>
  std::shared_ptr<FightUnit> PopFirstFightUnit(const FPACastSkill& action,
                                               const std::vector<engine::Ref<Game::Creature>>& combatUnits,
                                               Game::EntityType entityDef) const;
  // The skill's stage mark; "" when the skills row is missing.
  std::string WrappedGetSkillInfo(int32_t skillID);
  // The index of the first unit of the group, or -1.
  int32_t AutoSelectPart(int32_t groupIndex) override;
  // The stage name of a hero's cast on the attacked giant part (may be null); "" when the skill
  // has no row or no mark.
  std::string HumanStageName(const FPACastSkill& action, const std::shared_ptr<FightUnit>& giantPart);
  // The stage name of a giant's cast on the attacked hero (may be null).
  std::string GiantStageName(const FPACastSkill& action, const std::shared_ptr<FightUnit>& attackedHero);

  // Where a stage plays: its origin and rotation, the battle area (null for none) and whether it
  // plays in the special space.
  struct StagePlacement {
    engine::Vec3 origin;
    engine::Quat rotation = engine::Quat::Identity();
    BattleAreaInfo* area = nullptr;
    bool special = false;
  };
  // Starts a cast's performance (the action is already waiting on waitPlayEndActions): swaps to
  // the card models, closes the target selection, shows the cut-in of a hero's skill and plays
  // the stage 2.8 s (scaled) later, or at once.
  void CastSkillAction(const std::shared_ptr<FPACastSkill>& castSkillAction);
  void HumanCastSkill(const std::shared_ptr<FPACastSkill>& action);
  void GiantCastSkill(const std::shared_ptr<FPACastSkill>& action);
  // A hero's stage: the special space for any skill but a normal attack, else the move zone's
  // centre turned as the shadow caster (or the caster) with the battle area. Enters the special
  // camera settings and sets isSpecStage for the special space; shows the area shadow otherwise.
  StagePlacement HumanStagePlacement(int32_t skillID, Game::Creature* shadowCaster, Game::Creature* caster);
  // A giant's stage: the special space only with EnterSpecialSpace 1 (isSpecStage unchanged).
  StagePlacement GiantStagePlacement(int32_t skillID, Game::Creature* attacker);
  void CommonStageStart(Game::Creature* attacker, const std::vector<engine::Ref<Game::Creature>>& allActors,
                        int32_t skillID);
  void CommonStageEnd(Game::Creature* attacker, const std::vector<engine::Ref<Game::Creature>>& allActors);
  void GotoSpecStageSetting();
  void ExistSpecStageSetting();
  void StopCameraCtrl();
  void StartCameraCtrl();
  // Starts the playback at a random anchor (the engine's generator), or at 0.1 s without one.
  void StagePlayBackCtrl(ActorTimeLineStage* stage);
  // A taunt marker over the source's head; a target taunted again loses its earlier marker.
  void OnTauntStateAdd(int32_t tauntSrc, int32_t tauntTarget);
  void OnTauntStateRemove(int32_t tauntSrc, int32_t tauntTarget);

  // --- models: creation ---
  // Builds the card and flying models of a new fight on the children of "heroesPosition" below
  // "FightArea_" + fightAreaId; every card model made, and every stage copy, is appended to
  // `list`. A second call only moves the models already made.
  void InitHeroInfo(int32_t fightAreaId, const std::vector<std::shared_ptr<FightUnit>>& herosInfo,
                    std::vector<engine::Ref<engine::SceneObject>>& list);
  // Builds the giants of the area on their markers ("monsterPos_" + 0 when a marker is
  // missing); every model made is appended to `list`. Missing scene objects are logged.
  void InitGiantInfo(const std::shared_ptr<Dungeon::DAFightArea>& fightArea,
                     std::vector<engine::Ref<engine::SceneObject>>& list);
  // A hero enters slot posIndex (a hero already there loses its models first); the hero list
  // is announced 0.3 s (scaled) later, also when no model could be made.
  void CreateNewHero(const std::shared_ptr<FightUnit>& heroFightUnit, int32_t posIndex);
  // A giant enters at marker posIndex of the fight's area and starts idling or patrolling.
  void CreateNewGiant(const std::shared_ptr<GorunData>& goruninfo, int32_t posIndex);
  // Destroys the models of the hero with that unit index and clears its entries (found by the
  // unit index, so a swapped slot never loses another hero's model); false when it had none.
  bool RemoveHeroModels(int32_t unitIndex);
  // Completes a stage's actor list: the scene camera's creature first, duplicates dropped, and
  // every actor on the character layer. Nothing without a scene camera.
  void GenerateActors(std::vector<engine::Ref<Game::Creature>>& actorObjects);
  void WrappedPushPlayerPatrolState();
  void WrappedPushGorunPatrolState();
  // Patrols the hero along the path (speed 50, turning 180); nothing without a hero, machine or
  // path.
  void PlayerPushPatrolState(HeroBattleController* hero, std::shared_ptr<std::vector<engine::Vec3>> pathNodes);
  // A 60 m giant idles, any other patrols inside the box (speed 3.5, turning 65).
  void GorunPushPatrolState(GiantBattleController* gorun, engine::Collider* moveBoundsBoxCollider);
  static EGorunSize GetSizeType(int32_t sizeType);
  // The unit's player UUID, or "" for an unknown index.
  std::string GetPlayerUUIDByUnitIndex(int32_t index) const;
  // The unit index a model stands for (a giant's head and neck), or -1.
  int32_t GetIndexByCreature(Game::Creature* creature) const;
  // True when no living player unit still has to act this round.
  bool isPlayRoundEnd() const;
  const std::vector<std::shared_ptr<FightUnit>>& _TeamPlayer() const;
  const std::vector<std::shared_ptr<FightUnit>>& _TeamEnemy() const;

  // --- the fight-calculation view over this component's copies ---
  std::shared_ptr<FightUnit> GetOneUnitByFilter(const FightUnitFilterRule& filter) override;
  FightUnitList& GetSomeUnitsByFilter(const FightUnitFilterRule& filter, FightUnitList& sortList) override;
  using FightCalculateInterface::GetSomeUnitsByFilter;
  bool IsPlayerUnit(int32_t index) const override;
  bool IsSameTeam(int32_t aIndex, int32_t bIndex) const override;
  bool IsLived(int32_t index) const override;
  bool IsLiveAndNotYetAction(int32_t index) const override;
  bool IsSameGroup(int32_t index, int32_t otherIndex) const override;
  bool IsSameColumn(int32_t index, int32_t otherIndex) const override;
  bool IsSameRow(int32_t index, int32_t otherIndex) const override;
  // The unit of this component's copy with that unit index, or null.
  std::shared_ptr<FightUnit> GetUnitByIndex(int32_t index) const;

  // --- models: deaths and revivals ---
  // A unit left the fight: a hero's models go, a giant's part breaks or, for its head and neck,
  // the giant dies. True when a giant's death performance started.
  bool FightUnitDead(const FPAActorLeave& action);
  // Destroys the dead hero's models and removes its entries, found by its unit index; always
  // false.
  bool PlayHumanDeadStage(const std::shared_ptr<FightUnit>& unit);
  // Enters the giant's death state; false without a giant or its machine, when refused, or when
  // the death is over at once (nothing to wait for).
  bool PlayGiantDeadStage(const std::shared_ptr<FightUnit>& unit, GiantBattleController* giant);
  // The death's smoke: the fall effect of the giant's size, then what OnDeadEnd does.
  void OnDeadSmoke(GiantBattleController* targetGiant);
  // The end of a giant's death: a fight already decided lets its queue go on.
  void OnDeadEnd(GiantBattleController* targetGiant);
  void ReviveHero(const FPAActorRevive& actorRevive);
  // The giant of the revived unit's group is made again on its marker, unless it still stands.
  void ReviveOneGiant(const std::shared_ptr<Dungeon::DAFightArea>& fightArea, const FPAActorRevive& actorRevive);
  // Swaps two team slots and their stage models; false (nothing changed) for equal, negative or
  // out-of-team slots.
  bool ImplementHeroReFormation(int32_t oriIndex, int32_t desIndex) override;
  void HideAllCharacter();
  void ShowAllCharacter();
  // The giant one of whose body parts has that unit index; null when none.
  GiantBattleController* GetTargetGiant(int32_t index) const;
  // The smoke of a broken part (when IsHaveSmokeEffectGorun of the giant's size), once per part.
  void SetBrokenEffect(GiantBattleController* giant, GorunBody brokenPart);
  void ClearBrokenEffect(GiantBattleController* giant);
  // The smoke of a broken part (1 to 4) following its bone, by its effect id; -1 when the size
  // has no smoke for the part, the bone is missing or nothing was spawned.
  int32_t AddBrokenPartEffect(GiantBattleController* giant, GorunBody brokenPart);
  // The smoke effect of a broken part for the size; empty when there is none.
  std::string GetBrokenEffectPath(EGorunSize gorunSize, GorunBody brokenPart);
  // Whether giants of the size show smoke where a part broke (15 m giants only).
  bool IsHaveSmokeEffectGorun(EGorunSize gorunSize);

  engine::Component* mainActor() const;
  void set_mainActor(engine::Component* value);

  std::vector<std::string> m_loadAssetBundleList;
  engine::Ref<FightStage> fightStage;
  std::map<int32_t, engine::Ref<HeroBattleController>>* fightHeroes = &m_ownHeroes;
  std::map<int32_t, engine::Ref<HeroBattleController>> m_lowHeroes;
  std::map<int32_t, engine::Ref<HeroBattleController>> m_highHeroes;
  std::vector<engine::Ref<GiantBattleController>> gorunControllerList;
  std::vector<engine::Ref<engine::SceneObject>> delayDestroyGorun;
  FightClient* fightClient = nullptr;
  int32_t idBGM = -9;
  engine::Ref<DialogUI> m_dialogUI;
  int32_t fightUniqueID = 0;
  std::shared_ptr<Dungeon::DAFightArea> baseAreaData;
  std::string sceneName;
  engine::Ref<BattleAreaInfo> battleAreaInfo;
  std::string mCurrentConsolePlayerUUID;
  int32_t _MaxRound = -1;
  std::shared_ptr<const engine::AnimatorController> _StageTargetController;
  engine::Ref<engine::Camera> _SceneCamera;
  float _SceneCameraOrigClippingPlanesFar = 1000;
  bool _SceneRenderFog = true;
  bool _IsPlayingStory = false;
  FightResult _FightResult = FightResult::StillFight;
  bool _ShowFinishUI = false;
  bool _OnGetBattleOverData = false;
  FightPerformanceType _ResultFightPerformanceType = FightPerformanceType::FPT_Unknow;
  std::optional<std::vector<Value>> _BattleOverData;
  bool _IsStartFighting = false;
  std::vector<TauntPair> mTauntEffectList;
  engine::Vec3 GorunEffectOffset{0, 0, 1};
  engine::Vec3 HeroEffectOffset{-1, 0, 0.7f};
  std::vector<engine::Ref<engine::SceneObject>> heroesModel;
  std::vector<std::shared_ptr<FightUnit>> modleData;
  std::vector<std::shared_ptr<FightUnit>> sourceData;
  std::vector<std::shared_ptr<FightUnit>> teamPlayer;
  std::vector<std::shared_ptr<FightUnit>> teamEnemy;
  bool isPlayAnimation = false;
  bool isReciveNewActionExceptCreate = false;
  std::string mLastFightPerformanceActionType;
  // A first-in first-out list that keeps its storage once drained, so a warm queue takes no
  // allocation per action.
  class ActionQueue {
   public:
    bool empty() const;
    size_t size() const;
    void push_back(PerformanceActionPtr action);
    PerformanceActionPtr pop_front();
    void clear();

   private:
    std::vector<PerformanceActionPtr> m_items;
    size_t m_head = 0;
  };
  ActionQueue actionQueue;
  std::stack<PerformanceActionPtr> waitPlayEndActions;
  float m_fieldOfViewBeforeStageStart = 60;
  std::set<std::string> m_playedStageMark;
  bool m_newRound = true;
  bool isSpecStage = false;
  engine::Ref<GiantBattleController> curDeadGiant;
  int32_t _LastGainDeadTag = 0;
  std::map<GiantBattleController*, std::map<GorunBody, int32_t>> dictBrokenEffect;
  engine::Ref<GiantBattleController> currentLockGiant;
  PerformanceActionPtr preSkillAction;
  int32_t qteResultCount = 0;
  std::vector<int32_t> jumpDeadAnimation;
  int32_t playedEffecId = -1;

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  // One handler per known action type; Unknown for a name none of them takes.
  enum class ActionKind : uint8_t {
    Unknown, FPANewFight, FPAFightResult, FPASupportHero, FPAPlayerEnter, FPAGorunEnter, FPAActorLeave,
    FPAActorRevive, FPACastSkill, FPAChangeAttribute, FPAActionState, FPAPowerSkillActionState, FPANewRound,
    FPANewPlayerRound, FPANewAnemyRound, FPAAddState, FPARemoveState, FPAStateLifeCounterChange, FPAStateSpecialAdd,
  };
  struct ActionTypeInfo {
    std::string name;
    ActionKind kind = ActionKind::Unknown;
  };
  // The type name and handler of the action's class, looked up once per class.
  static const ActionTypeInfo& TypeInfoOf(const FightPerformanceAction& action);
  bool DealStateAction(const PerformanceActionPtr& action, ActionKind kind);
  bool DealNewFight(const FPANewFight& action);
  bool DealFightResult(const FPAFightResult& action);
  void DealSupportHero(const FPASupportHero& action);
  void DealGorunEnter(const FPAGorunEnter& action);
  void DealCastSkill(const PerformanceActionPtr& action);
  void DealNewPlayerRound(const FPANewPlayerRound& action);
  bool DealNewAnemyRound();
  void OnStateFlagsChanged(const FightState& state, int32_t unitIndex);

  engine::Ref<engine::Component> _mainActor;
  std::map<int32_t, engine::Ref<HeroBattleController>> m_ownHeroes;
};

}  // namespace yarv
