/*
 * Supplies the lock's thread id counter and its waiters' back-off.
 */
#include "containers/ThreadLocker.h"

#include <chrono>
#include <thread>

namespace yarv::InternalModule::Threading {

std::atomic<int32_t> detail::g_nextThreadId{1};

void ThreadLocker::BackOff(int32_t failedAttempts) {
  // Cleared before the pause, so other waiters count afresh meanwhile.
  _counter.store(0);
  if (m_backOffHook) {
    m_backOffHook(failedAttempts);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace yarv::InternalModule::Threading
