/*
 * Runs registered callbacks once their delay has passed, measured on the engine's unscaled clock.
 * Registration turns the delay into a due time and inserts the entry into a list sorted by that
 * time. ModuleUpdate walks the list at most once per update interval, takes out each due entry and
 * then calls it, so an entry fires once. Callbacks may register and remove entries during the
 * walk, which is why it goes by index and marks entries added in the current pass.
 */
#include "session/TimeInvokeManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <typeinfo>
#include <utility>
#include <variant>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(TimeInvokeManager);

namespace {

using TimeInvokeEvent = TimeInvokeManager::TimeInvokeEvent;

constexpr const char* kCallBackFailed = "TimeInvokeManager------------Message:{0},StackTrace:{1}";

float UnscaledNow() { return static_cast<float>(engine::Engine::Current().Time().unscaledTime); }

template <class F>
bool SameBits(F a, F b) {
  // Compares bytes instead of using ==: a NaN matches the same NaN, while 0.0 and -0.0 differ.
  return std::memcmp(&a, &b, sizeof(F)) == 0;
}

// The identity rule of the header.
bool SameUserData(const Value& a, const Value& b) {
  const auto& x = a.storage();
  const auto& y = b.storage();
  // Different kinds never match, so an integer 1 is not the same user data as a float 1.
  if (x.index() != y.index()) return false;
  if (auto* f = std::get_if<float>(&x)) return SameBits(*f, std::get<float>(y));
  if (auto* d = std::get_if<double>(&x)) return SameBits(*d, std::get<double>(y));
  // The remaining kinds compare objects and boxes by address, everything else by value.
  return a == b;
}

// Appends after the entries due no later than `entry`: the list stays sorted, equal due times in
// registration order.
void InsertSorted(std::vector<TimeInvokeEvent>& list, TimeInvokeEvent entry) {
  // The search finds the first entry due later: adding 2 to due times 1, 2, 2, 3 puts it just
  // before the 3.
  auto at = std::upper_bound(list.begin(), list.end(), entry, [](const TimeInvokeEvent& x, const TimeInvokeEvent& y) {
    return TimeInvokeManager::ComparTime(x, y) < 0;
  });
  list.insert(at, std::move(entry));
}

float DueTime(float delayTime) {
  // A NaN due time compares as neither earlier nor later than any other, which would break the
  // sorted order, and it would never count as due.
  if (std::isnan(delayTime)) {
    LogUtils::LogError("TimeInvokeManager.RegInvokeEvent: the delay is not a number; the call is due at the next pass");
    delayTime = 0;
  }
  // A negative delay is accepted and gives a time already past, so the entry is due at the next
  // pass.
  return UnscaledNow() + delayTime;
}

template <class Match>
void RemoveWhere(std::vector<TimeInvokeEvent>& list, Match match) {
  // By position; after a removal the walk stays where it is, so adjacent matches all go.
  for (size_t i = 0; i < list.size();) {
    if (match(list[i]))
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

// Exceptions end here, so one failing callback neither stops the rest of the pass nor leaves
// m_inPass set.
void Fire(const TimeInvokeEvent& entry) {
  try {
    if (entry.m_callBack)
      entry.m_callBack(entry.m_userData);
    else
      entry.m_callBackNoData();
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat(kCallBackFailed, e.what(), detail::TypeText(typeid(e)));
  } catch (...) {
    LogUtils::LogErrorFormat(kCallBackFailed, "non-standard exception", "unknown");
  }
}

}  // namespace

void TimeInvokeManager::Initialize() { YARV_HOTFIX_VOID("TimeInvokeManager.Initialize", this); }

int TimeInvokeManager::Priority() const {
  YARV_HOTFIX("TimeInvokeManager.Priority", this);
  return 0;
}

int TimeInvokeManager::ShutDownPriority() const {
  YARV_HOTFIX("TimeInvokeManager.ShutDownPriority", this);
  return 0;
}

bool TimeInvokeManager::EnableUpdate() const {
  YARV_HOTFIX("TimeInvokeManager.EnableUpdate", this);
  return true;
}

void TimeInvokeManager::RegInvokeEvent(const TimeInvokeEvent::CallBack& callBack, float delayTime,
                                       const Value& userData) {
  YARV_HOTFIX_VOID("TimeInvokeManager.RegInvokeEvent", this, callBack, delayTime, userData);
  // An empty callback is dropped without a log, so each entry added here has something to call.
  if (!callBack) return;
  TimeInvokeEvent entry;
  entry.m_invokeTime = DueTime(delayTime);
  entry.m_callBack = callBack;
  entry.m_userData = userData;
  // Marks the pass that is running, or 0 outside one; ModuleUpdate compares it to hold the entry
  // back until the next pass.
  entry.m_addedInPass = m_inPass ? m_passCount : 0;
  InsertSorted(m_clientTimeInvoke, std::move(entry));
}

void TimeInvokeManager::RegInvokeEvent(const TimeInvokeEvent::CallBackNoData& callBack, float delayTime) {
  YARV_HOTFIX_VOID("TimeInvokeManager.RegInvokeEvent_NoData", this, callBack, delayTime);
  if (!callBack) return;
  TimeInvokeEvent entry;
  entry.m_invokeTime = DueTime(delayTime);
  entry.m_callBackNoData = callBack;
  entry.m_addedInPass = m_inPass ? m_passCount : 0;
  InsertSorted(m_clientTimeInvoke, std::move(entry));
}

void TimeInvokeManager::UnRegInvokeEvent(const TimeInvokeEvent::CallBackNoData& callBack) {
  YARV_HOTFIX_VOID("TimeInvokeManager.UnRegInvokeEvent", this, callBack);
  // Entries registered with user data have no m_callBackNoData and are left alone. Every
  // registration of this callback goes, not just the first.
  RemoveWhere(m_clientTimeInvoke,
              [&](const TimeInvokeEvent& e) { return e.m_callBackNoData && e.m_callBackNoData == callBack; });
}

void TimeInvokeManager::UnRegInvokeEventWithData(const TimeInvokeEvent::CallBack& callBack, const Value& userData) {
  YARV_HOTFIX_VOID("TimeInvokeManager.UnRegInvokeEventWithData", this, callBack, userData);
  // No user data acts as a wildcard and removes this callback's entries whatever data they carry.
  const bool anyData = userData.IsNone();
  RemoveWhere(m_clientTimeInvoke, [&](const TimeInvokeEvent& e) {
    return e.m_callBack && e.m_callBack == callBack && (anyData || SameUserData(e.m_userData, userData));
  });
}

bool TimeInvokeManager::ExistInvokeEvent(const TimeInvokeEvent::CallBack& callBack, const Value& userData) const {
  YARV_HOTFIX("TimeInvokeManager.ExistInvokeEvent", this, callBack, userData);
  return std::any_of(m_clientTimeInvoke.begin(), m_clientTimeInvoke.end(), [&](const TimeInvokeEvent& e) {
    // There is no wildcard here, unlike in the removal: empty user data matches only entries
    // registered with empty data.
    return e.m_callBack && e.m_callBack == callBack && SameUserData(e.m_userData, userData);
  });
}

int TimeInvokeManager::ComparTime(const TimeInvokeEvent& x, const TimeInvokeEvent& y) {
  // Static, so the hot-fix macro gets the two entries and no object.
  YARV_HOTFIX("TimeInvokeManager.ComparTime", x, y);
  if (x.m_invokeTime < y.m_invokeTime) return -1;
  if (y.m_invokeTime < x.m_invokeTime) return 1;
  return 0;
}

void TimeInvokeManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("TimeInvokeManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  const float now = UnscaledNow();
  // With the last pass at 5.0 and an interval of 0.1, a call at 5.05 returns here and one at 5.2
  // runs.
  if (now < m_lastInterval + m_updateInterval) return;
  // Counts from the actual time, so a long frame leads to one pass and not to several catching up.
  m_lastInterval = now;
  const uint64_t pass = ++m_passCount;
  m_inPass = true;
  // The size is read again at every step: callbacks may add and remove entries. An entry that a
  // callback registers during this pass is due at the next one at the earliest.
  for (size_t i = 0; i < m_clientTimeInvoke.size();) {
    TimeInvokeEvent& entry = m_clientTimeInvoke[i];
    const bool empty = !entry.m_callBack && !entry.m_callBackNoData;
    // Without the pass mark, a callback that registers itself again with delay 0 would keep this
    // loop running. The walk goes on instead of stopping, since such a new entry can stand ahead
    // of older ones that are due.
    if (!empty && (!(entry.m_invokeTime <= now) || entry.m_addedInPass == pass)) {
      ++i;
      continue;
    }
    // Taken out before the call, and the walk stays at this position for the next entry.
    TimeInvokeEvent due = std::move(entry);
    // After this, entry no longer refers to the moved element, so only the local copy is used.
    m_clientTimeInvoke.erase(m_clientTimeInvoke.begin() + static_cast<std::ptrdiff_t>(i));
    if (!empty) Fire(due);
  }
  m_inPass = false;
}

void TimeInvokeManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("TimeInvokeManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}

void TimeInvokeManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("TimeInvokeManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void TimeInvokeManager::Shutdown() {
  YARV_HOTFIX_VOID("TimeInvokeManager.Shutdown", this);
  // Pending callbacks are discarded without being called.
  m_clientTimeInvoke.clear();
}

}  // namespace yarv::YarvGame
