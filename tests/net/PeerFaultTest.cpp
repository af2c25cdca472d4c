#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "net/Client.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"
#include "tests/net/LinkPump.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::PeerMode;
using peer::Received;
using peer::ScriptedPeer;
using testing::PumpUntil;

constexpr int32_t kDayChanged = static_cast<int32_t>(S2CProtocol::S2C_DayChanged);
constexpr int32_t kExitGuild = static_cast<int32_t>(S2CProtocol::S2C_NotifyExitGuild);

class PeerFaultTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    testing::ClientTest::SetUp();
    peer = std::make_unique<ScriptedPeer>(PeerMode::Connector);
    client = std::make_unique<Client>("127.0.0.1", peer->port());
    client->OnDayChanged.Add(engine::Delegate<>::Lambda([this] { ++dayChanges; }));
    client->OnNotifyExitGuild.Add(engine::Delegate<>::Lambda([this] { ++exits; }));
    ASSERT_TRUE(client->start());
    ASSERT_TRUE(PumpUntil(*client, [&] { return client->isOk(); }));
    ASSERT_TRUE(client->login("code", "chan", 1, "device"));
    ASSERT_TRUE(PumpUntil(*client, [&] { return !client->SessionID().empty(); }));
  }
  bool Pump(const std::function<bool()>& pred) { return PumpUntil(*client, pred); }
  bool LogHas(const std::string& part) {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  size_t PingAnswers() {
    size_t n = 0;
    for (const auto& r : peer->received()) n += r.pid == 0;
    return n;
  }
  static std::vector<uint8_t> DayChangedProxyBody() {
    pb::CS2CProxy proxy;
    proxy.set_data(std::string("\x0E\x00", 2));
    return ScriptedPeer::Encode(proxy);
  }
  // Runs the peer's round trip on another thread while this one pumps the client.
  bool RoundTrip(std::chrono::milliseconds timeout) {
    auto done = std::async(std::launch::async, [&] { return peer->pingRoundTrip(timeout); });
    Pump([&] { return done.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
    return done.get();
  }

  std::unique_ptr<ScriptedPeer> peer;
  std::unique_ptr<Client> client;
  int dayChanges = 0;
  int exits = 0;
};

TEST_F(PeerFaultTest, TruncatedPacketAndStalePingAreDroppedAndTheStreamStaysInStep) {
  struct Fault {
    const char* name;
    std::function<void()> send;
    const char* logged;
  };
  const std::vector<Fault> faults = {
      {"truncated packet", [&] { peer->sendTruncatedPacket(3, DayChangedProxyBody(), 3); },
       "a malformed connector proxy"},
      {"stale ping", [&] { peer->sendStalePing(); }, "Server orderSerial"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    const int before = dayChanges;
    const size_t answers = PingAnswers();
    f.send();
    peer->sendProxyData({0x0E, 0x00});
    ASSERT_TRUE(Pump([&] { return dayChanges == before + 1; }));
    EXPECT_TRUE(LogHas(f.logged));
    EXPECT_FALSE(client->isOffline());
    EXPECT_EQ(PingAnswers(), answers);  // neither fault is answered
  }
}

TEST_F(PeerFaultTest, OversizedFrameTakesTheLinkDownAfterWhatCameBefore) {
  peer->sendProxyData({0x0E, 0x00});
  peer->sendOversizedFrame();
  ASSERT_TRUE(Pump([&] { return client->isOffline(); }));
  client->update();
  EXPECT_EQ(dayChanges, 1);
  EXPECT_TRUE(LogHas("a frame length that cannot be received"));
}

TEST_F(PeerFaultTest, APingReadAfterTheLinkDroppedGoesUnansweredWithoutAnError) {
  const size_t answers = PingAnswers();
  peer->sendConnector(0, {});
  peer->sendOversizedFrame();
  // Not pumped while the link goes down: the ping waits among the packets read before the drop.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (client->Link().Connected() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(client->Link().Connected());
  client->SetPingTime(-1);
  client->update();
  EXPECT_EQ(client->PingTime(), ClientBase::Now());  // the ping was handled
  EXPECT_FALSE(LogHas("the ping answer was not sent"));
  EXPECT_EQ(PingAnswers(), answers);
}

TEST_F(PeerFaultTest, PingRoundTripSettlesWhatWasSentBeforeIt) {
  for (int i = 0; i < 5; ++i) peer->sendProxyData({0x0E, 0x00});
  EXPECT_TRUE(RoundTrip(std::chrono::milliseconds(3000)));
  EXPECT_EQ(dayChanges, 5);  // handled before the answer left

  // No answer on a dropped connection.
  peer->closeConnection();
  ASSERT_TRUE(Pump([&] { return client->isOffline(); }));
  EXPECT_FALSE(RoundTrip(std::chrono::milliseconds(200)));
}

TEST_F(PeerFaultTest, DispatchCountsPerIdAndAPeerWithheldIdNeverArrives) {
  constexpr int32_t kNoHandler = 0x7FF0;
  for (int i = 0; i < 3; ++i) peer->sendProxyData({0x0E, 0x00});
  peer->sendProxyData({0xF0, 0x7F});  // no handler: not counted (handled in order, before the next)
  peer->sendProxyData({0x79, 0x00});
  ASSERT_TRUE(Pump([&] { return dayChanges == 3 && exits == 1; }));
  auto counts = client->DispatchedReplies();
  EXPECT_EQ(counts[kDayChanged], 3u);
  EXPECT_EQ(counts[kExitGuild], 1u);
  // The game login's reply may be counted too, depending on when it arrived.
  EXPECT_EQ(counts.count(kNoHandler), 0u);
  // The peer's own tally counts every proxied reply it queued, one the client has no handler for too.
  auto sent = peer->proxiesSent();
  EXPECT_EQ(sent[kDayChanged], 3u);
  EXPECT_EQ(sent[kNoHandler], 1u);
  EXPECT_EQ(sent[kExitGuild], 1u);

  // The soak's planted fault: the peer withholds one id, so the client neither handles nor counts it.
  peer->withholdReplies(kDayChanged);
  peer->sendProxyData({0x0E, 0x00});
  peer->sendProxy(static_cast<uint16_t>(kDayChanged), pb::GSS2CDayChanged());
  peer->sendProxyData({0x79, 0x00});
  ASSERT_TRUE(Pump([&] { return exits == 2; }));
  counts = client->DispatchedReplies();
  EXPECT_EQ(dayChanges, 3);
  EXPECT_EQ(counts[kDayChanged], 3u);
  EXPECT_EQ(counts[kExitGuild], 2u);
  EXPECT_EQ(peer->proxiesSent()[kDayChanged], 5u);  // withheld, yet counted as sent: the soak finds them lost

  peer->withholdReplies(-1);
  peer->sendProxyData({0x0E, 0x00});
  ASSERT_TRUE(Pump([&] { return dayChanges == 4; }));
  EXPECT_EQ(peer->proxiesSent()[kDayChanged], 6u);
}

}  // namespace
}  // namespace yarv
