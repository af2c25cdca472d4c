// The giant challenge, the endless tower and the ladder against the connector peer as the
// sample modes' server: every request answered by the peer, each hand-over made to its state,
// and each fight's end (raised on the bus as its state raises it) reported and answered. The
// fights themselves run in their states in the client run (tools/run --giant, --tower, --ladder).
#include <gtest/gtest.h>

#include "modes/ClientEndlessTowerData.h"
#include "modes/ClientLadderData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "modes/EndlessTowerSystem.h"
#include "peers/SampleModes.h"
#include "tests/session/ModeChallengeFixture.h"

namespace yarv {
namespace {

class ModeFlowTest : public testing::ModeChallengeTest {
 protected:
  void StartAsModeServer() {
    peer::PeerOptions options;
    options.samplePages = true;
    options.sampleModes = true;
    Start(options);
    Login();
    EnterGameRun();
  }
  bool Until(EEventKey key, int count) {
    return PumpUntil([&] { return Said(key) >= count; });
  }
};

TEST_F(ModeFlowTest, GiantChallengeFromInfoToFinish) {
  StartAsModeServer();
  auto* cache = ClientSuperGiantChallengeData::Instance();
  Bus(EEventKey::CS_GetSuperGiantInfo);
  ASSERT_TRUE(Until(EEventKey::SC_GetSuperGiantInfoFinish, 1));
  EXPECT_EQ(cache->GiantInfo->LifeLeftText(), "62.50%");
  Bus(EEventKey::CS_StartSuperGiant);
  ASSERT_TRUE(Until(EEventKey::SC_StartSuperGiant, 1));
  EXPECT_EQ(cache->StartGiantInfo->DungeonId, peer::SampleModes::kGiantDungeon);
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 1);
  Bus(EEventKey::EndSuperGiantFight, {Value(1)});
  ASSERT_TRUE(PumpUntil([&] { return cache->FinishGiantInfo != nullptr; }));
  EXPECT_EQ(cache->FinishGiantInfo->Result, 0);  // the peer checked the seed
  ASSERT_TRUE(PumpUntil([&] { return !ResultPanels().empty(); }));
  EXPECT_EQ(ResultPanels().back().substr(0, 16), "nil SuperGiant 1");
}

TEST_F(ModeFlowTest, TowerLevelFromInfoToAttackReply) {
  StartAsModeServer();
  auto* tower = ClientEndlessTowerData::Instance();
  EndlessTowerSystem::SendAction("EndlessTower", "info");
  ASSERT_TRUE(Until(EEventKey::OnEndlessTowerInfoResult, 1));
  EXPECT_EQ(tower->AllEndlessTowerData->CurBattleId(), peer::SampleModes::kTowerDungeon);
  Bus(EEventKey::StartEndlessTowerFight);
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 1);
  Bus(EEventKey::EndEndlessTowerFight, {Value(1), Value(3)});
  ASSERT_TRUE(Until(EEventKey::OnEndlessTowerAttackResult, 1));
  EXPECT_TRUE(tower->AllEndlessTowerData->EndlessTowerAttackData->IsWin);
  EXPECT_EQ(Said(EEventKey::BattleOverData), 1);
  // The next info stands one level higher.
  EndlessTowerSystem::SendAction("EndlessTower", "info");
  ASSERT_TRUE(Until(EEventKey::OnEndlessTowerInfoResult, 2));
  EXPECT_EQ(tower->AllEndlessTowerData->EndlessTowerInfoData->CurLevel, 4);
}

TEST_F(ModeFlowTest, LadderChallengeFromListToFinish) {
  StartAsModeServer();
  ASSERT_TRUE(PumpUntil([&] { return Cards()->GetCardByIndex(1) != nullptr; }));
  auto* ladder = ClientLadderData::Instance();
  Bus(EEventKey::GetLadderInfo);
  ASSERT_TRUE(Until(EEventKey::OnGetLadderInfoResult, 1));
  EXPECT_EQ(ladder->LaddereInfoData->CurRankId, 24);
  Bus(EEventKey::GetLadderChallengeList);
  ASSERT_TRUE(Until(EEventKey::OnGetLadderChallengeListResult, 1));
  EXPECT_EQ(SaidArgs(EEventKey::OnGetLadderChallengeListResult).at(0).Get<int32_t>(), 3);
  Bus(EEventKey::LadderAttack, {Value(peer::SampleModes::kRobotRank)});
  ASSERT_TRUE(Until(EEventKey::OnLadderAttackResult, 1));
  EXPECT_TRUE(ladder->LadderAttackData->IsRobot);
  Bus(EEventKey::LadderChallengeStart);
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 1);
  Bus(EEventKey::LadderAttackEnd, {Value(1), Value(peer::SampleModes::kRobotRank), Value(5)});
  ASSERT_TRUE(Until(EEventKey::BattleOverData, 1));
  EXPECT_TRUE(ladder->LadderFinishData->IsWin);
  EXPECT_EQ(ladder->LadderFinishData->CurStar, 2);  // 5 stars: rank 24, 2 of 3
}

}  // namespace
}  // namespace yarv
