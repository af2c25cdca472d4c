// Grid sizing and clearing of active children.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"
#include "ui/GridLayoutGroup.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

using Constraint = engine::GridLayoutGroup::Constraint;

// Builds small grids with known numbers and checks the rectangle that the helper computes from
// them.
class LayoutTest : public ClientTest {
 protected:
  // A grid with `active` active and `inactive` inactive children.
  GridLayoutGroup* MakeGrid(int active, int inactive, bool withRect = true) {
    engine::SceneObject* o = E().CreateObject("grid");
    if (withRect) rect = o->AddComponent<engine::RectTransform>();
    for (int i = 0; i < active + inactive; ++i) {
      engine::SceneObject* c = E().CreateObject("cell");
      // Active children come first and inactive ones after them, so the index alone tells which is
      // which.
      c->GetTransform()->SetParent(o->GetTransform());
      c->SetActive(i < active);
    }
    auto* g = o->AddComponent<GridLayoutGroup>();
    g->cellSize = {80, 50};
    g->spacing = {4, 6};
    // The expected sizes use the sums: 1 + 2 = 3 across and 3 + 5 = 8 down.
    g->padding = {1, 2, 3, 5};
    g->constraintCount = 2;
    return g;
  }
  // Belongs to the last grid built with a rectangle. A grid made without one leaves it as it was.
  engine::RectTransform* rect = nullptr;
};

TEST_F(LayoutTest, GridRectHoldsItsActiveChildren) {
  struct Case {
    Constraint constraint;
    int active, inactive;
    engine::Vec2 size;
  };
  // Five cells in 2 columns need 3 rows, so 150 + 12 + 8 = 170 high. Three cells in 2 rows need 2
  // columns, so 160 + 4 + 3 = 167 wide. Inactive children do not count, and the other side keeps
  // its 100.
  const Case cases[] = {
      {Constraint::FixedColumnCount, 5, 1, {100, 3 * 50 + 2 * 6 + 8}},  // 3 rows; width unchanged
      {Constraint::FixedColumnCount, 4, 0, {100, 2 * 50 + 6 + 8}},
      {Constraint::FixedColumnCount, 0, 3, {100, 50 + 8}},              // at least one cell
      {Constraint::FixedRowCount, 3, 2, {2 * 80 + 4 + 3, 100}},         // 2 columns; height unchanged
      {Constraint::FixedRowCount, 1, 0, {80 + 3, 100}},
  };
  for (const auto& c : cases) {
    GridLayoutGroup* g = MakeGrid(c.active, c.inactive);
    g->constraint = c.constraint;
    int resized = 0;
    // A size written past the setter would raise no event, and listeners would miss the change.
    rect->sizeChanged.Add(engine::Delegate<engine::RectTransform*>::Lambda([&](engine::RectTransform*) { ++resized; }));
    UIComponents::ReCalculateGridRect(g);
    EXPECT_EQ(rect->sizeDelta, c.size) << c.active << " active";
    EXPECT_GE(resized, 1) << "the new size goes through the rectangle's setter";
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LayoutTest, OtherConstraintsAndBadGridsChangeNothing) {
  // MakeGrid sets no constraint, and the default is neither of the two fixed ones. The helper logs
  // one error and leaves the size alone.
  GridLayoutGroup* flexible = MakeGrid(3, 0);
  UIComponents::ReCalculateGridRect(flexible);
  EXPECT_EQ(rect->sizeDelta, (engine::Vec2{100, 100}));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("FixedColumnCount or FixedRowCount"), std::string::npos);

  GridLayoutGroup* zero = MakeGrid(3, 0);
  zero->constraint = Constraint::FixedColumnCount;
  // Zero columns would mean dividing the cells by zero; the rectangle must stay as it is.
  zero->constraintCount = 0;
  UIComponents::ReCalculateGridRect(zero);
  EXPECT_EQ(rect->sizeDelta, (engine::Vec2{100, 100}));

  // Whatever the earlier grids logged is dropped, so that the counts below start from zero.
  ClearLog();
  GridLayoutGroup* noRect = MakeGrid(3, 0, false);
  noRect->constraint = Constraint::FixedColumnCount;
  // A grid without a rectangle is passed over silently, while a null grid logs an error.
  UIComponents::ReCalculateGridRect(noRect);
  EXPECT_TRUE(Errors().empty());
  UIComponents::ReCalculateGridRect(static_cast<GridLayoutGroup*>(nullptr));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(LayoutTest, ClearingDestroysOnlyActiveChildren) {
  GridLayoutGroup* g = MakeGrid(2, 1);
  engine::Transform* t = g->GetTransform();
  // References that turn false once their object is destroyed, so they can be tested afterwards.
  // Child 0 is active, child 2 is the inactive one.
  engine::Ref<engine::SceneObject> a(t->Child(0)->Object()), inactive(t->Child(2)->Object());
  UIComponents::ClearNoActiveChildElmentByTransform(t);
  // Switched off at once, but destroyed only with the next frame.
  EXPECT_FALSE(a->ActiveSelf());
  E().Step(0.02f);
  EXPECT_FALSE(a);
  ASSERT_TRUE(inactive);
  EXPECT_EQ(t->ChildCount(), 1u);
  EXPECT_EQ(t->Child(0)->Object(), inactive.get());
}

}  // namespace
}  // namespace yarv::testing
