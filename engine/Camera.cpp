#include "engine/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/SceneObject.h"

namespace engine {

float Camera::Aspect() const {
  const float h = PixelHeight();
  return h > 0 ? PixelWidth() / h : 1.0f;
}

float Camera::TanHalfFov() const { return std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f); }

Vec3 Camera::EyePosition() const {
  const Transform* t = GetTransform();
  return t ? t->Position() : Vec3::Zero();
}

Quat Camera::EyeRotation() const {
  const Transform* t = GetTransform();
  return t ? t->Rotation() : Quat::Identity();
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 local = EyeRotation().Inverse() * (world - EyePosition());
  const float halfH = local.z * TanHalfFov();
  const float halfW = halfH * Aspect();
  return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const float halfH = viewport.z * TanHalfFov();
  const float halfW = halfH * Aspect();
  const Vec3 local{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z};
  return EyePosition() + EyeRotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {rect.x * static_cast<float>(screenWidth) + viewport.x * PixelWidth(),
          rect.y * static_cast<float>(screenHeight) + viewport.y * PixelHeight(), viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  const float w = PixelWidth(), h = PixelHeight();
  return {w != 0 ? (screen.x - rect.x * static_cast<float>(screenWidth)) / w : 0,
          h != 0 ? (screen.y - rect.y * static_cast<float>(screenHeight)) / h : 0, screen.z};
}

bool Camera::RenderToCubemap(Cubemap* map) const {
  if (!map) return false;
  ++map->renderCount;
  map->lastCamera = this;
  map->lastPosition = EyePosition();
  return true;
}

}  // namespace engine
