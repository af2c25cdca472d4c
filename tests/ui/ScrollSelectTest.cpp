// The scroll select, its swipe-gated drag relay and the auto-spinning wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/choosers/AutoRoundCircle.h"
#include "ui/widgets/choosers/ScrollSelect.h"
#include "ui/widgets/paging/GestureWidgets.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::AutoRoundCircle;
using YarvGame::UI::DragListener;
using YarvGame::UI::NewScrollSelect;
using YarvGame::UI::NewSeepScrollDraEvent;

// Pointer positions, swipes, script calls and engine steps drive two choosers here: a row of items
// that selects the one nearest its middle, and a wheel that turns by tweens to an end item. The
// first fixture keeps a single selector and rebuilds it on each request, collecting reported
// indexes in one list that tests clear when they want only later reports. The second counts the
// wheel's end events and reads the recorded tweens to check a plan's timing. Both depend on step
// lengths, since easing and tweens advance only with engine time.
class ScrollSelectTest : public ClientTest {
 protected:
  engine::RectTransform* Rect(const std::string& name, float width = 100) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({width, 100});
    return rect;
  }
  // A selector 1000 wide over `count` items of a template with a button and an image; reports
  // go to `reports`.
  NewScrollSelect* Selector(int32_t count, int32_t startIndex = -1, float spacing = 150) {
    // Created on the first call and reused afterwards, so a second call in a test exercises a
    // rebuild over existing items, arrows and listeners rather than a fresh widget.
    if (!select) {
      select = Rect("Select", 1000)->Object()->AddComponent<NewScrollSelect>();
      item = Rect("Item")->GetTransform();
      item->Object()->AddComponent<engine::Button>();
      item->Object()->AddComponent<engine::Image>();
      left = Rect("Left")->GetTransform();
      right = Rect("Right")->GetTransform();
    }
    select->Init();
    // The index goes in before InitData, which places the row around it and reports it. SetIndex
    // reports nothing here itself, so each set-up yields one report. A negative startIndex skips
    // this.
    if (startIndex >= 0) select->SetIndex(startIndex);
    select->InitData(item, left, right, count, 0.8f, spacing, {},
                     NewScrollSelect::CallBack::Lambda([this](engine::Transform*, int32_t i) { reports.push_back(i); }));
    return select;
  }
  float X(size_t i) const { return select->mSelectableList[i]->LocalPosition().x; }
  float Scale(size_t i) const { return select->mSelectableList[i]->LocalScale().x; }
  float Alpha(size_t i) const { return select->mSelectableList[i]->Object()->GetComponent<engine::Image>()->color.a; }
  // Drag handlers are mostly called with empty event data, so the pointer has to come from the
  // input state. One millisecond is enough to step the engine but far below the 0.02 fixed step,
  // which keeps easing from disturbing the expected positions.
  void PointerAt(float x) {
    E().Inputs().SetPointer({x, 50});
    E().Step(0.001f);
  }
  // Calls the button's own handler, so neither pointer position nor raycasting decides which item
  // is hit.
  void Click(size_t i) {
    engine::PointerEventData data;
    select->mSelectableList[i]->Object()->GetComponent<engine::Button>()->OnPointerClick(data);
  }

  NewScrollSelect* select = nullptr;
  engine::Transform* item = nullptr;
  engine::Transform* left = nullptr;
  engine::Transform* right = nullptr;
  std::vector<int32_t> reports;
};

TEST_F(ScrollSelectTest, RowPlacesScalesAndFadesAroundTheSelection) {
  Selector(5, 2);
  // Positions are (i - 2) * 150 around the selected index 2. Alpha depends on distance in items: 1
  // at the selection, 0.6 one away, 0.3 two away.
  const std::vector<float> xs = {-300, -150, 0, 150, 300};
  const std::vector<float> alphas = {0.3f, 0.6f, 1, 0.6f, 0.3f};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(X(i), xs[i]) << i;
    EXPECT_FLOAT_EQ(Alpha(i), alphas[i]) << i;
    EXPECT_FLOAT_EQ(Scale(i), i == 2 ? 1 : 0.8f) << i;
  }
  EXPECT_EQ(reports, (std::vector<int32_t>{2}));
  EXPECT_FALSE(select->mIsLerp) << "in place at once";

  // Three items from index 2: the last one, so no right arrow.
  reports.clear();
  // Rebuilds the same selector from five items to three. The child count checked below shows that
  // the old copies are gone at once, without a step.
  Selector(3, 2);
  EXPECT_EQ(reports, (std::vector<int32_t>{2}));
  EXPECT_TRUE(left->Object()->ActiveSelf());
  EXPECT_FALSE(right->Object()->ActiveSelf());
  EXPECT_EQ(select->GetTransform()->ChildCount(), 3u);

  // One item: both arrows hidden and not stored; item 0 reported.
  reports.clear();
  // Earlier set-ups stored both arrows, so the fields are cleared to make the final null check
  // meaningful. The right arrow was hidden by the previous case and is switched on again for the
  // same reason.
  select->mLeftBut = nullptr;
  select->mRightBut = nullptr;
  right->Object()->SetActive(true);
  // Start index 4 lies beyond a row of one; the report still names item 0.
  Selector(1, 4);
  EXPECT_EQ(reports, (std::vector<int32_t>{0}));
  EXPECT_FALSE(left->Object()->ActiveSelf());
  EXPECT_FALSE(right->Object()->ActiveSelf());
  EXPECT_EQ(select->mLeftBut.get(), nullptr);
}

TEST_F(ScrollSelectTest, ArrowsStepAndTheRowEasesOnTheFixedStep) {
  Selector(3, 0);
  EXPECT_FALSE(left->Object()->ActiveSelf());
  EXPECT_TRUE(right->Object()->ActiveSelf());
  UIComponents::SimulationClick(left);
  EXPECT_EQ(select->mSelectedIndex, 0) << "no step before the first item";
  UIComponents::SimulationClick(right);
  EXPECT_EQ(select->mSelectedIndex, 1);
  EXPECT_TRUE(left->Object()->ActiveSelf());
  EXPECT_TRUE(select->mIsLerp);
  // The row has to travel 150 to the left, so a tenth is 15: item 1 goes from 150 to 135 and item
  // 0 from 0 to -15.
  E().Step(0.02f);  // one fixed step: a tenth of the way
  EXPECT_NEAR(X(1), 150 - 15, 1e-3);
  EXPECT_NEAR(X(0), -15, 1e-3);
  EXPECT_NEAR(Scale(0), 0.9f, 1e-5) << "15 from the middle";
  EXPECT_FLOAT_EQ(Scale(1), 0.8f) << "135 from the middle";
  // Alpha already has its final value while the item is 135 from the middle: it follows the
  // selected index at once, whereas position and scale follow the easing.
  EXPECT_FLOAT_EQ(Alpha(1), 1);
  E().StepFrames(100, 0.02f);
  EXPECT_FALSE(select->mIsLerp);
  EXPECT_NEAR(X(1), 0, 0.2f);
  // The first click selects item 2, the second is refused. The full report list below shows one
  // entry for the set-up and one per actual change, with nothing for refused clicks.
  UIComponents::SimulationClick(right);
  UIComponents::SimulationClick(right);
  EXPECT_EQ(select->mSelectedIndex, 2) << "no step past the last item";
  EXPECT_FALSE(right->Object()->ActiveSelf());
  EXPECT_EQ(reports, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(ScrollSelectTest, ClicksReportOnlyTheSelectedItemAndRebuildsWireOnce) {
  // Three set-ups in a row must leave one listener on each item's button; more would report a
  // single click several times.
  for (int i = 0; i < 3; ++i) Selector(3, 1);
  for (const auto& copy : select->mSelectableList)
    EXPECT_EQ(copy->Object()->GetComponent<engine::Button>()->onClick.ListenerCount(), 1u);
  reports.clear();
  Click(0);
  EXPECT_TRUE(reports.empty());
  Click(1);
  EXPECT_EQ(reports, (std::vector<int32_t>{1}));
}

TEST_F(ScrollSelectTest, DragMovesTheRowAndItsEndSelectsTheNearestItem) {
  Selector(3, 0);
  PointerAt(0);
  select->OnBeginDrag({});
  EXPECT_FALSE(select->mIsDrag) << "a begin at screen x 0 records nothing";
  // With no begin recorded, the movement counts from pointer 0 and from start positions of 0, so
  // all three items land on 50 instead of 50, 200 and 350.
  PointerAt(50);
  select->OnDrag({});
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(X(i), 50) << "from the zero positions of the set-up";

  Selector(3, 0);
  PointerAt(500);
  select->OnBeginDrag({});
  EXPECT_TRUE(select->mIsDrag);
  struct Case {
    float pointer, firstScale;
  };
  // Item 0 starts in the middle, so its distance is the pointer minus 500. Scale is 0.9 at 15
  // units, reaches the outer 0.8 at 30 and falls no lower at 200.
  for (const Case& c : {Case{515, 0.9f}, Case{530, 0.8f}, Case{700, 0.8f}}) {
    PointerAt(c.pointer);
    select->OnDrag({});
    EXPECT_NEAR(Scale(0), c.firstScale, 1e-5) << c.pointer;
  }
  // The row keeps the 700 - 500 = 200 of the last accepted drag.
  PointerAt(1000);
  select->OnDrag({});
  EXPECT_FLOAT_EQ(X(0), 200) << "outside the area: ignored";
  // Offsets count from where the drag began, not from the previous drag: 370 - 500 = -130 shifts
  // the starting 0, 150 and 300. Item 1 ends nearest the middle at 20, so the end of the drag
  // selects it and the row eases the remaining 20.
  PointerAt(370);
  select->OnDrag({});
  EXPECT_FLOAT_EQ(X(0), -130);
  EXPECT_FLOAT_EQ(X(1), 20);
  EXPECT_FLOAT_EQ(X(2), 170);
  reports.clear();
  select->OnEndDrag({});
  EXPECT_EQ(select->mSelectedIndex, 1);
  EXPECT_EQ(reports, (std::vector<int32_t>{1}));
  E().StepFrames(100, 0.02f);
  EXPECT_NEAR(X(1), 0, 0.2f);
}

TEST_F(ScrollSelectTest, AScriptDragsTheRowAndHearsTheSelection) {
  Selector(3, 0);
  reports.clear();
  engine::lua::Env env;
  // The types are exposed to the environment before the selector is handed over, since the script
  // goes on to use its members and methods.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("select"), select);
  env.DoString<Value>(R"(
    picked = {}
    select.CallBackItemInfo:Add(function(item, index) picked[#picked + 1] = index end)
  )", "subscribe");
  // The input pointer is set to the same x as the script's event table, so both sources agree on
  // the position.
  PointerAt(500);
  env.DoString<Value>("select:OnBeginDrag({position = {x = 500, y = 50}})", "begin");
  EXPECT_TRUE(select->mIsDrag);
  PointerAt(370);
  env.DoString<Value>("select:OnDrag({position = {x = 370, y = 50}})", "drag");
  EXPECT_FLOAT_EQ(X(1), 20);
  env.DoString<Value>("select:OnEndDrag({})", "end");
  EXPECT_EQ(select->mSelectedIndex, 1);
  // The script receives the same zero-based index as the C++ callback; it is not shifted to Lua's
  // counting from 1.
  EXPECT_EQ(env.Global().Get<std::vector<int32_t>>("picked"), (std::vector<int32_t>{1}));
  EXPECT_EQ(reports, (std::vector<int32_t>{1})) << "the panel's own callback still hears it";
}

TEST_F(ScrollSelectTest, RelayPassesDragsOnlyAfterAHorizontalSwipe) {
  Selector(3, 0);
  engine::RectTransform* surface = Rect("Surface", 1000);
  auto* relay = surface->Object()->AddComponent<NewSeepScrollDraEvent>();
  relay->mNewScrollSelect = select;
  // The step inside starts the relay, which adds the DragListener fetched next. The x must also be
  // non-zero, because the selector ignores a begin at 0 and the later mIsDrag check would fail.
  PointerAt(500);
  auto* listener = surface->Object()->GetComponent<DragListener>();
  ASSERT_NE(listener, nullptr) << "the swipe detector is set up at start";
  // Feeds the detector directly from (100, 100). Moving y to 200 reads as Up and moving x to 200
  // as Right; the relay remembers the result for the next begin.
  auto swipe = [&](engine::Vec2 to) {
    engine::PointerEventData data;
    data.position = {100, 100};
    listener->OnBeginDrag(data);
    data.position = to;
    listener->OnDrag(data);
  };
  swipe({100, 200});
  EXPECT_EQ(relay->mFingerType, EnumCenter::FingerSlidingDirType::Up);
  relay->OnBeginDrag({});
  EXPECT_FALSE(select->mIsDrag) << "after a vertical swipe nothing passes";
  swipe({200, 100});
  relay->OnBeginDrag({});
  EXPECT_TRUE(select->mIsDrag);
  // Value 7 leaves the stored direction unchanged, so a swipe already accepted is not lost.
  relay->OnFingerSlidingDir(static_cast<EnumCenter::FingerSlidingDirType>(7));
  EXPECT_EQ(relay->mFingerType, EnumCenter::FingerSlidingDirType::Right);
}

// ---- the spinning wheel ----

class AutoRoundCircleTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    wheel = E().CreateObject("Wheel")->AddComponent<AutoRoundCircle>();
    m_count = EventCenter::EventHandler::Lambda([this](Values) { ++ends; });
    EventCenter::Instance()->Register(EEventKey::OnAutoCircleEnd, m_count);
    // Recording is switched on before the wheel's first step, so that every tween it makes can be
    // inspected by Durations.
    engine::TweenRunner::Of(E()).recordMade = true;
  }
  // Euler angles read back as positive values here: a rest at -60 degrees is 300 and at -120 is
  // 240.
  float Z() const { return wheel->GetTransform()->LocalRotation().EulerAngles().z; }
  // Keeps only tweens that target the wheel, in the order made. The list grows over a whole test
  // until ClearMadeTweens is called.
  std::vector<float> Durations() {
    std::vector<float> out;
    for (const auto& made : engine::TweenRunner::Of(E()).MadeTweens())
      if (made.target.get() == wheel->GetTransform()) out.push_back(made.duration);
    return out;
  }

  AutoRoundCircle* wheel = nullptr;
  int ends = 0;

 private:
  EventCenter::EventHandler m_count;
};

TEST_F(AutoRoundCircleTest, PlanSpinsWholeTurnsThenApproachesTheEndItem) {
  wheel->m_StepTime = {{3, 2}, {0, 0.5f}, {0, 1}};
  // The first step enables the wheel and sets isEnd. Clearing the flag before this step would be
  // undone, so a run is requested afterwards; the next step then starts it.
  E().Step(0.02f);
  EXPECT_TRUE(wheel->isEnd) << "idle once enabled";
  wheel->isEnd = false;
  E().Step(0.02f);
  EXPECT_TRUE(wheel->isMoving);
  // The first tween lasts its entry's 2 seconds. The middle entry gets no tween of its own but
  // lengthens the last one by 0.1, giving 1 + 0.1 = 1.1.
  const std::vector<float> durations = Durations();
  ASSERT_EQ(durations.size(), 2u);
  EXPECT_FLOAT_EQ(durations[0], 2);
  EXPECT_FLOAT_EQ(durations[1], 1.1f);
  EXPECT_FALSE(wheel->isEnd);
  // About 2.1 seconds in, the first tween is over and the approach is running. isEnd is already
  // true although the wheel still moves; the event and the cleared isMoving come only after about
  // 3.1 seconds.
  E().StepFrames(105, 0.02f);
  EXPECT_TRUE(wheel->isEnd) << "the final approach has started";
  EXPECT_TRUE(wheel->isMoving);
  EXPECT_EQ(ends, 0);
  E().StepFrames(60, 0.02f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(wheel->isMoving);
  EXPECT_FALSE(wheel->isSend);
  EXPECT_NEAR(Z(), 300, 1e-2) << "resting at -60 degrees";
  E().StepFrames(60, 0.02f);
  EXPECT_EQ(ends, 1);
}

TEST_F(AutoRoundCircleTest, ShortPlansStillEndOnceOnTheEndItem) {
  E().Step(0.02f);
  // Item 2 rests at -2 * 60 = -120 degrees. With no plan the wheel is put there and the event sent
  // within the same step.
  wheel->endItemID = 2;
  wheel->isEnd = false;
  E().Step(0.02f);
  EXPECT_EQ(ends, 1) << "no plan: at rest at once";
  EXPECT_NEAR(Z(), 240, 1e-2);
  EXPECT_FALSE(wheel->isMoving);

  wheel->m_StepTime = {{0, 0.4f}};
  wheel->endItemID = 1;
  wheel->isEnd = false;
  E().Step(0.02f);
  // The list holds just this one tween, which also shows that the run without a plan made none.
  EXPECT_EQ(Durations(), (std::vector<float>{0.4f})) << "one entry: the final approach alone";
  E().StepFrames(40, 0.02f);
  EXPECT_EQ(ends, 2);
  EXPECT_NEAR(Z(), 300, 1e-2);

  // No angle between items: logged, and the approach takes only its own time.
  engine::TweenRunner::Of(E()).ClearMadeTweens();
  // With no angle between items the middle entry adds no time, so the approach stays at 0.3
  // instead of being lengthened as in the full plan.
  wheel->stepLenth = 0;
  wheel->m_StepTime = {{1, 0.2f}, {0, 0.5f}, {0, 0.3f}};
  wheel->isEnd = false;
  E().Step(0.02f);
  EXPECT_EQ(Durations(), (std::vector<float>{0.2f, 0.3f}));
  EXPECT_FALSE(Errors().empty());
  E().StepFrames(40, 0.02f);
  EXPECT_EQ(ends, 3);
}

TEST_F(AutoRoundCircleTest, SetCurShowTurnsToAnItem) {
  // A negative index leaves the wheel at 0. Neither call needs an engine step: the rotation is set
  // directly.
  wheel->SetCurShow(-1);
  EXPECT_NEAR(Z(), 0, 1e-4);
  wheel->SetCurShow(2);
  EXPECT_NEAR(Z(), 240, 1e-3) << "-120 degrees";
}

}  // namespace
}  // namespace yarv::testing
