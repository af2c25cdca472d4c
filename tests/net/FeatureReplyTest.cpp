#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/Client.h"
#include "net/messages/session.pb.h"
#include "net/peer/ScriptedPeer.h"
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

}  // namespace
}  // namespace yarv
