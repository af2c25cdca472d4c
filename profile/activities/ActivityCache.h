#pragma once
// The frame every activity cache follows. A cache is a Singleton<T> game module with the module
// defaults (priority 0, no per-frame work) that also derives from ActivityCache; it registers
// its activity type with SpActivitySystem when the program loads (YARV_ACTIVITY_CACHE), holds
// the definitions the server sends in reply to "info" and the progress it sends in reply to
// "state", and handles its replies through Deserialize.
//
// Reply handling, in this order:
// 1. a reply holding a number beyond the 32-bit range is malformed: an error naming the cache,
//    dropped;
// 2. no "Result": the error "<entry> result error!!!!!!" naming the cache; a "Result" that is
//    no number is malformed; a non-zero "Result": a warning "<entry> error!!!   <code>";
// 3. no "Action": the error "<entry> action is null!!!" naming the cache; a word that names no
//    action is ignored;
// 4. the cache's branch for the action (OnAction; actions it does not handle fall through), and
//    a branch that finds the reply malformed logs it and stops;
// 5. SpActivitySystem::SendNotifyLua(action).
// Warnings write nothing (LogUtils::LogWarning); Deserialize's result tells the cases apart.
// Nothing changes and nothing is notified in any of these cases.
//
// One state store per cache: two activities of one type share it (the scripts pass no act id).
// Main thread only.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActJson.h"
#include "profile/activities/SpActivitySystem.h"
#include "session/Reward.h"

namespace yarv {

class ActivityCache {
 public:
  using ActionType = SpActivitySystem::ActionType;
  // How GetActData fetches: "info" only while no definition is held, then "state" (the standard
  // form); "info" and "state" always; "state" only; "info" only, when WantInfo says so.
  enum class FetchForm { InfoWhenMissing, InfoAndState, StateOnly, InfoOnly };
  // What Deserialize did with a reply.
  enum class ReplyResult {
    Handled,        // the branch ran and the script was notified
    NoResult,       // logged as an error, nothing changed
    ServerError,    // warned, nothing changed
    NoAction,       // logged as an error, nothing changed
    UnknownAction,  // ignored
    Malformed,      // logged as an error, nothing changed
  };

  virtual ~ActivityCache() = default;

  // The cache's class name and its reply entry's name (as the routing table spells it).
  [[nodiscard]] virtual std::string_view CacheName() const = 0;
  [[nodiscard]] virtual std::string_view EntryName() const = 0;
  [[nodiscard]] virtual FetchForm Form() const { return FetchForm::InfoWhenMissing; }

  // A definition is held for the activity.
  [[nodiscard]] virtual bool HasCfgData(int32_t actID) const;
  // Empties the definition store.
  virtual void ClearCfgData();
  // Fetches the activity's definition and progress, as Form() says.
  virtual void GetActData(int32_t actID);
  // The reply entry that the hub calls (through SpActivitySystem::DeserializeBase); a cache
  // whose replies judge "Result" otherwise overrides it.
  virtual ReplyResult Deserialize(const ActJson& reply);

  // The red dot of a type that keeps its own (36, 38): an activity asked for the first time is
  // stored as lit.
  [[nodiscard]] bool GetActRedDotState(int32_t actID);
  // Changes a stored dot, then, when the hub knows the activity, re-announces its group's dot
  // and raises OnSpActRedDotChange; an id never asked for stays unstored and raises nothing.
  void SetActRedDotState(int32_t actID, bool show);

  // A reward list of [type, value] pairs; see ActJson::Pairs for short pairs.
  [[nodiscard]] static std::vector<Reward> ReadRewards(const ActJson& list,
                                                       ActJson::ShortPair shortPair = ActJson::ShortPair::Skip);

 protected:
  // The branch of one action with its act id ("ActID" truncated, 0 when absent). False when the
  // reply lacks what the branch reads: Deserialize logs that and notifies nothing. The default
  // handles nothing.
  virtual bool OnAction(ActionType action, int32_t actID, const ActJson& reply);
  // The InfoOnly form's condition (default: no definition held).
  [[nodiscard]] virtual bool WantInfo(int32_t actID) const { return !HasCfgData(actID); }
  // "Rewards" of a claim reply, shown merged by the hub when not empty.
  void ShowClaimRewards(const ActJson& reply) const;
  // A reward list as ReadRewards reads it; an element that is not two numbers is logged as an
  // error naming the cache (skipped, or kept as (-2, -2) with the Placeholder form).
  [[nodiscard]] std::vector<Reward> RewardsOf(const ActJson& list,
                                              ActJson::ShortPair shortPair = ActJson::ShortPair::Skip) const;
  // True when `object` has every member named; else notes the first missing one (for the
  // malformed log) and answers false.
  bool Need(const ActJson& object, std::initializer_list<std::string_view> names);
  // An error naming the cache.
  void LogCacheError(const std::string& text) const;

  // Ids of activities whose definitions are held, for the default HasCfgData and ClearCfgData
  // of caches without a record type of their own.
  std::set<int32_t> m_cfgHeld;
  // The member Need found missing in the reply being handled; empty otherwise.
  std::string m_lacking;
  std::map<int32_t, bool> m_needShowRedDot;
};

}  // namespace yarv

// Registers cache class C (a Singleton<C> deriving from ActivityCache) for activity type T.
#define YARV_ACTIVITY_CACHE(C, T)                                                            \
  [[maybe_unused]] static const bool yarv_activity_cache_registered_##C = [] {               \
    ::yarv::SpActivitySystem::RegisterCache(T, [](bool create) -> ::yarv::ActivityCache* {     \
      if (C::Destroyed() || (!create && !C::Inited())) return nullptr;                        \
      return C::Instance();                                                                   \
    });                                                                                       \
    return true;                                                                              \
  }()
