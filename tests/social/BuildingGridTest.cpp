// The homeland grid on a fixture map of 4 x 4 cells of 2 x 2 ground units: adding at the map's
// edge, the two placement tests, the column-major free-place search with its best candidate,
// the cell and ground conversions, and sizes from the map row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/JavaBridge.h"
#include "social/homeland/scene/BuildingModeGrid.h"
#include "social/homeland/scene/UnsuableGrid.h"
#include "social/homeland/scene/Wasteland.h"
#include "tests/social/HomelandFixture.h"

namespace yarv::testing {
namespace {

using ::testing::UnorderedElementsAre;
using GridPosition = Homeland::GridPosition;

// Gives a blocker with the w by h rectangle of cells as its shape. The tests pass its address to
// the grid and get the same address back from GetObjectAtPosition, so a block must live in a named
// local for as long as it stands on the grid.
UnsuableGrid Block(int32_t w, int32_t h) {
  UnsuableGrid g;
  g.SetShape(GridPosition::CreateShaps(w, h));
  return g;
}

class BuildingGridTest : public HomelandTablesTest {
 protected:
  BuildingModeGrid& Grid() { return *BuildingModeGrid::Instance(); }
};

TEST_F(BuildingGridTest, SizesComeFromTheMapRow) {
  EXPECT_EQ(Grid().GridSizeX(), 4);
  EXPECT_EQ(Grid().GridSizeY(), 4);
  EXPECT_FLOAT_EQ(Grid().gridWidth(), 2.0f);

  // The reference reaches into the cached table itself, so writing through it changes what the
  // next Init() reads.
  auto& row = DataBase::homelandmapinfo::Instance()->m_cachedDataTable->at("Homeland");
  row->GridWidth = 0;
  Grid().Init();
  // A width of 0 gives no columns, while the row count does not depend on it and stays 4. With no
  // columns, even a 1 x 1 block at (0, 0) is outside, and the search has no candidate to fall back
  // to.
  EXPECT_EQ(Grid().GridSizeX(), 0);
  EXPECT_EQ(Grid().GridSizeY(), 4);
  UnsuableGrid one = Block(1, 1);
  EXPECT_FALSE(Grid().CanObjectBePlacedAtPosition(&one, {0, 0}));
  EXPECT_EQ(Grid().GetPositionByShapeCanBePlaced(one.Shape()), std::nullopt);
  // In z the cell size is still 2, so 5 / 2 = 2.5 gives cell 2; in x there is no size to divide by
  // and the result is 0.
  EXPECT_EQ(Grid().WorldPositionToGridPosition({5, 0, 5}), GridPosition(0, 2)) << "a cell size of 0 reads as cell 0";

  // Clearing the table destroys the entry that row refers to, so row must not be used from here
  // on.
  DataBase::homelandmapinfo::Instance()->m_cachedDataTable->clear();
  ClearLog();
  Grid().Init();
  EXPECT_THAT(Errors(), ::testing::Contains(::testing::HasSubstr("Load homeland mapinfo fail!")));
  EXPECT_EQ(Grid().GridSizeY(), 4) << "the sizes stay";
}

// The placement test and the adding are separate: a caller that needs a full fit must ask first,
// because adding does not refuse a partial one.
TEST_F(BuildingGridTest, AnObjectAtTheEdgeTakesOnlyTheCellsInsideAndGivesThemBack) {
  UnsuableGrid square = Block(2, 2);
  // A 2 x 2 block at (3, 1) wants (3, 1), (3, 2), (4, 1) and (4, 2). Columns run from 0 to 3, so
  // the last two are outside: the test refuses, yet the add below still takes the first two.
  EXPECT_FALSE(Grid().CanObjectBePlacedAtPosition(&square, {3, 1}));
  Grid().AddObjectAtPosition(&square, {3, 1});
  EXPECT_THAT(*Grid().CellsOf(&square), UnorderedElementsAre(GridPosition(3, 1), GridPosition(3, 2)));
  EXPECT_EQ(Grid().GetObjectAtPosition({3, 2}), &square);
  // A cell outside the map answers nullptr just like a free one, so a null result alone does not
  // mean that something can be placed there.
  EXPECT_EQ(Grid().GetObjectAtPosition({4, 1}), nullptr);
  EXPECT_EQ(Grid().GetObjectAtPosition({-1, 0}), nullptr);

  // An overlapping object takes only the free cells.
  UnsuableGrid wide = Block(2, 1);
  // The 2 x 1 block covers (2, 2) and (3, 2), but (3, 2) belongs to the square and stays with it.
  Grid().AddObjectAtPosition(&wide, {2, 2});
  EXPECT_THAT(*Grid().CellsOf(&wide), UnorderedElementsAre(GridPosition(2, 2)));

  Grid().RemoveObject(&square);
  // A null cell list means that the object is not on the grid, so the result may be dereferenced
  // only for an object known to stand there.
  EXPECT_EQ(Grid().CellsOf(&square), nullptr);
  EXPECT_EQ(Grid().GetObjectAtPosition({3, 1}), nullptr);
  EXPECT_EQ(Grid().GetObjectAtPosition({3, 2}), nullptr);
  EXPECT_EQ(Grid().GetObjectAtPosition({2, 2}), &wide) << "the other object's cell stays";
  Grid().RemoveObject(&square);  // not on the grid: nothing happens

  // Removing by cell removes the object standing there, cell list included, and not just the one
  // cell's entry.
  Grid().RemoveObjectAtPosition({2, 2});
  EXPECT_EQ(Grid().CellsOf(&wide), nullptr);
  Grid().RemoveObjectAtPosition({9, 9});
}

// The two overloads differ in what they know. The one taking an object can skip that object's own
// cells, which lets a building shift by less than its size; the one taking a bare shape cannot
// tell whose cells it meets and treats them as taken.
TEST_F(BuildingGridTest, OwnCellsAreFreeForTheObjectTestButBlockTheCountingTest) {
  UnsuableGrid building = Block(2, 2);
  Grid().AddObjectAtPosition(&building, {1, 1});
  EXPECT_TRUE(Grid().CanObjectBePlacedAtPosition(&building, {1, 1}));
  // The new place covers (2, 1), (2, 2), (3, 1) and (3, 2); the first two are held by the building
  // itself and do not count against it.
  EXPECT_TRUE(Grid().CanObjectBePlacedAtPosition(&building, {2, 1}));
  // Starts at -1, so that the 0 expected below proves the call wrote the count.
  int32_t passed = -1;
  EXPECT_FALSE(Grid().CanObjectBePlacedAtPosition(building.Shape(), {2, 1}, passed));
  EXPECT_EQ(passed, 0) << "its first cell (2, 1) is its own";
  // The shape is walked with y running fastest and the walk stops at the first cell that fails, so
  // passed is the length of the leading run and not the number of free cells.
  EXPECT_FALSE(Grid().CanObjectBePlacedAtPosition(building.Shape(), {0, 0}, passed));
  EXPECT_EQ(passed, 3) << "(0, 0), (0, 1), (1, 0) pass, (1, 1) is taken";

  UnsuableGrid other = Block(1, 1);
  EXPECT_FALSE(Grid().CanObjectBePlacedAtPosition(&other, {2, 2}));
  UnsuableGrid empty;
  // With no cells there is nothing that can fail, so even a position far off the map is accepted.
  EXPECT_TRUE(Grid().CanObjectBePlacedAtPosition(&empty, {-5, 99})) << "an empty shape fits anywhere";

  // Adding again moves: the old cells are freed first.
  Grid().AddObjectAtPosition(&building, {2, 2});
  // The old place (1, 1) to (2, 2) and the new one (2, 2) to (3, 3) share cell (2, 2). Freeing
  // first makes it available again to its own building.
  EXPECT_EQ(Grid().GetObjectAtPosition({1, 1}), nullptr);
  EXPECT_EQ(Grid().GetObjectAtPosition({3, 3}), &building);
}

// When no place fits, the search still answers with the place whose leading run of passing cells
// is longest. A result is therefore no proof that the shape fits there.
TEST_F(BuildingGridTest, TheSearchScansColumnsFirstAndFallsBackToTheBestCandidate) {
  const auto shape = GridPosition::CreateShaps(2, 2);
  EXPECT_EQ(Grid().GetPositionByShapeCanBePlaced(shape), GridPosition(0, 0));

  UnsuableGrid a = Block(1, 1), b = Block(1, 1);
  Grid().AddObjectAtPosition(&a, {0, 0});
  Grid().AddObjectAtPosition(&b, {0, 1});
  // Starts (0, 0) and (0, 1) hit the two blocks, and (0, 2) has (0, 2), (0, 3), (1, 2) and (1, 3)
  // free. A search by rows would have met the free start (1, 0) first.
  EXPECT_EQ(Grid().GetPositionByShapeCanBePlaced(shape), GridPosition(0, 2)) << "all of column 0 before column 1";

  // No place fits a 4 x 4 shape: (1, 0) is the first to pass 4 leading cells ((1, 0..3)); the
  // later (2, 0) and (3, 0) only tie.
  EXPECT_EQ(Grid().GetPositionByShapeCanBePlaced(GridPosition::CreateShaps(4, 4)), GridPosition(1, 0));
  // A tie keeps the earlier candidate: nothing fits a 5 x 1 shape, and (0, 2) is the first
  // with the longest run (4 cells).
  EXPECT_EQ(Grid().GetPositionByShapeCanBePlaced(GridPosition::CreateShaps(5, 1)), GridPosition(0, 2));
}

TEST_F(BuildingGridTest, ConversionsTruncateAndSnap) {
  // With cells of 2 units, -0.5 / 2 = -0.25 truncates to 0 and 3.9 / 2 = 1.95 to 1. The height 7
  // plays no part.
  EXPECT_EQ(Grid().WorldPositionToGridPosition({-0.5f, 7, 3.9f}), GridPosition(0, 1));
  // Snapping gives the low corner of the cell found above: cell (0, 1) lies at x = 0, z = 2, and
  // the height comes back as 0.
  const engine::Vec3 snapped = Grid().SnapWorldPositionToGrid({-0.5f, 7, 3.9f});
  EXPECT_FLOAT_EQ(snapped.x, 0);
  EXPECT_FLOAT_EQ(snapped.y, 0);
  EXPECT_FLOAT_EQ(snapped.z, 2);
  // Truncation goes towards zero: -1.25 becomes -1 and -2.05 becomes -2, where rounding down would
  // give -2 and -3. Points up to 2 units left of the map thus read as column 0.
  EXPECT_EQ(Grid().WorldPositionToGridPosition({-2.5f, 0, -4.1f}), GridPosition(-1, -2));
  // The result is the cell index times the cell size, 3 * 2 = 6 and 1 * 2 = 2; the 4 x 4 shape
  // does not shift it.
  const engine::Vec3 corner = Grid().GridPositionToWorldPosition({3, 1}, GridPosition::CreateShaps(4, 4));
  EXPECT_FLOAT_EQ(corner.x, 6);
  EXPECT_FLOAT_EQ(corner.z, 2);
}

// Keeps the pointer carried by the last OnViewInit message and declines other messages. The
// any_cast needs the value to hold exactly a Wasteland*; another type would throw.
struct ViewInitCounter : engine::Component, engine::MessageReceiver {
  bool OnMessage(const std::string&, const std::string&) override { return false; }
  bool OnObjectMessage(const std::string& method, const std::any& value) override {
    if (method != "OnViewInit") return false;
    got = std::any_cast<Wasteland*>(value);
    return true;
  }
  Wasteland* got = nullptr;
};

TEST_F(BuildingGridTest, AWastelandTellsItsViewAndStandsOnTheGrid) {
  engine::SceneObject* obj = E().CreateObject("waste-1");
  // The view is attached before Init() is called, since the message is sent from there and would
  // otherwise find no receiver.
  auto* view = obj->AddComponent<ViewInitCounter>();
  auto* waste = obj->AddComponent<Wasteland>();
  waste->Init("waste-1", "waste", 1, 2, 2, 1);
  EXPECT_EQ(view->got, waste);
  EXPECT_EQ(waste->ViewObj(), obj);
  EXPECT_EQ(waste->WastelandName(), "waste-1");
  EXPECT_EQ(waste->Shape(), GridPosition::CreateShaps(2, 1));
  Grid().AddObjectAtPosition(waste, waste->Position());
  // The shape is 2 x 1, so with its cell at (1, 2) the wasteland also covers (2, 2), and the
  // lookup finds it through that second cell.
  EXPECT_EQ(Grid().GetObjectAtPosition({2, 2}), waste);
  Grid().RemoveObject(waste);

  UnsuableGrid blocked;
  // A plain blocker ignores a proposed new position and goes on reporting (0, 0).
  blocked.SetNewPosition({5, 5});
  EXPECT_EQ(blocked.NewPosition(), GridPosition(0, 0));
}

}  // namespace
}  // namespace yarv::testing
