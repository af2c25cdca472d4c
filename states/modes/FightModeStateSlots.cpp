/*
 * One table for all callers, built on the first Get.
 */
#include "states/modes/FightModeStateSlots.h"

namespace yarv {

FightModeStateSlots& FightModeStateSlots::Get() {
  static FightModeStateSlots slots;
  return slots;
}

}  // namespace yarv
