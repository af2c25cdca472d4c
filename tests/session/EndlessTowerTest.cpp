// The endless tower: the JSON actions, the reply reader over the tower graph, the raid
// computation of the cache, the activity path both ways against the connector peer, the
// hand-over to the tower state and the tower team with its fallback.
#include <gtest/gtest.h>

#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "modes/ClientEndlessTowerData.h"
#include "modes/EndlessTowerSystem.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_c.pb.h"
#include "tests/session/ModeChallengeFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using namespace EndlessTower;

constexpr const char* kInfo =
    R"({"Action":"info","Status":1,"CurLevel":5,"RefreshCount":2,"CurStar":7.9,"MaxLevel":9,"MaxStar":20,)"
    R"("Buffs":[0,5,0,12],"CurLevelData":[5,0,40,[[1,100],[2,5]]],"Log":{"1":[0,2],"3":[2,[[1,901]]]}})";

class EndlessTowerTest : public testing::ModeChallengeTest {
 protected:
  ClientEndlessTowerData* Tower() { return ClientEndlessTowerData::Instance(); }
  std::shared_ptr<EndlessTowerInfo> Info() { return Tower()->AllEndlessTowerData->EndlessTowerInfoData; }
};

TEST_F(EndlessTowerTest, ActionTextsKeepTheirMemberOrder) {
  EXPECT_EQ(EndlessTowerSystem::AttackActionText("attack", true, "0", 2),
            R"({"Action":"attack","Param0":true,"Param1":"0","Param2":2})");
  EXPECT_EQ(EndlessTowerSystem::AttackActionText("attack", false, "0", 0),
            R"({"Action":"attack","Param0":false,"Param1":"0","Param2":0})");
  EXPECT_EQ(WipeBuff(2, 15).Serialize(), R"({"type":2,"num":15})");
  // Before any wipe the choice lists are absent: three nulls.
  EXPECT_EQ(EndlessTowerSystem::WipeBuffActionText("wipe"), R"({"Action":"wipe","Param0":[null,null,null]})");

  const EndlessTowerData fresh;
  EXPECT_EQ(fresh.EndlessTowerInfoData, nullptr);
  EXPECT_EQ(fresh.EndlessTowerAttackData, nullptr);
  EXPECT_TRUE(fresh.EndlessTowerRaidDatas->empty());
  EXPECT_EQ(fresh.WipeDatas->Buffs3, nullptr);
  EXPECT_EQ(fresh.WipeDatas->starnum, 0);
}

TEST_F(EndlessTowerTest, InfoAttackAndWipeRepliesFillOneGraph) {
  ASSERT_TRUE(EndlessTowerSystem::DeserializeText(kInfo));
  const auto root = Tower()->AllEndlessTowerData;
  EXPECT_EQ(Info()->CurStar, 7);
  EXPECT_EQ(Info()->TotalBuffs, (std::vector<int32_t>{0, 5, 0, 12}));
  ASSERT_EQ(root->EndlessTowerBUffs.size(), 2u);
  EXPECT_EQ(root->EndlessTowerBUffs[0].BuffType, EndlessTowerBuffType::Attack);
  EXPECT_EQ(root->EndlessTowerBUffs[0].Addition, 5);
  EXPECT_EQ(root->EndlessTowerBUffs[1].BuffType, EndlessTowerBuffType::Crit);
  EXPECT_EQ(root->EndlessTowerBUffs[1].Addition, 12);
  EXPECT_EQ(Info()->CurLevelData->BattleId, 40);
  ASSERT_EQ(Info()->CurLevelData->Rewards->size(), 2u);
  // "Log" with members "1" and "3": two entries, the second empty; "3" is not read.
  ASSERT_EQ(Info()->LogList->size(), 2u);
  EXPECT_EQ((*Info()->LogList)[0]->Level, 1);
  EXPECT_EQ((*Info()->LogList)[0]->Star, 2);
  EXPECT_EQ((*Info()->LogList)[1]->Level, 0);
  EXPECT_EQ((*Info()->LogList)[1]->Buffs, nullptr);
  EXPECT_EQ(Said(EEventKey::OnEndlessTowerInfoResult), 1);

  // A fight level's attack: BattleOverData with the level's rewards, then the attack result.
  ASSERT_TRUE(EndlessTowerSystem::DeserializeText(R"({"Action":"attack","Win":true,"Star":2})"));
  EXPECT_EQ(Tower()->AllEndlessTowerData, root);
  EXPECT_TRUE(root->EndlessTowerAttackData->IsWin);
  EXPECT_TRUE(root->EndlessTowerAttackData->TotalBuffs.empty());
  auto over = SaidArgs(EEventKey::BattleOverData);
  ASSERT_EQ(over.size(), 3u);
  EXPECT_EQ(over[0].Get<int32_t>(), 2);
  EXPECT_EQ(over[1].Get<bool>(), true);
  EXPECT_FALSE(over[2].IsNone());
  EXPECT_EQ(order.back(), EEventKey::OnEndlessTowerAttackResult);

  // Three elements leave the level empty; the later attack carries no reward list.
  ASSERT_TRUE(EndlessTowerSystem::DeserializeText(
      R"({"Action":"info","Status":1,"CurLevel":5,"RefreshCount":2,"CurStar":7,"MaxLevel":9,"MaxStar":20,)"
      R"("Buffs":[],"CurLevelData":[5,0,40],"Log":{}})"));
  EXPECT_EQ(Info()->CurLevelData->Level, 0);
  EXPECT_EQ(Info()->CurLevelData->Rewards, nullptr);
  ASSERT_TRUE(EndlessTowerSystem::DeserializeText(R"({"Action":"attack","Win":1})"));
  EXPECT_FALSE(root->EndlessTowerAttackData->IsWin);  // only a JSON true
  EXPECT_TRUE(SaidArgs(EEventKey::BattleOverData).at(2).IsNone());

  // Wipe: the six-star tier [[2,1]]; the all-zero choice goes back as four pairs per tier.
  ASSERT_TRUE(EndlessTowerSystem::DeserializeText(
      R"({"Action":"wipe","Star":[9],"Rewards":[[1,10]],"Buffs":[[],[[2,1]],[[0,3],[3,4]]]})"));
  std::vector<int32_t> six;
  for (const auto& b : *root->WipeDatas->Buffs6) six.push_back(b->num);
  EXPECT_EQ(six, (std::vector<int32_t>{0, 0, 1, 0}));
  EXPECT_EQ(root->WipeDatas->starnum, 9);
  EXPECT_EQ(Said(EEventKey::OnWipeResult), 1);
  const std::string tier = "[[0,0],[1,0],[2,0],[3,0]]";
  EXPECT_EQ(EndlessTowerSystem::WipeBuffActionText("wipe"),
            R"({"Action":"wipe","Param0":[)" + tier + "," + tier + "," + tier + "]}");

  // Refresh changes nothing and is announced.
  ASSERT_TRUE(EndlessTowerSystem::DeserializeText(R"({"Action":"refresh"})"));
  EXPECT_EQ(Said(EEventKey::OnEndlessTowerRefreshResult), 1);
}

TEST_F(EndlessTowerTest, MalformedRepliesChangeNothingAndAnnounceNothing) {
  ASSERT_TRUE(EndlessTowerSystem::DeserializeText(kInfo));
  const auto info = Info();
  const size_t heardBefore = order.size();
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"Status":1})", "DeserializeEndlessData Error!!"},
      {R"({"Action":"jump"})", "names no tower action"},
      {R"({"Action":7})", "names no tower action"},
      {R"({"Action":"info","Status":"1"})", "\"Status\" should be a number"},
      {R"({"Action":"info","Status":1,"CurLevel":1,"RefreshCount":1,"CurStar":1,"MaxLevel":1,"MaxStar":1,"Buffs":[1e12]})",
       "outside the 32-bit range"},
      {R"({"Action":"attack","Buffs":{}})", "should be an array"},
      {R"({"Action":"wipe","Star":[1],"Rewards":[],"Buffs":[[[4,1]],[],[]]})", "lies outside 0 to 3"},
      {R"({"Action":"wipe","Star":[1],"Rewards":[[1]],"Buffs":[[],[],[]]})", "should hold two numbers"},
      {"[1,2]", "no JSON object"},
      {"{not json", "no JSON object"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(EndlessTowerSystem::DeserializeText(text));
    EXPECT_TRUE(LogContains(error));
  }
  EXPECT_EQ(Info(), info);
  EXPECT_EQ(order.size(), heardBefore);
}

TEST_F(EndlessTowerTest, RaidCoversTheThreeStarRunFromTheCurrentLevel) {
  auto data = std::make_shared<EndlessTowerData>();
  data->EndlessTowerInfoData = std::make_shared<EndlessTowerInfo>();
  auto& info = *data->EndlessTowerInfoData;
  info.CurLevel = 5;
  info.CurLevelData = std::make_shared<EndlessTowerInfo::CurLevelInfo>();
  info.CurLevelData->Level = 5;
  info.CurLevelData->Rewards = std::make_shared<RewardList>();
  info.LogList = std::make_shared<std::vector<std::shared_ptr<EndlessTowerInfo::Log>>>();
  const int stars[] = {1, 3, 3, 0, 3, 3, 2, 3};
  for (int level = 1; level <= 8; ++level) {
    auto entry = std::make_shared<EndlessTowerInfo::Log>();
    entry->Level = level;
    entry->Star = stars[level - 1];
    entry->Buffs = std::make_shared<BuffList>();
    if (level == 6) entry->LevelType = 2;
    info.LogList->push_back(entry);
  }
  Tower()->AllEndlessTowerData = data;
  Tower()->GetCanRaidToLevel();
  Tower()->GetCanRaidToLevel();  // the second call replaces the first's entry
  ASSERT_EQ(Tower()->RaidEndlessTowerLogs->size(), 2u);
  EXPECT_EQ((*Tower()->RaidEndlessTowerLogs)[0]->Level, 5);
  EXPECT_EQ((*Tower()->RaidEndlessTowerLogs)[1]->Level, 6);
  ASSERT_EQ(data->EndlessTowerRaidDatas->size(), 1u);
  const auto& raid = *data->EndlessTowerRaidDatas->front();
  EXPECT_EQ(raid.DataCount, 2);
  EXPECT_EQ(raid.MaxLevel, 6);
  EXPECT_EQ(raid.LevelData->Rewards, info.CurLevelData->Rewards);  // the same list

  // The raid entry of level 5 has no buff level; move it to level 6 to take that log's list.
  raid.LevelData->Level = 6;
  Tower()->SetEndlessTowerBuyBuffs();
  EXPECT_EQ(raid.LevelData->Buffs, (*info.LogList)[5]->Buffs);

  Tower()->RemoveAtRaidListInfo(0);
  ASSERT_EQ(Tower()->RaidEndlessTowerLogs->size(), 1u);
  EXPECT_EQ(Tower()->RaidEndlessTowerLogs->front()->Level, 6);
  Tower()->RemoveAtRaidListInfo(3);
  EXPECT_EQ(Tower()->RaidEndlessTowerLogs->size(), 1u);

  // Level 5 with two stars: no run, and the raid list emptied.
  (*info.LogList)[4]->Star = 2;
  Tower()->GetCanRaidToLevel();
  EXPECT_TRUE(Tower()->RaidEndlessTowerLogs->empty());
  EXPECT_TRUE(data->EndlessTowerRaidDatas->empty());
}

TEST_F(EndlessTowerTest, ActionsAndRepliesTravelInTheActivityMessage) {
  LoginWithTeam();
  // The info action goes out as activity type 4; the reply JSON comes back in the activity reply.
  EndlessTowerSystem::SendAction("EndlessTower", "info");
  Settle();
  EXPECT_EQ(LastActivityText(), R"({"Action":"info"})");
  pb::GSS2CDoActivityAction reply;
  reply.set_act_type(4);
  reply.set_act_data(kInfo);
  Push(S2CProtocol::S2C_DoActivityAction, reply);
  ASSERT_NE(Tower()->AllEndlessTowerData, nullptr);
  EXPECT_EQ(Said(EEventKey::OnEndlessTowerInfoResult), 1);

  // The fight: the hand-over to state 8, then the won two-star end reported as "attack".
  DungeonRow(40).StarInfoConditions = "FinishDungeon()";
  Bus(EEventKey::StartEndlessTowerFight);
  EXPECT_EQ(Global::curDungeonID, 40);
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 1);
  Bus(EEventKey::EndEndlessTowerFight, {Value(1), Value("2")});
  Settle();
  EXPECT_EQ(LastActivityText(), R"({"Action":"attack","Param0":true,"Param1":"0","Param2":2})");
  reply.set_act_data(R"({"Action":"attack","Result":0,"Win":true,"Star":2})");
  Push(S2CProtocol::S2C_DoActivityAction, reply);
  EXPECT_EQ(Said(EEventKey::BattleOverData), 1);
  EXPECT_EQ(Said(EEventKey::OnDoActivityActionResult), 1);
  // A reply that is no JSON is logged and dropped.
  reply.set_act_data("not json");
  Push(S2CProtocol::S2C_DoActivityAction, reply);
  EXPECT_TRUE(LogContains("is no JSON object"));
}

TEST_F(EndlessTowerTest, TeamReplyOfUnownedHeroesPutsTheFirstHeroInSlotZero) {
  LoginWithTeam();
  Bus(EEventKey::GetELTeamSlotInfo);
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetEndlessTeam), 1u);
  pb::GSS2CGetEndlessTeam team;
  team.set_is_all(true);
  auto* entry = team.add_infos();
  entry->set_pos(3);
  entry->mutable_info()->set_id(4444);  // not held
  Push(S2CProtocol::S2C_GetEndlessTeam, team);
  EXPECT_EQ(Said(EEventKey::OnELTeamSlotInfoGot), 1);
  const auto cards = Dungeons()->GetELTeamCards();
  ASSERT_EQ(cards->size(), 1u);
  ASSERT_NE(cards->front(), nullptr);
  const auto& pos = *Dungeons()->GetPosELTeam();
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].pos, 0);
  EXPECT_EQ(pos[0].index, cards->front()->Index);
  Settle();
  EXPECT_GE(CountOf(C2SProtocol::C2S_SetFormationTeam) + CountOf(C2SProtocol::C2S_SetEndlessTeam), 1u);

  // A refused slot change: a toast, no notification.
  Bus(EEventKey::ChangeELTeamSlotIndex, {Value(1), Value("2")});
  Settle();
  const auto set = LastRequest<pb::GSC2SSetEndlessTeam>(C2SProtocol::C2S_SetEndlessTeam);
  EXPECT_EQ(set.card_index(), 1);
  EXPECT_EQ(set.slot_index(), 2);
  pb::GSS2CSetEndlessTeam refused;
  refused.set_result(9);
  const size_t notices = Box()->Notices().size();
  Push(S2CProtocol::S2C_SetEndlessTeam, refused);
  EXPECT_GT(Box()->Notices().size(), notices);
  EXPECT_EQ(Said(EEventKey::OnChangeTeamSlotIndex), 0);
}

}  // namespace
}  // namespace yarv
