// Script exposure of the typed text fields of UIComponents.
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kInputComponentsExposed = [] {
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::SetInputText>("SetInputText")
      .Static<&UIComponents::SetInputFieldEnable>("SetInputFieldEnable")
      .Static<&UIComponents::GetInputText>("GetInputText");
  return true;
}();

}  // namespace
}  // namespace yarv
