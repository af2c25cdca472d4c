/*
 * Plays poses and effects on heroes and giants and keeps both kinds walking about. A patrol is a
 * loop driven by callbacks: pick a point, turn to it with a tween, walk, then start again, until
 * leaving the state stops it. The hero walks by a second tween, while the giant walks by its
 * animation's root motion and is measured each frame against the distance to its target. Both
 * patrols keep the running tween in one slot, which has to be cleared before the next tween is
 * stored.
 */
#include "entity/BehaviourStates.h"

#include <cmath>
#include <exception>
#include <string>

#include "assets/CommonEffectManager.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"

namespace yarv::Game::FSM {

using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }

// The angle in degrees between two directions; 0 when either is zero.
float Angle(Vec3 a, Vec3 b) {
  const float m = a.Magnitude() * b.Magnitude();
  if (m < 1e-12f) return 0;
  // Rounding can put the quotient slightly past 1 or -1, where acos gives NaN, so it is clamped
  // first.
  const float c = std::fmax(-1.0f, std::fmin(1.0f, Vec3::Dot(a, b) / m));
  return std::acos(c) * kRadToDeg;
}

// Turns `t` to look at `target` about the vertical axis, over the angle between its forward
// direction and the direction from the target to it, at `angleSpeed` degrees per second.
std::shared_ptr<engine::Tween> TurnTowards(engine::Transform* t, Vec3 target, float angleSpeed) {
  const Vec3 pos = t->Position();
  // The height difference is dropped so that the host stays upright while it turns.
  const Vec3 flat{target.x - pos.x, 0, target.z - pos.z};
  const Vec3 forward = t->Rotation() * Vec3{0, 0, 1};
  const float seconds = angleSpeed > 0 ? Angle(forward, pos - target) / angleSpeed : 0;
  auto tween = engine::DORotateQuaternion(t, engine::Quat::LookRotation(flat), seconds);
  if (tween) tween->SetEase(engine::Ease::InOutQuad);
  return tween;
}

// Clears the caller's slot as well, so a killed tween cannot be paused, resumed or killed again
// through it.
void Kill(std::shared_ptr<engine::Tween>& tween) {
  if (tween) tween->Kill();
  tween = nullptr;
}

engine::Animator* AnimatorOf(Creature* creature) { return creature ? creature->animator() : nullptr; }
}  // namespace

// ---- EntityBattleState ----

EntityBattleState::EntityBattleState(Entity* host)
    : EntityFSM(host, EntityState::Battle), m_controller(dynamic_cast<Human*>(host)) {}

bool EntityBattleState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  if (m_controller) {
    if (engine::Animator* anim = m_controller->animator()) anim->Play("Battle", 0);
    m_controller->StopJetEffect();
  }
  return entered;
}

// ---- HeroPatrolState ----

HeroPatrolState::HeroPatrolState(Entity* host, std::shared_ptr<std::vector<Vec3>> moveEndPoints, float speed,
                                 float angleSpeed)
    : EntityFSM(host, EntityState::Patrol),
      m_heroController(dynamic_cast<Human*>(host)),
      m_endPos(std::move(moveEndPoints)),
      m_moveSpeed(speed),
      m_angleSpeed(angleSpeed) {
  if (m_heroController) m_anime = engine::Ref<engine::Animator>(m_heroController->animator());
}

bool HeroPatrolState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  DoPatrol();
  return entered;
}

// Redraws until the index changes, so with two or more points the hero never picks the one it was
// last sent to. The index starts at 0, so point 0 is not the first target unless it is the only
// one. The count is read afresh each time because the caller may change the shared list.
void HeroPatrolState::NextIndex() {
  const int32_t count = static_cast<int32_t>(m_endPos ? m_endPos->size() : 0);
  if (count >= 2) {
    int32_t next;
    do next = engine::Random::Shared().Range(0, count);
    while (next == m_curIndex);
    m_curIndex = next;
  } else if (count == 1) {
    m_curIndex = 0;
  }
}

// One round of the patrol: this starts the turn, OnTurned starts the walk, and the end of the walk
// comes back here. Killing the tween breaks the loop, and so does a tween that cannot be made.
void HeroPatrolState::DoPatrol() {
  if (!m_heroController || !m_endPos || m_endPos->empty()) return;
  NextIndex();
  // Copied, because the shared list may change before the turn is over.
  const Vec3 target = (*m_endPos)[static_cast<size_t>(m_curIndex)];
  Stop();
  m_tweener = TurnTowards(m_heroController->CachedTransform(), target, m_angleSpeed);
  if (!m_tweener) return;
  // The state holds the tween and the tween holds this callback, so a strong pointer here would
  // keep all of them alive. The state must be owned by a shared_ptr, or the weak pointer is empty
  // and the patrol ends after the turn.
  std::weak_ptr<HeroPatrolState> weak = weak_from_this();
  m_tweener->OnComplete([weak, target] {
    if (auto self = weak.lock()) self->OnTurned(target);
  });
}

void HeroPatrolState::OnTurned(Vec3 target) {
  Kill(m_tweener);
  if (!m_heroController) return;
  PlayMove();
  engine::Transform* t = m_heroController->CachedTransform();
  // Duration is distance over speed: 7 units at 3.5 units per second take 2 seconds. A speed of
  // zero or less gives a duration of 0 rather than a division by zero.
  const float seconds = m_moveSpeed > 0 ? Distance(t->Position(), target) / m_moveSpeed : 0;
  m_tweener = engine::DOMove(t, target, seconds);
  if (!m_tweener) return;
  m_tweener->SetEase(engine::Ease::OutQuad);
  std::weak_ptr<HeroPatrolState> weak = weak_from_this();
  m_tweener->OnComplete([weak] {
    if (auto self = weak.lock()) self->DoPatrol();
  });
}

void HeroPatrolState::PlayMove() {
  if (engine::Animator* anim = m_anime.get()) anim->Play("fly", 0);
  if (m_heroController) m_heroController->PlayJetEffect();
}

void HeroPatrolState::Stop() {
  Kill(m_tweener);
  if (engine::Animator* anim = m_anime.get()) anim->Play("Battle", 0);
  if (m_heroController) m_heroController->StopJetEffect();
}

void HeroPatrolState::OnExit() {
  EntityFSM::OnExit();
  Stop();
}

// ---- HeroStunState ----

HeroStunState::HeroStunState(Entity* host)
    : EntityFSM(host, EntityState::Stun), m_controller(dynamic_cast<Human*>(host)) {}

bool HeroStunState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  engine::Animator* anim = AnimatorOf(m_controller);
  // Without an animator the effect is not started either, so playedEffecId stays -1 and OnExit has
  // nothing to stop.
  if (!m_controller || !anim) return entered;
  if (engine::Transform* bone = m_controller->CachedTransform()->Find(headBonePath)) {
    if (auto* effects = CommonEffect::CommonEffectManager::Instance())
      playedEffecId = effects->PlayEffect(kEffectPath, std::nullopt, bone, effectOffset);
  }
  anim->Play("stand01", 0);
  return entered;
}

void HeroStunState::OnExit() {
  EntityFSM::OnExit();
  // -1 marks that no effect is held; setting it back below keeps a second exit from stopping the
  // same id twice.
  if (playedEffecId == -1) return;
  if (auto* effects = CommonEffect::CommonEffectManager::Instance()) (void)effects->StopEffect(playedEffecId);
  playedEffecId = -1;
}

// ---- GorunIdleState ----

GorunIdleState::GorunIdleState(Entity* host)
    : EntityFSM(host, EntityState::Idle), m_gorunController(dynamic_cast<Gorun*>(host)) {}

bool GorunIdleState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  if (engine::Animator* anim = AnimatorOf(m_gorunController)) anim->Play("stand", 0);
  return entered;
}

// ---- GorunPatrolState ----

GorunPatrolState::GorunPatrolState(Entity* host, engine::Collider* moveBoundsBoxCollider, float speed,
                                   float angleSpeed)
    : EntityFSM(host, EntityState::Patrol),
      m_gorunController(dynamic_cast<Gorun*>(host)),
      m_moveSpeed(speed),
      m_angleSpeed(angleSpeed) {
  if (!m_gorunController) return;
  _theTransform = engine::Ref<engine::Transform>(m_gorunController->CachedTransform());
  // The box is kept as a transform plus a local centre and half size, so targets follow the box if
  // it is moved later. Without a collider there is no box and DoPatrol leaves the giant standing.
  if (moveBoundsBoxCollider) {
    m_MoveBoundsTrans = engine::Ref<engine::Transform>(moveBoundsBoxCollider->Object()->GetTransform());
    _BoundsLocalCenter = moveBoundsBoxCollider->center;
    _BoundsLocalSizeHalf = moveBoundsBoxCollider->size * 0.5f;
  }
  m_anime = engine::Ref<engine::Animator>(m_gorunController->animator());
  // Children are searched too, but only a capsule on the giant's own object counts. The ray
  // reaches one unit more than its radius, so a radius of 4 gives 5; with no such capsule the
  // default of 3 stays.
  for (auto* collider : m_gorunController->Object()->GetComponentsInChildren<engine::Collider>())
    if (collider->Object() == m_gorunController->Object() && collider->shape == engine::Collider::Shape::Capsule) {
      _RayDistance = collider->radius + 1;
      break;
    }
}

bool GorunPatrolState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  // The turn that comes first is a tween, so the animation must not move the giant at the same
  // time. PlayMove switches root motion on for the walk.
  if (engine::Animator* anim = m_anime.get()) anim->applyRootMotion = false;
  _IdleAnimationTime = nullptr;
  _EnableStatus = true;
  _MoveState = false;
  DoPatrol();
  // The flag keeps a state that is entered twice without an exit from registering its handlers
  // twice.
  if (!m_handlersOn) {
    EventCenter::Instance()->Register(EEventKey::PauseGame,
                                      EventCenter::EventHandler::Bind<&GorunPatrolState::HandlePauseGame>(this));
    EventCenter::Instance()->Register(EEventKey::ContinueGame,
                                      EventCenter::EventHandler::Bind<&GorunPatrolState::HandleContinueGame>(this));
    m_handlersOn = true;
  }
  return entered;
}

void GorunPatrolState::HandlePauseGame(Values) {
  // The turn is the only tween this state makes, so outside a turn the slot is empty and nothing
  // happens.
  if (m_tweener) m_tweener->Pause();
}

void GorunPatrolState::HandleContinueGame(Values) {
  if (m_tweener) m_tweener->Play();
}

void GorunPatrolState::DoPatrol() {
  Stop();
  engine::Transform* giant = _theTransform.get();
  engine::Transform* box = m_MoveBoundsTrans.get();
  if (!giant || !box) return;
  auto& random = engine::Random::Shared();
  const Vec3 half = _BoundsLocalSizeHalf;
  // Each draw from 0 to 1 is stretched to -1 to 1 and scaled by the half size: with centre 0 and
  // half size 10, a draw of 0.75 gives 0.5 * 10 = 5. The height stays at the box's centre.
  const Vec3 local{_BoundsLocalCenter.x + (random.ValueInclusive() * 2 - 1) * half.x, _BoundsLocalCenter.y,
                   _BoundsLocalCenter.z + (random.ValueInclusive() * 2 - 1) * half.z};
  mTargetPos = box->TransformPoint(local);
  m_tweener = TurnTowards(giant, mTargetPos, m_angleSpeed);
  if (!m_tweener) return;
  std::weak_ptr<GorunPatrolState> weak = weak_from_this();
  m_tweener->OnComplete([weak] {
    if (auto self = weak.lock()) self->OnTurned();
  });
}

// Start point and distance are fixed here, after the turn, and OnUpdate measures the whole walk
// against them.
void GorunPatrolState::OnTurned() {
  Kill(m_tweener);
  engine::Transform* giant = _theTransform.get();
  if (!giant) return;
  _MoveOrigialPosition = giant->Position();
  _MoveDestinationDistance = Distance(_MoveOrigialPosition, mTargetPos);
  PlayMove();
}

void GorunPatrolState::PlayMove() {
  if (engine::Animator* anim = m_anime.get()) {
    anim->SetInteger("patrol", 1);
    anim->Play("patrol", 0);
    anim->applyRootMotion = true;
    anim->speed = 1;
  }
  _MoveState = true;
}

bool GorunPatrolState::ObstacleAhead() {
  engine::Transform* giant = _theTransform.get();
  if (!giant) return false;
  // The ray starts 4 units above the giant's position and runs along its facing; the hit is kept
  // in hitForward, which is empty when the way is free.
  hitForward = engine::Physics::Raycast(giant->Position() + _RayOriginOffset, giant->Rotation() * Vec3{0, 0, 1},
                                        _RayDistance, engine::Physics::kDefaultRaycastLayers);
  return hitForward.has_value();
}

bool GorunPatrolState::OnUpdate(float deltaTime) {
  if (!EntityFSM::OnUpdate(deltaTime)) return false;
  engine::Transform* giant = _theTransform.get();
  if (!_MoveState || !giant) return true;
  // This is the straight distance from the start, not from the target. A walk of 30 ends once d
  // reaches 30, or earlier when something is ahead.
  const float d = Distance(_MoveOrigialPosition, giant->Position());
  if (d < _MoveDestinationDistance && !ObstacleAhead()) return true;
  // With a target 30 away, a giant found at 45 is 15 too far and is put on the target; at 35 it
  // stays where it is. This must come before PatrolOver, whose Stop sets the distance to 0.
  if (d - _MoveDestinationDistance > kOvershootSnap) giant->SetPosition(mTargetPos);
  PatrolOver();
  return true;
}

// Goes straight on to the next target or idles for the length of one clip first. Exceptions are
// logged here and do not reach the update that called it.
void GorunPatrolState::PatrolOver() {
  try {
    Stop();
    if (!DoIdle()) {
      DoPatrol();
      return;
    }
    auto* scheduler = Scheduler::Instance();
    if (!scheduler) return;
    std::weak_ptr<GorunPatrolState> weak = weak_from_this();
    // The clip is read a frame after Play so that the animator can take up the idle first. The
    // state may have been left by then, which is why _EnableStatus is checked here and again when
    // the timer fires.
    scheduler->WaitNextFrame([weak] {
      auto self = weak.lock();
      if (!self || !self->_EnableStatus || !self->m_anime) return;
      const auto clips = self->m_anime->GetCurrentAnimatorClipInfo(0);
      const float seconds = !clips.empty() && clips[0].clip ? clips[0].clip->length : kNoClipIdleSeconds;
      self->_IdleAnimationTime = Scheduler::Instance()->WaitTime(seconds, [weak] {
        if (auto again = weak.lock(); again && again->_EnableStatus) again->DoPatrol();
      });
    });
  } catch (const std::exception& e) {
    LogUtils::LogError(std::string("PatrolOver:") + "____" + e.what());
  } catch (...) {
    LogUtils::LogError(std::string("PatrolOver:") + "____" + "unknown exception");
  }
}

bool GorunPatrolState::DoIdle() {
  // A draw below 50 skips the idle, about half the time. False also covers a missing animator or a
  // controller without the idle state, and the patrol then goes on at once.
  if (engine::Random::Shared().Range(0, 100) < 50) return false;
  engine::Animator* anim = m_anime.get();
  if (!anim || !anim->HasState(0, engine::StringToHash("idle01"))) return false;
  anim->Play("idle01", 0);
  anim->speed = 1;
  return true;
}

void GorunPatrolState::Stop() {
  _MoveState = false;
  _MoveDestinationDistance = 0;
  Kill(m_tweener);
  if (engine::Animator* anim = m_anime.get()) {
    anim->applyRootMotion = false;
    anim->SetInteger("patrol", 0);
    anim->Play("stand", 0);
    anim->speed = 1;
  }
}

// May run more than once, as OnDestroy calls it too: the timer is nulled, the tween slot is
// cleared and the handlers have their own flag. Clearing _EnableStatus also silences a next-frame
// callback that is still waiting and has no timer to stop.
void GorunPatrolState::OnExit() {
  EntityFSM::OnExit();
  if (_IdleAnimationTime) {
    if (auto* scheduler = Scheduler::Instance()) scheduler->StopTimer(_IdleAnimationTime);
    _IdleAnimationTime = nullptr;
  }
  Stop();
  _EnableStatus = false;
  RemoveHandlers();
}

GorunPatrolState::~GorunPatrolState() { RemoveHandlers(); }

void GorunPatrolState::RemoveHandlers() {
  // The destructor comes here as well, possibly when the event center is not initialised.
  // Unregistering binds the same method and object as OnEnter did, so that the delegates match.
  if (m_handlersOn && EventCenter::Inited()) {
    EventCenter::Instance()->UnRegister(EEventKey::PauseGame,
                                        EventCenter::EventHandler::Bind<&GorunPatrolState::HandlePauseGame>(this));
    EventCenter::Instance()->UnRegister(EEventKey::ContinueGame,
                                        EventCenter::EventHandler::Bind<&GorunPatrolState::HandleContinueGame>(this));
  }
  m_handlersOn = false;
}

void GorunPatrolState::OnDestroy() {
  EntityFSM::OnDestroy();
  OnExit();
}

// ---- GorunStunState ----

GorunStunState::GorunStunState(Entity* host)
    : EntityFSM(host, EntityState::Stun), m_controller(dynamic_cast<Gorun*>(host)) {}

bool GorunStunState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  if (engine::Animator* anim = AnimatorOf(m_controller)) {
    anim->SetInteger("patrol", 0);
    anim->Play("stand01", 0);
  }
  return entered;
}

void GorunStunState::OnExit() {
  EntityFSM::OnExit();
  if (playedEffecId == -1) return;
  if (auto* effects = CommonEffect::CommonEffectManager::Instance()) (void)effects->StopEffect(playedEffecId);
  playedEffecId = -1;
}

// ---- GorunDeadState ----

GorunDeadState::GorunDeadState(Entity* host, Gorun::DeadCallBack deadCallBack, Gorun::DeadCallBack smokeCallBack)
    : EntityFSM(host, EntityState::Dead),
      m_controller(dynamic_cast<Gorun*>(host)),
      m_deadCallBack(std::move(deadCallBack)),
      m_smokeCallBack(std::move(smokeCallBack)) {}

bool GorunDeadState::OnEnter() {
  const bool entered = EntityFSM::OnEnter();
  engine::Animator* anim = AnimatorOf(m_controller);
  if (!m_controller) return entered;
  if (!anim) {
    // No death animation to play, so no event would ever end it: it is over at once.
    if (m_deadCallBack) m_deadCallBack(m_controller);
    return entered;
  }
  // Handed over before the animation starts, so the callbacks are in place for its events.
  m_controller->SetDeadCallBacks(m_deadCallBack, m_smokeCallBack);
  anim->Play("dead", 0);
  // The camera slot is optional; when nobody has filled it, the death plays without a camera
  // change.
  auto& slot = EntitySlots::Get().setFirstExCamera;
  if (slot) slot(m_controller->DeadCameraAnchor());
  return entered;
}

}  // namespace yarv::Game::FSM
