#pragma once
// A client whose table holds legacy handlers entered by name, and delivery of whole proxied
// messages to it as the connector sends them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "legacy/LegacyHandlers.h"
#include "net/Client.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {

class LegacyClientTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    client = std::make_unique<Client>("127.0.0.1", 9);
    client->initProtocols();
  }
  void TearDown() override {
    client.reset();
    ClientTest::TearDown();
  }
  // Enters handler `name` under a fresh id and returns the id.
  uint16_t Enter(const std::string& name) {
    const uint16_t id = m_nextId++;
    EXPECT_TRUE(LegacyHandlers::Register(id, name)) << name;
    return id;
  }
  // The message [id][body] through the connector's proxy, as the pump hands it over.
  void Deliver(uint16_t id, const std::vector<uint8_t>& body) {
    gorun::protobuf::CS2CProxy proxy;
    const std::vector<uint8_t> data = ProxyData::Build(id, body);
    proxy.set_data(std::string(data.begin(), data.end()));
    client->onProxy(ClientBase::pack(3, peer::ScriptedPeer::Encode(proxy), 1));
  }
  void Deliver(uint16_t id, const ByteWriter& body) { Deliver(id, body.bytes); }

  std::unique_ptr<Client> client;

 private:
  uint16_t m_nextId = 61000;
};

}  // namespace yarv::testing
