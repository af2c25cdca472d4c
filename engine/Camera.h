#pragma once
// A perspective camera: converts between world, viewport and screen space. It looks along its
// transform's forward axis (+z of its rotation). Viewport coordinates run from (0, 0) at the
// lower left to (1, 1) at the upper right of its view, with z the distance in front of the
// camera in world units; screen coordinates are pixels from the screen's lower-left corner.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;

// A cube-map texture. The headless engine draws nothing: a render into it is recorded.
struct Cubemap {
  int32_t size = 128;
  int32_t renderCount = 0;
  const Camera* lastCamera = nullptr;
  Vec3 lastPosition;  // where the last render was taken from
};

class Camera : public Cloneable<Camera> {
 public:
  struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;  // normalised part of the screen
  };

  float fieldOfView = 60.0f;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ViewRect rect;
  // The screen the camera draws on, in pixels.
  int screenWidth = 1334;
  int screenHeight = 750;

  float PixelWidth() const { return rect.width * static_cast<float>(screenWidth); }
  float PixelHeight() const { return rect.height * static_cast<float>(screenHeight); }
  float Aspect() const;

  // Renders the scene around the camera's position into the six faces of `map`.
  bool RenderToCubemap(Cubemap* map) const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

 private:
  float TanHalfFov() const;
  Vec3 EyePosition() const;
  Quat EyeRotation() const;
};

}  // namespace engine
