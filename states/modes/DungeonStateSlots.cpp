/*
 * One table for all callers, built on the first Get.
 */
#include "states/modes/DungeonStateSlots.h"

namespace yarv {

DungeonStateSlots& DungeonStateSlots::Get() {
  static DungeonStateSlots slots;
  return slots;
}

}  // namespace yarv
