#include "profile/UICommonHelperFunctions.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"

namespace yarv {

namespace {
bool& JumpLogged() {
  static bool logged = false;
  return logged;
}
[[maybe_unused]] const bool kUICommonHelperFunctionsRegistered = [] {
  RegisterStaticReset([] { JumpLogged() = false; });
  return true;
}();
}  // namespace

void UICommonHelperFunctions::TaskUIJumpToTargetUI(const std::shared_ptr<Task>& task) {
  YARV_HOTFIX_VOID("UICommonHelperFunctions.TaskUIJumpToTargetUI", task);
  if (JumpLogged()) return;
  JumpLogged() = true;
  LogUtils::LogError("UICommonHelperFunctions", "TaskUIJumpToTargetUI: the task jumps are not built; nothing opens");
}

}  // namespace yarv
