/*
 * Finds scene objects by slash-separated path and measures the box around the UI rectangles under
 * a transform. Both walks recurse depth first in child order and turn back at an inactive object,
 * leaving out its whole subtree. FindPath resolves the first name through the engine and leaves
 * the rest to FindBelow. The bounds are gathered by Encapsulate in the local space of `root`.
 */
#include "engine/HierarchyQueries.h"

#include <algorithm>

#include "engine/UI.h"

namespace engine {

namespace {

// The first object active in the hierarchy at or below `t` at `rest`, the path after t's name.
SceneObject* FindBelow(const Transform& t, std::string_view rest) {
  SceneObject* obj = t.Object();
  if (!obj->ActiveInHierarchy()) return nullptr;
  if (rest.empty()) return obj;
  const size_t slash = rest.find('/');
  const std::string_view step = rest.substr(0, slash);
  // For "b/c" the step is "b" and the remainder "c"; for a final "c" the remainder is empty, which
  // ends the recursion at that child.
  const std::string_view after = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    const Transform* c = t.Child(i);
    if (c->Object()->Name() != step) continue;
    // Siblings may share a name, so a dead end goes on to the next one: with two "Panel" children,
    // "Panel/Ok" is found even if only the second holds "Ok".
    if (SceneObject* found = FindBelow(*c, after)) return found;
  }
  return nullptr;
}

void Encapsulate(const Transform& root, const Transform& t, Vec3& lo, Vec3& hi, bool& any) {
  const SceneObject* obj = t.Object();
  if (!obj->ActiveInHierarchy()) return;
  if (const RectTransform* rect = RectTransform::Of(obj)) {
    for (const Vec3& corner : rect->GetWorldCorners()) {
      const Vec3 v = root.InverseTransformPoint(corner);
      // The first corner sets both ends; growing from zero would wrongly pull the origin into the
      // box.
      if (!any) {
        lo = hi = v;
        any = true;
        continue;
      }
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
  }
  // Children are visited even when this object has no rectangle of its own.
  for (size_t i = 0; i < t.ChildCount(); ++i) Encapsulate(root, *t.Child(i), lo, hi, any);
}

}  // namespace

SceneObject* FindPath(const Engine& engine, std::string_view path) {
  // Drops one leading slash only: "/a" finds "a", while "//a" leaves an empty first name and gives
  // null.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  if (first.empty()) return nullptr;
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  SceneObject* top = engine.Find(first);
  return top ? FindBelow(*top->GetTransform(), rest) : nullptr;
}

RectBounds CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child) {
  RectBounds b;
  bool any = false;
  Encapsulate(root, child, b.min, b.max, any);
  return b;
}

}  // namespace engine
