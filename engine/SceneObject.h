#pragma once
// Scene objects and their transforms.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Collider;
class Engine;
class RectTransform;
class SceneObject;

// Position, rotation and scale of a scene object, relative to its parent.
class Transform : public EngineObject {
 public:
  SceneObject* Object() const { return m_object; }
  Transform* Parent() const { return m_parent; }
  // Re-parents; keepWorld keeps the world position, rotation and scale.
  void SetParent(Transform* parent, bool keepWorld = true);
  size_t ChildCount() const { return m_children.size(); }
  Transform* Child(size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
  // Counts changes of any transform's place, parent or sibling order and of any object's
  // components, process-wide (main thread only): a cache of world positions is current while
  // the count it was built at is.
  static uint64_t ChangeCount() { return s_changes; }
  // Counts the changes of the canvases' trees alone: the place, parent or sibling order of a
  // transform on or below a canvas, a component added to or removed from such an object, a
  // canvas or physics ray caster added or removed anywhere. A cache of the canvases' screen boxes
  // is current while this count and the placement of each root canvas (and its camera) are.
  static uint64_t CanvasChangeCount() { return s_canvasChanges; }
  // Anything may have changed: both counts move.
  static void NoteChange() {
    ++s_changes;
    ++s_canvasChanges;
  }
  static void NoteCanvasChange() { ++s_canvasChanges; }
  // This transform's object or one above it carries a canvas.
  bool UnderCanvas() const { return m_underCanvas; }
  // Place among the parent's children (0 for a root object); setting it clamps to the range.
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
  // A descendant by a path of child names separated by '/'.
  Transform* Find(std::string_view path) const;
  Transform* Root();

  Vec3 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    Touch();
  }
  Quat LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(Quat q) {
    m_localRotation = q;
    Touch();
  }
  Vec3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s) {
    m_localScale = s;
    Touch();
  }

  Vec3 Position() const { return CachedWorld().position; }
  void SetPosition(Vec3 p);
  Quat Rotation() const { return CachedWorld().rotation; }
  void SetRotation(Quat q);
  Vec3 LossyScale() const { return CachedWorld().scale; }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // The placement of local points in the world (position, rotation, lossy scale) and its
  // inverse, which takes world points into this transform's local space.
  Matrix4x4 LocalToWorldMatrix() const { return Matrix4x4::TRS(Position(), Rotation(), LossyScale()); }
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  // Names the current world placement: equal answers mean the same position, rotation and scale
  // (a cache of something derived from them is current while the answer is).
  uint64_t WorldStamp() const { return CachedWorld().id; }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Collider;
  Transform(SceneObject* owner, std::shared_ptr<LifeToken> token);
  // The world placement, computed from the parent's on first use after a change of this
  // transform or of one above it (main thread only, as the change count). A change marks the
  // transform and everything below it; a transform that is marked has every descendant marked.
  // Marking also tells the colliders of each marked object that their placement may have moved
  // (engine/Physics.h), so that the physics step reads no unmarked transform.
  struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();
    uint64_t id = 0;
  };
  void Touch() {
    ++s_changes;
    if (m_underCanvas) ++s_canvasChanges;
    if (!m_worldStale) MarkWorldStale();
  }
  // Reads UnderCanvas again from the object's canvases and the parent's; the children follow
  // when it changed.
  void RefreshUnderCanvas();
  void MarkWorldStale();
  const World& CachedWorld() const { return m_worldStale ? ComputeWorld() : m_world; }
  const World& ComputeWorld() const;
  SceneObject* m_object;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Collider* m_colliders = nullptr;  // the object's colliders, linked through the colliders
  static inline uint64_t s_changes = 0;
  static inline uint64_t s_canvasChanges = 0;
  static inline uint64_t s_worldIds = 0;
  mutable bool m_worldStale = true;
  bool m_underCanvas = false;
  mutable World m_world;
  Vec3 m_localPosition;
  Quat m_localRotation;
  Vec3 m_localScale = Vec3::One();
};

class SceneObject : public EngineObject {
 public:
  ~SceneObject() override;

  Transform* GetTransform() { return m_transform.get(); }
  const Transform* GetTransform() const { return m_transform.get(); }
  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  int Layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool KeptAcrossScenes() const { return m_keep; }

  // Adds a component; its OnCreate (and OnEnable, when active) runs before this returns.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = Component::Make<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Adds a copy made elsewhere (instantiation, factories).
  Component* AttachComponent(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, RectTransform>) {
      return m_rect;
    } else {
      for (const auto& c : m_components)
        if (!c->IsDestroyed())
          if (auto* p = CastComponent<T>(c.get())) return p;
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
  const std::vector<std::shared_ptr<Component>>& Components() const { return m_components; }
  Engine& GetEngine() const { return *m_engine; }
  // The first live RectTransform of the object, or null: GetComponent<RectTransform>() kept as
  // components come and go, since the canvas asks it of every rectangle it places.
  RectTransform* Rect() const { return m_rect; }
  // Live layout groups, and live layout groups and content size fitters, enabled or not: the
  // canvas's layout marks ask whether an object may hold one, for every rectangle changed.
  int LayoutGroupCount() const { return m_layoutGroups; }
  int LayoutControllerCount() const { return m_layoutControllers; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  explicit SceneObject(Engine* engine);
  void Attach(std::shared_ptr<Component> c);
  void PropagateActive(bool wasActive);
  // Active here and in the parent, from the parent's kept state.
  bool ComputeActiveInHierarchy() const;
  // Recomputes the kept state of this object and everything below it, without callbacks.
  void RefreshActiveTree();
  // A component of this object came (+1) or went (-1): the counts of canvases and layout
  // components follow.
  void NoteComponentChange(const Component* c, int added);
  // GetComponents and GetComponentsInChildren, appending to one list.
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components)
      if (!c->IsDestroyed())
        if (auto* p = CastComponent<T>(c.get())) out.push_back(p);
  }
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive);

  Engine* m_engine;
  std::unique_ptr<Transform> m_transform;
  std::vector<std::shared_ptr<Component>> m_components;
  bool m_activeSelf = true;
  // Active here and in every parent; kept up to date by SetActive, SetParent and copying, so
  // that reading it walks nothing.
  bool m_activeInHierarchy = true;
  bool m_keep = false;
  int m_layer = 0;
  int m_canvases = 0;  // live canvas components
  int m_layoutGroups = 0, m_layoutControllers = 0;
  RectTransform* m_rect = nullptr;
  std::string m_tag = "Untagged";
};

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) {
  std::vector<T*> out;
  AppendComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void SceneObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) {
  if (!includeInactive && !ActiveInHierarchy()) return;
  AppendComponents(out);
  for (size_t i = 0; i < m_transform->ChildCount(); ++i)
    m_transform->Child(i)->Object()->AppendComponentsInChildren(out, includeInactive);
}

}  // namespace engine
