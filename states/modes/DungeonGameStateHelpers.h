#pragma once
// Helpers the dungeon state's sources share.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/LogUtils.h"
#include "core/Value.h"
#include "frame/LiveInstance.h"
#include "ui/framework/GameSoundHelper.h"

namespace yarv::dungeon_state {

inline std::optional<int32_t> ParseInt(std::string_view text) { return GameSoundHelper::ReadInt(text); }

// Logs once per slot name that a slot is empty.
inline void LogEmptySlot(const char* name) {
  static std::set<std::string> logged;
  if (logged.insert(name).second) LogUtils::LogErrorFormat("DungeonStateSlots.{0} is not filled", std::string(name));
}

// The slot's answer, or `fallback` (logged once) when it is empty.
template <class F, class R, class... A>
R CallSlotOr(const F& slot, const char* name, R fallback, A&&... args) {
  if (!slot) {
    LogEmptySlot(name);
    return fallback;
  }
  return slot(std::forward<A>(args)...);
}
template <class F, class... A>
void CallSlot(const F& slot, const char* name, A&&... args) {
  if (!slot) {
    LogEmptySlot(name);
    return;
  }
  slot(std::forward<A>(args)...);
}

}  // namespace yarv::dungeon_state
