// The homeland model on fixture tables: the layout text read and written, the layout
// operations, the building record's state, shape and stored output, activity timing, and the
// main building moved to the map table's cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "social/homeland/Homeland.h"
#include "tests/social/HomelandFixture.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using GridPosition = Homeland::GridPosition;
using Layout = Homeland::HomelandLayout;
using State = Homeland::BuildingState;

// Drives the homeland model with no scene and no server. Layout texts go in through DeSerialize
// and come out through Serialize, building records are made from protobuf messages or table rows,
// and the last test feeds a whole reply to Homeland and reads both back. Time matters to the
// records, so those tests work from Now and move the clock with SetNow. Complaints are checked by
// counting matching lines in Errors(), which add up over a test, so later counts include earlier
// ones.
std::vector<std::pair<std::string, GridPosition>> Entries(const Layout& layout) { return layout.BuildingPositionDict(); }

// Counts lines, not occurrences: a line that holds the part twice still adds one, because the
// comparison with npos adds 0 or 1.
int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

class HomelandLayoutTest : public ClientTest {};

TEST_F(HomelandLayoutTest, TextsReadAndWriteBack) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, GridPosition>> buildings;
    std::vector<std::string> wastelands;
    // The text expected after a round trip. It is a normal form: one "|" between the sections and
    // a ";" after each entry, so it may differ from the input.
    const char* written;
  };
  // In the longer case with "extra", the empty entries vanish, the fourth field 9 of b2 is ignored
  // and the text after the second "|" is dropped, yet the repeated waste-3 stays twice. In the
  // last case 2147483648 is one past the int32 maximum, so "big" is skipped, while the two int32
  // limits themselves are kept.
  const std::vector<Case> cases = {
      {"", {}, {}, "|"},
      {"|", {}, {}, "|"},
      {"b1,3,4;", {}, {}, "|"},  // no "|": nothing at all
      {"b1,3,4;|", {{"b1", {3, 4}}}, {}, "b1,3,4;|"},
      {"b1,3,4;;b2,-2,0,9;|waste-3;;waste-3;|extra",
       {{"b1", {3, 4}}, {"b2", {-2, 0}}},
       {"waste-3", "waste-3"},
       "b1,3,4;b2,-2,0;|waste-3;waste-3;"},
      {"b1,3,4;main,10,0;b7,-1,7;|waste-3;waste-7;",
       {{"b1", {3, 4}}, {"main", {10, 0}}, {"b7", {-1, 7}}},
       {"waste-3", "waste-7"},
       "b1,3,4;main,10,0;b7,-1,7;|waste-3;waste-7;"},
      // Signs and blanks are read; the uuid is taken as written.
      {" b1, +3 ,\t-4 ;|", {{" b1", {3, -4}}}, {}, " b1,3,-4;|"},
      // Bad entries are skipped, the rest kept.
      {"short,1;bad,x,2;big,1,2147483648;ok,2147483647,-2147483648;|w;",
       {{"ok", {2147483647, -2147483648}}},
       {"w"},
       "ok,2147483647,-2147483648;|w;"},
  };
  // A new layout is needed per case, since DeSerialize adds to what the layout already holds.
  for (const Case& c : cases) {
    Layout layout;
    layout.DeSerialize(c.text);
    EXPECT_EQ(Entries(layout), c.buildings) << c.text;
    EXPECT_EQ(layout.WastelandLayoutList(), c.wastelands) << c.text;
    EXPECT_EQ(layout.Serialize(), std::optional<std::string>(c.written)) << c.text;
  }
}

TEST_F(HomelandLayoutTest, ADuplicateUuidKeepsTheFirstCellAndLogsOnceAndReadingAdds) {
  Layout layout(std::string("b1,3,4;b1,5,6;|"));
  EXPECT_EQ(layout.GetBuildingGridPosition("b1"), GridPosition(3, 4));
  EXPECT_EQ(CountContaining(Errors(), "The building uuid b1 is already existed!"), 1);
  // The second reading appends b2 and w1 to the existing entries. Its b1 meets the one read by the
  // constructor, so (9, 9) is dropped and a second error is logged.
  layout.DeSerialize("b2,1,1;b1,9,9;|w1;");
  EXPECT_THAT(Entries(layout), ElementsAre(std::pair<std::string, GridPosition>{"b1", {3, 4}},
                                           std::pair<std::string, GridPosition>{"b2", {1, 1}}));
  EXPECT_THAT(layout.WastelandLayoutList(), ElementsAre("w1"));
  EXPECT_EQ(CountContaining(Errors(), "already existed"), 2);
}

TEST_F(HomelandLayoutTest, TheWriterRefusesSeparatorsInUuidsAndNames) {
  // These are the separators of the text form. Written out, "a,b" at (1, 2) would be "a,b,1,2;",
  // which reads back as uuid "a" with "b" for x and is skipped as a bad entry. Adding such a name
  // still succeeds; the refusal comes from Serialize, as nullopt.
  for (const char* odd : {"a,b", "a;b", "a|b"}) {
    Layout buildings;
    ASSERT_TRUE(buildings.AddBuildingGridPosition(odd, {1, 2}));
    EXPECT_EQ(buildings.Serialize(), std::nullopt) << odd;
    Layout wastes;
    ASSERT_TRUE(wastes.ReclaimeTargetWasteland(odd));
    EXPECT_EQ(wastes.Serialize(), std::nullopt) << odd;
  }
  // Three names, each refused once as a building and once as a wasteland.
  EXPECT_EQ(CountContaining(Errors(), "the layout is not written"), 6);
}

TEST_F(HomelandLayoutTest, LayoutOperations) {
  Layout layout;
  // (-1, -1) stands for "not in the layout". Negative numbers alone do not mean that, since cells
  // such as (-1, 7) are read and kept; IsExistBuildingPositionByUUID answers the question
  // directly.
  EXPECT_EQ(layout.GetBuildingGridPosition("absent"), GridPosition(-1, -1));
  EXPECT_FALSE(layout.IsExistBuildingPositionByUUID(""));
  EXPECT_TRUE(layout.AddBuildingGridPosition("b1", {3, 4}));
  // A refused add leaves the stored cell alone; moving a building takes
  // UpdateBuildingGridPosition, which in turn never adds an unknown uuid.
  EXPECT_FALSE(layout.AddBuildingGridPosition("b1", {7, 7}));
  EXPECT_EQ(layout.GetBuildingGridPosition("b1"), GridPosition(3, 4));
  EXPECT_TRUE(layout.AddBuildingGridPosition("b2", {0, 0}));
  EXPECT_TRUE(layout.IsExistBuildingPositionByUUID("b1"));
  EXPECT_FALSE(layout.UpdateBuildingGridPosition("b9", {1, 1}));
  EXPECT_TRUE(layout.UpdateBuildingGridPosition("b1", {5, 6}));
  EXPECT_TRUE(layout.RemoveBuildingGridPosition("b1"));
  EXPECT_FALSE(layout.RemoveBuildingGridPosition("b1"));
  EXPECT_FALSE(layout.IsExistBuildingPositionByUUID("b1"));
  // b2 was stored behind b1, so removing b1 shifts it; a lookup that kept the old place would miss
  // it here.
  EXPECT_EQ(layout.GetBuildingGridPosition("b2"), GridPosition(0, 0)) << "the index survives a removal";
  // A uuid added again after removal goes to the end, which is why b2 comes first in the text
  // expected below.
  EXPECT_TRUE(layout.AddBuildingGridPosition("b1", {1, 1}));

  EXPECT_FALSE(layout.ReclaimeTargetWasteland(""));
  EXPECT_TRUE(layout.ReclaimeTargetWasteland("waste-3"));
  // Reclaiming refuses a name already present, unlike DeSerialize, which keeps a repeated
  // wasteland as read.
  EXPECT_FALSE(layout.ReclaimeTargetWasteland("waste-3"));
  EXPECT_TRUE(layout.ReclaimeTargetWasteland("Waste-3")) << "names compare case-sensitively";
  EXPECT_FALSE(layout.IsBeReclaimedTargetWasteland(""));
  EXPECT_TRUE(layout.IsBeReclaimedTargetWasteland("waste-3"));
  EXPECT_EQ(layout.Serialize(), std::optional<std::string>("b2,0,0;b1,1,1;|waste-3;Waste-3;"));
}

TEST_F(HomelandLayoutTest, ShapesAndPositions) {
  // The order is part of the check: x is the outer loop and y the inner one. A size of zero or
  // less on either side gives an empty shape, not an error.
  EXPECT_EQ(GridPosition::CreateShaps(2, 3),
            (std::vector<GridPosition>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_TRUE(GridPosition::CreateShaps(0, 3).empty());
  EXPECT_TRUE(GridPosition::CreateShaps(3, -1).empty());
  EXPECT_EQ(GridPosition::DefaultShape(), (std::vector<GridPosition>{{0, 0}}));
  EXPECT_EQ(GridPosition(1, 2) + GridPosition(3, -5), GridPosition(4, -3));
  EXPECT_EQ(GridPosition(1, 2) - GridPosition(3, -5), GridPosition(-2, 7));
  EXPECT_NE(GridPosition(1, 2), GridPosition(2, 1));
  EXPECT_TRUE(GridPosition(1, 2).Equals(Value::Boxed<GridPosition>(GridPosition(1, 2))));
  // Equals on a boxed value must check the type first; a number is simply unequal.
  EXPECT_FALSE(GridPosition(1, 2).Equals(Value(12)));
}

class HomelandModelTest : public HomelandTablesTest {
 protected:
  // A completion time of -1 marks a finished building. The collection and speed-up times are left
  // unset, so tests of output set them on the returned message.
  static gorun::protobuf::BuildingInfo Info(const std::string& uuid, int32_t id, int32_t level, int32_t complete) {
    gorun::protobuf::BuildingInfo info;
    info.set_uuid(uuid);
    info.set_id(id);
    info.set_level(level);
    info.set_complete_time(complete);
    return info;
  }
};

TEST_F(HomelandModelTest, StateComesFromTheCompletionTime) {
  // Completion at exactly the present second already counts as ready, and one second later is
  // still in progress. 0 is treated as a time long past, not as "no time"; only -1 gives BS_BUILT.
  const std::vector<std::pair<int32_t, State>> cases = {
      {-1, State::BS_BUILT}, {Now(), State::BS_READY}, {Now() + 1, State::BS_IN_PROGRESS}, {0, State::BS_READY}};
  for (auto [complete, state] : cases) {
    Homeland::BuildingData record(Info("b", 302, 1, complete));
    EXPECT_EQ(record.State(), state) << complete;
  }
  Homeland::BuildingData built(Info("b", 301, 2, -1));
  EXPECT_EQ(built.ToString(), "Building: ID:301 Level:2 State:BS_BUILT");
  EXPECT_EQ(built.BuildingTypeInfo(), Homeland::BuildingType::T_TrainingCamp);
  EXPECT_EQ(built.GetShape(), GridPosition::CreateShaps(2, 2));
  EXPECT_FALSE(built.IsObstacle());
  EXPECT_TRUE(Homeland::BuildingData(Info("o", 900, 1, -1)).IsObstacle());
}

TEST_F(HomelandModelTest, AMissingTableRowGivesARecordWithoutTypeDataAndIsLogged) {
  // Type 301 has rows for levels 1 and 2 only. The record is still made, but its type falls back
  // to T_Main, so T_Main alone does not prove a main building; BuildingTypeData must be checked
  // for null.
  Homeland::BuildingData missingLevel(Info("b", 301, 7, -1));
  EXPECT_EQ(missingLevel.BuildingTypeData(), nullptr);
  EXPECT_EQ(missingLevel.BuildingTypeInfo(), Homeland::BuildingType::T_Main);
  EXPECT_TRUE(missingLevel.GetShape().empty());
  EXPECT_FALSE(missingLevel.UpdateOutputInfo());
  EXPECT_EQ(CountContaining(Errors(), "type id 301 level 7"), 1);
  Homeland::BuildingData removed(Info("b", 301, -1, -1));
  EXPECT_EQ(removed.BuildingTypeData(), nullptr);
  EXPECT_EQ(CountContaining(Errors(), "level -1"), 0) << "a negative level is not looked up";

  Homeland::BuildingData fromRow(nullptr);
  EXPECT_EQ(CountContaining(Errors(), "Can't make BuildingData because the buildingdatatemplate is NULL!"), 1);
  EXPECT_EQ(fromRow.BuildingTypeUID(), 0);
}

TEST_F(HomelandModelTest, ARecordFromATableRowHasTheRowsTypeAndShape) {
  // The table is keyed by id and then by level, both as strings. A row carries no server data,
  // hence the unknown state, the empty uuid and a position of nullopt rather than (-1, -1).
  Homeland::BuildingData record(DataBase::building::Instance()->m_cachedDataTable->at("303").at("1"));
  EXPECT_EQ(record.BuildingTypeUID(), 303);
  EXPECT_EQ(record.BuildingLevel(), 1);
  EXPECT_EQ(record.BuildingTypeInfo(), Homeland::BuildingType::T_Depot);
  EXPECT_EQ(record.GetShape(), GridPosition::CreateShaps(1, 3));
  EXPECT_EQ(record.State(), State::BS_UnKnown);
  EXPECT_EQ(record.Position(), std::nullopt);
  EXPECT_TRUE(record.BuildingUUID().empty());
}

TEST_F(HomelandModelTest, StoredOutputCountsSpeedUpsAndTheCap) {
  const int32_t T = Now();
  // The clock moves ten intervals of 3600 s past T, the collection time, so the plain output is
  // 10.
  SetNow(T + 36000);
  struct Case {
    int32_t level;
    int32_t speedUpEnd;
    int32_t stored;
  };
  // speedUpEnd is the end of a window OUTPUTSPEEDTIMEINTERVAL long, and the part of it between the
  // collection and now counts twice. In the third case the window opens 21600 s after T, leaving
  // 14400 s, or 4 intervals. The level 2 case would reach 15 without its cap.
  const std::vector<Case> cases = {
      {1, T - 1, 10},       // speed-up before the last collection
      {1, T + 18000, 15},   // 10 + 5 intervals inside the window
      {1, T + 108000, 14},  // window from T + 21600: 10 + (10 - 6)
      {1, T, 10},           // a window ending at the collection counts nothing extra
      {2, T + 18000, 12},   // capped by MaxOutputNumber
  };
  for (const Case& c : cases) {
    auto info = Info("b", 301, c.level, -1);
    info.set_last_gain_time(T);
    info.set_speed_up_time(c.speedUpEnd);
    Homeland::BuildingData record(info);
    EXPECT_EQ(record.StoredResourcesTimesNum(), c.stored) << c.speedUpEnd - T;
    // The count is already right after construction. Updating works it out again from the
    // collection time instead of adding to it, so a repeated call changes nothing.
    EXPECT_TRUE(record.UpdateOutputInfo());
    EXPECT_EQ(record.StoredResourcesTimesNum(), c.stored);
  }
  auto inProgress = Info("b", 301, 1, T + 99999);
  inProgress.set_last_gain_time(T);
  Homeland::BuildingData building(inProgress);
  // A leftover count must not survive: the building completes at T + 99999, after the present T +
  // 36000, so the update returns false and resets the 5 to 0.
  building.SetStoredResourcesTimesNum(5);
  EXPECT_FALSE(building.UpdateOutputInfo());
  EXPECT_EQ(building.StoredResourcesTimesNum(), 0);

  Homeland::BuildingData noOutput(Info("b", 302, 1, -1));
  EXPECT_FALSE(noOutput.UpdateOutputInfo());
  EXPECT_EQ(noOutput.StoredResourcesTimesNum(), 0);

  auto zero = Info("b", 303, 1, -1);
  zero.set_last_gain_time(T);
  zero.set_speed_up_time(T + 500);
  Homeland::BuildingData zeroInterval(zero);
  // With an interval of 0 there is nothing to divide by, so the count stays 0 although the update
  // reports true. True therefore does not mean that something is stored.
  EXPECT_TRUE(zeroInterval.UpdateOutputInfo());
  EXPECT_EQ(zeroInterval.StoredResourcesTimesNum(), 0);
}

TEST_F(HomelandModelTest, SpeedUpStateAndActivityTiming) {
  auto info = Info("b", 301, 1, -1);
  info.set_speed_up_time(Now());
  Homeland::BuildingData record(info);
  // The end second itself still belongs to the speed-up; one second later it is over.
  EXPECT_TRUE(record.IsCurSpeedUpState());
  EXPECT_EQ(record.SpeedUpStartTimeStamp(), Now() - Homeland::OUTPUTSPEEDTIMEINTERVAL);
  SetNow(Now() + 1);
  EXPECT_FALSE(record.IsCurSpeedUpState());

  using Activity = Homeland::BuildingActivity;
  // The columns are duration, seconds left, fraction done and expected remainder. With 25 of 100 s
  // left, 75 / 100 gives 0.75. The fraction is held between 0 and 1, but a remainder longer than
  // the duration is reported as it is, and a zero duration is either done or not begun.
  const std::vector<std::tuple<int32_t, int32_t, float, int32_t>> cases = {
      {100, 25, 0.75f, 25}, {100, 200, 0.0f, 200}, {100, -5, 1.0f, 0}, {0, 0, 1.0f, 0}, {0, 10, 0.0f, 10}};
  for (auto [duration, left, percent, remain] : cases) {
    Activity a(Activity::ActivityType::ATT_Build, duration, Now() + left);
    EXPECT_EQ(a.RamainTimeStamp(), remain) << duration << " " << left;
    EXPECT_FLOAT_EQ(a.PercentageComplete(), percent) << duration << " " << left;
  }
}

TEST_F(HomelandModelTest, TheHomelandPlacesRecordsFromItsLayoutAndTheMainBuildingOnItsMapCell) {
  gorun::protobuf::GSS2CGetHomeland reply;
  reply.set_open_level(3);
  // The map row puts the main building at (1, 2), which overrides the (2, 2) written here. The
  // entry is changed in place, so it stays first in the text.
  reply.set_layout("main,2,2;b1,5,6;|waste-1;");
  *reply.add_infos() = Info("main", 100, 1, -1);
  *reply.add_infos() = Info("b1", 301, 1, -1);
  *reply.add_infos() = Info("b2", 301, 1, -1);
  Homeland homeland(reply);
  EXPECT_EQ(homeland.OpenLevel(), 3);
  ASSERT_EQ(homeland.Buildings().size(), 3u);
  EXPECT_EQ(homeland.Buildings()[0]->Position(), GridPosition(1, 2));
  EXPECT_EQ(homeland.Buildings()[1]->Position(), GridPosition(5, 6));
  // b2 has no layout entry. The model only reports that; it neither picks a cell nor adds b2 to
  // the layout.
  EXPECT_EQ(homeland.Buildings()[2]->Position(), GridPosition(-1, -1));
  EXPECT_EQ(homeland.HomelandLayoutData().Serialize(), std::optional<std::string>("main,1,2;b1,5,6;|waste-1;"));

  gorun::protobuf::GSS2CGetHomeland noLayout;
  *noLayout.add_infos() = Info("main", 100, 1, -1);
  Homeland fresh(noLayout);
  EXPECT_EQ(fresh.Buildings()[0]->Position(), GridPosition(1, 2)) << "added when the layout lacks it";
  EXPECT_EQ(fresh.HomelandLayoutData().Serialize(), std::optional<std::string>("main,1,2;|"));
}

}  // namespace
}  // namespace yarv::testing
