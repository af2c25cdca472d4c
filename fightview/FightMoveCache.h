#pragma once
// The patrol movement of idle models in the fight area: the heroes' random move path and the
// giants' move zone, read from the fight area of the current dungeon 0.3 s (scaled) after each
// fight's start. One instance on its own scene object, kept across fights.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "frame/GameModule.h"

namespace yarv {

class FightMoveCache : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FightMoveCache";
  using Inited = std::function<void(FightMoveCache*)>;

  // The one cache; reads null before the first Create and once its object is destroyed.
  static inline engine::Ref<FightMoveCache> instance;
  static constexpr float kWaitSeconds = 0.3f;

  // Makes the cache (object "FightMoveCache") when there is none, then Init.
  static void Create(Inited inited);
  // Reads the fight area 0.3 s (scaled) from now and then calls `inited` with the cache, also
  // when nothing was found (the values of the previous fight are then kept).
  void Init(Inited inited);

  // Shared with the hero patrol states: later fights' paths are seen by running ones.
  std::shared_ptr<std::vector<engine::Vec3>> heroRandomMovePath = std::make_shared<std::vector<engine::Vec3>>();
  engine::Box gorunRandomMoveBounds;
  engine::Ref<engine::Collider> m_MoveBoundsBoxCollider;
  // Set once a read has completed; cleared while a new one waits.
  bool isReady = false;

 private:
  engine::Routine InitRoutine(Inited inited);
  void ReadFightArea();
};

}  // namespace yarv
