/*
 * Loads movement data from the current dungeon's fight area into one reused component. Create
 * hands over to Init, which starts a routine that waits, reads the scene, sets isReady and then
 * runs the callback, so the callback sees the finished result.
 */
#include "fightview/FightMoveCache.h"

#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "frame/Global.h"
#include "tables/MoveDataCache.h"

namespace yarv {

YARV_REGISTER_TYPE(FightMoveCache);

namespace {

[[maybe_unused]] const bool kFightMoveCacheResetRegistered = [] {
  RegisterStaticReset([] { FightMoveCache::instance = {}; });
  return true;
}();

// The first transform of that name in a depth-first walk of `root` and its active descendants.
engine::Transform* FindInSubtree(engine::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->Object()->Name() == name) return root;
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    engine::Transform* child = root->Child(i);
    // An inactive child hides its whole subtree from the search; the starting root is not tested.
    if (!child || !child->Object()->ActiveSelf()) continue;
    if (engine::Transform* found = FindInSubtree(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void FightMoveCache::Create(Inited inited) {
  YARV_HOTFIX_VOID("FightMoveCache.Create", inited);
  if (!instance.get()) instance = engine::Ref<FightMoveCache>(GameMonoBehaviour::New<FightMoveCache>("FightMoveCache"));
  instance->Init(std::move(inited));
}

void FightMoveCache::Init(Inited inited) {
  YARV_HOTFIX_VOID("FightMoveCache.Init", this, inited);
  isReady = false;
  Object()->GetEngine().Routines().Start(this, InitRoutine(std::move(inited)));
}

engine::Routine FightMoveCache::InitRoutine(Inited inited) {
  co_yield engine::WaitForSeconds{kWaitSeconds};
  ReadFightArea();
  isReady = true;
  if (inited) inited(this);
}

void FightMoveCache::ReadFightArea() {
  YARV_HOTFIX_VOID("FightMoveCache.ReadFightArea", this);
  const std::string areaName = Global::fightAreaNamePrefix + std::to_string(Global::curDungeonFightAreaID);
  engine::SceneObject* area = Object()->GetEngine().Find(areaName);
  if (!area) return;
  engine::Transform* path = FindInSubtree(area->GetTransform(), "NpcMovePath");
  // Without a path object the move zone is not read either, even if it exists.
  if (!path) return;
  engine::Transform* zone = area->GetTransform()->Find("MoveZone");
  engine::Collider* box = zone ? zone->Object()->GetComponent<engine::Collider>() : nullptr;
  // Stored even when null, so a missing zone clears the collider while the bounds keep their last
  // value.
  m_MoveBoundsBoxCollider = engine::Ref<engine::Collider>(box);
  if (box) {
    // When no world box is available, one is built from the centre and half the size: 4 by 2 by 6
    // gives 2, 1, 3.
    if (auto bounds = box->WorldBox())
      gorunRandomMoveBounds = *bounds;
    else
      gorunRandomMoveBounds = engine::Box{box->WorldCenter(), box->size * 0.5f};
  }
  // Fills the existing vector, since replacing the pointer would leave its other holders on the
  // old path.
  if (auto* cache = path->Object()->GetComponent<DataBase::MoveDataCache>())
    *heroRandomMovePath = cache->movePath;
}

}  // namespace yarv
