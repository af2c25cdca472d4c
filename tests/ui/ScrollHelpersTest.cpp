// Item positions inside a viewport, the end-of-drag callback, the scrollbar relay and the
// guide arrow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"
#include "ui/GridLayoutGroup.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/ScrollHelpers.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::ScrollPositionElement;
using YarvGame::UI::ScrollPositionGroup;

// These tests build small scenes from bare rect transforms and check how scroll widgets turn
// positions, drags and scrollbar values into callbacks or a visible arrow. Components are added
// and wired by hand; where a widget does its set-up at start, one engine step must follow the
// wiring before anything is checked. After that, input arrives through direct handler calls,
// scrollbar values or an invoked change event, and the outcome is read from counters, recorded
// values and active flags.
class ScrollHelpersTest : public ClientTest {
 protected:
  engine::RectTransform* Rect(const std::string& name, engine::Vec2 size, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return rect;
  }
};

TEST_F(ScrollHelpersTest, ElementsReportTheirPlaceInTheViewport) {
  engine::RectTransform* root = Rect("Canvas", {1000, 1000});
  root->Object()->AddComponent<engine::Canvas>();
  engine::RectTransform* holder = Rect("Scroll", {300, 400}, root->GetTransform());
  auto* group = holder->Object()->AddComponent<ScrollPositionGroup>();
  engine::RectTransform* wide = Rect("Viewport", {300, 400}, holder->GetTransform());
  engine::RectTransform* narrow = Rect("Narrow", {0.5f, 400}, holder->GetTransform());
  group->viewport = wide;
  // Filled in callback order, so the indexes used below follow the order in which the elements
  // were created.
  std::vector<std::pair<std::string, engine::Vec2>> reported;
  group->OnPositionChange = ScrollPositionGroup::HandleOnPositionChange::Lambda(
      [&](engine::RectTransform* rect, engine::Vec2 p) { reported.emplace_back(rect->Object()->Name(), p); });

  // The group is assigned before the next engine step because an element registers with it when it
  // starts.
  auto element = [&](const std::string& name, engine::Vec2 at) {
    engine::RectTransform* rect = Rect(name, {10, 10}, wide->GetTransform());
    rect->SetAnchoredPosition(at);
    rect->Object()->AddComponent<ScrollPositionElement>()->mGroup = group;
    return rect;
  };
  // The viewport is 300 by 400 and positions count from its middle. For y, (100 + 200) / 400 =
  // 0.75, and x 0 gives 0.5. The second element's x gives (-200 + 150) / 300, below zero, hence
  // the clamp.
  element("inside", {0, 100});
  element("left", {-200, 0});
  E().Step(0.02f);
  ASSERT_EQ(reported.size(), 2u) << "each element registers when it starts";
  EXPECT_EQ(reported[0].first, "inside");
  EXPECT_FLOAT_EQ(reported[0].second.x, 0.5f);
  EXPECT_FLOAT_EQ(reported[0].second.y, 0.75f);
  EXPECT_FLOAT_EQ(reported[1].second.x, 0) << "left of the viewport clamps to 0";
  EXPECT_FLOAT_EQ(reported[1].second.y, 0.5f);

  reported.clear();
  // The last entry is "left", the second to register. Destruction takes effect in the step, which
  // reports nothing itself: the single report expected below comes from the explicit
  // recalculation.
  E().Destroy(group->listElement.back()->Object());
  E().Step(0.02f);
  // Only the width is under 1 here. The height is still 400, yet both coordinates are reported as
  // 0, so a narrow viewport gives up the whole position and not just x.
  group->viewport = narrow;
  group->CalaAllElementPosition();
  ASSERT_EQ(reported.size(), 1u) << "a destroyed element is skipped";
  EXPECT_EQ(reported[0].second, (engine::Vec2{0, 0})) << "a viewport under 1 unit wide";

  reported.clear();
  group->viewport = nullptr;
  group->CalaAllElementPosition();
  EXPECT_TRUE(reported.empty()) << "no viewport: nothing";
}

TEST_F(ScrollHelpersTest, EndOfDragCallbackOnlyAtTheBottom) {
  engine::RectTransform* view = Rect("Scroll", {300, 400});
  auto* scroll = view->Object()->AddComponent<engine::ScrollRect>();
  auto* bar = Rect("Bar", {20, 400}, view->GetTransform())->Object()->AddComponent<engine::Scrollbar>();
  auto* controller = view->Object()->AddComponent<NewScrollViewController>();
  int calls = 0;
  controller->SetEndDragEvent(NewScrollViewController::EndDragEventCallback::Lambda([&] { ++calls; }));

  // No scrollbar is assigned yet, which makes this the case where there is no position to compare.
  controller->Init();
  controller->OnEndDrag(Value());
  EXPECT_EQ(calls, 1) << "without a vertical scrollbar: always";

  scroll->verticalScrollbar = bar;
  // Init is repeated after the scrollbar is assigned, so that the controller is set up with it.
  controller->Init();
  bar->SetValue(0.3f);
  controller->OnEndDrag(Value());
  EXPECT_EQ(calls, 1) << "not at the bottom";
  // Value 0 is the bottom. The count rises by exactly one, so setting the value does not run the
  // callback by itself; only the end of the drag does.
  bar->SetValue(0);
  controller->OnEndDrag(Value());
  EXPECT_EQ(calls, 2);
}

TEST_F(ScrollHelpersTest, ScrollbarRelayRunsTheLastCallbackOncePerChange) {
  engine::RectTransform* obj = Rect("Bar", {20, 400});
  auto* bar = obj->Object()->AddComponent<engine::Scrollbar>();
  int first = 0, second = 0;
  std::vector<float> values;
  UIComponents::SetScrollbarValueChange(obj->GetTransform(), engine::Delegate<float>::Lambda([&](float) { ++first; }));
  // This second registration on the same object replaces the first callback instead of adding to
  // it, which is why the first counter stays at 0.
  UIComponents::SetScrollbarValueChange(obj->GetTransform(), engine::Delegate<float>::Lambda([&](float v) {
                                          ++second;
                                          values.push_back(v);
                                        }));
  bar->SetValue(0.4f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1) << "one listener on the bar however often the callback is set";
  EXPECT_EQ(values, (std::vector<float>{0.4f}));
  EXPECT_EQ(bar->onValueChanged.ListenerCount(), 1u);

  // Only the relay component is destroyed. The bar stays alive so that its listener count can
  // still be read once the step has carried out the destruction.
  E().Destroy(obj->Object()->GetComponent<NewScrollbarValueChange>());
  E().Step(0.02f);
  EXPECT_EQ(bar->onValueChanged.ListenerCount(), 0u) << "a destroyed relay leaves the bar";
}

TEST_F(ScrollHelpersTest, GuideArrowFollowsRowsAndPosition) {
  // The row count behaves like children / 3 rounded to the nearest whole number, and the arrow is
  // allowed when it exceeds ShowNum. With 7 children, 2.33 counts as 2 rows and is refused; with
  // 8, 2.67 counts as 3 and passes.
  struct Case {
    int children;
    bool allowed;
  };
  // Three columns, two rows fit.
  for (const Case c : {Case{6, false}, Case{7, false}, Case{8, true}, Case{9, true}}) {
    SCOPED_TRACE(c.children);
    engine::RectTransform* view = Rect("Scroll", {300, 400});
    auto* scroll = view->Object()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::RectTransform* content = Rect("Content", {300, 400}, view->GetTransform());
    auto* grid = content->Object()->AddComponent<GridLayoutGroup>();
    grid->constraintCount = 3;
    for (int i = 0; i < c.children; ++i) Rect("cell", {10, 10}, content->GetTransform());
    engine::SceneObject* arrowObj = E().CreateObject("Arrow");
    arrowObj->SetActive(false);
    auto* arrow = view->Object()->AddComponent<NewScrollGuideArrow>();
    // The arrow object and limits are set before the step below, in which the component starts and
    // shows the arrow without consulting the row count.
    arrow->mGuideArrowEffect = arrowObj;
    arrow->ShowNum = 2;
    arrow->mEndValue = 0.05f;
    E().Step(0.02f);
    EXPECT_TRUE(arrowObj->ActiveSelf()) << "shown at start whatever the content";
    EXPECT_EQ(arrow->CheakShow(), c.allowed);

    // The y part is the vertical position, falling towards 0 at the end. With mEndValue 0.05, 0.5
    // is still before the end and 0.02 is past it.
    scroll->onValueChanged.Invoke(engine::Vec2{0, 0.5f});
    EXPECT_EQ(arrowObj->ActiveSelf(), c.allowed) << "before the end";
    scroll->onValueChanged.Invoke(engine::Vec2{0, 0.02f});
    EXPECT_FALSE(arrowObj->ActiveSelf()) << "past the end";

    // Clearing this flag reverses the side on which the arrow shows: the same 0.02 that hid it now
    // shows it, still subject to the row count.
    arrow->OverEndValueShow = false;
    scroll->onValueChanged.Invoke(engine::Vec2{0, 0.02f});
    EXPECT_EQ(arrowObj->ActiveSelf(), c.allowed) << "shown once the end is passed";
    // The arrow is a root object, not a child of the view, so it needs its own destroy call. The
    // step completes both before the next case builds objects with the same names.
    E().Destroy(view->Object());
    E().Destroy(arrowObj);
    E().Step(0.02f);
  }
}

}  // namespace
}  // namespace yarv::testing
