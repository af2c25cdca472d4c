#pragma once
// Event-bus subscriptions of a sample run, removed when the watch goes (nothing to remove once
// the bus itself is gone).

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

}  // namespace yarv
