#pragma once
// Small helpers over engine objects: preference getters that store their defaults, getting or
// adding components, child lookup by path, activation and layers of a hierarchy, destruction
// that is deferred while playing and immediate outside play mode, transform resets and
// re-parenting, turning to face a point, clearing curves and reading clip lengths.
//
// A path is a child path below the given transform, names separated by '/'. Missing objects are
// ignored where a helper says so; the others expect their object. Nothing is logged.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/TypeRegistry.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"

namespace yarv {

class ComponentExtention {
 public:
  // --- preferences: a missing key gets the default, stored and saved; a present key is
  // returned as stored (the default ignored) ---
  static std::string PlayerPrefs_GetString(const std::string& key, const std::string& defaultString);
  static int32_t PlayerPrefs_GetInt(const std::string& key, int32_t defaultInt);
  static float PlayerPrefs_GetFloat(const std::string& key, float defaultFloat);

  // --- components and hierarchy ---
  template <class T>
  static T* RequireComponent(engine::SceneObject* object) {
    bool added = false;
    return RequireComponent<T>(object, added);
  }
  template <class T>
  static T* RequireComponent(engine::SceneObject* object, bool& isAddNewComp) {
    T* c = object->GetComponent<T>();
    isAddNewComp = c == nullptr;
    return c ? c : object->AddComponent<T>();
  }
  template <class T>
  static T* RequireComponent(engine::Transform* transform) {
    return RequireComponent<T>(transform->Object());
  }
  template <class T>
  static T* RequireComponent(engine::Transform* transform, bool& isAddNewComp) {
    return RequireComponent<T>(transform->Object(), isAddNewComp);
  }
  // The same with the component class given at run time (a component of exactly that class);
  // null when the class cannot be added.
  static engine::Component* RequireComponent(engine::SceneObject* object, const TypeDesc& type);
  static engine::Component* RequireComponent(engine::Transform* transform, const TypeDesc& type);

  template <class T>
  static T* FindFirstComponentInChild(engine::Transform* transform, std::string_view layerStr) {
    engine::Transform* child = transform->Find(layerStr);
    return child ? child->Object()->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* FindFirstComponentInChild(engine::SceneObject* object, std::string_view layerStr) {
    return FindFirstComponentInChild<T>(object->GetTransform(), layerStr);
  }
  static engine::Component* FindFirstComponentInChild(engine::Transform* transform, std::string_view layerStr,
                                                      const TypeDesc& type);
  static engine::Component* FindFirstComponentInChild(engine::SceneObject* object, std::string_view layerStr,
                                                      const TypeDesc& type);
  static engine::SceneObject* FindChildGameObject(engine::Transform* transform, std::string_view layerStr);

  // When `comp` is empty, fills it with the first T on the component's object or its active
  // descendants; true when `comp` is set. A set `comp` is kept without searching.
  template <class T>
  static bool TryFindFirstComponentInChild(engine::Component* component, T*& comp) {
    if (comp) return true;
    auto found = component->Object()->template GetComponentsInChildren<T>(false);
    if (!found.empty()) comp = found.front();
    return comp != nullptr;
  }

  // A new object named `objectName` (or "NewObject_" + the short class name of T) with a T,
  // moved to `setPos` when given.
  template <class T>
  static T* NewComponent(std::string objectName = {}, std::optional<engine::Vec3> setPos = std::nullopt) {
    return GameMonoBehaviour::New<T>(std::move(objectName), setPos);
  }

  // Sets the object's flag; with `recursively`, then also on the object and every object below
  // it that is active in the hierarchy at that moment (all of them with `includeInactive`).
  static void SetActive(engine::SceneObject* object, bool active, bool recursively, bool includeInactive);
  // Nothing for a missing object; with `withChildren` every object below it too.
  static void SetLayer(engine::SceneObject* object, int layer, bool withChildren);

  // --- destruction: deferred to the end of the frame while playing, immediate otherwise ---
  // Nothing for a missing or destroyed object.
  static void Destroy(engine::EngineObject* obj);
  // Destroys the object when present; always clears the variable.
  static void DestroyGameObject(engine::Ref<engine::SceneObject>& object);
  // Destroys the component's whole object when present; always clears the variable.
  template <class T>
    requires std::is_base_of_v<engine::Component, T>
  static void DestroyGameObject(engine::Ref<T>& component) {
    if (T* c = component.get()) Destroy(c->Object());
    component = nullptr;
  }
  // Destroys the engine object held in the variable when present; always clears it.
  template <class T>
  static void DestroyObject(engine::Ref<T>& obj) {
    if (T* o = obj.get()) Destroy(o);
    obj = nullptr;
  }
  // Nothing for a missing or destroyed object. With delay above 0: destroyed after `delay`
  // seconds while playing, at once outside play mode; else as DestroyGameObject.
  static void DestroySelf(const engine::Ref<engine::SceneObject>& object, float delay);

  // --- transforms (world positions and rotations) ---
  static void ResetTransform(engine::Transform* transform);
  static void ResetTransform(engine::SceneObject* object);
  // A new object "temp trans" at the transform's position and rotation.
  static engine::Transform* CopyTempTransform(engine::Transform* transform);
  // Nothing when `parent` is missing; else re-parents keeping the world placement, then resets
  // the transform when asked.
  static void ResetParent(engine::Transform* transform, engine::Transform* parent, bool resetTransform);
  // Turns the transform to look at (pos.x, own height, pos.z).
  static void LookAt_2D(engine::Transform* transform, engine::Vec3 pos);
  // Turns it to look at its own position plus `dir`.
  static void LookAtDir(engine::Transform* transform, engine::Vec3 dir);
  // The same with the height of the target replaced by its own.
  static void LookAtDir_2D(engine::Transform* transform, engine::Vec3 dir);

  // --- animation ---
  // Removes every key, from the last to the first; returns the same curve.
  static std::shared_ptr<engine::AnimationCurve> Clear(std::shared_ptr<engine::AnimationCurve> curve);
  // The length of the first clip playing on layer 0, or `defaultVal` when there is none.
  static float GetCurrentClipLength(const engine::Animator* animator, float defaultVal);
  // The same for the clip that layer 0 is transitioning to.
  static float GetNextClipLength(const engine::Animator* animator, float defaultVal);

 private:
  static void LookAt(engine::Transform* transform, engine::Vec3 target);
};

}  // namespace yarv
