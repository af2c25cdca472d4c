/*
 * Plays pooled effects by id, lets effects follow targets, stretches ropes, cuts buildings into
 * pieces and hides buildings for a time. An effect's id leads to its object until the pool's
 * despawn callback drops it. Ropes, followers and hidden buildings sit in tables that the late
 * update walks with one handler per table; the handler does an entry's work for the frame and
 * answers true to drop it. Initialize must run first, as it sets those handlers. Cutting runs on
 * callbacks instead: a finished split reports its pieces, and in the looped form a count per root
 * building decides whether they are split again.
 */
#include "assets/CommonEffectManager.h"

#include <algorithm>
#include <cmath>

#include "assets/ParticleEffectController.h"
#include "assets/ResourceLoadManager.h"
#include "assets/UvMapper.h"
#include "containers/InterHelperTypes.h"
#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "frame/Scheduler.h"

namespace yarv::CommonEffect {

YARV_REGISTER_TYPE(CommonEffect::CommonEffectManager);

namespace {

// The next effect id, shared by the whole process. Ids count up from 0, which leaves -1 free as
// the answer for nothing played.
int g_id = 0;

[[maybe_unused]] const bool g_commonEffectManagerResetRegistered = [] {
  // After a reset the ids start at 0 again, so an id kept from before it may name a different
  // effect.
  RegisterStaticReset([] { g_id = 0; });
  return true;
}();

// World placement; a root's is its local one, set without the parent walk.
void Place(engine::Transform* t, engine::Vec3 position, engine::Quat rotation) {
  if (t->Parent()) {
    t->SetPosition(position);
    t->SetRotation(rotation);
  } else {
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
  }
}

// Divides per axis and leaves a component alone where the scale is 0, which avoids infinities. The
// follow update multiplies by the same scale afterwards: offset (2, 4, 6) over scale (2, 0, 3)
// gives (1, 4, 2) and then (2, 0, 6), so an axis without scale loses its offset.
engine::Vec3 DivideByScale(engine::Vec3 v, engine::Vec3 s) {
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

int CommonEffectManager::newID() {
  YARV_HOTFIX("CommonEffectManager.newID");
  return g_id++;
}

int CommonEffectManager::Priority() const {
  YARV_HOTFIX("CommonEffectManager.Priority", this);
  return m_priority;
}
void CommonEffectManager::SetPriority(int value) {
  YARV_HOTFIX_VOID("CommonEffectManager.SetPriority", this, value);
  m_priority = value;
}
int CommonEffectManager::ShutDownPriority() const {
  YARV_HOTFIX("CommonEffectManager.ShutDownPriority", this);
  return m_shutDownPriority;
}
void CommonEffectManager::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("CommonEffectManager.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}
bool CommonEffectManager::EnableUpdate() const {
  YARV_HOTFIX("CommonEffectManager.EnableUpdate", this);
  return true;
}

// Builds the three handlers once, so the late update does not wrap a new function every frame.
// They hold a plain pointer to this manager and are kept in its own members.
void CommonEffectManager::Initialize() {
  YARV_HOTFIX_VOID("CommonEffectManager.Initialize", this);
  _followEffectUpdate = [this](const engine::Ref<engine::Transform>& k, std::shared_ptr<FollowInfo>& v) {
    return FollowEffectUpdate(k, v);
  };
  _ropeUpdateNew = [this](const engine::Ref<engine::SceneObject>& k, std::shared_ptr<RopeInfo>& v) {
    return RemoveRopeNewFunc(k, v);
  };
  _invisiableBuildingUpdate = [this](const engine::Ref<engine::SceneObject>& k, float& v) {
    return InvisiableBuildingUpdate(k, v);
  };
}

void CommonEffectManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("CommonEffectManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void CommonEffectManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("CommonEffectManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
void CommonEffectManager::Shutdown() { YARV_HOTFIX_VOID("CommonEffectManager.Shutdown", this); }

void CommonEffectManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("CommonEffectManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
  // An empty handler means Initialize has not run, and its table is then left untouched. RemoveAll
  // serves here as the per-frame loop: a handler's false keeps the entry for the next frame.
  if (_ropeUpdateNew) m_ropesNew.RemoveAll(_ropeUpdateNew);
  if (_followEffectUpdate) m_followEffects.RemoveAll(_followEffectUpdate);
  if (_invisiableBuildingUpdate) m_invisiableBuildings.RemoveAll(_invisiableBuildingUpdate);
  // The renderer lists outlive the hiding they were collected for, so that a later hide can use
  // them again. They are dropped here once their building is gone.
  if (m_invisiableBuildingRenderers.Count() > 0)
    m_invisiableBuildingRenderers.RemoveAll([](const engine::Ref<engine::SceneObject>& b, Renderers&) { return !b.get(); });
}

int CommonEffectManager::PlayEffect(const std::string& effectLoadPath, std::optional<float> despawnTime,
                                    engine::Transform* followTarget, std::optional<engine::Vec3> offset,
                                    std::optional<engine::Quat> baseRot, engine::Transform* followRotationTag,
                                    engine::Vec3 position, bool isUI, engine::Delegate<> FinishEvent,
                                    engine::Transform* parent, std::optional<engine::Vec3> localScale) {
  YARV_HOTFIX("CommonEffectManager.PlayEffect", this, effectLoadPath, despawnTime, followTarget, offset, baseRot,
              followRotationTag, position, isUI, FinishEvent, parent, localScale);
  // Taken from the effect pool by name; StopEffect gives the object back under the same name, so
  // the two must stay in step.
  engine::AnyRef spawned = YarvGame::ResourceLoadManager::Instance()->LoadResource(effectLoadPath, true, EffectPoolName);
  auto* effect = dynamic_cast<engine::SceneObject*>(spawned.get());
  if (!effect) return -1;
  if (isUI && effectLoadPath.starts_with(kUIEffectPrefix)) {
    for (engine::Renderer* r : effect->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = kUISortingOrder;
  }
  return WrappedPlay(effect, despawnTime, followTarget, offset, baseRot, followRotationTag, position, isUI, FinishEvent,
                     parent, localScale);
}

// Sets up an existing object as a playing effect and returns its new id, or -1 for a null or
// destroyed object. The order matters: the parent comes before the world position, and the id is
// registered before StopEffect looks it up.
int CommonEffectManager::WrappedPlay(engine::SceneObject* effect, std::optional<float> despawnTime,
                                     engine::Transform* followTarget, std::optional<engine::Vec3> offset,
                                     std::optional<engine::Quat> baseRot, engine::Transform* followRotationTag,
                                     engine::Vec3 position, bool isUI, engine::Delegate<> FinishEvent,
                                     engine::Transform* parent, std::optional<engine::Vec3> localScale) {
  YARV_HOTFIX("CommonEffectManager.WrappedPlay", this, effect, despawnTime, followTarget, offset, baseRot,
              followRotationTag, position, isUI, FinishEvent, parent, localScale);
  if (!effect || effect->IsDestroyed()) return -1;
  const int id = newID();
  m_effects.Set(id, effect);
  engine::Transform* t = effect->GetTransform();
  if (isUI) {
    engine::Transform* root = uiRootTrans ? uiRootTrans() : nullptr;
    if (root) t->SetParent(root, true);
    t->SetLocalScale(engine::Vec3::One());
  }
  // An explicit parent comes after the UI root and so wins over it, while the scale of one set for
  // UI stays unless localScale is given. localScale counts only together with a parent.
  if (parent) {
    t->SetParent(parent, true);
    if (localScale) t->SetLocalScale(*localScale);
  }
  // Set after the parenting and in world space, so the parent's own placement does not shift the
  // effect. A followed effect keeps this position only until the next late update.
  t->SetPosition(position);
  if (baseRot) t->SetRotation(*baseRot);
  effect->SetActive(true);
  if (followTarget) {
    auto info = std::make_shared<FollowInfo>();
    info->followTarget = followTarget;
    info->followRotTarget = followRotationTag;
    if (offset) info->followOffset = *offset;
    if (baseRot) info->originRotation = *baseRot;
    // Keyed by the effect's transform, so starting the same object again with a target replaces
    // the old follow record.
    m_followEffects.Set(t, info);
  }
  // Only schedules the return to the pool; the effect goes on playing, and its id stays valid
  // until the pool calls back.
  if (despawnTime) StopEffect(id, *despawnTime);
  if (auto* controller = effect->GetComponent<ParticleEffectController>()) {
    controller->Reset();
    // A pooled object can still carry the listeners of its previous play, so they are cleared
    // before this play's FinishEvent is added. The event is handed to the controller alone; an
    // effect without one does not report its end through it.
    controller->ClearEvent();
    if (FinishEvent) controller->FinishEvent.Add(FinishEvent);
    // The particles start at once: a delay of the despawn time would start them only when the
    // pool takes the effect back.
    controller->DelayTime = 0;
    controller->SetPlaybackSpeed(1);
    controller->Play();
  }
  return id;
}

// Asks the pool to take the effect back after despawnTime and answers whether there was a live
// effect to ask for. The table entry is not removed here but in OnDespawned, so GetEffect still
// finds the object during the delay.
bool CommonEffectManager::StopEffect(int id, float despawnTime) {
  YARV_HOTFIX("CommonEffectManager.StopEffect", this, id, despawnTime);
  engine::Ref<engine::SceneObject> obj;
  if (!m_effects.TryGetValue(id, obj) || !obj.get()) return false;
  // The callback may come after the manager is gone, so it holds a checked reference rather than a
  // plain pointer.
  engine::Ref<CommonEffectManager> self(this);
  // True once asked, as the pool reports a refusal itself.
  (void)YarvGame::ResourceLoadManager::Instance()->Despawn(obj.get(), despawnTime, EffectPoolName,
                                                 [self, id](engine::SceneObject* o) {
                                                   if (CommonEffectManager* m = self.get()) m->OnDespawned(id, o);
                                                 });
  return true;
}

// Finds the id by walking the table, at a cost that grows with the number of effects; a caller
// that has the id should use the other overload. An object that was not played through this
// manager answers false.
bool CommonEffectManager::StopEffect(engine::SceneObject* effect, float despawnTime) {
  YARV_HOTFIX("CommonEffectManager.StopEffect_Object", this, effect, despawnTime);
  if (!effect) return false;
  for (int i = 0; i < m_effects.Count(); ++i) {
    int id = 0;
    if (m_effects.TryGetKey(i, id) && m_effects[id].get() == effect) return StopEffect(id, despawnTime);
  }
  return false;
}

void CommonEffectManager::OnDespawned(int id, engine::SceneObject* obj) {
  m_effects.Remove(id);
  // The object goes back to the pool and may be used again, so its follow record must go as well;
  // otherwise the late update would keep moving it after the old target.
  if (obj) m_followEffects.Remove(engine::Ref<engine::Transform>(obj->GetTransform()));
}

// Null for an unknown id and also for an effect that was destroyed while its entry remained.
engine::SceneObject* CommonEffectManager::GetEffect(int id) {
  YARV_HOTFIX("CommonEffectManager.GetEffect", this, id);
  engine::Ref<engine::SceneObject> obj;
  return m_effects.TryGetValue(id, obj) ? obj.get() : nullptr;
}

bool CommonEffectManager::FollowEffectUpdate(const engine::Ref<engine::Transform>& effect,
                                             const std::shared_ptr<FollowInfo>& info) {
  YARV_HOTFIX("CommonEffectManager.FollowEffectUpdate", this, effect, info);
  engine::Transform* t = effect.get();
  engine::Transform* target = info ? info->followTarget.get() : nullptr;
  // Without a target the effect stays where it was last placed and is despawned after a short
  // delay. Answering true drops the follow record now, so the despawn is requested once and not
  // every frame.
  if (!t || !target) {
    if (t) StopEffect(t->Object(), kLostTargetDespawn);
    return true;
  }
  // The target's placement of the offset over its scale, read once: its position, rotation and
  // scale (what TransformPoint would read again).
  const engine::Vec3 scale = target->LossyScale();
  const engine::Quat targetRotation = target->Rotation();
  engine::Transform* rot = info->followRotTarget.get();
  // The position always swings with the target's rotation, but the effect itself turns only when a
  // rotation target was given. An offset of (0, 0, 2) on a target turned 90 degrees about y puts
  // the effect 2 units along +x, and without a rotation target it still faces by originRotation. A
  // rotation target that has since gone counts as none.
  const engine::Quat turn = !rot ? engine::Quat::Identity() : rot == target ? targetRotation : rot->Rotation();
  Place(t, target->Position() + targetRotation * engine::Vec3::Scale(scale, DivideByScale(info->followOffset, scale)),
        rot ? turn * info->originRotation : info->originRotation);
  return false;
}

void CommonEffectManager::SetRopeInfo(engine::SceneObject* rope, engine::Transform* start, engine::Vec3 end,
                                      float speed, float baseModelLen) {
  YARV_HOTFIX_VOID("CommonEffectManager.SetRopeInfo", this, rope, start, end, speed, baseModelLen);
  StartRope(rope, start, nullptr, end, speed, baseModelLen);
}

void CommonEffectManager::SetRopeInfo(engine::SceneObject* rope, engine::Transform* start, engine::Transform* end,
                                      float speed, float baseModelLen) {
  YARV_HOTFIX_VOID("CommonEffectManager.SetRopeInfo_Transform", this, rope, start, end, speed, baseModelLen);
  StartRope(rope, start, end, {}, speed, baseModelLen);
}

// Both SetRopeInfo forms end here: endPoint is followed while it lives, and endPos is the
// fallback, which is what the fixed form relies on. A fresh record replaces an earlier one, so
// setting a rope again starts its growth anew.
void CommonEffectManager::StartRope(engine::SceneObject* rope, engine::Transform* start, engine::Transform* end,
                                    engine::Vec3 endPos, float speed, float baseModelLen) {
  if (!rope) return;
  auto info = std::make_shared<RopeInfo>();
  info->startPoint = start;
  info->endPoint = end;
  info->endPos = endPos;
  info->moveSpeed = speed;
  info->baseModelLen = baseModelLen;
  // The first skinned mesh found is the one AdjustRopePos shows and hides; a rope without one is
  // still placed and scaled.
  auto meshes = rope->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true);
  if (!meshes.empty()) info->mesh = meshes.front();
  m_ropesNew.Set(rope, info);
  // Must follow the Set above, as RetrieveRope changes only a rope that is already in the table.
  RetrieveRope(rope, false, speed);
}

// Switches a rope between growing (false) and drawing back (true) without touching the length
// reached, so it turns round from where it is. The speed is positive both ways, since the flag
// decides the sign.
void CommonEffectManager::RetrieveRope(engine::SceneObject* rope, bool setIsRetrieve, float retriveSpeed) {
  YARV_HOTFIX_VOID("CommonEffectManager.RetrieveRope", this, rope, setIsRetrieve, retriveSpeed);
  std::shared_ptr<RopeInfo> info;
  if (!rope || !m_ropesNew.TryGetValue(rope, info) || !info) return;
  info->isRetrive = setIsRetrieve;
  info->moveSpeed = retriveSpeed;
}

bool CommonEffectManager::RemoveRopeNewFunc(const engine::Ref<engine::SceneObject>& rope,
                                            const std::shared_ptr<RopeInfo>& info) {
  YARV_HOTFIX("CommonEffectManager.RemoveRopeNewFunc", this, rope, info);
  engine::SceneObject* o = rope.get();
  // An inactive rope loses its record rather than pausing, so it needs SetRopeInfo again after it
  // is reactivated.
  if (!o || !info || !o->ActiveInHierarchy()) return true;
  AdjustRopePos(o->GetTransform(), *info);
  return false;
}

// Moves the rope's reach by one time step and shows it through the transform: root at the start,
// facing the end, stretched along z. Without deltaTime the engine's frame time is used; the
// late-update pass calls it that way.
void CommonEffectManager::AdjustRopePos(engine::Transform* rope, RopeInfo& info, std::optional<float> deltaTime) {
  YARV_HOTFIX_VOID("CommonEffectManager.AdjustRopePos", this, rope, info, deltaTime);
  if (!rope) return;
  const float dt = deltaTime ? *deltaTime : rope->Object()->GetEngine().Time().deltaTime;
  const engine::Transform* s = info.startPoint.get();
  const engine::Transform* e = info.endPoint.get();
  const engine::Vec3 start = s ? s->Position() : info.startPos;
  const engine::Vec3 end = e ? e->Position() : info.endPos;
  if (info.isRetrive) {
    // Drawing back stops at 0, and the record stays until the rope is deactivated or destroyed.
    info.movedDis = std::max(0.0f, info.movedDis - info.moveSpeed * dt);
  } else {
    info.movedDis += info.moveSpeed * dt;
  }
  const engine::Vec3 d = end - start;
  const float sq = engine::Vec3::Dot(d, d);
  // Caps the reach at the distance between the ends, so a rope shortens at once when they come
  // closer. Comparing squares leaves the root to the frames that need it.
  if (info.movedDis * info.movedDis >= sq) info.movedDis = std::sqrt(sq);
  if (sq > 0) {
    Place(rope, start, engine::Quat::LookRotation(d));
  } else {
    // With both ends on one point there is no direction to look along, so the rope keeps its
    // rotation.
    rope->SetPosition(start);
  }
  // The model is baseModelLen long at scale 1. With a length of 4, a reach of 2 gives ratio 0.5
  // and scale (1, 1, 0.5), and a reach of 8 gives ratio 2 and scale (1, 0.5, 2): a rope thins once
  // it is longer than its model but never thickens when shorter.
  const float ratio = info.baseModelLen != 0 ? info.movedDis / info.baseModelLen : 0;
  if (engine::SkinnedMeshRenderer* m = info.mesh.get()) m->SetEnabled(ratio >= kRopeMeshMinRatio);
  const float thin = ratio > 0 ? std::clamp(1.0f / ratio, 0.0f, 1.0f) : 1.0f;
  rope->SetLocalScale({1, thin, ratio});
}

// Cuts an intact building with the planes of a template, or cuts a piece further through its
// centre; the tag decides which. An object with neither tag only gets its tool and its count.
void CommonEffectManager::TryChipOffBuilding(engine::SceneObject* building, int chipOffCount,
                                             const std::string& cutPlaneLoadpath) {
  YARV_HOTFIX_VOID("CommonEffectManager.TryChipOffBuilding", this, building, chipOffCount, cutPlaneLoadpath);
  if (!building || building->IsDestroyed()) return;
  LogUtils::LogWarning("Chip Building " + building->Name());
  ShatterTool* tool = building->GetComponent<ShatterTool>();
  if (!tool) tool = building->AddComponent<ShatterTool>();
  if (!tool) return;
  // The count is kept under the tool's originID and not the piece's own id, because the split
  // callbacks look it up by the root's id.
  const int32_t rootID = tool->originID();
  m_chipOffCount[rootID] = chipOffCount;
  if (building->Tag() == kDestructibleTag) {
    engine::AnyRef spawned = YarvGame::ResourceLoadManager::Instance()->LoadResource(cutPlaneLoadpath, true, "");
    auto* cutPlane = dynamic_cast<engine::SceneObject*>(spawned.get());
    if (!cutPlane) return;
    const ShatterPlane* source = cutPlane->GetComponent<ShatterPlane>();
    std::vector<Plane> planes;
    if (source) {
      // Points and rotations pair by index; a template whose lists differ uses the shorter.
      const size_t n = std::min(source->planePoints.size(), source->planeNormals.size());
      // Template points are taken relative to the building's position only; its rotation and scale
      // do not move the planes. A normal is stored as a rotation and becomes the direction that
      // rotation gives the z axis.
      const engine::Vec3 origin = building->GetTransform()->Position();
      planes.reserve(n);
      for (size_t i = 0; i < n; ++i)
        planes.push_back(Plane::Through(source->planeNormals[i] * engine::Vec3{0, 0, 1}, source->planePoints[i] + origin));
    }
    // The template object serves just to be read. The planes are copied out before this, as the
    // component they come from belongs to it.
    cutPlane->GetEngine().Destroy(cutPlane);
    if (!source) return;
    engine::Ref<CommonEffectManager> self(this);
    // This cut goes straight to DoShatter, so it does not use up the chip count. Its pieces get
    // the other tag, which sends a later call on one of them to the centre cut below.
    DoShatter(building, planes, [self](int32_t id, const std::vector<engine::SceneObject*>& pieces) {
      for (engine::SceneObject* piece : pieces)
        if (piece) piece->SetTag(kDestroiedTag);
      if (self) ShatterTool::ShatteredObjectRoot::Instance()->SetRigidbody(id, false);
    });
  } else if (building->Tag() == kDestroiedTag) {
    LoopDoShatter(rootID, building, {tool->CaculateCenterPlane()});
  }
}

// Starts the looped centre cut on an intact building. Unlike TryChipOffBuilding it adds no missing
// ShatterTool, and it files the count under the building's own instance id.
void CommonEffectManager::TryRandomChipOffBuilding(engine::SceneObject* building, int chipOffCount) {
  YARV_HOTFIX_VOID("CommonEffectManager.TryRandomChipOffBuilding", this, building, chipOffCount);
  if (!building || building->IsDestroyed() || building->Tag() != kDestructibleTag) return;
  ShatterTool* tool = building->GetComponent<ShatterTool>();
  if (!tool) return;
  const int32_t id = building->InstanceId();
  m_chipOffCount[id] = chipOffCount;
  LoopDoShatter(id, building, {tool->CaculateCenterPlane()});
}

// Chips the first tagged object within the sphere and answers whether one was found. An intact
// building is also set to come back after rebuildWait; a piece is just cut further.
bool CommonEffectManager::WappedChipOffBuildAround(engine::Vec3 startPos, float searchDis, int32_t layerMask,
                                                   const std::string& cutPlaneLoadPath, float rebuildWait,
                                                   int maxHitCount, int chipCount) {
  YARV_HOTFIX("CommonEffectManager.WappedChipOffBuildAround", this, startPos, searchDis, layerMask, cutPlaneLoadPath,
              rebuildWait, maxHitCount, chipCount);
  const std::vector<engine::Ref<engine::Collider>> hits = engine::Physics::OverlapSphere(startPos, searchDis, layerMask);
  if (hits.empty()) return false;
  // maxHitCount only chooses how far to look: with 1 or more every hit is tried until one matches,
  // with 0 or less just the first hit.
  const size_t count = maxHitCount >= 1 ? hits.size() : 1;
  engine::SceneObject* match = nullptr;
  for (size_t i = 0; i < count && !match; ++i) {
    engine::Collider* c = hits[i].get();
    engine::SceneObject* o = c ? c->Object() : nullptr;
    if (o && (o->Tag() == kDestructibleTag || o->Tag() == kDestroiedTag)) match = o;
  }
  if (!match) return false;
  // The tag, id and position are read before the cut, since the steps after it need the building
  // as it was found.
  const bool intact = match->Tag() == kDestructibleTag;
  const int32_t id = match->InstanceId();
  const engine::Vec3 at = match->GetTransform()->Position();
  TryChipOffBuilding(match, chipCount, cutPlaneLoadPath);
  if (!intact) return true;
  // Captures the id alone, as the pieces do not exist yet when the wait is set up. When it ends,
  // the pieces go first and the original building is then shown again.
  Scheduler::Instance()->WaitTime(rebuildWait, [id] {
    ShatterTool::ShatteredObjectRoot* root = ShatterTool::ShatteredObjectRoot::Instance();
    root->DestroyAll(id);
    auto it = root->baseObject.find(id);
    if (it != root->baseObject.end())
      if (engine::SceneObject* base = it->second.get()) base->SetActive(true);
  });
  const int pick = engine::Random::Shared().Range(0, static_cast<int32_t>(ms_shatterSmoke.size()));
  // The smoke lasts as long as the rebuild wait, so it covers the time until the building returns.
  PlayEffect(ms_shatterSmoke[static_cast<size_t>(pick)], rebuildWait, nullptr, std::nullopt, std::nullopt, nullptr, at);
  return true;
}

// Gives the building whatever parts a split needs and queues the split. A UvMapper of any kind
// that is already there is kept; the world mapper is just the default.
void CommonEffectManager::DoShatter(engine::SceneObject* building, const std::vector<Plane>& splitPanels,
                                    ShatterTool::ShatteredCallback shatteredCallBack) {
  YARV_HOTFIX_VOID("CommonEffectManager.DoShatter", this, building, splitPanels, shatteredCallBack);
  if (!building || building->IsDestroyed()) return;
  if (!building->GetComponent<UvMapper>()) building->AddComponent<WorldUvMapper>();
  ShatterTool* tool = building->GetComponent<ShatterTool>();
  if (!tool) tool = building->AddComponent<ShatterTool>();
  engine::Rigidbody* body = building->GetComponent<engine::Rigidbody>();
  if (!body) body = building->AddComponent<engine::Rigidbody>();
  tool->m_rigidbody = body;
  // Kinematic, so physics does not move the building while its split is waiting.
  body->isKinematic = true;
  tool->PushSplit(splitPanels, std::move(shatteredCallBack));
}

// Queues one counted split; its callback, ShatterAction, calls back here for the pieces. A missing
// or used-up count ends the chain.
void CommonEffectManager::LoopDoShatter(int32_t id, engine::SceneObject* baseObj,
                                        const std::vector<Plane>& shatterPlanes) {
  YARV_HOTFIX_VOID("CommonEffectManager.LoopDoShatter", this, id, baseObj, shatterPlanes);
  auto it = m_chipOffCount.find(id);
  if (it == m_chipOffCount.end() || it->second <= 0) return;
  engine::Ref<CommonEffectManager> self(this);
  DoShatter(baseObj, shatterPlanes, [self](int32_t root, const std::vector<engine::SceneObject*>& pieces) {
    if (CommonEffectManager* m = self.get()) m->ShatterAction(root, pieces);
  });
}

void CommonEffectManager::ShatterAction(int32_t id, const std::vector<engine::SceneObject*>& newObjs) {
  YARV_HOTFIX_VOID("CommonEffectManager.ShatterAction", this, id, newObjs);
  auto it = m_chipOffCount.find(id);
  if (it == m_chipOffCount.end()) return;
  // The count is shared by all pieces of the root, so it limits the total number of finished
  // splits. With a count of 3 the callbacks leave 2, 1 and 0, and the last one cancels the splits
  // still queued for the root.
  if (--it->second < 1) {
    ShatterTool::ShatteredObjectRoot* root = ShatterTool::ShatteredObjectRoot::Instance();
    root->SetRigidbody(id, false);
    root->StopAllLaterShatter(id);
    return;
  }
  if (newObjs.empty()) return;
  // The pieces are valid only during the call; cutting one queues its split for a later frame.
  int limit = std::min(static_cast<int>(newObjs.size()), it->second);
  int looked = 0;
  for (engine::SceneObject* piece : newObjs) {
    // The bound shrinks with each queued piece while looked grows. With 4 pieces and 4 splits
    // left, the first two are queued (limit 3, then 2) and looked = 2 ends the loop. A dead piece
    // or one without a tool uses up a look but leaves the limit alone.
    if (looked >= limit || limit <= 0) break;
    ++looked;
    if (!piece || piece->IsDestroyed()) continue;
    ShatterTool* tool = piece->GetComponent<ShatterTool>();
    if (!tool) continue;
    --limit;
    LoopDoShatter(id, piece, {tool->CaculateCenterPlane()});
  }
}

void CommonEffectManager::SetInvisiableBuilding(engine::SceneObject* building, float invisiableTime) {
  YARV_HOTFIX_VOID("CommonEffectManager.SetInvisiableBuilding", this, building, invisiableTime);
  const engine::Ref<engine::SceneObject> ref(building);
  if (!InternalModule::InterHelper::IsBuilding(ref)) return;
  // Hiding a building that is already hidden replaces the remaining time; the two times are not
  // added.
  m_invisiableBuildings.Set(ref, invisiableTime);
  Renderers cached;
  if (m_invisiableBuildingRenderers.TryGetValue(ref, cached)) {
    SetBuildingVisable(building, false, &cached, false);
  } else {
    // The first hide collects the renderers and keeps the list, which the return to visibility
    // depends on.
    m_invisiableBuildingRenderers.Set(ref, SetBuildingVisable(building, false, nullptr, true));
  }
}

bool CommonEffectManager::InvisiableBuildingUpdate(const engine::Ref<engine::SceneObject>& building, float& remaining) {
  YARV_HOTFIX("CommonEffectManager.InvisiableBuildingUpdate", this, building, remaining);
  engine::SceneObject* b = building.get();
  if (!b) return true;
  // Tested before the subtraction, so the building returns in the pass after its time ran out.
  // With 0.05 seconds and frames of 0.02 the rest goes 0.03, 0.01, -0.01, and the fourth pass
  // shows it.
  if (remaining <= 0) {
    Renderers cached;
    if (m_invisiableBuildingRenderers.TryGetValue(building, cached)) SetBuildingVisable(b, true, &cached, false);
    return true;
  }
  remaining -= b->GetEngine().Time().deltaTime;
  return false;
}

void CommonEffectManager::ForceSetBuildingVisable() {
  YARV_HOTFIX_VOID("CommonEffectManager.ForceSetBuildingVisable", this);
  // Empties the timers at once and shows each building that still exists. The renderer lists stay
  // for a later hide.
  m_invisiableBuildings.RemoveAll([this](const engine::Ref<engine::SceneObject>& b, float&) {
    Renderers cached;
    if (b.get() && m_invisiableBuildingRenderers.TryGetValue(b, cached)) SetBuildingVisable(b.get(), true, &cached, false);
    return true;
  });
}

CommonEffectManager::Renderers CommonEffectManager::SetBuildingVisable(engine::SceneObject* building, bool visable,
                                                                      const Renderers* renderers, bool getComp) {
  YARV_HOTFIX_AS(Renderers, "CommonEffectManager.SetBuildingVisable", this, building, visable, renderers, getComp);
  Renderers collected;
  // A given list that is not empty is used as it is; the search runs only when there is none and
  // getComp allows it.
  if ((!renderers || renderers->empty()) && getComp && building) {
    for (engine::MeshRenderer* r : building->GetComponentsInChildren<engine::MeshRenderer>(true)) collected.emplace_back(r);
    renderers = &collected;
  }
  if (!renderers) return {};
  for (const auto& ref : *renderers)
    if (engine::MeshRenderer* r = ref.get()) r->SetEnabled(visable);
  // Returns a copy, which is needed because renderers may point at the local list above.
  return *renderers;
}

}  // namespace yarv::CommonEffect
