/*
 * Gives runner actions their common machinery: building objects from bundle templates, reading and
 * writing the base JSON, and running an action from begin to end. Action binds the runner and the
 * scene, CollisionDetection turns nearness or a ray hit into OnArrived, and EndAction closes the
 * run. Two flags tie these steps together: isRun gates detection and ending, and isActorEnter lets
 * one arrival through per run. The runner's animation events are relayed between begin and end,
 * and destruction drops the relay too.
 */
#include "runner/ParkourAction.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "assets/AssetBundleManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "fightview/ActorPerformance.h"
#include "runner/ParkourJson.h"
#include "runner/ParkourScene.h"

namespace yarv {

namespace {

// Null marks an unknown type, which lets LoadItemPrefab stop before it builds a bundle path.
const char* ItemTemplateName(int32_t type) {
  switch (type) {
    case 0: return "DaoJu_Jinbi1";
    case 1: return "DaoJu_Jian1";
    case 2: return "DaoJu_HuiZhang1";
    default: return nullptr;
  }
}

}  // namespace

engine::SceneObject* ParkourAction::LoadTemplate(const std::string& bundle, const std::string& asset,
                                                 engine::Transform* parent) {
  YARV_HOTFIX("ParkourAction.LoadTemplate", bundle, asset, parent);
  // Both checks stand before GetInstance, so a call before the manager is up or after its teardown
  // yields null.
  if (!AssetBundleManager::Inited() || AssetBundleManager::Destroyed()) return nullptr;
  AssetBundleManager* bundles = AssetBundleManager::GetInstance();
  if (!bundles->HasAssetBundle(bundle, asset)) return nullptr;
  // Asked first, so that a missing template is one line of the caller's, not the loader's.
  const auto unit = bundles->LoadBundleSync(bundle);
  // Read while the probe's reference is still held; the next line gives it back.
  const bool has = unit && unit->m_assetBundle && unit->m_assetBundle->Contains(asset);
  if (unit) bundles->ReleaseBundle(bundle);
  if (!has) return nullptr;
  auto tpl = bundles->LoadBundleSync<engine::ObjectTemplate>(bundle, asset);
  engine::SceneObject* made = tpl ? engine::Instantiate(*tpl, parent) : nullptr;
  // The instance needs nothing of the bundle: its reference goes back at once.
  if (tpl) bundles->ReleaseBundle(bundle);
  return made;
}

// TypeName is virtual, so "type" follows the concrete class. Writers with own keys start from this
// object and append to it.
engine::JsonValue ParkourAction::SerializeHead() {
  YARV_HOTFIX("ParkourAction.SerializeHead", this);
  engine::JsonValue o = engine::JsonValue::object();
  o["type"] = std::string(TypeName());
  o["base"] = SerializeBase();
  return o;
}

engine::JsonValue ParkourAction::Serialize() {
  YARV_HOTFIX("ParkourAction.Serialize", this);
  return SerializeHead();
}

engine::JsonValue ParkourAction::SerializeBase() {
  YARV_HOTFIX("ParkourAction.SerializeBase", this);
  engine::JsonValue o = engine::JsonValue::object();
  o["name"] = Object()->Name();
  o["tran"] = ParkourJson::SerializeTransform(CachedTransform());
  o["baseQte"] = SerializeQTETrigger(qteData.get());
  engine::JsonValue items = engine::JsonValue::array();
  // Items are gathered from the children at each call and no separate list is kept, so those built
  // by DeserializeBase are written back too.
  for (ParkourItem* item : Object()->GetComponentsInChildren<ParkourItem>(true)) items.push_back(item->Serialize());
  o["items"] = std::move(items);
  return o;
}

engine::JsonValue ParkourAction::SerializeQTETrigger(QTETrigger* trigger) {
  YARV_HOTFIX("ParkourAction.SerializeQTETrigger", trigger);
  engine::JsonValue o = engine::JsonValue::object();
  if (!trigger) {
    o["haveQte"] = "0";
    return o;
  }
  // Written as text because the reader compares the text with "1".
  o["haveQte"] = "1";
  o["qte"] = trigger->Serialize();
  return o;
}

template <class J>
bool ParkourAction::DeserializeQTETrigger(const J& json, engine::Ref<QTETrigger>& trigger) {
  using namespace ParkourJson;
  const J* have = Member(json, "haveQte");
  const auto text = have ? ScalarText(*have) : std::nullopt;
  // A missing flag also counts as "no checkpoint": the entry stays valid and the trigger is left
  // alone.
  if (!text || *text != "1") return true;
  const J* qte = Member(json, "qte");
  if (!qte) return false;
  // A trigger that came with the template is reused. A new one is stored in the caller's reference
  // before its data is read, so it stays there even when that reading fails.
  if (!trigger) {
    engine::SceneObject* obj = Object()->GetEngine().CreateObject("QTE");
    obj->GetTransform()->SetParent(CachedTransform(), true);
    trigger = obj->AddComponent<QTETrigger>();
  }
  return trigger->Deserialize(*qte);
}

template <class J>
bool ParkourAction::DeserializeBase(const J& base) {
  using namespace ParkourJson;
  const auto name = StringAt(Member(base, "name"));
  if (!name) return false;
  // Values are applied as they are read, with no rollback: after a false return the name, and
  // perhaps the placement, are already changed. The caller is expected to drop the entry.
  Object()->SetName(*name);
  // The action is placed before its checkpoint and items are read, since moving the parent
  // afterwards would carry them along.
  if (!DeserializeTransform(Member(base, "tran"), CachedTransform())) return false;
  if (const J* qte = Member(base, "baseQte")) {
    if (!DeserializeQTETrigger(*qte, qteData)) return false;
    // Runs whenever "baseQte" is present, even with "haveQte" other than "1", and brings a trigger
    // nested deeper in the template directly under the action.
    if (QTETrigger* t = qteData.get(); t && t->CachedTransform()->Parent() != CachedTransform())
      t->CachedTransform()->SetParent(CachedTransform(), true);
  }
  if (const J* items = Member(base, "items")) {
    for (size_t i = 0; i < Count(*items); ++i) {
      const J& element = *At(*items, i);
      const auto type = Int(Member(element, "type"));
      // A faulty item costs only itself; the action and the items after it are still read.
      if (!type) {
        LogUtils::LogError("Action \"" + *name + "\": item " + std::to_string(i) + " has no integer \"type\"; left out");
        continue;
      }
      engine::SceneObject* made = LoadItemPrefab(*type);
      if (!made) continue;
      made->GetTransform()->SetParent(CachedTransform(), true);
      ParkourItem* item = made->GetComponent<ParkourItem>();
      if (!item) item = made->AddComponent<ParkourItem>();
      if (!item->Deserialize(element)) {
        LogUtils::LogError("Action \"" + *name + "\": item " + std::to_string(i) + " is malformed; left out");
        // Destroyed at once, so that SerializeBase cannot pick up the half-read item.
        Object()->GetEngine().DestroyImmediate(made);
      }
    }
  }
  return true;
}

// The template bodies live in this source file, so users elsewhere link against these
// instantiations. Another JSON type needs its own pair here.
template bool ParkourAction::DeserializeBase<engine::JsonValue>(const engine::JsonValue&);
template bool ParkourAction::DeserializeBase<engine::JsonNode>(const engine::JsonNode&);
template bool ParkourAction::DeserializeQTETrigger<engine::JsonValue>(const engine::JsonValue&, engine::Ref<QTETrigger>&);
template bool ParkourAction::DeserializeQTETrigger<engine::JsonNode>(const engine::JsonNode&, engine::Ref<QTETrigger>&);

engine::SceneObject* ParkourAction::LoadItemPrefab(int32_t itemType) {
  YARV_HOTFIX("ParkourAction.LoadItemPrefab", this, itemType);
  const char* name = ItemTemplateName(itemType);
  if (!name) return nullptr;
  std::string bundle = std::string(kItemBundlePrefix) + name;
  // Only the bundle path is lowered: type 0 gives bundle "parkouraction/daoju_jinbi1" and asset
  // "DaoJu_Jinbi1". The lambda takes unsigned char because tolower is undefined for negative
  // values.
  std::transform(bundle.begin(), bundle.end(), bundle.begin(), [](unsigned char c) { return std::tolower(c); });
  engine::SceneObject* made = LoadTemplate(bundle, name);
  // Where bundle files cannot nest, the item templates sit in the action bundle itself.
  if (!made) made = LoadTemplate(std::string(ParkourAction::kActionBundle), name);
  if (!made) LogUtils::LogError(bundle + " load faild!");
  return made;
}

void ParkourAction::OnStart() {
  YARV_HOTFIX_VOID("ParkourAction.OnStart", this);
  (void)Sphere();
}

// A found collider is cached in the field; without one, the search is repeated at each call.
// Colliders on child objects are not considered.
engine::Collider* ParkourAction::Sphere() {
  YARV_HOTFIX("ParkourAction.Sphere", this);
  if (!sphereCollider)
    for (engine::Collider* c : Object()->GetComponents<engine::Collider>())
      if (c->shape == engine::Collider::Shape::Sphere) {
        sphereCollider = c;
        break;
      }
  return sphereCollider.get();
}

// Overrides call this first, because their later steps test actor and isRun. The actor must be
// stored before RegisterCallBack, which subscribes to it. Without a runner the action still counts
// as running, with a zero start point.
void ParkourAction::Action(ParkourScene* scene, ActorPerformance* runner) {
  YARV_HOTFIX_VOID("ParkourAction.Action", this, scene, runner);
  actor = runner;
  parkourScene = scene;
  isActorEnter = false;
  isRun = true;
  isArrived = false;
  startPoint = runner ? runner->Center() : engine::Vec3{};
  RegisterCallBack();
  if (QTETrigger* q = qteData.get()) q->Action(this, runner);
}

void ParkourAction::SetQuickTimeEventResult(EQuickTimeEventResult result) {
  YARV_HOTFIX_VOID("ParkourAction.SetQuickTimeEventResult", this, result);
  qteResult = result;
}

void ParkourAction::HandlerEvent(const std::string& param) { YARV_HOTFIX_VOID("ParkourAction.HandlerEvent", this, param); }

void ParkourAction::UpdateCall() { YARV_HOTFIX_VOID("ParkourAction.UpdateCall", this); }

bool ParkourAction::RayHits(engine::Collider* volume, engine::Ray moveRay, float moveDistance) {
  YARV_HOTFIX("ParkourAction.RayHits", volume, moveRay, moveDistance);
  // The negated comparison also rejects a NaN distance, and the length test keeps the division
  // below away from zero.
  if (!volume || !(moveDistance > 0) || moveRay.direction.Magnitude() < 1e-6f) return false;
  // Normalised so that the distance counts in world units: direction (0, 0, 2) becomes (0, 0, 1),
  // and a distance of 3 then reaches 3 units, not 6.
  const engine::Vec3 unit = moveRay.direction * (1.0f / moveRay.direction.Magnitude());
  return volume->Raycast(moveRay.origin, unit, moveDistance).has_value();
}

void ParkourAction::CollisionDetection(engine::Ray moveRay, float moveDistance) {
  YARV_HOTFIX_VOID("ParkourAction.CollisionDetection", this, moveRay, moveDistance);
  if (!isRun || isActorEnter) return;
  ActorPerformance* runner = actor.get();
  if (!runner) return;
  bool arrived = false;
  if (engine::Collider* sphere = Sphere()) {
    const engine::Vec3 c = sphere->WorldCenter();
    const engine::Vec3 p = runner->Center();
    const float r = sphere->radius;
    // Compared axis by axis, so the zone is the sphere's bounding cube: with radius 1, an offset
    // of (0.9, 0.9, 0.9) is inside although it is about 1.56 away.
    arrived = std::fabs(p.x - c.x) <= r && std::fabs(p.y - c.y) <= r && std::fabs(p.z - c.z) <= r;
    // Catches a fast runner: with radius 1, a move from 3 units before the centre to 3 units
    // behind it is outside the cube at both ends, yet its ray hits.
    if (!arrived) arrived = RayHits(sphere, moveRay, moveDistance);
  }
  if (arrived) {
    // Set before OnArrived because ParkourFlight::CheckEnd reads it there.
    isArrived = true;
    OnArrived();
    // Needed for actions that go on after arriving, such as a flight waiting to land: later frames
    // return at the top and OnArrived is not repeated.
    isActorEnter = true;
  }
  if (QTETrigger* q = qteData.get()) q->CollisionDetection();
}

void ParkourAction::OnArrived() {
  YARV_HOTFIX_VOID("ParkourAction.OnArrived", this);
  if (isRun) EndAction();
}

void ParkourAction::RegisterCallBack() {
  YARV_HOTFIX_VOID("ParkourAction.RegisterCallBack", this);
  // Removing first keeps a repeated call from subscribing twice, which would deliver each event
  // twice.
  UnRegisterCallBack();
  if (ActorPerformance* runner = actor.get()) {
    runner->transmitHandlerEvent.Add(engine::Delegate<std::string>::Bind<&ParkourAction::Relay>(this));
    m_relayed = runner;
  }
}

// Works on m_relayed rather than actor, so the right runner is released even if actor has been
// reassigned since. Clearing it makes further calls do nothing.
void ParkourAction::UnRegisterCallBack() {
  YARV_HOTFIX_VOID("ParkourAction.UnRegisterCallBack", this);
  if (ActorPerformance* runner = m_relayed.get())
    runner->transmitHandlerEvent.Remove(engine::Delegate<std::string>::Bind<&ParkourAction::Relay>(this));
  m_relayed = nullptr;
}

// A fixed target for the delegate; the virtual call inside reaches the subclass's handler.
void ParkourAction::Relay(std::string param) {
  YARV_HOTFIX_VOID("ParkourAction.Relay", this, param);
  HandlerEvent(param);
}

void ParkourAction::EndAction() {
  YARV_HOTFIX_VOID("ParkourAction.EndAction", this);
  if (!isRun) return;
  if (ParkourScene* scene = parkourScene.get()) scene->HandlerActionEnd(this);
  isRun = false;
  UnRegisterCallBack();
  // Also cancels a pending FlyAndAttack::WaitEnd when the landing event came first.
  Object()->GetEngine().Routines().StopAll(this);
}

void ParkourAction::OnDestroyed() {
  YARV_HOTFIX_VOID("ParkourAction.OnDestroyed", this);
  // The runner's event does not keep this component alive.
  UnRegisterCallBack();
  GameMonoBehaviour::OnDestroyed();
}

}  // namespace yarv
