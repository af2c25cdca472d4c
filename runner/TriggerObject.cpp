/*
 * Runs a trigger on the runner's track from its creation in the scene to its removal. Init builds
 * the scene object from mInitData, starts its effect and timer, connects the contact relay and
 * picks the release behaviour for its type. Contacts then come in through the relay, go to that
 * behaviour, and may make an AI runner jump. UnInit, called by the timer or by others, stops the
 * effect and destroys the object. mInitData must be filled in before Init, and Init must succeed
 * before contacts are handled.
 */
#include "runner/TriggerObject.h"

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "runner/AiParkourTriggerRelease.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkerObject.h"
#include "runner/TriggerScripts.h"
#include "session/TimeInvokeManager.h"

namespace yarv {

// Init calls shared_from_this, which needs an owning shared pointer to exist already; creating
// triggers here guarantees that.
std::shared_ptr<TriggerObject> TriggerObject::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<TriggerObject>, "TriggerObject.Create");
  return std::shared_ptr<TriggerObject>(new TriggerObject());
}

engine::SceneObject* TriggerObject::Init(engine::SceneObject* rubbishRoot, engine::SceneObject* obj,
                                         engine::SceneObject* parent) {
  YARV_HOTFIX_AS(engine::SceneObject*, "TriggerObject.Init", this);
  (void)rubbishRoot;
  engine::Engine& e = engine::Engine::Current();
  // A given object serves as a template and is cloned, so the original stays untouched. Without
  // one a bare object is made and named after the id, for example Trigger_7 for id 7.
  engine::SceneObject* trigger = obj ? e.Instantiate(*obj) : e.CreateObject("Trigger_" + std::to_string(mTriggerId));
  if (!trigger) return nullptr;
  mTrigger = engine::Ref<engine::SceneObject>(trigger);
  trigger->SetActive(true);

  auto* body = trigger->GetComponent<engine::Rigidbody>();
  if (!body) body = trigger->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, the body takes part in contact detection but is not pushed or
  // dropped by physics.
  body->isKinematic = true;
  body->useGravity = false;
  engine::Collider* box = nullptr;
  // Takes the first box among the colliders and leaves other shapes as they are: with a sphere
  // followed by a box, the box is used. A new box is added only when none is found.
  for (engine::Collider* c : trigger->GetComponents<engine::Collider>())
    if (c->shape == engine::Collider::Shape::Box) {
      box = c;
      break;
    }
  if (!box) {
    box = trigger->AddComponent<engine::Collider>();
    box->shape = engine::Collider::Shape::Box;
  }
  box->isTrigger = true;
  mCacheData.boxCollider = engine::Ref<engine::Collider>(box);

  engine::Transform* t = trigger->GetTransform();
  // The parent is set first because the local rotation and position that follow are relative to
  // it.
  if (parent) t->SetParent(parent->GetTransform(), true);
  t->SetLocalRotation(engine::Quat::Identity());
  t->SetLocalPosition({mInitData.mPosX, mInitData.mPosY, mInitData.mPosZ});

  if (!mInitData.mEffect.empty() && CommonEffectManager::Inited() && !CommonEffectManager::Destroyed()) {
    const std::string path = "effects/" + mInitData.mEffect;
    // A last time of 0 means no limit: the effect gets no duration, and no removal is scheduled
    // below. Any other value is used for both.
    if (mInitData.mLastTime != 0) {
      mCacheData.mEffectId = CommonEffectManager::Instance()->PlayEffect(path, mInitData.mLastTime, t, std::nullopt,
                                                                         mInitData.mEffectRotation, t, t->Position());
    } else {
      mCacheData.mEffectId = CommonEffectManager::Instance()->PlayEffect(
          path, std::nullopt, t, std::nullopt, mInitData.mEffectRotation, nullptr, t->Position());
    }
  }
  if (mInitData.mLastTime != 0 && YarvGame::TimeInvokeManager::Inited() && !YarvGame::TimeInvokeManager::Destroyed()) {
    // The timer holds only a weak pointer, so waiting for it does not keep the trigger alive; if
    // the trigger is already gone when it fires, nothing happens.
    std::weak_ptr<TriggerObject> weak = weak_from_this();
    YarvGame::TimeInvokeManager::Instance()->RegInvokeEvent(
        YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([weak] {
          if (auto self = weak.lock()) self->UnInit();
        }),
        mInitData.mLastTime);
  }

  // The relay's delegates own a share of the trigger: it lives as long as its object.
  auto* relay = trigger->AddComponent<TriggerScripts>();
  std::shared_ptr<TriggerObject> self = shared_from_this();
  relay->ContactEnterEvent.Add(
      TriggerScripts::TriggerEventDelegate::Lambda([self](engine::Collider* c) { self->OnContactEnter(c); }));
  relay->ContactExitEvent.Add(
      TriggerScripts::TriggerEventDelegate::Lambda([self](engine::Collider* c) { self->OnContactExit(c); }));

  // Chosen last, so CommonInit receives a trigger whose object, collider and position are already
  // set.
  mCacheData.triggerRelease = CreateTriggerRelease(static_cast<int32_t>(mInitData.mTriggerType));
  mCacheData.triggerRelease->CommonInit(*this);
  return trigger;
}

// The behaviours come from a common set and are not built for each trigger, which is why their
// calls are passed the trigger they act on. State that belongs to one trigger should be kept in
// the trigger.
std::shared_ptr<AiParkourTriggerRelease> TriggerObject::CreateTriggerRelease(int32_t type) {
  YARV_HOTFIX_AS(std::shared_ptr<AiParkourTriggerRelease>, "TriggerObject.CreateTriggerRelease", type);
  using S = AiParkourTriggerReleaseSet;
  // Must come before the set's members are read below.
  S::Ensure();
  switch (static_cast<TriggerType>(type)) {
    case TriggerType::Stone:
      return S::Stone;
    case TriggerType::ManyStones:
      return S::ManyStones;
    case TriggerType::Cannon:
      return S::Cannon;
    case TriggerType::DropPoint:
      return S::DropPoint;
    case TriggerType::OutSide:
      return S::OutSide;
    case TriggerType::End:
      return S::End;
    case TriggerType::AddSpeed:
      return S::AddSpeed;
    case TriggerType::Mine:
      return S::Mine;
    case TriggerType::ProtectionCover:
      return S::ProtectionCover;
    case TriggerType::Flashbomb:
      return S::Flashbomb;
    case TriggerType::ChainGun:
      return S::ChainGun;
    case TriggerType::RandomProp:
      return S::RandomProp;
    case TriggerType::MineBoom:
      return S::MineBoom;
    // Types without a behaviour of their own get the NULL_ entry, so callers can use the result
    // without a special case.
    default:
      return S::NULL_;
  }
}

void TriggerObject::OnContactEnter(engine::Collider* collider) {
  YARV_HOTFIX_VOID("TriggerObject.OnContactEnter", this);
  // A trigger already removed in this frame takes no more contacts.
  if (!mTrigger || !collider || !collider->Object() || !collider->Object()->ActiveInHierarchy()) return;
  // Recorded before the runner is checked, so colliders without a runner, or with a dead one, are
  // queued too. ChangeActor later takes them from the front.
  mCacheData.mCurCollider.emplace_back(collider);
  ParkerObject* runner = collider->Object()->GetComponent<ParkerObject>();
  mCacheData.collidedParkerObject = engine::Ref<ParkerObject>(runner);
  if (!runner || runner->die) return;
  // The behaviour may remove this trigger, and with it the relay that owns a share of it. This
  // extra share keeps the object valid until the method ends.
  std::shared_ptr<TriggerObject> keep = shared_from_this();
  engine::Ref<ParkerObject> who(runner);
  mCacheData.triggerRelease->OnContactEnter(*this, collider);
  // The runner is looked up again because the behaviour may have destroyed it; the earlier bare
  // pointer can't be relied on after that call.
  ParkerObject* ai = who.get();
  if (!ai || ai->IsDestroyed() || !ai->isAi) return;
  // The runner's own value lowers the trigger's chance: 80 on the trigger and 30 on the runner
  // pass 50 to CanTrigger. With 20 and 30 the number passed is -10.
  const int32_t p = mInitData.mProbability - static_cast<int32_t>(ai->mProbability);
  if (!ClientParkour2DData::Instance()->CanTrigger(p)) return;
  const char* dir = nullptr;
  bool twice = false;
  switch (mInitData.mPassTriggerType) {
    case PassTriggerType::TurnLeft:
      dir = "left";
      break;
    case PassTriggerType::TurnRight:
      dir = "right";
      break;
    case PassTriggerType::TurnLeftLeft:
      dir = "left";
      twice = true;
      break;
    case PassTriggerType::TurnRightRight:
      dir = "right";
      twice = true;
      break;
    case PassTriggerType::Jump:
      dir = "middle";
      break;
    // Other pass types call for no move, so from here on dir is always set.
    default:
      return;
  }
  const Value args[] = {Value(dir)};
  ai->OnAIJump(Values(args));
  // The first jump may have destroyed the runner, so it is looked up once more. For TurnLeftLeft
  // the runner gets OnAIJump and then DoubleJump, both with "left".
  if (twice && (ai = who.get()) && !ai->IsDestroyed()) ai->DoubleJump(Values(args));
}

void TriggerObject::OnContactExit(engine::Collider* collider) {
  YARV_HOTFIX_VOID("TriggerObject.OnContactExit", this);
  if (!mTrigger || !collider || !collider->Object() || !collider->Object()->ActiveInHierarchy()) return;
  ParkerObject* runner = collider->Object()->GetComponent<ParkerObject>();
  // Only runners that are not AI are reported on leaving. Unlike on entry, a dead runner is not
  // filtered out here.
  if (!runner || runner->isAi) return;
  std::shared_ptr<TriggerObject> keep = shared_from_this();
  mCacheData.triggerRelease->OnContactExit(*this, collider);
}

// Can be called more than once: the effect id is reset to -1 and mTrigger is emptied, so a second
// call, such as a late timer, finds nothing to do.
void TriggerObject::UnInit() {
  YARV_HOTFIX_VOID("TriggerObject.UnInit", this);
  if (mCacheData.mEffectId != -1) {
    if (CommonEffectManager::Inited() && !CommonEffectManager::Destroyed())
      CommonEffectManager::Instance()->StopEffect(mCacheData.mEffectId, 0);
    mCacheData.mEffectId = -1;
  }
  if (engine::SceneObject* obj = mTrigger.get(); obj && !obj->IsDestroyed()) {
    // Switched off first, so the object is inactive whenever the destruction itself takes effect.
    obj->SetActive(false);
    obj->GetEngine().Destroy(obj);
  }
  // The empty reference is also what makes later contacts return at once.
  mTrigger = {};
}

void TriggerObject::ShowGetPropEffect(engine::Transform* transform) {
  YARV_HOTFIX_VOID("TriggerObject.ShowGetPropEffect", this);
  (void)transform;
}

// Takes the oldest recorded contact off the queue and announces its runner, so repeated calls go
// through the contacts in the order they came in.
void TriggerObject::ChangeActor() {
  YARV_HOTFIX_VOID("TriggerObject.ChangeActor", this);
  if (mCacheData.mCurCollider.empty()) return;
  engine::Collider* oldest = mCacheData.mCurCollider.front().get();
  if (!oldest || oldest->IsDestroyed() || !oldest->Object()) return;
  ParkerObject* runner = oldest->Object()->GetComponent<ParkerObject>();
  mCacheData.mCurCollider.erase(mCacheData.mCurCollider.begin());
  // A collider without a runner still leads to a notification, with an empty value as its
  // argument, so listeners must expect that.
  const Value args[] = {runner ? Value(engine::Ref<ParkerObject>(runner)) : Value()};
  EventCenter::Instance()->SendNotify(EEventKey::ChangeActor, Values(args));
}

void TriggerObject::SetActive(bool active) {
  YARV_HOTFIX_VOID("TriggerObject.SetActive", this, active);
  if (engine::SceneObject* obj = mTrigger.get(); obj && !obj->IsDestroyed()) obj->SetActive(active);
}

// Only stores the speed and direction; calling it does not move the object by itself. A later call
// replaces both values.
void TriggerObject::SetTriggerMove(float speed, engine::Vec3 dir) {
  YARV_HOTFIX_VOID("TriggerObject.SetTriggerMove", this, speed);
  mMoveSpeed = speed;
  mMoveDir = dir;
}

void TriggerObject::SetTriggerRotation(float speed, engine::Vec3 dir) {
  YARV_HOTFIX_VOID("TriggerObject.SetTriggerRotation", this, speed);
  mRotationSpeed = speed;
  mRotationDir = dir;
}

}  // namespace yarv
