// The ladder: the star-to-rank arithmetic over ladder_1, the models, the opponent builders, and
// the service's requests, replies and fight hand-over against the connector peer.
#include <gtest/gtest.h>

#include "frame/YarvFsm.h"
#include "modes/ClientLadderData.h"
#include "modes/LadderModels.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "tests/session/ModeChallengeFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// Adds to the challenge fixture a shortcut to the ladder singleton and one canned attack reply.
// The values of that reply come back in the finish report at the end of the fight test, so
// changing them here changes what is expected there.
class LadderServiceTest : public testing::ModeChallengeTest {
 protected:
  ClientLadderData* Ladder() { return ClientLadderData::Instance(); }
  // The flag goes over the wire as 1 for a robot and 2 for a player. A model that took every
  // non-zero value for a robot would fail with Attack(false).
  static pb::GSS2CLadderAttack Attack(bool robot) {
    pb::GSS2CLadderAttack m;
    m.set_is_robot(robot ? 1 : 2);
    m.add_cards(5);
    // A zero card is dropped by the opponent builder but stays in the finish report, which is why
    // that report is expected to hold three defensive cards.
    m.add_cards(0);
    m.add_cards(7);
    m.set_rank(12);
    auto* p = m.add_card_infos();
    p->set_pos(1);
    p->mutable_info()->set_id(9001);
    return m;
  }
};

TEST_F(LadderServiceTest, StarTotalsMapToRanks) {
  struct Case {
    int32_t total, curStar, rank;
  };
  // Each rank takes three stars, counted down from rank 25. A total of 4 fills rank 25 with three
  // and leaves one star on rank 24; 75 fills rank 1, and a total beyond it, such as 90, stays at
  // rank 1 with three stars. A full rank keeps its stars: 3 is still rank 25, not rank 24 with
  // none.
  for (const Case& c : {Case{0, 0, 25}, Case{2, 2, 25}, Case{3, 3, 25}, Case{4, 1, 24}, Case{75, 3, 1}, Case{90, 3, 1}}) {
    SCOPED_TRACE(c.total);
    const auto got = Ladder::GetOneStageStarData(c.total);
    ASSERT_NE(got.curData, nullptr);
    EXPECT_EQ(got.curStar, c.curStar);
    EXPECT_EQ(got.curData->Rank, c.rank);
  }
  // In stage 2 the value is a rank rather than a star total, and the two models treat it
  // differently: 12000 becomes 10000 in the finish model and stays 12000 in the info model below.
  pb::GSS2CLadderFinish finish;
  finish.set_stage(2);
  finish.set_value(12000);
  finish.set_battle_result(2);
  EXPECT_EQ(Ladder::LadderFinishData(finish).CurRankId, 10000);
  EXPECT_FALSE(Ladder::LadderFinishData(finish).IsWin);
  pb::GSS2CGetLadderInfo info;
  info.set_stage(2);
  info.set_value(12000);
  info.set_week_value(40);
  const Ladder::LaddereInfoData highest(info);
  EXPECT_EQ(highest.CurRankId, 12000);
  EXPECT_EQ(highest.WeekMaxStar, 40);
  EXPECT_EQ(highest.CurMaxStar, 0);
  // In stage 1 both values are star totals and go through the star arithmetic. The value 4 gives
  // rank 24 with one star of three, and the week value 7 fills two ranks and leaves one star, so
  // WeekMaxStar holds the rank 23, not a number of stars.
  info.set_stage(1);
  info.set_value(4);
  info.set_week_value(7);
  const Ladder::LaddereInfoData normal(info);
  EXPECT_EQ(normal.CurRankId, 24);
  EXPECT_EQ(normal.CurStar, 1);
  EXPECT_EQ(normal.CurMaxStar, 3);
  EXPECT_EQ(normal.WeekMaxStar, 23);
  EXPECT_FALSE(Ladder::LadderAttackData(Attack(false)).IsRobot);
  EXPECT_TRUE(Ladder::LadderAttackData(Attack(true)).IsRobot);

  // A key that is no number: an error naming table and key, no row.
  auto& rows = *DataBase::ladder_1::Instance()->m_cachedDataTable;
  rows["x"] = std::make_shared<DataBase::ladder_1_LocalDataTable>();
  EXPECT_EQ(Ladder::GetOneStageStarData(4).curData, nullptr);
  EXPECT_TRUE(LogContains("ladder_1 key \"x\" is no number"));
  // Without a row the model falls back to rank 0 instead of reading through the null curData.
  EXPECT_EQ(Ladder::LaddereInfoData(info).CurRankId, 0);
  // The row went into the singleton's own table through a reference, so it has to come out again
  // before other code looks up a rank.
  rows.erase("x");
}

TEST_F(LadderServiceTest, OpponentBuildersGiveIndexesThatPositionsName) {
  pb::LadderMemInfo robot;
  robot.set_is_robot(1);
  // The zero in the middle is skipped without leaving a gap: 5 gets index 1000 and 7 gets 1001 and
  // position 1, although it was the third entry.
  for (int g : {5, 0, 7}) robot.add_cards(g);
  const auto first = Ladder()->CreateCardsListForUI_DataFromLadderAttack(robot);
  ASSERT_EQ(first->size(), 2u);
  EXPECT_EQ((*first)[0]->Index, 1000);
  EXPECT_EQ((*first)[0]->ID, 5001);
  EXPECT_EQ((*first)[1]->Index, 1001);
  EXPECT_EQ((*Ladder()->UiOtherTeamPos)[1].pos, 1);
  EXPECT_EQ((*Ladder()->UiOtherTeamPos)[1].index, 1001);

  pb::LadderMemInfo player;
  // With the robot flag unset the builder reads card_infos instead of cards.
  for (int i = 0; i < 3; ++i) player.add_card_infos()->set_id(9000 + i);
  const auto second = Ladder()->CreateCardsListForUI_DataFromLadderAttack(player);
  // Every build returns a new list. Both pointers are still held here, so the second list cannot
  // have reused the address of the first.
  EXPECT_NE(first, second);
  ASSERT_EQ(second->size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ((*Ladder()->UiOtherTeamPos)[i].pos, i);
    EXPECT_EQ((*Ladder()->UiOtherTeamPos)[i].index, 1000 + i);
    EXPECT_EQ((*second)[i]->Index, 1000 + i);
  }

  pb::LadderRecord record;
  record.add_cards()->set_id(1);
  record.add_cards()->set_id(2);
  Ladder()->CreateCardsListForUI_DataFromLadderRecord(record);
  ASSERT_EQ(Ladder()->UiOtherTeamPos->size(), 2u);
  EXPECT_EQ((*Ladder()->UiOtherTeamPos)[1].pos, 1);
  // The record builder numbers the positions but leaves this index at 0, where the attack builder
  // would have given 1001.
  EXPECT_EQ((*Ladder()->UiOtherTeamPos)[1].index, 0);
}

TEST_F(LadderServiceTest, ChallengeFromListToFinishReport) {
  LoginWithTeam();
  // The finish report names the player's team by uuid, so the cards get values that can be
  // recognised there, in this order.
  Cards()->GetCardByIndex(1)->UUID = "u-1";
  Cards()->GetCardByIndex(2)->UUID = "u-2";

  // A standing, then a refused one: announced and toasted, the stored one kept.
  pb::GSS2CGetLadderInfo info;
  info.set_stage(1);
  info.set_value(4);
  Bus(EEventKey::GetLadderInfo);
  Push(S2CProtocol::S2C_GetLadderInfo, info);
  const auto stored = Ladder()->LaddereInfoData;
  ASSERT_NE(stored, nullptr);
  info.set_result(5);
  const size_t notices = Box()->Notices().size();
  Bus(EEventKey::GetLadderInfo);
  Push(S2CProtocol::S2C_GetLadderInfo, info);
  EXPECT_EQ(Ladder()->LaddereInfoData, stored);
  EXPECT_EQ(SaidArgs(EEventKey::OnGetLadderInfoResult).at(0).Get<int32_t>(), 5);
  EXPECT_GT(Box()->Notices().size(), notices);

  // The opponents: sorted, announced with the last rank as received; an empty list with -1.
  pb::GSS2CGetLadderChallengeList list;
  // The announced rank has to be read before the list is sorted: the last one received is 7, while
  // the last one after sorting is 12.
  for (int r : {12, 3, 7}) list.add_members()->set_rank(r);
  Bus(EEventKey::GetLadderChallengeList);
  Push(S2CProtocol::S2C_GetLadderChallengeList, list);
  ASSERT_EQ(Ladder()->LadderMemInfos->size(), 3u);
  EXPECT_EQ((*Ladder()->LadderMemInfos)[0].rank(), 3);
  EXPECT_EQ((*Ladder()->LadderMemInfos)[2].rank(), 12);
  EXPECT_EQ(SaidArgs(EEventKey::OnGetLadderChallengeListResult).at(0).Get<int32_t>(), 7);
  Bus(EEventKey::GetLadderChallengeList);
  Push(S2CProtocol::S2C_GetLadderChallengeList, pb::GSS2CGetLadderChallengeList{});
  EXPECT_TRUE(Ladder()->LadderMemInfos->empty());
  EXPECT_EQ(SaidArgs(EEventKey::OnGetLadderChallengeListResult).at(0).Get<int32_t>(), -1);

  // Start without an attack reply: nothing.
  Bus(EEventKey::LadderChallengeStart);
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 0);

  // The rank comes as text and must reach the request as the number 12.
  Bus(EEventKey::LadderAttack, {Value("12")});
  Settle();
  EXPECT_EQ(LastRequest<pb::GSC2SLadderAttack>(C2SProtocol::C2S_LadderAttack).rank(), 12);
  Push(S2CProtocol::S2C_LadderAttack, Attack(true));
  EXPECT_EQ(Said(EEventKey::OnLadderAttackResult), 1);
  Bus(EEventKey::LadderChallengeStart);
  // The same key that did nothing above now changes the run state, because an attack reply has
  // arrived in between.
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 1);

  // The arena state's end with -1: reported as 0, with the robot flag and the team's uuids.
  Bus(EEventKey::LadderAttackEnd, {Value(-1), Value(12), Value(4)});
  EXPECT_EQ(SaidArgs(EEventKey::LadderFinish).at(0).Get<int32_t>(), 0);
  Settle();
  const auto finish = LastRequest<pb::GSC2SLadderFinish>(C2SProtocol::C2S_LadderFinish);
  EXPECT_EQ(finish.battle_result(), 0);
  // The robot flag is not among the values of the end event; it comes from the attack reply kept
  // since then, as do the defenders below.
  EXPECT_EQ(finish.is_robot(), 1);
  EXPECT_EQ(finish.rank(), 12);
  EXPECT_EQ(finish.battle_round(), 4);
  ASSERT_EQ(finish.offensive_cards_size(), 2);
  EXPECT_EQ(finish.offensive_cards(0), "u-1");
  EXPECT_EQ(finish.offensive_cards(1), "u-2");
  EXPECT_EQ(finish.defensive_cards_size(), 3);
  ASSERT_EQ(finish.defensive_card_infos_size(), 1);
  EXPECT_EQ(finish.defensive_card_infos(0).id(), 9001);

  // A sweep's finish: OnLadderFinishResult [1], no BattleOverData.
  Ladder()->LadderFightType = EnumCenter::LadderFightType::Sweep;
  pb::GSS2CLadderFinish done;
  done.set_battle_result(1);
  Push(S2CProtocol::S2C_LadderFinish, done);
  EXPECT_TRUE(Ladder()->LadderFinishData->IsWin);
  // The first value of the announcement is the fight type, not the battle result.
  EXPECT_EQ(ToText(SaidArgs(EEventKey::OnLadderFinishResult).at(0)), "Sweep");
  EXPECT_EQ(Said(EEventKey::BattleOverData), 0);
}

}  // namespace
}  // namespace yarv
