#pragma once
// Stand-ins for the UI layout components: a rectangle transform (anchored position and size of
// a UI object), a grid layout group (cell size, spacing, padding and a constraint on the
// number of columns or rows) and the canvas that UI objects live on. They hold layout state
// only; nothing draws them.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SceneObject;

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec3 anchoredPosition3D;
  Vec2 sizeDelta{100, 100};

  Vec2 AnchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
  void SetAnchoredPosition(Vec2 p) { anchoredPosition3D = {p.x, p.y, anchoredPosition3D.z}; }

  // The rectangle of an object, or null when it has none.
  static RectTransform* Of(const SceneObject* obj);
};

// The surface that the UI objects below it belong to. A canvas with no canvas above it is a
// root canvas; a nested canvas takes its own sorting order only with overrideSorting set, and
// otherwise sorts with the canvas above it. Disabling a canvas hides everything below it from
// pointer events (engine/EventSystem.h).
class Canvas : public Cloneable<Canvas> {
 public:
  int32_t sortingOrder = 0;
  bool overrideSorting = false;
};

struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t Horizontal() const { return left + right; }
  int32_t Vertical() const { return top + bottom; }
};

class GridLayoutGroup : public Cloneable<GridLayoutGroup> {
 public:
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Constraint constraint = Constraint::Flexible;
  int32_t constraintCount = 2;
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  RectOffset padding;
};

}  // namespace engine
