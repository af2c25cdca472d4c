#pragma once
// The activity actions: the writer of the activity requests, the hand-over of a reply to the
// cache of its activity type, and the script notification of each handled action.
//
// A request goes out as EEventKey::DoSpActivityAction [act id, JSON text], which the activity
// service sends with the act id as the message's act_type. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ActJson.h"
#include "core/Value.h"

namespace yarv {

class ActivityCache;

class SpActivitySystem {
 public:
  static constexpr std::string_view kTypeName = "SpActivitySystem";
  // The action words of the protocol.
  enum class ActionType : int32_t {
    info = 0,
    state = 1,
    getReward = 2,
    exchange = 3,
    draw = 4,
    getProgReward = 5,
    choice = 6,
    refresh = 7,
    buyGift = 8,
    reset = 9,
    finishdungeon = 10,
  };
  static constexpr std::array<std::string_view, 11> kActionNames = {
      "info", "state", "getReward", "exchange", "draw", "getProgReward", "choice", "refresh", "buyGift", "reset", "finishdungeon"};
  // The activity types that have a cache: 21 to 41 but 35.
  static constexpr int32_t kFirstType = 21;
  static constexpr int32_t kLastType = 41;
  static constexpr int32_t kMailRewardEveryDay = 35;

  // {"ActID":ID,"Action":action}.
  [[nodiscard]] static std::string SpActionText(int32_t ID, const std::string& action);
  // {"ActID":ID,"Action":action,"Param":param}, then "Type":type unless type is -1.
  [[nodiscard]] static std::string ParameActionText(int32_t ID, const std::string& action, int32_t param, int32_t type);
  // Raise DoSpActivityAction [ID, the text above].
  static void SendSpAction(int32_t ID, const std::string& action);
  static void SendParameAction(int32_t ID, const std::string& action, int32_t param, int32_t type);

  // Hands a reply to the cache of act_type. False when no cache takes it: type 35, a type
  // outside 21 to 41 (both silently), or a type whose cache is not built into this program
  // (logged once per type).
  static bool DeserializeBase(const ActJson& json, int32_t act_type);
  // The script notification of an action value: info 741, state 742, getReward, exchange,
  // getProgReward and buyGift 743, refresh 745, choice 746; nothing for any other value.
  static void SendNotifyLua(int32_t type);

  // The cache of an activity type, or null (see DeserializeBase). Creates the cache on first use.
  [[nodiscard]] static ActivityCache* CacheOf(int32_t act_type);
  // The same without creating it: null while it does not exist (or is shut down).
  [[nodiscard]] static ActivityCache* ExistingCacheOf(int32_t act_type);
  // Enters a cache into the routing table; each cache registers itself when the program loads.
  // The getter creates the cache when `create` is set, else answers null while there is none.
  using CacheGetter = ActivityCache* (*)(bool create);
  static void RegisterCache(int32_t act_type, CacheGetter getter);
};

template <>
struct EnumTraits<SpActivitySystem::ActionType> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(SpActivitySystem::ActionType v);
  static std::string ToText(SpActivitySystem::ActionType v);
  static std::optional<SpActivitySystem::ActionType> Parse(std::string_view text);
};

}  // namespace yarv
