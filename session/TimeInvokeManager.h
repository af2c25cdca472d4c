#pragma once
// One-shot callbacks after a delay in the engine's unscaled time, so that a pause (time scale 0)
// or slow motion does not hold them back. Created at start-up under the boot object; it is one of
// the few modules with per-frame work.
//
// Time and order:
// - An entry is due at the unscaled time of its registration (the current frame's start) plus
//   its delay; a zero or negative delay makes it due at the next pass. A delay that is not a
//   number is logged and taken as 0.
// - ModuleUpdate makes at most one pass per 0.01 s of unscaled time. A pass walks the list by
//   position, earliest due time first (equal due times in registration order); each due entry is
//   taken out of the list before it is called, so it fires exactly once, and the walk goes on at
//   the same position, so the entry after it is never skipped.
// - Callbacks run inside the pass and may register or remove entries. Due entries sit at the
//   front of the list, so an entry that a callback registers sorts after the current position:
//   when it is already due it fires in the same pass, otherwise it waits for a later pass. An
//   entry that a callback removes before its turn does not fire.
// - An exception from a callback is logged as
//   "TimeInvokeManager------------Message:{0},StackTrace:{1}" (the exception's text, and in place
//   of a stack trace, which C++ does not keep, the exception's type name; "non-standard exception"
//   and "unknown" for anything not derived from std::exception) and the pass goes on.
//
// Lifetimes: an entry keeps its user data alive until it fires or is removed. A delegate bound
// to a member function does not keep its target alive: remove the target's entries before the
// target goes.
//
// User-data identity (removal and ExistInvokeEvent): two boxed values are the same user data when
// they hold the same kind of value and
// - both are absent (null matches only null);
// - both name the same shared object, the same engine object or the same raw pointer (two
//   distinct objects never match, however equal their contents);
// - both share one box made by Value::Boxed (copies of that Value; two separate boxings of equal
//   values do not match);
// - or, for the kinds that have no object of their own in C++ (bools, numbers, texts and
//   enumerations), they are of the same exact type and equal: int32 5 is not int64 5; floating
//   values compare by their bits, so a NaN matches a copy of itself and 0.0 is not -0.0.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "frame/Singleton.h"

namespace yarv::YarvGame {

class TimeInvokeManager : public SingletonComponent<TimeInvokeManager> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.TimeInvokeManager";

  // One pending entry. Entries that the manager creates have exactly one callback set.
  struct TimeInvokeEvent {
    // A callback with the entry's user data (which may be absent); the value is valid only
    // during the call.
    using CallBack = engine::Delegate<const Value&>;
    // A callback without data.
    using CallBackNoData = engine::Delegate<>;

    float m_invokeTime = 0;  // due time, in seconds of unscaled time since start
    CallBack m_callBack;
    CallBackNoData m_callBackNoData;
    Value m_userData;  // absent for no-data entries
    uint64_t m_addedInPass = 0;  // the pass that was running when it was registered (0: none)
  };

  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  // Always true.
  bool EnableUpdate() const override;

  // Registers a one-shot call of `callBack` with `userData`, due `delayTime` seconds of unscaled
  // time from now. The same callback may be registered any number of times; each registration
  // fires once. An empty callback is ignored without a message.
  void RegInvokeEvent(const TimeInvokeEvent::CallBack& callBack, float delayTime, const Value& userData);
  // The same for a callback without data.
  void RegInvokeEvent(const TimeInvokeEvent::CallBackNoData& callBack, float delayTime);
  // Removes every pending entry whose no-data callback equals `callBack`.
  void UnRegInvokeEvent(const TimeInvokeEvent::CallBackNoData& callBack);
  // Removes every pending entry whose data callback equals `callBack` and, unless `userData` is
  // absent, whose user data is the same as `userData` (see the identity rule above); absent user
  // data removes the callback's entries whatever their data.
  void UnRegInvokeEventWithData(const TimeInvokeEvent::CallBack& callBack, const Value& userData);
  // True when a pending entry has a data callback equal to `callBack` and the same user data
  // (absent matches only absent). Changes nothing.
  [[nodiscard]] bool ExistInvokeEvent(const TimeInvokeEvent::CallBack& callBack, const Value& userData) const;
  // The order of the list: negative when x is due before y, 0 when at the same time, positive
  // when after.
  [[nodiscard]] static int ComparTime(const TimeInvokeEvent& x, const TimeInvokeEvent& y);

  // The pass over the list (see above); reads the engine's unscaled time, not the arguments.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Nothing.
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Nothing.
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Drops every pending entry without calling it.
  void Shutdown() override;

 private:
  std::vector<TimeInvokeEvent> m_clientTimeInvoke;  // sorted by ComparTime, earliest first
  float m_updateInterval = 0.01f;                   // least unscaled time between two passes
  float m_lastInterval = 0;                         // unscaled time of the last pass
  uint64_t m_passCount = 0;                         // passes begun so far
  bool m_inPass = false;                            // a pass is running
};

}  // namespace yarv::YarvGame
