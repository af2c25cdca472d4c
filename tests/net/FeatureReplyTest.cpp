#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "net/Client.h"
#include "net/ScriptReplies.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// An id no feature registers: the rows below stay registered for the rest of the binary.
constexpr auto kId = static_cast<S2CProtocol>(60001);
std::vector<std::string> g_calls;
void First(Client&, std::span<const uint8_t>) { g_calls.push_back("first"); }
void Second(Client&, std::span<const uint8_t>) { g_calls.push_back("second"); }

class FeatureReplyTest : public testing::ClientTest {};

TEST_F(FeatureReplyTest, ASecondHandlerForAnIdIsRefusedAndLoggedOnceTheFirstKeepsTheReplies) {
  Client::RegisterFeatureReply(kId, &First);
  Client::RegisterFeatureReply(kId, &First);  // the same row again: nothing to refuse
  Client::RegisterFeatureReply(kId, &Second);
  Client client("127.0.0.1", 9);
  client.initProtocols();
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("60001"), std::string::npos) << errors[0];

  pb::CS2CProxy proxy;
  const std::vector<uint8_t> data = ProxyData::Build(static_cast<uint16_t>(kId), {});
  proxy.set_data(std::string(data.begin(), data.end()));
  client.onProxy(ClientBase::pack(3, peer::ScriptedPeer::Encode(proxy), 1));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first"}));

  ClearLog();
  Client later("127.0.0.1", 9);
  later.initProtocols();
  EXPECT_TRUE(Errors().empty()) << "the refusal is logged once";
}

void Deliver(Client& client, uint16_t id) {
  pb::CS2CProxy proxy;
  const std::vector<uint8_t> data = ProxyData::Build(id, {});
  proxy.set_data(std::string(data.begin(), data.end()));
  client.onProxy(ClientBase::pack(3, peer::ScriptedPeer::Encode(proxy), 1));
}

TEST_F(FeatureReplyTest, AScriptRowReachesLiveAndLaterClientsAndALaterRowOfAnIdReplacesIt) {
  g_calls.clear();
  Client live("127.0.0.1", 9);
  live.initProtocols();
  ASSERT_TRUE(RegisterScriptReply(60002, &First));
  Deliver(live, 60002);
  ASSERT_TRUE(RegisterScriptReply(60002, &Second));
  Deliver(live, 60002);
  Client later("127.0.0.1", 9);
  later.initProtocols();
  Deliver(later, 60002);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "second", "second"}));
  EXPECT_TRUE(Errors().empty());

  // The client's own replies and the feature rows keep their ids.
  EXPECT_FALSE(RegisterScriptReply(static_cast<int32_t>(S2CProtocol::S2C_TextProtocol), &First));
  Client::RegisterFeatureReply(static_cast<S2CProtocol>(60003), &First);
  EXPECT_FALSE(RegisterScriptReply(60003, &Second));
  EXPECT_FALSE(RegisterScriptReply(60004, nullptr));
  EXPECT_EQ(Errors().size(), 3u);
  g_calls.clear();
  Deliver(live, 60003);  // the live client was started before the feature row: it knows neither
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(FeatureReplyTest, AScriptRowOutsideTheSixteenBitIdsIsRefusedAndEntersNothing) {
  g_calls.clear();
  Client live("127.0.0.1", 9);
  live.initProtocols();
  // 125541 would read as 60005 once cut to the 16 bits a message carries.
  for (const int32_t id : {-1, 65536, 65536 + 60005, std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max()}) {
    ClearLog();
    EXPECT_FALSE(RegisterScriptReply(id, &First)) << id;
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << id;
    EXPECT_NE(errors[0].find(std::to_string(id)), std::string::npos) << errors[0];
  }
  Deliver(live, 60005);
  Client later("127.0.0.1", 9);
  later.initProtocols();
  Deliver(later, 60005);
  EXPECT_TRUE(g_calls.empty());

  // The highest id a message can carry is a script row like any other.
  ClearLog();
  ASSERT_TRUE(RegisterScriptReply(65535, &First));
  Deliver(live, 65535);
  EXPECT_EQ(g_calls, std::vector<std::string>{"first"});
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv
