#pragma once
// A perspective camera: converts between world, viewport and screen space. It looks along its
// transform's forward axis (+z of its rotation). Viewport coordinates run from (0, 0) at the
// lower left to (1, 1) at the upper right of its view, with z the distance in front of the
// camera in world units; screen coordinates are pixels from the screen's lower-left corner.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;
class SceneObject;
class Shader;

// A half-line: origin and unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction;
};

// A cube-map texture. The headless engine draws nothing: a render into it is recorded.
struct Cubemap {
  int32_t size = 128;
  int32_t renderCount = 0;
  const Camera* lastCamera = nullptr;
  Vec3 lastPosition;  // where the last render was taken from
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraType { Game = 1, SceneView = 2, Preview = 4, Reflection = 512 };

// Counts calls; a copy starts from 0.
struct CallCounter {
  int32_t count = 0;
  CallCounter() = default;
  CallCounter(const CallCounter&) {}
  CallCounter& operator=(const CallCounter&) { return *this; }
};

// Besides the projection, a camera keeps its render settings as recorded state (nothing is
// drawn; the conversions stay perspective whatever `orthographic` says); Render and
// RemoveAllCommandBuffers are counted. In templates it is "Camera", with the
// optional fields fieldOfView, nearClipPlane, farClipPlane, depth, orthographic,
// orthographicSize, cullingMask, allowHDR, allowMSAA, clearFlags (a name) and backgroundColor
// ([r, g, b, a]).
class Camera : public Cloneable<Camera> {
 public:
  struct ViewRect {
    float x = 0, y = 0, width = 1, height = 1;  // normalised part of the screen
  };

  float fieldOfView = 60.0f;  // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ViewRect rect;
  // The screen the camera draws on, in pixels: 0 follows its engine's screen (the display's
  // current resolution, so a scaled render resolution too); a positive value pins that size.
  int screenWidth = 0;
  int screenHeight = 0;

  // Recorded render settings.
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
  int32_t cullingMask = -1;  // every layer
  float depth = 0;
  CameraType cameraType = CameraType::Game;
  bool orthographic = false;
  float orthographicSize = 5;
  bool allowHDR = true;
  bool allowMSAA = true;
  bool useOcclusionCulling = true;
  std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
  // Set by SetReplacementShader: every object is drawn with this shader (the subshader whose
  // value of the tag `replacementTag` matches the object's own); null: each with its own.
  std::shared_ptr<Shader> replacementShader;
  std::string replacementTag;

  void SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTagName);
  void ResetReplacementShader();
  // Fixes the width-to-height ratio of the view (an orthographic view is 2 x size x aspect
  // wide); ResetAspect goes back to the ratio of the pixel rect.
  void SetAspect(float a) { m_aspect = a; }
  void ResetAspect() { m_aspect.reset(); }

  // Whether the layer is in the culling mask (layers 0 to 31; any other is never drawn).
  bool DrawsLayer(int32_t layer) const;
  // Whether the camera would draw the object: enabled on an active object, and the object
  // active in the hierarchy on a layer of the culling mask.
  bool Draws(const SceneObject& object) const;

  // Renders once by hand (also while disabled); counted. The enabled image effects on the
  // camera's object get the image in turn (see engine/ImageEffect.h).
  void Render();
  void RemoveAllCommandBuffers() { ++m_commandBufferClears.count; }
  int32_t RenderCount() const { return m_renders.count; }
  int32_t RemoveAllCommandBuffersCount() const { return m_commandBufferClears.count; }

  // The screen size in pixels, as screenWidth and screenHeight give it.
  int ScreenWidth() const;
  int ScreenHeight() const;
  float PixelWidth() const { return rect.width * static_cast<float>(ScreenWidth()); }
  float PixelHeight() const { return rect.height * static_cast<float>(ScreenHeight()); }
  float Aspect() const;

  // Renders the scene around the camera's position into the six faces of `map`.
  bool RenderToCubemap(Cubemap* map) const;

  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  // The ray from the camera's position through a screen point (z is ignored).
  Ray ScreenPointToRay(Vec3 screen) const;
  // The main camera: the first enabled camera, on an object active in the hierarchy and tagged
  // "MainCamera"; null when there is none.
  static Camera* Main();

  Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

 private:
  CallCounter m_renders;
  CallCounter m_commandBufferClears;
  std::optional<float> m_aspect;
  float TanHalfFov() const;
  Vec3 EyePosition() const;
  Quat EyeRotation() const;
};

// A full-screen fade drawn by the camera on its object: the fade colour's alpha goes from its
// current value to the target over `duration` seconds of unscaled time. A fade started in one
// frame advances from the next frame on, in this component's OnUpdate (so it holds while the
// component is disabled or its object inactive); in the update where it reaches the target the
// completion callback runs once. A new fade replaces a running one, whose callback is dropped.
// In templates it is "ScreenFade", with the optional fields duration and color ([r, g, b, a]).
class ScreenFade : public Cloneable<ScreenFade> {
 public:
  Color color{0, 0, 0, 1};  // the covering colour; its alpha is replaced by alpha()
  float duration = 1;       // seconds; 0 or less reaches the target in the next update

  // From covered to clear (alpha to 0).
  void FadeIn(std::function<void()> onComplete = {}) { FadeTo(0, std::move(onComplete)); }
  // From clear to covered (alpha to 1).
  void FadeOut(std::function<void()> onComplete = {}) { FadeTo(1, std::move(onComplete)); }
  void FadeTo(float targetAlpha, std::function<void()> onComplete = {});

  float alpha() const { return m_alpha; }
  void SetAlpha(float a);  // at once; stops a running fade without its callback
  bool IsFading() const { return m_fading; }

  // How the program draws a fade (a registration slot; empty: nothing): `started` runs when a
  // fade starts on a fade that was not running (a replacing fade starts none), `ended` when it
  // reaches its target (before the completion callback) or is stopped by SetAlpha.
  struct Hooks {
    std::function<void(ScreenFade&)> started;
    std::function<void(ScreenFade&)> ended;
  };
  static Hooks& FadeHooks();

 protected:
  void OnUpdate() override;

 private:
  float m_alpha = 0;
  float m_from = 0;
  float m_to = 0;
  double m_elapsed = 0;
  int64_t m_startFrame = -1;
  bool m_fading = false;
  std::function<void()> m_onComplete;
};

}  // namespace engine
