#pragma once
// Pumping a client on the test thread against a peer on loopback, with a real-time bound.

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "net/ClientBase.h"
#include "peers/ScriptedPeer.h"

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

// The peer's ping round trip (ScriptedPeer::pingRoundTrip) while this thread pumps the client,
// which answers the ping: once it returns true, every packet the client sent before its answer
// has reached the peer. A test that shows that nothing was sent ends with it.
inline bool RoundTrip(ClientBase& client, peer::ScriptedPeer& peer,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
  auto done = std::async(std::launch::async, [&] { return peer.pingRoundTrip(timeout); });
  PumpUntil(client, [&] { return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
            timeout + std::chrono::milliseconds(1000));
  return done.get();
}

}  // namespace yarv::testing
