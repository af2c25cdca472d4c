/*
 * Fills the stage's slots with copies of hero models and moves those copies between poses.
 * FirstShow and HeroesRescue clone a card model through FightStageActor, give the clone to the
 * slot's receiver, parent it under the slot's "Actor" child and record it with its unit in heroes.
 * Later calls about one hero search heroes by unit index, while ReadyToFight and
 * ImplementHeroReFormation start from the slots. The two records can differ: a dead hero leaves
 * heroes while its model stays in the slot. OnStart switches the slots off, so it has to run
 * before FirstShow switches them on.
 */
#include "fightview/FightStage.h"

#include <utility>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fightview/HeroBattleController.h"
#include "fightview/SceneCamera.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "entity/AnimatorEventDispatcher.h"

namespace yarv {

// The fields come from each class's TemplateFields. Runtime state such as heroes, isRegEvent and
// playedStunEffecId is not listed there and starts from its initializer in the class.
YARV_REGISTER_TEMPLATE_FIELDS(FightStage);
YARV_REGISTER_TEMPLATE_FIELDS(FightStageActor);
YARV_REGISTER_TEMPLATE_FIELDS(FightStageAnimationReceive);

namespace {

constexpr const char* kActorSlot = "Actor";

engine::Animator* FirstAnimator(engine::SceneObject* object) {
  if (!object) return nullptr;
  auto animators = object->GetComponentsInChildren<engine::Animator>(true);
  return animators.empty() ? nullptr : animators.front();
}

// Models hang below this child and not directly below the slot, so the slot's own clip and other
// children stay out of reach when models are searched or destroyed. A null slot or a missing child
// gives null, which the helpers below treat as nothing to do.
engine::Transform* ActorRoot(engine::Transform* slot) { return slot ? slot->Find(kActorSlot) : nullptr; }

engine::SceneObject* FirstModel(engine::Transform* slot) {
  engine::Transform* root = ActorRoot(slot);
  engine::Transform* child = root ? root->Child(0) : nullptr;
  return child ? child->Object() : nullptr;
}

// The destruction has to be immediate: each pass asks for Child(0) again, and a deferred destroy
// would keep returning the same child and never end the loop. With three models the loop destroys
// three times and stops when Child(0) gives null.
void DestroyModels(engine::Transform* slot) {
  engine::Transform* root = ActorRoot(slot);
  if (!root) return;
  while (engine::Transform* child = root->Child(0)) engine::Engine::Current().DestroyImmediate(child->Object());
}

// Puts the model under the slot's "Actor" with local position and rotation reset (and its scale
// too unless `keepScale`).
void PlaceModel(engine::SceneObject* model, engine::Transform* slot, bool keepScale) {
  engine::Transform* root = ActorRoot(slot);
  if (!model || !root) return;
  engine::Transform* t = model->GetTransform();
  // Read before the reparenting, so with keepScale the model ends with the local scale it had
  // under its former parent.
  const engine::Vec3 scale = t->LocalScale();
  t->SetParent(root, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quat::Identity());
  t->SetLocalScale(keepScale ? scale : engine::Vec3::One());
}

}  // namespace

// ---- FightStageAnimationReceive ----

void FightStageAnimationReceive::OnStart() {
  YARV_HOTFIX_VOID("FightStageAnimationReceive.OnStart", this);
  SetComponent();
}

// Fills just the references that are still empty. An animator already set through SetActor
// therefore survives a later OnStart. The clip's automatic play is switched off so that the slot
// moves when PlayStageAnimation is called.
void FightStageAnimationReceive::SetComponent() {
  YARV_HOTFIX_VOID("FightStageAnimationReceive.SetComponent", this);
  if (!animator.get()) animator = engine::Ref<engine::Animator>(FirstAnimator(Object()));
  if (!_Animation.get()) _Animation = engine::Ref<engine::Animation>(Object()->GetComponent<engine::Animation>());
  if (engine::Animation* clip = _Animation.get()) clip->playAutomatically = false;
}

// Unlike SetComponent, this overwrites references that are already set, so an animator chosen
// through SetActor gives way to the first one found below the slot.
void FightStageAnimationReceive::ReSetComponent() {
  YARV_HOTFIX_VOID("FightStageAnimationReceive.ReSetComponent", this);
  animator = engine::Ref<engine::Animator>(FirstAnimator(Object()));
  _Animation = engine::Ref<engine::Animation>(Object()->GetComponent<engine::Animation>());
}

// Looks on the actor object itself, not below it. A null actor clears the reference, after which
// PlayActor and ChangeParam do nothing; ImplementHeroReFormation uses this to detach both slots
// before the swap.
void FightStageAnimationReceive::SetActor(engine::SceneObject* actor) {
  YARV_HOTFIX_VOID("FightStageAnimationReceive.SetActor", this, actor);
  animator = engine::Ref<engine::Animator>(actor ? actor->GetComponent<engine::Animator>() : nullptr);
}

// Moves the slot, and the model with it as a descendant. The model's pose is driven separately,
// through the animator.
void FightStageAnimationReceive::PlayStageAnimation() {
  YARV_HOTFIX_VOID("FightStageAnimationReceive.PlayStageAnimation", this);
  if (engine::Animation* clip = _Animation.get()) clip->Play();
}

void FightStageAnimationReceive::PlayActor(const std::string& state) {
  YARV_HOTFIX_VOID("FightStageAnimationReceive.PlayActor", this, state);
  if (engine::Animator* a = animator.get()) a->Play(state);
}

void FightStageAnimationReceive::ChangeParam(const std::string& param) {
  YARV_HOTFIX_VOID("FightStageAnimationReceive.ChangeParam", this, param);
  if (engine::Animator* a = animator.get()) a->SetTrigger(param);
}

// ---- FightStageActor ----

engine::SceneObject* FightStageActor::CloneAndCreateStageActor(
    engine::SceneObject* inactor, std::shared_ptr<const engine::AnimatorController> controller) {
  // Returns null when there is no source or the copy fails, and both callers then leave the slot
  // empty. The source object keeps its own components; the removals below touch the copy.
  YARV_HOTFIX("FightStageActor.CloneAndCreateStageActor", inactor, controller);
  if (!inactor) return nullptr;
  engine::Engine& engine = inactor->GetEngine();
  engine::SceneObject* copy = engine.Instantiate(*inactor);
  if (!copy) return nullptr;
  // Removed at once, so the copy has neither component by the time it is returned and placed on
  // the stage.
  if (auto* hero = copy->GetComponent<HeroBattleController>()) engine.DestroyImmediate(hero);
  if (auto* dispatcher = copy->GetComponent<AnimatorEventDispatcher>()) engine.DestroyImmediate(dispatcher);
  auto* actor = copy->GetComponent<FightStageActor>();
  // A card model may already carry a FightStageActor, which the copy then inherits; adding a
  // second one would leave two components with separate stun ids.
  if (!actor) actor = copy->AddComponent<FightStageActor>();
  actor->SetActor(copy);
  if (engine::Animator* a = copy->GetComponent<engine::Animator>()) a->SetController(std::move(controller));
  return copy;
}

void FightStageActor::OnStart() {
  YARV_HOTFIX_VOID("FightStageActor.OnStart", this);
  animator = engine::Ref<engine::Animator>(FirstAnimator(Object()));
}

void FightStageActor::SetActor(engine::SceneObject* actor) {
  YARV_HOTFIX_VOID("FightStageActor.SetActor", this, actor);
  animator = engine::Ref<engine::Animator>(actor ? actor->GetComponent<engine::Animator>() : nullptr);
}

void FightStageActor::PlayActor(const std::string& state) {
  YARV_HOTFIX_VOID("FightStageActor.PlayActor", this, state);
  if (engine::Animator* a = animator.get()) a->Play(state);
}

void FightStageActor::ChangeParam(const std::string& param) {
  YARV_HOTFIX_VOID("FightStageActor.ChangeParam", this, param);
  if (engine::Animator* a = animator.get()) a->SetTrigger(param);
}

void FightStageActor::HandlerEvent(const std::string& param) {
  YARV_HOTFIX_VOID("FightStageActor.HandlerEvent", this, param);
}

// The id -1 means that no stun effect is playing. Resetting it after the stop makes repeated calls
// harmless and lets PlayStun start a new effect.
void FightStageActor::StopStun() {
  YARV_HOTFIX_VOID("FightStageActor.StopStun", this);
  if (playedStunEffecId == -1) return;
  CommonEffect::CommonEffectManager::Instance()->StopEffect(playedStunEffecId);
  playedStunEffecId = -1;
}

// Sets no trigger of its own; it just takes the stun mark away.
void FightStageActor::PlayVictoryStatus() {
  YARV_HOTFIX_VOID("FightStageActor.PlayVictoryStatus", this);
  StopStun();
}

void FightStageActor::PlayStun() {
  YARV_HOTFIX_VOID("FightStageActor.PlayStun", this);
  // The path is relative to this object's transform and must match the skeleton's bone names. On a
  // model without that bone no effect starts, but the trigger below is still set.
  engine::Transform* head = Object()->GetTransform()->Find(headBonePath);
  // Allows one effect at a time. If the first call stores id 7, a second call keeps 7 and just
  // sets the trigger again; StopStun then stops 7 and returns the field to -1.
  if (head && playedStunEffecId == -1)
    playedStunEffecId =
        CommonEffect::CommonEffectManager::Instance()->PlayEffect(stunEffectPath, std::nullopt, head, effectOffset);
  ChangeParam("stand_01");
}

void FightStageActor::PlayReadyToFight() {
  YARV_HOTFIX_VOID("FightStageActor.PlayReadyToFight", this);
  StopStun();
  ChangeParam("idle_02");
}

// Hides the model by layer without destroying it, so it stays a child of its slot until
// DestroyModels or the slot's own end removes it.
void FightStageActor::OnDeadStatus() {
  YARV_HOTFIX_VOID("FightStageActor.OnDeadStatus", this);
  ComponentExtention::SetLayer(Object(), CommonGlobal::UnitySetting::Layer_StealthCharacter, true);
  StopStun();
}

// ---- FightStage ----

void FightStage::OnStart() {
  YARV_HOTFIX_VOID("FightStage.OnStart", this);
  for (auto& slot : positions)
    if (engine::Transform* t = slot.get()) t->Object()->SetActive(false);
  RegEvent();
}

void FightStage::OnDestroyed() {
  YARV_HOTFIX_VOID("FightStage.OnDestroyed", this);
  UnRegEvent();
}

// Adds the component to a slot that lacks it, so the result can be used right away. The slot is
// dereferenced without a check; callers test it first.
FightStageAnimationReceive* FightStage::Receiver(engine::Transform* slot) {
  YARV_HOTFIX("FightStage.Receiver", this, slot);
  auto* receiver = slot->Object()->GetComponent<FightStageAnimationReceive>();
  return receiver ? receiver : slot->Object()->AddComponent<FightStageAnimationReceive>();
}

void FightStage::FirstShow(const std::vector<engine::Ref<engine::SceneObject>>& herosInfo,
                           const std::vector<std::shared_ptr<FightUnit>>& herosData,
                           std::shared_ptr<const engine::AnimatorController> stageRuntimeAnimatorController,
                           std::vector<engine::Ref<engine::SceneObject>>& list) {
  YARV_HOTFIX_VOID("FightStage.FirstShow", this, herosInfo, herosData, stageRuntimeAnimatorController, list);
  // Without a scene camera the heroes are still placed. The last argument is the clearHigher flag
  // of SetExCamera.
  if (SceneCamera* camera = SceneCamera::sceneCamera())
    camera->SetExCamera(stageCamera.get(), SceneCamera::ECameraSequence::Third, true);
  // Slot, card and unit are matched by position. With five slots and three cards, slots 3 and 4
  // are still activated and emptied but receive no copy.
  for (size_t i = 0; i < positions.size(); ++i) {
    engine::Transform* slot = positions[i].get();
    if (!slot) continue;
    slot->Object()->SetActive(true);
    FightStageAnimationReceive* receiver = Receiver(slot);
    DestroyModels(slot);
    engine::SceneObject* card = i < herosInfo.size() ? herosInfo[i].get() : nullptr;
    const std::shared_ptr<FightUnit> unit = i < herosData.size() ? herosData[i] : nullptr;
    if (!card || !unit) continue;
    engine::SceneObject* copy = FightStageActor::CloneAndCreateStageActor(card, stageRuntimeAnimatorController);
    if (!copy) continue;
    receiver->SetActor(copy);
    // Both list and heroes are appended to here; neither is emptied first, so entries from before
    // the call remain.
    list.emplace_back(copy);
    // The first show keeps the card model's own scale, whereas HeroesRescue and a swap reset it to
    // one.
    PlaceModel(copy, slot, true);
    heroes.emplace_back(copy, unit);
  }
}

void FightStage::HeroesRescue(int32_t index, engine::SceneObject* herosInfo, std::shared_ptr<FightUnit> herosData,
                              std::shared_ptr<const engine::AnimatorController> stageRuntimeAnimatorController) {
  YARV_HOTFIX_VOID("FightStage.HeroesRescue", this, index, herosInfo, herosData, stageRuntimeAnimatorController);
  // Comes before the slot is emptied, so a hero recorded under this index can still have its stun
  // effect stopped while its model exists. If none is recorded, nothing happens.
  ImplementHeroDeadStatus(index);
  if (index < 0 || static_cast<size_t>(index) >= positions.size() || !positions[index].get()) {
    LogUtils::LogError("FightStage: no stage slot " + std::to_string(index));
    return;
  }
  engine::Transform* slot = positions[index].get();
  slot->Object()->SetActive(true);
  FightStageAnimationReceive* receiver = Receiver(slot);
  DestroyModels(slot);
  if (!herosInfo || !herosData) return;
  engine::SceneObject* copy = FightStageActor::CloneAndCreateStageActor(herosInfo, std::move(stageRuntimeAnimatorController));
  if (!copy) return;
  receiver->SetActor(copy);
  PlaceModel(copy, slot, false);
  heroes.emplace_back(copy, std::move(herosData));
  // Played last, when the new model is already under the slot and so takes part in the movement.
  receiver->PlayStageAnimation();
}

// Works with one or both slots occupied. For slots 0 and 2 with a model in slot 0 alone, the model
// moves to slot 2 and receiver 0 is left without an animator. The heroes list needs no change,
// because its entries refer to models and not to slots.
bool FightStage::ImplementHeroReFormation(int32_t oriIndex, int32_t desIndex) {
  YARV_HOTFIX("FightStage.ImplementHeroReFormation", this, oriIndex, desIndex);
  const auto count = static_cast<int32_t>(positions.size());
  if (oriIndex == desIndex || oriIndex < 0 || desIndex < 0 || oriIndex >= count || desIndex >= count) return false;
  engine::Transform* ori = positions[oriIndex].get();
  engine::Transform* des = positions[desIndex].get();
  if (!ori || !des) return false;
  FightStageAnimationReceive* oriReceiver = Receiver(ori);
  FightStageAnimationReceive* desReceiver = Receiver(des);
  oriReceiver->SetActor(nullptr);
  desReceiver->SetActor(nullptr);
  // Both models are looked up before either moves. After the first move one slot could hold two
  // models, and Child(0) would no longer tell them apart reliably.
  engine::SceneObject* oriModel = FirstModel(ori);
  engine::SceneObject* desModel = FirstModel(des);
  if (oriModel) {
    PlaceModel(oriModel, des, false);
    desReceiver->SetActor(oriModel);
  }
  if (desModel) {
    PlaceModel(desModel, ori, false);
    oriReceiver->SetActor(desModel);
  }
  oriReceiver->PlayStageAnimation();
  desReceiver->PlayStageAnimation();
  return true;
}

// Retires the first entry with this unit index. Afterwards lookups by index miss the hero, and
// ReadyToFight skips the model still in the slot because GetFightUnit finds no unit for it.
void FightStage::ImplementHeroDeadStatus(int32_t heroIndex) {
  YARV_HOTFIX_VOID("FightStage.ImplementHeroDeadStatus", this, heroIndex);
  for (auto it = heroes.begin(); it != heroes.end(); ++it) {
    if (!it->unit || it->unit->index != heroIndex) continue;
    if (engine::SceneObject* model = it->gameObject.get())
      if (auto* actor = model->GetComponent<FightStageActor>()) actor->OnDeadStatus();
    // Erasing invalidates the iterator, so the loop must be left right here.
    heroes.erase(it);
    return;
  }
}

void FightStage::ReadyToFight() {
  YARV_HOTFIX_VOID("FightStage.ReadyToFight", this);
  for (auto& ref : positions) {
    engine::Transform* slot = ref.get();
    if (!slot) continue;
    FightStageAnimationReceive* receiver = Receiver(slot);
    engine::SceneObject* model = FirstModel(slot);
    if (!model) continue;
    std::shared_ptr<FightUnit> unit = GetFightUnit(model);
    if (unit && !IsHaveState(unit, FightStateFlag::Stun)) receiver->PlayStageAnimation();
  }
}

void FightStage::VictoryStatus() {
  YARV_HOTFIX_VOID("FightStage.VictoryStatus", this);
  for (auto& hero : heroes)
    if (engine::SceneObject* model = hero.gameObject.get())
      if (auto* actor = model->GetComponent<FightStageActor>()) actor->PlayVictoryStatus();
}

// Goes through all entries without stopping at a match, unlike GetActorGameObject, which returns
// the first.
void FightStage::ActorStun(int32_t fightUnitIndex) {
  YARV_HOTFIX_VOID("FightStage.ActorStun", this, fightUnitIndex);
  for (auto& hero : heroes)
    if (hero.unit && hero.unit->index == fightUnitIndex)
      if (engine::SceneObject* model = hero.gameObject.get())
        if (auto* actor = model->GetComponent<FightStageActor>()) actor->PlayStun();
}

void FightStage::ActorReadyToFight(int32_t fightUnitIndex) {
  YARV_HOTFIX_VOID("FightStage.ActorReadyToFight", this, fightUnitIndex);
  for (auto& hero : heroes)
    if (hero.unit && hero.unit->index == fightUnitIndex)
      if (engine::SceneObject* model = hero.gameObject.get())
        if (auto* actor = model->GetComponent<FightStageActor>()) actor->PlayReadyToFight();
}

void FightStage::SetLayer(int32_t layer) {
  YARV_HOTFIX_VOID("FightStage.SetLayer", this, layer);
  for (auto& hero : heroes) ComponentExtention::SetLayer(hero.gameObject.get(), layer, true);
}

void FightStage::HideAllHero() {
  YARV_HOTFIX_VOID("FightStage.HideAllHero", this);
  SetLayer(CommonGlobal::UnitySetting::Layer_StealthCharacter);
}

// Dead heroes stay hidden: ImplementHeroDeadStatus has already taken them out of heroes, so the
// layer change does not reach them.
void FightStage::ShowAllHero() {
  YARV_HOTFIX_VOID("FightStage.ShowAllHero", this);
  SetLayer(CommonGlobal::UnitySetting::Layer_Character);
}

engine::SceneObject* FightStage::GetActorGameObject(int32_t fightUnitIndex) {
  YARV_HOTFIX("FightStage.GetActorGameObject", this, fightUnitIndex);
  for (auto& hero : heroes)
    if (hero.unit && hero.unit->index == fightUnitIndex) return hero.gameObject.get();
  return nullptr;
}

// Compares object identity, so it needs the stage copy and not the card model it was cloned from.
std::shared_ptr<FightUnit> FightStage::GetFightUnit(engine::SceneObject* go) {
  YARV_HOTFIX("FightStage.GetFightUnit", this, go);
  for (auto& hero : heroes)
    if (hero.gameObject.get() == go) return hero.unit;
  return nullptr;
}

// The state is asked for by unit index from the shared manager, not read from the stage copy. A
// null unit counts as not having the state.
bool FightStage::IsHaveState(const std::shared_ptr<FightUnit>& unit, FightStateFlag flag) {
  YARV_HOTFIX("FightStage.IsHaveState", this, unit, flag);
  return unit && FightStateManagerClient::Instance()->IsHaveState(unit->index, flag);
}

// Reaches models through heroes, so one already retired by ImplementHeroDeadStatus is not
// destroyed here.
void FightStage::Clear() {
  YARV_HOTFIX_VOID("FightStage.Clear", this);
  for (auto& hero : heroes)
    if (engine::SceneObject* model = hero.gameObject.get()) engine::Engine::Current().DestroyImmediate(model);
}

void FightStage::RegEvent() {
  YARV_HOTFIX_VOID("FightStage.RegEvent", this);
  isRegEvent = true;
}

void FightStage::UnRegEvent() {
  YARV_HOTFIX_VOID("FightStage.UnRegEvent", this);
  isRegEvent = false;
}

void FightStage::UpdateHerosFromData() { YARV_HOTFIX_VOID("FightStage.UpdateHerosFromData", this); }
void FightStage::OnPlayActorAnimation() { YARV_HOTFIX_VOID("FightStage.OnPlayActorAnimation", this); }
void FightStage::HeroAppear() { YARV_HOTFIX_VOID("FightStage.HeroAppear", this); }

}  // namespace yarv
