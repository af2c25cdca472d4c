// The layout components of engine/UI.h and the layout rebuild.
#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace engine {

namespace {

float& At(Vec2& v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }
float Get(Vec2 v, Axis a) { return a == Axis::Horizontal ? v.x : v.y; }

enum class Kind { Min, Preferred, Flexible };

// Settles one size from the enabled layout elements on an object. The highest priority wins and
// equal priorities take the larger value: 50 at priority 1 beats 80 at priority 0, while 50 and 60
// both at priority 1 give 60. With no usable value the result is 0.
float Decide(const RectTransform& rect, Axis axis, Kind kind) {
  const SceneObject* obj = rect.Object();
  if (!obj) return 0;
  float best = 0;
  int32_t bestPriority = INT_MIN;
  for (const auto& c : obj->Components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
    if (!e) continue;
    const float v = kind == Kind::Min ? e->GetMinSize(axis)
                    : kind == Kind::Preferred ? e->GetPreferredSize(axis)
                                              : e->GetFlexibleSize(axis);
    // Skipping happens before the priority is looked at, so an element without an opinion does not
    // block one of lower priority.
    if (!(v >= 0) || std::isinf(v)) continue;  // no opinion (also NaN)
    const int32_t p = e->LayoutPriority();
    if (p > bestPriority) {
      best = v;
      bestPriority = p;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  }
  return best;
}

template <class T>
T* Find(const SceneObject* obj) {
  for (const auto& c : obj->Components())
    if (auto* p = dynamic_cast<T*>(c.get()); p && !c->IsDestroyed() && c->Enabled()) return p;
  return nullptr;
}

// Visits children before their parent, because a group adds up its totals from sizes its children
// must already have computed. An inactive object cuts off its whole subtree.
void CalcInputs(SceneObject* obj, Axis axis) {
  if (!obj->ActiveSelf()) return;
  Transform* t = obj->GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i) CalcInputs(t->Child(i)->Object(), axis);
  for (size_t i = 0; i < obj->Components().size(); ++i) {
    Component* c = obj->Components()[i].get();
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* e = dynamic_cast<ILayoutElement*>(c)) {
      if (axis == Axis::Horizontal) e->CalculateLayoutInputHorizontal();
      else e->CalculateLayoutInputVertical();
    }
  }
}

// Visits the parent before its children, the reverse of CalcInputs: a nested group divides the
// size that the group above has just given it.
void SetLayouts(SceneObject* obj, Axis axis) {
  if (!obj->ActiveSelf()) return;
  // Fitters size the object before its groups place the children in it.
  for (size_t i = 0; i < obj->Components().size(); ++i) {
    Component* c = obj->Components()[i].get();
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
      if (axis == Axis::Horizontal) f->SetLayoutHorizontal();
      else f->SetLayoutVertical();
    }
  }
  for (size_t i = 0; i < obj->Components().size(); ++i) {
    Component* c = obj->Components()[i].get();
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
      if (axis == Axis::Horizontal) g->SetLayoutHorizontal();
      else g->SetLayoutVertical();
    }
  }
  Transform* t = obj->GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i) SetLayouts(t->Child(i)->Object(), axis);
}

}  // namespace

// Finishes the horizontal axis for the whole tree before the vertical one starts, since heights
// may depend on final widths; a grid without a fixed count, for example, derives its rows from its
// width. Within an axis, inputs are computed before sizes are set. A null, destroyed or inactive
// root is ignored.
void RebuildLayout(RectTransform* root) {
  if (!root || root->IsDestroyed() || !root->Object() || !root->Object()->ActiveInHierarchy()) return;
  SceneObject* obj = root->Object();
  CalcInputs(obj, Axis::Horizontal);
  SetLayouts(obj, Axis::Horizontal);
  CalcInputs(obj, Axis::Vertical);
  SetLayouts(obj, Axis::Vertical);
  // The descendants of the rectangles it moved, at once.
  if (CanvasUpdateRegistry::PlacementsPending()) CanvasUpdateRegistry::Of(obj->GetEngine()).PlacePending();
}

// ---- elements ----

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) { return Decide(rect, axis, Kind::Min); }

// The minimum acts as a floor: a minimum of 40 with a preferred size of 30 gives 40. Callers that
// blend from minimum to preferred rely on this order.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
  return std::max(Decide(rect, axis, Kind::Min), Decide(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
  return Decide(rect, axis, Kind::Flexible);
}

bool LayoutUtility::IgnoresLayout(const SceneObject* obj) {
  for (const auto& c : obj->Components())
    if (auto* e = dynamic_cast<const LayoutElement*>(c.get()); e && !c->IsDestroyed() && c->Enabled() && e->ignoreLayout)
      return true;
  return false;
}

// Climbs while the direct parent has a RectTransform and an enabled layout group, then rebuilds
// from the highest one reached. Starting lower would work with sizes that the groups above may
// still change. The first parent lacking either ends the climb, even if a group sits further up.
void LayoutUtility::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect || !rect->Object()) return;
  RectTransform* root = rect;
  for (Transform* p = rect->GetTransform()->Parent(); p; p = p->Parent()) {
    RectTransform* pr = RectTransform::Of(p->Object());
    if (!pr || !Find<LayoutGroup>(p->Object())) break;
    root = pr;
  }
  RebuildLayout(root);
}

// Marks the parent's rectangle instead of its own, because the group that reads this element's
// sizes sits on the parent. An object without a parent has nothing to mark.
void LayoutElement::SetDirty() {
  Transform* t = GetTransform();
  if (!t || !t->Parent()) return;
  if (RectTransform* parent = RectTransform::Of(t->Parent()->Object())) parent->MarkLayoutDirty();
}

// ---- groups ----

void LayoutGroup::SetDirty() {
  if (RectTransform* rect = Object() ? RectTransform::Of(Object()) : nullptr) rect->MarkLayoutDirty();
}

// Refills the child list that the vertical calculation and both placing passes reuse, so this must
// run first in a rebuild. Inactive children, those that ignore layout and those without a
// RectTransform are left out and keep their place. The list holds plain pointers and is only
// refreshed here.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  m_rectChildren.clear();
  Transform* t = GetTransform();
  for (size_t i = 0; t && i < t->ChildCount(); ++i) {
    SceneObject* child = t->Child(i)->Object();
    if (!child->ActiveSelf() || LayoutUtility::IgnoresLayout(child)) continue;
    if (RectTransform* r = RectTransform::Of(child)) m_rectChildren.push_back(r);
  }
}

void LayoutGroup::SetTotals(Axis axis, float min, float preferred, float flexible) {
  m_min[Index(axis)] = min;
  m_preferred[Index(axis)] = preferred;
  m_flexible[Index(axis)] = flexible;
}

// Reads the alignment as a row-major index into a 3 x 3 grid, giving 0, 0.5 or 1 on each axis.
// Value 5 is column 2 and row 1: 1.0 across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(Axis axis) const {
  const int32_t a = static_cast<int32_t>(childAlignment);
  return axis == Axis::Horizontal ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Gives the distance from the left or top edge to the content. With a width of 200, padding of 10
// on both sides and 100 required, the surplus is 80, so centred content starts at 10 + 40 = 50.
// Content that is too large makes the surplus negative: 220 required gives 10 - 20 = -10,
// overflowing equally on both sides.
float LayoutGroup::GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const {
  const RectTransform* rect = RectTransform::Of(Object());
  const float available = rect ? Get(rect->GetRect().size(), axis) : 0;
  const float pad = static_cast<float>(axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
  const float surplus = available - (requiredSpaceWithoutPadding + pad);
  return static_cast<float>(axis == Axis::Horizontal ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Places a child by its distance from the parent's left or top edge. A negative size means the
// child keeps its current sizeDelta on this axis.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, Axis axis, float pos, float size) {
  if (!child) return;
  if (size < 0) size = Get(child->sizeDelta, axis);
  // Both anchors go to the same edge, so the anchor span is zero and sizeDelta is the size itself.
  // The y axis points up, hence anchor 1 and a negated position: pos 10, size 40 and pivot 0.5
  // give x = 30 or y = -30.
  const float anchor = axis == Axis::Horizontal ? 0.0f : 1.0f;
  At(child->anchorMin, axis) = anchor;
  At(child->anchorMax, axis) = anchor;
  At(child->sizeDelta, axis) = size;
  if (axis == Axis::Horizontal) child->anchoredPosition3D.x = pos + size * child->pivot.x;
  else child->anchoredPosition3D.y = -pos - size * (1 - child->pivot.y);
  child->Propagate(true);
}

// Without size control the child's present size serves as both minimum and preferred, so its cell
// cannot shrink below it. Forced expansion still applies then: the cell grows while the child
// keeps its size and is aligned inside.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, Axis axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    min = Get(child->sizeDelta, axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(*child, axis);
    preferred = LayoutUtility::GetPreferredSize(*child, axis);
    flexible = LayoutUtility::GetFlexibleSize(*child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(Axis axis, bool isVertical) {
  const float pad = static_cast<float>(axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
  const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  const bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True when the axis runs across the stacking direction, as for the width of a vertical group.
  // Sizes across take the largest child, sizes along add up. Children of 50 and 70 with spacing 5
  // and total padding 20 need 90 across and 145 along.
  const bool alongOther = isVertical ^ (axis == Axis::Vertical);
  for (const RectTransform* child : m_rectChildren) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    if (alongOther) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added one spacing per child, but gaps lie only between children. An empty group added
  // none, so it must not subtract one.
  if (!alongOther && !m_rectChildren.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

// Hands out the group's actual size on one axis, using the totals CalcAlongAxis stored for that
// axis. It has to be called with the same isVertical, or the totals would not fit the way the
// children are placed.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(Axis axis, bool isVertical) {
  const RectTransform* rect = RectTransform::Of(Object());
  if (!rect) return;
  const float size = Get(rect->GetRect().size(), axis);
  const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
  const bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const float pad = static_cast<float>(axis == Axis::Horizontal ? padding.Horizontal() : padding.Vertical());
  const bool alongOther = isVertical ^ (axis == Axis::Vertical);
  if (alongOther) {
    const float inner = size - pad;
    for (RectTransform* child : m_rectChildren) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, control, expand, min, preferred, flexible);
      // A flexible child fills the inner space, any other stops at its preferred size, and neither
      // goes below its minimum. With inner space 180, minimum 50 and preferred 100, the result is
      // 180 if flexible and 100 if not; a minimum of 220 gives 220 and overflows. The inner max
      // keeps the upper bound from falling below the lower one, which std::clamp requires.
      const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      const float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        const float inCell = (required - Get(child->sizeDelta, axis)) * alignment;
        SetChildAlongAxis(child, axis, start + inCell);
      }
    }
    return;
  }
  const size_t i = Index(axis);
  float pos = static_cast<float>(axis == Axis::Horizontal ? padding.left : padding.top);
  float flexMultiplier = 0;
  // Space beyond the preferred total goes to flexible children by weight, or, if there are none,
  // shifts the whole row by the alignment. A surplus of 60 over a flexible total of 3 is 20 per
  // unit, so a child of weight 2 gains 40.
  const float surplus = size - m_preferred[i];
  if (surplus > 0) {
    // The stored total includes padding and GetStartOffset adds it again, so it is taken off here.
    if (m_flexible[i] == 0) pos = GetStartOffset(axis, m_preferred[i] - pad);
    else if (m_flexible[i] > 0) flexMultiplier = surplus / m_flexible[i];
  }
  float lerp = 0;
  // Between the two totals every child moves from minimum to preferred by the same fraction.
  // Totals of 100 and 200 in a size of 150 give 0.5, so a child ranging from 30 to 70 gets 50.
  // Below the minimum total the fraction stays 0 and the children overflow. The test avoids
  // dividing by zero when the totals are equal.
  if (m_min[i] != m_preferred[i]) lerp = std::clamp((size - m_min[i]) / (m_preferred[i] - m_min[i]), 0.0f, 1.0f);
  for (RectTransform* child : m_rectChildren) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, control, expand, min, preferred, flexible);
    const float childSize = min + (preferred - min) * lerp + flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float inCell = (childSize - Get(child->sizeDelta, axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + inCell);
    }
    // Advances by the cell, not by the child's own size, so an uncontrolled child that is smaller
    // than its cell does not pull the next one closer.
    pos += childSize + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call must come first, as CalcAlongAxis walks the list it fills.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(Axis::Horizontal, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(Axis::Horizontal, true);
}

// ---- grid ----

namespace {

// Rounds up how many lines of `per` cells hold `count` items: 7 in lines of 3 give 3. The small
// deduction keeps an exact quotient from being rounded up by floating-point error, so 6 in lines
// of 3 stay at 2.
int32_t CeilCount(size_t count, int32_t per) {
  return static_cast<int32_t>(std::ceil(static_cast<double>(count) / std::max(1, per) - 0.001));
}

// How many cells of `cell` with `spacing` fit into `space`, at least 1 and at most `count`.
int32_t Fit(float space, float cell, float spacing, size_t count) {
  const double step = static_cast<double>(cell) + spacing;
  // n cells have only n - 1 gaps, so one spacing is added to the space before dividing: 320 with
  // cells of 100 and spacing 10 is 330 / 110 = 3. A step of zero or less cannot be divided by
  // meaningfully and counts as room for all cells.
  const double n = step <= 0 ? static_cast<double>(count) : std::floor((space + spacing + 0.001) / step);
  return static_cast<int32_t>(std::clamp(n, 1.0, std::max(1.0, static_cast<double>(count))));
}

}  // namespace

// Without a fixed count, the narrowest grid is one column and the preferred one is roughly square:
// 10 children ask for 4 columns. A fixed row count derives the columns from the number of
// children.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const size_t n = m_rectChildren.size();
  const int32_t count = std::max(1, constraintCount);
  int32_t minColumns, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = count;
  } else if (constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilCount(n, count);
  } else {
    minColumns = 1;
    preferredColumns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  }
  const float pad = static_cast<float>(padding.Horizontal());
  // Each column brings a spacing and the last one is taken off: 3 columns of 100 with spacing 10
  // and padding 20 need 20 + 330 - 10 = 340. The flexible total of -1 is negative, which Decide
  // treats as no opinion.
  SetTotals(Axis::Horizontal, pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
            pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const size_t n = m_rectChildren.size();
  const int32_t count = std::max(1, constraintCount);
  int32_t minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = CeilCount(n, count);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = count;
  } else {
    // This reads the width set by the horizontal pass, so the row count would be out of date if
    // the vertical inputs were computed earlier.
    const RectTransform* rect = RectTransform::Of(Object());
    const float width = rect ? rect->GetRect().width : 0;
    minRows = CeilCount(n, Fit(width - static_cast<float>(padding.Horizontal()), cellSize.x, spacing.x, n));
  }
  const float h = static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetTotals(Axis::Vertical, h, h, -1);
}

// The horizontal call only pins the anchors and sets the cell size. Positions on both axes wait
// for the vertical call, because column and row counts may need the final width and height
// together.
void GridLayoutGroup::SetCellsAlongAxis(Axis axis) {
  const size_t n = m_rectChildren.size();
  if (axis == Axis::Horizontal) {
    for (RectTransform* child : m_rectChildren) {
      child->anchorMin = {0, 1};
      child->anchorMax = {0, 1};
      child->sizeDelta = cellSize;
    }
    return;
  }
  const RectTransform* rect = RectTransform::Of(Object());
  // An empty grid must stop here: total would be 0, and the clamps below would get an upper bound
  // smaller than their lower bound of 1.
  if (!rect || n == 0) return;
  const Vec2 size = rect->GetRect().size();
  const int32_t count = std::max(1, constraintCount);
  int32_t cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = count;
    cellsY = n > static_cast<size_t>(cellsX) ? CeilCount(n, cellsX) : 1;
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = count;
    cellsX = n > static_cast<size_t>(cellsY) ? CeilCount(n, cellsY) : 1;
  } else {
    cellsX = Fit(size.x - static_cast<float>(padding.Horizontal()), cellSize.x, spacing.x, n);
    cellsY = Fit(size.y - static_cast<float>(padding.Vertical()), cellSize.y, spacing.y, n);
  }
  const int32_t cornerX = static_cast<int32_t>(startCorner) % 2;
  const int32_t cornerY = static_cast<int32_t>(startCorner) / 2;
  const int32_t total = static_cast<int32_t>(std::min<size_t>(n, INT32_MAX));
  int32_t perMain, actualX, actualY;
  // perMain is how many cells fill a line before the next begins, while actualX and actualY count
  // the columns and rows in use. With room for 4 columns and only 3 children, actualX is 3, so
  // alignment centres the three cells and not an empty fourth.
  if (startAxis == StartAxis::Horizontal) {
    perMain = std::max(1, cellsX);
    actualX = std::clamp(cellsX, 1, total);
    actualY = std::clamp(cellsY, 1, std::max(1, CeilCount(n, perMain)));
  } else {
    perMain = std::max(1, cellsY);
    actualY = std::clamp(cellsY, 1, total);
    actualX = std::clamp(cellsX, 1, std::max(1, CeilCount(n, perMain)));
  }
  const float requiredX = static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x;
  const float requiredY = static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y;
  const float startX = GetStartOffset(Axis::Horizontal, requiredX);
  const float startY = GetStartOffset(Axis::Vertical, requiredY);
  for (size_t i = 0; i < n; ++i) {
    const int32_t k = static_cast<int32_t>(i);
    int32_t x, y;
    if (startAxis == StartAxis::Horizontal) {
      x = k % perMain;
      y = k / perMain;
    } else {
      x = k / perMain;
      y = k % perMain;
    }
    // Mirrors within the used cells, so the first child lands in the chosen corner. With 3 columns
    // in use, column 0 becomes 2 and column 1 stays.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(m_rectChildren[i], Axis::Horizontal, startX + (cellSize.x + spacing.x) * static_cast<float>(x),
                      cellSize.x);
    SetChildAlongAxis(m_rectChildren[i], Axis::Vertical, startY + (cellSize.y + spacing.y) * static_cast<float>(y),
                      cellSize.y);
  }
}

// ---- fitter ----

void ContentSizeFitter::SetDirty() {
  if (RectTransform* rect = Object() ? RectTransform::Of(Object()) : nullptr) rect->MarkLayoutDirty();
}

// Resizes the object's own rectangle to its minimum or preferred size on one axis. An
// unconstrained axis is left untouched.
void ContentSizeFitter::Fit(Axis axis) {
  const FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  RectTransform* rect = Object() ? RectTransform::Of(Object()) : nullptr;
  if (mode == FitMode::Unconstrained || !rect) return;
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                              : LayoutUtility::GetPreferredSize(*rect, axis);
  Vec2 parent = rect->ParentRect().size();
  Vec2 span = rect->anchorMax - rect->anchorMin;
  // sizeDelta is added to the part of the parent that the anchors span, so that part is
  // subtracted. In a parent 400 wide with anchors 0.25 and 0.75 the span covers 200, and a wanted
  // width of 260 is stored as 60.
  At(rect->sizeDelta, axis) = size - Get(parent, axis) * Get(span, axis);
  rect->Propagate(true);
}

}  // namespace engine
