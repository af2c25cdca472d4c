#pragma once
// A label kept over a building of the 3D scene: each late update it projects the building's
// position (plus its box collider's centre on the ground plane, its random offset and the
// offsets) through the game camera and places itself at the matching canvas position. Main
// thread only.

#include <string_view>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv {

class BuildingInfoItem : public engine::Cloneable<BuildingInfoItem> {
 public:
  static constexpr std::string_view kTypeName = "BuildingInfoItem";
  // The local position of a label whose building lies behind the camera.
  static constexpr engine::Vec3 kBehind{-3000, -3000, 20};
  static constexpr float kDepth = 20;
  static constexpr float kRandomRange = 0.2f;

  engine::Ref<engine::SceneObject> mTarget;
  engine::Ref<engine::Transform> targetTransform;
  engine::Vec3 targetPositionOffset;
  // Keeps neighbouring labels apart; zero until setRandomOffset.
  engine::Vec3 mRandomOffset;
  float fOffsetX = 0;
  float fOffsetY = 2;
  // The camera used before the scene camera; optional.
  engine::Ref<engine::Camera> mGameCamera;
  // The last screen point used: a frame whose point truncates to it moves nothing.
  engine::Vec3 mLastPosition;

  [[nodiscard]] engine::SceneObject* target() const;
  // Stores the building (null stops the updates) and its transform; a box collider's centre x
  // and z (y 0) become targetPositionOffset, which otherwise stays.
  void SetTarget(engine::SceneObject* value);
  void SetOffsetX(float value);
  void SetOffsetY(float value);
  void SetGameCamera(engine::Camera* value);
  // The building's world position plus targetPositionOffset; zero without a target transform.
  [[nodiscard]] engine::Vec3 mTargetPosition() const;
  // One placement (what the late update does while there is a target).
  void UpdatePosition();
  // mRandomOffset = (x, y, 0), x and y uniform in [-0.2, 0.2] from the engine's generator.
  void setRandomOffset();

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace yarv
