// The connector's sample guide store across the session's requests: a new role's first record
// carries the starting guide data, a saved guide is served in the record of the next login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ProtocolIds.h"
#include "net/messages/session.pb.h"
#include "peers/SampleGuide.h"
#include "tests/net/ConnectorSession.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::PeerOptions;

using GuideSaveTest = testing::ConnectorSessionTest;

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
  EXPECT_EQ(guides[0], peer::SampleGuide::kNewRoleData);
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
