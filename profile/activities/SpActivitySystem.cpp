/*
 * Routes activity messages between the event center and the cache registered for each activity
 * type. Getters are put in a table by RegisterCache; DeserializeBase looks up the getter for a
 * reply's type and hands the JSON to the cache it returns. Requests go the other way, as text
 * raised with DoSpActivityAction, and SendNotifyLua maps an action number to the event that
 * reports its result. The table is the main shared state, and a cache must be registered before
 * replies of its type arrive, or they are dropped.
 */
#include "profile/activities/SpActivitySystem.h"

#include <set>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

namespace {

// A function-local static is built on first use, so registration works even from another file's
// static initializer. Slots start null, and the extra element lets a type serve directly as its
// index.
std::array<SpActivitySystem::CacheGetter, SpActivitySystem::kLastType + 1>& Table() {
  static std::array<SpActivitySystem::CacheGetter, SpActivitySystem::kLastType + 1> table{};
  return table;
}

// Guards every index into the table. kMailRewardEveryDay is refused even though it may lie within
// the range, so it can neither be registered nor looked up.
bool Routed(int32_t type) {
  return type >= SpActivitySystem::kFirstType && type <= SpActivitySystem::kLastType &&
         type != SpActivitySystem::kMailRewardEveryDay;
}

void SpActivityRaise(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

}  // namespace

// A negative value becomes a huge size_t and fails the same bound check as one past the end; both
// give an empty view.
std::string_view EnumTraits<SpActivitySystem::ActionType>::Name(SpActivitySystem::ActionType v) {
  const auto i = static_cast<size_t>(v);
  return i < SpActivitySystem::kActionNames.size() ? SpActivitySystem::kActionNames[i] : std::string_view();
}

// A value without a name is written as its decimal number. Parse compares names only and does not
// turn such a number back into a value.
std::string EnumTraits<SpActivitySystem::ActionType>::ToText(SpActivitySystem::ActionType v) {
  const auto n = Name(v);
  return n.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(n);
}

std::optional<SpActivitySystem::ActionType> EnumTraits<SpActivitySystem::ActionType>::Parse(std::string_view text) {
  for (size_t i = 0; i < SpActivitySystem::kActionNames.size(); ++i)
    if (SpActivitySystem::kActionNames[i] == text) return static_cast<SpActivitySystem::ActionType>(i);
  return std::nullopt;
}

std::string SpActivitySystem::SpActionText(int32_t ID, const std::string& action) {
  YARV_HOTFIX("SpActivitySystem.SpActionText", ID, action);
  return ActJsonWriter().Add("ActID", ID).Add("Action", action).Text();
}

// A type of -1 means no type, and the "Type" member is left out. ID 5, "draw", 1 and -1 give ActID
// 5, Action "draw" and Param 1 only; with type 0, "Type" 0 is written too.
std::string SpActivitySystem::ParameActionText(int32_t ID, const std::string& action, int32_t param, int32_t type) {
  YARV_HOTFIX("SpActivitySystem.ParameActionText", ID, action, param, type);
  ActJsonWriter writer;
  writer.Add("ActID", ID).Add("Action", action).Add("Param", param);
  if (type != -1) writer.Add("Type", type);
  return writer.Text();
}

void SpActivitySystem::SendSpAction(int32_t ID, const std::string& action) {
  YARV_HOTFIX_VOID("SpActivitySystem.SendSpAction", ID, action);
  // The ID travels twice, as the event's first value and as "ActID" inside the text.
  SpActivityRaise(EEventKey::DoSpActivityAction, {Value(ID), Value(SpActionText(ID, action))});
}

void SpActivitySystem::SendParameAction(int32_t ID, const std::string& action, int32_t param, int32_t type) {
  YARV_HOTFIX_VOID("SpActivitySystem.SendParameAction", ID, action, param, type);
  SpActivityRaise(EEventKey::DoSpActivityAction, {Value(ID), Value(ParameActionText(ID, action, param, type))});
}

ActivityCache* SpActivitySystem::CacheOf(int32_t act_type) {
  YARV_HOTFIX("SpActivitySystem.CacheOf", act_type);
  if (!Routed(act_type)) return nullptr;
  const CacheGetter getter = Table()[static_cast<size_t>(act_type)];
  return getter ? getter(true) : nullptr;
}

// Differs from CacheOf only in passing false to the getter. The result may be null, both for a
// type without a getter and when the getter itself returns null.
ActivityCache* SpActivitySystem::ExistingCacheOf(int32_t act_type) {
  YARV_HOTFIX("SpActivitySystem.ExistingCacheOf", act_type);
  if (!Routed(act_type)) return nullptr;
  const CacheGetter getter = Table()[static_cast<size_t>(act_type)];
  return getter ? getter(false) : nullptr;
}

// A second registration for a type replaces the first, and a type that is not routed is ignored
// without a log line.
void SpActivitySystem::RegisterCache(int32_t act_type, CacheGetter getter) {
  if (!Routed(act_type)) return;
  Table()[static_cast<size_t>(act_type)] = getter;
}

// True means the reply reached a cache, not that the cache accepted it. A type that is not routed
// returns false silently, while a routed type without a cache is also logged.
bool SpActivitySystem::DeserializeBase(const ActJson& json, int32_t act_type) {
  YARV_HOTFIX("SpActivitySystem.DeserializeBase", act_type);
  if (!Routed(act_type)) return false;
  ActivityCache* cache = CacheOf(act_type);
  if (!cache) {
    // Remembers the types already reported, so repeated replies log the error once per type for
    // the life of the process.
    static std::set<int32_t> told;
    if (told.insert(act_type).second)
      LogUtils::LogError("SpActivitySystem.DeserializeBase",
                         "no cache of activity type " + std::to_string(act_type) + " in this program; its replies are dropped");
    return false;
  }
  cache->Deserialize(json);
  return true;
}

void SpActivitySystem::SendNotifyLua(int32_t type) {
  YARV_HOTFIX_VOID("SpActivitySystem.SendNotifyLua", type);
  switch (static_cast<ActionType>(type)) {
    case ActionType::info: SpActivityRaise(EEventKey::OnSpActInfoResult); break;
    case ActionType::state: SpActivityRaise(EEventKey::OnSpActStateResult); break;
    // These four actions share one event that carries no values, so a listener cannot tell from it
    // which of them finished.
    case ActionType::getReward:
    case ActionType::exchange:
    case ActionType::getProgReward:
    case ActionType::buyGift: SpActivityRaise(EEventKey::OnSpActGetRewardResult); break;
    case ActionType::refresh: SpActivityRaise(EEventKey::OnSpActRefreshResult); break;
    case ActionType::choice: SpActivityRaise(EEventKey::OnSpActChoiceResult); break;
    default: break;
  }
}

}  // namespace yarv
