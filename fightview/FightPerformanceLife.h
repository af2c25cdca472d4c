#pragma once
// What the action dispatch shares with the deaths and revivals of FightPerformance.

#include "engine/Physics.h"

namespace yarv {

class GiantBattleController;

namespace detail {

// The idle or patrol state of a giant as at its creation: a 60 m giant stands, any other
// patrols inside the move bounds (null: no bounds, it patrols in place). Nothing for a giant
// without a state machine.
void PushGiantPatrol(GiantBattleController* giant, engine::Collider* moveBounds);

}  // namespace detail
}  // namespace yarv
