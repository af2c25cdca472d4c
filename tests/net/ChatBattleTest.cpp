/*
 * Drives the chat and battle clients against a scripted peer on a local port and checks both
 * sides: the packets the peer collected and the events the clients raised. Each test adds its
 * handlers before start(), pumps the client until a condition on the peer or on captured locals
 * holds, and only then reads results. The peer's packets are compared by index, so the tests
 * control or count what can arrive ahead of the packet they look at.
 */
#include <gtest/gtest.h>

#include "net/BattleClient.h"
#include "net/ChatClient.h"
#include "net/messages/session.pb.h"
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
using testing::PumpUntil;

class ChatBattleTest : public testing::ClientTest {};

TEST_F(ChatBattleTest, ChatPingLoginAndRequests) {
  ScriptedPeer peer(PeerMode::Chat);
  ChatClient client("127.0.0.1", peer.port());
  std::vector<int32_t> logins;
  client.OnChatLogin.Add(engine::Delegate<int32_t>::Lambda([&](int32_t r) { logins.push_back(r); }));
  ASSERT_TRUE(client.start());
  // The clock has moved on before the ping is pumped, so PingTime is compared with the current
  // time and not with the time at start.
  E().StepFrames(5, 1.0f);
  ASSERT_TRUE(PumpUntil(client, [&] { return peer.receivedCount() >= 1; }));  // the ping answer
  EXPECT_EQ(client.PingTime(), E().Time().unscaledTime);
  ASSERT_TRUE(client.loginChat("u1", "name", "g1", "guild", 3));
  ASSERT_TRUE(client.chatJoinGuild("a", "b"));
  // Two directions are awaited: the login reply at the client, and at the peer the ping answer,
  // the login and the guild join. Three packets make got[2] below a valid index.
  ASSERT_TRUE(PumpUntil(client, [&] { return !logins.empty() && peer.receivedCount() >= 3; }));
  EXPECT_EQ(logins[0], 1);
  const auto got = peer.received();
  EXPECT_EQ(got[0].raw, ClientBase::pack(0, {}, 0));
  for (const auto& r : got) {
    EXPECT_TRUE(r.serialInOrder);
    EXPECT_TRUE(r.checksumOk);
  }
  pb::ChatC2SJoinGuild join;
  // got[0] is the ping answer and got[1] the login, so the guild join is at 2.
  ASSERT_TRUE(join.ParseFromArray(got[2].body.data(), static_cast<int>(got[2].body.size())));
  EXPECT_EQ(join.guild_name(), "a");
  EXPECT_EQ(join.guild_uuid(), "b");

  // The second byte is not read; ids 7 and up are ignored.
  pb::ChatS2CJoinTeam team;
  team.set_result(4);
  std::vector<int32_t> joins;
  client.OnChatJoinTeam.Add(engine::Delegate<int32_t>::Lambda([&](int32_t r) { joins.push_back(r); }));
  auto body = ScriptedPeer::Encode(team);
  // Built by hand as id 3, a second byte, then the message, so that the second byte can be
  // something other than zero.
  std::vector<uint8_t> packet{3, 0x5A};
  packet.insert(packet.end(), body.begin(), body.end());
  // Sent ahead of the real packet: when the join event arrives, the client has already passed over
  // id 7, so one wait covers both.
  peer.sendPacket({7, 0, 1});
  peer.sendPacket(packet);
  ASSERT_TRUE(PumpUntil(client, [&] { return !joins.empty(); }));
  EXPECT_EQ(joins[0], 4);
}

TEST_F(ChatBattleTest, BattleLoginPingsOnlyOnSuccess) {
  // Result 0 is the accepted login and 1 the refused one; each gets a fresh peer and client, so
  // packet counts start from zero.
  for (int32_t result : {0, 1}) {
    SCOPED_TRACE(result);
    PeerOptions o;
    // A ping on accept would put its answer in front of the login and shift got[0].
    o.pingOnAccept = false;
    o.battleLoginResult = result;
    ScriptedPeer peer(PeerMode::Battle, o);
    BattleClient client("127.0.0.1", peer.port());
    std::vector<std::pair<int32_t, std::string>> logins;
    client.OnLogin.Add(engine::Delegate<int32_t, std::string>::Lambda(
        [&](int32_t r, std::string u) { logins.emplace_back(r, u); }));
    ASSERT_TRUE(client.start());
    ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline(); }));
    ASSERT_TRUE(client.login("u", 5));
    ASSERT_TRUE(PumpUntil(client, [&] { return !logins.empty(); }));
    // The uuid is the one the peer replies with, not the "u" the client logged in with.
    EXPECT_EQ(logins[0], std::make_pair(result, std::string("player-1")));
    // The login's own ping answer is in first: the round trip would take it for its answer.
    if (result == 0) ASSERT_TRUE(PumpUntil(client, [&] { return peer.received().size() >= 2; }));
    // That no ping follows a refused login can't be waited for directly. The round trip gives a
    // point after which anything the login caused must already be in the list.
    ASSERT_TRUE(testing::RoundTrip(client, peer));  // answered after anything the login sent
    const auto got = peer.received();
    pb::BSC2SLogin req;
    ASSERT_TRUE(req.ParseFromArray(got[0].body.data(), static_cast<int>(got[0].body.size())));
    EXPECT_EQ(req.uuid(), "u");
    // Accepted: login, ping answer, round trip, so 3. Refused: login, round trip, so 2; a ping
    // after a refusal would make it 3.
    ASSERT_EQ(got.size(), result == 0 ? 3u : 2u);  // the last is the round trip's answer
    if (result == 0) {
      EXPECT_EQ(got[1].raw, std::vector<uint8_t>(13, 0));  // the ping answer
    }
  }
}

TEST_F(ChatBattleTest, BattleGameRecordsAndRequests) {
  PeerOptions o;
  o.pingOnAccept = false;
  ScriptedPeer peer(PeerMode::Battle, o);
  BattleClient client("127.0.0.1", peer.port());
  // Decides the order of the race's players below: "me" is sent second but expected at index 0.
  client.LocalPlayerUUID = "me";
  int waitPops = 0;
  client.ShowWaitPop = [&] { ++waitPops; };
  std::vector<std::shared_ptr<BattleGame::GameInfo>> games;
  client.OnGameLoading.Add(engine::Delegate<std::shared_ptr<BattleGame::GameInfo>>::Lambda(
      [&](std::shared_ptr<BattleGame::GameInfo> g) { games.push_back(std::move(g)); }));
  ASSERT_TRUE(client.start());
  // The peer sends only once it has accepted, which may come after the client sees the link up.
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline() && peer.connections() == 1; }));

  pb::BSS2CGameLoading unknown;
  // Type 3 has no game record: the event is still raised, with a null pointer, so it counts
  // towards the three games awaited.
  unknown.set_game_type(3);
  pb::BSS2CGameLoading team;
  team.set_game_type(1);
  team.set_game_id(9);
  // Sent out of order and counted from 1. The client is expected to sort them and count from 0, so
  // 3, 1, 2 become 0, 1, 2 with "p1" first.
  for (int pos : {3, 1, 2}) {
    pb::NormalBattleData p;
    p.set_player_uuid("p" + std::to_string(pos));
    p.set_position(pos);
    // Each player is a message serialized into a bytes entry, because the same field carries
    // NormalBattleData for a team game and ParkourBattleData for a race.
    team.add_player_datas(p.SerializeAsString());
  }
  pb::BSS2CGameLoading race;
  race.set_game_type(2);
  for (const char* uuid : {"other", "me"}) {
    pb::ParkourBattleData p;
    p.set_player_uuid(uuid);
    race.add_player_datas(p.SerializeAsString());
  }
  peer.sendReply(3, unknown);
  peer.sendReply(3, team);
  peer.sendReply(3, race);
  ASSERT_TRUE(PumpUntil(client, [&] { return games.size() == 3; }));
  EXPECT_EQ(games[0], nullptr);
  auto* t = dynamic_cast<BattleGame::TeamDungeonBattleData*>(games[1].get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GameID, 9);
  ASSERT_EQ(t->GamePlayerBattleInfo.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t->GamePlayerBattleInfo[i].Position, i);
  EXPECT_EQ(t->GamePlayerBattleInfo[0].PlayerUUID, "p1");
  auto* r = dynamic_cast<BattleGame::ParkourPlayerBattleData*>(games[2].get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GamePlayerBattleInfo[0].PlayerUUID, "me");

  EXPECT_FALSE(client.roundStart(1));
  ASSERT_TRUE(client.gameover({}));
  // Covers both calls above: the refused roundStart and the sent gameover raise one wait pop
  // between them.
  EXPECT_EQ(waitPops, 1);
  // A true result from gameover doesn't show that the peer has read the packet, so back() is taken
  // only after id 8 has arrived.
  ASSERT_TRUE(peer.waitForPid(8));
  const auto last = peer.received().back();
  EXPECT_TRUE(last.body.empty());
  EXPECT_TRUE(last.checksumOk && last.serialInOrder);
}

}  // namespace
}  // namespace yarv
