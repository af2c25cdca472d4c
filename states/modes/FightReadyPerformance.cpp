/*
 * Creates a fight's presentation and connects it to the client, then looks for the stage in the
 * scene. The presentation is kept even when the stage lookup fails, so a non-null result does not
 * prove that a stage was set.
 */
#include "states/modes/FightReadyPerformance.h"

#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/Global.h"

namespace yarv {

namespace {

// The first active object named `name` at or below `t`, depth first.
engine::Transform* FindActive(engine::Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->Object()->Name() == name) return t;
  for (size_t i = 0; i < t->ChildCount(); ++i) {
    engine::Transform* child = t->Child(i);
    // An inactive child is skipped with its whole subtree. The starting object itself is not
    // tested for being active.
    if (!child->Object()->ActiveInHierarchy()) continue;
    if (engine::Transform* found = FindActive(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

FightPerformance* FightReadyPerformance::Create(FightClient* client, int32_t areaId) {
  YARV_HOTFIX("FightReadyPerformance.Create", client, areaId);
  if (!client) {
    LogUtils::LogError("FightReadyPerformance: no fight client to present");
    return nullptr;
  }
  auto* performance = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
  client->fightPerformance = performance;
  performance->AttackController(client);

  // Area 3 is searched for as the prefix followed directly by "3".
  const std::string areaName = Global::fightAreaNamePrefix + std::to_string(areaId);
  engine::SceneObject* area = engine::Engine::Current().Find(areaName);
  engine::Transform* stages = area ? FindActive(area->GetTransform(), "Stages") : nullptr;
  FightStage* stage = stages ? stages->Object()->GetComponent<FightStage>() : nullptr;
  // Covers a missing area, a missing "Stages" object and one without the component; both
  // fightStage references are left untouched.
  if (!stage) {
    LogUtils::LogError("FightReadyPerformance: no fight stage under " + areaName);
    return performance;
  }
  performance->fightStage = engine::Ref<FightStage>(stage);
  client->fightStage = engine::Ref<FightStage>(stage);
  return performance;
}

}  // namespace yarv
