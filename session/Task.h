/*
 * Holds a task as plain data: state, texts, rewards and a list of counted conditions, copied once
 * from a server record by the constructor. DailyInfo does the same for one reward step. The free
 * functions below convert a task kind to and from text, and the EnumTraits specialisation makes
 * them available to generic code that works on enums.
 */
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
// Declared only by name, which is enough for the constructor references below; Task.cpp includes
// the generated message header.
class TaskInfo;
class DailyPointInfo;
}  // namespace gorun::protobuf

namespace yarv {

class Task : public Object {
 public:
  static constexpr std::string_view kTypeName = "Task";

  // These numbers come straight from the server record by a cast, so they must keep matching it. A
  // new kind also has to be added to TaskTypeName and ParseTaskType.
  enum class TaskType : int32_t { MT_Main = 0, MT_SurvivalTraining = 1, MT_Daily = 2, MT_Growth = 3 };
  // Also cast from the record without a range check, so code that switches on it can meet other
  // numbers.
  enum class TaskStatus : int32_t { Incomplete = 0, Completed = 1, Over = 2 };
  // The kind of a condition; the server counts it, the client stores and shows it. 80 is unused.
  enum class TaskSingleType : int32_t {
    // The values are written out because they arrive as numbers in the record; inserting a name
    // must not shift the ones after it.
    TYPE_LOGIN = 0, TYPE_CREATE = 1, TYPE_LEVEL = 2, TYPE_VIPLEVEL = 3, TYPE_GET_GOLD = 4,
    TYPE_GET_GEMS = 5, TYPE_THIS_DUNGEON = 6, TYPE_DUNGEON_NUM = 7, TYPE_ELITE_DUNGEON_NUM = 8,
    TYPE_TASK_NUM = 9, TYPE_COST_GOLD = 10, TYPE_COST_GEMS = 11, TYPE_ARENA_NUM = 12,
    TYPE_ARENA_WIN = 13, TYPE_CARD_NUM = 14, TYPE_SSR_CARD_NUM = 15, TYPE_GORUN_NUM = 16,
    TYPE_SSR_GORUN_NUM = 17, TYPE_CARD_DRAW = 18, TYPE_BATTLE_POINT = 19,
    TYPE_N_ROLECARD_N_QUALITY = 20, TYPE_ENDLESS_MAX = 21, TYPE_BUY_GOLD = 22,
    TYPE_BUY_VITALITY = 23, TYPE_FRIEND_NUM = 24, TYPE_GUILD_DONATE = 25, TYPE_EQUIP_UPGRADE = 26,
    TYPE_EQUIP_ADVANCE = 27, TYPE_EQUIP_WAKENED = 28, TYPE_CARD_LEVELUP = 29,
    TYPE_CARD_UPGRADE = 30, TYPE_CARD_WAKENED = 31, TYPE_GORUN_LEVELUP = 32,
    TYPE_GORUN_UPGRADE = 33, TYPE_GORUN_WAKENED = 34, TYPE_EQUIP_DRAW = 35, TYPE_SPEC_LEVELUP = 36,
    TYPE_SPEC_UPGRADE = 37, TYPE_SPEC_WAKENED = 38, TYPE_SPEC_COMBINE = 39, TYPE_BUY_SHOP = 40,
    TYPE_SEARCH_GET = 41, TYPE_SEARCH_ATT = 42, TYPE_FRINED_FLOWER = 43, TYPE_ACTIVITY_DUNGEON = 44,
    TYPE_CARD_GORUN_NUM = 45, TYPE_PARKOUR_WIN = 46, TYPE_PARKOUR_COUNT = 47,
    TYPE_SEARCH_OCCUPY = 48, TYPE_JOIN_GUILD = 49, TYPE_ENDLESS_SWEEPING = 50,
    TYPE_TEAM_DUNGEON_COUNT = 51, TYPE_TEAM_DUNGEON_WIN = 52, TYPE_SIGNIN = 53,
    TYPE_TEAMMEMBER_NUM = 54, TYPE_FINISH_DAILYTASK_NUM = 55, TYPE_UPGRADE_CARD_SKILL = 56,
    TYPE_FEATS_LEVEL = 57, TYPE_FINISH_TEAMDUNGEON_TIMES = 58, TYPE_COMBINE_CARD_TIMES = 59,
    TYPE_BRENNORGORUN_TIMES = 60, TYPE_GUILDWAR_TIMES = 61, TYPE_SPEC_EQUIP_TIMES = 62,
    TYPE_ARENA_BESTRANK = 63, TYPE_GOLD_ROLE_DRAW = 64, TYPE_GOLD_GORUN_DRAW = 65,
    TYPE_GOLD_EQUIP_DRAW = 66, TYPE_GEMS_ROLE_DRAW = 67, TYPE_GEMS_GORUN_DRAW = 68,
    TYPE_GEMS_EQUIP_DRAW = 69, TYPE_N_ROLECARD_N_STARS = 70, TYPE_N_ROLECARD_N_LEVEL = 71,
    TYPE_N_GORUNCARD_N_LEVEL = 72, TYPE_N_GORUNCARD_N_QUALITY = 73, TYPE_N_EQUIP_N_LEVEL = 74,
    TYPE_N_SPEC_N_LEVEL = 75, TYPE_PARKOURMATCH_WIN = 76, TYPE_SPEC_TYPE_NUM = 77,
    TYPE_N_CARD_N_RARE = 78, TYPE_N_Gorun_N_RARE = 79, TYPE_N_SPEC_N_QUALITY = 81,
    TYPE_N_SPEC_N_RARE = 82, TYPE_N_ROLE_N_EQUIP_N_LEVEL = 83, TYPE_N_ROLE_N_EQUIP_N_STAR = 84,
    TYPE_BAPTIZE_N_TIMES_N_RAREATTRI = 85, TYPE_N_EQUIP_N_ATTRI_N_RARE = 86,
    TYPE_N_SPEC_SUIT_TYPE_NUM = 87, TYPE_BRENNORGORUN_RANK = 88,
    TYPE_BRENNORGORUN_Single_Damage = 89, TYPE_TEAM_DUNGEON_PASSED_LEVEL = 90,
    TYPE_ENDLESS_PASSED_LAYER = 91, TYPE_SURVIVAL_PASSED_LAYER = 92, TYPE_TEAM_DUNGEON_RANK = 93,
    TYPE_MY_GUILD_LEVEL = 94, TYPE_OWNED_FLOWER = 95, TYPE_SPEEQUIP_CREATE = 96,
    TYPE_SURVIVAL_NORMAL_BATTLE_WIN_TIMES = 97, TYPE_SURVIVAL_ELITE_BATTLE_WIN_TIMES = 98,
    TYPE_SURVIVAL_BOSS_BATTLE_WIN_TIMES = 99, TYPE_SURVIVAL_TRIGGER_OPTION_TIMES = 100,
    // One above the highest value, not the number of kinds: with 80 left out, the values 0 to 101
    // hold 101 kinds.
    TYPE_SURVIVAL_TRIGGER_SHOP_TIMES = 101, TYPE_COUNT = 102,
  };

  // One goal of a task, with the progress made and the amount required.
  struct Condition {
    TaskSingleType Type = TaskSingleType::TYPE_LOGIN;
    // Both counts are copied from the record as they are; nothing here limits CurCount to
    // TotalCount.
    int32_t CurCount = 0;
    int32_t TotalCount = 0;
    std::string Description;
  };

  // A step of the daily activity rewards.
  class DailyInfo : public Object {
   public:
    static constexpr std::string_view kTypeName = "Task.DailyInfo";
    DailyInfo() = default;
    // Explicit, so a server record does not turn into a step without being asked to.
    explicit DailyInfo(const gorun::protobuf::DailyPointInfo& info);
    int32_t Point = 0;
    // Whether this step's reward has been collected, as reported by the server.
    bool HasGot = false;
    std::vector<Reward> Rewards;
  };

  // Leaves the defaults below: an invalid, incomplete main task with no conditions.
  Task() = default;
  // Copies everything out of the record, so the task does not depend on it afterwards.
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
  // True only when the record's jump field is exactly 1; any other number there means no jump.
  bool CanJump = false;
  std::vector<Reward> Rewards;
  // Kept in the order of the record. The progress is summed over this list, so an empty one gives
  // 0.
  std::vector<Condition> Conditions;
  // The place the jump leads to.
  std::string Map;
  int32_t LevelLimitation = 0;

  // The progress: the sum of the conditions' current counts (64 bits: no overflow).
  [[nodiscard]] int64_t GetConditionCount() const;
};

// The member's name, or an empty view for a number without one. The view points at a string
// literal and stays valid.
std::string_view TaskTypeName(Task::TaskType type);
// An exact kind name ("MT_Daily") or a decimal number; empty otherwise. A number names a kind
// even when no member has it, as an enumeration parse does.
std::optional<Task::TaskType> ParseTaskType(std::string_view text);

// Must be visible wherever generic code uses the traits of TaskType, so it stands beside the
// enum's own functions.
template <>
struct EnumTraits<Task::TaskType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(Task::TaskType t) { return TaskTypeName(t); }
  static std::string ToText(Task::TaskType t) {
    const auto n = TaskTypeName(t);
    // A kind without a name becomes its number, so text and kind convert both ways: kind 7 gives
    // "7", and Parse turns "7" back into kind 7.
    return n.empty() ? std::to_string(static_cast<int32_t>(t)) : std::string(n);
  }
  static std::optional<Task::TaskType> Parse(std::string_view text) { return ParseTaskType(text); }
};

}  // namespace yarv
