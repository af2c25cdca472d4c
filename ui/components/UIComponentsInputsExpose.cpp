// Script exposure of the typed text fields of UIComponents.
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

const engine::lua::Registration kInputComponentsExposed([] {
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::SetInputText>("SetInputText")
      .Static<&UIComponents::SetInputFieldEnable>("SetInputFieldEnable")
      .Static<&UIComponents::GetInputText>("GetInputText");
});

}  // namespace
}  // namespace yarv
