#pragma once
// The shared UI 3D camera's component. RequestCount is the number of open panels that show
// their canvas through that camera (0 at start): the camera is switched on as soon as a set
// makes the count positive and off in the first frame in which the count is below 1. When it
// starts, a screen relatively taller than the UI root's reference resolution widens the field of
// view (CameraAdjust). Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "frame/GameModule.h"

namespace yarv {

class UI3DCamera : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "UI3DCamera";

  // The camera of the component's object; null before the component exists and once destroyed.
  static engine::Camera* Ui3DCamera();
  static int32_t RequestCount();
  static void SetRequestCount(int32_t value);

  // With reference resolution (rx, ry) of the UI root's canvas scaler and a W x H screen where
  // H / W > ry / rx, multiplies the field of view by round(rx * H / W) / ry. Nothing without
  // the camera, the UI root or its scaler.
  void CameraAdjust();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;
};

}  // namespace yarv
