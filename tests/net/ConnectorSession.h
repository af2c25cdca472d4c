#pragma once
// A client's session with the connector peer on loopback, for the tests that drive the client's
// own requests against the sample servers: Start runs the peer in connector mode with the given
// options and connects a client that records its game-login answers, day changes and received
// packet ids; Login sends the game login and waits for its answer.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "net/Client.h"
#include "peers/ScriptedPeer.h"
#include "tests/net/LinkPump.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {

class ConnectorSessionTest : public ClientTest {
 protected:
  void Start(peer::PeerOptions o = {}) {
    peer = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Connector, o);
    client = std::make_unique<Client>("127.0.0.1", peer->port());
    client->OnLogin.Add(engine::Delegate<bool, bool, bool>::Lambda([this](bool ok, bool created, bool forbidden) {
      logins.push_back({ok, created, forbidden});
    }));
    client->OnDayChanged.Add(engine::Delegate<>::Lambda([this] { ++dayChanges; }));
    client->OnRecvProtocol.Add(engine::Delegate<int32_t, std::span<const uint8_t>>::Lambda(
        [this](int32_t pid, std::span<const uint8_t>) { recvPids.push_back(pid); }));
    ASSERT_TRUE(client->start());
    ASSERT_TRUE(PumpUntil(*client, [&] { return client->isOk(); }));
  }
  void Login() {
    ASSERT_TRUE(client->login("secret-code", "chan", 7, "device-xyz"));
    ASSERT_TRUE(PumpUntil(*client, [&] { return !logins.empty(); }));
  }
  bool Pump(const std::function<bool()>& pred) { return PumpUntil(*client, pred); }

  std::unique_ptr<peer::ScriptedPeer> peer;
  std::unique_ptr<Client> client;
  std::vector<std::array<bool, 3>> logins;  // ok, created, forbidden
  int dayChanges = 0;
  std::vector<int32_t> recvPids;
};

}  // namespace yarv::testing
