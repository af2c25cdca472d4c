// Script exposure of the list item hider.
#include "frame/LuaValue.h"
#include "ui/widgets/lists/NewLoopItemShowOrHide.h"

namespace yarv {
namespace {

const engine::lua::Registration kItemShowOrHideExposed([] {
  lua::Class<NewLoopItemShowOrHide>("NewLoopItemShowOrHide")
      .Method<&NewLoopItemShowOrHide::Init>("Init")
      .Method<&NewLoopItemShowOrHide::SetItemShowOrHide>("SetItemShowOrHide");
});

}  // namespace
}  // namespace yarv
