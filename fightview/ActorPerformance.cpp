/*
 * Turns fight orders into animator parameters, a heading with speed and acceleration, and jet and
 * rope effects for one actor. The move methods only record what should happen; UpdateCall then
 * shifts the transform step by step and refreshes the jet. Animation events come back through
 * HandlerEvent, which clears the parameters set earlier, fires the ropes and lets movement resume.
 * isPauseCommonMove decides who owns the position: while it is set, UpdateCall leaves the
 * transform alone so that a jump or a landing can play out. SetActor has to merge a model in
 * before the jet node and the bone-mounted rope anchors are in place.
 */
#include "fightview/ActorPerformance.h"

#include <cmath>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/CommonEffectManager.h"
#include "assets/DefaultSoundRegister.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/SpawnPool.h"
#include "engine/TemplateFields.h"
#include "fightview/ViewMath.h"
#include "frame/EventCenter.h"

namespace yarv {

YARV_REGISTER_TYPE(ActorPerformance);

using engine::Quat;
using engine::Transform;
using engine::Vec3;
using ActorActionDefine::ActorAction;

namespace {
// The value is unused; initialising it runs the registrations before the type is needed. The
// handler returns false for a component of another type, so the event counts as handled only when
// an ActorPerformance received it.
[[maybe_unused]] const bool kActorPerformanceRegistered = [] {
  engine::RegisterTemplateFields<ActorPerformance>("ActorPerformance");
  engine::AnimationEvents::Register("HandlerEvent", [](engine::Component& c, const engine::AnimationEvent& e) {
    auto* p = dynamic_cast<ActorPerformance*>(&c);
    if (p) p->HandlerEvent(e.stringParameter);
    return p != nullptr;
  });
  return true;
}();

// Moves the transform under a new parent at the local origin, unrotated, unit scale.
void PutUnder(Transform* t, Transform* parent) {
  t->SetParent(parent, false);
  t->SetLocalPosition({});
  t->SetLocalRotation(Quat::Identity());
  t->SetLocalScale(Vec3::One());
}
}  // namespace

// Upward tilts for the left rope, turned by -5, -10 or -15 degrees; RightRandomDir mirrors them
// with positive turns. LaunchRope draws an index from 0 to 2, so the array size and that range
// must change together.
const std::array<Quat, 3>& ActorPerformance::LeftRandomDir() {
  static const std::array<Quat, 3> dirs{Quat::Euler({-15, -5, 0}), Quat::Euler({-35, -10, 0}), Quat::Euler({-25, -15, 0})};
  return dirs;
}

const std::array<Quat, 3>& ActorPerformance::RightRandomDir() {
  static const std::array<Quat, 3> dirs{Quat::Euler({-15, 5, 0}), Quat::Euler({-35, 10, 0}), Quat::Euler({-25, 15, 0})};
  return dirs;
}

// ---- set-up ----

void ActorPerformance::SetActor(engine::SceneObject* model) {
  // Merges the model's children into this actor and throws the emptied model away. A null model
  // still caches the animator and anchors. The anchors are looked up only while unset, because
  // further down they leave the root for the hand-over bones and are then reached through the
  // cached references.
  YARV_HOTFIX_VOID("ActorPerformance.SetActor", this, model);
  engine::SceneObject* self = Object();
  Transform* root = CachedTransform();
  Anim();
  if (!leftRopeAnchor) leftRopeAnchor = engine::Ref<Transform>(root->Find("LeftRopeAnchor"));
  if (!rightRopeAnchor) rightRopeAnchor = engine::Ref<Transform>(root->Find("RightRopeAnchor"));
  if (!model) return;
  Transform* m = model->GetTransform();
  // With the model at identity under the root, its children can keep their local pose when they
  // move up to the root without shifting visibly. The model's own offset, rotation and scale are
  // dropped.
  PutUnder(m, root);
  while (m->ChildCount() > 0) m->Child(0)->SetParent(root, false);
  // Must follow the loop that moves the children out, or they would be destroyed along with the
  // model.
  self->GetEngine().DestroyImmediate(model);
  // Toggled after the hierarchy has changed, so whatever runs on enabling meets the new children.
  // The actor ends up active even if it was inactive before.
  self->SetActive(false);
  self->SetActive(true);
  if (Transform* jet = root->Find(kJetNodePath)) {
    jetEffect = engine::Ref<engine::SceneObject>(jet->Object());
  } else {
    // A model without its own jet node gets an empty one, which gives AccelerationEffect something
    // to switch and to attach the effect to. If the parent path is missing too, the node stays
    // outside the actor's hierarchy.
    engine::SceneObject* node = self->GetEngine().CreateObject("Ardu_drag_01");
    if (Transform* parent = root->Find(kJetParentPath)) node->GetTransform()->SetParent(parent, false);
    jetEffect = engine::Ref<engine::SceneObject>(node);
  }
  if (Transform* bone = root->Find(kLeftRopePath); bone && leftRopeAnchor) {
    // Reparenting with the world pose kept preserves the anchor's rotation; zeroing the local
    // position then pins it to the bone, so the rope start follows the animation.
    leftRopeAnchor->SetParent(bone, true);
    leftRopeAnchor->SetLocalPosition({});
  }
  if (Transform* bone = root->Find(kRightRopePath); bone && rightRopeAnchor) {
    rightRopeAnchor->SetParent(bone, true);
    rightRopeAnchor->SetLocalPosition({});
  }
}

// Points the references at the copies after a clone. A reference whose target is not in the map
// was not cloned and stays as it is. The casts rely on a copy having the same type as its
// original.
void ActorPerformance::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ActorPerformance.RemapReferences", this);
  GameMonoBehaviour::RemapReferences(map);
  if (auto it = map.find(animator.get()); it != map.end()) animator = static_cast<engine::Animator*>(it->second);
  if (auto it = map.find(leftRopeAnchor.get()); it != map.end()) leftRopeAnchor = static_cast<Transform*>(it->second);
  if (auto it = map.find(rightRopeAnchor.get()); it != map.end()) rightRopeAnchor = static_cast<Transform*>(it->second);
}

Vec3 ActorPerformance::Center() {
  YARV_HOTFIX("ActorPerformance.get_Center", this);
  return CachedTransform()->Position();
}

void ActorPerformance::SetCenter(Vec3 p) {
  YARV_HOTFIX_VOID("ActorPerformance.set_Center", this, p);
  CachedTransform()->SetPosition(p);
}

float ActorPerformance::GetSpeed() const {
  YARV_HOTFIX("ActorPerformance.GetSpeed", this);
  return speed;
}

bool ActorPerformance::IsPauseMove() const {
  YARV_HOTFIX("ActorPerformance.get_IsPauseMove", this);
  return isPauseCommonMove;
}

void ActorPerformance::SetIsPauseMove(bool pause) {
  YARV_HOTFIX_VOID("ActorPerformance.set_IsPauseMove", this, pause);
  isPauseCommonMove = pause;
}

// ---- moves ----

engine::Animator* ActorPerformance::Anim() {
  // Looks the animator up on first use and tries again on later calls while none is found. The
  // result can be null, so callers check it; ChangeAnimationParam and Play then do nothing.
  YARV_HOTFIX("ActorPerformance.Anim", this);
  if (!animator && Object()) animator = engine::Ref<engine::Animator>(Object()->GetComponent<engine::Animator>());
  return animator.get();
}

void ActorPerformance::ChangeAnimationParam(const std::string& name, int32_t value) {
  YARV_HOTFIX_VOID("ActorPerformance.ChangeAnimationParam", this, name, value);
  if (engine::Animator* a = Anim()) a->SetInteger(name, value);
}

void ActorPerformance::Play(std::string_view state) {
  YARV_HOTFIX_VOID("ActorPerformance.Play", this, std::string(state));
  if (engine::Animator* a = Anim()) a->Play(state);
}

// Sets facing and heading only; the position changes later in UpdateCall. The direction is
// normalised so that speed alone decides the distance per second.
void ActorPerformance::Move(Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.Move", this, target);
  Transform* t = CachedTransform();
  ViewMath::LookAt(t, target);
  direction = ViewMath::Normalized(target - t->Position());
}

// Replaces speed and acceleration outright. Nothing here ends the movement at the target: the
// actor keeps going along the heading until StopMove or another order.
void ActorPerformance::MoveTo(Vec3 target, float setSpeed, float setAcceleration) {
  YARV_HOTFIX_VOID("ActorPerformance.MoveTo", this, target, setSpeed, setAcceleration);
  Move(target);
  speed = setSpeed;
  acceleration = setAcceleration;
}

// With acceleration 0, UpdateCall holds the run at a constant speed as long as runSpeed is below
// maxSpeed.
void ActorPerformance::RunTo(Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.RunTo", this, target);
  ChangeAnimationParam("ismove", 1);
  MoveTo(target, runSpeed, 0);
}

void ActorPerformance::RunToOnWall(Vec3 target, QuickTimeEventDefine::EDirection wallSide) {
  YARV_HOTFIX_VOID("ActorPerformance.RunToOnWall", this, target, wallSide);
  LogUtils::Assert(wallSide != QuickTimeEventDefine::EDirection::None, "RunToOnWall needs a wall side");
  // Left maps to 1 and every other value to 2, so None would look like a right-hand wall; hence
  // the assert. LeaveRunOnWall resets the parameter to 0 without touching speed.
  ChangeAnimationParam("runonwall", wallSide == QuickTimeEventDefine::EDirection::Left ? 1 : 2);
  MoveTo(target, runSpeed, 0);
}

void ActorPerformance::LeaveRunOnWall() {
  YARV_HOTFIX_VOID("ActorPerformance.LeaveRunOnWall", this);
  ChangeAnimationParam("runonwall", 0);
}

void ActorPerformance::ResetDirection(Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.ResetDirection", this, target);
  // Closer than 2 units the heading is kept, since a small offset to a near target could swing the
  // actor round sharply. At exactly 2 it still turns.
  if (ViewMath::Distance(CachedTransform()->Position(), target) < 2) return;
  Move(target);
}

// Leaves speed and acceleration as they are; callers set them around this call.
void ActorPerformance::FlyTo(Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.FlyTo", this, target);
  ChangeAnimationParam("isfly", 1);
  Move(target);
}

void ActorPerformance::Shoot(int32_t type, Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.Shoot", this, type, target);
  LogUtils::Assert(type == 1 || type == 2, "Shoot type must be 1 or 2");
  ChangeAnimationParam("shoot", type);
  // Kept for later: the ropes leave only when the animation reports "endshoot", and HandlerEvent
  // then flies and launches towards this point.
  shootTarget = target;
}

// Starts moving at speed 30 while the shot still plays. The "endshoot" event later repeats FlyTo
// with the same target and adds the acceleration.
void ActorPerformance::ShootAndFlyTo(Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.ShootAndFlyTo", this, target);
  Shoot(1, target);
  FlyTo(target);
  ChangeAnimationParam("isaccelerate", 1);
  speed = 30;
}

void ActorPerformance::FlyToImmediately(Vec3 target, float setSpeed, bool accelerate) {
  YARV_HOTFIX_VOID("ActorPerformance.FlyToImmediately", this, target, setSpeed, accelerate);
  ChangeAnimationParam("isfly", 1);
  ChangeAnimationParam("isaccelerate", accelerate ? 1 : 0);
  // Enters the flight state directly instead of going through the shooting animation. Land
  // recognises flight by these two state names, so renaming one means changing both places.
  Play(accelerate ? "fly_accelerate" : "fly");
  Transform* t = CachedTransform();
  ViewMath::LookAt(t, target);
  speed = setSpeed;
  direction = ViewMath::Normalized(target - t->Position());
  shootTarget = target;
}

void ActorPerformance::StruggleToFly(Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.StruggleToFly", this, target);
  // Has to come first, because it zeroes speed and acceleration and would wipe out the speed set
  // at the end.
  StopMove();
  Play("shoot_1");
  ChangeAnimationParam("isaccelerate", 1);
  FlyTo(target);
  speed = 30;
}

void ActorPerformance::Accelerate() {
  YARV_HOTFIX_VOID("ActorPerformance.Accelerate", this);
  ChangeAnimationParam("isaccelerate", 1);
}

void ActorPerformance::Attack(int32_t type) {
  YARV_HOTFIX_VOID("ActorPerformance.Attack", this, type);
  LogUtils::Assert(type == 1 || type == 2, "Attack type must be 1 or 2");
  // Stays set until the "endattack" event clears it in HandlerEvent.
  ChangeAnimationParam("attack", type);
}

// Drives the animation only; the arc through space is JumpTo's work. The "endjump" event clears
// the parameter.
void ActorPerformance::Jump(bool failed) {
  YARV_HOTFIX_VOID("ActorPerformance.Jump", this, failed);
  ChangeAnimationParam("isjump", 1);
}

// Uses the injected clock when one is set, otherwise the engine's real time. Jumps are timed with
// it, so they ignore game time scaling.
double ActorPerformance::Now() const {
  YARV_HOTFIX("ActorPerformance.Now", this);
  return realTime ? realTime() : Object()->GetEngine().RealtimeSinceStartup();
}

void ActorPerformance::JumpTo(Vec3 target, Vec3 highestPoint) {
  YARV_HOTFIX_VOID("ActorPerformance.JumpTo", this, target, highestPoint);
  // Stops UpdateCall from adding its own steps on top of the arc. Both ways out of the jump must
  // clear this again, or the actor stays frozen.
  isPauseCommonMove = true;
  const float distance = ViewMath::Distance(CachedTransform()->Position(), target);
  // Written as a negated comparison so that a NaN speed is caught as well. The second test covers
  // a speed so tiny that the division overflows.
  if (!(speed > 0) || !std::isfinite(distance / speed)) {
    // An arc at no speed would never end: land on the target now.
    LogUtils::LogErrorFormat("ActorPerformance.JumpTo at speed {0}: landing at the target at once", speed);
    CachedTransform()->SetPosition(target);
    isPauseCommonMove = false;
    return;
  }
  Object()->GetEngine().Routines().Start(this, JumpRoutine(target, highestPoint.y));
}

// A coroutine cannot return early, so the jump's hot-fix check is JumpTo's.
engine::Routine ActorPerformance::JumpRoutine(Vec3 target, float highest) {
  Transform* t = CachedTransform();
  const Vec3 begin = t->Position();
  // Speed is read once here, so a later change does not alter a jump under way. A zero distance
  // makes end equal start: the loop is skipped and only the pause is lifted.
  const double duration = ViewMath::Distance(begin, target) / speed;
  const double start = Now();
  const double end = start + duration;
  // The climb takes 60% of the time and the descent 40%. A level jump of 10 units at speed 5 lasts
  // 2 s with its apex at 1.2 s; with a rise of 4, the height gained is 2 at 0.6 s, 4 at 1.2 s and
  // 2 again at 1.6 s.
  const double apex = start + 0.6 * duration;
  const float rise = highest - begin.y;
  const float fall = target.y - begin.y;
  for (double now = Now(); now < end; now = Now()) {
    Vec3 p = ViewMath::Lerp(begin, target, duration > 0 ? static_cast<float>((now - start) / duration) : 1.0f);
    if (now < apex) {
      p.y += rise * ViewMath::Clamp01(static_cast<float>((now - start) / (apex - start)));
    } else {
      const float r = end > apex ? ViewMath::Clamp01(static_cast<float>((now - apex) / (end - apex))) : 1.0f;
      p.y += rise + (fall - rise) * r;
    }
    t->SetPosition(p);
    // Starts the landing pose in the last 0.2 s, or from the first step if the whole jump is
    // shorter. Setting it again on each pass changes nothing.
    if (end - now < 0.2) ChangeAnimationParam("isjumpdown", 1);
    co_yield engine::WaitForSecondsRealtime{0.01f};
  }
  isPauseCommonMove = false;
}

// Reports whether the actor was in a flight state. Only then is movement paused, because the
// "endland" event is what releases it. Without an animator the result is false and nothing is
// paused.
bool ActorPerformance::Land(bool failed) {
  YARV_HOTFIX("ActorPerformance.Land", this, failed);
  bool flying = false;
  if (engine::Animator* a = Anim()) {
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    flying = info.IsName("fly") || info.IsName("fly_accelerate");
  }
  if (flying) isPauseCommonMove = true;
  ChangeAnimationParam("isfly", 0);
  return flying;
}

void ActorPerformance::StopMove() {
  YARV_HOTFIX_VOID("ActorPerformance.StopMove", this);
  speed = 0;
  acceleration = 0;
  // -1 means no effect is playing. Resetting the ID makes AccelerationEffect start a fresh effect
  // the next time the jet fires. The heading is left unchanged.
  if (jetEffectID != -1) {
    CommonEffectManager::Instance()->StopEffect(jetEffectID);
    jetEffectID = -1;
  }
}

void ActorPerformance::StopAndStruggle() {
  YARV_HOTFIX_VOID("ActorPerformance.StopAndStruggle", this);
  StopMove();
  Play("hit_04");
  // Clears the movement parameters so that earlier orders do not keep steering the animator after
  // the hit state.
  for (const char* p : {"ismove", "isfly", "isjump", "isaccelerate", "shoot", "runonwall"}) ChangeAnimationParam(p, 0);
}

// Despite the name, this undoes the last step by putting the actor back where it stood before it.
// oldPostion is written only by an unpaused UpdateCall, so after a jump it still holds a point
// from before the jump.
void ActorPerformance::RealMove() {
  YARV_HOTFIX_VOID("ActorPerformance.RealMove", this);
  CachedTransform()->SetPosition(oldPostion);
}

float ActorPerformance::GetMoveDistance() {
  YARV_HOTFIX("ActorPerformance.GetMoveDistance", this);
  return ViewMath::Distance(CachedTransform()->Position(), oldPostion);
}

// Runs from the position before the last step towards the current one. Together with
// GetMoveDistance it describes the path just covered, so a caller can test it and then call
// RealMove to step back.
engine::Ray ActorPerformance::GetMoveRay() {
  YARV_HOTFIX_AS(engine::Ray, "ActorPerformance.GetMoveRay", this);
  return {oldPostion, ViewMath::Normalized(CachedTransform()->Position() - oldPostion)};
}

void ActorPerformance::SpeedChange(float setSpeed, float setAcceleration) {
  YARV_HOTFIX_VOID("ActorPerformance.SpeedChange", this, setSpeed, setAcceleration);
}
void ActorPerformance::PlayClipSound(int32_t value) { YARV_HOTFIX_VOID("ActorPerformance.PlayClipSound", this, value); }
void ActorPerformance::ClearPlayClipSoundState() { YARV_HOTFIX_VOID("ActorPerformance.ClearPlayClipSoundState", this); }

// ---- the step and the jet ----

void ActorPerformance::UpdateCall() {
  YARV_HOTFIX_VOID("ActorPerformance.UpdateCall", this);
  UpdateCall(Object()->GetEngine().Time().deltaTime);
}

void ActorPerformance::UpdateCall(float dt) {
  YARV_HOTFIX_VOID("ActorPerformance.UpdateCall_Delta", this, dt);
  if (!isPauseCommonMove) {
    Transform* t = CachedTransform();
    oldPostion = t->Position();
    // Moves with the speed from before this step, then updates speed, then acceleration. At speed
    // 10, acceleration 60 and dt 0.1 the actor moves 1 unit and leaves with speed 16.
    t->SetPosition(oldPostion + direction * (dt * speed));
    speed += dt * acceleration;
    acceleration -= dt * airResistance;
    // Once drag has turned acceleration negative, braking lasts only while speed is at or above
    // maxSpeed. Below that it is zeroed, so the actor cruises on instead of slowing to a halt.
    if (acceleration < 0 && speed < maxSpeed) acceleration = 0;
  }
  // Runs during a pause too, since that is when the jet has to be switched off.
  AccelerationEffect();
}

void ActorPerformance::Notify(bool flag, int32_t action) {
  YARV_HOTFIX_VOID("ActorPerformance.Notify", this, flag, action);
  // Receivers read the values by position: instance ID, career, start or stop flag, action. The
  // order must match theirs.
  EventCenter::Instance()->SendNotify(EEventKey::NotifyActorAction,
                                      {Value(Object()->InstanceId()), Value(static_cast<int32_t>(ActorActionDefine::Career::Ardu)), Value(flag), Value(action)});
}

void ActorPerformance::AccelerationEffect() {
  YARV_HOTFIX_VOID("ActorPerformance.AccelerationEffect", this);
  engine::SceneObject* jet = jetEffect.get();
  if (isPauseCommonMove) {
    // Tested before the jet is switched off, so the stop is announced once and not on every paused
    // step. The effect is merely hidden and keeps its ID for reuse.
    if (jet && jet->ActiveSelf()) Notify(false, static_cast<int32_t>(ActorAction::Fly_Human));
    if (jet) jet->SetActive(false);
    if (jetEffectID != -1)
      if (engine::SceneObject* fx = CommonEffectManager::Instance()->GetEffect(jetEffectID)) fx->SetActive(false);
    return;
  }
  // On a level or falling heading the jet keeps whatever state it had.
  if (engine::Vec3::Dot(direction, {0, 1, 0}) <= 0) return;
  // "endshoot" sets acceleration to 60, so the jet burns until drag has brought it down to 30.
  const bool on = acceleration > 30;
  // Compares with the state from the previous step, so notices go out only on a change. This must
  // stay ahead of the SetActive call below.
  if (jet && jet->ActiveSelf() != on) {
    if (on) Notify(true, static_cast<int32_t>(ActorAction::GasShoot_Human));
    Notify(on, static_cast<int32_t>(ActorAction::Fly_Human));
  }
  if (jet) jet->SetActive(on);
  if (!on || !jet) return;
  CommonEffectManager* effects = CommonEffectManager::Instance();
  // The effect is started once per burn sequence; after a pause has hidden it, the same instance
  // is shown again.
  if (jetEffectID == -1) {
    jetEffectID = effects->PlayEffect(jetEffectPath, std::nullopt, jet->GetTransform(), std::nullopt, std::nullopt,
                                      nullptr, jet->GetTransform()->Position());
  } else if (engine::SceneObject* fx = effects->GetEffect(jetEffectID)) {
    fx->SetActive(true);
  }
}

void ActorPerformance::HandlerEvent(const std::string& name) {
  YARV_HOTFIX_VOID("ActorPerformance.HandlerEvent", this, name);
  if (name == "endjump") {
    ChangeAnimationParam("isjump", 0);
    ChangeAnimationParam("isjumpdown", 0);
  } else if (name == "endshoot") {
    ChangeAnimationParam("shoot", 0);
    // FlyTo turns the actor first, because LaunchRope aims along its forward direction.
    FlyTo(shootTarget);
    LaunchRope(shootTarget);
    acceleration = 60;
  } else if (name == "endattack") {
    ChangeAnimationParam("attack", 0);
  } else if (name == "endland") {
    isPauseCommonMove = false;
  } else if (name == "toland") {
    Notify(true, static_cast<int32_t>(ActorAction::Land_Human));
  } else if (name == "startrun") {
    Notify(true, static_cast<int32_t>(ActorAction::Run_Human));
  }
  // Forwards every name, including ones not handled above, after the actor's own state is up to
  // date.
  transmitHandlerEvent.Invoke(name);
}

// ---- ropes ----

engine::SceneObject* ActorPerformance::LoadRope(bool& holdsBundle) {
  YARV_HOTFIX("ActorPerformance.LoadRope", this, holdsBundle);
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  std::string bundle, asset;
  const bool known = AssetBundleManager::TryGetAssetInfo(std::string(kRopePath), bundle, asset);
  const engine::SpawnPool* pool = loader->GetTargetPool(CommonEffectManager::EffectPoolName);
  // Asked before loading, so it tells how the pool stood beforehand. A rope not yet registered
  // there came through its bundle, and holdsBundle records that ReturnRope must unload it.
  const bool pooled = known && pool && pool->IsRegistered(AssetBundles::Utility::FixedUniqueAssetName(bundle, asset));
  engine::SceneObject* rope =
      loader->LoadResource(std::string(kRopePath), true, CommonEffectManager::EffectPoolName).As<engine::SceneObject>().get();
  holdsBundle = rope && !pooled;
  return rope;
}

void ActorPerformance::LaunchRope(Vec3 target) {
  YARV_HOTFIX_VOID("ActorPerformance.LaunchRope", this, target);
  for (auto* anchor : {leftRopeAnchor.get(), rightRopeAnchor.get()})
    if (anchor) anchor->Object()->SetActive(true);
  // Ropes are loaded on the first launch and reused by later ones; a failed load is tried again
  // next time.
  if (!m_ropeL) m_ropeL = engine::Ref<engine::SceneObject>(LoadRope(m_ropeLHoldsBundle));
  if (!m_ropeR) m_ropeR = engine::Ref<engine::SceneObject>(LoadRope(m_ropeRHoldsBundle));
  engine::Random& random = engine::Random::Shared();
  CommonEffectManager* effects = CommonEffectManager::Instance();
  const Vec3 forward = ViewMath::Forward(CachedTransform());
  auto shoot = [&](engine::SceneObject* rope, Transform* anchor, const std::array<Quat, 3>& dirs) {
    if (!rope || !anchor) return;
    const Quat pick = dirs[static_cast<size_t>(random.Range(0, 3))];
    Vec3 end = anchor->Position() + (pick * forward) * 50.0f;
    // Keeps the far end level with the anchor or higher: with the anchor at height 5, an end at 2
    // is raised to 5.
    if (end.y < anchor->Position().y) end.y = anchor->Position().y;
    effects->SetRopeInfo(rope, anchor, end, maxSpeed * 1.5f, 6);
  };
  shoot(m_ropeL.get(), leftRopeAnchor.get(), LeftRandomDir());
  shoot(m_ropeR.get(), rightRopeAnchor.get(), RightRandomDir());
  const engine::Clock& clock = Object()->GetEngine().Time();
  // Runs the effect update at once, so the new ropes are processed before this call returns and
  // not only at the next regular update.
  effects->ModuleLateUpdate(clock.deltaTime, clock.unscaledDeltaTime);
}

// Reels the ropes in but keeps the references, so the next launch can use them again.
void ActorPerformance::RetrieveRope() {
  YARV_HOTFIX_VOID("ActorPerformance.RetrieveRope", this);
  CommonEffectManager* effects = CommonEffectManager::Instance();
  if (m_ropeL) effects->RetrieveRope(m_ropeL.get(), true, maxSpeed);
  if (m_ropeR) effects->RetrieveRope(m_ropeR.get(), true, maxSpeed);
}

// Releases the bundle at most once, as the flag is cleared right after. Without the pool the rope
// is not despawned and only the reference is dropped. An empty reference makes the call do
// nothing.
void ActorPerformance::ReturnRope(engine::Ref<engine::SceneObject>& rope, bool& holdsBundle) {
  YARV_HOTFIX_VOID("ActorPerformance.ReturnRope", this, rope, holdsBundle);
  if (!rope) return;
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  std::string bundle, asset;
  if (holdsBundle && AssetBundleManager::TryGetAssetInfo(std::string(kRopePath), bundle, asset)) loader->UnloadBundle(bundle);
  holdsBundle = false;
  if (loader->GetTargetPool(CommonEffectManager::EffectPoolName))
    loader->Despawn(rope.get(), 0, CommonEffectManager::EffectPoolName);
  rope = {};
}

void ActorPerformance::OnDestroyed() {
  YARV_HOTFIX_VOID("ActorPerformance.OnDestroy", this);
  // During shutdown the loader may already be gone, and then there is nothing to return the ropes
  // to.
  if (!YarvGame::ResourceLoadManager::Inited()) return;
  ReturnRope(m_ropeL, m_ropeLHoldsBundle);
  ReturnRope(m_ropeR, m_ropeRHoldsBundle);
}

}  // namespace yarv
