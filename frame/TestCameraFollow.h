#pragma once
// Keeps its object 3 units above the target's height, at the target's depth, on its own x.

#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv {

class TestCameraFollow : public engine::Cloneable<TestCameraFollow> {
 public:
  static constexpr std::string_view kTypeName = "TestCameraFollow";

  engine::Ref<engine::Transform> targetTrans;
  engine::Ref<engine::Transform> followParent;  // kept for the scenes; not read

 protected:
  void OnUpdate() override;
};

}  // namespace yarv
