// The chat peer's team channel and relay (PeerOptions::chatChannels), against the real chat
// client: the join and exit of a team channel are answered, and a world-chat message comes back
// as the channel's broadcast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ChatClient.h"
#include "peers/ScriptedPeer.h"
#include "tests/net/LinkPump.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using testing::PumpUntil;

class ChatChannelPeerTest : public testing::ClientTest {};

TEST_F(ChatChannelPeerTest, TeamChannelIsAnsweredAndWorldChatRelayed) {
  peer::PeerOptions options;
  options.chatChannels = true;
  // The client never calls loginChat in this test, so the sender named in the broadcast has to
  // come from these options.
  options.playerUuid = "player-1";
  options.playerName = "Hero";
  peer::ScriptedPeer peer(peer::PeerMode::Chat, options);
  ChatClient client("127.0.0.1", peer.port());
  std::vector<int32_t> joins, exits;
  // Keeps three of the handler's seven arguments: the sender's uuid, the channel and the content.
  struct Said {
    std::string from;
    int32_t channel;
    std::string content;
  };
  std::vector<Said> said;
  client.OnChatJoinTeam.Add(engine::Delegate<int32_t>::Lambda([&](int32_t r) { joins.push_back(r); }));
  client.OnChatExitTeam.Add(engine::Delegate<int32_t>::Lambda([&](int32_t r) { exits.push_back(r); }));
  // The handler type is taken from the event itself, which saves repeating its long argument list.
  client.OnGetChat.Add(decltype(client.OnGetChat)::Handler::Lambda(
      [&](std::string uuid, std::string, std::vector<uint8_t>, int32_t, int32_t, int32_t channel,
          std::vector<uint8_t> content) { said.push_back({uuid, channel, std::string(content.begin(), content.end())}); }));
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(PumpUntil(client, [&] { return !client.isOffline(); }));
  ASSERT_TRUE(client.chatJoinTeam(12));
  ASSERT_TRUE(client.chatExitTeam());
  // Quotes, braces and a trailing space show that the content comes back byte for byte.
  const std::string link = "<a href={\"type\":1}>join</a> ";
  ASSERT_TRUE(client.sendChat(0, std::vector<uint8_t>(link.begin(), link.end()), {}, ""));
  // The chat message is the last of the three requests on one link, so once it is back the join
  // and exit answers are in too and need no wait of their own.
  ASSERT_TRUE(PumpUntil(client, [&] { return !said.empty(); }));
  // Comparing the whole vector also checks that there was exactly one answer.
  EXPECT_EQ(joins, std::vector<int32_t>{0});
  EXPECT_EQ(exits, std::vector<int32_t>{0});
  EXPECT_EQ(said[0].from, "player-1");
  EXPECT_EQ(said[0].channel, 0);
  EXPECT_EQ(said[0].content, link);
}

}  // namespace
}  // namespace yarv
