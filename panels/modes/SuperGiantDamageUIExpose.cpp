// Script exposure of the giant challenge's reward window: its window operations.
#include <vector>

#include "frame/LuaValue.h"
#include "panels/modes/SuperGiantDamageUI.h"

namespace yarv {
namespace {

void DamageExposeOpen(SuperGiantDamageUI& panel, const std::vector<Value>& args) { panel.OpenWindow(Values(args)); }
void DamageExposeClose(SuperGiantDamageUI& panel) { panel.CloseWindow(); }

const engine::lua::Registration kSuperGiantDamageUIExposed([] {
  lua::Class<SuperGiantDamageUI>("SuperGiantDamageUI")
      .Base<UIBase>()
      .Method<&DamageExposeOpen>("OpenWindow")
      .Method<&DamageExposeClose>("CloseWindow");
});

}  // namespace
}  // namespace yarv
