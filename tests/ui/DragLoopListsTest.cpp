// The recycling drag lists: the view budget, recycling, coasting and over-drag correction.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/lists/NewLoopLists.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewHorizontalLoopList;
using YarvGame::UI::NewVertivalLoopList;

// Checks lists that show many entries through a few reused views, by setting the content position
// or sending drag events and then reading the start index, speed and correction state. Make builds
// a list whose data callback notes in `shows` which entry each view last received; Showing reads
// that map in view order. When a view is recycled, the position shifts by one entry length while
// startDataIndex changes by one, so both are needed to know where the list stands.
class DragLoopListsTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A list 500 long with `entries` entries of 100, each noting which view shows it.
  template <class L>
  L* Make(int32_t entries) {
    engine::Transform* root = Node("List");
    engine::RectTransform::Of(root->Object())->SetSizeDelta({500, 500});
    Node("Content", Node("Viewport", root));
    engine::Transform* item = Node("Item");
    // Both preferred sizes are set, so one helper serves the vertical and the horizontal list with
    // entries 100 long.
    auto* element = item->Object()->AddComponent<engine::LayoutElement>();
    element->preferredHeight = 100;
    element->preferredWidth = 100;
    auto* list = root->Object()->AddComponent<L>();
    // All entries share one item and differ in their value alone, the index i. A value that is not
    // a number is noted as -1, which no entry uses.
    for (int32_t i = 0; i < entries; ++i)
      list->AddChild(item, YarvGame::UI::NewLayoutElement::SetDataCall::Lambda([this](engine::Transform* t, Value v) {
                       shows[t] = v.AsNumber().value_or(-1);
                     }),
                     Value(i));
    return list;
  }
  template <class L>
  static std::vector<int> Showing(L* list, const std::map<engine::Transform*, double>& shows) {
    std::vector<int> out;
    // `at` throws for a view that never received data, so an unfilled view fails the test instead
    // of reading as entry 0.
    for (auto& view : list->childItemList) out.push_back(static_cast<int>(shows.at(view.get())));
    return out;
  }
  template <class L>
  void Drag(L* list, float move) {
    engine::PointerEventData data;
    // The same movement goes on both axes, whichever one the list reads.
    data.delta = {move, move};
    list->contentDragListener->OnDrag(data);
  }

  std::map<engine::Transform*, double> shows;
};

// A 500 long list with 100 entries creates nine views, and its height is 9 × 100 = 900, not the
// length of all the entries. One check recycles one view at most.
TEST_F(DragLoopListsTest, ViewBudgetAndOneRecyclePerCheck) {
  auto* list = Make<NewVertivalLoopList>(100);
  ASSERT_EQ(list->childItemList.size(), 9u);
  EXPECT_EQ(list->childsList.size(), 100u);
  EXPECT_FLOAT_EQ(list->getHight(), 900);

  // The check moves the first view to the end: the position drops by one entry, 250 - 100 = 150,
  // and the start index becomes 1, so the picture does not jump.
  list->SetPosition(250);
  list->onValueChanged();
  EXPECT_FLOAT_EQ(list->Position(), 150);
  EXPECT_EQ(list->startDataIndex, 1);
  EXPECT_EQ(Showing(list, shows), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Index 8 is the last of nine siblings. The view must move in the hierarchy as well as in the
  // list, as the layout follows sibling order.
  EXPECT_EQ(list->childItemList.back()->GetSiblingIndex(), 8u);
  // At 150 the next check works the other way: the last view returns to the front, the position is
  // 150 + 100 = 250 and entry 0 is shown again.
  list->onValueChanged();
  EXPECT_FLOAT_EQ(list->Position(), 250);
  EXPECT_EQ(Showing(list, shows), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

  // An addition puts the content back at 0 and keeps the first entry shown.
  list->SetPosition(250);
  list->onValueChanged();
  ASSERT_EQ(list->startDataIndex, 1);
  list->AddChild(list->childItemList[0].get(), {}, Value(100));
  EXPECT_FLOAT_EQ(list->Position(), 0);
  EXPECT_EQ(list->startDataIndex, 1);
}

TEST_F(DragLoopListsTest, ReleaseAt300CoastsAbout450UnitsIn3Seconds) {
  auto* list = Make<NewVertivalLoopList>(100);
  E().Step(0.02f);
  engine::PointerEventData press;
  list->contentDragListener->OnBeginDrag(press);
  ASSERT_TRUE(list->isDraging);
  E().Step(0.02f);
  // The speed would be 10 / 0.02 = 500, above the limit of 300 that the next line expects.
  Drag(list, 10);  // 10 units in one fixed step: 500 u/s, clamped
  EXPECT_FLOAT_EQ(list->speed, 300);
  Drag(list, 1);  // the same fixed step: the speed stays
  EXPECT_FLOAT_EQ(list->speed, 300);
  list->contentDragListener->OnEndDrag(press);
  // Recycling takes 100 off the position and adds 1 to the start index, so the true distance is
  // their sum. At position 150 with start index 2 it is 350.
  auto travelled = [list] { return list->Position() + 100.0f * static_cast<float>(list->startDataIndex); };
  const float start = travelled();
  // 150 frames of 0.02 are 3 seconds. Falling evenly from 300 to 0 gives an average of 150, so 150
  // × 3 = 450 units; the tolerance of 5 is less than one step at full speed, 300 × 0.02 = 6.
  E().StepFrames(150, 0.02f);
  EXPECT_NEAR(travelled() - start, 450, 5);
  EXPECT_EQ(list->speed, 0);
  EXPECT_TRUE(std::isfinite(list->Position()));
}

TEST_F(DragLoopListsTest, OverDragReturnsInTheSquareRootOfDistanceOverForce) {
  auto* list = Make<NewVertivalLoopList>(100);
  list->SetPosition(-40);
  list->onEndDrag(Value());
  EXPECT_EQ(list->correctMoveType, 0);
  // Covering 40 units at 200 a second takes 0.2 s, which is the square root of 40 / 1000, so the
  // force is 1000. Three steps of 0.05 s then move 200 × 0.15 = 30, from -40 to -10.
  EXPECT_FLOAT_EQ(list->correctSpeed, 200);
  E().StepFrames(3, 0.05f);
  EXPECT_NEAR(list->Position(), -10, 1e-3);
  // A drag during the correction moves the content too; the correction goes on.
  engine::PointerEventData press;
  list->contentDragListener->OnBeginDrag(press);
  Drag(list, -5);
  EXPECT_NEAR(list->Position(), -15, 1e-3);
  EXPECT_EQ(list->correctMoveType, 0);
  // At 200 a second two steps would cover 20, more than the 15 left. The content must stop exactly
  // on 0 instead of passing it, and the type returns to -1, the idle value.
  E().StepFrames(2, 0.05f);
  EXPECT_FLOAT_EQ(list->Position(), 0);
  EXPECT_EQ(list->correctMoveType, -1);
}

// Three entries fill 300 of the 500, so there are three views and nothing to recycle: a check at
// 30 leaves the start index at 0. Release then picks correction type 2, unlike the 0 of a pull
// past the start, and also ends at 0.
TEST_F(DragLoopListsTest, FewerEntriesThanViewsOnlySpringBack) {
  auto* list = Make<NewVertivalLoopList>(3);
  EXPECT_EQ(list->childItemList.size(), 3u);
  list->SetPosition(30);
  list->onValueChanged();
  EXPECT_EQ(list->startDataIndex, 0);
  list->onEndDrag(Value());
  EXPECT_EQ(list->correctMoveType, 2);
  E().StepFrames(20, 0.05f);
  EXPECT_FLOAT_EQ(list->Position(), 0);
}

// Signs are reversed against the vertical list: moving forward makes the position more negative,
// and a recycle adds 100, from -250 to -150. An over-drag at the start is therefore +40 here where
// the vertical test uses -40, with the same correction type 0.
TEST_F(DragLoopListsTest, HorizontalListMirrorsAlongX) {
  auto* list = Make<NewHorizontalLoopList>(100);
  ASSERT_EQ(list->childItemList.size(), 9u);
  list->SetPosition(-250);
  list->onValueChanged();
  EXPECT_FLOAT_EQ(list->Position(), -150);
  EXPECT_EQ(list->startDataIndex, 1);
  list->onValueChanged();
  EXPECT_FLOAT_EQ(list->Position(), -250);
  EXPECT_EQ(list->startDataIndex, 0);
  // Past the start: back to 0.
  list->SetPosition(40);
  list->onEndDrag(Value());
  EXPECT_EQ(list->correctMoveType, 0);
  E().StepFrames(10, 0.05f);
  EXPECT_FLOAT_EQ(list->Position(), 0);
}

}  // namespace
}  // namespace yarv::testing
