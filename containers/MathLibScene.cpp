// The members of MathLib that read the engine: its clock, cameras, transforms and physics.

#include <cmath>

#include "containers/MathLib.h"
#include "engine/Engine.h"

namespace yarv {

namespace {
// Without a current engine the scale is 1, so scaled time then equals unscaled time.
float TimeScale() {
  const engine::Engine* e = engine::Engine::TryCurrent();
  return e ? e->Time().timeScale : 1.0f;
}
// Without a current engine the clock stands at 0, so a span measured between two such readings is
// 0.
float RealTime() {
  const engine::Engine* e = engine::Engine::TryCurrent();
  return e ? static_cast<float>(e->RealtimeSinceStartup()) : 0.0f;
}
}  // namespace

// Returns a set step per call and reads no clock; at a time scale of 0.5 a scaled watch yields
// half of kFixedStep.
float MathLib::ObsoluteTimeWatch::DeltaTime() { return applyTimeScale ? kFixedStep * TimeScale() : kFixedStep; }

float MathLib::DeltaTimeWatch::DeltaTime() {
  const engine::Engine* e = engine::Engine::TryCurrent();
  if (!e) return 0;
  return applyTimeScale ? e->Time().deltaTime : e->Time().unscaledDeltaTime;
}

void MathLib::ObsoluteTimeWatchRunTime::StartWatch() { m_startTime = RealTime(); }

// Measures the time since the last call, or since StartWatch, and then restarts from now. Started
// at 10 s, unscaled calls at 10.5 and 10.75 return 0.5 and 0.25, so two callers sharing one watch
// split the time between them.
float MathLib::ObsoluteTimeWatchRunTime::DeltaTime() {
  const float now = RealTime();
  float span = now - m_startTime;
  // The scale in force at this moment applies to the whole span, even if it changed in between.
  if (applyTimeScale) span *= TimeScale();
  m_startTime = now;
  return span;
}

// Swaps only the gravity and the controller. A fall in progress keeps its speed and goes on under
// the new values.
MathLib::GravityUnit& MathLib::GravityUnit::ReSet(Vec3 setGravity, engine::Ref<engine::CharacterController> setController) {
  gravity = setGravity;
  controller = std::move(setController);
  return *this;
}

// Does nothing during a fall, so it can be called every frame without resetting the speed gathered
// so far.
void MathLib::GravityUnit::CheckStartDrop(Vec3 startDropSpeed) {
  if (m_droping) return;
  m_integralSpeed = startDropSpeed;
  m_droping = true;
}

void MathLib::GravityUnit::CheckStartDrop() {
  if (m_droping) return;
  m_droping = true;
  m_integralSpeed = Vec3::Zero();
}

// Advances the fall by one step, adding to the speed before moving. With gravity -10 and steps of
// 0.1 from rest, the speed becomes -1 and the move -0.1, then -2 and -0.2. An empty result means
// no move was made, unlike flags that report no contact.
std::optional<engine::CollisionFlags> MathLib::GravityUnit::ApplyGravity(float updateDeltaTime) {
  engine::CharacterController* c = controller.get();
  if (!m_droping || !c) return std::nullopt;
  m_integralSpeed = m_integralSpeed + gravity * updateDeltaTime;
  const engine::CollisionFlags flags = c->Move(m_integralSpeed * updateDeltaTime);
  // Touching ground ends the fall. The old speed stays stored, but the next CheckStartDrop
  // overwrites it.
  if (engine::HasFlag(flags, engine::CollisionFlags::Below)) m_droping = false;
  return flags;
}

std::optional<engine::RaycastHit> MathLib::RayCastHitPos(Vec3 startPoint, Vec3 dir, float maxDistance, int32_t hitMask) {
  return engine::Physics::Raycast(startPoint, dir, maxDistance, hitMask);
}

// Picks one of the colliders in the sphere at random, then casts a ray from the start point
// towards that collider's position. The ray tests everything in hitMask, so the hit may belong to
// another collider standing in between.
std::optional<engine::RaycastHit> MathLib::NearestHitPos(Vec3 startPoint, float maxDistance, int32_t hitMask) {
  const auto colliders = engine::Physics::OverlapSphere(startPoint, maxDistance, hitMask);
  if (colliders.empty()) return std::nullopt;
  const int32_t pick = engine::Random::Shared().Range(0, static_cast<int32_t>(colliders.size()));
  engine::Collider* target = colliders[static_cast<size_t>(pick)].get();
  if (!target) return std::nullopt;
  const Vec3 to = target->GetTransform()->Position() - startPoint;
  return RayCastHitPos(startPoint, to, to.Magnitude(), hitMask);
}

MathLib::Vec3 MathLib::GetRelativeTransPos(const engine::Ref<engine::Transform>& tagTrans, bool doApplyScale,
                                           Vec3 originPos) {
  const engine::Transform* t = tagTrans.get();
  if (!t) return originPos;
  // TransformPoint applies the scale, so dividing by it first cancels it: 2 under a scale of 4
  // becomes 0.5 and comes out as 2 again, leaving only rotation and translation.
  if (!doApplyScale) {
    const Vec3 s = t->LossyScale();
    originPos = {originPos.x / s.x, originPos.y / s.y, originPos.z / s.z};
  }
  return t->TransformPoint(originPos);
}

MathLib::Vec3 MathLib::InverseRelativeTransPos(const engine::Ref<engine::Transform>& tagTrans, bool doApplyScale,
                                               Vec3 worldPos) {
  const engine::Transform* t = tagTrans.get();
  if (!t) return worldPos;
  Vec3 local = t->InverseTransformPoint(worldPos);
  // InverseTransformPoint has divided by the scale; multiplying puts it back, which mirrors
  // GetRelativeTransPos.
  if (!doApplyScale) local = Vec3::Scale(local, t->LossyScale());
  return local;
}

// Offsets count from the middle of the view, so x and y stay within half a view either way and z
// between the clip planes; an x of 0.8 becomes 0.5.
MathLib::Vec3 MathLib::ClampViewPortOffset(Vec3 offset, const engine::Ref<engine::Camera>& camera) {
  const engine::Camera* c = camera.get();
  const float nearClip = c ? c->nearClipPlane : 0.5f;
  const float farClip = c ? c->farClipPlane : 1000.0f;
  return Clamp(offset, Vec3{-0.5f, -0.5f, nearClip}, Vec3{0.5f, 0.5f, farClip});
}

MathLib::Vec3 MathLib::FixPosToWorld(const engine::Ref<engine::Camera>& camera, Vec3 offsetNormalized,
                                     std::optional<Vec2> screenOffset) {
  const engine::Camera* c = camera.get();
  if (!c) return offsetNormalized;
  const Vec3 o = ClampViewPortOffset(offsetNormalized, camera);
  // Moves the origin from the view's centre to its corner: offset (0, 0, 5) becomes viewport (0.5,
  // 0.5, 5), given clip planes that enclose 5.
  const Vec3 viewport{o.x + 0.5f, o.y + 0.5f, o.z};
  // The extra offset is in screen units, so it is added after the conversion to screen space; its
  // z of 0 leaves the depth alone.
  if (screenOffset) {
    const Vec3 screen = c->ViewportToScreenPoint(viewport) + Vec3{screenOffset->x, screenOffset->y, 0};
    return c->ScreenToWorldPoint(screen);
  }
  return c->ViewportToWorldPoint(viewport);
}

MathLib::Vec2 MathLib::WorldPosToScreenPos_2D(const engine::Ref<engine::Camera>& cam, Vec3 objectWorldPos) {
  const Vec3 p = WorldPosToScreenPos_3D(cam, objectWorldPos);
  // The 3D call has already handled a missing camera, but its marker is the 3D one, so the 2D
  // marker is chosen here.
  if (!cam.get()) return {ImpossibleScreenPos_2D.x, ImpossibleScreenPos_2D.y};
  return {p.x, p.y};
}

MathLib::Vec3 MathLib::WorldPosToScreenPos_3D(const engine::Ref<engine::Camera>& cam, Vec3 objectWorldPos) {
  const engine::Camera* c = cam.get();
  if (!c) return ImpossibleScreenPos_3D;
  const Vec3 p = c->WorldToScreenPoint(objectWorldPos);
  // Puts the origin at the screen centre: on a screen 1920 wide, x 1000 becomes 40. The depth in z
  // is passed on unchanged.
  return {p.x - static_cast<float>(c->ScreenWidth() / 2), p.y - static_cast<float>(c->ScreenHeight() / 2), p.z};
}

}  // namespace yarv
