// The timeline's task-id counter, kept by the team battle with each round.
#include "fight/TeamBattlePolicy.h"
#include "fightview/TimeLineTask.h"

namespace yarv {
namespace {
[[maybe_unused]] const bool kTeamBattleSlotsFilled = [] {
  TeamBattleSlots::TimeLineTaskId() = [] { return TimeLineTask::_idValue(); };
  TeamBattleSlots::SetTimeLineTaskId() = [](int32_t value) { TimeLineTask::set_idValue(value); };
  return true;
}();
}  // namespace
}  // namespace yarv
