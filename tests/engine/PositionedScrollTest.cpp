// The positioned scroll view: cells for the entries inside the window with their content and
// positions, kept cells reused, and the controller easing to an entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/PositionedScroll.h"
#include "engine/SceneObject.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

// Drives a scroll view through a controller and checks which entries have cells, where those cells
// sit and how often they receive content. The fixture builds an inactive template cell, a
// controller and a view, then forwards the controller's position to the view. Tests hand the same
// number of entries to both sides, since the view holds the data while the controller limits the
// position by its count. Each cell records its last text and a count of content updates, so a move
// can be told from a refresh.
class NameCell : public Cloneable<NameCell, PositionedScrollCell<std::string>> {
 public:
  std::string shown;
  int contents = 0;
  void UpdateContent(const std::string& itemData) override {
    PositionedScrollCell::UpdateContent(itemData);
    shown = itemData;
    ++contents;
  }
};

class NameView : public Cloneable<NameView, PositionedScrollView<std::string, NameCell>> {};

class PositionedScrollTest : public yarv::testing::ClientTest {
 protected:
  NameView* MakeView(float interval) {
    SceneObject* obj = E().CreateObject("Strip");
    SceneObject* cell = E().CreateObject("Cell");
    cell->GetTransform()->SetParent(obj->GetTransform(), false);
    cell->AddComponent<NameCell>();
    cell->SetActive(false);
    controller = obj->AddComponent<ScrollPositionController>();
    NameView* view = obj->AddComponent<NameView>();
    view->cellTemplate = Ref<SceneObject>(cell);
    view->cellInterval = interval;
    // The callback holds a plain pointer to the view, which sits on the same object as the
    // controller. Without this link, moving the controller would leave the cells where they were.
    controller->OnUpdatePosition([view](float p) { view->UpdatePosition(p); });
    return view;
  }
  static std::vector<std::pair<std::string, float>> Layout(const NameView& view) {
    std::vector<std::pair<std::string, float>> out;
    for (NameCell* c : view.VisibleCells()) out.emplace_back(c->shown, c->Position());
    return out;
  }
  // Passing true counts inactive objects too, so the total includes the template and any cells
  // kept for reuse.
  size_t CellObjects() { return E().FindObjectsOfType<NameCell>(true).size(); }
  ScrollPositionController* controller = nullptr;
};

using LayoutList = std::vector<std::pair<std::string, float>>;

TEST_F(PositionedScrollTest, CellsCoverTheWindowFromZeroToOne) {
  NameView* view = MakeView(0.5f);
  view->UpdateContents({"a", "b", "c", "d"});
  controller->SetDataCount(4);
  // A cell sits at 0.5 + (index - position) * interval. At position 0 with interval 0.5, "a" is at
  // 0.5, "b" at 1.0, and "c" would be at 1.5, outside the window.
  EXPECT_EQ(Layout(*view), (LayoutList{{"a", 0.5f}, {"b", 1.0f}}));
  controller->SetPosition(1);
  EXPECT_EQ(Layout(*view), (LayoutList{{"a", 0.0f}, {"b", 0.5f}, {"c", 1.0f}}));
  controller->SetPosition(2.5f);
  // Here "b" would be at 0.5 - 1.5 * 0.5 = -0.25, so it has left.
  EXPECT_EQ(Layout(*view), (LayoutList{{"c", 0.25f}, {"d", 0.75f}}));
  // Cells of entries that left are kept and reused: never more than the window held at once.
  EXPECT_EQ(CellObjects(), 4u) << "the template and three cells";
  // Positions are clamped to 0 through count - 1, here 0 through 3.
  controller->SetPosition(99);
  EXPECT_FLOAT_EQ(controller->Position(), 3);
  controller->SetPosition(-5);
  EXPECT_FLOAT_EQ(controller->Position(), 0);
  EXPECT_EQ(CellObjects(), 4u);
}

TEST_F(PositionedScrollTest, NewDataRefreshesEveryCellAndDropsEntriesThatAreGone) {
  NameView* view = MakeView(0.5f);
  view->UpdateContents({"a", "b", "c"});
  controller->SetDataCount(3);
  controller->SetPosition(1);
  view->UpdateContents({"x", "y"});
  controller->SetDataCount(2);
  EXPECT_EQ(Layout(*view), (LayoutList{{"x", 0.0f}, {"y", 0.5f}}));
  for (NameCell* c : view->VisibleCells()) EXPECT_EQ(c->Index(), c->shown == "x" ? 0 : 1);
  // Moving within the window updates positions only.
  const int before = view->VisibleCells()[0]->contents;
  // The move shifts "x" from 0 to 0.25 and "y" from 0.5 to 0.75, so neither leaves the window and
  // no content is due.
  controller->SetPosition(0.5f);
  EXPECT_EQ(view->VisibleCells()[0]->contents, before);
  view->UpdateContents({});
  EXPECT_TRUE(view->VisibleCells().empty());
}

TEST_F(PositionedScrollTest, ScrollToEasesOnUnscaledTimeAndReportsTheEntry) {
  NameView* view = MakeView(0.25f);
  view->UpdateContents({"a", "b", "c", "d", "e"});
  controller->SetDataCount(5);
  std::vector<int32_t> selected;
  controller->OnItemSelected([&](int32_t i) { selected.push_back(i); });
  E().Time().timeScale = 0;
  // Entry 9 is clamped to the last index, 4. With the time scale at 0, only unscaled time can move
  // the scroll.
  controller->ScrollTo(9, 0.5f);
  E().Step(0.25f);
  EXPECT_TRUE(controller->IsScrolling());
  // Half the duration has passed, yet the position is beyond the midpoint 2, so the easing is
  // faster at the start.
  EXPECT_GT(controller->Position(), 2.0f);
  EXPECT_LT(controller->Position(), 4.0f);
  EXPECT_TRUE(selected.empty());
  E().Step(0.25f);
  EXPECT_FLOAT_EQ(controller->Position(), 4);
  EXPECT_FALSE(controller->IsScrolling());
  EXPECT_EQ(selected, std::vector<int32_t>{4});
  EXPECT_EQ(Layout(*view).back(), (std::pair<std::string, float>{"e", 0.5f}));
  // A zero duration jumps and reports the entry within the call, with no engine step.
  controller->ScrollTo(1, 0);
  EXPECT_FLOAT_EQ(controller->Position(), 1);
  EXPECT_EQ(selected, (std::vector<int32_t>{4, 1}));
}

TEST_F(PositionedScrollTest, ATemplateWithoutACellIsLoggedAndMakesNothing) {
  SceneObject* obj = E().CreateObject("Strip");
  NameView* view = obj->AddComponent<NameView>();
  view->UpdateContents({"a"});
  SceneObject* plain = E().CreateObject("Plain");
  view->cellTemplate = Ref<SceneObject>(plain);
  view->UpdateContents({"a"});
  EXPECT_TRUE(view->VisibleCells().empty());
  // One error comes from the unset template and one from the template that has no NameCell.
  EXPECT_EQ(Errors().size(), 2u);
}

}  // namespace
}  // namespace engine
