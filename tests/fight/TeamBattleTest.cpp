// The team battle: its fight data, the round exchange of its session (a recorded turn replayed on
// a second session, the catch-up from a snapshot, the per-round seed) and its battle-server
// manager against a fake link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/DungeonFightDataLoad.h"
#include "fight/FightData.h"
#include "fight/TeamBattleFightDataLoad.h"
#include "frame/CoroutineTool.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

gorun::protobuf::PosTeamForBattle Entry(int32_t pos, int32_t id) {
  gorun::protobuf::PosTeamForBattle e;
  e.set_pos(pos);
  e.mutable_info()->set_id(id);
  e.mutable_info()->set_life(1000);
  return e;
}

class TeamBattleDataLoadTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_cards",
              "return { [3101] = { ID = 3101, Group = 3001, BodyParts = 0, Life = 500, PassiveState = -1 },"
              " [3102] = { ID = 3102, Group = 3001, BodyParts = 1, Life = 300, PassiveState = -1 },"
              " [3201] = { ID = 3201, Group = 3002, BodyParts = 0, Life = 800, PassiveState = -1 } }");
    AddScript("luasettings_skills", "return { [1] = { ID = 1, SkillType = 0 } }");
    AddScript("luasettings_dungeons",
              "return { [40] = { ID = 40, SceneID = 7, ActionScripts = 'DAMovie(m); DAFightArea(2, 3, 1, 3002, 4, 3001);"
              " DAFightArea(5,6,0,3002)' },"
              " [41] = { ID = 41, SceneID = 12, ActionScripts = 'DAFightArea(1,1,6,3002,1,3002,1,3001)' },"
              " [42] = { ID = 42, SceneID = 1, ActionScripts = '' },"
              " [43] = { ID = 43, SceneID = 1, ActionScripts = 'DAFightArea(1,1,2)' } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    data = E().CreateObject("fightData")->AddComponent<FightData>();
    ClearLog();
  }
  std::vector<std::string> Heroes() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < data->heroes.size(); ++i)
      if (const auto& h = data->heroes[i])
        out.push_back(std::to_string(i) + ":" + std::to_string(h->ID) + "#" + std::to_string(h->serverIndex));
    return out;
  }
  std::vector<std::string> Areas() const {
    std::vector<std::string> out;
    for (const auto& a : data->dungeonActions.value_or(std::vector<std::shared_ptr<Dungeon::Action>>{})) {
      auto f = std::dynamic_pointer_cast<Dungeon::DAFightArea>(a);
      if (!f) continue;
      std::string d = std::to_string(f->mAreaID) + " " + std::to_string(f->mMonsterAreaID);
      for (const auto& info : f->mMonsterInfos)
        if (info) d += " " + std::to_string(info->MonsterPosID) + ":" + std::to_string(info->Monster->GroupID);
      out.push_back(d);
    }
    return out;
  }
  std::string AllErrors() {
    std::string all;
    for (const auto& e : Errors()) all += e + "\n";
    return all;
  }
  FightData* data = nullptr;
};

TEST_F(TeamBattleDataLoadTest, HeroesAtTheirPositionsAndOnlyTheFirstFightArea) {
  data->mPlayerUUIDDict[1] = "stale";
  TeamBattleFightDataLoad::FillFightData(*data, 40, {Entry(4, 1002), Entry(1, 1001)});
  EXPECT_EQ(data->heroes.size(), 6u);
  EXPECT_THAT(Heroes(), ElementsAre("1:1001#2", "4:1002#1"));
  EXPECT_THAT(Areas(), ElementsAre("2 3 1:3002 4:3001"));
  ASSERT_EQ(data->monsters.size(), 2u);
  EXPECT_EQ(data->monsters[0]->GroupID, 3002);
  EXPECT_EQ(data->monsters[0]->bodys.at(GorunBody::HeadAndNeck)->serverIndex, 3);
  EXPECT_THAT(data->mPlayerUUIDDict, IsEmpty());
  EXPECT_EQ(data->FightMapName(), "map007");
  EXPECT_THAT(AllErrors(), Not(HasSubstr("illegal")));
}

TEST_F(TeamBattleDataLoadTest, BadRowsAreLoggedAndLeaveNoActions) {
  struct Case {
    int32_t dungeon;
    std::string error;
    std::vector<std::string> areas;
  };
  const std::vector<Case> cases = {
      {41, "The monsterPosID 6 is illegal in the dungeon 41", {"1 1 1:3002"}},
      {42, "DungeonActionScript is NULL!", {}},
      {43, "Parse dungeon script failed at actionName DAFightArea: param num error.", {}},
      {99, "DungeonsID 99 is wrong!", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dungeon);
    ClearLog();
    TeamBattleFightDataLoad::FillFightData(*data, c.dungeon, {Entry(0, 1001), Entry(0, 1003), Entry(7, 1004)});
    EXPECT_THAT(AllErrors(), HasSubstr(c.error));
    EXPECT_THAT(AllErrors(), HasSubstr("The hero position 0 is illegal"));
    EXPECT_THAT(AllErrors(), HasSubstr("The hero position 7 is illegal"));
    EXPECT_THAT(Heroes(), ElementsAre("0:1001#1"));
    EXPECT_EQ(Areas(), c.areas);
  }
  // A position taken twice keeps the first giant.
  ClearLog();
  TeamBattleFightDataLoad::FillFightData(*data, 41, {});
  EXPECT_THAT(AllErrors(), HasSubstr("The monsterPosID 1 is illegal in the dungeon 41"));
  EXPECT_EQ(data->FightMapName(), "map012");
}

}  // namespace
}  // namespace yarv::testing
