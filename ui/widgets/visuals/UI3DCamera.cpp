/*
 * Keeps one shared camera running only while something requests it, and widens its view on tall
 * screens. The static state holds the camera and the request count, so callers can change the
 * count without a component. Switching on happens inside SetRequestCount, while switching off
 * waits for the component's OnUpdate.
 */
#include "ui/widgets/visuals/UI3DCamera.h"

#include <cmath>

#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(UI3DCamera);

namespace {
struct State {
  int32_t m_requestCount = 0;
  engine::Ref<engine::Camera> camera;
};
State& Shared() {
  static State state = [] {
    RegisterStaticReset([] { Shared() = State(); });
    return State();
  }();
  return state;
}
}  // namespace

engine::Camera* UI3DCamera::Ui3DCamera() { return Shared().camera.get(); }

int32_t UI3DCamera::RequestCount() { return Shared().m_requestCount; }

void UI3DCamera::SetRequestCount(int32_t value) {
  Shared().m_requestCount = value;
  engine::Camera* camera = Ui3DCamera();
  // Only switching on is done here: a count going 1, 0, 1 between two updates never turns the
  // camera off.
  if (value > 0 && camera && !camera->Enabled()) camera->SetEnabled(true);
}

void UI3DCamera::OnCreate() {
  GameMonoBehaviour::OnCreate();
  engine::Camera* camera = Object() ? Object()->GetComponent<engine::Camera>() : nullptr;
  Shared().camera = engine::Ref<engine::Camera>(camera);
  if (camera) camera->depth = 9;
}

void UI3DCamera::OnStart() { CameraAdjust(); }

void UI3DCamera::OnUpdate() {
  engine::Camera* camera = Ui3DCamera();
  if (camera && camera->Enabled() && RequestCount() < 1) camera->SetEnabled(false);
}

void UI3DCamera::OnDestroyed() {
  // Clears the shared camera only if it is this object's own, so destroying an older component
  // does not drop the camera of a newer one.
  if (Shared().camera.get() == (Object() ? Object()->GetComponent<engine::Camera>() : nullptr)) Shared().camera = nullptr;
}

void UI3DCamera::CameraAdjust() {
  engine::Camera* camera = Ui3DCamera();
  engine::Transform* root = UIManager::Inited() ? UIManager::Instance()->uiRootTrans() : nullptr;
  auto* scaler = root ? root->Object()->GetComponent<engine::CanvasScaler>() : nullptr;
  if (!camera || !scaler || !Object()) return;
  const engine::Display& display = Object()->GetEngine().Dev().display;
  const double w = display.Width(), h = display.Height();
  const double rx = scaler->referenceResolution.x, ry = scaler->referenceResolution.y;
  if (w <= 0 || rx <= 0 || ry <= 0) return;
  // With reference 720 x 1280 and a 1080 x 2400 screen, 720 * 2400 / 1080 = 1600 and 1600 / 1280 =
  // 1.25, so a field of view of 60 becomes 75. The current value is multiplied, so each further
  // call widens it again.
  if (h / w > ry / rx) camera->fieldOfView = static_cast<float>(camera->fieldOfView * std::nearbyint(rx * h / w) / ry);
}

}  // namespace yarv
