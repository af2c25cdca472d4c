// The sample dungeon 1104 that `yarv_client --dungeon` plays: its row in the sample tables and the
// actions its script becomes, one of every kind the dungeon state walks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/DungeonFightDataLoad.h"
#include "fight/FightData.h"
#include "frame/Global.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"
#include "tests/fight/FightSessionFixture.h"

namespace yarv::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Turns the actions parsed from one sample dungeon's script into short strings, so that a whole
// walk is compared in a single assertion. One test reads table rows only; the other passes the
// same row through FillFightData and inspects the actions, monsters and heroes left in the
// FightData component. Both call ClearLog before the work they check and end by expecting Errors()
// to be empty.
constexpr int32_t kSampleDungeon = 1104;

// Tries the concrete action classes in turn and returns at the first that matches. A class not
// handled here gives "?", which shows up as a mismatch in the compared list.
std::string Describe(const Dungeon::Action& a) {
  if (auto* m = dynamic_cast<const Dungeon::DAMovie*>(&a)) return "movie " + m->MoviePath;
  if (auto* p = dynamic_cast<const Dungeon::DAParkour*>(&a)) return "parkour " + p->ParkourPath;
  // The suffix appears only for a special stage, so the expected "stage strike_small" also checks
  // that the flag is off.
  if (auto* t = dynamic_cast<const Dungeon::DATimeLineStage*>(&a))
    return "stage " + t->BattleType + (t->IsSpecStage ? " special" : "");
  if (dynamic_cast<const Dungeon::DAStoryLineTrigger*>(&a)) return "story";
  if (auto* s = dynamic_cast<const Dungeon::DASupport*>(&a)) {
    const auto& i = *s->SupportActorInfo;
    return "support " + std::to_string(i.TargetActorData->ID) + " round " + std::to_string(i.Round) + " pos " +
           std::to_string(i.PosIndex);
  }
  if (auto* f = dynamic_cast<const Dungeon::DAFightArea*>(&a)) {
    std::string d = "area " + std::to_string(f->mAreaID) + " " + std::to_string(f->mMonsterAreaID);
    // Each monster adds position:group, so groups 91 and 92 at positions 0 and 1 give "area 1 1
    // 0:91 1:92". Null entries are skipped and leave no trace in the text.
    for (const auto& info : f->mMonsterInfos)
      if (info) d += " " + std::to_string(info->MonsterPosID) + ":" + std::to_string(info->Monster->GroupID);
    return d;
  }
  return "?";
}

class SampleDungeonActionsTest : public FightSessionTest {
 protected:
  void TearDown() override {
    // The id is static and outlives the fixture, so it is reset here to keep one test's dungeon
    // from reaching the next.
    Global::curDungeonID = -1;
    FightSessionTest::TearDown();
  }
};

TEST_F(SampleDungeonActionsTest, RowIsANormalDungeonOnMap001WithItsTeamAndBoss) {
  ClearLog();
  const auto row = DataBase::dungeons::Instance()->GetData(kSampleDungeon);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Type, 1);
  EXPECT_EQ(row->GameType, 0) << "a normal dungeon: the result event goes out without a panel";
  EXPECT_EQ(row->SceneID, 1);
  EXPECT_GT(row->TimeLimitation, row->VictoryRound) << "the round limit must leave room for the victory round";
  EXPECT_GT(row->VictoryRound, 0);
  EXPECT_GE(row->SurvivalNumber, 1);
  ASSERT_TRUE(DataBase::cards::Instance()->GetData(std::stoi(row->BossForShow)));
  // The runner is the first hero's model.
  EXPECT_EQ(DataBase::cards::Instance()->GetData(1001)->ModelPath, "ember_warden");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// Every action kind in walk order; the support hero joins the fight area, and the trailing
// runner-race entry, which dungeon scripts do not carry, is logged and dropped by the parse.
TEST_F(SampleDungeonActionsTest, ScriptBecomesOneActionOfEveryKindInOrder) {
  const auto row = DataBase::dungeons::Instance()->GetData(kSampleDungeon);
  ASSERT_TRUE(row);
  auto* data = E().CreateObject(std::string(FightData::kObjectName))->AddComponent<FightData>();
  ClearLog();
  DungeonFightDataLoad::Instance()->FillFightData(*data, *row);

  ASSERT_TRUE(data->dungeonActions);
  std::vector<std::string> walk;
  for (const auto& a : *data->dungeonActions) walk.push_back(Describe(*a));
  EXPECT_THAT(walk, ElementsAre("movie intro", "parkour parkour_001", "stage strike_small", "support 1002 round 2 pos 2",
                                "story", "area 1 1 0:91 1:92"));
  // Describe goes by class and never reads Type, so an action with the right class but the wrong
  // tag is caught only here.
  std::vector<Dungeon::ActionType> types;
  for (const auto& a : *data->dungeonActions) types.push_back(a->Type);
  EXPECT_THAT(types, ElementsAre(Dungeon::ActionType::AT_Movie, Dungeon::ActionType::AT_Parkour,
                                 Dungeon::ActionType::AT_TimeLineStage, Dungeon::ActionType::AT_Support,
                                 Dungeon::ActionType::AT_StoryLineTrigger, Dungeon::ActionType::AT_FightArea));

  auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(data->dungeonActions->back());
  ASSERT_TRUE(area);
  ASSERT_EQ(area->mSupportActors.size(), 1u);
  EXPECT_EQ(area->mSupportActors[0]->TargetActorData->ID, 1002);
  EXPECT_EQ(data->monsters.size(), 2u);
  // At least two entries are needed before indexing; further ones are allowed.
  ASSERT_GE(data->heroes.size(), 2u);
  ASSERT_TRUE(data->heroes[0] && data->heroes[1]);
  EXPECT_EQ(data->heroes[0]->ID, 1001);
  EXPECT_EQ(data->heroes[1]->ID, 1003);

  // Whatever the parse logs for the dropped entry must not count as an error.
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace yarv::testing
