#pragma once
// Base of the homeland views that follow a drag: it keeps the dragged position (a ground
// position, local under the homeland ground) and snaps it to the origin corner of its cell.

#include <string_view>

#include "engine/Math.h"
#include "frame/GameModule.h"
#include "social/homeland/Homeland.h"

namespace yarv {

class UIDraggableGridObject : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "UIDraggableGridObject";
  using GridPosition = Homeland::GridPosition;

  [[nodiscard]] virtual bool CanDrag() const;
  virtual void SetCanDrag(bool value);
  // Local position = the cell's origin corner at height 0.
  virtual void SetPosition(GridPosition pos);
  // Does nothing here; views record the cell.
  virtual void PostDrag(GridPosition pos);
  // Moves to the origin corner of the cell holding the dragged position; answers the cell.
  virtual GridPosition SnapToGrid();

  [[nodiscard]] engine::Vec3 MyPosition() const;
  void SetMyPosition(engine::Vec3 position);

 protected:
  void OnCreate() override;
  void SetLocalPosition(engine::Vec3 position);

  engine::Ref<engine::Transform> mTarget;
  engine::Vec3 mMyPosition;
  bool mCanDrag = false;
};

}  // namespace yarv
