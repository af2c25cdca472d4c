#pragma once
// What the action dispatch shares with the deaths and revivals of FightPerformance.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/Physics.h"

namespace yarv {

class FightPerformance;
class GiantBattleController;
class GorunData;

namespace detail {

// The idle or patrol state of a giant as at its creation: a 60 m giant stands, any other
// patrols inside the move bounds (null: no bounds, it patrols in place). Nothing for a giant
// without a state machine.
void PushGiantPatrol(GiantBattleController* giant, engine::Collider* moveBounds);

// The giants of a team-battle resync: a giant whose group the engine no longer holds, or whose
// head and neck is dead, is destroyed; a living group without a giant gets one at marker 0.
void SysnGiants(FightPerformance& perf, const std::map<int32_t, std::shared_ptr<GorunData>>& groups,
                const std::vector<int32_t>& deadList);

}  // namespace detail
}  // namespace yarv
