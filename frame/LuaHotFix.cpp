#include "frame/LuaHotFix.h"

#include <map>
#include <string>

#include "core/StaticReset.h"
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
}  // namespace

Handler LuaHandler(engine::lua::Function fn) {
  return [fn](Values args) -> Value {
    std::vector<Value> results = fn.CallArray<Value, Value>(args);
    return results.empty() ? Value() : std::move(results.front());
  };
}

void BindLua(std::string_view slot, engine::lua::Function fn) {
  if (!fn) {
    Clear(slot);
    LuaSlots().erase(std::string(slot));
    return;
  }
  LuaSlots()[std::string(slot)] = fn.Owner();
  Bind(slot, LuaHandler(std::move(fn)));
}

void ClearLua(const void* owner) {
  auto& slots = LuaSlots();
  for (auto it = slots.begin(); it != slots.end();) {
    if (it->second == owner) {
      Clear(it->first);
      it = slots.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace yarv::hotfix
