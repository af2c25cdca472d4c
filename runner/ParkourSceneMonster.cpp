/*
 * Reads the monsters beside a runner route from level data and animates them when a body comes
 * near. The base class handles the name and transform and turns a trigger contact into
 * OnPlayerEnter, which the derived class answers according to doType. The data has to be read
 * before OnStart, which uses the position and doType to set the patrol's second point or the
 * frozen pose. The model is reached through the `monster` reference, and animation steps are
 * skipped when it is null.
 */
#include "runner/ParkourSceneMonster.h"

#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "runner/ParkourItem.h"
#include "runner/ParkourJson.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkourSceneGorunMove);

using namespace ParkourJson;

// ---- ParkourSceneMonster ----

engine::JsonValue ParkourSceneMonster::Serialize() {
  YARV_HOTFIX("ParkourSceneMonster.Serialize", this);
  return engine::JsonValue();
}

engine::JsonValue ParkourSceneMonster::SerializeBase() {
  YARV_HOTFIX("ParkourSceneMonster.SerializeBase", this);
  engine::JsonValue o = engine::JsonValue::object();
  o["name"] = Object()->Name();
  o["tran"] = SerializeTransform(CachedTransform());
  return o;
}

// The name is set before the transform is read, so a false return can leave the object renamed.
// The scene reader destroys such an instance.
template <class J>
bool ParkourSceneMonster::ReadBase(const J& json) {
  const auto name = StringAt(Member(json, "name"));
  if (!name) return false;
  Object()->SetName(*name);
  return DeserializeTransform(Member(json, "tran"), CachedTransform());
}

bool ParkourSceneMonster::DeserializeBase(const engine::JsonValue& json) {
  YARV_HOTFIX("ParkourSceneMonster.DeserializeBase_Object", this, json);
  return ReadBase(json);
}

bool ParkourSceneMonster::DeserializeBase(const engine::JsonNode& json) {
  YARV_HOTFIX("ParkourSceneMonster.DeserializeBase_Node", this);
  return ReadBase(json);
}

void ParkourSceneMonster::OnPlayerEnter() { YARV_HOTFIX_VOID("ParkourSceneMonster.OnPlayerEnter", this); }

void ParkourSceneMonster::Init() {
  YARV_HOTFIX_VOID("ParkourSceneMonster.Init", this);
  if (!m_init) m_init = true;
}

// Runs on every entry, not just the first, so a body that leaves and comes back sets off the
// reaction again.
void ParkourSceneMonster::OnTriggerEnter(engine::Collider* other) {
  YARV_HOTFIX_VOID("ParkourSceneMonster.OnTriggerEnter", this, other);
  if (ParkourItem::IsBody(other)) OnPlayerEnter();
}

// ---- ParkourSceneGorunMove ----

engine::JsonValue ParkourSceneGorunMove::Serialize() {
  YARV_HOTFIX("ParkourSceneGorunMove.Serialize", this);
  engine::JsonValue o = engine::JsonValue::object();
  // The scene reader loads the template named by "type", so prefabName has to be a template name
  // for the entry to be built again.
  o["type"] = prefabName;
  o["prefabName"] = prefabName;
  o["base"] = SerializeBase();
  if (engine::Transform* t = target.get()) o["target"] = SerializeTransform(t);
  o["doType"] = static_cast<int32_t>(doType);
  o["speed"] = Number(speed);
  engine::Collider* volume = sphere.get();
  // Written as 0 without a volume rather than left out, because Read refuses an entry that has no
  // radius.
  o["radius"] = Number(volume ? volume->radius : 0.0f);
  o["newSize"] = Number(newSize);
  return o;
}

// "base", "speed" and "radius" are required; the other keys are optional, but a malformed
// "target", "doType" or "newSize" still fails the entry. Fields are written as they are read, so
// after false the object may be half changed.
template <class J>
bool ParkourSceneGorunMove::Read(const J& json) {
  const J* base = Member(json, "base");
  if (!base || !DeserializeBase(*base)) return false;
  // The data only places a target the template already has; without one the key is ignored.
  if (const J* t = Member(json, "target"); t && target) {
    if (!DeserializeTransform(t, target.get())) return false;
  }
  if (const J* d = Member(json, "doType")) {
    const auto type = Int(d);
    if (!type) return false;
    // The number is not range-checked. A value of 2, for example, matches neither type, and the
    // giant then reacts to nothing.
    doType = static_cast<ActionType>(*type);
  }
  const J* name = Member(json, "prefabName");
  const auto text = name ? String(*name) : std::nullopt;
  prefabName = text ? *text : std::string(kTypeName);
  const auto s = Float(Member(json, "speed"));
  const auto r = Float(Member(json, "radius"));
  if (!s || !r || *r < 0) return false;
  speed = *s;
  // A volume bound by the template wins; otherwise the object's first sphere collider is taken and
  // kept for Serialize.
  if (!sphere)
    for (engine::Collider* c : Object()->GetComponents<engine::Collider>())
      if (c->shape == engine::Collider::Shape::Sphere) {
        sphere = c;
        break;
      }
  if (engine::Collider* volume = sphere.get()) volume->radius = *r;
  // Without this key newSize keeps its default of 4, but no scale is applied and the model stays
  // as the template made it.
  if (const J* size = Member(json, "newSize")) {
    const auto n = Float(size);
    if (!n) return false;
    newSize = *n;
    if (MonsterPerfomance* model = monster.get()) model->GetTransform()->SetLocalScale({newSize, newSize, newSize});
  }
  return true;
}

bool ParkourSceneGorunMove::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("ParkourSceneGorunMove.Deserialize_Object", this, json);
  return Read(json);
}

bool ParkourSceneGorunMove::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("ParkourSceneGorunMove.Deserialize_Node", this);
  return Read(json);
}

engine::Animator* ParkourSceneGorunMove::Anim() {
  YARV_HOTFIX("ParkourSceneGorunMove.Anim", this);
  MonsterPerfomance* model = monster.get();
  return model ? model->animator.get() : nullptr;
}

void ParkourSceneGorunMove::OnStart() {
  YARV_HOTFIX_VOID("ParkourSceneGorunMove.OnStart", this);
  // Marks where the monster began, as the other end of the patrol. OnDestroyed recognises the
  // object by this name and its missing parent.
  engine::SceneObject* start = Object()->GetEngine().CreateObject("start");
  start->GetTransform()->SetPosition(position());
  startPoint = start->GetTransform();
  if (doType == ActionType::StandUp) {
    StandUp();
    if (engine::Animator* a = Anim()) {
      // The order matters: StandUp starts the clip, the running speed is saved, and then the
      // animator is frozen. Saved after the freeze, it would be 0 and the giant would never rise.
      oldSpeed = a->speed;
      if (MonsterPerfomance* model = monster.get()) model->SetAnimationSpeed(0);
    }
  }
}

void ParkourSceneGorunMove::StandUp() {
  YARV_HOTFIX_VOID("ParkourSceneGorunMove.StandUp", this);
  if (MonsterPerfomance* model = monster.get()) {
    model->SetAnimationSpeed(oldSpeed);
    model->PlayAnimation("standup01");
  }
}

void ParkourSceneGorunMove::OnPlayerEnter() {
  YARV_HOTFIX_VOID("ParkourSceneGorunMove.OnPlayerEnter", this);
  if (doType == ActionType::StandUp) {
    StandUp();
  } else if (doType == ActionType::Move) {
    MoveTo(target.get());
  }
}

void ParkourSceneGorunMove::MoveTo(engine::Transform* to) {
  YARV_HOTFIX_VOID("ParkourSceneGorunMove.MoveTo", this, to);
  if (MonsterPerfomance* model = monster.get()) model->PlayAnimation("walk01");
  // Without a target the giant still plays its walk but keeps its facing.
  if (!to) return;
  const engine::Vec3 d = to->Position() - position();
  // A zero-length direction gives no rotation, so a giant standing on its target keeps the one it
  // has.
  if (d.Magnitude() > 1e-6f) set_rotation(engine::Quat::LookRotation(d));
}

void ParkourSceneGorunMove::OnFixedUpdate() {
  YARV_HOTFIX_VOID("ParkourSceneGorunMove.OnFixedUpdate", this);
  if (doType != ActionType::Move) return;
  engine::Transform* to = target.get();
  // With points 20 apart, the giant turns once less than 6 remains, so it walks back and forth
  // over roughly the middle 8 and reaches neither point.
  if (!to || !((to->Position() - position()).Magnitude() < kSwapDistance)) return;
  std::swap(startPoint, target);
  MoveTo(target.get());
}

// After an odd number of swaps the point made in OnStart is held by `target`, so both references
// are checked.
void ParkourSceneGorunMove::OnDestroyed() {
  YARV_HOTFIX_VOID("ParkourSceneGorunMove.OnDestroyed", this);
  // The patrol's near point made at start goes with the monster (the far one is the template's).
  for (engine::Transform* t : {startPoint.get(), target.get()})
    if (t && t->Object()->Name() == "start" && !t->Parent()) Object()->GetEngine().Destroy(t->Object());
  ParkourSceneMonster::OnDestroyed();
}

}  // namespace yarv
