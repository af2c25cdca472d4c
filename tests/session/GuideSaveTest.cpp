// The connector's sample guide store across the session's requests: a new role's first record
// carries the starting guide data, a saved guide is served in the record of the next login.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "net/Client.h"
#include "net/messages/session.pb.h"
#include "net/peer/SampleGuide.h"
#include "net/peer/ScriptedPeer.h"
#include "tests/net/LinkPump.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::PeerMode;
using peer::PeerOptions;
using peer::ScriptedPeer;
using testing::PumpUntil;

class GuideSaveTest : public testing::ClientTest {
 protected:
  void Start(PeerOptions o = {}) {
    peer = std::make_unique<ScriptedPeer>(PeerMode::Connector, o);
    client = std::make_unique<Client>("127.0.0.1", peer->port());
    client->OnLogin.Add(engine::Delegate<bool, bool, bool>::Lambda(
        [this](bool ok, bool created, bool forbidden) { logins.push_back({ok, created, forbidden}); }));
    ASSERT_TRUE(client->start());
    ASSERT_TRUE(PumpUntil(*client, [&] { return client->isOk(); }));
  }
  void Login() {
    ASSERT_TRUE(client->login("secret-code", "chan", 7, "device-xyz"));
    ASSERT_TRUE(PumpUntil(*client, [&] { return !logins.empty(); }));
  }
  bool Pump(const std::function<bool()>& pred) { return PumpUntil(*client, pred); }

  std::unique_ptr<ScriptedPeer> peer;
  std::unique_ptr<Client> client;
  std::vector<std::array<bool, 3>> logins;
};

TEST_F(GuideSaveTest, ANewRolesGuideSaveIsServedInItsNextRecord) {
  PeerOptions o;
  o.newRole = true;
  o.pushPlayer = true;
  Start(o);
  std::vector<std::string> guides;
  client->OnGetPlayer.Add(engine::Delegate<int32_t, const pb::PlayerInfo*>::Lambda(
      [&](int32_t, const pb::PlayerInfo* info) { guides.push_back(info ? info->guide_data() : "?"); }));
  Login();
  ASSERT_TRUE(client->create("Nova_1", 0));
  ASSERT_TRUE(Pump([&] { return guides.size() == 1; }));
  EXPECT_EQ(guides[0], peer::SampleGuide::kInitialData);
  ASSERT_TRUE(client->SendGuideStepToServer("1.2"));
  ASSERT_TRUE(client->setGuide("1"));
  ASSERT_TRUE(peer->waitForProxy(static_cast<uint16_t>(C2SProtocol::C2S_SetGuide)));
  client->close();
  ASSERT_TRUE(client->start());
  ASSERT_TRUE(Pump([&] { return client->isOk(); }));
  Login();
  ASSERT_TRUE(Pump([&] { return guides.size() == 2; }));
  EXPECT_EQ(guides[1], "1");
}

}  // namespace
}  // namespace yarv
