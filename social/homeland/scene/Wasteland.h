#pragma once
// A stretch of the homeland map that blocks building until the player reclaims it: a scene
// component and a grid object. Init sends "OnViewInit" with the component to its own scene
// object, where the wasteland's view shows it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "frame/GameModule.h"
#include "social/homeland/scene/IGridObject.h"

namespace yarv {

class Wasteland : public engine::Cloneable<Wasteland, GameMonoBehaviour>, public IGridObject {
 public:
  static constexpr std::string_view kTypeName = "Wasteland";

  // Remembers its scene object, the names, the origin and the size in cells; the shape is
  // CreateShaps(shape_x, shape_y) (empty when a size is below 1).
  void Init(const std::string& wastelandName, const std::string& viewResourceName, int32_t position_x,
            int32_t position_y, int32_t shape_x, int32_t shape_y);

  [[nodiscard]] const std::string& WastelandName() const;
  [[nodiscard]] const std::string& ViewResourceName() const;
  [[nodiscard]] Homeland::GridPosition Position() const override;
  void SetPosition(Homeland::GridPosition position) override;
  [[nodiscard]] const std::vector<Homeland::GridPosition>& Shape() const override;
  [[nodiscard]] int32_t Shape_x() const;
  [[nodiscard]] int32_t Shape_y() const;
  // Its own scene object; null before Init or once destroyed.
  [[nodiscard]] engine::SceneObject* ViewObj() const;

 private:
  std::string mWastelandName;
  std::string mViewResourceName;
  Homeland::GridPosition mPosition;
  std::vector<Homeland::GridPosition> mShape;
  int32_t mShape_x = 0;
  int32_t mShape_y = 0;
  engine::Ref<engine::SceneObject> mViewObj;
};

}  // namespace yarv
