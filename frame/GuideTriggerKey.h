#pragma once
// The tutorial trigger keys (shared with the tutorial scripts: never renumber) and the slot
// through which code below the tutorial bridge fires them. profile/GuideManager.cpp fills the
// slot when the program loads; an empty slot logs once and does nothing.

#include <cstdint>
#include <functional>

#include "core/Value.h"

namespace yarv {

enum class GuideTriggerKey : int32_t {
  EntryMainCity = 0,
  EntryDungeon = 1,
  LevelUp = 2,
  OpenUI = 3,
  ParkourQTE = 4,
  FightQTE = 5,
  FightDogeQTE = 6,
  FightBehead = 7,
  GetItem = 8,
  CallID = 9,
};

struct GuideTriggerSlot {
  // GuideManager.Trigger (key, argument array); the array is valid only during the call.
  static std::function<void(GuideTriggerKey, Values)>& Trigger();
  // Fires the trigger through the slot.
  static void Fire(GuideTriggerKey key, Values args = {});
};

}  // namespace yarv
