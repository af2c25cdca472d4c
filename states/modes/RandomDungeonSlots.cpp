/*
 * One table, built on first use, so load-time fillers need no order.
 */
#include "states/modes/RandomDungeonSlots.h"

namespace yarv {

RandomDungeonSlots& RandomDungeonSlots::Get() {
  static RandomDungeonSlots slots;
  return slots;
}

}  // namespace yarv
