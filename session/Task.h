#pragma once
// A task of the player's task lists, built from the server's TaskInfo record, and a step of the
// daily activity rewards.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/Player.h"

namespace gorun::protobuf {
class TaskInfo;
class DailyPointInfo;
}  // namespace gorun::protobuf

namespace yarv {

class Task : public Object {
 public:
  static constexpr std::string_view kTypeName = "Task";

  enum class TaskType : int32_t { MT_Main = 0, MT_SurvivalTraining = 1, MT_Daily = 2, MT_Growth = 3 };
  enum class TaskStatus : int32_t { Incomplete = 0, Completed = 1, Over = 2 };

  struct Condition {
    int32_t Type = 0;
    int32_t CurCount = 0;
    int32_t TotalCount = 0;
    std::string Description;
  };

  // A step of the daily activity rewards.
  class DailyInfo : public Object {
   public:
    static constexpr std::string_view kTypeName = "Task.DailyInfo";
    DailyInfo() = default;
    explicit DailyInfo(const gorun::protobuf::DailyPointInfo& info);
    int32_t Point = 0;
    bool HasGot = false;
    std::vector<Reward> Rewards;
  };

  Task() = default;
  explicit Task(const gorun::protobuf::TaskInfo& taskInfo);

  int32_t ID = 0;
  bool IsValid = false;
  TaskStatus Status = TaskStatus::Incomplete;
  TaskType Type = TaskType::MT_Main;
  int32_t Time = 0;
  std::string Name;
  std::string Description;
  std::string Icon;
  int32_t Point = 0;
  bool CanJump = false;
  int32_t LevelLimitation = 0;
  std::vector<Reward> Rewards;
  std::vector<Condition> Conditions;

  // The progress: the sum of the conditions' current counts (64 bits: no overflow).
  [[nodiscard]] int64_t GetConditionCount() const;
};

std::string_view TaskTypeName(Task::TaskType type);
// An exact kind name ("MT_Daily") or a decimal number; empty otherwise. A number names a kind
// even when no member has it, as an enumeration parse does.
std::optional<Task::TaskType> ParseTaskType(std::string_view text);

template <>
struct EnumTraits<Task::TaskType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(Task::TaskType t) { return TaskTypeName(t); }
  static std::string ToText(Task::TaskType t) {
    const auto n = TaskTypeName(t);
    return n.empty() ? std::to_string(static_cast<int32_t>(t)) : std::string(n);
  }
  static std::optional<Task::TaskType> Parse(std::string_view text) { return ParseTaskType(text); }
};

}  // namespace yarv
