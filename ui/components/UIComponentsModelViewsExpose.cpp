// Script exposure of the model views and their helper.
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/NewViewSetting.h"

namespace yarv {
namespace {

const engine::lua::Registration kModelViewComponentsExposed([] {
  lua::Class<NewViewSetting>("NewViewSetting")
      .Method<&NewViewSetting::Init>("Init")
      .Method<&NewViewSetting::SetByIndex>("SetByIndex");
  lua::Class<UIComponents>("UIComponents").Static<&UIComponents::SetViewIndex>("SetViewIndex");
});

}  // namespace
}  // namespace yarv
