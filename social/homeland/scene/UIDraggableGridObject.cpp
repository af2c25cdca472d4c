/*
 * Converts between grid cells and local positions through BuildingModeGrid, with mMyPosition as
 * the working copy beside the transform. SetMyPosition only stores a point; the object moves when
 * SnapToGrid or SetPosition writes a cell corner out through SetLocalPosition. Both use the grid's
 * instance unchecked, so it must exist before either is called.
 */
#include "social/homeland/scene/UIDraggableGridObject.h"

#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "social/homeland/scene/BuildingModeGrid.h"

namespace yarv {

void UIDraggableGridObject::OnCreate() {
  YARV_HOTFIX_VOID("UIDraggableGridObject.OnCreate", this);
  mTarget = GetTransform();
  // Starts the kept position at the transform's own, so a snap before any drag looks up the cell
  // the object already stands in.
  if (engine::Transform* t = mTarget.get()) mMyPosition = t->LocalPosition();
}

bool UIDraggableGridObject::CanDrag() const {
  YARV_HOTFIX("UIDraggableGridObject.CanDrag", this);
  return mCanDrag;
}

void UIDraggableGridObject::SetCanDrag(bool value) {
  YARV_HOTFIX_VOID("UIDraggableGridObject.SetCanDrag", this, value);
  mCanDrag = value;
}

void UIDraggableGridObject::SetLocalPosition(engine::Vec3 position) {
  YARV_HOTFIX_VOID("UIDraggableGridObject.SetLocalPosition", this, position);
  // Always its own transform.
  if (mTarget.get() != GetTransform()) mTarget = GetTransform();
  if (engine::Transform* t = mTarget.get()) t->SetLocalPosition(position);
}

void UIDraggableGridObject::SetPosition(GridPosition pos) {
  YARV_HOTFIX_VOID("UIDraggableGridObject.SetPosition", this, pos);
  const engine::Vec3 p = BuildingModeGrid::Instance()->GridPositionToWorldPosition(pos);
  mMyPosition = {p.x, 0, p.z};
  SetLocalPosition(mMyPosition);
}

void UIDraggableGridObject::PostDrag(GridPosition pos) { YARV_HOTFIX_VOID("UIDraggableGridObject.PostDrag", this, pos); }

Homeland::GridPosition UIDraggableGridObject::SnapToGrid() {
  YARV_HOTFIX("UIDraggableGridObject.SnapToGrid", this);
  if (mTarget.get() != GetTransform()) mTarget = GetTransform();
  // Only the height comes from the transform. x and z stay as last stored, so the cell is that of
  // the dragged point, even if the object is still shown elsewhere.
  if (engine::Transform* t = mTarget.get()) mMyPosition.y = t->LocalPosition().y;
  BuildingModeGrid* grid = BuildingModeGrid::Instance();
  const GridPosition cell = grid->WorldPositionToGridPosition(mMyPosition);
  const engine::Vec3 p = grid->GridPositionToWorldPosition(cell);
  mMyPosition = {p.x, 0, p.z};
  SetLocalPosition(mMyPosition);
  return cell;
}

engine::Vec3 UIDraggableGridObject::MyPosition() const {
  YARV_HOTFIX("UIDraggableGridObject.MyPosition", this);
  return mMyPosition;
}

void UIDraggableGridObject::SetMyPosition(engine::Vec3 position) {
  YARV_HOTFIX_VOID("UIDraggableGridObject.SetMyPosition", this, position);
  mMyPosition = position;
}

}  // namespace yarv
