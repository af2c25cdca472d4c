#pragma once
// What template fields hold beyond engine/Json.h's plain types: 3-vectors and quaternions (as
// number arrays, for records with their own JSON form), and references to components of the
// template being instantiated. Also the check of a whole template before it is built.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"

namespace engine {

// [x, y, z] and [x, y, z, w]: false with `error` (what was expected) for anything else,
// including numbers outside float range; `out` is then unchanged.
bool ReadVec3(const JsonValue& j, Vec3& out, std::string& error);
bool ReadQuat(const JsonValue& j, Quat& out, std::string& error);
JsonValue Vec3ToJson(Vec3 v);
JsonValue QuatToJson(Quat q);

// Reads the member `key` of a JSON object with `read` when present; false with `error`
// naming the member when it does not read.
template <class T, class Read>
bool ReadMember(const JsonValue& j, const char* key, T& out, Read read, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  std::string why;
  if (!read(*it, out, why)) {
    error = "member '" + std::string(key) + "' should be " + why;
    return false;
  }
  return true;
}

// A field naming a component of the template being instantiated, by the path of its object
// from the root ("" for the root) and its component type; "index" picks among several
// components of that type on one object (0 by default):
//
//   {"object": "Actions/Move", "component": "Game.MoveTask", "index": 0}   (or null for none)
//
// Reading checks the reference against the template: an object or component the template does
// not have, a type that is not a T, or a read outside an instantiation fails the read. The
// target is set once every component of the tree is attached, before the root is activated.
// Copies share the resolved target.
template <class T>
class TemplateRef {
 public:
  TemplateRef() = default;
  // A reference made in code, to a live component.
  TemplateRef(T* target) : m_cell(std::make_shared<Cell>()) { m_cell->target = target; }
  // The target; null when none, not yet resolved, or destroyed.
  T* get() const { return m_cell ? m_cell->target.get() : nullptr; }
  // As get(), but a destroyed target fails loudly (detail::DeadDereference).
  T* operator->() const {
    T* p = get();
    if (!p && m_cell && m_cell->target.IsDestroyed()) [[unlikely]]
      detail::DeadDereference("TemplateRef ->", typeid(T).name());
    return p;
  }
  explicit operator bool() const { return get() != nullptr; }

  static bool FromJson(const JsonValue& j, TemplateRef& out, std::string& error);
  static JsonValue ToJson(const TemplateRef& r) {
    if (!r.m_cell || r.m_cell->component.empty()) return JsonValue();
    return JsonValue{{"object", r.m_cell->object}, {"component", r.m_cell->component}, {"index", r.m_cell->index}};
  }

 private:
  struct Cell {
    std::string object, component;
    size_t index = 0;
    Ref<T> target;
  };
  std::shared_ptr<Cell> m_cell;
};

namespace detail {
// Checks a component reference against the template being instantiated and queues its
// resolution; `accepts` tells whether a component the named type makes is of the field's type.
bool ReadTemplateRef(const JsonValue& j, std::string& object, std::string& component, size_t& index,
                     const std::function<bool(const Component&)>& accepts,
                     std::function<void(Component* found)> resolved, std::string& error);
}  // namespace detail

template <class T>
bool TemplateRef<T>::FromJson(const JsonValue& j, TemplateRef& out, std::string& error) {
  if (j.is_null()) {
    out = TemplateRef();
    return true;
  }
  auto cell = std::make_shared<Cell>();
  std::weak_ptr<Cell> weak = cell;  // a component whose load failed is dropped with its cells
  const bool ok = detail::ReadTemplateRef(
      j, cell->object, cell->component, cell->index,
      [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
      [weak](Component* found) {
        if (auto c = weak.lock()) c->target = dynamic_cast<T*>(found);
      },
      error);
  if (!ok) return false;
  out.m_cell = std::move(cell);
  return true;
}

// Checks what instantiating the template would load, before anything is built: every
// component's fields (a registered type's loader, run on a fresh component that is then thrown
// away) with every reference among them. False with `error` naming the object path, the
// component and the field of the first failure. Types that no factory makes are not checked.
[[nodiscard]] bool ValidateTemplate(const TemplateNode& root, std::string& error);

}  // namespace engine
