#pragma once
// What the sources of FightPerformance share about its models.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Physics.h"
#include "engine/SceneObject.h"

namespace yarv {

class FightPerformance;
class GiantBattleController;
class GorunData;
namespace Game {
class Entity;
}

// The model helpers of the fight's creation, deaths and revivals (FightPerformanceModels.cpp).
namespace fightmodels {

// The first transform of that name in a depth-first walk of `root` and its active descendants.
engine::Transform* FindBelow(engine::Transform* root, std::string_view name);
// The scene object "FightArea_" + id among the active objects, or null.
engine::SceneObject* FindFightArea(int32_t areaId);
// `obj` takes the marker's parent, local position and local rotation and keeps its local scale.
void MoveNextTo(engine::SceneObject* obj, engine::Transform* marker);
// A new entity machine in the alive state.
void GiveStateMachine(Game::Entity* entity);
// The movement cache's bounds box, or null before the cache is ready (giants patrol in place).
engine::Collider* MoveBounds();
// A giant's model from the cards row of its group, with its follow objects, next to the marker;
// its controller (null when the model has none) is appended to the giant list. `model` is the
// object made, or null when there is no data, row or loadable model.
GiantBattleController* MakeGiant(FightPerformance& perf, const std::shared_ptr<GorunData>& data,
                                 engine::Transform* marker, engine::SceneObject*& model);

// The giants of a team-battle resync: a giant whose group the engine no longer holds, or whose
// head and neck is dead, is destroyed; a living group without a giant gets one at marker 0.
void SysnGiants(FightPerformance& perf, const std::map<int32_t, std::shared_ptr<GorunData>>& groups,
                const std::vector<int32_t>& deadList);

}  // namespace fightmodels
}  // namespace yarv
