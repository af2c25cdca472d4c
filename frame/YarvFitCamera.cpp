#include "frame/YarvFitCamera.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "frame/ScreenAdapter.h"
#include "frame/YarvTopCamera.h"

namespace yarv {

void YarvFitCamera::OnCreate() {
  engine::Camera* camera = Object()->GetComponent<engine::Camera>();
  if (!camera) return;
  camera->SetEnabled(false);
  ScreenAdapter::FitCamera(camera, m_fitYarvTop);
  if (m_fitYarvTop && YarvTopCamera::Instance()) YarvTopCamera::SetScreenSize();
  camera->SetEnabled(true);
}

}  // namespace yarv
