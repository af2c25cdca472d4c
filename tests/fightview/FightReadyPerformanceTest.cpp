// The presentation of a fight made by a mode's fight-ready step, and the dungeon cache's answers
// to its result window.
#include <gtest/gtest.h>

#include <string>

#include "fight/FightClient.h"
#include "fightview/FightPerformance.h"
#include "fightview/FightStage.h"
#include "frame/Global.h"
#include "modes/ClientDungeonData.h"
#include "states/modes/FightReadyPerformance.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

// Checks that creating a fight presentation ties it to a fight client and to the stage of the
// requested area, and that the dungeon cache supplies the result window's answers. Area builds the
// object chain that Create searches by area id and returns the stage, which a test compares with
// what both sides then hold. The last test goes through static slots instead and needs them still
// unfilled when it begins.
class FightReadyPerformanceTest : public AssetsTest {
 protected:
  // "FightArea_<id>" with "Stages" (carrying a FightStage) one level down, under "Group".
  FightStage* Area(int id, bool stagesActive = true) {
    engine::SceneObject* area = E().CreateObject("FightArea_" + std::to_string(id));
    engine::SceneObject* group = E().CreateObject("Group");
    group->GetTransform()->SetParent(area->GetTransform());
    engine::SceneObject* stages = E().CreateObject("Stages");
    stages->GetTransform()->SetParent(group->GetTransform());
    stages->SetActive(stagesActive);
    return stages->AddComponent<FightStage>();
  }

  FightClient client;
};

TEST_F(FightReadyPerformanceTest, BindsThePerformanceAndTheAreaStageBothWays) {
  // A decoy: with two areas in the scene, the stage has to be picked by id, not by being found
  // first.
  Area(2);
  FightStage* stage = Area(3);
  FightPerformance* perf = FightReadyPerformance::Create(&client, 3);
  ASSERT_NE(perf, nullptr);
  EXPECT_EQ(perf->Object()->Name(), "fightPerformance");
  EXPECT_EQ(client.fightPerformance, perf);
  EXPECT_EQ(perf->fightClient, &client);
  EXPECT_EQ(perf->fightStage.get(), stage);
  EXPECT_EQ(client.fightStage.As<FightStage>().get(), stage);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FightReadyPerformanceTest, AMissingAreaOrStageIsLoggedAndLeavesTheStagesUnset) {
  Area(4, false);
  // Area 4 exists but its "Stages" object is inactive; area 5 was never built. Both give the same
  // error and a performance without a stage.
  for (int id : {4, 5}) {
    FightClient other;
    FightPerformance* perf = FightReadyPerformance::Create(&other, id);
    ASSERT_NE(perf, nullptr);
    EXPECT_EQ(other.fightPerformance, perf);
    EXPECT_FALSE(perf->fightStage);
    EXPECT_FALSE(other.fightStage.As<FightStage>());
    EXPECT_TRUE(ErrorLogged("FightReadyPerformance: no fight stage under FightArea_" + std::to_string(id)));
    // Destroying the object must also clear the client's pointer. It leaves the scene empty too,
    // so the final Find proves that a null client creates nothing.
    E().DestroyImmediate(perf->Object());
    EXPECT_EQ(other.fightPerformance, nullptr);
  }
  EXPECT_EQ(FightReadyPerformance::Create(nullptr, 3), nullptr);
  EXPECT_EQ(E().Find("fightPerformance"), nullptr);
}

TEST_F(FightReadyPerformanceTest, TheResultWindowAsksTheDungeonCache) {
  // Has to run before Instance(), which fills both slots.
  EXPECT_FALSE(FightPerformanceSlots::DungeonFightTypeName());
  ClientDungeonData* dungeon = ClientDungeonData::Instance();
  auto& typeName = FightPerformanceSlots::DungeonFightTypeName();
  auto& activity = FightPerformanceSlots::IsActivityDungeon();
  ASSERT_TRUE(typeName && activity);
  EXPECT_EQ(typeName(), "Dungeon");
  EXPECT_FALSE(activity());
  struct Case {
    EnumCenter::FightEndType type;
    Dungeon::Type kind;
    std::string name;
    bool activity;
  } cases[] = {
      {EnumCenter::FightEndType::GuildDungeon, Dungeon::Type::T_Normal, "GuildDungeon", false},
      {EnumCenter::FightEndType::ActiviDungeon, Dungeon::Type::T_Activity, "ActiviDungeon", true},
      {EnumCenter::FightEndType::Dungeon, Dungeon::Type::T_GuildDungeon, "Dungeon", false},
  };
  // The third row pairs Dungeon with T_GuildDungeon: the name "Dungeon" shows that it follows the
  // fight type and not the dungeon kind.
  for (const Case& c : cases) {
    dungeon->DungeonFightType = c.type;
    dungeon->ActivityDungeonType = c.kind;
    EXPECT_EQ(typeName(), c.name);
    EXPECT_EQ(activity(), c.activity) << c.name;
  }
}

}  // namespace
}  // namespace yarv::testing
