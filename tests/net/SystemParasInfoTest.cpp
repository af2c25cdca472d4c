/*
 * Checks how the client turns the key and value pairs of a system parameter reply into one array
 * and raises it through OnSystemParasInfo. The tests build the reply with Infos and Message, hand
 * it to the handler or wrap it in a proxy packet, and read the raised arrays from raised. The
 * client is never started, so no connection is involved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/Client.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

class SystemParasInfoTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    client = std::make_unique<Client>("127.0.0.1", 9);
    client->OnSystemParasInfo.Add(engine::Delegate<const std::vector<int32_t>&>::Lambda(
        [this](const std::vector<int32_t>& para) { raised.push_back(para); }));
  }
  void TearDown() override {
    // Destroyed before the base class tears down what the client was created on top of in SetUp.
    client.reset();
    ClientTest::TearDown();
  }
  // The proxied message: the 16-bit id, then the body.
  static std::vector<uint8_t> Message(const pb::GSS2CSystemParasInfo& m) {
    return ProxyData::Build(static_cast<uint16_t>(S2CProtocol::S2C_SystemParasInfo), peer::ScriptedPeer::Encode(m));
  }
  static pb::GSS2CSystemParasInfo Infos(std::initializer_list<std::pair<int32_t, int32_t>> entries) {
    pb::GSS2CSystemParasInfo m;
    for (const auto& [key, value] : entries) {
      pb::ParasInfo* info = m.add_infos();
      info->set_key(key);
      info->set_value(value);
    }
    return m;
  }

  std::unique_ptr<Client> client;
  std::vector<std::vector<int32_t>> raised;
};

TEST_F(SystemParasInfoTest, ValuesLandAtTheirKeysAndKeysOutsideTheArrayAreSkipped) {
  // Five entries make an array of five. Keys 2, 0 and 1 are placed by key and not by arrival; keys
  // -1 and 5 fall outside 0 to 4 and log one error each, and the two places nobody filled stay 0.
  client->onSystemParasInfo(Message(Infos({{2, 30}, {0, 10}, {-1, 99}, {5, 77}, {1, 20}})));
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], (std::vector<int32_t>{10, 20, 30, 0, 0}));
  EXPECT_EQ(Errors().size(), 2u);

  client->onSystemParasInfo(Message(Infos({})));
  ASSERT_EQ(raised.size(), 2u);
  // A reply without entries is still raised, as an empty array, and is no error.
  EXPECT_TRUE(raised[1].empty());
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(SystemParasInfoTest, TheReplyIsDispatchedFromAProxyAndAMalformedBodyRaisesNothing) {
  // Needed for the way through onProxy, which looks the handler up by id; the direct calls
  // elsewhere do without it.
  client->initProtocols();
  pb::CS2CProxy proxy;
  const std::vector<uint8_t> data = Message(Infos({{1, 7}, {0, 6}}));
  proxy.set_data(std::string(data.begin(), data.end()));
  client->onProxy(ClientBase::pack(3, peer::ScriptedPeer::Encode(proxy), 1));
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], (std::vector<int32_t>{6, 7}));

  // A field that runs past the end of the body.
  client->onSystemParasInfo(ProxyData::Build(static_cast<uint16_t>(S2CProtocol::S2C_SystemParasInfo),
                                            std::vector<uint8_t>{0x0A, 0x05, 0x08}));
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_FALSE(Errors().empty());
}

}  // namespace
}  // namespace yarv
