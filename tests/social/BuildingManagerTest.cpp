// The building manager on fixture tables and a cached homeland (no network: the cache's sends
// are refused and logged): the map content, the scene build with the free place of an unplaced
// building, the panel announcement, the build conditions, moving, the request checks and the
// reply handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/EventCenter.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/SysError.h"
#include "social/homeland/ClientHomelandData.h"
#include "social/homeland/scene/BuildingManager.h"
#include "social/homeland/scene/BuildingModeGrid.h"
#include "tests/social/HomelandFixture.h"

namespace yarv::testing {
namespace {

using ::testing::HasSubstr;
using GridPosition = Homeland::GridPosition;
using State = Homeland::BuildingState;

// Builds a server record. In these tests a complete time of -1 marks a building with no
// construction running and a time after Now() one in progress; a last gain time equal to Now()
// leaves its store empty.
gorun::protobuf::BuildingInfo Info(const std::string& uuid, int32_t id, int32_t level, int32_t complete,
                                   int32_t lastGain) {
  gorun::protobuf::BuildingInfo info;
  info.set_uuid(uuid);
  info.set_id(id);
  info.set_level(level);
  info.set_complete_time(complete);
  info.set_last_gain_time(lastGain);
  return info;
}

// Records the homeland events in the order they are raised and builds a small scene, so that tests
// can check both the manager's state and what it announced.
class BuildingManagerTest : public HomelandTablesTest {
 protected:
  void SetUp() override {
    HomelandTablesTest::SetUp();
    // Walks the enum by number, so the keys these tests look for must lie between the two ends. A
    // key moved out of that range would no longer be recorded, and Count() would read 0 for it.
    for (int k = static_cast<int>(EEventKey::L2CSE_CreateBuilding); k <= static_cast<int>(EEventKey::L2CSE_CloseHomelandUI);
         ++k) {
      const auto key = static_cast<EEventKey>(k);
      // The values arrive as a view on the sender's array, so they are copied into a vector that
      // outlives the call.
      EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([this, key](Values v) {
        raised.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
      }));
    }
    buildingTemplate = E().CreateObject("BuildingTemplate");
    buildingTemplate->AddComponent<Building>();
    wastelandTemplate = E().CreateObject("WastelandTemplate");
    wastelandTemplate->AddComponent<Wasteland>();
    ground = E().CreateObject("Ground");
  }
  BuildingManager& M() { return *BuildingManager::Instance(); }
  // b1 (2 x 2) built at (0, 0), b2 built without a place, b3 and b4 in progress; the wasteland
  // "plain" reclaimed.
  void BuildScene() {
    gorun::protobuf::GSS2CGetHomeland reply;
    // In the layout, each building before the bar is a uuid with its cell, and the names after the
    // bar are reclaimed wastelands. b2 is left out on purpose, which makes it the building without
    // a place.
    reply.set_layout("b1,0,0;b3,2,0;b4,3,0;|plain;");
    *reply.add_infos() = Info("b1", 301, 1, -1, 0);
    *reply.add_infos() = Info("b2", 304, 1, -1, Now());
    *reply.add_infos() = Info("b3", 304, 1, Now() + 100, Now());
    *reply.add_infos() = Info("b4", 304, 1, Now() + 100, Now());
    // The homeland goes into the cache before the scene is set up, as the buildings and the layout
    // come from there.
    ClientHomelandData::Instance()->OnGetHomeland(std::make_shared<Homeland>(reply));
    M().InitHomelandSceneInfo(buildingTemplate, wastelandTemplate, ground, nullptr, nullptr, {1, 1, 1, 1});
    // Two frames let the work begun by the setup run before a test looks at its result.
    E().Step(0.02f);
    E().Step(0.02f);
  }
  int Count(EEventKey key) const {
    return static_cast<int>(std::count_if(raised.begin(), raised.end(), [key](const auto& r) { return r.first == key; }));
  }
  // Searches from the newest event backwards. Without a match it returns a shared empty vector, so
  // size() is 0 and at() throws. The reference otherwise points into raised and can be invalidated
  // by the next recorded event; use it at once.
  const std::vector<Value>& Last(EEventKey key) const {
    for (auto it = raised.rbegin(); it != raised.rend(); ++it)
      if (it->first == key) return it->second;
    static const std::vector<Value> none;
    return none;
  }
  // Returns nullptr when the manager holds no object for the uuid, which is how the tests see that
  // a building is gone.
  Building* Find(const std::string& uuid) {
    engine::SceneObject* obj = M().GetBuildingObjByUUID(uuid);
    return obj ? obj->GetComponent<Building>() : nullptr;
  }
  // Counts log entries, not occurrences: the comparison adds 0 or 1 per entry. Call ClearLog()
  // first when only later errors should count.
  int ErrorsWith(const std::string& part) const {
    int n = 0;
    for (const auto& e : Errors()) n += e.find(part) != std::string::npos;
    return n;
  }

  engine::SceneObject* buildingTemplate = nullptr;
  engine::SceneObject* wastelandTemplate = nullptr;
  engine::SceneObject* ground = nullptr;
  std::vector<std::pair<EEventKey, std::vector<Value>>> raised;
};

TEST_F(BuildingManagerTest, MapContentComesFromTheMapRow) {
  M().LoadMapInfo();
  const engine::Vec3 view = M().GameViewPosition();
  EXPECT_FLOAT_EQ(view.x, 12.5f);
  EXPECT_FLOAT_EQ(view.z, -3.0f);
  ASSERT_EQ(M().UnsuableGrids().size(), 1u) << "an entry of fewer than five parts is skipped";
  EXPECT_EQ(M().UnsuableGrids()[0]->Position(), GridPosition(3, 3));
  ASSERT_EQ(M().WastelandInfos().size(), 2u);
  EXPECT_EQ(M().WastelandInfos()[0].WastelandResourceName, "waste");
  EXPECT_EQ(M().WastelandInfos()[1].WastelandResourceName, "plain");
  // Loading the map fills the blocked cells and the wastelands but creates no buildings, so a
  // build condition has nothing to be met by and "b1" is refused as unknown.
  EXPECT_FALSE(M().CanBuildBuilding(306)) << "no built buildings before a scene";
  EXPECT_FALSE(M().SendUpgradeBuilding("b1"));
}

// The announcement needs both a built scene and an open panel, in either order. Each test step
// below supplies one of the two and checks that nothing goes out until the other is there.
TEST_F(BuildingManagerTest, TheSceneIsBuiltAndAnnouncedAfterBothBuildAndPanel) {
  // Opening and closing the panel before the scene exists must leave no request behind, or the
  // build below would announce into a closed panel.
  M().InitUIData();
  M().OnCloseHomelandUI();
  BuildScene();
  EXPECT_EQ(Count(EEventKey::CS2CSE_InitBuildingItem), 0) << "the panel is closed";
  EXPECT_FLOAT_EQ(ground->GetTransform()->Position().x, 12.5f);

  // The unplaced building took the first free cell column by column: (0, 2).
  Building* b2 = Find("b2");
  ASSERT_NE(b2, nullptr);
  // b1 covers (0, 0) to (1, 1), so (0, 2) is the first cell of column 0 that is still free.
  EXPECT_EQ(b2->Position(), GridPosition(0, 2));
  // The place found is also written to the cached layout; the scene and the data would disagree
  // about b2 otherwise.
  EXPECT_EQ(ClientHomelandData::Instance()->HomelandLayoutData()->GetBuildingGridPosition("b2"), GridPosition(0, 2));
  auto* grid = BuildingModeGrid::Instance();
  EXPECT_EQ(grid->GetObjectAtPosition({1, 1}), Find("b1"));
  EXPECT_NE(grid->GetObjectAtPosition({3, 3}), nullptr) << "the blocked cell";
  EXPECT_NE(M().NotReclaimedWasteland("waste-1"), nullptr);
  EXPECT_EQ(M().NotReclaimedWasteland("plain"), nullptr) << "reclaimed in the layout";
  EXPECT_EQ(grid->GetObjectAtPosition({2, 3}), M().NotReclaimedWasteland("waste-1"));

  M().InitUIData();
  EXPECT_EQ(Count(EEventKey::CS2CSE_InitBuildingItem), 0) << "one frame later";
  E().Step(0.02f);
  // One event for each of the four buildings, the two still in progress included. Reopening
  // announces all of them again, which makes 8.
  EXPECT_EQ(Count(EEventKey::CS2CSE_InitBuildingItem), 4);
  M().OnCloseHomelandUI();
  M().InitUIData();
  E().Step(0.02f);
  EXPECT_EQ(Count(EEventKey::CS2CSE_InitBuildingItem), 8) << "again after reopening";
}

TEST_F(BuildingManagerTest, BuildConditionsMovingAndRequestChecks) {
  BuildScene();
  // b1 has id 301 and b2 has id 304, and both are built, so the condition of 306 is met.
  EXPECT_TRUE(M().CanBuildBuilding(306)) << "built 304 and 301";
  ClearLog();
  // The condition of 307 contains the entry "x7", which is no building id. It is logged and the
  // answer is no.
  EXPECT_FALSE(M().CanBuildBuilding(307));
  EXPECT_EQ(ErrorsWith("Unknown building id: x7"), 1);
  EXPECT_FALSE(M().CreateBuilding(301)) << "no camera or touch: no place under the finger";

  Building* b2 = Find("b2");
  ASSERT_TRUE(M().SetTargetBuildingChangeToMoveState("b2"));
  EXPECT_EQ(b2->State(), State::BS_MOVING);
  // Changes only the proposed place; the building keeps its cell (0, 2) until a move is confirmed.
  b2->SetMovePosition({0, 0});
  // b1 stands on (0, 0). The refusal keeps the moving state and the proposed place, so another
  // place can be tried without starting over.
  EXPECT_FALSE(M().ConfirmMoveBuilding("b2")) << "onto b1";
  EXPECT_EQ(b2->State(), State::BS_MOVING);
  EXPECT_EQ(b2->MovePosition(), GridPosition(0, 0));
  // Cancelling returns to the built state on the old cell and only works on a building that is
  // moving, as the second call shows.
  EXPECT_TRUE(M().CancelMoveBuilding("b2"));
  EXPECT_EQ(b2->State(), State::BS_BUILT);
  EXPECT_EQ(b2->Position(), GridPosition(0, 2));
  EXPECT_FALSE(M().CancelMoveBuilding("b2")) << "not moving";

  // A move that fits but whose layout is not saved (no network here) leaves the building on its
  // cell, still moving, in the grid and in the layout.
  ASSERT_TRUE(M().SetTargetBuildingChangeToMoveState("b2"));
  b2->SetMovePosition({2, 2});
  // The proposed cell is free, so here it is the unsaved layout that turns the move down.
  // Building, grid and cached layout must all still say (0, 2); a change to one of them alone
  // would leave them out of step.
  EXPECT_FALSE(M().ConfirmMoveBuilding("b2"));
  EXPECT_EQ(b2->State(), State::BS_MOVING);
  EXPECT_EQ(b2->Position(), GridPosition(0, 2));
  EXPECT_EQ(b2->MovePosition(), GridPosition(2, 2));
  EXPECT_EQ(BuildingModeGrid::Instance()->GetObjectAtPosition({0, 2}), b2);
  EXPECT_EQ(BuildingModeGrid::Instance()->GetObjectAtPosition({2, 2}), nullptr);
  EXPECT_EQ(ClientHomelandData::Instance()->HomelandLayoutData()->GetBuildingGridPosition("b2"), GridPosition(0, 2));
  EXPECT_TRUE(M().CancelMoveBuilding("b2"));

  // Empties the log so that the two counts below cover just these requests.
  ClearLog();
  EXPECT_FALSE(M().SendCollectBuilding("b2")) << "an empty store";
  EXPECT_FALSE(M().SendSpeedUpBuildingAtIndex("b3")) << "not built";
  EXPECT_FALSE(M().SendCancelBuilding("b1")) << "not in progress";
  EXPECT_EQ(ErrorsWith("network is not started"), 0) << "refused before any request";
  // b1 last gained at time 0, so its store is not empty and the local checks pass. The single
  // network error proves that the request got as far as sending, unlike the three before it.
  EXPECT_FALSE(M().SendCollectBuilding("b1")) << "stored, but no network here";
  EXPECT_EQ(ErrorsWith("network is not started"), 1);
}

// Plays server replies straight into the handlers, first for buildings the scene holds, then for
// the unknown uuid "zz", where the handlers differ in whether they raise an event, log an error or
// do nothing.
TEST_F(BuildingManagerTest, ReplyHandlersUpdateTheScene) {
  BuildScene();
  auto record = [](const gorun::protobuf::BuildingInfo& info) { return std::make_shared<Homeland::BuildingData>(info); };

  // A record with level -1 means that nothing is left after the cancel: the object goes, its cell
  // is freed, and the event carries three values.
  M().OnCancelBuildingResult(0, record(Info("b3", 304, -1, -1, 0)));
  EXPECT_EQ(Find("b3"), nullptr);
  EXPECT_EQ(BuildingModeGrid::Instance()->GetObjectAtPosition({2, 0}), nullptr);
  EXPECT_EQ(Last(EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult).size(), 3u);

  // Level 1 remains here, so the building stays and returns to the built state, and the event
  // carries five values instead of three.
  M().OnCancelBuildingResult(0, record(Info("b4", 304, 1, -1, Now())));
  ASSERT_NE(Find("b4"), nullptr);
  EXPECT_EQ(Last(EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult).size(), 5u);
  EXPECT_EQ(Find("b4")->State(), State::BS_BUILT);
  EXPECT_TRUE(M().SetTargetBuildingChangeToMoveState("b4")) << "filed back among the built buildings";

  // A failed reply may come without a record, so the handler has to report the code before it
  // touches the record.
  M().OnCancelBuildingResult(7, nullptr);
  EXPECT_EQ(Last(EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult).at(0).Get<SysError>(), static_cast<SysError>(7));

  // Buildings the manager does not hold.
  const int before = static_cast<int>(raised.size());
  M().OnCancelBuildingResult(0, record(Info("zz", 304, 1, -1, 0)));
  EXPECT_EQ(static_cast<int>(raised.size()), before) << "cancel: nothing";
  M().OnImmediatelyFinishBuilding(0, record(Info("zz", 304, 1, -1, 0)));
  M().OnAcknowledgeBuilding(0, record(Info("zz", 304, 1, -1, 0)));
  EXPECT_EQ(static_cast<int>(raised.size()), before + 2) << "finish and acknowledge still answer";
  // The two messages differ only in the case of "UUID", and the search is case-sensitive, so each
  // count of 1 belongs to one of the two handlers.
  ClearLog();
  M().OnSpeedUpBuilding(0, record(Info("zz", 304, 1, -1, 0)));
  M().OnCollectBuilding(0, record(Info("zz", 304, 1, -1, 0)));
  EXPECT_EQ(static_cast<int>(raised.size()), before + 2);
  EXPECT_EQ(ErrorsWith("Current BuildingDict had not UUID:zz"), 1);
  EXPECT_EQ(ErrorsWith("Current BuildingDict had not uuid:zz"), 1);

  // A collect reply for an empty store raises nothing; for a full one the count held before.
  M().OnCollectBuilding(0, record(Info("b2", 304, 1, -1, Now())));
  // b2 gained at Now(), so nothing is stored and there is nothing to announce.
  EXPECT_EQ(Count(EEventKey::CS2CSE_CollectBuildingRewardResult), 0);
  // Read before the reply, because the handler resets the store. The check that it is above 0
  // keeps the comparison below from passing as 0 against 0.
  const int32_t held = Find("b1")->StoredResourcesTimesNum();
  ASSERT_GT(held, 0);
  M().OnCollectBuilding(0, record(Info("b1", 301, 1, -1, Now())));
  ASSERT_EQ(Count(EEventKey::CS2CSE_CollectBuildingRewardResult), 1);
  EXPECT_EQ(Last(EEventKey::CS2CSE_CollectBuildingRewardResult).at(2).Get<int32_t>(), held);
  EXPECT_EQ(Find("b1")->StoredResourcesTimesNum(), 0);
}

}  // namespace
}  // namespace yarv::testing
