/*
 * Hands a trigger key and its arguments to the one function held in the slot.
 */
#include "frame/GuideTriggerKey.h"

#include "core/LogUtils.h"

namespace yarv {

std::function<void(GuideTriggerKey, Values)>& GuideTriggerSlot::Trigger() {
  static std::function<void(GuideTriggerKey, Values)> slot;
  return slot;
}

void GuideTriggerSlot::Fire(GuideTriggerKey key, Values args) {
  if (auto& slot = Trigger()) {
    slot(key, args);
    return;
  }
  // Never cleared, so a slot emptied again later stays silent.
  static bool logged = false;
  if (!logged) {
    logged = true;
    LogUtils::LogError("GuideTriggerSlot.Trigger is not set");
  }
}

}  // namespace yarv
