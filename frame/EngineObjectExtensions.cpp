/*
 * Carries out the object helpers on top of the current engine. Destruction calls without a delay
 * meet in DestroyPlayAware, which picks deferred or immediate removal. The facing helpers each
 * build a target point and pass it to LookAt, which turns it into a rotation through LookRotation.
 * Helpers that act on a whole hierarchy first collect it into a list and only then change it.
 */
#include "frame/EngineObjectExtensions.h"

#include <cmath>
#include <vector>

#include "containers/InterHelper.h"

namespace yarv {

namespace {

engine::Engine& Eng() { return engine::Engine::Current(); }

// Destroys at the end of the frame while playing, at once otherwise.
void DestroyPlayAware(engine::EngineObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  if (Eng().App().isPlaying)
    Eng().Destroy(obj);
  else
    Eng().DestroyImmediate(obj);
}

engine::Vec3 Normalized(engine::Vec3 v) {
  const float m = v.Magnitude();
  // A zero vector stays zero; dividing by its length would give NaN.
  return m > 0 ? v / m : engine::Vec3{};
}

// The rotation whose forward (+z) axis points along `forward`, with +y as close to `up` as it
// can be.
engine::Quat LookRotation(engine::Vec3 forward, engine::Vec3 up) {
  const engine::Vec3 f = Normalized(forward);
  engine::Vec3 r = engine::Vec3::Cross(up, f);
  // With `up` parallel to `f` the cross product vanishes, so +z stands in for `up`. For f =
  // (0,1,0) this gives r = (-1,0,0) and u = (0,0,1).
  if (r.Magnitude() < 1e-6f) r = engine::Vec3::Cross(engine::Vec3{0, 0, 1}, f);  // looking straight up or down
  // Reached when `forward` is zero, or when it and `up` both lie along z; LookAt causes neither.
  if (r.Magnitude() < 1e-6f) r = engine::Vec3{1, 0, 0};
  r = Normalized(r);
  const engine::Vec3 u = engine::Vec3::Cross(f, r);
  // Columns r, u, f of the rotation matrix.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  engine::Quat q;
  // Each branch divides by a root taken from the trace or the largest diagonal entry, which keeps
  // `s` well away from 0. Facing +x gives trace 1, s about 2.83 and q about (0, 0.707, 0, 0.707).
  // Facing -z gives trace -1, where the first formula would divide by 0; the m11 branch has s = 4
  // and yields (0,1,0,0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1 + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1 + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1 + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

// The object and every object below it, parents first.
void CollectTree(engine::SceneObject* object, std::vector<engine::SceneObject*>& out) {
  out.push_back(object);
  engine::Transform* t = object->GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i) CollectTree(t->Child(i)->Object(), out);
}

engine::Component* FindExact(engine::SceneObject* object, const TypeDesc& type) {
  if (!type.type) return nullptr;
  for (const auto& c : object->Components()) {
    const engine::Component& component = *c;
    // typeid on the reference gives the component's dynamic type, so a subclass of the requested
    // class does not match.
    if (!c->IsDestroyed() && typeid(component) == *type.type) return c.get();
  }
  return nullptr;
}

}  // namespace

// ---- preferences ----

std::string ComponentExtention::PlayerPrefs_GetString(const std::string& key, const std::string& defaultString) {
  auto& prefs = Eng().Prefs();
  if (!prefs.HasKey(key)) {
    prefs.SetString(key, defaultString);
    prefs.Save();
  }
  return prefs.GetString(key);
}

int32_t ComponentExtention::PlayerPrefs_GetInt(const std::string& key, int32_t defaultInt) {
  auto& prefs = Eng().Prefs();
  // Reading an absent key writes it. A first call with default 5 stores and returns 5, and a later
  // call with default 9 still returns 5.
  if (!prefs.HasKey(key)) {
    prefs.SetInt(key, defaultInt);
    prefs.Save();
  }
  return prefs.GetInt(key);
}

float ComponentExtention::PlayerPrefs_GetFloat(const std::string& key, float defaultFloat) {
  auto& prefs = Eng().Prefs();
  if (!prefs.HasKey(key)) {
    prefs.SetFloat(key, defaultFloat);
    prefs.Save();
  }
  return prefs.GetFloat(key);
}

// ---- components and hierarchy ----

engine::Component* ComponentExtention::RequireComponent(engine::SceneObject* object, const TypeDesc& type) {
  // An object holding only a subclass of the requested class counts as having none, so a component
  // of the exact class is added next to it.
  if (engine::Component* c = FindExact(object, type)) return c;
  return type.addComponent ? type.addComponent(object) : nullptr;
}

engine::Component* ComponentExtention::RequireComponent(engine::Transform* transform, const TypeDesc& type) {
  return RequireComponent(transform->Object(), type);
}

engine::Component* ComponentExtention::FindFirstComponentInChild(engine::Transform* transform,
                                                                      std::string_view layerStr, const TypeDesc& type) {
  engine::Transform* child = transform->Find(layerStr);
  // Looks only at the object the path leads to, not at anything below it.
  return child ? FindExact(child->Object(), type) : nullptr;
}

engine::Component* ComponentExtention::FindFirstComponentInChild(engine::SceneObject* object,
                                                                      std::string_view layerStr, const TypeDesc& type) {
  return FindFirstComponentInChild(object->GetTransform(), layerStr, type);
}

engine::SceneObject* ComponentExtention::FindChildGameObject(engine::Transform* transform,
                                                                  std::string_view layerStr) {
  engine::Transform* child = transform->Find(layerStr);
  return child ? child->Object() : nullptr;
}

void ComponentExtention::SetActive(engine::SceneObject* object, bool active, bool recursively,
                                        bool includeInactive) {
  // Set before the tree is examined, so ActiveInHierarchy below already reflects it. With `active`
  // and `includeInactive` both false the whole tree is inactive by then, nothing is chosen, and
  // the descendants keep their own flags.
  object->SetActive(active);
  if (!recursively) return;
  std::vector<engine::SceneObject*> tree;
  CollectTree(object, tree);
  // Chosen before any change, as they stand now.
  std::vector<engine::Ref<engine::SceneObject>> chosen;
  for (engine::SceneObject* o : tree)
    if (includeInactive || o->ActiveInHierarchy()) chosen.emplace_back(o);
  // Switching one object can run code that destroys another; the Ref then reads as empty and is
  // skipped, where a raw pointer would dangle.
  for (auto& o : chosen)
    if (o) o->SetActive(active);
}

void ComponentExtention::SetLayer(engine::SceneObject* object, int layer, bool withChildren) {
  if (!object || object->IsDestroyed()) return;
  if (!withChildren) {
    object->SetLayer(layer);
    return;
  }
  std::vector<engine::SceneObject*> tree;
  CollectTree(object, tree);
  for (engine::SceneObject* o : tree) o->SetLayer(layer);
}

// ---- destruction ----

void ComponentExtention::Destroy(engine::EngineObject* obj) { DestroyPlayAware(obj); }

void ComponentExtention::DestroyGameObject(engine::Ref<engine::SceneObject>& object) {
  DestroyPlayAware(object.get());
  // While playing, the object itself lives on until the end of the frame, but the caller's
  // variable is empty at once.
  object = nullptr;
}

// The reference is const, so unlike DestroyGameObject this leaves the caller's variable as it is.
// A delay of zero or less takes the last line.
void ComponentExtention::DestroySelf(const engine::Ref<engine::SceneObject>& object, float delay) {
  if (InternalModule::InterHelper::IsNull(object)) return;
  if (delay > 0) {
    if (Eng().App().isPlaying)
      Eng().Destroy(object.get(), delay);
    else
      Eng().DestroyImmediate(object.get());
    return;
  }
  DestroyPlayAware(object.get());
}

// ---- transforms ----

void ComponentExtention::ResetTransform(engine::Transform* transform) {
  // Position and rotation are set in world space but scale locally. Under an unrotated, unscaled
  // parent at (5,0,0) the local position becomes (-5,0,0).
  transform->SetPosition(engine::Vec3::Zero());
  transform->SetRotation(engine::Quat::Identity());
  transform->SetLocalScale(engine::Vec3::One());
}

void ComponentExtention::ResetTransform(engine::SceneObject* object) { ResetTransform(object->GetTransform()); }

engine::Transform* ComponentExtention::CopyTempTransform(engine::Transform* transform) {
  // Scale is not copied, and nothing here removes the object again, so the caller has to destroy
  // it.
  engine::Transform* t = Eng().CreateObject("temp trans")->GetTransform();
  t->SetPosition(transform->Position());
  t->SetRotation(transform->Rotation());
  return t;
}

void ComponentExtention::ResetParent(engine::Transform* transform, engine::Transform* parent,
                                          bool resetTransform) {
  if (!parent || parent->IsDestroyed()) return;
  transform->SetParent(parent, true);
  // The reset uses world space, so the transform lands at the world origin, not at the new
  // parent's position.
  if (resetTransform) ResetTransform(transform);
}

void ComponentExtention::LookAt(engine::Transform* transform, engine::Vec3 target) {
  const engine::Vec3 dir = target - transform->Position();
  // A target at the transform's own position leaves the rotation unchanged.
  if (dir.Magnitude() < 1e-6f) return;  // no direction to face
  transform->SetRotation(LookRotation(dir, engine::Vec3{0, 1, 0}));
}

void ComponentExtention::LookAt_2D(engine::Transform* transform, engine::Vec3 pos) {
  // Keeping the own height levels the view direction. From (0,2,0), pos (3,9,4) becomes target
  // (3,2,4) and direction (3,0,4); a point straight above changes nothing.
  LookAt(transform, {pos.x, transform->Position().y, pos.z});
}

void ComponentExtention::LookAtDir(engine::Transform* transform, engine::Vec3 dir) {
  // LookAt subtracts the position again and normalizes, so `dir` needs no unit length.
  LookAt(transform, transform->Position() + dir);
}

void ComponentExtention::LookAtDir_2D(engine::Transform* transform, engine::Vec3 dir) {
  const engine::Vec3 p = transform->Position();
  engine::Vec3 target = p + dir;
  // Drops the vertical part of `dir`; a purely vertical one leaves no direction, and the rotation
  // stays.
  target.y = p.y;
  LookAt(transform, target);
}

// ---- animation ----

std::shared_ptr<engine::AnimationCurve> ComponentExtention::Clear(std::shared_ptr<engine::AnimationCurve> curve) {
  if (!curve) return curve;
  // Going backwards keeps the remaining indices valid, as each removal shifts only the keys after
  // it. The curve is shared, so its other holders see it emptied too.
  for (int i = curve->length() - 1; i >= 0; --i) curve->RemoveKey(i);
  return curve;
}

float ComponentExtention::GetCurrentClipLength(const engine::Animator* animator, float defaultVal) {
  if (!animator) return defaultVal;
  const auto infos = animator->GetCurrentAnimatorClipInfo(0);
  // An entry can exist without a clip, so both checks are needed before reading the length.
  if (infos.empty() || !infos.front().clip) return defaultVal;
  return infos.front().clip->length;
}

float ComponentExtention::GetNextClipLength(const engine::Animator* animator, float defaultVal) {
  if (!animator) return defaultVal;
  const auto infos = animator->GetNextAnimatorClipInfo(0);
  // With no next clip on layer 0, as outside a transition, the default is returned.
  if (infos.empty() || !infos.front().clip) return defaultVal;
  return infos.front().clip->length;
}

}  // namespace yarv
