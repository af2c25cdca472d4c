// The team rooms end to end: the client against the connector peer's rooms with scripted members
// (net/peer/SampleTeamRooms.h) and a chat peer that takes the team channel, driven through the
// room panels' keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/YarvFsm.h"
#include "net/ChatClient.h"
#include "net/messages/session.pb.h"
#include "net/peer/SampleTeamRooms.h"
#include "session/ClientPlayerData.h"
#include "social/ChatManager.h"
#include "modes/YarvTeamBattleGameState.h"
#include "states/YarvGameStates.h"
#include "tests/session/TeamRoomFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::SampleTeamRooms;

class TeamRoomRoundTest : public testing::TeamRoomTest {
 protected:
  void SetUp() override {
    TeamRoomTest::SetUp();
    UseChatManager();
  }
  void TearDown() override {
    if (ChatManager::Inited()) ChatManager::Instance()->SetClient(nullptr);
    chat.reset();
    TeamRoomTest::TearDown();
  }
  // Logs in against the rooms' server and connects the chat manager's client to a chat peer.
  void Enter() {
    peer::PeerOptions options;
    options.pushPlayer = true;
    options.sampleTeams = true;
    Start(options);
    Login();
    EnterGameRun();
    ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
    peer::PeerOptions chatOptions;
    chatOptions.chatChannels = true;
    chat = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Chat, chatOptions);
    auto client = std::make_unique<ChatClient>("127.0.0.1", chat->port());
    chatClient = client.get();
    ASSERT_TRUE(client->start());
    ChatManager::Instance()->SetClient(std::move(client));
    ASSERT_TRUE(PumpUntil([&] {
      chatClient->update();
      return !chatClient->isOffline();
    }));
    Bus(EEventKey::StartListenExiteTeam);
    Bus(EEventKey::StartGetTeamInfo);
    Bus(EEventKey::StartListenStartTeamGame);
  }
  // The team ids of the chat peer's join packets, and how many exits it had.
  std::vector<int32_t> ChannelJoins() const {
    std::vector<int32_t> out;
    for (const auto& r : chat->received())
      if (r.pid == 3) {
        pb::ChatC2SJoinTeam join;
        join.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
        out.push_back(join.team_id());
      }
    return out;
  }
  size_t ChannelExits() const {
    size_t n = 0;
    for (const auto& r : chat->received()) n += r.pid == 4;
    return n;
  }
  bool InTeamBattle() {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState()) != nullptr;
  }
  const ClientCore::MultipleTeam::TeamPlayer* Me() {
    const auto& room = Teams()->CurTeamInfo();
    if (room)
      for (const auto& m : room->Players())
        if (m->UUID() == "player-1") return m.get();
    return nullptr;
  }
  size_t HandedCards() {
    const auto& fsm = YarvFsm::GameRunFsm();
    auto* state = fsm ? dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState()) : nullptr;
    const auto cards = state ? state->mMatchInfoData : nullptr;
    return cards ? cards->size() : 0;
  }

  std::unique_ptr<peer::ScriptedPeer> chat;
  ChatClient* chatClient = nullptr;
};

TEST_F(TeamRoomRoundTest, CaptainCreatesPicksCardsGetsReadyAndStartsTheSharedFight) {
  Enter();
  Bus(EEventKey::GetDungeonTeams, {Value(SampleTeamRooms::kSampleGame)});
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnGetDungeonTeams) == 1; }));
  ASSERT_EQ(Teams()->CurTeams.size(), 1u);
  EXPECT_EQ(Teams()->CurTeams[0]->Index(), SampleTeamRooms::kListedRoom);
  EXPECT_EQ(Teams()->CurTeams[0]->Players().size(), 2u);

  Bus(EEventKey::CreateAteam, {Value(SampleTeamRooms::kSampleGame), Value(1), Value(100), Value(0)});
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnCreateATeam) == 1 && Me() != nullptr; }));
  EXPECT_EQ(Teams()->CurTeamIndex, SampleTeamRooms::kCreatedRoom);
  ASSERT_TRUE(chat->waitFor([](const auto& got) { return !got.empty() && got.back().pid == 3; }));
  EXPECT_EQ(ChannelJoins(), (std::vector<int32_t>{SampleTeamRooms::kCreatedRoom}));
  EXPECT_EQ(Me()->Position(), 1);
  EXPECT_EQ(Me()->Identity(), 0);
  EXPECT_EQ(Teams()->CurTeamInfo()->Players().size(), 3u);

  Bus(EEventKey::SetTeamCards, {Value("c1"), Value("c2")});
  ASSERT_TRUE(PumpUntil([&] { return Me() && Me()->lisSelectCards() && Me()->lisSelectCards()->size() == 2; }));
  // Not ready yet: the server refuses the start.
  const size_t toasts = Box()->Notices().size();
  Bus(EEventKey::StartTeamGame);
  ASSERT_TRUE(PumpUntil([&] { return Box()->Notices().size() > toasts; }));
  EXPECT_FALSE(InTeamBattle());

  Bus(EEventKey::SetReadyState, {Value(1)});
  ASSERT_TRUE(PumpUntil([&] { return Me() && Me()->State() == 1; }));
  Bus(EEventKey::StartTeamGame);
  ASSERT_TRUE(PumpUntil([&] { return InTeamBattle(); }));
  EXPECT_EQ(Heard(EEventKey::CloseTeamBattleMain), 1);
  EXPECT_EQ(HandedCards(), 6u);  // two cards of each of the three seats
}

TEST_F(TeamRoomRoundTest, MemberJoinsLeavesJoinsAgainAndIsStartedByTheCaptain) {
  Enter();
  Bus(EEventKey::JoinTeam, {Value(SampleTeamRooms::kListedRoom)});
  ASSERT_TRUE(PumpUntil([&] { return Me() != nullptr; }));
  ASSERT_TRUE(chat->waitFor([](const auto& got) { return !got.empty() && got.back().pid == 3; }));
  EXPECT_EQ(ChannelJoins(), (std::vector<int32_t>{SampleTeamRooms::kListedRoom}));
  EXPECT_NE(Me()->Identity(), 0);  // member-2 leads

  Bus(EEventKey::ExitTeam);
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnExiteTeam) == 1; }));
  EXPECT_EQ(HeardArgs(EEventKey::OnExiteTeam).at(0).Get<int32_t>(), 0);
  ASSERT_TRUE(PumpUntil([&] { return ChannelExits() == 1; }));

  Bus(EEventKey::JoinTeam, {Value(SampleTeamRooms::kListedRoom)});
  ASSERT_TRUE(PumpUntil([&] { return ChannelJoins().size() == 2; }));
  Bus(EEventKey::SetTeamCards, {Value("c1")});
  Bus(EEventKey::SetReadyState, {Value(1)});
  ASSERT_TRUE(PumpUntil([&] { return InTeamBattle(); }));
  EXPECT_EQ(HandedCards(), 5u);
}

}  // namespace
}  // namespace yarv
