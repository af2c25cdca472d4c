/*
 * Keeps the scene tree consistent: world placements computed on demand, active state pushed from
 * parent to child, and components attached to objects. A local placement change goes through
 * Touch, which moves the change counts and marks the subtree stale; the next read recomputes the
 * world values from the parent's. Activation goes through PropagateActive, which updates the kept
 * flags before the engine runs callbacks. The counts and world ids are unlocked statics shared by
 * the whole process, so transforms belong to the main thread.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Physics.h"
#include "engine/Snapshot.h"
#include "engine/UI.h"

namespace engine {

// ---- Component ----

Component::Component(const Component& other)
    : EngineObject(other), m_enabled(other.m_enabled), m_phases(other.m_phases) {}

// The flag is stored even while the object is inactive. The callback is then left to
// PropagateActive, which reads Enabled when the object becomes active.
void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (!m_object || IsDestroyed() || !m_object->ActiveInHierarchy()) return;
  if (enabled)
    m_object->m_engine->CallEnable(this);
  else
    m_object->m_engine->CallDisable(this);
}

// ---- Transform ----

Transform::Transform(SceneObject* owner, std::shared_ptr<LifeToken> token)
    : EngineObject(std::move(token)), m_object(owner) {}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == m_parent || parent == this) return;
  for (Transform* p = parent; p; p = p->m_parent)
    if (p == this) return;  // would make a cycle
  // World values and the active state are read before the links change; afterwards they would be
  // computed from the new parent.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  const bool wasActive = m_object->ActiveInHierarchy();
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  if (m_underCanvas) ++s_canvasChanges;  // it leaves a canvas's tree or moves in one
  // Must precede Touch, which reads m_underCanvas: a transform entering a canvas's tree is counted
  // there.
  RefreshUnderCanvas();
  Touch();
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Scales combine per axis, so division undoes the parent's: world 6 under a parent scale of 2
    // gives local 3. A zero parent axis gives 0 instead of a division by zero.
    const Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    m_localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                    ps.z != 0 ? worldScale.z / ps.z : 0};
    Touch();
  }
  // Last, so that the callbacks it triggers see the final parent and placement.
  m_object->PropagateActive(wasActive);
}

size_t Transform::GetSiblingIndex() const {
  if (!m_parent) return 0;
  const auto& s = m_parent->m_children;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!m_parent) return;
  auto& s = m_parent->m_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places with this child already taken out: moving A to 1 in A, B, C gives B,
  // A, C. Clamping lets SetAsLastSibling pass the largest size_t.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
  ++s_changes;
  if (m_underCanvas) ++s_canvasChanges;
}

// The parent's flag must be current already. Descendants depend on this one's answer, so an
// unchanged answer ends the walk.
void Transform::RefreshUnderCanvas() {
  const bool now = m_object->m_canvases > 0 || (m_parent && m_parent->m_underCanvas);
  if (now == m_underCanvas) return;
  m_underCanvas = now;
  for (Transform* child : m_children) child->RefreshUnderCanvas();
}

// Takes the first child matching each step and does not go back to try a later one of the same
// name. An empty path returns this transform, and inactive objects are found too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->m_children)
      if (c->m_object->Name() == step) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return t;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Position() + Rotation() * Vec3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order. At x 10 with scale 2 and no rotation, local 3 maps to
// 16, and 16 maps back to 3; an axis of zero scale gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 s = LossyScale();
  const Vec3 v = Rotation().Inverse() * (world - Position());
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// A stale child is skipped because its descendants are marked already.
void Transform::MarkWorldStale() {
  m_worldStale = true;
  for (Collider* c = m_colliders; c; c = c->m_nextOnTransform) c->m_placementChanged = true;
  for (Transform* child : m_children)
    if (!child->m_worldStale) child->MarkWorldStale();
}

// CachedWorld refreshes stale ancestors first, so a fresh transform does not end up below a stale
// one, which MarkWorldStale relies on.
const Transform::World& Transform::ComputeWorld() const {
  if (m_parent) {
    const World& up = m_parent->CachedWorld();
    m_world.position = up.position + up.rotation * Vec3::Scale(up.scale, m_localPosition);
    m_world.rotation = up.rotation * m_localRotation;
    m_world.scale = Vec3::Scale(up.scale, m_localScale);
  } else {
    m_world.position = m_localPosition;
    m_world.rotation = m_localRotation;
    m_world.scale = m_localScale;
  }
  // Each recomputation takes a new id, even when the values come out the same.
  m_world.id = ++s_worldIds;
  m_worldStale = false;
  return m_world;
}

void Transform::SetPosition(Vec3 p) {
  m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quat q) {
  m_localRotation = m_parent ? m_parent->Rotation().Inverse() * q : q;
  Touch();
}

// ---- SceneObject ----

SceneObject::SceneObject(Engine* engine) : m_engine(engine) {
  m_transform.reset(new Transform(this, Token()));
}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const { return m_activeInHierarchy; }

void SceneObject::NoteComponentChange(const Component* c, int added) {
  // Layout components have subclasses: their role is cast once, at attach.
  if (added > 0)
    const_cast<Component*>(c)->m_layoutRole =
        static_cast<uint8_t>((CastComponent<const LayoutGroup>(c) ? Component::kLayoutGroupRole : 0) |
                             (CastComponent<const ContentSizeFitter>(c) ? Component::kLayoutFitterRole : 0));
  if (c->m_layoutRole & Component::kLayoutGroupRole) m_layoutGroups += added;
  if (c->m_layoutRole) m_layoutControllers += added;
  // Both classes are final: their exact type is all there is to compare.
  const std::type_info& type = typeid(*c);
  const bool canvas = type == typeid(Canvas);
  if (canvas) {
    m_canvases += added;
    m_transform->RefreshUnderCanvas();
  }
  // The canvas test covers the removal of the last canvas, when the refresh above may already have
  // cleared m_underCanvas.
  if (canvas || m_transform->m_underCanvas || type == typeid(PhysicsRaycaster)) Transform::NoteCanvasChange();
  if (type == typeid(RectTransform)) {
    if (added > 0) {
      if (!m_rect) m_rect = static_cast<RectTransform*>(const_cast<Component*>(c));
    } else if (m_rect == c) {
      // The next live one in the components' order, as GetComponent finds it.
      m_rect = nullptr;
      for (const auto& k : m_components)
        if (k.get() != c && !k->IsDestroyed())
          if (auto* r = dynamic_cast<RectTransform*>(k.get())) {
            m_rect = r;
            break;
          }
    }
  }
}

// Parents go before children, since ComputeActiveInHierarchy reads the parent's kept flag.
void SceneObject::RefreshActiveTree() {
  m_activeInHierarchy = ComputeActiveInHierarchy();
  for (auto& c : m_components) c->m_objectActive = m_activeInHierarchy;
  for (Transform* child : m_transform->m_children) child->Object()->RefreshActiveTree();
}

bool SceneObject::ComputeActiveInHierarchy() const {
  const Transform* parent = m_transform->Parent();
  return m_activeSelf && (!parent || parent->Object()->m_activeInHierarchy);
}

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  const bool wasActive = ActiveInHierarchy();
  m_activeSelf = active;
  PropagateActive(wasActive);
}

// wasActive is the state from before the change, so callers must read it first. If the result is
// the same, nothing below can differ and the walk ends.
void SceneObject::PropagateActive(bool wasActive) {
  const bool now = ComputeActiveInHierarchy();
  m_activeInHierarchy = now;
  for (auto& c : m_components) c->m_objectActive = now;  // before any callback runs
  if (now == wasActive) return;
  if (IsDestroyed()) {
    RefreshActiveTree();  // no callbacks, but the kept state below follows
    return;
  }
  // The components there now, by index: a callback may add one (at the end; none is taken out
  // before the frame's end). The children as they are now: a callback may move them.
  for (size_t i = 0, n = m_components.size(); i < n; ++i) {
    Component* c = m_components[i].get();
    if (c->IsDestroyed()) continue;
    if (now && c->Enabled())
      m_engine->CallEnable(c);
    else if (!now)
      m_engine->CallDisable(c);
  }
  const Snapshot<Transform*> children(m_transform->m_children);
  for (size_t i = 0; i < children.size(); ++i) {
    SceneObject* child = children[i]->Object();
    // The child's former state is rebuilt from its own flag and this object's former state; a
    // child switched off itself gets false and stops there.
    child->PropagateActive(child->m_activeSelf && wasActive);
  }
}

// The back pointers, active flag and registration are in place before OnCreate, which may use
// them. Activity is tested after it, since OnCreate may change it.
void SceneObject::Attach(std::shared_ptr<Component> c) {
  c->m_object = this;
  c->m_transform = m_transform.get();
  c->m_objectActive = m_activeInHierarchy;
  m_components.push_back(c);
  ++Transform::s_changes;
  NoteComponentChange(c.get(), 1);
  m_engine->Register(c);
  Component* raw = c.get();
  m_engine->Guard("OnCreate", [raw] { raw->OnCreate(); });
  if (raw->IsActiveAndEnabled()) m_engine->CallEnable(raw);
}

namespace detail {

namespace {
// Plain data, valid until the thread ends: a cast made while the thread's objects are destroyed
// (an engine that outlives them at exit) finds the table gone and casts afresh.
thread_local CastSlot* t_castTable = nullptr;
thread_local bool t_castTableGone = false;
struct CastTableOwner {
  ~CastTableOwner() {
    delete[] t_castTable;
    t_castTable = nullptr;
    t_castTableGone = true;
  }
};
}  // namespace

// Returns null once the thread's table has been freed, so callers must handle that.
CastSlot* CastTable() {
  if (t_castTable || t_castTableGone) return t_castTable;
  thread_local CastTableOwner owner;  // constructed here, first: it frees the table at the thread's end
  (void)owner;
  t_castTable = new CastSlot[kCastSlots]();
  return t_castTable;
}

}  // namespace detail

}  // namespace engine
