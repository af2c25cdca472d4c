#pragma once
// Pumping a client on the test thread against a peer on loopback, with a real-time bound.

#include <chrono>
#include <functional>
#include <thread>

#include "net/ClientBase.h"

namespace yarv::testing {

inline bool PumpUntil(ClientBase& client, const std::function<bool()>& pred,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    client.update();
    if (pred()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace yarv::testing
