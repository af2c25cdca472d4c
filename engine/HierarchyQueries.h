#pragma once
// Queries over the object hierarchy that per-frame callers make without allocating: component
// lists into a kept vector, the object at a path of names, and the bounds of a rectangle tree in
// another transform's local space. Main thread only.

#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {

namespace detail {
template <class T>
void AppendComponentsInChildren(const SceneObject& obj, std::vector<T*>& out, bool includeInactive) {
  for (const auto& c : obj.Components())
    if (!c->IsDestroyed())
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  const Transform* t = obj.GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i) {
    const SceneObject* child = t->Child(i)->Object();
    if (includeInactive || child->ActiveInHierarchy()) AppendComponentsInChildren(*child, out, includeInactive);
  }
}
}  // namespace detail

// SceneObject::GetComponentsInChildren into `out` (emptied first), in the same order, reusing
// its storage: no allocation once it has grown to the tree's list.
template <class T>
void GetComponentsInChildren(const SceneObject& obj, std::vector<T*>& out, bool includeInactive = false) {
  out.clear();
  if (!includeInactive && !obj.ActiveInHierarchy()) return;
  detail::AppendComponentsInChildren(obj, out, includeInactive);
}

// The first object active in the hierarchy at `path`, names separated by '/' (a leading '/' is
// ignored): its first name is the first active object of that name (Engine::Find), and below it
// every branch of equal names is tried in sibling order. Null when there is none.
SceneObject* FindPath(const Engine& engine, std::string_view path);

// An axis-aligned box by its lower and upper corners.
struct RectBounds {
  Vec3 min, max;
};
// The box around the world corners of every rectangle at or below `child` (itself included) that
// is active in the hierarchy, in `root`'s local space; (0, 0, 0) to (0, 0, 0) when there is none.
RectBounds CalculateRelativeRectTransformBounds(const Transform& root, const Transform& child);

}  // namespace engine
