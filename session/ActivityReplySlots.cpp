/*
 * Holds the one shared slots object, built on first Get.
 */
#include "session/ActivityReplySlots.h"

namespace yarv {

ActivityReplySlots& ActivityReplySlots::Get() {
  static ActivityReplySlots slots;
  return slots;
}

}  // namespace yarv
