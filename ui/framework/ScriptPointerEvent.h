#pragma once
// A pointer event as a script hands it to a widget's pointer handler: a table {position=,
// delta=, pressPosition=, pointerId=, button=} whose missing members keep their defaults (the
// mouse, the first button, zero vectors). For exposure files only: it pulls in the bridge's
// conversions.

#include <cstdint>

#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/lua/LuaConvert.h"

namespace yarv::ui {

struct ScriptPointerEvent {
  engine::Vec2 position;
  engine::Vec2 delta;
  engine::Vec2 pressPosition;
  int32_t pointerId = -1;
  int32_t button = 0;

  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(ScriptPointerEvent, position), ENGINE_LUA_FIELD(ScriptPointerEvent, delta),
      ENGINE_LUA_FIELD(ScriptPointerEvent, pressPosition), ENGINE_LUA_FIELD(ScriptPointerEvent, pointerId),
      ENGINE_LUA_FIELD(ScriptPointerEvent, button));

  [[nodiscard]] engine::PointerEventData Data() const {
    engine::PointerEventData data;
    data.position = position;
    data.delta = delta;
    data.pressPosition = pressPosition;
    data.pointerId = pointerId;
    data.button = button;
    return data;
  }
};

// A pointer handler of C as a script method: obj:OnDrag({position = {x = 1, y = 2}}).
template <class C, auto Handler>
void CallPointerHandler(C& self, ScriptPointerEvent event) {
  (self.*Handler)(event.Data());
}

}  // namespace yarv::ui
