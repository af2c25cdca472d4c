#pragma once
// The UI-only hit test: what the event system's pointer-over check would say if it counted
// canvas elements alone (EventSystem::IsPointerOverGameObject counts 3D objects under a physics
// ray caster too). For components that cast their own rays into the scene and must leave taps
// on UI alone.

#include "engine/EventSystem.h"
#include "engine/Math.h"

namespace engine {

class Engine;

// The topmost UI element at the screen point (3D objects left out); false when none. Allocates
// nothing once the hit cache is built.
bool RaycastUIOnly(Engine& engine, Vec2 screen, RaycastResult& out);

}  // namespace engine
