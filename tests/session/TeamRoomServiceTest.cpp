/*
 * Drives the team room service from both ends. Keys go onto the event bus as a panel would send
 * them and server messages are pushed in by hand, then the recorded requests, the announced events
 * and the caches are checked. A test logs in first, and calls Settle between sending a key and
 * reading what the server received. Pushed messages are checked straight after the push. Rooms,
 * cards, toasts and the battle flag are shared state, so several checks compare against a count
 * taken just before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/BattleManager.h"
#include "frame/YarvFsm.h"
#include "modes/DungeonExtendInfo.h"
#include "modes/TeamDungeonService.h"
#include "modes/YarvTeamBattleGameState.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "session/ClientPlayerData.h"
#include "session/ServiceManager.h"
#include "states/YarvGameStates.h"
#include "tests/session/TeamRoomFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// Adds shorthands to the room fixture for unpacking list arguments, pushing bare results and
// faking a running battle.
class TeamRoomServiceTest : public testing::TeamRoomTest {
 protected:
  // An argument that holds no integer list comes back as {-999}. That differs from the -1 the
  // finish lists use for a slot without a value, so a wrong type shows up as a failed comparison.
  static std::vector<int32_t> Ints(const Value& v) {
    return v.Get<std::vector<int32_t>>().value_or(std::vector<int32_t>{-999});
  }
  // Works for any reply type with a result field. The other fields keep their defaults, so
  // whatever else the service then announces must come from the request it remembered or from its
  // caches.
  template <class M>
  void PushResult(S2CProtocol id, int32_t result) {
    M m;
    m.set_result(result);
    Push(id, m);
  }
  // The flag lives in the BattleManager singleton, so a test that turns it on has to turn it off
  // again before it expects room traffic to be handled.
  void InBattle(bool on) { BattleManager::Instance()->BattleStartState = on; }
};

// Covers the way from key to request: which arguments land in which field, which texts are
// accepted as numbers, and which calls end without a request.
TEST_F(TeamRoomServiceTest, RequestsCarryTheirFieldsAndBadArgumentsSendNothing) {
  StartAndLoginWithPlayer(30);
  // The join names the cache's game type, whatever room it asks for.
  Bus(EEventKey::JoinTeam, {Value(12)});
  Settle();
  auto join = LastRequest<pb::GSC2SJoinTeam>(C2SProtocol::C2S_JoinTeam);
  EXPECT_EQ(join.index(), 12);
  EXPECT_EQ(join.game_id(), 1);
  // Changing the cached type between two joins shows that it is read at each join: game_id goes
  // from 1 to 4 though the key names nothing but the room.
  Teams()->CurGameType = 4;
  Bus(EEventKey::JoinTeam, {Value("5")});
  Settle();
  join = LastRequest<pb::GSC2SJoinTeam>(C2SProtocol::C2S_JoinTeam);
  EXPECT_EQ(join.index(), 5);
  EXPECT_EQ(join.game_id(), 4);

  // The arguments run game, lower level, upper level, permission. The upper level is given as text
  // here and must arrive as the number 60.
  Bus(EEventKey::CreateAteam, {Value(3), Value(20), Value("60"), Value(1)});
  // The conditions carry no game id: the body is exactly the three fields.
  Bus(EEventKey::SetTeamConditions, {Value(3), Value(25), Value(55), Value(2)});
  Settle();
  const auto create = LastRequest<pb::GSC2SCreateTeam>(C2SProtocol::C2S_CreateTeam);
  EXPECT_EQ(create.game_id(), 3);
  EXPECT_EQ(create.high_level(), 60);
  EXPECT_EQ(create.permission(), 1);
  pb::GSC2SSetTeamConditions conditions;
  conditions.set_lower_level(25);
  conditions.set_high_level(55);
  conditions.set_permission(2);
  // Raw bytes are compared because a field by field check would miss an extra field such as the
  // game id 3 passed with the key.
  EXPECT_EQ(LastBody(C2SProtocol::C2S_SetTeamConditions), Bytes(conditions));

  // Cards: one uuid, then none.
  Bus(EEventKey::SetTeamCards, {Value("card-a")});
  Settle();
  auto cards = LastRequest<pb::GSC2SSelectTeamCard>(C2SProtocol::C2S_SelectTeamCard);
  ASSERT_EQ(cards.cards_size(), 1);
  EXPECT_EQ(cards.cards(0), "card-a");
  Bus(EEventKey::SetTeamCards);
  Settle();
  // An empty choice is a request of its own, not a skipped one, so the count reaches 2.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_SelectTeamCard), 2u);
  EXPECT_EQ(LastRequest<pb::GSC2SSelectTeamCard>(C2SProtocol::C2S_SelectTeamCard).cards_size(), 0);

  // The seat exchange takes texts only; numbers or a non-integer text send nothing.
  Bus(EEventKey::TeamGameExchange, {Value(1), Value(2)});
  Bus(EEventKey::TeamGameExchange, {Value("1"), Value("two")});
  Bus(EEventKey::TeamGameExchange, {Value("1")});
  // The one well-formed call of the four comes last. A count of 1 together with positions 1 and 3
  // shows that the calls before it sent nothing.
  Bus(EEventKey::TeamGameExchange, {Value("1"), Value("3")});
  // A number that does not parse fails the handler before anything is sent.
  Bus(EEventKey::GetDungeonTeams, {Value("x")});
  // With the argument missing, the ready state and the kick must be dropped rather than sent with
  // a default value.
  Bus(EEventKey::SetReadyState, {});
  Bus(EEventKey::KickOutTeamPlayer, {});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_TeamGameExchange), 1u);
  const auto exchange = LastRequest<pb::GSC2STeamGameExchange>(C2SProtocol::C2S_TeamGameExchange);
  EXPECT_EQ(exchange.src_pos(), 1);
  EXPECT_EQ(exchange.dst_pos(), 3);
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetTeams), 0u);
  EXPECT_EQ(CountOf(C2SProtocol::C2S_SetReadyState), 0u);
  EXPECT_EQ(CountOf(C2SProtocol::C2S_KickOutTeamPlayer), 0u);
  // The same key with a uuid does send, so the zero count above is due to the missing argument and
  // not to a key nobody hears.
  Bus(EEventKey::KickOutTeamPlayer, {Value("member-2")});
  Settle();
  EXPECT_EQ(LastRequest<pb::GSC2SKickOutTeamPlayer>(C2SProtocol::C2S_KickOutTeamPlayer).uuid(), "member-2");
}

// Each request adds one to a wait counter and each reply takes one off. A reply that finds the
// counter at zero is ignored.
TEST_F(TeamRoomServiceTest, EachReplyAnswersOneRequestAndARefusalOnlyToasts) {
  StartAndLoginWithPlayer(30);
  Bus(EEventKey::CreateAteam, {Value(3), Value(1), Value(99), Value(0)});
  Bus(EEventKey::CreateAteam, {Value(3), Value(1), Value(99), Value(0)});
  Settle();
  EXPECT_EQ(TeamEvents().CreateWait.pending(), 2u);
  pb::GSS2CCreateTeam created;
  created.set_index(12);
  Push(S2CProtocol::S2C_CreateTeam, created);
  created.set_index(13);
  Push(S2CProtocol::S2C_CreateTeam, created);
  Push(S2CProtocol::S2C_CreateTeam, created);  // nothing outstanding: dropped
  EXPECT_EQ(Heard(EEventKey::OnCreateATeam), 2);
  // Three replies met two requests, so the channel was joined for 12 and 13 and the third reply
  // added no second 13.
  EXPECT_EQ(channelJoins, (std::vector<int32_t>{12, 13}));
  EXPECT_EQ(Teams()->CurTeamIndex, 13);

  const size_t toasts = Box()->Notices().size();
  Bus(EEventKey::CreateAteam, {Value(3), Value(1), Value(99), Value(0)});
  Bus(EEventKey::SetTeamConditions, {Value(3), Value(1), Value(99), Value(0)});
  Bus(EEventKey::JoinTeam, {Value(7)});
  Settle();
  // The message still carries index 13 from above, so a service that ignored the result would join
  // that channel again and announce a third room.
  created.set_result(9);
  Push(S2CProtocol::S2C_CreateTeam, created);
  PushResult<pb::GSS2CSetTeamConditions>(S2CProtocol::S2C_SetTeamConditions, 9);
  PushResult<pb::GSS2CJoinTeam>(S2CProtocol::S2C_JoinTeam, 9);
  // One toast for each of the three refusals, and none of the success events or channel joins that
  // an accepted reply brings.
  EXPECT_EQ(Box()->Notices().size(), toasts + 3);
  EXPECT_EQ(Heard(EEventKey::OnCreateATeam), 2);
  EXPECT_EQ(Heard(EEventKey::OnSetTeamConditionsResult), 0);
  EXPECT_EQ(channelJoins.size(), 2u);

  // Accepted: the conditions are announced, the join enters the asked room's channel.
  Bus(EEventKey::SetTeamConditions, {Value(3), Value(1), Value(99), Value(0)});
  // The reply to this join sets just its result, so the 7 checked below has to come from the
  // request.
  Bus(EEventKey::JoinTeam, {Value(7)});
  Settle();
  PushResult<pb::GSS2CSetTeamConditions>(S2CProtocol::S2C_SetTeamConditions, 0);
  PushResult<pb::GSS2CJoinTeam>(S2CProtocol::S2C_JoinTeam, 0);
  EXPECT_EQ(Heard(EEventKey::OnSetTeamConditionsResult), 1);
  EXPECT_EQ(channelJoins.back(), 7);

  // The room list: stored, and the counters announced.
  Bus(EEventKey::GetDungeonTeams, {Value(3)});
  Settle();
  EXPECT_EQ(LastRequest<pb::GSC2SGetTeams>(C2SProtocol::C2S_GetTeams).game_id(), 3);
  pb::GSS2CGetTeams list;
  list.set_game_id(3);
  list.set_reward_times(2);
  list.set_max_times(5);
  list.add_teams()->set_index(7);
  list.add_teams()->set_index(8);
  Push(S2CProtocol::S2C_GetTeams, list);
  ASSERT_EQ(Teams()->CurTeams.size(), 2u);
  EXPECT_EQ(Teams()->CurTeams[1]->Index(), 8);
  // The two counters travel as arguments of the event: the reward times, then the maximum.
  const auto counters = HeardArgs(EEventKey::OnGetDungeonTeams);
  ASSERT_EQ(counters.size(), 2u);
  EXPECT_EQ(counters[0].Get<int32_t>(), 2);
  EXPECT_EQ(counters[1].Get<int32_t>(), 5);

  // Cards, ready state, kick and dissolve toast a refusal; the dissolve's announcement is the
  // cache's.
  Bus(EEventKey::SetTeamCards, {Value("a"), Value("b")});
  Bus(EEventKey::SetReadyState, {Value(1)});
  Settle();
  const size_t before = Box()->Notices().size();
  PushResult<pb::GSS2CSetTeamCards>(S2CProtocol::S2C_SetTeamCards, 4);
  // Result 0 is an acceptance, so of these two replies the cards refusal alone adds a toast.
  PushResult<pb::GSS2CSetTeamCards>(S2CProtocol::S2C_SetReadyState, 0);
  EXPECT_EQ(Box()->Notices().size(), before + 1);
  // A refused reply uses up its wait just as an accepted one does. The sum of two unsigned counts
  // is zero only when both are.
  EXPECT_EQ(TeamEvents().CardsWait.pending() + TeamEvents().ReadyWait.pending(), 0u);
}

// Exit, room info and start pushes come unasked, so each has a window opened and closed by keys.
// Every part below pushes the same message with the window closed and open, to show that the
// window makes the difference.
TEST_F(TeamRoomServiceTest, PushesAreHandledOnlyInsideTheirWindowsAndNotInBattle) {
  StartAndLoginWithPlayer(30);
  // Exit: closed, the push changes nothing.
  pb::GSS2CExitTeam exit;
  exit.set_reason(1);
  Push(S2CProtocol::S2C_ExitTeam, exit);
  EXPECT_EQ(Heard(EEventKey::OnExiteTeam), 0);
  EXPECT_EQ(channelExits, 0);
  // Two starts: handled once per push; the window stays open until the second end.
  Bus(EEventKey::StartListenExiteTeam);
  // Starts are counted rather than adding a second handler: one push after two starts is still
  // announced once.
  Bus(EEventKey::StartListenExiteTeam);
  Push(S2CProtocol::S2C_ExitTeam, exit);
  EXPECT_EQ(Heard(EEventKey::OnExiteTeam), 1);
  EXPECT_EQ(HeardArgs(EEventKey::OnExiteTeam).at(0).Get<int32_t>(), 1);
  EXPECT_EQ(channelExits, 1);
  // One of the two starts is still open after this. The toast for the refused push below proves
  // it, since a closed window would swallow the refusal too.
  Bus(EEventKey::EndListenExitTeam);
  exit.set_result(6);
  const size_t toasts = Box()->Notices().size();
  Push(S2CProtocol::S2C_ExitTeam, exit);  // refused: a toast only
  EXPECT_EQ(Box()->Notices().size(), toasts + 1);
  EXPECT_EQ(channelExits, 1);
  Bus(EEventKey::EndListenExitTeam);
  // Back to an accepted result, so that the closed window is the one reason left for the push to
  // be ignored.
  exit.set_result(0);
  Push(S2CProtocol::S2C_ExitTeam, exit);
  EXPECT_EQ(Heard(EEventKey::OnExiteTeam), 1);

  // Room info: outside the window and in battle it is neither stored nor announced.
  const auto room = Room(12, 3, 20, 60, {{"player-1", 1, 0, {}}, {"member-2", 2, 1, {}}});
  pb::GSS2CGetTeamInfo info;
  *info.mutable_teaminfo() = room;
  info.set_reward_times(2);
  Push(S2CProtocol::S2C_GetTeamInfo, info);
  EXPECT_EQ(Teams()->CurTeamInfo(), nullptr);
  Bus(EEventKey::StartGetTeamInfo);
  InBattle(true);
  // Battle also blocks the outgoing side. These two keys send nothing, which the counts after the
  // battle confirm: one info request, from the later key, and no list request.
  Bus(EEventKey::GetTeamInfo);
  Bus(EEventKey::GetDungeonTeams, {Value(3)});
  Push(S2CProtocol::S2C_GetTeamInfo, info);
  EXPECT_EQ(Teams()->CurTeamInfo(), nullptr);
  EXPECT_EQ(Heard(EEventKey::OnGetTeamInfo), 0);
  InBattle(false);
  Bus(EEventKey::GetTeamInfo);
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetTeamInfo), 1u);
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetTeams), 0u);
  Push(S2CProtocol::S2C_GetTeamInfo, info);
  ASSERT_NE(Teams()->CurTeamInfo(), nullptr);
  EXPECT_EQ(Teams()->CurTeamInfo()->Players().size(), 2u);
  // The reward times stand in the message beside the room, not inside it, and must be copied onto
  // the stored room.
  EXPECT_EQ(Teams()->CurTeamInfo()->RewardTimes(), 2);
  EXPECT_EQ(Heard(EEventKey::OnGetTeamInfo), 1);
  Bus(EEventKey::EndGetTeamInfo);
  Push(S2CProtocol::S2C_GetTeamInfo, info);
  EXPECT_EQ(Heard(EEventKey::OnGetTeamInfo), 1);

  // Start: closed, nothing; open, the room panel closes and state 7 takes the cards alone.
  pb::GSS2CStartTeamGame start;
  start.set_ip_address("10.1.1.1");
  start.set_port(9000);
  // Ids follow the position, 1001 + pos, so the entry at position 2 must arrive with id 1003. This
  // shows that order and pairing survive the handover.
  for (int32_t pos : {0, 1, 2}) {
    auto* c = start.add_card_infos();
    c->set_pos(pos);
    c->mutable_info()->set_id(1001 + pos);
  }
  Push(S2CProtocol::S2C_StartTeamGame, start);
  EXPECT_EQ(Heard(EEventKey::CloseTeamBattleMain), 0);
  Bus(EEventKey::StartListenStartTeamGame);
  // The window is open now, so it is the refusal that keeps the room panel from closing.
  start.set_result(3);
  Push(S2CProtocol::S2C_StartTeamGame, start);
  EXPECT_EQ(Heard(EEventKey::CloseTeamBattleMain), 0);
  start.set_result(0);
  Push(S2CProtocol::S2C_StartTeamGame, start);
  EXPECT_EQ(Heard(EEventKey::CloseTeamBattleMain), 1);
  const auto& fsm = YarvFsm::GameRunFsm();
  ASSERT_TRUE(fsm);
  // The cast gives null if the run is in another state, so this also checks that the accepted
  // start switched states.
  auto* state = dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState());
  ASSERT_NE(state, nullptr);
  const auto handed = state->mMatchInfoData;
  ASSERT_TRUE(handed);
  ASSERT_EQ(handed->size(), 3u);
  EXPECT_EQ((*handed)[2].pos(), 2);
  EXPECT_EQ((*handed)[2].info().id(), 1003);
}

// Follows a finished team game from the key through the report and the server's reply to the seven
// arguments announced, then repeats it with changed data.
TEST_F(TeamRoomServiceTest, FinishReportsTheFoughtCardsAndHandsOutCopies) {
  StartAndLoginWithPlayer(30);
  Push(S2CProtocol::S2C_GetCards, CardPage({CardRecord(1, 1001, 4), CardRecord(2, 1003, 7)}));
  Push(S2CProtocol::S2C_GetCards, CardPage({}));
  auto first = Cards()->GetCardByIndex(1);
  auto second = Cards()->GetCardByIndex(2);
  ASSERT_TRUE(first && second);
  // The room lists chosen cards by uuid, so the cards need uuids that match the "c1" and "c2" of
  // the members below.
  first->UUID = "c1";
  first->Experience = 40;
  second->UUID = "c2";
  // Slots: a chosen card, an empty slot, a card not among the player's choices.
  *Dungeons()->TeamCards() = {first, nullptr, second};
  TeamGame(1, 3, 1103, "");
  // The player is listed second on purpose: its choices must be found by uuid, not by place. Card
  // c2 is chosen by member-2, so it does not count as the player's.
  SetRoom(Room(12, 3, 20, 60, {{"member-2", 2, 1, {"c2"}}, {"player-1", 1, 1, {"c1"}}}));
  auto player = ClientPlayerData::Instance()->PlayerData();
  player->Experience = 500;
  DungeonExtendInfo::conditions = std::make_shared<Dungeon::StarConditionList>();

  Bus(EEventKey::FinishTeamGame, {Value(1), Value(0)});
  Settle();
  auto report = LastRequest<pb::GSC2SFinishTeamGame>(C2SProtocol::C2S_FinishTeamGame);
  EXPECT_EQ(report.game_id(), 3);
  EXPECT_EQ(report.battle_result(), 1);
  pb::GSS2CFinishTeamGame reply;
  reply.set_game_id(3);
  reply.set_battle_result(1);
  // Rewards of one type are merged in order of first appearance: 10 and 15 of type 2 become one
  // entry of 25, and type 3 follows as the second.
  for (auto [type, value] : {std::pair{2, 10}, std::pair{3, 1}, std::pair{2, 15}}) {
    auto* r = reply.add_rewards();
    r->set_type(type);
    r->set_value(value);
  }
  Push(S2CProtocol::S2C_FinishTeamGame, reply);
  const auto& rewards = Dungeons()->CurRewards;
  ASSERT_EQ(rewards.size(), 2u);
  EXPECT_EQ(rewards[0].mReward.Type, 2);
  EXPECT_EQ(rewards[0].mReward.Value, 25);
  EXPECT_FALSE(rewards[0].mIsFirst || rewards[1].mIsFirst);
  // Compares pointers: the result takes over the very condition list set above, not an equal one.
  EXPECT_EQ(Dungeons()->DungeonStarConditionData, DungeonExtendInfo::conditions);
  const auto won = HeardArgs(EEventKey::SC_FinishTeamBattle);
  ASSERT_EQ(won.size(), 7u);
  EXPECT_EQ(won[0].Get<bool>(), true);
  EXPECT_EQ(won[1].Get<int32_t>(), 0);
  // By slot: the player's card c1 gives its experience 40, the empty slot gives -1, and c2 gives
  // -1 because the player did not choose it. The levels below follow the same pattern with 4.
  EXPECT_EQ(Ints(won[2]), (std::vector<int32_t>{40, -1, -1}));
  EXPECT_EQ(won[3].Get<int32_t>(), 500);
  EXPECT_EQ(Ints(won[4]), (std::vector<int32_t>{4, -1, -1}));
  // The 30 is the value given at login, and 1103 is the dungeon of the team game set above.
  EXPECT_EQ(won[5].Get<int32_t>(), 30);
  EXPECT_EQ(won[6].Get<int32_t>(), 1103);

  // A second finish: any result but 1 is a loss, and the first report's lists are unchanged.
  first->Experience = 70;
  Bus(EEventKey::FinishTeamGame, {Value("0"), Value("2")});
  Settle();
  reply.set_battle_result(2);
  Push(S2CProtocol::S2C_FinishTeamGame, reply);
  const auto lost = HeardArgs(EEventKey::SC_FinishTeamBattle);
  EXPECT_EQ(lost[0].Get<bool>(), false);
  EXPECT_EQ(lost[1].Get<int32_t>(), 2);
  EXPECT_EQ(Ints(lost[2]), (std::vector<int32_t>{70, -1, -1}));
  EXPECT_EQ(Ints(won[2]), (std::vector<int32_t>{40, -1, -1}));

  // Without a current room nothing is reported.
  Teams()->SetCurTeamInfo(nullptr);
  Bus(EEventKey::FinishTeamGame, {Value(1), Value(0)});
  Settle();
  // Both earlier finishes were sent, so a count still at 2 means the third was dropped.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_FinishTeamGame), 2u);
  // The conditions are static and would otherwise carry over into later tests.
  DungeonExtendInfo::conditions.reset();
}

// Stopping must undo three things at once: the key handlers, the push handlers with their windows,
// and the waits for replies.
TEST_F(TeamRoomServiceTest, AStoppedServiceHearsNoKeyAndNoPushAndAwaitsNothing) {
  StartAndLoginWithPlayer(30);
  YarvGame::TeamDungeonService* service = nullptr;
  // The manager's list keeps ownership. The pointer found here is borrowed for stopping and
  // restarting the service.
  for (const auto& s : YarvGame::ServiceManager::Instance()->mServiceList)
    if (auto* team = dynamic_cast<YarvGame::TeamDungeonService*>(s.get())) service = team;
  ASSERT_NE(service, nullptr);
  // An open window and an outstanding create are set up first, so the stop has something to clear
  // and the later pushes would be handled without it.
  Bus(EEventKey::StartListenExiteTeam);
  Bus(EEventKey::CreateAteam, {Value(3), Value(1), Value(99), Value(0)});
  Settle();
  EXPECT_EQ(TeamEvents().CreateWait.pending(), 1u);
  service->UnInitService();
  EXPECT_EQ(TeamEvents().CreateWait.pending(), 0u);
  Bus(EEventKey::JoinTeam, {Value(7)});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_JoinTeam), 0u);
  pb::GSS2CExitTeam exit;
  Push(S2CProtocol::S2C_ExitTeam, exit);
  pb::GSS2CCreateTeam created;
  created.set_index(12);
  // This would have answered the create sent before the stop, but that wait is gone.
  Push(S2CProtocol::S2C_CreateTeam, created);
  EXPECT_EQ(Heard(EEventKey::OnExiteTeam), 0);
  EXPECT_EQ(Heard(EEventKey::OnCreateATeam), 0);
  // Started again, it works as before (its windows start closed).
  service->InitService();
  Bus(EEventKey::JoinTeam, {Value(7)});
  Settle();
  // The join sent while stopped left no request behind, so this one is the first.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_JoinTeam), 1u);
  // The window opened before the stop is not restored, so a new start key is needed before exits
  // are heard again.
  Push(S2CProtocol::S2C_ExitTeam, exit);
  EXPECT_EQ(Heard(EEventKey::OnExiteTeam), 0);
}

}  // namespace
}  // namespace yarv
