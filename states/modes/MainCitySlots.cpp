/*
 * One table, built on first use, so load-time fillers need no order.
 */
#include "states/modes/MainCitySlots.h"

namespace yarv {

MainCitySlots& MainCitySlots::Get() {
  static MainCitySlots slots;
  return slots;
}

}  // namespace yarv
