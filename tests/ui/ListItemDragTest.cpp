// The list item pushed out of its scroll view by a held press, and the drag relay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/lists/NewListItemDrag.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::DragListener;

// Drives the widget by calling its handlers directly, with the pointer position set on the input
// for the frames in between. Only the test with the button goes through the event system.
class ListItemDragTest : public ClientTest {
 protected:
  engine::RectTransform* Rect(const std::string& name, engine::Vec2 size, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    // The size is set before the parent, and the local values carry over as they are.
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return rect;
  }
  // Space > Scroll (scroll view) > Content > Row > Item; the copy and two overlapping targets
  // (added first at x 100, then at x 90) lie in Space.
  void SetUp() override {
    ClientTest::SetUp();
    engine::RectTransform* space = Rect("Space", {1000, 1000});
    engine::RectTransform* view = Rect("Scroll", {300, 300}, space->GetTransform());
    scroll = view->Object()->AddComponent<engine::ScrollRect>();
    engine::RectTransform* content = Rect("Content", {300, 900}, view->GetTransform());
    scroll->content = content;
    item = Rect("Item", {50, 50}, Rect("Row", {300, 60}, content->GetTransform())->GetTransform());
    copy = Rect("Copy", {50, 50}, space->GetTransform());
    // The copy starts hidden; it shows only while an item is being carried.
    copy->Object()->SetActive(false);
    first = Rect("First", {50, 50}, space->GetTransform());
    // With centred pivots the two targets cover 75 to 125 and 65 to 115, so a drop at x 95 lies on
    // both.
    first->SetAnchoredPosition({100, 0});
    second = Rect("Second", {50, 50}, space->GetTransform());
    second->SetAnchoredPosition({90, 0});
    UIComponents::SetListItemDrag(
        item->GetTransform(), copy->GetTransform(),
        engine::Delegate<engine::Transform*, Value>::Lambda([this](engine::Transform*, Value p) {
          pushes.push_back(ToText(p));
        }),
        Value("card"),
        engine::Delegate<engine::Transform*, Value, engine::Transform*, Value>::Lambda(
            [this](engine::Transform*, Value, engine::Transform* target, Value) {
              drops.push_back(target->Object()->Name());
            }));
    // The order of these two calls matters: where targets overlap, the one added first wins.
    UIComponents::AddListItemDragTarget(item->GetTransform(), first->GetTransform(), Value(1));
    UIComponents::AddListItemDragTarget(item->GetTransform(), second->GetTransform(), Value(2));
    // Both components are on the item after the set-up call. The widget takes presses and
    // releases, the listener takes the drag.
    widget = item->Object()->GetComponent<NewListItemDrag>();
    listener = item->Object()->GetComponent<DragListener>();
  }
  // Fills in the position only, which is all these handlers are given here.
  static engine::PointerEventData At(engine::Vec2 p) {
    engine::PointerEventData data;
    data.position = p;
    return data;
  }
  // Presses at the origin and holds the pointer at `held` for `frames` frames of 1/8 s.
  void Hold(engine::Vec2 held, int frames) {
    widget->OnPointerDown(At({0, 0}));
    // The widget gets no move event during a hold, so the frames that follow must find the finger
    // through the input.
    E().Inputs().SetPointer(held);
    E().StepFrames(frames, 0.125f);
  }

  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform *item = nullptr, *copy = nullptr, *first = nullptr, *second = nullptr;
  NewListItemDrag* widget = nullptr;
  DragListener* listener = nullptr;
  std::vector<std::string> pushes, drops;
};

TEST_F(ListItemDragTest, AHeldStillPressPushesAfterHalfASecond) {
  struct Case {
    engine::Vec2 held;
    int frames;
    bool pushed;
  };
  // The push comes in the frame that finds 0.5 s gathered before it: the fifth.
  for (const Case c : {Case{{0, 0}, 4, false}, Case{{0, 0}, 5, true}, Case{{1, 2}, 5, true}, Case{{1, 2.01f}, 5, false}}) {
    SCOPED_TRACE(std::to_string(c.held.y) + " " + std::to_string(c.frames));
    pushes.clear();
    // Four frames of 1/8 s have gathered 0.375 s before the last one, which is too little; the
    // fifth finds 0.5 s. With x at 1, a y of 2 still counts as held still and 2.01 does not.
    Hold(c.held, c.frames);
    EXPECT_EQ(pushes.size(), c.pushed ? 1u : 0u);
    EXPECT_EQ(copy->Object()->ActiveSelf(), c.pushed);
    // The release hides the copy, and the end of the drag closes the gesture, so the next case
    // starts afresh.
    widget->OnPointerUp(At(c.held));
    EXPECT_FALSE(copy->Object()->ActiveSelf());
    listener->OnEndDrag(At(c.held));
  }
  // One frame 10 away from the press is enough to rule the push out. The full second back at the
  // origin afterwards does not bring it back.
  E().Inputs().SetPointer({10, 0});
  widget->OnPointerDown(At({0, 0}));
  E().Step(0.125f);
  E().Inputs().SetPointer({0, 0});
  E().StepFrames(8, 0.125f);
  EXPECT_TRUE(pushes.empty()) << "a moved press stays a scroll until it is released";
}

TEST_F(ListItemDragTest, PushedCopyDropsOnTheFirstTargetWithoutScrolling) {
  // Five frames are the shortest hold that pushes.
  Hold({0, 0}, 5);
  ASSERT_EQ(pushes, (std::vector<std::string>{"card"}));
  listener->OnBeginDrag(At({0, 0}));
  // If the view scrolled as well, the list would slide away under the carried item.
  EXPECT_FALSE(scroll->IsDragging()) << "a carry does not reach the scroll view";
  listener->OnDrag(At({95, 0}));
  EXPECT_FLOAT_EQ(copy->AnchoredPosition().x, 95) << "the copy follows the finger";
  listener->OnEndDrag(At({95, 0}));
  // The drop counts by where the copy is let go, and one drop reports one target.
  EXPECT_EQ(drops, (std::vector<std::string>{"First"})) << "of two targets, the one added first";
  EXPECT_FALSE(copy->Object()->ActiveSelf());
}

TEST_F(ListItemDragTest, PlainScrollReachesTheViewAndDropsNothing) {
  // No frame passes after the press, so no hold time gathers and the drag stays a scroll.
  widget->OnPointerDown(At({0, 0}));
  listener->OnBeginDrag(At({0, 0}));
  EXPECT_TRUE(scroll->IsDragging());
  listener->OnDrag(At({95, 0}));
  // The same point at which a carried copy would drop on "First".
  listener->OnEndDrag(At({95, 0}));
  EXPECT_FALSE(scroll->IsDragging());
  EXPECT_TRUE(drops.empty()) << "a scroll ending over a target is no drop";

  UIComponents::ClearListItemDragTarget(item->GetTransform());
  EXPECT_TRUE(widget->mTargetList.empty());
}

TEST_F(ListItemDragTest, APressOnAClickOnlyChildStillPushesTheItem) {
  // The engine's event system routes a press that lands on the item's button to the widget.
  item->GetTransform()->Parent()->Parent()->Parent()->Parent()->Object()->AddComponent<engine::Canvas>();
  E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  // A button inside the item: it handles clicks but no pointer-down hold of the widget's kind, and
  // it covers the item's centre.
  engine::RectTransform* icon = Rect("Icon", {20, 20}, item->GetTransform());
  icon->Object()->AddComponent<engine::Image>();
  int clicks = 0;
  icon->Object()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
  const engine::Vec3 at = icon->GetTransform()->Position();
  // Makes sure that the press lands on the button and not on the item itself, or the test would
  // prove nothing.
  ASSERT_EQ(engine::EventSystem::Raycast(E(), {at.x, at.y}), icon->Object());

  E().Inputs().SetPointer({at.x, at.y});
  E().Inputs().SetButton(0, true);
  // One frame more than the five that a direct press needs.
  E().StepFrames(6, 0.125f);
  EXPECT_EQ(pushes, (std::vector<std::string>{"card"})) << "the held press reached the widget";
  EXPECT_TRUE(copy->Object()->ActiveSelf());
  E().Inputs().SetButton(0, false);
  E().Step(0.125f);
  EXPECT_FALSE(copy->Object()->ActiveSelf()) << "and so did the release";

  // A tap stays the button's click.
  pushes.clear();
  clicks = 0;
  // Held for a single frame of 1/8 s, well short of the half second, so the press remains a click
  // and pushes nothing.
  E().Inputs().SetButton(0, true);
  E().Step(0.125f);
  E().Inputs().SetButton(0, false);
  E().Step(0.125f);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(pushes.empty());
}

TEST_F(ListItemDragTest, SpecialDragRelaysOnlyWithANode) {
  auto* relay = copy->Object()->AddComponent<NewSpecialDrag>();
  // Without a dragNode the relay has nowhere to pass the drag, and the call must do no harm.
  relay->OnBeginDrag(At({0, 0}));
  EXPECT_FALSE(scroll->IsDragging());
  // With the scroll view as its node, begin and end are both passed on. An end that did not arrive
  // would leave the view dragging.
  relay->dragNode = scroll;
  relay->OnBeginDrag(At({0, 0}));
  EXPECT_TRUE(scroll->IsDragging());
  relay->OnEndDrag(At({0, 0}));
  EXPECT_FALSE(scroll->IsDragging());
}

}  // namespace
}  // namespace yarv::testing
