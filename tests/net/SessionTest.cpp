/*
 * Runs a Client against a ScriptedPeer on the local machine and checks the session layer: serial
 * numbers, login and relogin, enciphered proxies, sub-packages, faults and delays. Apart from the
 * last test, which hands packets to InvokeProto itself, each test calls Start() to bring up both
 * ends and usually Login() to get a session. It then lets one end send and pumps the client until
 * a condition holds. Listeners of the fixture fill logins, recvPids and dayChanges, which the
 * tests read afterwards. The two ends count their packets separately: the client's serials start
 * at 0, the peer's at 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"
#include "tests/net/ConnectorSession.h"
#include "tests/net/LinkPump.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::PeerMode;
using peer::PeerOptions;
using peer::Received;
using peer::ScriptedPeer;
using testing::PumpUntil;

class SessionTest : public testing::ConnectorSessionTest {
 protected:
  // The proxied data is nothing but the 16-bit game id 0x000E, low byte first. The client counts
  // it in dayChanges, which makes it a cheap marker that dispatch still works after whatever a
  // test did before.
  std::vector<uint8_t> DayChangedProxyPacket(int32_t serial) {
    pb::CS2CProxy proxy;
    // The explicit length keeps the zero byte; converted from a plain C string, the data would end
    // after 0x0E and be one byte short of an id.
    proxy.set_data(std::string("\x0E\x00", 2));
    return ClientBase::pack(3, ScriptedPeer::Encode(proxy), serial);
  }
  // Matches a part of a logged error, so a test can name just the stable piece of a message, such
  // as orderSerial, and can also assert that it is absent.
  bool LogHas(const std::string& part) {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

// On a fresh connection the client's ping answer takes serial 0 and its login 1. The peer's three
// packets take 1, 2 and 3, so the next one the client expects is 4.
TEST_F(SessionTest, HandshakeLoginAndSerialsOfANewConnection) {
  std::vector<std::tuple<int32_t, std::string, std::string>> connectorLogins;
  Start();
  // Added before Login, because the connector's reply is dispatched while Login waits.
  client->OnLoginToConnector.Add(engine::Delegate<int32_t, std::string, std::string>::Lambda(
      [&](int32_t r, std::string a, std::string s) { connectorLogins.emplace_back(r, a, s); }));
  Login();
  ASSERT_EQ(connectorLogins.size(), 1u);
  EXPECT_EQ(connectorLogins[0], std::make_tuple(1, std::string("account-1"), std::string("session-7f3a")));
  EXPECT_EQ(client->SessionID(), "session-7f3a");
  EXPECT_EQ(logins[0], (std::array<bool, 3>{true, true, false}));

  const auto got = peer->received();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].pid, 0);
  EXPECT_EQ(got[0].serial, 0);
  EXPECT_EQ(got[1].pid, 1);
  EXPECT_EQ(got[1].serial, 1);
  pb::CC2SLogin req;
  ASSERT_TRUE(req.ParseFromArray(got[1].body.data(), static_cast<int>(got[1].body.size())));
  EXPECT_EQ(req.identifycode(), "secret-code");
  EXPECT_EQ(req.devicedesc(), "device-xyz");
  EXPECT_EQ(req.server_id(), 7);
  for (const auto& r : got) EXPECT_TRUE(r.serialInOrder && r.checksumOk);
  // Ping (1), login reply (2), proxied game login (3).
  EXPECT_EQ(client->ServerSerial(), 4);
  // The login sent the code and the device text and got the session back; none of the three may
  // show up in a logged error.
  for (const auto& e : Errors()) {
    EXPECT_EQ(e.find("secret-code"), std::string::npos);
    EXPECT_EQ(e.find("session-7f3a"), std::string::npos);
    EXPECT_EQ(e.find("device-xyz"), std::string::npos);
  }
}

// With a limit of 2 and, say, five packets received, the recording holds the last two and first is
// 3, the number already dropped. That is why first plus the kept size gives the full count.
TEST_F(SessionTest, ThePeersRecordingKeepsTheNewestPacketsAndCountsThemAll) {
  PeerOptions o;
  o.recordLimit = 2;
  Start(o);
  Login();
  for (int i = 0; i < 3; ++i) {  // pings, answered also past the limit
    // The count goes on growing past the limit, so it can mark progress where the size of the
    // recording would stay at 2.
    const size_t before = peer->receivedCount();
    peer->sendConnector(0, {});
    ASSERT_TRUE(Pump([&] { return peer->receivedCount() > before; })) << i;
  }
  size_t first = 0;
  const auto kept = peer->received(&first);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_GE(peer->receivedCount(), 5u) << "the first ping answer, the login and three answers";
  EXPECT_EQ(first + kept.size(), peer->receivedCount());
  EXPECT_EQ(kept.back().pid, 0) << "the newest is the last ping's answer";
  // Asks for at least four packets while only two are kept, so the wait has to go by the count and
  // not by the recording.
  EXPECT_TRUE(peer->waitForCount(peer->receivedCount() - 1));
}

// The three flags follow the game server's reply: result 2 without a role gives false, false,
// true, against true, true, false for an ordinary login.
TEST_F(SessionTest, LoginResultsAsTheGameServerGivesThem) {
  PeerOptions o;
  o.gameLoginResult = 2;
  o.gameCreated = false;
  Start(o);
  Login();
  EXPECT_EQ(logins[0], (std::array<bool, 3>{false, false, true}));
}

// Follows one account from a login without a role (true, false, false) to a later login that finds
// the role (true, true, false).
TEST_F(SessionTest, ANewAccountsRoleIsCreatedOnceUnderAGoodFreeName) {
  PeerOptions o;
  o.newRole = true;
  o.pushPlayer = true;
  Start(o);
  std::vector<int32_t> results;
  std::vector<std::string> records;
  client->OnCreate.Add(engine::Delegate<int32_t>::Lambda([&](int32_t r) { results.push_back(r); }));
  client->OnGetPlayer.Add(engine::Delegate<int32_t, const pb::PlayerInfo*>::Lambda(
      [&](int32_t, const pb::PlayerInfo* info) { records.push_back(info ? info->name() : "?"); }));
  Login();
  EXPECT_EQ(logins[0], (std::array<bool, 3>{true, false, false}));
  // 0 taken (any case), 2 too short or too long, 3 a bad character, 1 created (trimmed); then
  // 2 again: the account holds its role.
  const struct {
    const char* name;
    int32_t result;
  } cases[] = {{"hero", 0},   {"ab", 2}, {"a_very_long_name_x", 2}, {"ab c", 3},
               {"N\xC3\xB6va", 3}, {" Nova_1 ", 1}, {"Other_2", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = results.size();
    // True for the bad names as well: the client sends the request as it is, and the verdict comes
    // back through OnCreate. Waiting for results to grow ties each verdict to its own name.
    ASSERT_TRUE(client->create(c.name, 0));
    ASSERT_TRUE(Pump([&] { return results.size() > before; }));
    EXPECT_EQ(results.back(), c.result);
  }
  ASSERT_TRUE(Pump([&] { return !records.empty(); }));
  EXPECT_EQ(records, std::vector<std::string>{"Nova_1"}) << "the record only once the role exists";
  // The next login finds the role.
  client->close();
  // Emptied so that logins[0] below is the second login and not the one made without a role.
  logins.clear();
  ASSERT_TRUE(client->start());
  ASSERT_TRUE(Pump([&] { return client->isOk(); }));
  Login();
  EXPECT_EQ(logins[0], (std::array<bool, 3>{true, true, false}));
}

TEST_F(SessionTest, RefusedArgumentsSendNothing) {
  Start();
  // The answer to the first ping may still be on its way when Start returns; waiting for it keeps
  // it from being counted as something the refused calls sent.
  ASSERT_TRUE(peer->waitForPid(0));
  const size_t before = peer->receivedCount();
  EXPECT_FALSE(client->login("", "c", 1, "d"));
  EXPECT_FALSE(client->relogin("", 1, "d"));
  EXPECT_FALSE(client->selectRole(""));
  EXPECT_FALSE(client->sendDataToLogic(std::span<const uint8_t>()));
  EXPECT_FALSE(client->getChatServerInfo());  // no session yet: nothing can be enciphered
  EXPECT_EQ(client->ClientSerial(), 1);       // only the ping answer took one
  // Packets arrive in the order they were sent, so anything a refused call had sent would reach
  // the peer ahead of this round trip's answer and raise the count by more than one.
  ASSERT_TRUE(testing::RoundTrip(*client, *peer));
  EXPECT_EQ(peer->receivedCount(), before + 1);  // the round trip's answer alone
  EXPECT_EQ(peer->received().back().pid, 0);
}

// ServerSerial goes step by step: 2 after Start, still 2 after the ping numbered 3 is dropped, 3
// after the ping that carries 2, and 4 after the round trip. If a wrong serial moved the
// expectation, one bad packet would make the good ones behind it fail.
TEST_F(SessionTest, WrongSerialIsDroppedAndTheExpectationStays) {
  PeerOptions o;
  o.autoLogin = false;
  Start(o);  // the first ping took serial 1
  ASSERT_EQ(client->ServerSerial(), 2);
  peer->sendConnectorWithSerial(0, 3, {});
  peer->sendConnector(0, {});  // carries 2
  // Three, because recvPids records the dropped ping too; the handled pings alone would be two.
  ASSERT_TRUE(Pump([&] { return recvPids.size() == 3; }));
  EXPECT_TRUE(LogHas("Server orderSerial: 3/2"));
  EXPECT_EQ(client->ServerSerial(), 3);
  ASSERT_TRUE(peer->waitFor([](const std::vector<Received>& rs) { return rs.size() == 2; }));
  ASSERT_TRUE(testing::RoundTrip(*client, *peer));  // a ping carrying 3, answered
  EXPECT_EQ(peer->receivedCount(), 3u);  // the dropped ping was not answered
  EXPECT_EQ(client->ServerSerial(), 4);

  // A pid without handler is neither checked nor dispatched.
  peer->sendConnectorWithSerial(9, 77, {});
  // Serial 4 is what the client expected before the packet numbered 77 came, so its dispatch shows
  // that the pid without handler left the expectation alone.
  peer->sendPacket(DayChangedProxyPacket(4));
  ASSERT_TRUE(Pump([&] { return dayChanges == 1; }));
  // Entries 0 to 3 are the first ping, the dropped one, the one carrying 2 and the round trip's,
  // so the pid without handler is entry 4.
  EXPECT_EQ(recvPids[4], 9);
}

// The connector may or may not count its relogin packet in its own numbering, and the client has
// to accept the packet after it in both cases. Each pass starts afresh, logs in, reconnects and
// logs in again by session.
TEST_F(SessionTest, ReconnectResetsSerialsAndReloginWorksWithEitherNumbering) {
  for (bool numbered : {false, true}) {
    SCOPED_TRACE(numbered);
    PeerOptions o;
    o.sendReLoginPacket = true;
    o.reLoginPacketTakesSerial = numbered;
    logins.clear();
    Start(o);
    Login();
    ASSERT_TRUE(client->reconnect());
    EXPECT_FALSE(client->isOk());
    // Both counters are back at once, before the new link is up; otherwise the first ping on it,
    // numbered 1, would not match.
    EXPECT_EQ(client->ClientSerial(), 0);
    EXPECT_EQ(client->ServerSerial(), 1);
    ASSERT_TRUE(Pump([&] { return client->isOk(); }));
    ASSERT_TRUE(client->relogin(client->SessionID(), 7, "device-xyz"));
    ASSERT_TRUE(Pump([&] { return logins.size() == 2; }));
    EXPECT_EQ(logins[1][0], true);
    const auto got = peer->received();
    EXPECT_EQ(got.back().pid, 2);
    // The ping answer took 0 on the second connection, so the relogin request is number 1 there,
    // just as the login was on the first.
    EXPECT_EQ(got.back().serial, 1);
    EXPECT_EQ(got.back().connection, 2);
    // Traffic goes on after the relogin packet, however the connector numbered it.
    peer->sendProxyData({0x0E, 0x00});
    ASSERT_TRUE(Pump([&] { return dayChanges >= 1; }));
    // Zeroed so that the wait in the second pass cannot be met by the message of the first.
    dayChanges = 0;
    EXPECT_FALSE(LogHas("orderSerial"));
  }
}

// The peer numbers its players by login: the first gets session-1 and player-1, the second
// session-2 and player-2. With two logins made, session-9 belongs to nobody.
TEST_F(SessionTest, WithManyConnectionsEveryLoginIsAPlayerOfItsOwnFoundAgainByItsSession) {
  PeerOptions o;
  o.manyConnections = true;
  o.pushPlayer = true;
  Start(o);
  struct Seen {
    std::vector<std::string> sessions, uuids;
    std::vector<bool> logins;
  };
  // The listeners write through a reference to seen, so the record has to be alive whenever they
  // are raised; second is declared before other and is therefore destroyed after it.
  const auto watch = [](Client& c, Seen& seen) {
    c.OnLoginToConnector.Add(engine::Delegate<int32_t, std::string, std::string>::Lambda(
        [&seen](int32_t, std::string, std::string session) { seen.sessions.push_back(session); }));
    c.OnGetPlayer.Add(engine::Delegate<int32_t, const pb::PlayerInfo*>::Lambda(
        [&seen](int32_t, const pb::PlayerInfo* info) { seen.uuids.push_back(info ? info->uuid() : "?"); }));
    c.OnLogin.Add(engine::Delegate<bool, bool, bool>::Lambda([&seen](bool ok, bool, bool) { seen.logins.push_back(ok); }));
  };
  Seen first, second;
  watch(*client, first);
  Login();
  ASSERT_TRUE(Pump([&] { return !first.uuids.empty(); }));
  Client other("127.0.0.1", peer->port());
  watch(other, second);
  ASSERT_TRUE(other.start());
  ASSERT_TRUE(PumpUntil(other, [&] { return other.isOk(); }));
  ASSERT_TRUE(other.login("secret-code", "chan", 7, "device-xyz"));
  ASSERT_TRUE(PumpUntil(other, [&] { return !second.uuids.empty(); }));
  EXPECT_EQ(first.sessions, std::vector<std::string>{"session-1"});
  EXPECT_EQ(first.uuids, std::vector<std::string>{"player-1"});
  EXPECT_EQ(second.sessions, std::vector<std::string>{"session-2"});
  EXPECT_EQ(second.uuids, std::vector<std::string>{"player-2"});
  EXPECT_EQ(peer->connections(), 2) << "the second login left the first connection open";
  // A relogin on a new link finds the player of its session; an unknown session is refused.
  for (const auto& [session, ok] : {std::pair{std::string("session-1"), true}, {std::string("session-9"), false}}) {
    SCOPED_TRACE(session);
    // Makes logins[0] the answer to this pass's relogin, not the result of the first login or of
    // the pass before.
    first.logins.clear();
    ASSERT_TRUE(client->reconnect());
    ASSERT_TRUE(Pump([&] { return client->isOk(); }));
    // True for the unknown session too: the request does go out, and the refusal arrives later as
    // false in OnLogin.
    ASSERT_TRUE(client->relogin(session, 7, "device-xyz"));
    ASSERT_TRUE(Pump([&] { return !first.logins.empty(); }));
    EXPECT_EQ(first.logins[0], ok);
  }
}

TEST_F(SessionTest, ProxiesAreEncipheredWithExactBytes) {
  Start();
  Login();
  ASSERT_TRUE(client->getChatServerInfo());
  ASSERT_TRUE(client->sendDataToLogic(C2SProtocol::C2S_GetCardPushes, std::span<const uint8_t>()));
  const uint8_t one[4] = {1, 0, 0, 0};
  ASSERT_TRUE(client->sendDataToLogic(C2SProtocol::C2S_GetActivityDungeons, one));
  // 64 is 0x40, the id of the last of the three requests. They arrive in order, so the other two
  // are in the recording by then.
  ASSERT_TRUE(peer->waitForProxy(64));
  const auto got = peer->received();
  std::vector<Received> proxies;
  for (const auto& r : got)
    if (r.pid == 3) proxies.push_back(r);
  ASSERT_EQ(proxies.size(), 3u);
  for (const auto& r : proxies) {
    EXPECT_TRUE(r.checksumOk);
    EXPECT_TRUE(r.serialInOrder);
    EXPECT_NE(r.raw, r.plain);  // enciphered from byte 9 on
    EXPECT_TRUE(std::equal(r.raw.begin(), r.raw.begin() + 9, r.plain.begin()));
  }
  EXPECT_EQ(proxies[0].proxyData, (std::vector<uint8_t>{0x05, 0x00}));
  // The proxy message in protobuf form: tag 0x0A for field 1 with a length, length 2, then the id
  // 0x0005 with its low byte first.
  EXPECT_EQ(proxies[0].body, (std::vector<uint8_t>{0x0A, 0x02, 0x05, 0x00}));
  EXPECT_EQ(proxies[1].proxyData, (std::vector<uint8_t>{0x3B, 0x00}));
  // Id 0x0040, then the four body bytes exactly as passed in, with no length between them.
  EXPECT_EQ(proxies[2].proxyData, (std::vector<uint8_t>{0x40, 0x00, 0x01, 0x00, 0x00, 0x00}));

  // A resend changes exactly the serial.
  const auto packet = client->pack_encode(3, std::vector<uint8_t>{0x0A, 0x02, 0x05, 0x00}, 99);
  ASSERT_TRUE(client->resendDataToConnector(packet));
  ASSERT_TRUE(peer->waitFor([&](const std::vector<Received>& rs) { return rs.size() == got.size() + 1; }));
  const auto resent = peer->received().back().raw;
  ASSERT_EQ(resent.size(), packet.size());
  for (size_t i = 0; i < packet.size(); ++i)
    if (i < 1 || i > 4) {
      EXPECT_EQ(resent[i], packet[i]) << i;
    }
  EXPECT_TRUE(peer->received().back().serialInOrder);
}

TEST_F(SessionTest, SubPackagesAreReassembledAndBrokenOnesDropped) {
  Start();
  Login();
  pb::CS2CProxy proxy;
  proxy.set_data(std::string("\x0E\x00", 2));
  // The inner packet has serial 0, which the client would not expect at this point, and is
  // dispatched all the same once whole: the serials that count are those of the packets carrying
  // the pieces.
  const auto inner = ClientBase::pack(3, ScriptedPeer::Encode(proxy), 0);
  peer->sendSubPackages(inner, 3, 41);
  ASSERT_TRUE(Pump([&] { return dayChanges == 1; })) << ::testing::PrintToString(Errors());

  // A ping in pieces refreshes PingTime and is answered.
  E().StepFrames(30, 1.0f);
  const size_t before = peer->receivedCount();
  peer->sendSubPackages(ClientBase::pack(0, {}, 0), 5, 42);
  ASSERT_TRUE(Pump([&] { return peer->receivedCount() > before; }));
  EXPECT_EQ(peer->received().back().pid, 0);
  EXPECT_EQ(client->PingTime(), E().Time().unscaledTime);

  // A lost piece: logged, and the rest is never dispatched.
  ClearLog();
  peer->sendSubPackages(inner, 3, 43, 2);
  // A sequence that never ends holds nothing back.
  peer->sendSubPackages(inner, 3, 44, -1, true);
  // An ordinary message behind the two broken sequences. A count of exactly 2 means that neither
  // of them was dispatched and that neither upset the serials.
  peer->sendProxyData({0x0E, 0x00});
  ASSERT_TRUE(Pump([&] { return dayChanges == 2; }));
  EXPECT_TRUE(LogHas("subpackage err , RecvsubID = 43,RecvSubNum = 1, extend subID = 43, subNum = 3"));
  EXPECT_EQ(dayChanges, 2);

  // A reply too large for one frame travels in sub-packages by itself.
  pb::GSS2CSelectRole roles;
  // The names alone take 68890 bytes: 10 of 11 bytes, 90 of 12, 900 of 13 and 4000 of 14. Checking
  // the last name as well as the number shows that the end of the reply arrived too.
  for (int i = 0; i < 5000; ++i) roles.add_accounts("role-name-" + std::to_string(i));
  std::vector<std::string> names;
  client->OnSelectRole.Add(engine::Delegate<std::vector<std::string>>::Lambda(
      [&](std::vector<std::string> n) { names = std::move(n); }));
  peer->sendProxy(2, roles);
  ASSERT_TRUE(Pump([&] { return !names.empty(); }));
  ASSERT_EQ(names.size(), 5000u);
  EXPECT_EQ(names[4999], "role-name-4999");
}

TEST_F(SessionTest, TextMessageRoundTrip) {
  Start();
  Login();
  // The peer sends the content back unread, so what the handler gets is the client's own writing
  // after a trip through the proxy in both directions.
  peer->onProxy(4, [](ScriptedPeer& p, const Received& r) {
    pb::GSC2STextProtocol req;
    // Steps over the 16-bit id in front of the message; the subtraction needs proxyData to hold at
    // least those two bytes.
    req.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size() - 2));
    pb::GSS2CTextProtocol reply;
    reply.set_content(req.content());
    p.sendProxy(4, reply);
  });
  std::string gotName;
  std::vector<TextProtocolData> values;
  client->registerTextProtocol("echo", [&](const std::string& n, const std::vector<TextProtocolData>& v) {
    gotName = n;
    values = v;
  });
  TextProtocol message("echo");
  message.push(int32_t{42});
  message.push(std::string_view("hi"));
  ASSERT_TRUE(client->sendTextProtocol(message));
  ASSERT_TRUE(Pump([&] { return !gotName.empty(); }));
  EXPECT_EQ(gotName, "echo");
  ASSERT_EQ(values.size(), 2u);
}

TEST_F(SessionTest, InjectedFaultsLeaveTheClientRunning) {
  Start();
  Login();
  struct Fault {
    const char* name;
    std::function<void()> send;
  };
  // The first body announces 5 bytes for field 1 and brings 2. The second has id 1 and then a lone
  // field tag without its value. The third is too short to hold an id.
  const std::vector<Fault> faults = {
      {"truncated proxy body", [&] { peer->sendConnector(3, {0x0A, 0x05, 0x0E, 0x00}); }},
      {"truncated reply message", [&] { peer->sendProxyData({0x01, 0x00, 0x08}); }},
      {"proxy data under 2 bytes", [&] { peer->sendProxyData({0x0E}); }},
      {"unknown game id", [&] { peer->sendProxyData({0xF0, 0x7F, 1, 2}); }},
      {"unknown connector pid", [&] { peer->sendConnector(200, {1, 2, 3}); }},
      {"zero-length payload", [&] { peer->sendRawBytes({2, 0}); }},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    const int before = dayChanges;
    f.send();
    // A good message after each fault: a rise of exactly one shows that the fault itself raised no
    // day change and that the serials still match.
    peer->sendProxyData({0x0E, 0x00});
    ASSERT_TRUE(Pump([&] { return dayChanges == before + 1; }));
    EXPECT_FALSE(client->isOffline());
  }
  // An undecodable frame takes the link down, but what arrived whole before it is handled.
  peer->sendProxyData({0x0E, 0x00});
  peer->sendUndecodableFrame();
  ASSERT_TRUE(Pump([&] { return client->isOffline(); }));
  client->update();
  // One day change for each of the six faults plus the one sent just ahead of the undecodable
  // frame, seven in all.
  EXPECT_EQ(dayChanges, static_cast<int>(faults.size()) + 1);
}

TEST_F(SessionTest, DelayedRepliesArriveLateWholeAndInOrder) {
  using namespace std::chrono;
  PeerOptions o;
  o.replyDelayMs = 150;
  // Read before Start, which returns only after the first ping was handled, so the held ping is
  // part of the measured time.
  const auto t0 = steady_clock::now();
  Start(o);  // the first ping is held back too
  EXPECT_GE(steady_clock::now() - t0, milliseconds(150));
  Login();

  // A burst written while the fault is on, then more once it is off: nothing overtakes the held
  // frames, so every serial still matches, and a long wait in client time changes nothing.
  peer->setReplyDelay(milliseconds(200));
  // Taken before the first write, so the 200 ms checked below are a lower bound however slowly the
  // test itself runs.
  const auto t1 = steady_clock::now();
  for (int i = 0; i < 3; ++i) peer->sendProxyData({0x0E, 0x00});
  peer->setReplyDelay(milliseconds(0));
  peer->sendConnector(0, {});
  peer->sendProxyData({0x0E, 0x00});
  client->update();
  // Lets 50 seconds of client time pass (10 frames of 5) while hardly any real time does, so
  // timing that goes by client time would show up as a long ping or a lost link.
  E().StepFrames(10, 5.0f);
  ASSERT_TRUE(Pump([&] { return dayChanges == 4; }));
  EXPECT_GE(steady_clock::now() - t1, milliseconds(200));
  // The proxied message was written after the ping, so pid 3 at the end means that the order was
  // kept.
  EXPECT_EQ(recvPids.back(), 3);
  EXPECT_FALSE(LogHas("orderSerial"));
  EXPECT_FALSE(client->isOffline());
  EXPECT_FALSE(client->isLongPing());  // the held ping counted once it arrived
}

TEST_F(SessionTest, CountedOnceAnswersEachRequestOnce) {
  PeerOptions o;
  o.chatPort = 4321;
  Start(o);
  Login();
  // Two waiters for two requests. When calls reaches 2 both have been served, nothing is pending,
  // and the event has no listener left, so the helper has taken its own away.
  CountedOnce<std::string, int32_t> once(client->OnChatServerInfoGot);
  int calls = 0;
  once.once([&](std::string h, int32_t p) {
    EXPECT_EQ(h, "127.0.0.1");
    EXPECT_EQ(p, 4321);
    ++calls;
  });
  once.once([&](std::string, int32_t) { ++calls; });
  ASSERT_TRUE(client->getChatServerInfo());
  ASSERT_TRUE(client->getChatServerInfo());
  ASSERT_TRUE(Pump([&] { return calls == 2; }));
  EXPECT_EQ(once.pending(), 0u);
  EXPECT_TRUE(client->OnChatServerInfoGot.Empty());
}

TEST_F(SessionTest, SendSuccessIsRaisedOnTheMainThread) {
  Start();
  int sent = 0;
  const auto main = std::this_thread::get_id();
  // The thread id is captured here, on the thread that runs the test and pumps the client. The
  // listener goes in before Login so that the sends of the login count.
  client->OnSendProtocolSuccess.Add(engine::Delegate<>::Lambda([&] {
    EXPECT_EQ(std::this_thread::get_id(), main);
    ++sent;
  }));
  Login();
  ASSERT_TRUE(Pump([&] { return sent >= 1; }));
}

// Packets handed straight to an unconnected client, as the pump would.
TEST_F(SessionTest, ResetSessionForgetsSerialsSessionAndAssembly) {
  Client c("127.0.0.1", 0);
  // There is no start() in this test, so the dispatch tables are filled by hand; InvokeProto needs
  // them to find the handlers.
  c.initProtocols();
  c.OnDayChanged.Add(engine::Delegate<>::Lambda([this] { ++dayChanges; }));
  pb::CS2CProxy proxy;
  proxy.set_data(std::string("\x0E\x00", 2));
  const auto inner = ClientBase::pack(3, ScriptedPeer::Encode(proxy), 0);
  // Cuts the inner packet in two: number 0 is the first half, any other number the rest, including
  // the odd byte if there is one. The serial belongs to the carrying packet, so a half can be
  // replayed after a reset under a number the client accepts.
  const auto piece = [&](int32_t serial, int32_t num, bool end) {
    pb::ReqSubPackage p;
    p.set_sub_id(0);
    p.set_cur_num(num);
    p.set_end(end);
    const size_t half = inner.size() / 2;
    p.set_data(num == 0 ? std::string(inner.begin(), inner.begin() + half) : std::string(inner.begin() + half, inner.end()));
    return ClientBase::pack(4, ScriptedPeer::Encode(p), serial);
  };
  pb::CS2CLogin login;
  login.set_result(1);
  login.set_session("session-1");
  c.InvokeProto(ClientBase::pack(0, {}, 1));  // a ping: logged in
  c.InvokeProto(ClientBase::pack(1, ScriptedPeer::Encode(login), 2));
  c.InvokeProto(piece(3, 0, false));
  ASSERT_TRUE(c.isOk());
  ASSERT_EQ(c.SessionID(), "session-1");
  ASSERT_EQ(c.ServerSerial(), 4);

  c.ResetSession();
  EXPECT_FALSE(c.isOk());
  EXPECT_EQ(c.SessionID(), "");
  EXPECT_EQ(c.ClientSerial(), 0);
  EXPECT_EQ(c.ServerSerial(), 1);
  const std::vector<uint8_t> body{1, 0, 0, 0};
  EXPECT_FALSE(c.sendDataToLogic(C2SProtocol::C2S_GetActivityDungeons, body));  // no session to encipher with

  // The half assembled before the reset is gone: its second half alone is not dispatched.
  c.InvokeProto(piece(1, 1, true));
  EXPECT_EQ(dayChanges, 0);
  EXPECT_TRUE(LogHas("ended without all its pieces"));
  // The dispatch tables stay: a whole sequence goes through, numbered from 1 again.
  c.InvokeProto(piece(2, 0, false));
  // The lone piece above used up serial 1 although it was dropped; these two take 2 and 3, which
  // leaves 4 as the next.
  c.InvokeProto(piece(3, 1, true));
  EXPECT_EQ(dayChanges, 1);
  EXPECT_EQ(c.ServerSerial(), 4);

  // A reconnect forgets a half-assembled sub-package too.
  c.InvokeProto(piece(4, 0, false));
  // Called for its effect on the state, not for a link: the expectation returns to 1 and the half
  // stored under serial 4 is forgotten, so the second half completes nothing.
  c.reconnect();
  c.InvokeProto(piece(1, 1, true));
  EXPECT_EQ(dayChanges, 1);
}

}  // namespace
}  // namespace yarv
