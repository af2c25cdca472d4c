#pragma once
// The presentation that a mode state's fight-ready step puts on a fight.

#include <cstdint>

#include "fight/FightClient.h"
#include "fightview/FightPerformance.h"

namespace yarv {

class FightReadyPerformance {
 public:
  // A new scene object "fightPerformance" with a FightPerformance, made the presentation of
  // `client` and bound to it; the FightStage of the first active descendant "Stages" of the
  // fight area `areaId` (Global.fightAreaNamePrefix + id) becomes the stage of both. A missing
  // area or stage is logged and leaves the stages unset. Null (nothing made) without a client.
  static FightPerformance* Create(FightClient* client, int32_t areaId);
};

}  // namespace yarv
