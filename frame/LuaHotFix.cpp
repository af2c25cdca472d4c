/*
 * Keeps, next to the hot-fix slots, a map from slot to the environment of its script function, so
 * that ClearLua can drop one environment's bindings and leave the rest. BindLua and ClearAllLua
 * record an undo step before they touch a slot, because that step captures the handler and owner
 * as they stand at that moment.
 */
#include "frame/LuaHotFix.h"

#include <map>
#include <optional>
#include <string>

#include "core/StaticReset.h"
#include "engine/lua/LuaEnv.h"
#include "frame/LuaValue.h"

namespace yarv::hotfix {

namespace {
// Slot -> the environment of the script function bound to it.
std::map<std::string, const void*, std::less<>>& LuaSlots() {
  static std::map<std::string, const void*, std::less<>> m;
  static const bool reset = [] {
    RegisterStaticReset([] { LuaSlots().clear(); });
    return true;
  }();
  (void)reset;
  return m;
}

// In a script transaction: how to put the slot back as it is now.
void RecordSlotUndo(std::string_view slot) {
  if (!engine::lua::InTransaction()) return;
  std::string name(slot);
  std::shared_ptr<const Handler> previous = Find(name);
  // Stays empty when the slot has no script entry, so the undo erases the map entry instead of
  // storing a null owner.
  std::optional<const void*> owner;
  if (auto it = LuaSlots().find(name); it != LuaSlots().end()) owner = it->second;
  engine::lua::RecordUndo([name, previous, owner] {
    if (previous) {
      Bind(name, *previous);
    } else {
      Clear(name);
    }
    if (owner) {
      LuaSlots()[name] = *owner;
    } else {
      LuaSlots().erase(name);
    }
  });
}
}  // namespace

Handler LuaHandler(engine::lua::Function fn) {
  return [fn](Values args) -> Value {
    std::vector<Value> results = fn.CallArray<Value, Value>(args);
    return results.empty() ? Value() : std::move(results.front());
  };
}

void BindLua(std::string_view slot, engine::lua::Function fn) {
  RecordSlotUndo(slot);
  if (!fn) {
    Clear(slot);
    LuaSlots().erase(std::string(slot));
    return;
  }
  LuaSlots()[std::string(slot)] = fn.Owner();
  Bind(slot, LuaHandler(std::move(fn)));
}

void ClearAllLua() {
  for (const std::string& slot : BoundSlots()) RecordSlotUndo(slot);
  ClearAll();
  LuaSlots().clear();
}

void ClearLua(const void* owner) {
  auto& slots = LuaSlots();
  for (auto it = slots.begin(); it != slots.end();) {
    if (it->second == owner) {
      // The slot is cleared first, since the key passed here dies with the erased map entry.
      Clear(it->first);
      it = slots.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace yarv::hotfix
