// Script exposure of the giant challenge's reward window: its window operations.
#include <vector>

#include "frame/LuaValue.h"
#include "panels/modes/SuperGiantDamageUI.h"

namespace yarv {
namespace {

void DamageExposeOpen(SuperGiantDamageUI& panel, const std::vector<Value>& args) { panel.OpenWindow(Values(args)); }
void DamageExposeClose(SuperGiantDamageUI& panel) { panel.CloseWindow(); }

[[maybe_unused]] const bool kSuperGiantDamageUIExposed = [] {
  lua::Class<SuperGiantDamageUI>("SuperGiantDamageUI")
      .Base<UIBase>()
      .Method<&DamageExposeOpen>("OpenWindow")
      .Method<&DamageExposeClose>("CloseWindow");
  return true;
}();

}  // namespace
}  // namespace yarv
