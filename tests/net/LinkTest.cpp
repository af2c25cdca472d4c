#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/ClientBase.h"
#include "peers/ScriptedPeer.h"
#include "tests/net/LinkPump.h"
#include "tests/support/ClientTest.h"
#include "tests/support/ThreadNames.h"

namespace yarv {
namespace {

using peer::PeerMode;
using peer::PeerOptions;
using peer::ScriptedPeer;
using testing::PumpUntil;

// A client that records every packet it is given.
class RecordingClient : public ClientBase {
 public:
  using ClientBase::ClientBase;
  void InvokeProto(std::span<const uint8_t> packet) override {
    packets.emplace_back(packet.begin(), packet.end());
    if (onPacket) onPacket(packets.back());
  }
  std::vector<std::vector<uint8_t>> packets;
  std::function<void(const std::vector<uint8_t>&)> onPacket;
};

PeerOptions Quiet() {
  PeerOptions o;
  o.pingOnAccept = false;
  o.autoLogin = false;
  return o;
}

class LinkTest : public testing::ClientTest {
 protected:
  bool ErrorContains(const std::string& part) {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LinkTest, ConnectsReceivesAndSkipsEmptyFrames) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  RecordingClient client("127.0.0.1", peer.port());
  EXPECT_FALSE(client.isConnecting());
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 1; }));
  EXPECT_FALSE(client.isConnecting());

  peer.sendPacket({7, 1, 2, 3});
  peer.sendRawBytes({2, 0});  // a frame without payload: no packet, the link stays up
  peer.sendPacket({8});
  ASSERT_TRUE(PumpUntil(client, [&] { return client.packets.size() == 2; }));
  EXPECT_EQ(client.packets[0], (std::vector<uint8_t>{7, 1, 2, 3}));
  EXPECT_EQ(client.packets[1], (std::vector<uint8_t>{8}));
  EXPECT_FALSE(client.isOffline());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LinkTest, HeaderSplitOverTwoArrivalsGivesTheSameFrame) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  RecordingClient client("127.0.0.1", peer.port());
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 1; }));
  // The compressed form of "A": codes 65, 4095, 0 -> 0x04 0x1F 0xFF 0x00 0x00 (MSB first).
  Compress lzw;
  std::vector<uint8_t> payload(64);
  const std::vector<uint8_t> packet{'A', 'B', 'C'};
  const int32_t n = lzw.compress(packet, payload);
  ASSERT_GT(n, 0);
  payload.resize(static_cast<size_t>(n));
  const uint64_t read = client.Link().BytesRead();
  peer.sendRawBytes({static_cast<uint8_t>(n + 2)});
  ASSERT_TRUE(PumpUntil(client, [&] { return client.Link().BytesRead() == read + 1; }));  // read alone
  std::vector<uint8_t> rest{0};
  rest.insert(rest.end(), payload.begin(), payload.end());
  peer.sendRawBytes(rest);
  ASSERT_TRUE(PumpUntil(client, [&] { return client.packets.size() == 1; }));
  EXPECT_EQ(client.packets[0], packet);
}

TEST_F(LinkTest, BrokenFramesTakeTheLinkDownWithTheirCause) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"length 0x8000", {0x00, 0x80, 1, 2, 3}},
      {"length 1", {0x01, 0x00}},
      {"undecodable payload", {6, 0, 0x10, 0x0F, 0xFF, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearLog();
    ScriptedPeer peer(PeerMode::Chat, Quiet());
    RecordingClient client("127.0.0.1", peer.port());
    ASSERT_TRUE(client.start());
    ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 1; }));
    peer.sendPacket({5, 5});
    peer.sendRawBytes(c.bytes);
    ASSERT_TRUE(PumpUntil(client, [&] { return client.isOffline(); }));
    client.update();
    EXPECT_TRUE(ErrorContains("Disconnected from 127.0.0.1:" + std::to_string(peer.port())));
    // The packet that arrived whole before the failure is still handed over.
    ASSERT_EQ(client.packets.size(), 1u);
    EXPECT_EQ(client.packets[0], (std::vector<uint8_t>{5, 5}));
  }
}

TEST_F(LinkTest, SendRulesAtTheFrameLimits) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  RecordingClient client("127.0.0.1", peer.port());
  EXPECT_FALSE(client.Link().sendData(std::vector<uint8_t>{1, 2}));  // not connected yet
  ASSERT_TRUE(client.start());
  EXPECT_FALSE(client.Link().sendData(std::vector<uint8_t>{1, 2}));  // connecting
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline(); }));

  EXPECT_FALSE(client.Link().sendData({}));
  EXPECT_FALSE(client.Link().sendData(std::vector<uint8_t>(65533, 1)));
  EXPECT_FALSE(client.Link().sendData(std::vector<uint8_t>(65534, 1)));
  EXPECT_FALSE(client.isOffline());
  const auto packet = ClientBase::pack(4, std::vector<uint8_t>{9, 9}, 0);
  EXPECT_TRUE(client.Link().sendData(packet));
  ASSERT_TRUE(peer.waitForPid(4));
  EXPECT_EQ(peer.received().back().raw, packet);
  EXPECT_FALSE(client.Link().sendData(std::vector<uint8_t>(70000, 1)));
  EXPECT_TRUE(client.isOffline());
}

TEST_F(LinkTest, FirstFailedConnectIsRetriedOnceOnly) {
  uint16_t port;
  {
    ScriptedPeer closed(PeerMode::Chat, Quiet());
    port = closed.port();
  }
  RecordingClient client("127.0.0.1", port);
  ASSERT_TRUE(client.start());
  // A retry starts in the handler of the failure it follows, so a link at rest after two
  // failures has started no third attempt.
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isConnecting() && Errors().size() >= 2; }));
  EXPECT_EQ(Errors().size(), 2u);  // the attempt and its one retry
  EXPECT_TRUE(client.isOffline());

  ClearLog();
  ASSERT_TRUE(client.reconnect());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isConnecting() && !Errors().empty(); }));
  // The socket thread runs what it was given before it stops, so what a retry would have logged
  // is in by then.
  client.Link().shutdown();
  client.update();
  EXPECT_EQ(Errors().size(), 1u);  // no retry any more
  EXPECT_FALSE(client.isConnecting());
}

TEST_F(LinkTest, ReconnectStartsAfreshAndIgnoresTheOldSocket) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  RecordingClient client("127.0.0.1", peer.port());
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 1; }));
  peer.sendPacket({1});
  peer.closeConnection();
  ASSERT_TRUE(PumpUntil(client, [&] { return client.isOffline(); }));
  // Queued but not yet taken: gone once the link reconnects.
  ASSERT_TRUE(client.reconnect());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 2; }));
  const size_t before = client.packets.size();
  // Reconnect again at once: completions of the replaced socket must not reach the new one.
  ASSERT_TRUE(client.reconnect());
  ASSERT_TRUE(client.reconnect());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() >= 3; }));
  // Once the peer has read a packet of the client's newest connection, that connection is the
  // peer's last and its next packet goes there.
  ASSERT_TRUE(client.Link().sendData(ClientBase::pack(6, std::vector<uint8_t>{1}, 0)));
  ASSERT_TRUE(peer.waitForPid(6));
  peer.sendPacket({2, 2});  // a fresh dictionary on each side of the new connection
  ASSERT_TRUE(PumpUntil(client, [&] { return client.packets.size() == before + 1; }));
  EXPECT_EQ(client.packets.back(), (std::vector<uint8_t>{2, 2}));
  EXPECT_FALSE(client.isOffline());
}

TEST_F(LinkTest, UpdateDrainsPacketsArrivingDuringTheLoop) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  RecordingClient client("127.0.0.1", peer.port());
  peer.onPacket(3, [](ScriptedPeer& p, const peer::Received&) { p.sendPacket({20}); });
  client.onPacket = [&](const std::vector<uint8_t>& packet) {
    if (packet[0] != 10) return;
    client.Link().sendData(ClientBase::pack(3, {}, 0));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (client.Link().QueuedPackets() == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 1; }));
  peer.sendPacket({10});
  // Queued before the update that takes it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (client.Link().QueuedPackets() == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(client.Link().QueuedPackets(), 1u);
  client.update();
  ASSERT_EQ(client.packets.size(), 2u);  // the second came during the same update
  EXPECT_EQ(client.packets[1], (std::vector<uint8_t>{20}));
}

TEST_F(LinkTest, LongPingCountsOnTheSteppedClock) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  RecordingClient client("127.0.0.1", peer.port());
  client.SetPingTime(ClientBase::Now());
  EXPECT_FALSE(client.isLongPing());
  E().StepFrames(60, 1.0f);
  EXPECT_FALSE(client.isLongPing());  // exactly 60 s
  E().Step(1.0f);
  EXPECT_TRUE(client.isLongPing());
}

TEST_F(LinkTest, AHandlerThatThrowsLosesOnlyItsPacket) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  RecordingClient client("127.0.0.1", peer.port());
  client.onPacket = [](const std::vector<uint8_t>& p) {
    if (p[0] == 1) throw std::runtime_error("bad body");
  };
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 1; }));
  peer.sendPacket({1});
  peer.sendPacket({2});
  ASSERT_TRUE(PumpUntil(client, [&] { return client.packets.size() == 2; }));
  EXPECT_TRUE(ErrorContains("bad body") || !Exceptions().empty());
}

// --- closing keeps what was sent ---

// A packet of nearly a frame, numbered: a run of them holds far more than the socket buffers, so
// most are still queued when the close comes. Chat mode does not answer pid 77.
std::vector<uint8_t> Numbered(uint32_t n) {
  std::vector<uint8_t> p(60000, static_cast<uint8_t>(n * 7));
  p[0] = 77;
  for (int i = 0; i < 4; ++i) p[1 + i] = static_cast<uint8_t>(n >> (8 * i));
  return p;
}

class NetClientTest : public testing::ClientTest {};

TEST_F(NetClientTest, TheSocketThreadWritesEverySendMadeBeforeACloseOrTheShutdown) {
  constexpr uint32_t kPackets = 64;
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "shutdown" : "close");
    ScriptedPeer peer(PeerMode::Chat, Quiet());
    auto client = std::make_unique<RecordingClient>("127.0.0.1", peer.port());
    ASSERT_TRUE(client->start());
    ASSERT_TRUE(PumpUntil(*client, [&] { return !client->isOffline(); }));
    for (uint32_t n = 0; n < kPackets; ++n) ASSERT_TRUE(client->Link().sendData(Numbered(n)));
    if (destroy) {
      client.reset();
    } else {
      client->close();
      EXPECT_FALSE(client->Link().sendData(Numbered(kPackets)));  // the link is down at once
    }
    ASSERT_TRUE(peer.waitForCount(kPackets - 1, std::chrono::seconds(10))) << peer.receivedCount() << " received";
    const auto got = peer.received();
    ASSERT_EQ(got.size(), kPackets);
    for (uint32_t n = 0; n < kPackets; ++n) EXPECT_TRUE(got[n].raw == Numbered(n)) << "packet " << n;
    if (client) {
      client->update();
      EXPECT_TRUE(Errors().empty());
    }
  }
}

// A link runs on one named thread, whether its host is an address or a name (a name is looked up
// on that thread, not on a resolver thread that the lookup would start and name alike).
TEST_F(NetClientTest, ALinkHasOneNamedThreadForAnAddressOrAName) {
  ScriptedPeer peer(PeerMode::Chat, Quiet());
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    RecordingClient client(host, peer.port());
    ASSERT_TRUE(client.start());
    ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline(); }));
    client.Link().flushErrors();
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(testing::ThreadsNamed("net-link"), 1u);
  }
  EXPECT_EQ(testing::ThreadsNamed("net-link"), 0u) << "the links' threads end with them";
}

}  // namespace
}  // namespace yarv
