#include "modes/EndlessTowerSystem.h"

#include "core/HotFix.h"
#include "ui/RequestCommonProtocolManater.h"

namespace yarv {

namespace {
[[maybe_unused]] const bool kSlotFilled = [] {
  RequestCommonProtocolManater::EndlessTowerAction() = [](const std::string& activity, const std::string& action) {
    EndlessTowerSystem::SendAction(activity, action);
  };
  return true;
}();
}  // namespace

void EndlessTowerSystem::SendAction(const std::string& activity, const std::string& action) {
  YARV_HOTFIX_VOID("EndlessTowerSystem.SendAction", activity, action);
}

}  // namespace yarv
