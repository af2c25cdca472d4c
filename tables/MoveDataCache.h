#pragma once
// The random move path of the heroes in a fight area, authored in the scenes (found on the
// area's child "NpcMovePath").

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace yarv::DataBase {

// What the scene editor's debug view draws with.
class IGizmoDrawer {
 public:
  virtual ~IGizmoDrawer() = default;
  virtual engine::Color GetColor() const = 0;
  virtual void SetColor(engine::Color c) = 0;
  virtual void DrawSphere(engine::Vec3 center, float radius) = 0;
};

class MoveDataCache : public engine::Cloneable<MoveDataCache> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.MoveDataCache";

  std::vector<engine::Vec3> movePath;
  float size = 1;
  std::vector<engine::Vec3> points;
  bool showGizmos = false;

  // The editor's debug drawing: green spheres of radius `size` at every point of movePath and
  // then of points, when shown and movePath has a point.
  void OnDrawGizmos(IGizmoDrawer& drawer);
};

}  // namespace yarv::DataBase
