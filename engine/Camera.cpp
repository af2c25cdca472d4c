/*
 * Implements the camera's projection maths and layer tests, the screen fade, and the template
 * loading of both components. Points go from world to viewport through the eye's pose, TanHalfFov
 * and Aspect, and from viewport to screen through rect and the pixel size; the reverse methods
 * undo the same steps. A fade is started by FadeTo, moved by OnUpdate once a frame, and ended
 * either there or by SetAlpha. The loaders check all their input before they write to the
 * component.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/ImageEffect.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

// The render is counted even without an object. Enabled effects run in the order GetComponents
// gives, with the target texture as both source and destination.
void Camera::Render() {
  ++m_renders.count;
  SceneObject* o = Object();
  if (!o) return;
  for (ImageEffect* fx : o->GetComponents<ImageEffect>())
    if (fx->IsActiveAndEnabled()) fx->OnRenderImage(targetTexture.get(), targetTexture.get());
}

namespace {

// A missing member is a success that leaves `out` alone. Otherwise exactly four numbers are
// needed, alpha included, and `out` is written only after the last one passed.
bool ReadColor(const JsonValue& fields, const char* name, Color& out, std::string& error) {
  auto it = fields.find(name);
  if (it == fields.end()) return true;
  if (!it->is_array() || it->size() != 4) {
    error = std::string("JSON member '") + name + "' should be [r, g, b, a]";
    return false;
  }
  float v[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!(*it)[i].is_number()) {
      error = std::string("JSON member '") + name + "' should be [r, g, b, a]";
      return false;
    }
    v[i] = (*it)[i].get<float>();
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// The members have no initializers, so LoadCamera has to supply them, by position. An empty
// clearFlags means "not given".
struct CameraFields {
  float fieldOfView, nearClipPlane, farClipPlane, depth;
  bool orthographic;
  float orthographicSize;
  int32_t cullingMask;
  bool allowHDR, allowMSAA;
  std::string clearFlags;
  static constexpr auto JsonFields() {
    return std::make_tuple(
        JsonField("fieldOfView", &CameraFields::fieldOfView), JsonField("nearClipPlane", &CameraFields::nearClipPlane),
        JsonField("farClipPlane", &CameraFields::farClipPlane), JsonField("depth", &CameraFields::depth),
        JsonField("orthographic", &CameraFields::orthographic),
        JsonField("orthographicSize", &CameraFields::orthographicSize),
        JsonField("cullingMask", &CameraFields::cullingMask), JsonField("allowHDR", &CameraFields::allowHDR),
        JsonField("allowMSAA", &CameraFields::allowMSAA), JsonField("clearFlags", &CameraFields::clearFlags));
  }
};

// Case-sensitive; `flags` reach `out` only on a match, so the caller's preset value survives a
// failure.
bool ClearFlagsFromName(const std::string& name, CameraClearFlags& out) {
  static constexpr std::pair<std::string_view, CameraClearFlags> kNames[] = {
      {"Skybox", CameraClearFlags::Skybox},
      {"SolidColor", CameraClearFlags::SolidColor},
      {"Depth", CameraClearFlags::Depth},
      {"Nothing", CameraClearFlags::Nothing}};
  for (const auto& [n, flags] : kNames) {
    if (name == n) {
      out = flags;
      return true;
    }
  }
  return false;
}

// Every member is optional; a bad one fails the load and changes nothing.
bool LoadCamera(Component& component, const JsonValue& fields, std::string& error) {
  auto& c = static_cast<Camera&>(component);
  // The order must follow the declaration order of CameraFields: swapping two floats would still
  // compile and mix up the settings.
  CameraFields f{c.fieldOfView, c.nearClipPlane, c.farClipPlane, c.depth,     c.orthographic,
                 c.orthographicSize, c.cullingMask, c.allowHDR, c.allowMSAA, {}};
  if (!FromJsonValue(fields, f, error)) return false;
  CameraClearFlags clear = c.clearFlags;
  if (!f.clearFlags.empty() && !ClearFlagsFromName(f.clearFlags, clear)) {
    error = "JSON member 'clearFlags' should be Skybox, SolidColor, Depth or Nothing";
    return false;
  }
  // The colour is an array, so it is read apart from the plain fields, and before the first write
  // to the camera so that a bad one changes nothing.
  Color background = c.backgroundColor;
  if (!ReadColor(fields, "backgroundColor", background, error)) return false;
  c.fieldOfView = f.fieldOfView;
  c.nearClipPlane = f.nearClipPlane;
  c.farClipPlane = f.farClipPlane;
  c.depth = f.depth;
  c.orthographic = f.orthographic;
  c.orthographicSize = f.orthographicSize;
  c.cullingMask = f.cullingMask;
  c.allowHDR = f.allowHDR;
  c.allowMSAA = f.allowMSAA;
  c.clearFlags = clear;
  c.backgroundColor = background;
  return true;
}

struct FadeFields {
  float duration;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("duration", &FadeFields::duration)); }
};

// Alpha and a fade in progress are not touched, but OnUpdate reads `duration` live, so loading a
// new one changes the length of a running fade.
bool LoadFade(Component& component, const JsonValue& fields, std::string& error) {
  auto& fade = static_cast<ScreenFade&>(component);
  FadeFields f{fade.duration};
  if (!FromJsonValue(fields, f, error)) return false;
  Color color = fade.color;
  if (!ReadColor(fields, "color", color, error)) return false;
  fade.duration = f.duration;
  fade.color = color;
  return true;
}

// Registers both components during static initialization. The declared names must match those the
// loaders read. `color` is captured by value, so the readers do not refer to a local of this
// lambda.
[[maybe_unused]] const bool g_cameraRegistered = [] {
  ComponentFactory::Register("Camera", [] { return Component::Make<Camera>(); }, LoadCamera);
  ComponentFactory::Register("ScreenFade", [] { return Component::Make<ScreenFade>(); }, LoadFade);
  const auto color = [](Color c) { return JsonValue::array({c.r, c.g, c.b, c.a}); };
  TemplateFieldRegistry::Declare(
      "Camera",
      {DeclaredField<Camera>("fieldOfView", 45, [](const Camera& c) { return c.fieldOfView; }),
       DeclaredField<Camera>("nearClipPlane", 0.5, [](const Camera& c) { return c.nearClipPlane; }),
       DeclaredField<Camera>("farClipPlane", 500, [](const Camera& c) { return c.farClipPlane; }),
       DeclaredField<Camera>("depth", 3, [](const Camera& c) { return c.depth; }),
       DeclaredField<Camera>("orthographic", true, [](const Camera& c) { return c.orthographic; }),
       DeclaredField<Camera>("orthographicSize", 7.5, [](const Camera& c) { return c.orthographicSize; }),
       DeclaredField<Camera>("cullingMask", 32, [](const Camera& c) { return c.cullingMask; }),
       DeclaredField<Camera>("allowHDR", false, [](const Camera& c) { return c.allowHDR; }),
       DeclaredField<Camera>("allowMSAA", false, [](const Camera& c) { return c.allowMSAA; }),
       DeclaredField<Camera>("clearFlags", "Depth",
                             [](const Camera& c) {
                               // Any value other than the three tested reads as Skybox.
                               return c.clearFlags == CameraClearFlags::Depth        ? "Depth"
                                      : c.clearFlags == CameraClearFlags::SolidColor ? "SolidColor"
                                      : c.clearFlags == CameraClearFlags::Nothing    ? "Nothing"
                                                                                     : "Skybox";
                             }),
       DeclaredField<Camera>("backgroundColor", JsonValue::array({0.25, 0.5, 0.75, 1}),
                             [color](const Camera& c) { return color(c.backgroundColor); })});
  TemplateFieldRegistry::Declare(
      "ScreenFade", {DeclaredField<ScreenFade>("duration", 0.25, [](const ScreenFade& f) { return f.duration; }),
                     DeclaredField<ScreenFade>("color", JsonValue::array({0.25, 0.5, 0.75, 1}),
                                               [color](const ScreenFade& f) { return color(f.color); })});
  return true;
}();

}  // namespace

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string replacementTagName) {
  replacementShader = std::move(shader);
  replacementTag = std::move(replacementTagName);
}

void Camera::ResetReplacementShader() {
  replacementShader = nullptr;
  replacementTag.clear();
}

// A positive screenWidth overrides the display. A camera without an object falls back to the width
// of a default-constructed Display.
int Camera::ScreenWidth() const {
  if (screenWidth > 0) return screenWidth;
  const SceneObject* o = Object();
  return o ? o->GetEngine().Dev().display.Width() : Display().Width();
}

int Camera::ScreenHeight() const {
  if (screenHeight > 0) return screenHeight;
  const SceneObject* o = Object();
  return o ? o->GetEngine().Dev().display.Height() : Display().Height();
}

// An aspect set explicitly wins over the pixel size; a height of 0 gives 1 instead of a division
// by zero.
float Camera::Aspect() const {
  if (m_aspect) return *m_aspect;
  const float h = PixelHeight();
  return h > 0 ? PixelWidth() / h : 1.0f;
}

// fieldOfView is the full vertical angle in degrees; pi/360 halves it and converts it to radians
// in one step, so 90 gives tan(45°) = 1.
float Camera::TanHalfFov() const { return std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f); }

Vec3 Camera::EyePosition() const {
  const Transform* t = GetTransform();
  return t ? t->Position() : Vec3::Zero();
}

Quat Camera::EyeRotation() const {
  const Transform* t = GetTransform();
  return t ? t->Rotation() : Quat::Identity();
}

// Moves the point into eye space, where +z is forward, and divides by the size of the view at that
// depth. With a 90 degree view, aspect 1 and the eye unrotated at the origin, (1, 0, 2) has half
// sizes of 2 and gives (0.75, 0.5, 2). Behind the eye z is negative and x and y come out mirrored,
// so callers need to look at z first.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 local = EyeRotation().Inverse() * (world - EyePosition());
  const float halfH = local.z * TanHalfFov();
  const float halfW = halfH * Aspect();
  return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
}

// viewport.z is the depth along the view direction, not the distance from the eye. (0.75, 0.5, 2)
// goes back to (1, 0, 2) in the example of WorldToViewportPoint.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const float halfH = viewport.z * TanHalfFov();
  const float halfW = halfH * Aspect();
  const Vec3 local{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH, viewport.z};
  return EyePosition() + EyeRotation() * local;
}

// The ray starts at the eye, not at the near plane, and passes through the pixel's point at depth
// 1; screen.z is ignored. If the two points coincide, the forward direction is used, so nothing is
// divided by 0.
Ray Camera::ScreenPointToRay(Vec3 screen) const {
  const Vec3 eye = EyePosition();
  const Vec3 far = ScreenToWorldPoint({screen.x, screen.y, 1});
  const Vec3 d = far - eye;
  const float len = d.Magnitude();
  return {eye, len > 0 ? d / len : EyeRotation() * Vec3{0, 0, 1}};
}

// Returns the first match in the order of FindObjectsOfType and caches nothing, so a change of tag
// or enabled state shows at the next call. Null without a current engine or a match.
Camera* Camera::Main() {
  Engine* e = Engine::TryCurrent();
  if (!e) return nullptr;
  for (Camera* c : e->FindObjectsOfType<Camera>())
    if (c->Enabled() && c->Object()->Tag() == "MainCamera") return c;
  return nullptr;
}

// rect.x and rect.y are fractions of the screen. With rect.x 0.5, a screen 800 wide and a
// PixelWidth of 400, viewport x 0.5 lands at 400 + 200 = 600.
Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  return {rect.x * static_cast<float>(ScreenWidth()) + viewport.x * PixelWidth(),
          rect.y * static_cast<float>(ScreenHeight()) + viewport.y * PixelHeight(), viewport.z};
}

// A view of zero width or height gives 0 on that axis instead of dividing by it.
Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  const float w = PixelWidth(), h = PixelHeight();
  return {w != 0 ? (screen.x - rect.x * static_cast<float>(ScreenWidth())) / w : 0,
          h != 0 ? (screen.y - rect.y * static_cast<float>(ScreenHeight())) / h : 0, screen.z};
}

// Draws no faces; it only records the call, the camera and the eye position on the map.
bool Camera::RenderToCubemap(Cubemap* map) const {
  if (!map) return false;
  ++map->renderCount;
  map->lastCamera = this;
  map->lastPosition = EyePosition();
  return true;
}

// One set of hooks shared by all fades, built at the first call.
ScreenFade::Hooks& ScreenFade::FadeHooks() {
  static Hooks hooks;
  return hooks;
}

// Starts from the present alpha, so replacing a running fade causes no jump. The replaced fade's
// callback is dropped without being run, and `started` is not raised again, so one `ended` answers
// one `started`.
void ScreenFade::FadeTo(float targetAlpha, std::function<void()> onComplete) {
  const bool wasFading = m_fading;
  m_from = m_alpha;
  m_to = std::clamp(targetAlpha, 0.0f, 1.0f);
  m_elapsed = 0;
  Engine* e = Object() ? &Object()->GetEngine() : Engine::TryCurrent();
  // Between frames the counter already names the coming frame.
  m_startFrame = !e ? -1 : e->InFrame() ? e->Time().frameCount : e->Time().frameCount - 1;
  m_fading = true;
  m_onComplete = std::move(onComplete);
  if (!wasFading && FadeHooks().started) FadeHooks().started(*this);
}

// Cancels a running fade: its completion callback is discarded, though the `ended` hook still
// runs.
void ScreenFade::SetAlpha(float a) {
  m_alpha = std::clamp(a, 0.0f, 1.0f);
  const bool wasFading = m_fading;
  m_fading = false;
  m_onComplete = nullptr;
  if (wasFading && FadeHooks().ended) FadeHooks().ended(*this);
}

void ScreenFade::OnUpdate() {
  if (!m_fading) return;
  const Clock& clock = Object()->GetEngine().Time();
  // A fade first moves in the frame after its start, whether this update comes before or after the
  // FadeTo call. Begun during frame 10, or between frames when the counter already reads 11, it
  // has m_startFrame 10 and moves in frame 11.
  if (clock.frameCount <= m_startFrame) return;
  m_elapsed += clock.unscaledDeltaTime;
  // From 0 to 1 with duration 0.5, an elapsed 0.125 gives alpha 0.25. A duration of 0 or less goes
  // straight to the end.
  if (duration > 0 && m_elapsed < duration) {
    m_alpha = m_from + (m_to - m_from) * static_cast<float>(m_elapsed / duration);
    return;
  }
  m_alpha = m_to;
  m_fading = false;
  // The callback is moved out and the fade marked finished before anything is called, because the
  // callback may start the next fade, whose own callback must not be overwritten. `ended` runs
  // first, so a chained fade raises `started` after it.
  auto done = std::move(m_onComplete);
  m_onComplete = nullptr;
  if (FadeHooks().ended) FadeHooks().ended(*this);
  if (done) done();
}

// The range test comes first because shifting by a negative count or by 32 or more is undefined;
// the unsigned cast keeps layer 31 clear of the sign bit. A cullingMask of 32 (1 << 5) draws layer
// 5 only.
bool Camera::DrawsLayer(int32_t layer) const {
  return layer >= 0 && layer <= 31 && ((static_cast<uint32_t>(cullingMask) >> layer) & 1u);
}

// Tests activity and layer only; whether the object lies within the view is not considered.
bool Camera::Draws(const SceneObject& object) const {
  return IsActiveAndEnabled() && object.ActiveInHierarchy() && DrawsLayer(object.Layer());
}

}  // namespace engine
