// FightPerformance: receiving the performance actions, the per-frame step that plays them and
// the handlers of each action type.
#include <algorithm>
#include <deque>
#include <typeinfo>
#include <utility>
#include <vector>
#include <unordered_map>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/FightMoveCache.h"
#include "fightview/FightPerformance.h"
#include "fightview/FightPerformanceLife.h"
#include "fightview/SceneCamera.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "session/ClientPlayerData.h"
#include "entity/BehaviourStates.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// Takes the performance actions of a fight, queues them and plays them one after another on the
// scene, the UI and the client's copy of the fight states. OnReciveAction appends to the queue,
// and OnUpdate drains it through DealAction until a handler returns true, which means that a play
// is running and isPlayAnimation blocks the queue. A skill cast also goes onto waitPlayEndActions;
// attribute changes and added states that arrive meanwhile become its children instead of queue
// entries. Those children are dealt by OnPopDamage during the play or by OnPlayEnd when it
// finishes, and the read flag keeps a child from being dealt twice. The queue is released when the
// last waiting cast is popped, or by a timer after the enemy round banner.
constexpr std::string_view kCastSkill = "FPACastSkill";
constexpr const char* kGiantHitSmoke = "effects/Gorun_HitSmoke_01";

// The animator on the object or the nearest one above it; null when none.
engine::Animator* AnimatorAbove(engine::SceneObject* object) {
  for (engine::Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
    if (auto* animator = t->Object()->GetComponent<engine::Animator>()) return animator;
  return nullptr;
}

// Gives null for a null action and for an object of another class. The kind is found by the
// action's name, so the handlers still check the result of this cast before using it.
template <class T>
const T* As(const PerformanceActionPtr& action) {
  return dynamic_cast<const T*>(action.get());
}

// A missing unit becomes -1, which the handlers pass on to GetUnitByIndex and check for a null
// result.
int32_t IndexOf(const PerformanceUnitPtr& unit) { return unit ? unit->index : -1; }

bool HasFlag(const FightState& state, FightStateFlag flag) {
  const auto v = static_cast<int32_t>(flag);
  return std::find(state.m_stateFlags.begin(), state.m_stateFlags.end(), v) != state.m_stateFlags.end();
}

}  // namespace

// Finds the name and kind of an action's class. The first action of a class asks for its name and
// looks the kind up; later ones are matched by their type record. A name absent from the table is
// stored as Unknown, so that lookup is not repeated either.
const FightPerformance::ActionTypeInfo& FightPerformance::TypeInfoOf(const FightPerformanceAction& action) {
  YARV_HOTFIX_AS(const ActionTypeInfo&, "FightPerformance.TypeInfoOf", &action);
  static const std::unordered_map<std::string_view, ActionKind> kinds{
      {"FPANewFight", ActionKind::FPANewFight},
      {"FPAFightResult", ActionKind::FPAFightResult},
      {"FPASupportHero", ActionKind::FPASupportHero},
      {"FPAPlayerEnter", ActionKind::FPAPlayerEnter},
      {"FPAGorunEnter", ActionKind::FPAGorunEnter},
      {"FPAActorLeave", ActionKind::FPAActorLeave},
      {"FPAActorRevive", ActionKind::FPAActorRevive},
      {"FPACastSkill", ActionKind::FPACastSkill},
      {"FPAChangeAttribute", ActionKind::FPAChangeAttribute},
      {"FPAActionState", ActionKind::FPAActionState},
      {"FPAPowerSkillActionState", ActionKind::FPAPowerSkillActionState},
      {"FPANewRound", ActionKind::FPANewRound},
      {"FPANewPlayerRound", ActionKind::FPANewPlayerRound},
      {"FPANewAnemyRound", ActionKind::FPANewAnemyRound},
      {"FPAAddState", ActionKind::FPAAddState},
      {"FPARemoveState", ActionKind::FPARemoveState},
      {"FPAStateLifeCounterChange", ActionKind::FPAStateLifeCounterChange},
      {"FPAStateSpecialAdd", ActionKind::FPAStateSpecialAdd},
  };
  // The name of a class never changes: it is asked once per class, so dealing an action
  // allocates nothing. A short list searched by type identity beats hashing the class name.
  static std::deque<ActionTypeInfo> infos;
  // Holds pointers into infos. A deque does not move its elements when it grows at the end, so
  // these pointers and the references handed to callers stay valid; a vector in its place would
  // break them.
  static std::vector<std::pair<const std::type_info*, const ActionTypeInfo*>> byClass;
  const std::type_info& type = typeid(action);
  for (const auto& [key, info] : byClass)
    if (key == &type) return *info;
  for (const auto& [key, info] : byClass)
    if (*key == type) {  // the same class seen through another library's type record
      byClass.emplace_back(&type, info);
      return *info;
    }
  ActionTypeInfo& info = infos.emplace_back();
  info.name = action.GetActionType();
  auto kind = kinds.find(info.name);
  info.kind = kind == kinds.end() ? ActionKind::Unknown : kind->second;
  byClass.emplace_back(&type, &info);
  return info;
}

// Files a new action either as a child of the cast now playing or at the end of the queue.
void FightPerformance::OnReciveAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("FightPerformance.OnReciveAction", this, action);
  if (!action) return;
  const ActionTypeInfo& info = TypeInfoOf(*action);
  mLastFightPerformanceActionType = info.name;
  // OnUpdate uses this flag to report once that the received actions have been played. Creating
  // the fight does not count as such an action.
  if (info.kind != ActionKind::FPANewFight) isReciveNewActionExceptCreate = true;
  // A life change that comes while a skill plays has to show at the skill's damage cue, not after
  // the stage, so it is attached to the cast on top of the stack. Other kinds keep their place in
  // the queue.
  if (!waitPlayEndActions.empty() &&
      (info.kind == ActionKind::FPAChangeAttribute || info.kind == ActionKind::FPAAddState)) {
    const PerformanceActionPtr& top = waitPlayEndActions.top();
    if (top && TypeInfoOf(*top).name == kCastSkill) {
      top->AddChilcAction(action);
      return;
    }
  }
  actionQueue.push_back(action);
}

void FightPerformance::OnUpdate() {
  YARV_HOTFIX_VOID("FightPerformance.OnUpdate", this);
  // While a play runs nothing is dealt, but actions can still arrive and wait in the queue.
  if (isPlayAnimation) return;
  if (!actionQueue.empty()) {
    while (!actionQueue.empty()) {
      PerformanceActionPtr action = actionQueue.pop_front();
      // Set before the deal: a play that ends within it (a stage that cannot load) clears it.
      isPlayAnimation = true;
      // True means that the action started something that must finish first, so the rest of the
      // queue waits. If the play already ended inside the deal, isPlayAnimation is false again and
      // the next update goes on.
      if (DealAction(action)) return;
    }
    // Reached when no dealt action held the queue, so the flag set before the last deal must be
    // taken back or no later update would run.
    isPlayAnimation = false;
    return;
  }
  // This is reached on an update that finds the queue already empty, not on the one that drained
  // it. The flag is cleared before the call, so actions received during it are reported in their
  // turn.
  if (isReciveNewActionExceptCreate) {
    isReciveNewActionExceptCreate = false;
    if (fightClient) fightClient->OnOneActionEnd(mLastFightPerformanceActionType);
  }
}

// Deals one action from the queue. The result tells OnUpdate whether to stop: true holds the queue
// until something clears isPlayAnimation, false lets the next action follow in the same frame.
bool FightPerformance::DealAction(const PerformanceActionPtr& action) {
  YARV_HOTFIX("FightPerformance.DealAction", this, action);
  if (!action) {
    LogUtils::LogError("action no deal fuction");
    return false;
  }
  EventCenter* bus = EventCenter::Instance();
  bus->SendNotify(EEventKey::CSE_Fight_FightPerformanceAction, {Value(action)});
  // Marked before the handler runs; an action of unknown kind has the mark taken back.
  action->SetReadFlag(true);
  const ActionKind kind = TypeInfoOf(*action).kind;
  switch (kind) {
    case ActionKind::Unknown:
      action->SetReadFlag(false);
      LogUtils::LogError("action no deal fuction");
      return false;
    case ActionKind::FPANewFight:
      return As<FPANewFight>(action) ? DealNewFight(*As<FPANewFight>(action)) : false;
    case ActionKind::FPAFightResult:
      return As<FPAFightResult>(action) ? DealFightResult(*As<FPAFightResult>(action)) : false;
    case ActionKind::FPASupportHero:
      if (auto* a = As<FPASupportHero>(action)) DealSupportHero(*a);
      return false;
    case ActionKind::FPAPlayerEnter:
      if (auto* a = As<FPAPlayerEnter>(action)) CreateNewHero(a->actionUnit, a->posIndex);
      return false;
    case ActionKind::FPAGorunEnter:
      if (auto* a = As<FPAGorunEnter>(action)) DealGorunEnter(*a);
      return false;
    case ActionKind::FPAActorLeave:
      if (auto* a = As<FPAActorLeave>(action)) {
        FightUnitDead(*a);
        if (FightStage* stage = fightStage.get()) stage->ImplementHeroDeadStatus(IndexOf(a->actionUnit));
      }
      return false;
    case ActionKind::FPAActorRevive:
      if (auto* a = As<FPAActorRevive>(action)) {
        // The index decides which side the unit is on: a player unit gets its hero back, anything
        // else is revived as a giant in baseAreaData.
        if (IsPlayerUnit(IndexOf(a->actionUnit)))
          ReviveHero(*a);
        else
          ReviveOneGiant(baseAreaData, *a);
      }
      return false;
    case ActionKind::FPACastSkill:
      DealCastSkill(action);
      // A cast holds the queue until OnPlayEnd has popped the last waiting action.
      return true;
    case ActionKind::FPAChangeAttribute:
      if (auto* a = As<FPAChangeAttribute>(action)) DealChangeAttribute(*a, 0);
      return false;
    case ActionKind::FPAActionState:
    case ActionKind::FPAPowerSkillActionState:
    case ActionKind::FPAAddState:
    case ActionKind::FPARemoveState:
    case ActionKind::FPAStateLifeCounterChange:
    case ActionKind::FPAStateSpecialAdd:
      return DealStateAction(action, kind);
    case ActionKind::FPANewRound:
      // Round banners stop once a result is known. The random stage choice is cleared with each
      // new round shown.
      if (auto* a = As<FPANewRound>(action); a && _FightResult == FightResult::StillFight) {
        bus->SendNotify(EEventKey::CSE_Fight_Round_Change, {Value("OnlyShowRound"), Value(a->round), Value(a->MaxRound)});
        ActorTimeLineStage::ClearRandomStageIndex();
      }
      return false;
    case ActionKind::FPANewPlayerRound:
      if (auto* a = As<FPANewPlayerRound>(action)) DealNewPlayerRound(*a);
      return false;
    case ActionKind::FPANewAnemyRound:
      return DealNewAnemyRound();
  }
  return false;
}

// The action-state and state actions, shared by DealAction (only while the fight goes on for the
// state actions) and DealChildAction (always).
bool FightPerformance::DealStateAction(const PerformanceActionPtr& action, ActionKind kind) {
  // Applies one state action to the client's state manager and tells the UI. It returns false in
  // each case, so a state action does not hold the queue. Neither this method nor DealAction
  // checks _FightResult before these changes.
  YARV_HOTFIX("FightPerformance.DealStateAction", this, action, static_cast<int32_t>(kind));
  FightStateManagerClient* mirror = FightStateManagerClient::Instance();
  switch (kind) {
    case ActionKind::FPAActionState:
      if (auto* a = As<FPAActionState>(action)) {
        const int32_t index = IndexOf(a->actionUnit);
        // The unit is updated before the client is told, so a listener that reads it sees the new
        // value. The client is told even if the unit is not found.
        if (auto unit = GetUnitByIndex(index)) unit->isActionCompleted = a->isActionCompleted;
        if (fightClient) fightClient->OnPlayAnimationOK(index);
      }
      return false;
    case ActionKind::FPAPowerSkillActionState:
      if (auto* a = As<FPAPowerSkillActionState>(action)) {
        const int32_t index = IndexOf(a->actionUnit);
        if (auto unit = GetUnitByIndex(index)) unit->isPowerSkillActionCompleted = a->isCompleted;
        if (fightClient) fightClient->OnPlayAnimationOK(index);
      }
      return false;
    case ActionKind::FPAAddState:
      if (auto* a = As<FPAAddState>(action)) {
        FightStatePtr state = mirror->CreateFightStateByScriptName(a->stateID);
        // A state ID for which no state can be created is dropped here, without an event.
        if (!state) return false;
        // The state is filled in completely before AddState, so the manager does not receive one
        // without its owner or unique ID.
        state->FightUniqueID = fightUniqueID;
        state->FightUnitIndex = IndexOf(a->target);
        state->StateID = a->stateID;
        state->StateUniqueID = a->stateUniqueID;
        state->isStateClient = true;
        mirror->AddState(state);
        EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Add_State, {Value(state->FightUnitIndex),
                                                                             Value(a->stateID), Value(state->IsDisplayOnUI)});
      }
      return false;
    case ActionKind::FPARemoveState:
      if (auto* a = As<FPARemoveState>(action)) {
        // Fetched before the removal because its flags and unit index are needed afterwards. The
        // notifications must follow the removal: ReCaculateActorBehaviour asks the manager which
        // states remain, and would otherwise still find the one being removed.
        FightStatePtr state = mirror->GetStateByUniqueID(a->stateUniqueID);
        mirror->RemoveState(a->stateUniqueID);
        if (state) {
          OnStateFlagsChanged(*state, state->FightUnitIndex);
          NotifyUIFighterUpdateFightState(state->FightUnitIndex);
        }
      }
      return false;
    case ActionKind::FPAStateLifeCounterChange:
      if (auto* a = As<FPAStateLifeCounterChange>(action))
        if (FightStatePtr state = mirror->GetStateByUniqueID(a->stateUniqueID)) {
          // The action carries the new counter itself, not a difference, so it replaces the old
          // value.
          state->m_lifeCounter = a->lifeConter;
          EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_FightStateChange, {Value(state)});
        }
      return false;
    case ActionKind::FPAStateSpecialAdd:
      if (auto* a = As<FPAStateSpecialAdd>(action))
        if (FightStatePtr state = mirror->GetStateByUniqueID(a->stateUniqueID)) {
          // The flag is added first because OnStateFlagsChanged looks at the state's own flags to
          // decide what to refresh.
          state->AddFlag(a->flag);
          OnStateFlagsChanged(*state, state->FightUnitIndex);
        }
      return false;
    default:
      return false;
  }
}

// Refreshes what depends on a state's flags. The caller must have changed the state manager
// already, since the behaviour is worked out from the manager and not from the state passed in;
// that state only tells which refresh is needed.
void FightPerformance::OnStateFlagsChanged(const FightState& state, int32_t unitIndex) {
  YARV_HOTFIX_VOID("FightPerformance.OnStateFlagsChanged", this, &state, unitIndex);
  if (HasFlag(state, FightStateFlag::Taunt))
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_TauntChange, {Value(unitIndex)});
  if (HasFlag(state, FightStateFlag::Stun) || HasFlag(state, FightStateFlag::Blood)) ReCaculateActorBehaviour(unitIndex);
}

// Sets up the data of the fight, then the models, then the UI, and calls ReadyToFight last. The
// result is _IsPlayingStory, so a running story holds the queue.
bool FightPerformance::DealNewFight(const FPANewFight& action) {
  YARV_HOTFIX("FightPerformance.DealNewFight", this, &action);
  _FightResult = FightResult::StillFight;
  fightUniqueID = action.fightUniqueID;
  // sourceData is appended to, players first and then enemies, while the two team lists are
  // replaced.
  sourceData.insert(sourceData.end(), action.player.begin(), action.player.end());
  sourceData.insert(sourceData.end(), action.enemy.begin(), action.enemy.end());
  teamPlayer = action.player;
  teamEnemy = action.enemy;
  // Without an area no models are built, but the rest of the set-up still runs.
  if (action.mFightArea) {
    std::vector<engine::Ref<engine::SceneObject>> list;
    InitHeroInfo(action.mFightArea->mAreaID, action.player, list);
    InitGiantInfo(action.mFightArea, list);
    // Heroes and giants were collected in the same list, so one pass moves all of their objects to
    // the character layer.
    for (const auto& object : list)
      if (engine::SceneObject* o = object.get()) ComponentExtention::SetLayer(o, CommonGlobal::UnitySetting::Layer_Character, true);
  } else {
    LogUtils::LogError("FPANewFight without a fight area: no models are built");
  }
  EventCenter* bus = EventCenter::Instance();
  bus->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(action.enemy)});
  // The move cache calls back when it is ready, which may be after this object is gone, so the
  // callback holds a Ref and checks it. Patrol states are pushed there and not here because they
  // wait for the cache.
  engine::Ref<FightPerformance> self(this);
  FightMoveCache::Create([self](FightMoveCache*) {
    if (FightPerformance* p = self.get()) {
      p->WrappedPushPlayerPatrolState();
      p->WrappedPushGorunPatrolState();
    }
  });
  _MaxRound = action.MaxRound;
  // The first banner shows round 1 directly; later ones take their number from FPANewRound.
  bus->SendNotify(EEventKey::CSE_Fight_Round_Change, {Value("OnlyShowRound"), Value(1), Value(_MaxRound)});
  bus->SendNotify(EEventKey::Fight_NoticeResourceLoaded);
  ReadyToFight();
  return _IsPlayingStory;
}

bool FightPerformance::DealFightResult(const FPAFightResult& action) {
  YARV_HOTFIX("FightPerformance.DealFightResult", this, &action);
  // In this dungeon the result is not recorded, so _FightResult stays as it was and the checks for
  // StillFight go on passing.
  if (Global::curDungeonID == 1) return false;
  _FightResult = static_cast<FightResult>(action.fightResult);
  if (_FightResult == FightResult::Win)
    if (FightStage* stage = fightStage.get()) stage->VictoryStatus();
  ImplementFinishFight();
  // A giant's death still playing holds the queue until its end (OnDeadEnd).
  if (!curDeadGiant.get()) return false;
  if (CommonEffect::CommonEffectManager::Inited()) CommonEffect::CommonEffectManager::Instance()->ForceSetBuildingVisable();
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* runState = runFsm ? runFsm->CurrentState() : nullptr;
  const bool superGiant =
      runState && runState->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState);
  if (superGiant || Global::curDungeonID == 1101002)
    if (SceneCamera* camera = SceneCamera::sceneCamera())
      if (FightStage* stage = fightStage.get())
        camera->SetExCamera(stage->stageCamera.get(), SceneCamera::ECameraSequence::Third, true);
  // Holds the queue while the dead giant is still set.
  return true;
}

void FightPerformance::DealSupportHero(const FPASupportHero& action) {
  YARV_HOTFIX_VOID("FightPerformance.DealSupportHero", this, &action);
  if (!Scheduler::Inited()) return;
  // The panel opens 0.6 seconds later and loads asynchronously, when the action may no longer
  // exist, so both callbacks carry a copy.
  const FPASupportHero hero = action;
  Scheduler::Instance()->WaitTime(0.6f, [hero] {
    // Checked when the delay is over, because the UI may have been closed in the meantime.
    if (!YarvGame::UIManager::Inited() || !YarvGame::UIManager::Instance()->inited) return;
    YarvGame::UIManager::Instance()->GetAsync(
        "NewHeroShowUI",
        [hero](UIBase* panel) {
          if (!panel) return;
          EventCenter::Instance()->SendNotify(EEventKey::Fight_GoSupportHeroHintPanel,
                                              {Value(hero.cardID), Value(hero.cardLife), Value(hero.cardMaxLife),
                                               Value(hero.cardPower), Value(hero.cardLevel)});
        },
        true, false, {Value(), Value(hero.cardID), Value("SupportHeroStatus")});
  });
}

void FightPerformance::DealGorunEnter(const FPAGorunEnter& action) {
  YARV_HOTFIX_VOID("FightPerformance.DealGorunEnter", this, &action);
  // All parts of the giant join sourceData, but only the first part takes the slot in teamEnemy.
  sourceData.insert(sourceData.end(), action.bodys.begin(), action.bodys.end());
  // With three enemy slots, positions 0 to 2 are accepted. A position outside them, or a giant
  // without parts, is logged and leaves teamEnemy unchanged, but the model is still created below.
  if (action.posIndex < 0 || static_cast<size_t>(action.posIndex) >= teamEnemy.size() || action.bodys.empty()) {
    LogUtils::LogError("FightPerformance: giant enters outside the enemy slots: " + std::to_string(action.posIndex));
  } else {
    teamEnemy[action.posIndex] = action.bodys[0];
  }
  if (action.m_isSummon)
    if (auto core = FightCoreManager::Instance()->GetCore(fightUniqueID)) core->ReleaseSummonCheckPosIndex(action.posIndex);
  CreateNewGiant(action.gorundata, action.posIndex);
  // Sent after the slot is filled so that listeners receive the team with the new giant in it.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(teamEnemy)});
}

void FightPerformance::DealCastSkill(const PerformanceActionPtr& action) {
  YARV_HOTFIX_VOID("FightPerformance.DealCastSkill", this, action);
  // Pushed before the cast starts: a stage that ends at once calls OnPlayEnd inside
  // CastSkillAction, and that has to find this action on the stack to pop it and release the
  // queue.
  waitPlayEndActions.push(action);
  auto* cast = As<FPACastSkill>(action);
  if (!cast) return;
  CastSkillAction(std::dynamic_pointer_cast<FPACastSkill>(action));
  std::vector<std::string> uuids;
  int32_t unitId = -1;
  const int32_t caster = IndexOf(cast->actionUnit);
  EventCenter* bus = EventCenter::Instance();
  // An index without a unit gives an empty text, which both branches below leave out of the list.
  auto uuidOf = [this](int32_t index) {
    auto unit = GetUnitByIndex(index);
    return unit ? unit->mPlayerUUID : std::string();
  };
  // For a hero's skill the list names the caster's player alone, and the giant's UI gets the first
  // target, or -1 when there is none.
  if (IsPlayerUnit(caster)) {
    bus->SendNotify(EEventKey::CSE_Fight_CastSkillForUI, {Value(caster)});
    bus->SendNotify(EEventKey::CSE_Fight_GorunCastSkillForUI,
                    {Value(cast->targets.empty() ? -1 : IndexOf(cast->targets[0]))});
    if (std::string uuid = uuidOf(caster); !uuid.empty()) uuids.push_back(std::move(uuid));
    if (auto unit = GetUnitByIndex(caster)) unitId = unit->ID;
  } else {
    for (const auto& target : cast->targets) {
      const int32_t index = IndexOf(target);
      std::string uuid = uuidOf(index);
      // Each player is listed once, however many of their heroes are hit: targets owned by A, A
      // and B give [A, B].
      if (uuid.empty() || std::find(uuids.begin(), uuids.end(), uuid) != uuids.end()) continue;
      uuids.push_back(std::move(uuid));
      // The ID comes from the first listed target that has a unit; later targets do not replace
      // it.
      if (unitId < 0)
        if (auto unit = GetUnitByIndex(index)) unitId = unit->ID;
    }
    bus->SendNotify(EEventKey::CSE_Fight_GorunCastSkillForUI, {Value(caster)});
  }
  bus->SendNotify(EEventKey::Fight_QTEOperationPlayerUUID, {Value(unitId), Value::Boxed(std::move(uuids))});
  bus->SendNotify(EEventKey::SetGuideSkillID, {Value(cast->skillID)});
  bus->SendNotify(EEventKey::GuideCheck);
}

void FightPerformance::DealNewPlayerRound(const FPANewPlayerRound& action) {
  YARV_HOTFIX_VOID("FightPerformance.DealNewPlayerRound", this, &action);
  if (CommonEffect::CommonEffectManager::Inited()) CommonEffect::CommonEffectManager::Instance()->ForceSetBuildingVisable();
  if (_FightResult != FightResult::StillFight) return;
  // A round without a target player clears the name, so no player from an earlier round stays in
  // control.
  mCurrentConsolePlayerUUID = action.mTargetPlayerUUID.value_or(std::string());
  EventCenter* bus = EventCenter::Instance();
  // The new round banner and the guide cue are for the local player's own turn. The event after
  // this block is sent whichever player's turn it is.
  if (action.mTargetPlayerUUID && ClientPlayerData::Inited() &&
      *action.mTargetPlayerUUID == ClientPlayerData::Instance()->PlayerUUID()) {
    bus->SendNotify(EEventKey::CSE_Fight_Round_Change, {Value("NewRound"), Value(0)});
    if (Scheduler::Inited())
      Scheduler::Instance()->WaitNextFrame([] {
        EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification, {Value("NewPlayerFightRound")});
      });
  }
  bus->SendNotify(EEventKey::CSE_FromUI_BackStage);
}

bool FightPerformance::DealNewAnemyRound() {
  YARV_HOTFIX("FightPerformance.DealNewAnemyRound", this);
  if (_FightResult != FightResult::StillFight) return true;
  if (CommonEffect::CommonEffectManager::Inited()) CommonEffect::CommonEffectManager::Instance()->ForceSetBuildingVisable();
  mCurrentConsolePlayerUUID.clear();
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Round_Change, {Value("EnemyRound"), Value(0)});
  // The banner holds the queue for 1.3 seconds, and then this timer clears isPlayAnimation so that
  // the enemy's actions can follow. The Ref covers the case that the performance is destroyed
  // before that.
  engine::Ref<FightPerformance> self(this);
  if (Scheduler::Inited())
    Scheduler::Instance()->WaitTime(1.3f, [self] {
      if (FightPerformance* p = self.get()) p->isPlayAnimation = false;
    });
  return true;
}

// Deals the unread children of an action. At most damagecount life changes are dealt in one call;
// other attribute changes and state actions are not counted. With a count of 1 and two life
// changes, the first is dealt and the second stays unread for the next cue or the end of the play.
void FightPerformance::DealChildAction(const PerformanceActionPtr& parentAction, uint32_t damagecount,
                                       int32_t mutilateStep) {
  YARV_HOTFIX_VOID("FightPerformance.DealChildAction", this, parentAction, damagecount, mutilateStep);
  if (!parentAction) return;
  uint32_t dealt = 0;
  // Index walk: a child dealt here may not add children, but the list is read by position anyway.
  for (size_t i = 0; i < parentAction->childActions.size(); ++i) {
    PerformanceActionPtr child = parentAction->childActions[i];
    // A child dealt at an earlier damage cue is passed over, which is why OnPlayEnd can go through
    // the same list again.
    if (!child || child->ReadFlag()) continue;
    child->SetReadFlag(true);
    const ActionKind kind = TypeInfoOf(*child).kind;
    switch (kind) {
      case ActionKind::FPAChangeAttribute:
        if (auto* change = As<FPAChangeAttribute>(child)) {
          const bool life = change->attribute == Attribute::Life;
          if (life && dealt >= damagecount) {
            // The mark is taken back so that a later call still finds this damage. The loop goes
            // on, so state actions listed after it are dealt now.
            child->SetReadFlag(false);
            break;
          }
          if (life) ++dealt;
          DealChangeAttribute(*change, mutilateStep);
        }
        break;
      case ActionKind::FPAActionState:
      case ActionKind::FPAPowerSkillActionState:
      case ActionKind::FPAAddState:
      case ActionKind::FPARemoveState:
      case ActionKind::FPAStateLifeCounterChange:
      case ActionKind::FPAStateSpecialAdd:
        DealStateAction(child, kind);
        break;
      default:
        // A kind that cannot be played as a child is left unread.
        child->SetReadFlag(false);
        break;
    }
  }
}

void FightPerformance::DealChangeAttribute(const FPAChangeAttribute& _changeAttribute, int32_t _mutilateDamageStep) {
  YARV_HOTFIX_VOID("FightPerformance.DealChangeAttribute", this, &_changeAttribute, _mutilateDamageStep);
  // The unit is updated before the event goes out, and it takes curValue, the resulting total;
  // showValue is just the number displayed. A target that is not found is ignored.
  const int32_t index = IndexOf(_changeAttribute.target);
  std::shared_ptr<FightUnit> unit = GetUnitByIndex(index);
  if (!unit) return;
  const auto& c = _changeAttribute;
  EventCenter* bus = EventCenter::Instance();
  switch (c.attribute) {
    case Attribute::PowerPool:
      unit->powerPool = c.curValue;
      bus->SendNotify(EEventKey::CSE_Fight_PowerPool,
                      {Value(c.showValue), Value(c.isCritical), Value(c.m_isParry), Value(c.isPersisit), Value(index)});
      break;
    case Attribute::Power:
      unit->power = c.curValue;
      bus->SendNotify(EEventKey::CSE_Fight_Power,
                      {Value(c.showValue), Value(c.isCritical), Value(c.m_isParry), Value(c.isPersisit), Value(index)});
      break;
    case Attribute::Life: {
      unit->life = c.curValue;
      // One life change can be shown as several hits. A showValue of 100 over 4 steps sends 25
      // four times; the quotient is cut to a whole number, so 10 over 3 steps sends 3 each time.
      // Counts below 2 send the full value once. The unit's life is set once in either case.
      const int32_t steps = _mutilateDamageStep >= 2 ? _mutilateDamageStep : 1;
      const auto shown = steps >= 2 ? static_cast<int32_t>(static_cast<float>(c.showValue) / static_cast<float>(steps))
                                    : c.showValue;
      for (int32_t i = 0; i < steps; ++i)
        bus->SendNotify(EEventKey::CSE_Fight_Damage,
                        {Value(shown), Value(c.isCritical), Value(c.m_isParry), Value(c.isPersisit), Value(index)});
      // Triggered once per change, after all of its damage events, however many steps were shown.
      if (auto core = FightCoreManager::Instance()->GetCore(fightUniqueID))
        core->StateTrigger(FightStateTriggerKey::OnUnitAfterHurt, Value());
      break;
    }
    default:
      break;
  }
}

// Brings a unit's behaviour and smoke effect in line with the states the manager now holds for it.
// It works from the present states alone, so it can be called after a state is added or removed,
// as long as the manager was changed first.
void FightPerformance::ReCaculateActorBehaviour(int32_t fightUnitIndex) {
  YARV_HOTFIX_VOID("FightPerformance.ReCaculateActorBehaviour", this, fightUnitIndex);
  FightStateManagerClient* mirror = FightStateManagerClient::Instance();
  const bool stunned = mirror->IsHaveState(fightUnitIndex, FightStateFlag::Stun);
  // A unit with a hero model is a hero; any other model is the giant one of whose parts it is.
  GiantBattleController* giant = fightHeroes->contains(fightUnitIndex) ? nullptr : GetTargetGiant(fightUnitIndex);
  if (!giant) {
    // Heroes are driven through the stage. During a special stage the stun is not played, but
    // returning to the ready pose is still allowed.
    FightStage* stage = fightStage.get();
    if (!stage || !IsPlayerUnit(fightUnitIndex)) return;
    if (!stunned)
      stage->ActorReadyToFight(fightUnitIndex);
    else if (!isSpecStage)
      stage->ActorStun(fightUnitIndex);
    return;
  }
  const std::shared_ptr<Game::FSM::EntityFSM>& fsm = giant->FSM;
  if (!stunned) {
    if (fsm) {
      fsm->EndState(Game::FSM::EntityState::Stun);
      // A giant that still has a Patrol or Idle state goes on with it; pushing another would stack
      // a second movement state.
      if (!fsm->ContainsStateID(Game::FSM::EntityState::Patrol) && !fsm->ContainsStateID(Game::FSM::EntityState::Idle))
        GorunPushPatrolState(giant, fightmodels::MoveBounds());
    }
  } else if (!isSpecStage) {
    if (fsm) {
      // Movement is ended before the stun is pushed so that the giant does not go on walking while
      // stunned. Patrol is pushed again in the branch above when the stun is over.
      const Game::FSM::EntityState moving[] = {Game::FSM::EntityState::Patrol, Game::FSM::EntityState::Idle};
      fsm->EndStates(moving);
      fsm->TryPushState(std::make_shared<Game::FSM::GorunStunState>(giant));
    }
    // Played on the animator even if the giant has no state machine.
    if (engine::Animator* animator = AnimatorAbove(giant->Object())) animator->Play("Stun", 0);
  }
  engine::Animator* animator = AnimatorAbove(giant->Object());
  if (!animator || !CommonEffect::CommonEffectManager::Inited()) return;
  CommonEffect::CommonEffectManager* effects = CommonEffect::CommonEffectManager::Instance();
  const bool hurt =
      mirror->IsHaveState(fightUnitIndex, FightStateFlag::Hurted) || mirror->IsHaveState(fightUnitIndex, FightStateFlag::Blood);
  if (hurt) {
    engine::Transform* bone = giant->CachedTransform()->Find("Bip001");
    // An ID of -1 means that no smoke is playing. The check keeps repeated calls for a hurt giant
    // from starting another effect on top of the first. The smoke starts 5 units along the world z
    // axis from the bone.
    if (bone && playedEffecId == -1)
      playedEffecId = effects->PlayEffect(kGiantHitSmoke, std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr,
                                          bone->Position() + engine::Vec3{0, 0, 5}, false, {}, bone, engine::Vec3::One());
  } else if (playedEffecId != -1) {
    // Neither Hurted nor Blood is left on the unit, so the smoke is stopped and the ID reset to
    // let a later wound start it again.
    effects->StopEffect(playedEffecId);
    playedEffecId = -1;
  }
}

void FightPerformance::NotifyUIFighterUpdateFightState(int32_t targetIndex) {
  YARV_HOTFIX_VOID("FightPerformance.NotifyUIFighterUpdateFightState", this, targetIndex);
  EventCenter::Instance()->SendNotify(EEventKey::Fight_UpdateFighterFightStateUIInfo, {Value(targetIndex)});
}

// Finishes the cast on top of the stack. Damage that no cue has shown is dealt here, so a stage
// without a damage cue still applies its results.
void FightPerformance::OnPlayEnd() {
  YARV_HOTFIX_VOID("FightPerformance.OnPlayEnd", this);
  if (!waitPlayEndActions.empty()) {
    PerformanceActionPtr top = waitPlayEndActions.top();
    // Popped before its children are dealt, so an action that arrives during the deal is not
    // attached to a cast that is already over.
    waitPlayEndActions.pop();
    DealChildAction(top, 999, 1);
    // Casts can be nested. With two waiting, the first end leaves one on the stack and the queue
    // stays blocked; the second end releases it.
    if (waitPlayEndActions.empty()) isPlayAnimation = false;
  }
  // Sent even when no action was waiting.
  EventCenter::Instance()->SendNotify(EEventKey::Fight_StageFinish);
}

void FightPerformance::CloseEXUI() {
  YARV_HOTFIX_VOID("FightPerformance.CloseEXUI", this);
  EventCenter::Instance()->SendNotify(EEventKey::BOSS_CloseBOSSTips);
}

// Shows damage of the current cast at a cue from its stage. The cast stays on the stack, so
// whatever this leaves unread is picked up by a later cue or by OnPlayEnd. Without a waiting cast
// the cue does nothing.
void FightPerformance::OnPopDamage(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.OnPopDamage", this, values);
  if (waitPlayEndActions.empty() || values.empty()) return;
  // The kind may come as a number or as the enum itself; anything else is ignored.
  std::optional<double> kind = values[0].AsNumber();
  if (!kind) {
    if (auto popup = values[0].Get<PopupType>()) kind = static_cast<double>(static_cast<int32_t>(*popup));
  }
  if (!kind) return;
  int32_t steps = 1;
  if (values.size() > 1)
    if (auto n = values[1].AsNumber()) steps = static_cast<int32_t>(*n);
  // A missing, zero or negative step count is treated as a single hit.
  if (steps < 1) steps = 1;
  const PerformanceActionPtr top = waitPlayEndActions.top();
  // Pop_One deals one life change and Pop_All up to 999. A cue with 3 steps therefore splits each
  // life change it deals into three shown hits.
  if (*kind == static_cast<double>(PopupType::Pop_One)) DealChildAction(top, 1, steps);
  else if (*kind == static_cast<double>(PopupType::Pop_All)) DealChildAction(top, 999, steps);
}

void FightPerformance::PerformanceHandler(Values values) {
  YARV_HOTFIX_VOID("FightPerformance.PerformanceHandler", this, values);
  // Grades apply to a hero as main actor; with any other actor, or none, the event is ignored.
  auto* hero = dynamic_cast<HeroBattleController*>(mainActor());
  if (!hero || values.empty()) return;
  // The grade is accepted as the enum or as a number. Any other value returns without changing the
  // hero or telling the UI.
  if (auto grade = values[0].Get<PerformanceType>()) {
    hero->performtype = *grade;
  } else if (auto n = values[0].AsNumber()) {
    hero->performtype = static_cast<PerformanceType>(static_cast<int32_t>(*n));
  } else {
    return;
  }
  EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_Performance, {Value(hero->carrer), Value(hero->performtype)});
}

}  // namespace yarv
