#pragma once
// What a race trigger does: how its volume is shaped and what a runner's touch does. One
// release class per trigger type, one shared instance of each (AiParkourTriggerReleaseSet);
// releases keep no state of their own and act on the runner the trigger stored.
//
// Weapon side check: a trigger placed by the player's runner (whoSet 1) acts only on the AI
// runner, one placed by the AI runner (2) only on the player's; any other touch does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/lua/Lua.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace yarv {

class TriggerObject;
class ParkerObject;

class AiParkourTriggerRelease {
 public:
  static constexpr std::string_view kTypeName = "AiParkourTriggerRelease";
  virtual ~AiParkourTriggerRelease() = default;
  // Shapes the trigger's volume; called once at the end of the trigger's build.
  virtual void Init(TriggerObject& trigger) = 0;
  // A runner entered; it is the trigger's mCacheData.collidedParkerObject.
  virtual void OnContactEnter(TriggerObject& trigger, engine::Collider* collider) = 0;
  // The player's runner left.
  virtual void OnContactExit(TriggerObject& trigger, engine::Collider* collider) = 0;
  void CommonInit(TriggerObject& trigger);
};

// The shared releases, made together on first use.
struct AiParkourTriggerReleaseSet {
  static std::shared_ptr<AiParkourTriggerRelease> NULL_, Stone, ManyStones, Cannon, DropPoint, OutSide, End, AddSpeed,
      Mine, ProtectionCover, Flashbomb, ChainGun, RandomProp, MineBoom;
  // Makes the instances once.
  static void Ensure();
  // The rank of a runner's object on the road (1 furthest along, 2 the other, -1 not a listed
  // runner): the road builder's GetRank, filled by the road builder; empty answers -1.
  static std::function<int32_t(engine::SceneObject*)>& RankOf();
};

// The random prop's script: "luasettings/AiParkourRandomItem", its function "RandomItem" (the
// rank as argument) and the int field "FillRandomItem" it fills. The module is loaded once per
// script host and kept.
struct APTO_RandomPropScript {
  // The prop type the script chose for the rank; none (logged) when the script is missing or
  // fails.
  static std::optional<int32_t> Draw(int32_t rank);
};

}  // namespace yarv
