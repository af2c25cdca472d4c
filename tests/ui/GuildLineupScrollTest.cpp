// The guild line-up wheel and its vertical-swipe relay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/choosers/NewGuildLineupScroll.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::DragListener;
using YarvGame::UI::NewGuildConflictScrollRect;
using YarvGame::UI::NewGuildLineupScroll;

// Fixture shared by the tests below. It builds the widget tree in code, drives the wheel by
// calling its pointer handlers directly, and reads the wheel's own fields to check the outcome.
class GuildLineupScrollTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    if (parent) t->SetParent(parent, false);
    return t;
  }
  // Three columns with "Item" (holding a scroll view and two cells under "ScrollRect/Grid")
  // and "bg".
  NewGuildLineupScroll* Wheel() {
    engine::Transform* root = Node("Wheel", nullptr);
    for (int c = 0; c < 3; ++c) {
      engine::Transform* column = Node("Column" + std::to_string(c), root);
      engine::Transform* item = Node("Item", column);
      Node("bg", column);
      engine::Transform* view = Node("ScrollRect", item);
      view->Object()->AddComponent<engine::ScrollRect>();
      engine::Transform* grid = Node("Grid", view);
      Node("cell0", grid);
      Node("cell1", grid);
    }
    // The component goes on last, when all three columns and their children are already in place.
    return root->Object()->AddComponent<NewGuildLineupScroll>();
  }
  void Build(NewGuildLineupScroll* wheel, int32_t selected) {
    // The callback captures the fixture and keeps only the index, so notes lists the announced
    // selections in order.
    wheel->InitData(NewGuildLineupScroll::CallBack::Lambda([this](engine::Transform*, int32_t i) { notes.push_back(i); }),
                    selected);
  }
  static float Y(NewGuildLineupScroll* w, size_t i) { return w->mSelectableList[i]->LocalPosition().y; }
  static float ItemScale(NewGuildLineupScroll* w, size_t i) { return w->mNeedScaleTrans[i]->LocalScale().x; }
  static float BgScale(NewGuildLineupScroll* w, size_t i) { return w->mNeedScaleBgTrans[i]->LocalScale().x; }
  static engine::PointerEventData At(engine::Vec2 p) {
    engine::PointerEventData data;
    data.position = p;
    return data;
  }
  // From (0, 0) at `degrees` from straight up (negative: to the left).
  static engine::Vec2 Swipe(double degrees, bool down = false) {
    // The angle is measured from the vertical, so sine gives x and cosine gives y: Swipe(30) is
    // about (50, 86.6). With down set only y flips, so Swipe(10, true) is about (17.4, -98.5).
    const double r = degrees * 3.14159265358979 / 180;
    return {static_cast<float>(100 * std::sin(r)), static_cast<float>((down ? -100 : 100) * std::cos(r))};
  }
  // Advances 2 seconds of engine time (100 frames of 0.02), enough for the wheel to come to rest.
  void Settle() { E().StepFrames(100, 0.02f); }

  // Build adds the initial selection here, so tests that check later announcements clear it first.
  std::vector<int32_t> notes;
};

TEST_F(GuildLineupScrollTest, ColumnsSettleAroundTheSelectionWithOnlyItsCellsLive) {
  NewGuildLineupScroll* wheel = Wheel();
  Build(wheel, 1);
  EXPECT_EQ(notes, (std::vector<int32_t>{1}));
  EXPECT_TRUE(wheel->mIsLerp);
  Settle();
  EXPECT_FALSE(wheel->mIsLerp);
  // Columns rest 210 apart with the selected one at 0, so column i sits at (i - selected) * 210.
  const std::vector<float> heights = {-210, 0, 210};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(Y(wheel, i), heights[i], 0.2f) << i;
  EXPECT_NEAR(ItemScale(wheel, 1), 1, 1e-3);
  EXPECT_NEAR(BgScale(wheel, 1), 1.4f, 1e-3);
  EXPECT_FLOAT_EQ(ItemScale(wheel, 0), 0.6f);
  EXPECT_FLOAT_EQ(BgScale(wheel, 0), 1);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(wheel->mSelectScrollList[i]->Enabled(), i == 1) << i;
    for (const auto& cell : wheel->mItemDic[static_cast<int32_t>(i)]) {
      EXPECT_EQ(cell->Enabled(), i == 1);
      EXPECT_EQ(cell->raycastTarget, i == 1);
    }
  }
  EXPECT_EQ(wheel->mItemDic[0].size(), 2u);

  // Built once per life.
  Build(wheel, 0);
  // The second call asked for column 0, yet the selection stays 1 and the list holds 3 columns
  // rather than 6.
  EXPECT_EQ(wheel->mSelectedIndex, 1);
  EXPECT_EQ(wheel->mSelectableList.size(), 3u);
}

TEST_F(GuildLineupScrollTest, ScaleFollowsTheDistanceFromTheCentre) {
  NewGuildLineupScroll* wheel = Wheel();
  wheel->mLerpSpeed = 0;  // columns stay where they are put
  engine::Transform* self = wheel->GetTransform();
  // Positions are set before Build because the scales are read straight after it, with no frames
  // stepped by the test. The expected values fit a linear fall that ends at 84: 42 is halfway,
  // giving 0.8 and 1.2, while 105 is past the end and stays at the minimum of 0.6 and 1.0.
  self->Child(0)->SetLocalPosition({0, -42, 0});
  self->Child(1)->SetLocalPosition({0, 105, 0});
  self->Child(2)->SetLocalPosition({0, 0, 0});
  Build(wheel, 2);
  EXPECT_FLOAT_EQ(ItemScale(wheel, 0), 0.8f);
  EXPECT_FLOAT_EQ(BgScale(wheel, 0), 1.2f);
  EXPECT_FLOAT_EQ(ItemScale(wheel, 1), 0.6f);
  EXPECT_FLOAT_EQ(BgScale(wheel, 1), 1.0f);
  EXPECT_FLOAT_EQ(ItemScale(wheel, 2), 1);
  EXPECT_FLOAT_EQ(BgScale(wheel, 2), 1.4f);
  // Columns 0 and 1 are still far from their targets of -420 and -210, so the last column alone
  // decides that the wheel has settled.
  EXPECT_FALSE(wheel->mIsLerp) << "the last column already on its target: settled on the first step";
  EXPECT_TRUE(wheel->mSelectScrollList[2]->Enabled());
  EXPECT_FALSE(wheel->mSelectScrollList[0]->Enabled());
}

TEST_F(GuildLineupScrollTest, TapsToggleTheFirstTwoColumns) {
  NewGuildLineupScroll* wheel = Wheel();
  Build(wheel, 0);
  Settle();
  notes.clear();
  wheel->OnPointerDown(At({10, 10}));
  wheel->OnPointerUp(At({10.6f, 10}));
  EXPECT_EQ(wheel->mSelectedIndex, 0) << "0.6 from the press is no tap";
  wheel->OnPointerDown(At({10, 10}));
  wheel->OnPointerUp(At({10.4f, 10}));
  EXPECT_EQ(wheel->mSelectedIndex, 1);
  EXPECT_EQ(notes, (std::vector<int32_t>{1}));
  // The press point is still (10, 10), so this release is near enough to count as a tap and only
  // the settling state blocks it. The same release is accepted after Settle, without a new press.
  wheel->OnPointerUp(At({10.4f, 10}));
  EXPECT_EQ(wheel->mSelectedIndex, 1) << "no taps while settling";
  Settle();
  wheel->OnPointerUp(At({10.4f, 10}));
  EXPECT_EQ(wheel->mSelectedIndex, 0);
}

TEST_F(GuildLineupScrollTest, SwipesSelectByTheirAngle) {
  NewGuildLineupScroll* wheel = Wheel();
  Build(wheel, 1);
  Settle();
  notes.clear();
  wheel->OnBeginDrag(At({0, 0}));
  wheel->OnEndDrag(At(Swipe(50)));
  EXPECT_EQ(wheel->mSelectedIndex, 1);
  EXPECT_EQ(notes, (std::vector<int32_t>{1})) << "50 degrees: no change, still announced";
  Settle();
  wheel->OnBeginDrag(At({0, 0}));
  // An upward swipe lowers the index and a downward one raises it. The angle limit lies between 30
  // and 50 degrees.
  wheel->OnEndDrag(At(Swipe(30)));
  EXPECT_EQ(wheel->mSelectedIndex, 0);
  Settle();

  // Down while column 0 is selected: switched during the drag; the real end is ignored.
  notes.clear();
  wheel->OnBeginDrag(At({0, 0}));
  wheel->OnDrag(At(Swipe(10, true)));
  EXPECT_EQ(wheel->mSelectedIndex, 1);
  EXPECT_FALSE(wheel->mIsDrag);
  // This end points upwards on purpose: if it were handled, it could take the selection from 1
  // back to 0.
  wheel->OnEndDrag(At(Swipe(10)));
  EXPECT_EQ(wheel->mSelectedIndex, 1);
  EXPECT_EQ(notes, (std::vector<int32_t>{1}));
}

TEST_F(GuildLineupScrollTest, RelayForwardsOnlyVerticalSwipes) {
  NewGuildLineupScroll* wheel = Wheel();
  Build(wheel, 1);
  Settle();
  engine::Transform* area = E().CreateObject("Area")->GetTransform();
  auto* relay = area->Object()->AddComponent<NewGuildConflictScrollRect>();
  relay->mScrollRect = wheel;
  E().Step(0.02f);
  // The test adds no DragListener itself; it looks for one on the relay's object after a frame has
  // run.
  auto* listener = area->Object()->GetComponent<DragListener>();
  ASSERT_NE(listener, nullptr);

  // Sideways: only the start reaches the wheel, which stays dragging.
  relay->OnBeginDrag(At({0, 0}));
  // Relay and listener are both fed by hand. On each move the listener goes first, before the
  // relay has to choose whether to forward.
  listener->OnBeginDrag(At({0, 0}));
  listener->OnDrag(At({100, 0}));
  relay->OnDrag(At({100, 0}));
  relay->OnEndDrag(At({100, 0}));
  // The wheel got the start but neither the move nor the end, so its drag flag stays up until the
  // next gesture.
  EXPECT_TRUE(wheel->mIsDrag);
  // The direction is cleared at the end of a swipe, so the next one is judged afresh.
  EXPECT_EQ(relay->mFingerType, EnumCenter::FingerSlidingDirType::Invalid);

  // Upwards: forwarded; column 1 selected, so the drag step already switches to 0.
  relay->OnBeginDrag(At({0, 0}));
  listener->OnBeginDrag(At({0, 0}));
  listener->OnDrag(At({0, 100}));
  relay->OnDrag(At({0, 100}));
  // Checked before OnEndDrag, which proves that the forwarded move made the switch.
  EXPECT_EQ(wheel->mSelectedIndex, 0);
  relay->OnEndDrag(At({0, 100}));
  EXPECT_EQ(relay->mFingerType, EnumCenter::FingerSlidingDirType::Invalid);
}

}  // namespace
}  // namespace yarv::testing
