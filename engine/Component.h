#pragma once
// Components: behaviour attached to a scene object, called by the engine in a fixed order.
//
// Per component: OnCreate runs inside AddComponent; OnEnable whenever it becomes enabled and
// its object active in the hierarchy; OnStart once, before its first OnUpdate; then every frame
// OnFixedUpdate (0..n times), OnUpdate, OnLateUpdate and OnGui; OnDisable when it stops being
// enabled or active; OnDestroyed when it is destroyed (at the end of the frame, or at once for
// an immediate destroy). An exception from a callback is logged and skips only that callback.

#include <memory>
#include <unordered_map>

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
  Transform* GetTransform() const;
  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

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
  bool m_enabled = true;
  bool m_started = false;
  bool m_enableCalled = false;  // OnEnable ran without a matching OnDisable
};

// Makes a component copyable by instantiation through its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> CloneComponent() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
