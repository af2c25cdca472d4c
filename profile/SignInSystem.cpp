/*
 * Fills the request manager's sign-in slot while the program loads, so its callers reach
 * SendAction without a direct dependency; SendAction itself holds just the hot-fix hook.
 */
#include "profile/SignInSystem.h"

#include "core/HotFix.h"
#include "ui/RequestCommonProtocolManater.h"

namespace yarv {

namespace {
[[maybe_unused]] const bool kSignInSystemSlotFilled = [] {
  RequestCommonProtocolManater::SignInAction() = [](const std::string& activity, const std::string& action) {
    SignInSystem::SendAction(activity, action);
  };
  return true;
}();
}  // namespace

void SignInSystem::SendAction(const std::string& activity, const std::string& action) {
  YARV_HOTFIX_VOID("SignInSystem.SendAction", activity, action);
}

}  // namespace yarv
