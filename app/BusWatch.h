#pragma once
// Event-bus subscriptions of a sample run, removed when the watch goes (nothing to remove once
// the bus itself is gone); OnLeave for what a run adds elsewhere.

#include <functional>
#include <utility>
#include <vector>

#include "frame/EventCenter.h"

namespace yarv {

class BusWatch {
 public:
  BusWatch() = default;
  BusWatch(const BusWatch&) = delete;
  BusWatch& operator=(const BusWatch&) = delete;
  ~BusWatch() {
    if (!EventCenter::Inited()) return;
    for (const auto& [key, handler] : m_handlers) EventCenter::Instance()->UnRegister(key, handler);
  }

  // Calls fn with every notification of key until the watch goes.
  void On(EEventKey key, std::function<void(Values)> fn) {
    m_handlers.emplace_back(key, EventCenter::EventHandler::Lambda(std::move(fn)));
    EventCenter::Instance()->Register(key, m_handlers.back().second);
  }

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

// Runs `leave` when it goes, however the run leaves its scope (a stop ends a run at any frame):
// the removal of a handler that a run added to an engine event or a slot, whose captures die
// with the run.
class OnLeave {
 public:
  explicit OnLeave(std::function<void()> leave) : m_leave(std::move(leave)) {}
  OnLeave(const OnLeave&) = delete;
  OnLeave& operator=(const OnLeave&) = delete;
  ~OnLeave() { m_leave(); }

 private:
  std::function<void()> m_leave;
};

}  // namespace yarv
