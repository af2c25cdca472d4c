/*
 * Turns the server's task and daily-point records into plain client objects by copying each field,
 * and converts task kinds to and from text. The constructors share one reward-copying helper.
 * ParseTaskType relies on TaskTypeName, so the names are written down once.
 */
#include "session/Task.h"

#include <charconv>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/TypeRegistry.h"
#include "net/messages/records.pb.h"

namespace yarv {

YARV_REGISTER_TYPE(Task);
YARV_REGISTER_TYPE(Task::DailyInfo);

namespace {
// Called below as yarv::Rewards, because inside the constructors the bare name means the member.
std::vector<Reward> Rewards(const google::protobuf::RepeatedPtrField<gorun::protobuf::RewardInfo>& infos) {
  std::vector<Reward> out;
  out.reserve(static_cast<size_t>(infos.size()));
  for (const auto& r : infos) out.push_back(Reward{r.type(), r.value()});
  return out;
}
}  // namespace

Task::DailyInfo::DailyInfo(const gorun::protobuf::DailyPointInfo& info)
    : Point(info.point()), HasGot(info.has_got()), Rewards(yarv::Rewards(info.rewards())) {}

// The enum casts are unchecked, so a number without a member is kept as it came. CanJump is true
// for exactly 1.
Task::Task(const gorun::protobuf::TaskInfo& taskInfo)
    : ID(taskInfo.task_id()),
      IsValid(taskInfo.is_valid()),
      Status(static_cast<TaskStatus>(taskInfo.status())),
      Type(static_cast<TaskType>(taskInfo.tasktype())),
      Time(taskInfo.time()),
      Name(taskInfo.taskname()),
      Description(taskInfo.taskdesc()),
      Icon(taskInfo.taskicon()),
      Point(taskInfo.taskpoint()),
      CanJump(taskInfo.taskjump() == 1),
      Rewards(yarv::Rewards(taskInfo.rewards())),
      Map(taskInfo.taskmap()),
      LevelLimitation(taskInfo.tasklevellimit()) {
  Conditions.reserve(static_cast<size_t>(taskInfo.conditions_size()));
  for (const auto& c : taskInfo.conditions())
    Conditions.push_back(Condition{static_cast<TaskSingleType>(c.conditiontype()), c.curcount(), c.totalcount(),
                                   c.conditiondesc()});
}

int64_t Task::GetConditionCount() const {
  YARV_HOTFIX("Task.GetConditionCount", this);
  int64_t sum = 0;
  // CurCount is widened before adding: two counts of 2000000000 give 4000000000.
  for (const auto& c : Conditions) sum += c.CurCount;
  return sum;
}

std::string_view TaskTypeName(Task::TaskType type) {
  switch (type) {
    case Task::TaskType::MT_Main: return "MT_Main";
    case Task::TaskType::MT_SurvivalTraining: return "MT_SurvivalTraining";
    case Task::TaskType::MT_Daily: return "MT_Daily";
    case Task::TaskType::MT_Growth: return "MT_Growth";
  }
  // Reached for numbers without a member.
  return {};
}

std::optional<Task::TaskType> ParseTaskType(std::string_view text) {
  // The bounds match kinds 0 to 3; a new kind needs a higher limit here and a case above.
  for (int32_t i = 0; i <= 3; ++i) {
    const auto t = static_cast<Task::TaskType>(i);
    if (TaskTypeName(t) == text) return t;
  }
  std::string_view digits = text;
  int32_t v = 0;
  const auto [end, ec] = InvariantFromCharsSigned(digits.data(), digits.data() + digits.size(), v);
  // The whole text must be a number in range: "2" gives MT_Daily and "7" gives kind 7, while "2x"
  // and an empty text give nothing.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return static_cast<Task::TaskType>(v);
}

}  // namespace yarv
