#pragma once
// The feature jumps of the panels, as far as they stand: the task panel's jump to the screen of a
// task's first condition. Main thread only.

#include <memory>
#include <string_view>

#include "session/Task.h"

namespace yarv {

class UICommonHelperFunctions {
 public:
  static constexpr std::string_view kTypeName = "UICommonHelperFunctions";

  // Opens the screen where `task` is advanced. Not built yet: the first call logs an error, every
  // call leaves the screens as they are.
  static void TaskUIJumpToTargetUI(const std::shared_ptr<Task>& task);
};

}  // namespace yarv
