#pragma once
// Components: behaviour attached to a scene object, called by the engine in a fixed order.
//
// Per component: OnCreate runs inside AddComponent; OnEnable whenever it becomes enabled and
// its object active in the hierarchy; OnStart once, before its first OnUpdate; then every frame
// OnFixedUpdate (0..n times), OnUpdate, OnLateUpdate and OnGui; OnDisable when it stops being
// enabled or active; OnDestroyed when it is destroyed (at the end of the frame, or at once for
// an immediate destroy). An exception from a callback is logged and skips only that callback.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/Object.h"

namespace engine {

class SceneObject;
class Transform;

// Originals of an instantiated tree (objects and components) to their copies.
using CloneMap = std::unordered_map<const EngineObject*, EngineObject*>;

class Component : public EngineObject {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override = default;

  SceneObject* Object() const { return m_object; }
  // Its object's transform (null until attached); kept at attach, so reading it loads nothing
  // but the component.
  Transform* GetTransform() const { return m_transform; }
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy (read from the component's own copies
  // of its object's state: the frame passes ask this of every component).
  bool IsActiveAndEnabled() const { return m_enabled && m_objectActive && !m_destroyed; }

  // The frame phases, as bits. The engine calls a component only in the phases its type
  // declares (overrides); one made by `Make`, `AddComponent` or the component factory knows its
  // type's phases, any other takes part in every phase.
  enum Phase : uint8_t { kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4, kGuiPhase = 8, kEveryPhase = 15 };
  template <class T>
  static constexpr uint8_t PhasesOf();
  template <class T, class... A>
  static std::shared_ptr<T> Make(A&&... args) {
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    c->Component::m_phases = PhasesOf<T>();
    return c;
  }
  uint8_t Phases() const { return m_phases; }
  // Its type derives from TriggerListener (known once it is attached).
  bool ListensToTriggers() const { return m_listensToTriggers; }

  // Copy for instantiation; components that cannot be copied return null (see Cloneable).
  virtual std::shared_ptr<Component> CloneComponent() const { return nullptr; }
  // Called on a copy once its whole tree is copied, before it is enabled: references into the
  // original tree are re-pointed at their copies here (references outside it stay).
  virtual void RemapReferences(const CloneMap& map) { (void)map; }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnGui() {}
  virtual void OnDisable() {}
  virtual void OnDestroyed() {}

 private:
  friend class Engine;
  friend class SceneObject;
  SceneObject* m_object = nullptr;
  Transform* m_transform = nullptr;  // m_object's, which lives as long as the object
  bool m_enabled = true;
  bool m_objectActive = false;  // attached, and its object active in the hierarchy
  bool m_destroyed = false;     // as IsDestroyed()
  bool m_started = false;
  bool m_enableCalled = false;  // OnEnable ran without a matching OnDisable
  bool m_listensToTriggers = false;
  uint8_t m_phases = kEveryPhase;
  uint8_t m_layoutRole = 0;  // known at attach: kLayoutGroupRole | kLayoutFitterRole
  static constexpr uint8_t kLayoutGroupRole = 1, kLayoutFitterRole = 2;
  uint64_t m_order = 0;  // creation order in its engine
};

// A phase counts as declared unless `&T::Method` names Component's own (a type that overrides it
// makes that name another class's, or inaccessible from here: both count as declared).
#define YARV_ENGINE_INHERITS_PHASE(T, Method) \
  requires { requires std::is_same_v<decltype(&T::Method), void (Component::*)()>; }
template <class T>
constexpr uint8_t Component::PhasesOf() {
  static_assert(std::is_base_of_v<Component, T>);
  uint8_t phases = kEveryPhase;
  if constexpr (YARV_ENGINE_INHERITS_PHASE(T, OnFixedUpdate)) phases &= ~kFixedUpdatePhase;
  if constexpr (YARV_ENGINE_INHERITS_PHASE(T, OnUpdate)) phases &= ~kUpdatePhase;
  if constexpr (YARV_ENGINE_INHERITS_PHASE(T, OnLateUpdate)) phases &= ~kLateUpdatePhase;
  if constexpr (YARV_ENGINE_INHERITS_PHASE(T, OnGui)) phases &= ~kGuiPhase;
  return phases;
}
#undef YARV_ENGINE_INHERITS_PHASE

// Makes a component copyable by instantiation through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> CloneComponent() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));  // the copy keeps the phases
  }
};

}  // namespace engine
