// Script exposure of the list item hider.
#include "frame/LuaValue.h"
#include "ui/widgets/lists/NewLoopItemShowOrHide.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kItemShowOrHideExposed = [] {
  lua::Class<NewLoopItemShowOrHide>("NewLoopItemShowOrHide")
      .Method<&NewLoopItemShowOrHide::Init>("Init")
      .Method<&NewLoopItemShowOrHide::SetItemShowOrHide>("SetItemShowOrHide");
  return true;
}();

}  // namespace
}  // namespace yarv
