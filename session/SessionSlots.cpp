/*
 * Holds the one shared slot table, built on first use, and reports each empty slot name once,
 * however often Run meets it.
 */
#include "session/SessionSlots.h"

#include <set>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

SessionSlots& SessionSlots::Get() {
  static SessionSlots slots;
  return slots;
}

void SessionSlots::LogEmpty(std::string_view name) {
  YARV_HOTFIX_VOID("SessionSlots.LogEmpty", name);
  // The transparent comparator lets the lookup take a string_view without building a string.
  static std::set<std::string, std::less<>> logged;
  if (logged.count(name)) return;
  logged.emplace(name);
  LogUtils::LogError("SessionSlots", std::string(name) + " is not filled; nothing done");
}

}  // namespace yarv
