#pragma once
// The reach of the collection facades: ensure (added when missing), ensure and Init, find.

#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv::facades {

// The widget on the object, added when missing; null for no object.
template <class W>
W* Ensure(engine::Transform* obj) {
  if (!obj || !obj->Object()) return nullptr;
  auto* widget = obj->Object()->GetComponent<W>();
  return widget ? widget : obj->Object()->AddComponent<W>();
}

// The same, initialised.
template <class W>
W* EnsureInit(engine::Transform* obj) {
  W* widget = Ensure<W>(obj);
  if (widget) widget->Init();
  return widget;
}

// The widget when the object has one; null otherwise.
template <class W>
W* Find(engine::Transform* obj) {
  return obj && obj->Object() ? obj->Object()->GetComponent<W>() : nullptr;
}

}  // namespace yarv::facades
