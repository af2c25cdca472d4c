/*
 * Runs an STClient over a loopback socket against a ScriptedPeer and checks both directions of the
 * link. Requests are read back from the peer as received packets with their 13-byte header and
 * protobuf body, while packets scripted on the peer show up as raised events, dispatch counts and
 * logged errors. A live link needs the peer first, because the client is built with the peer's
 * port. Absence is shown with a marker: a later packet goes down the same ordered stream, so
 * anything that should not have been sent or raised would have turned up before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "net/STClient.h"
#include "net/messages/replies_b.pb.h"
#include "peers/ScriptedPeer.h"
#include "tests/net/LinkPump.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::PeerMode;
using peer::PeerOptions;
using peer::Received;
using peer::ScriptedPeer;
using SurvivalTraining::STClient;
using testing::PumpUntil;

// The id takes one byte and the encoded message starts at offset 2. The byte between them is a
// parameter so that a test can vary it and show that dispatch ignores it.
std::vector<uint8_t> Packet(STS2CProtocol id, const google::protobuf::MessageLite& m, uint8_t second = 0) {
  std::vector<uint8_t> p{static_cast<uint8_t>(id), second};
  const auto body = ScriptedPeer::Encode(m);
  p.insert(p.end(), body.begin(), body.end());
  return p;
}

class STClientTest : public testing::ClientTest {
 protected:
  // A peer that does not answer by itself and a started link connected to it.
  void Connect(bool pingOnAccept = false) {
    PeerOptions o;
    o.pingOnAccept = pingOnAccept;
    o.autoLogin = false;
    peer = std::make_unique<ScriptedPeer>(PeerMode::Chat, o);
    client = std::make_unique<STClient>("127.0.0.1", peer->port());
    ASSERT_TRUE(client->start());
    // Both ends are awaited, since the client can be online before the peer has counted the
    // connection.
    ASSERT_TRUE(PumpUntil(*client, [&] { return !client->isOffline() && peer->connections() == 1; }));
  }
  // What the client sent, once `count` packets have arrived.
  std::vector<Received> Sent(size_t count) {
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a timeout the list may be shorter than asked for, so callers assert its size before
    // they index it.
    EXPECT_TRUE(peer->waitFor([&](const std::vector<Received>& rs) { return rs.size() >= count; }));
    return peer->received();
  }
  // Members are destroyed in reverse order, so the client goes before the peer it is connected to.
  std::unique_ptr<ScriptedPeer> peer;
  std::unique_ptr<STClient> client;
};

TEST_F(STClientTest, PackBuildsTheHeaderWithTheOneAtATimeChecksum) {
  // The hash's reference vectors, then a packet pinned byte by byte.
  const std::string a = "a", fox = "The quick brown fox jumps over the lazy dog";
  EXPECT_EQ(ClientBase::hashData(std::span(reinterpret_cast<const uint8_t*>(a.data()), a.size()), 0), 0xca2e9442u);
  EXPECT_EQ(ClientBase::hashData(std::span(reinterpret_cast<const uint8_t*>(fox.data()), fox.size()), 0), 0x519e91f5u);
  const std::vector<uint8_t> body{0x08, 0x07};
  // By offset: pid 13 at 0, serial 0 in 1 to 4, checksum in 5 to 8, body length 2 in 9 to 12 with
  // the lowest byte first, and the two body bytes from 13.
  EXPECT_EQ(ClientBase::pack(13, body, 0),
            (std::vector<uint8_t>{13, 0, 0, 0, 0, 0x30, 0x89, 0x4D, 0x04, 2, 0, 0, 0, 0x08, 0x07}));
}

TEST_F(STClientTest, RequestsBeforeTheConnectionWriteNothing) {
  // Built by hand because Connect would also start the client, and the first requests must be made
  // before that.
  PeerOptions o;
  o.pingOnAccept = false;
  o.autoLogin = false;
  peer = std::make_unique<ScriptedPeer>(PeerMode::Chat, o);
  client = std::make_unique<STClient>("127.0.0.1", peer->port());
  // Not started: no socket yet.
  EXPECT_FALSE(client->loginST("u", 1));
  EXPECT_FALSE(client->SendMove(3));
  EXPECT_FALSE(client->SendDataToServer(STC2SProtocol::C2S_GetBag, nullptr));
  ASSERT_TRUE(client->start());
  ASSERT_TRUE(PumpUntil(*client, [&] { return !client->isOffline(); }));
  ASSERT_TRUE(client->GetBagData());  // the marker: the stream keeps its order
  const auto got = Sent(1);
  ASSERT_EQ(got.size(), 1u);
  // Had the refused requests been kept for later, the login would have arrived first and this pid
  // would differ.
  EXPECT_EQ(got[0].pid, static_cast<uint8_t>(STC2SProtocol::C2S_GetBag));
}

TEST_F(STClientTest, RequestsPutTheirFieldsOnTheWire) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  // An empty team is valid and gives an empty body, while a null team makes the request fail. The
  // two cases must stay distinct.
  const std::vector<int32_t> none, team{4, 2};
  ASSERT_TRUE(client->SendEnterNextFloor(35, 9009));
  ASSERT_TRUE(client->SendSetTeam(&none));
  ASSERT_TRUE(client->SendBattleStart(7, &team));
  ASSERT_TRUE(client->loginST("player-1", 12));
  EXPECT_FALSE(client->SendSetTeam(nullptr));  // a failed build sends nothing
  ASSERT_TRUE(client->SendSelectEvent(8, 9002));
  // Six requests are made but five are expected. Pid 12 at index 4 shows that the failed one left
  // nothing between the login and the event selection.
  const auto got = Sent(5);
  ASSERT_EQ(got.size(), 5u);
  for (const auto& r : got) {
    EXPECT_TRUE(r.headerOk);
    EXPECT_TRUE(r.checksumOk);
    EXPECT_EQ(r.serial, 0);
  }
  pb::SurvivalC2SEnterNextFloor next;
  ASSERT_TRUE(next.ParseFromArray(got[0].body.data(), static_cast<int>(got[0].body.size())));
  EXPECT_EQ(got[0].pid, 13);
  // 0x08 is field 1 as a varint and 35 is its value; the second argument, 9009, does not reach the
  // wire.
  EXPECT_EQ(got[0].body, (std::vector<uint8_t>{0x08, 35}));  // grid_id alone
  EXPECT_EQ(got[1].pid, 9);
  EXPECT_EQ(got[1].raw, ClientBase::pack(9, {}, 0));  // body length 0
  pb::SurvivalC2SStartBattle start;
  ASSERT_TRUE(start.ParseFromArray(got[2].body.data(), static_cast<int>(got[2].body.size())));
  EXPECT_EQ(start.grid_id(), 7);
  EXPECT_EQ(std::vector<int32_t>(start.indexs().begin(), start.indexs().end()), team);
  pb::SurvivalC2SLogin login;
  ASSERT_TRUE(login.ParseFromArray(got[3].body.data(), static_cast<int>(got[3].body.size())));
  EXPECT_EQ(login.uuid(), "player-1");
  EXPECT_EQ(login.serverid(), 12);
  EXPECT_EQ(got[4].pid, 12);
}

TEST_F(STClientTest, EachPingGetsOnePingOfFifteenBytes) {
  ASSERT_NO_FATAL_FAILURE(Connect(true));
  // Moves the clock on, so that the ping time checked below is not simply a zero start value.
  E().StepFrames(3, 0.5f);
  peer->sendPacket({0, 9, 0xFF, 0xFF, 0xFF});  // any body: not parsed
  int64_t before = 0;
  // Two pings are due: the one the peer sends on accept and the one with a body. The count lookup
  // comes first because at() throws until a first ping has been dispatched.
  ASSERT_TRUE(PumpUntil(*client, [&] {
    before = client->DispatchedPackets().count(0) ? client->DispatchedPackets().at(0) : 0;
    return before == 2;
  }));
  EXPECT_EQ(client->PingTime(), E().Time().unscaledTime);
  ASSERT_TRUE(client->GetCardsData());  // the marker
  const auto got = Sent(3);
  ASSERT_EQ(got.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(got[static_cast<size_t>(i)].raw, ClientBase::pack(0, {}, 0));
    // An empty body leaves the 13 header bytes; the 2 added here bring the total on the wire to
    // 15.
    EXPECT_EQ(got[static_cast<size_t>(i)].raw.size() + 2, 15u);
  }
  EXPECT_EQ(got[2].pid, 4);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(STClientTest, DispatchReadsTheIdAndSkipsTheSecondByte) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<int32_t> logins;
  std::vector<std::pair<int32_t, int32_t>> moves;
  client->OnSTLogin.Add(STClient::POnSTLogin::Lambda([&](int32_t r) { logins.push_back(r); }));
  client->OnSTMove.Add(STClient::POnSTMove::Lambda(
      [&](const pb::SurvivalS2COpen& m) { moves.emplace_back(m.result(), m.grid_id()); }));
  pb::SurvivalS2CLogin ok, refused;
  refused.set_result(108);
  pb::SurvivalS2COpen open;
  open.set_grid_id(14);
  peer->sendPacket(Packet(STS2CProtocol::S2C_Login, ok));
  // Were the id read as 16 bits with the low byte first, 0xA5 would add 42240 to it and the login
  // would not be recognised.
  peer->sendPacket(Packet(STS2CProtocol::S2C_Login, refused, 0xA5));
  peer->sendPacket(Packet(STS2CProtocol::S2C_Open, open, 0x00));
  peer->sendPacket(Packet(STS2CProtocol::S2C_Open, open, 0xFF));
  peer->sendPacket({34, 0, 0x08, 0x01});   // no such id
  peer->sendPacket({255, 0});
  peer->sendPacket(Packet(STS2CProtocol::S2C_Logout, pb::SurvivalS2CLogout()));
  peer->sendPacket(Packet(STS2CProtocol::S2C_Login, ok));
  // The last packet sent is a third login, so once it is raised all the earlier packets have been
  // handled, the unknown ids included.
  ASSERT_TRUE(PumpUntil(*client, [&] { return logins.size() == 3; }));
  EXPECT_EQ(logins, (std::vector<int32_t>{0, 108, 0}));
  EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{0, 14}, {0, 14}}));
  EXPECT_EQ(client->DispatchedPackets().count(34), 0u);
  EXPECT_EQ(client->DispatchedPackets().at(2), 1);
  // An unknown id is dropped without an error in the log.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(STClientTest, TwoPacketsOfOneIdInOneUpdateRaiseTwiceInOrder) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<int32_t> cells;
  client->OnSTGridStatusChange.Add(
      STClient::POnSTGridStatusChange::Lambda([&](const pb::S_MapGridInfo& m) { cells.push_back(m.id()); }));
  pb::S_MapGridInfo a, b;
  a.set_id(3);
  b.set_id(4);
  peer->pushMany({Packet(STS2CProtocol::S2C_GridStatusChange, a), Packet(STS2CProtocol::S2C_GridStatusChange, b)});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Waits on the queue without updating the client, because an update here could dispatch the
  // first packet before the second is in. The deadline keeps a lost packet from hanging the test;
  // the check on cells then fails.
  while (client->Link().QueuedPackets() < 2 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  client->update();
  EXPECT_EQ(cells, (std::vector<int32_t>{3, 4}));
}

TEST_F(STClientTest, AMessageWithoutSubscribersIsNotReplayed) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  pb::SurvivalS2CSurvivalEnd end;
  end.set_score(77);
  peer->sendPacket(Packet(STS2CProtocol::S2C_SurvivalEnd, end));
  // The first message must be dispatched before the handler is added, otherwise the handler could
  // receive 77 as well.
  ASSERT_TRUE(PumpUntil(*client, [&] { return client->DispatchedPackets().count(28) == 1; }));
  std::vector<int32_t> scores;
  client->OnSTSurvivalEnd.Add(
      STClient::POnSTSurvivalEnd::Lambda([&](const pb::SurvivalS2CSurvivalEnd& m) { scores.push_back(m.score()); }));
  end.set_score(78);
  peer->sendPacket(Packet(STS2CProtocol::S2C_SurvivalEnd, end));
  ASSERT_TRUE(PumpUntil(*client, [&] { return client->DispatchedPackets().at(28) == 2; }));
  EXPECT_EQ(scores, std::vector<int32_t>{78});
}

TEST_F(STClientTest, ShortAndBrokenPacketsAreLoggedAndDropped) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  std::vector<int32_t> bags;
  client->OnSTGetBag.Add(
      STClient::POnSTGetBag::Lambda([&](const pb::SurvivalS2CGetBag& m) { bags.push_back(m.infos_size()); }));
  pb::SurvivalS2CGetBag bag;
  bag.add_infos()->set_id(90000101);
  peer->sendPacket({5});                      // one byte: no body
  // 0x0A opens a field with a length, 0x7F claims 127 bytes, and only one follows.
  peer->sendPacket({5, 0, 0x0A, 0x7F, 0x08});  // a field longer than the body
  peer->sendPacket({1, 0, 0xFF});              // a truncated varint
  peer->sendPacket(Packet(STS2CProtocol::S2C_GetBag, bag));
  // The good bag is sent last, so its arrival means the three bad packets are done with. They
  // neither raised the event nor closed the link.
  ASSERT_TRUE(PumpUntil(*client, [&] { return !bags.empty(); }));
  EXPECT_EQ(bags, std::vector<int32_t>{1});
  const auto errors = Errors();
  // The one-byte packet fails before any parsing and logs one line, while the two undecodable
  // bodies log two each: 1 + 2 + 2 = 5.
  EXPECT_EQ(errors.size(), 3u + 2u);  // each bad packet, and the parser's own line for the two bodies
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("has no id and body") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("onGetSTBagData") != std::string::npos; }));
}

}  // namespace
}  // namespace yarv
