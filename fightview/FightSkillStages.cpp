// Skill stages: the models of a cast's units, the choice of the stage that shows it, its
// placement, the callbacks around it, and the taunt markers.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "engine/Engine.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/CombatDataDispatcher.h"
#include "fightview/FightMoveCache.h"
#include "fightview/FightPerformance.h"
#include "fightview/MonsterEx.h"
#include "fightview/SceneCamera.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "entity/BehaviourStates.h"
#include "ui/DialogUI.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"

namespace yarv {

namespace {

// HumanStageName chooses the stage for this skill type by the number of targets, unless the game
// is in the super giant state.
constexpr int32_t kAreaSkillType = 5;
// Time between the start of the cut-in and the HumanCastSkill call that follows it; the characters
// stay unhidden until it has passed.
constexpr float kCutInDelay = 2.8f;
// Start point for a stage that lists no start anchors of its own.
constexpr float kStageStartTime = 0.1f;
// Set by GotoSpecStageSetting; ExistSpecStageSetting puts back the value kept in
// _SceneCameraOrigClippingPlanesFar.
constexpr float kSpecStageFarClip = 4000;
constexpr int kStageViewLayer = 0;
constexpr int kHiddenJetLayer = 9;
constexpr const char* kTauntEffectPath = "effects/ChaoFeng_01";

// Does nothing until the effect manager is initialized. OnTauntStateAdd can also pass -1 here, the
// id of an effect that did not start.
void StopMarker(int32_t id) {
  if (CommonEffect::CommonEffectManager::Inited()) CommonEffect::CommonEffectManager::Instance()->StopEffect(id);
}

using ActorRefs = std::vector<engine::Ref<Game::Creature>>;

// A missing unit becomes -1, so callers can pass the result straight to the index lookups without
// a null test of their own.
int32_t IndexOfUnit(const PerformanceUnitPtr& unit) { return unit ? unit->index : -1; }

// False when there is no run state machine or it has no current state, so callers then take the
// ordinary path.
bool InSuperGiantState() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* runState = runFsm ? runFsm->CurrentState() : nullptr;
  return runState && runState->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState);
}

// Text made only of blanks gives an empty view. Otherwise the length counts both end characters:
// for "  a b " the first kept position is 2 and the last is 4, so 4 - 2 + 1 = 3 characters remain.
// The view points into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The first non-empty entry of a ";"-separated list; "" when all are empty.
std::string FirstNonEmptyEntry(std::string_view list) {
  // Only the ends of the whole list are trimmed; blanks beside an inner separator stay part of
  // their entry.
  list = Trimmed(list);
  while (!list.empty()) {
    const size_t cut = list.find(';');
    const std::string_view entry = list.substr(0, cut);
    // For ";;A;B" the first two passes find an empty entry and drop one separator each, and the
    // third returns "A".
    if (!entry.empty()) return std::string(entry);
    if (cut == std::string_view::npos) break;
    list.remove_prefix(cut + 1);
  }
  return {};
}

// The rows under a stage mark of a table keyed by mark; null when none.
template <class Table>
const typename Table::ValueType* RowsOfMark(const std::string& mark) {
  // The pointer handed back points into the cached table itself, so it is for immediate use and
  // not for keeping.
  const auto& rows = Table::Instance()->m_cachedDataTable;
  if (!rows) return nullptr;
  auto it = rows->find(mark);
  return it == rows->end() ? nullptr : &it->second;
}

// Null when no move cache exists. The placement methods then leave the origin at its default, and
// CommonStageEnd passes the null on to GorunPushPatrolState.
engine::Collider* MoveZone() {
  FightMoveCache* cache = FightMoveCache::instance.get();
  return cache ? cache->m_MoveBoundsBoxCollider.get() : nullptr;
}

// Normal, combo and area skills show a cut-in.
bool HasCutIn(const DataBase::skills::Row& row) {
  // A missing row counts as a skill without a cut-in, so CastSkillAction goes on directly.
  return row && (row->SkillType == 2 || row->SkillType == 3 || row->SkillType == 5);
}

// Called in pairs with opposite flags, so that one of the two hero model sets is shown while the
// other is hidden. Jet effects are moved by layer in addition to the active flag. Entries whose
// model or scene object is gone are skipped.
void ShowModels(std::map<int32_t, engine::Ref<HeroBattleController>>& models, bool show) {
  for (auto& [index, model] : models) {
    HeroBattleController* hero = model.get();
    if (!hero || !hero->Object()) continue;
    hero->Object()->SetActive(show);
    hero->LayerJetEffect(show ? kStageViewLayer : kHiddenJetLayer);
  }
}

}  // namespace

// Heroes are looked up first, in whichever model set fightHeroes points at, so the same index
// gives a high model during a cast and a low one after CommonStageEnd. An entry whose model is
// gone falls through to the giants, as does an unknown index.
Game::Creature* FightPerformance::GetTargetByIndex(int32_t index) const {
  YARV_HOTFIX("FightPerformance.GetTargetByIndex", this, index);
  if (fightHeroes) {
    if (auto it = fightHeroes->find(index); it != fightHeroes->end() && it->second.get()) return it->second.get();
  }
  return GetTargetGiant(index);
}

// Targets without a model are left out, so positions here need not match those in action.targets:
// for targets A, B, C where B has no model the result is A, C. Code that needs the unit behind a
// model has to map it back, as PopFirstFightUnit does.
std::vector<engine::Ref<Game::Creature>> FightPerformance::PopTargetsFromFightUnit(const FPACastSkill& action) const {
  YARV_HOTFIX_AS(std::vector<engine::Ref<Game::Creature>>, "FightPerformance.PopTargetsFromFightUnit", this, &action);
  std::vector<engine::Ref<Game::Creature>> models;
  for (const auto& target : action.targets)
    if (Game::Creature* model = GetTargetByIndex(IndexOfUnit(target))) models.emplace_back(model);
  return models;
}

// Finds the first model of the wanted kind and maps it back to its fight unit by asking which
// target resolves to that same model. Nothing is removed from either list. Null means that no
// model of that kind is among the targets.
template <class T>
std::shared_ptr<FightUnit> FightPerformance::PopFirstFightUnit(const FPACastSkill& action,
                                                               const std::vector<engine::Ref<Game::Creature>>& combatUnits,
                                                               Game::EntityType entityDef) const {
  YARV_HOTFIX("FightPerformance.PopFirstFightUnit", this, &action, &combatUnits, entityDef);
  for (const auto& ref : combatUnits) {
    Game::Creature* model = ref.get();
    // Both the declared entity type and the real C++ type have to match, so a model that only
    // reports the right type is passed over.
    if (!model || model->GetEntityType() != entityDef || !dynamic_cast<T*>(model)) continue;
    // The target the model stands for, also when earlier targets have no model.
    for (const auto& target : action.targets)
      if (GetTargetByIndex(IndexOfUnit(target)) == model) return GetUnitByIndex(IndexOfUnit(target));
  }
  return nullptr;
}

// The template body is in this .cpp, so other source files can link only to the kinds instantiated
// here. Using it elsewhere with another controller type needs a further line.
template std::shared_ptr<FightUnit> FightPerformance::PopFirstFightUnit<HeroBattleController>(
    const FPACastSkill&, const std::vector<engine::Ref<Game::Creature>>&, Game::EntityType) const;
template std::shared_ptr<FightUnit> FightPerformance::PopFirstFightUnit<GiantBattleController>(
    const FPACastSkill&, const std::vector<engine::Ref<Game::Creature>>&, Game::EntityType) const;

// An unknown skill and a row with an empty stage look the same to the caller: both give an empty
// string.
std::string FightPerformance::WrappedGetSkillInfo(int32_t skillID) {
  YARV_HOTFIX("FightPerformance.WrappedGetSkillInfo", this, skillID);
  auto row = DataBase::skills::Instance()->GetData(skillID);
  return row ? row->StageDefine : std::string();
}

// Gives -1 when the filter finds no unit, the same mark for "nobody" that IndexOfUnit uses.
int32_t FightPerformance::AutoSelectPart(int32_t groupIndex) {
  YARV_HOTFIX("FightPerformance.AutoSelectPart", this, groupIndex);
  auto unit = GetOneUnitByFilter(IntendedGroupIndexFileterGroup(groupIndex));
  return unit ? unit->index : -1;
}

// Starts from the skill's own stage name and refines it through one of two tables: by target count
// for area skills, by giant size for hits on a head. Where a table has no fitting row the base
// name is kept. Only a missing skill row or an empty stage name gives an empty result.
std::string FightPerformance::HumanStageName(const FPACastSkill& action, const std::shared_ptr<FightUnit>& giantPart) {
  YARV_HOTFIX("FightPerformance.HumanStageName", this, &action, giantPart);
  auto row = DataBase::skills::Instance()->GetData(action.skillID);
  if (!row) return {};
  std::string name = row->StageDefine;
  if (name.empty()) {
    LogUtils::LogWarning("Human Attack Has No Stage!!");
    return name;
  }
  // In the super giant state an area skill skips the count table and is treated like the other
  // skills below.
  if (row->SkillType == kAreaSkillType && !InSuperGiantState()) {
    const auto* byCount = DataBase::aoestagedefine::Instance()->GetData(name);
    if (!byCount) return name;
    // Counts the action's targets, including those without a model, so it can exceed the number of
    // target actors on the stage. With three targets the row under key 3 is used.
    const auto count = static_cast<int32_t>(action.targets.size());
    if (auto it = byCount->find(count); it != byCount->end() && it->second) return it->second->Stage;
    LogUtils::LogError("aoestagedefine has no row for the target count");
    LogUtils::LogError(name);
    LogUtils::LogError(std::to_string(count));
    return name;
  }
  if (!giantPart || !giantPart->config) return name;
  const auto size = static_cast<int32_t>(GetSizeType(giantPart->config->Stature));
  const auto* bySize = RowsOfMark<DataBase::HumanBattleStageDefine>(name);
  if (!bySize) return name;
  auto it = bySize->find(size);
  if (it == bySize->end() || !it->second || it->second->Stage.empty()) return name;
  // The size table applies only when the unit hit is the head and neck part; a hit on another part
  // keeps the base name even if a row for the size exists.
  if (giantPart->config->BodyParts != static_cast<int32_t>(GorunBody::HeadAndNeck)) return name;
  // The cell may list several stages: "A;B" gives A, and a cell holding only separators falls back
  // to the base name.
  std::string entry = FirstNonEmptyEntry(it->second->Stage);
  return entry.empty() ? name : entry;
}

// The special stage depends on the config ID of the first hero hit. With no hero among the
// targets, no config or no row for that ID, the skill's own stage name is used.
std::string FightPerformance::GiantStageName(const FPACastSkill& action, const std::shared_ptr<FightUnit>& attackedHero) {
  YARV_HOTFIX("FightPerformance.GiantStageName", this, &action, attackedHero);
  std::string name = WrappedGetSkillInfo(action.skillID);
  if (name.empty()) {
    LogUtils::LogWarning("Gorun Attack Has No Stage!!");
    return name;
  }
  if (!attackedHero || !attackedHero->config) return name;
  const auto* byHero = RowsOfMark<DataBase::GorunBattleStageDefine>(name);
  if (!byHero) return name;
  auto it = byHero->find(attackedHero->config->ID);
  return it != byHero->end() && it->second ? it->second->Stage : name;
}

// Entry point of a staged cast. It switches to the high models, then hands over to HumanCastSkill
// or GiantCastSkill, at once or after a cut-in. CommonStageEnd undoes the model switch when the
// stage is over.
void FightPerformance::CastSkillAction(const std::shared_ptr<FPACastSkill>& castSkillAction) {
  YARV_HOTFIX_VOID("FightPerformance.CastSkillAction", this, castSkillAction);
  if (!castSkillAction) return;
  ShowModels(m_lowHeroes, false);
  ShowModels(m_highHeroes, true);
  // Has to happen before the casts below look up actors; otherwise GetTargetByIndex would return
  // the low models that were just hidden.
  fightHeroes = &m_highHeroes;
  const int32_t caster = IndexOfUnit(castSkillAction->actionUnit);
  auto unit = GetUnitByIndex(caster);
  // A caster without a unit or config is treated as a hero; only a known size other than human
  // leads to GiantCastSkill.
  const bool heroCaster = !unit || !unit->config || GetSizeType(unit->config->Stature) == EGorunSize::TS_HumanSize;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_SetSelectPanel, {Value(false)});
  auto row = DataBase::skills::Instance()->GetData(castSkillAction->skillID);
  DialogUI* dialog = m_dialogUI.get();
  if (dialog && HasCutIn(row) && heroCaster) {
    const bool isHero = fightHeroes->contains(caster);
    dialog->ShowSkillEffect(unit && unit->config ? unit->config->ID : 0, castSkillAction->skillID, isHero);
    // The timer may outlive the component: it holds a handle that reads null once it is gone.
    engine::Ref<FightPerformance> self(this);
    if (Scheduler::Inited())
      Scheduler::Instance()->WaitTime(kCutInDelay, [self, castSkillAction] {
        if (FightPerformance* p = self.get()) {
          p->HideAllCharacter();
          p->HumanCastSkill(castSkillAction);
        }
      });
    // The timer above carries the cast on, so falling through here would play it a second time and
    // hide the characters during the cut-in.
    return;
  }
  HideAllCharacter();
  if (heroCaster) HumanCastSkill(castSkillAction);
  else GiantCastSkill(castSkillAction);
}

// Collects the actors, picks stage and placement, and starts the stage with three callbacks:
// start, closing curtain and end. The end callback reaches CommonStageEnd, which reports the
// action as finished through OnPlayEnd.
void FightPerformance::HumanCastSkill(const std::shared_ptr<FPACastSkill>& action) {
  YARV_HOTFIX_VOID("FightPerformance.HumanCastSkill", this, action);
  if (!action) return;
  HeroBattleController* caster = nullptr;
  if (auto it = fightHeroes->find(IndexOfUnit(action->actionUnit)); it != fightHeroes->end()) caster = it->second.get();
  ActorRefs combatUnits = PopTargetsFromFightUnit(*action);
  // Read while the list still holds targets only; after the insertion below, the front may be the
  // caster.
  Game::Creature* shadowCaster = combatUnits.empty() ? nullptr : combatUnits.front().get();
  auto giantPart = PopFirstFightUnit<GiantBattleController>(*action, combatUnits, Game::EntityType::Gorun);
  // With a giant among the targets the caster goes second, otherwise first: G, H becomes G,
  // caster, H, while H1, H2 becomes caster, H1, H2. The offset of 1 stays in range because a found
  // giant means the list is not empty.
  combatUnits.insert(combatUnits.begin() + (giantPart ? 1 : 0), engine::Ref<Game::Creature>(caster));
  GenerateActors(combatUnits);
  const int32_t skillID = action->skillID;
  if (!DataBase::skills::Instance()->GetData(skillID)) {
    LogUtils::LogError("action.skillID_Error:" + std::to_string(skillID));
    // No stage is started on this path, so no end callback will come and the action has to be
    // closed here.
    OnPlayEnd();
    return;
  }
  const std::string stageName = HumanStageName(*action, giantPart);
  // More than a calculation: it can switch the camera and fog to the special stage, or set the
  // area shadow, before the stage starts.
  const StagePlacement place = HumanStagePlacement(skillID, shadowCaster, caster);
  engine::Ref<FightPerformance> self(this);
  engine::Ref<Game::Creature> casterRef(caster);
  // The stage player takes actors from its list; the callbacks keep the whole cast.
  auto cast = std::make_shared<ActorRefs>(combatUnits);
  ActorTimeLineStage::WrappedPlayStage(
      stageName, sceneName, place.area, place.origin, place.rotation, std::make_shared<ActorRefs>(combatUnits),
      [self, casterRef, cast, skillID](ActorTimeLineStage* stage) {
        FightPerformance* p = self.get();
        if (!p) return;
        p->set_mainActor(casterRef.get());
        p->CommonStageStart(casterRef.get(), *cast, skillID);
        // The common start work runs even without a stage; only the round flag and the choice of
        // start time depend on one.
        if (stage) {
          p->m_newRound = false;
          p->StagePlayBackCtrl(stage);
        }
      },
      [self](ActorTimeLineStage*) {
        if (FightPerformance* p = self.get(); p && p->fightClient) p->fightClient->OnOneStageComingCurtain();
      },
      [self, casterRef, cast](ActorTimeLineStage*) {
        FightPerformance* p = self.get();
        if (!p) return;
        // Reads the member that HumanStagePlacement set, and ExistSpecStageSetting clears it
        // again. An ordinary stage only drops its extra cameras.
        if (p->isSpecStage) p->ExistSpecStageSetting();
        else if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->ClearAllExCamera();
        p->set_mainActor(nullptr);
        p->CommonStageEnd(casterRef.get(), *cast);
      });
}

// Counterpart of HumanCastSkill for a giant. The attacker is placed first in the actor list, and
// the stage depends on the first hero hit.
void FightPerformance::GiantCastSkill(const std::shared_ptr<FPACastSkill>& action) {
  YARV_HOTFIX_VOID("FightPerformance.GiantCastSkill", this, action);
  m_newRound = true;
  GiantBattleController* attacker = action ? GetTargetGiant(IndexOfUnit(action->actionUnit)) : nullptr;
  // Also covers a null action. The action is closed at once because no stage will do it, and below
  // this point action is known to be set.
  if (!attacker) {
    OnPlayEnd();
    return;
  }
  ActorRefs combatUnits = PopTargetsFromFightUnit(*action);
  auto attackedHero = PopFirstFightUnit<HeroBattleController>(*action, combatUnits, Game::EntityType::Hero);
  combatUnits.insert(combatUnits.begin(), engine::Ref<Game::Creature>(attacker));
  GenerateActors(combatUnits);
  const int32_t skillID = action->skillID;
  const std::string stageName = GiantStageName(*action, attackedHero);
  const StagePlacement place = GiantStagePlacement(skillID, attacker);
  engine::Ref<FightPerformance> self(this);
  engine::Ref<Game::Creature> attackerRef(attacker);
  auto cast = std::make_shared<ActorRefs>(combatUnits);
  // GiantStagePlacement does not set isSpecStage, so the end callback carries its own copy of the
  // choice.
  const bool special = place.special;
  ActorTimeLineStage::WrappedPlayStage(
      stageName, sceneName, place.area, place.origin, place.rotation, std::make_shared<ActorRefs>(combatUnits),
      [self, attackerRef, cast, skillID](ActorTimeLineStage* stage) {
        FightPerformance* p = self.get();
        if (!p) return;
        p->CommonStageStart(attackerRef.get(), *cast, skillID);
        p->StagePlayBackCtrl(stage);
      },
      [self](ActorTimeLineStage*) {
        if (FightPerformance* p = self.get(); p && p->fightClient) p->fightClient->OnOneStageComingCurtain();
      },
      [self, attackerRef, cast, special](ActorTimeLineStage*) {
        FightPerformance* p = self.get();
        if (!p) return;
        if (special) p->ExistSpecStageSetting();
        else if (SceneCamera* camera = SceneCamera::sceneCamera()) camera->ClearAllExCamera();
        p->CommonStageEnd(attackerRef.get(), *cast);
      });
}

// A skill of type 0 plays in the battle area, and a known skill of another type plays at the fixed
// special position. Besides the result it changes state: the special branch alters camera, fog and
// isSpecStage, and the ordinary one sets the area shadow.
FightPerformance::StagePlacement FightPerformance::HumanStagePlacement(int32_t skillID, Game::Creature* shadowCaster,
                                                                       Game::Creature* caster) {
  YARV_HOTFIX_AS(StagePlacement, "FightPerformance.HumanStagePlacement", this, skillID, shadowCaster, caster);
  auto row = DataBase::skills::Instance()->GetData(skillID);
  StagePlacement place;
  if (row && row->SkillType != 0) {
    place.origin = _SpecStagePerformancePos;
    place.special = true;
    GotoSpecStageSetting();
    isSpecStage = true;
    return place;
  }
  if (engine::Collider* zone = MoveZone()) place.origin = zone->WorldCenter();
  // The stage turns with the first target's model, or with the caster when no target has one. With
  // neither, the default rotation stays.
  if (Game::Creature* turn = shadowCaster ? shadowCaster : caster) place.rotation = turn->Object()->GetTransform()->Rotation();
  ShowAreaShadow(shadowCaster);
  if (!isSpecStage) place.area = battleAreaInfo.get();
  return place;
}

// Here the EnterSpecialSpace column decides, not the skill type. In the battle area the stage
// turns with the attacker, whereas a human cast prefers the first target.
FightPerformance::StagePlacement FightPerformance::GiantStagePlacement(int32_t skillID, Game::Creature* attacker) {
  YARV_HOTFIX_AS(StagePlacement, "FightPerformance.GiantStagePlacement", this, skillID, attacker);
  auto row = DataBase::skills::Instance()->GetData(skillID);
  StagePlacement place;
  if (row && row->EnterSpecialSpace == 1) {
    place.origin = _SpecStagePerformancePos;
    place.special = true;
    GotoSpecStageSetting();
    return place;
  }
  ShowAreaShadow(attacker);
  if (engine::Collider* zone = MoveZone()) place.origin = zone->WorldCenter();
  if (attacker) place.rotation = attacker->Object()->GetTransform()->Rotation();
  place.area = battleAreaInfo.get();
  return place;
}

// Puts the actors into the battle state and takes the camera from the player. The camera and
// combat data steps run even when the event centre is not initialized; only the state changes are
// skipped.
void FightPerformance::CommonStageStart(Game::Creature* attacker, const std::vector<engine::Ref<Game::Creature>>& allActors,
                                        int32_t skillID) {
  YARV_HOTFIX_VOID("FightPerformance.CommonStageStart", this, attacker, &allActors, skillID);
  if (EventCenter::Inited())
    for (const auto& ref : allActors)
      if (Game::Creature* actor = ref.get(); actor && actor->FSM)
        (void)actor->FSM->EnterState(std::make_shared<Game::FSM::EntityBattleState>(actor));
  StopCameraCtrl();
  CombatDataDispatcher::Instance()->ListenNewCombat(skillID, nullptr, nullptr, true);
}

// Reverses CastSkillAction and CommonStageStart: low models back, camera control back, actors out
// of battle and on to patrol where allowed. Old combat data is cleared before OnPlayEnd reports
// the action as finished.
void FightPerformance::CommonStageEnd(Game::Creature* attacker, const std::vector<engine::Ref<Game::Creature>>& allActors) {
  YARV_HOTFIX_VOID("FightPerformance.CommonStageEnd", this, attacker, &allActors);
  ShowModels(m_lowHeroes, true);
  ShowModels(m_highHeroes, false);
  // From here on GetTargetByIndex finds the low models again. The actors in the list are still the
  // ones that played the stage.
  fightHeroes = &m_lowHeroes;
  StartCameraCtrl();
  if (EventCenter::Inited()) {
    FightMoveCache* cache = FightMoveCache::instance.get();
    for (const auto& ref : allActors) {
      Game::Creature* actor = ref.get();
      if (!actor || !actor->FSM) continue;
      // Battle is ended before CanPushState is asked about patrol, so the answer is not given for
      // an actor still in battle.
      actor->FSM->EndState(Game::FSM::EntityState::Battle);
      if (auto* hero = dynamic_cast<HeroBattleController*>(actor)) {
        if (cache && actor->FSM->CanPushState(Game::FSM::EntityState::Patrol))
          PlayerPushPatrolState(hero, cache->heroRandomMovePath);
      } else if (auto* giant = dynamic_cast<GiantBattleController*>(actor)) {
        const MonsterEx* ex = giant->exInfo.get();
        auto follow = ex ? ex->followData() : nullptr;
        std::shared_ptr<ActorData> head;
        // A break anywhere in this chain leaves head null, and the giant then counts as not
        // skipped.
        if (follow && follow->data)
          if (auto it = follow->data->bodys.find(GorunBody::HeadAndNeck); it != follow->data->bodys.end()) head = it->second;
        const bool skipped =
            head && std::find(jumpDeadAnimation.begin(), jumpDeadAnimation.end(), head->serverIndex) != jumpDeadAnimation.end();
        // A giant whose head index was put in the list by AddTargetIndexToJumpDeadAnimation is not
        // sent on patrol. Its behaviour is still recalculated below.
        if (!skipped && actor->FSM->CanPushState(Game::FSM::EntityState::Patrol)) GorunPushPatrolState(giant, MoveZone());
      }
      ReCaculateActorBehaviour(GetIndexByCreature(actor));
    }
  }
  CombatDataDispatcher::Instance()->ClearOldCombatData();
  OnPlayEnd();
  ShowAreaShadow(nullptr);
}

// Overwrites the far clip and fog without saving them, so the originals must have been stored
// before the first call.
void FightPerformance::GotoSpecStageSetting() {
  YARV_HOTFIX_VOID("FightPerformance.GotoSpecStageSetting", this);
  if (engine::Camera* camera = _SceneCamera.get()) camera->farClipPlane = kSpecStageFarClip;
  engine::Engine::Current().Dev().scene.fog = false;
}

void FightPerformance::ExistSpecStageSetting() {
  YARV_HOTFIX_VOID("FightPerformance.ExistSpecStageSetting", this);
  SceneCamera* sceneCamera = SceneCamera::sceneCamera();
  engine::Camera* camera = _SceneCamera.get();
  // Without either camera nothing is restored, and isSpecStage keeps its value.
  if (!sceneCamera || !camera) return;
  sceneCamera->FlashScreen(0.5f, nullptr);
  camera->farClipPlane = _SceneCameraOrigClippingPlanesFar;
  engine::Engine::Current().Dev().scene.fog = _SceneRenderFog;
  isSpecStage = false;
}

void FightPerformance::StopCameraCtrl() {
  YARV_HOTFIX_VOID("FightPerformance.StopCameraCtrl", this);
  SceneCamera* sceneCamera = SceneCamera::sceneCamera();
  if (!sceneCamera) return;
  sceneCamera->SetEnabled(false);
  if (auto* roll = sceneCamera->CachedGameObject()->GetComponent<SceneCameraRollARound>()) roll->SetEnabled(false);
  // Remembered for StartCameraCtrl. A second call before the restore would store whatever the
  // field of view is by then.
  if (engine::Camera* camera = sceneCamera->mCamera.get()) m_fieldOfViewBeforeStageStart = camera->fieldOfView;
}

void FightPerformance::StartCameraCtrl() {
  YARV_HOTFIX_VOID("FightPerformance.StartCameraCtrl", this);
  SceneCamera* sceneCamera = SceneCamera::sceneCamera();
  if (!sceneCamera) return;
  sceneCamera->SetEnabled(true);
  // Puts back the view saved by StopCameraCtrl, so a change made to it during the stage does not
  // last.
  if (engine::Camera* camera = sceneCamera->mCamera.get()) camera->fieldOfView = m_fieldOfViewBeforeStageStart;
}

void FightPerformance::StagePlayBackCtrl(ActorTimeLineStage* stage) {
  YARV_HOTFIX_VOID("FightPerformance.StagePlayBackCtrl", this, stage);
  if (!stage) return;
  const auto& anchors = stage->playStartTimeAnchor;
  if (anchors.empty()) {
    stage->PlayBackToTime(kStageStartTime);
    return;
  }
  // Relies on an exclusive upper bound, since the result indexes the list directly: with 3 anchors
  // it has to be 0, 1 or 2. The empty list was handled above.
  const int32_t pick = engine::Random::Shared().Range(0, static_cast<int32_t>(anchors.size()));
  stage->PlayBackToTime(anchors[static_cast<size_t>(pick)]);
}

// Keeps at most one marker per taunted target by dropping earlier ones first, whoever the source
// was. With pairs (1,7) and (2,8) stored, adding source 3 for target 7 leaves (2,8) and (3,7).
void FightPerformance::OnTauntStateAdd(int32_t tauntSrc, int32_t tauntTarget) {
  YARV_HOTFIX_VOID("FightPerformance.OnTauntStateAdd", this, tauntSrc, tauntTarget);
  // Runs from the back so that an erase shifts only entries already visited. The test comes before
  // the decrement, so the unsigned index does not wrap inside the body: size 2 visits 1, then 0.
  for (size_t i = mTauntEffectList.size(); i-- > 0;) {
    if (mTauntEffectList[i].TauntTar != tauntTarget) continue;
    StopMarker(mTauntEffectList[i].TauntSrcEffectId);
    mTauntEffectList.erase(mTauntEffectList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  TauntPair pair;
  pair.TauntSrc = tauntSrc;
  pair.TauntTar = tauntTarget;
  engine::Transform* anchor = nullptr;
  engine::Vec3 offset;
  // A source that is not a giant, or has no model, takes the other branch, where the stage's own
  // object for that index supplies the head bone.
  if (auto* giant = dynamic_cast<GiantBattleController*>(GetTargetByIndex(tauntSrc))) {
    anchor = giant->CachedTransform()->Find(GorunHeadBonePath);
    offset = GorunEffectOffset;
  } else if (FightStage* stage = fightStage.get()) {
    if (engine::SceneObject* model = stage->GetActorGameObject(tauntSrc)) anchor = model->GetTransform()->Find(HeroHeadBonePath);
    offset = HeroEffectOffset;
  }
  // Without a head bone or an initialized effect manager no effect is played and the pair keeps
  // its default id.
  if (anchor && CommonEffect::CommonEffectManager::Inited())
    pair.TauntSrcEffectId = CommonEffect::CommonEffectManager::Instance()->PlayEffect(kTauntEffectPath, std::nullopt, anchor,
                                                                                      offset, std::nullopt, nullptr,
                                                                                      anchor->Position());
  // A pair with a failed effect is not stored. The target's earlier marker is already gone by now,
  // so it ends up with none.
  if (pair.TauntSrcEffectId == -1 || pair.TauntTarEffectId == -1) {
    StopMarker(pair.TauntSrcEffectId);
    return;
  }
  mTauntEffectList.push_back(pair);
}

// Both source and target must match. If 3 has replaced 1 as the source for target 7, a late
// removal of (1,7) finds nothing and the newer marker stays.
void FightPerformance::OnTauntStateRemove(int32_t tauntSrc, int32_t tauntTarget) {
  YARV_HOTFIX_VOID("FightPerformance.OnTauntStateRemove", this, tauntSrc, tauntTarget);
  for (size_t i = mTauntEffectList.size(); i-- > 0;) {
    const TauntPair& pair = mTauntEffectList[i];
    if (pair.TauntSrc != tauntSrc || pair.TauntTar != tauntTarget) continue;
    // Must come before the erase, because pair refers to the list element that the erase destroys.
    StopMarker(pair.TauntSrcEffectId);
    mTauntEffectList.erase(mTauntEffectList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace yarv
