/*
 * Stores a cell and a shape as plain values and answers them through IGridObject; setting one
 * leaves the other alone.
 */
#include "social/homeland/scene/UnsuableGrid.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(UnsuableGrid);

// The reference is to the member itself, so a later SetShape changes what a holder sees.
const std::vector<Homeland::GridPosition>& UnsuableGrid::Shape() const {
  YARV_HOTFIX_AS(const std::vector<Homeland::GridPosition>&, "UnsuableGrid.Shape", this);
  return m_shape;
}

void UnsuableGrid::SetShape(std::vector<Homeland::GridPosition> shape) {
  // Must stay ahead of the move, which would leave this argument emptied.
  YARV_HOTFIX_VOID("UnsuableGrid.SetShape", this, shape);
  m_shape = std::move(shape);
}

Homeland::GridPosition UnsuableGrid::Position() const {
  YARV_HOTFIX("UnsuableGrid.Position", this);
  return m_position;
}

void UnsuableGrid::SetPosition(Homeland::GridPosition position) {
  YARV_HOTFIX_VOID("UnsuableGrid.SetPosition", this, position);
  m_position = position;
}

Homeland::GridPosition UnsuableGrid::NewPosition() const {
  YARV_HOTFIX("UnsuableGrid.NewPosition", this);
  return {0, 0};
}

void UnsuableGrid::SetNewPosition(Homeland::GridPosition position) {
  YARV_HOTFIX_VOID("UnsuableGrid.SetNewPosition", this, position);
}

// Releases nothing: position and shape stay readable afterwards.
void UnsuableGrid::Dispose() { YARV_HOTFIX_VOID("UnsuableGrid.Dispose", this); }

}  // namespace yarv
