/*
 * Switches the object's camera off while fitting it, then on, even if it was disabled before;
 * without a camera it does nothing.
 */
#include "frame/YarvFitCamera.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "frame/ScreenAdapter.h"

namespace yarv {

void YarvFitCamera::OnCreate() {
  engine::Camera* camera = Object()->GetComponent<engine::Camera>();
  if (!camera) return;
  camera->SetEnabled(false);
  ScreenAdapter::FitCamera(camera, m_fitYarvTop);
  camera->SetEnabled(true);
}

}  // namespace yarv
