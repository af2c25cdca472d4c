// Grid sizing and child clearing of UIComponents.
#include <algorithm>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "ui/GridLayoutGroup.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {
// Rows (or columns) needed for `count` cells at `perLine` cells a line, rounded up.
int32_t Lines(int32_t count, int32_t perLine) { return count / perLine + (count % perLine != 0 ? 1 : 0); }

// The length of `lines` cells of `cell` with `spacing` between them and `padding`, at least one
// cell long.
float Length(int32_t lines, float cell, float spacing, int32_t padding) {
  // Three lines of 100 with spacing 10 and padding 20 give 300 + 20 + 20 = 340. With no lines the
  // spacing term turns negative, 0 - 10 + 20 = 10, and the minimum below lifts that to 120.
  const float len = static_cast<float>(lines) * cell + static_cast<float>(lines - 1) * spacing + static_cast<float>(padding);
  return std::max(len, cell + static_cast<float>(padding));
}
}  // namespace

// Changes only the axis along which the lines pile up: the height for a fixed column count, the
// width for a fixed row count. The other axis keeps its size.
void UIComponents::ReCalculateGridRect(GridLayoutGroup* grid) {
  YARV_HOTFIX_VOID("UIComponents.ReCalculateGridRect", grid);
  if (!grid || grid->IsDestroyed() || !grid->Object()) {
    LogUtils::LogError("UIComponents", "ReCalculateGridRect: no grid");
    return;
  }
  engine::RectTransform* rect = engine::RectTransform::Of(grid->Object());
  if (!rect) return;
  using Constraint = engine::GridLayoutGroup::Constraint;
  if (grid->constraint != Constraint::FixedColumnCount && grid->constraint != Constraint::FixedRowCount) {
    LogUtils::LogError("UIComponents",
                       "ReCalculateGridRect: the grid's constraint must be FixedColumnCount or FixedRowCount");
    return;
  }
  // The count is the divisor in Lines, so zero has to be turned away here.
  if (grid->constraintCount <= 0) {
    LogUtils::LogError("UIComponents", "ReCalculateGridRect: the grid's constraint count must be positive");
    return;
  }
  engine::Transform* t = grid->GetTransform();
  // Only the child's own active flag counts, so a grid under a hidden parent still gets its full
  // size.
  int32_t active = 0;
  for (size_t i = 0; i < t->ChildCount(); ++i)
    if (t->Child(i)->Object()->ActiveSelf()) ++active;
  const int32_t lines = Lines(active, grid->constraintCount);
  engine::Vec2 size = rect->sizeDelta;
  if (grid->constraint == Constraint::FixedColumnCount) {
    size.y = Length(lines, grid->cellSize.y, grid->spacing.y, grid->padding.Vertical());
  } else {
    size.x = Length(lines, grid->cellSize.x, grid->spacing.x, grid->padding.Horizontal());
  }
  rect->SetSizeDelta(size);
}

// Removes the children whose own active flag is set and leaves the inactive ones in place.
void UIComponents::ClearNoActiveChildElmentByTransform(engine::Transform* transform) {
  YARV_HOTFIX_VOID("UIComponents.ClearNoActiveChildElmentByTransform", transform);
  if (!transform || transform->IsDestroyed()) {
    LogUtils::LogError("UIComponents", "ClearNoActiveChildElmentByTransform: no transform");
    return;
  }
  // The children are gathered first, so that switching off and destroying them cannot disturb the
  // walk over the child list.
  std::vector<engine::SceneObject*> active;
  for (size_t i = 0; i < transform->ChildCount(); ++i) {
    engine::SceneObject* child = transform->Child(i)->Object();
    if (child->ActiveSelf()) active.push_back(child);
  }
  engine::Engine& engine = transform->Object()->GetEngine();
  for (engine::SceneObject* child : active) {
    child->SetActive(false);
    engine.Destroy(child);
  }
}

}  // namespace yarv
