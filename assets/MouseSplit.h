#pragma once
// A test component that cuts what the pointer swipes over: on the release of the primary button
// it casts raycastCount rays from the main camera through points from the press position toward
// the release position, gives each object hit a plane through the hit point with a random
// normal per hit, and splits every hit object that has a ShatterTool at once.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/FastHull.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"

namespace yarv {

class MouseSplit : public engine::Cloneable<MouseSplit, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "MouseSplit";
  int32_t raycastCount = 5;
  engine::Vec2 start;
  engine::Vec2 end;
  bool started = false;
  // Hit transforms and their planes, in the order first hit.
  std::vector<std::pair<engine::Ref<engine::Transform>, std::vector<Plane>>> m_separatedPlanes;

  // The generator of the plane normals: the engine's shared one unless set (null: shared).
  void SetRandom(engine::Random* random);

 protected:
  void OnUpdate() override;

 private:
  std::vector<Plane>& PlanesOf(engine::Transform* hit);
  engine::Random* m_random = nullptr;
};

}  // namespace yarv
