// The layout size helpers: text-following box, capped scroll view, clamped row or column and the
// self-sizing text.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "frame/Global.h"
#include "ui/widgets/lists/LayoutSizeHelpers.h"

namespace yarv::testing {
namespace {

using UIUtilities::ClampedLayoutGroupAutoCaculate;
using YarvGame::UI::NewAutoTextHight;
using YarvGame::UI::NewSetLayoutElementHeight;
using YarvGame::UI::NewSetLayoutElementHeightOrWidth;

// Each test adds one helper to a plain rectangle, steps frames and reads the size that the helper
// wrote.
class LayoutSizeHelpersTest : public ClientTest {
 protected:
  // The parent is set without keeping the world placement, so the child takes its local values
  // over unchanged.
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr, engine::Vec2 size = {100, 100}) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>()->sizeDelta = size;
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  static engine::RectTransform* Rect(engine::Transform* t) { return engine::RectTransform::Of(t->Object()); }
};

TEST_F(LayoutSizeHelpersTest, GroupViewFollowsTheTextPlusItsOffset) {
  engine::Transform* box = Node("Box", nullptr, {250, 10});
  engine::Transform* label = Node("Label", box, {200, 64});
  auto* text = label->Object()->AddComponent<engine::Text>();
  text->SetText("hello");
  auto* helper = box->Object()->AddComponent<GroupViewHeightHelper>();
  helper->m_HeightOffset = 20;
  helper->m_TargetText = text;
  E().Step(0.01f);
  // The label's height plus the offset: 64 + 20 = 84. The width stays at the box's own 250.
  EXPECT_EQ(Rect(box)->sizeDelta, (engine::Vec2{250, 84}));

  // A size written from outside stands as long as the text is the same, because the helper writes
  // only on a change.
  Rect(box)->SetSizeDelta({300, 5});
  E().Step(0.01f);
  EXPECT_EQ(Rect(box)->sizeDelta, (engine::Vec2{300, 5})) << "an unchanged text writes nothing";

  text->SetText("");
  E().Step(0.01f);
  // Empty text counts as height 0, so the offset alone is left. The width returns to 250, not to
  // the 300 set in between.
  EXPECT_EQ(Rect(box)->sizeDelta, (engine::Vec2{250, 20})) << "the width cached at enabling";
}

TEST_F(LayoutSizeHelpersTest, ScrollViewCapsItsHeightAndShowsHintsWhenCut) {
  engine::Transform* view = Node("View", nullptr, {300, 50});
  engine::Transform* content = Node("Content", view, {300, 300});
  auto* scroll = view->Object()->AddComponent<engine::ScrollRect>();
  scroll->content = Rect(content);
  engine::Transform* hint = Node("Hint");
  auto* helper = view->Object()->AddComponent<ScrollRectHeightHelper>();
  helper->m_HeightOffset = 10;
  helper->m_MaxHeight = 400;
  helper->m_ActiveObjectList.emplace_back(hint->Object());
  E().Step(0.01f);
  // Content plus offset, 300 + 10 = 310, is below the cap of 400, so nothing is cut and the hint
  // is hidden.
  EXPECT_EQ(Rect(view)->sizeDelta, (engine::Vec2{300, 310}));
  EXPECT_FALSE(hint->Object()->ActiveSelf());
  Rect(content)->SetSizeDelta({300, 500});
  E().Step(0.01f);
  // 500 + 10 = 510 is over the cap, so the height stops at 400 and the hint appears.
  EXPECT_EQ(Rect(view)->sizeDelta.y, 400);
  EXPECT_TRUE(hint->Object()->ActiveSelf());
}

TEST_F(LayoutSizeHelpersTest, ClampedColumnRecomputesEveryTenthFrameNeverBelowItsCreatedSize) {
  engine::Transform* column = Node("Column", nullptr, {100, 200});
  auto* group = column->Object()->AddComponent<engine::VerticalLayoutGroup>();
  group->spacing = 10;
  group->childControlHeight = false;  // the children keep their 80
  engine::Transform* view = Node("View");
  auto* scroll = view->Object()->AddComponent<engine::ScrollRect>();
  // The content is far larger than the 100 by 100 view, so there is room to scroll on both axes.
  scroll->content = Rect(Node("C", view, {1000, 1000}));
  auto* clamp = column->Object()->AddComponent<ClampedLayoutGroupAutoCaculate>();
  clamp->mainScroll = scroll;
  // A direct call computes at once and does not wait for the tenth frame.
  clamp->DoUpdate();
  EXPECT_EQ(Rect(column)->sizeDelta.y, 200) << "no active child";

  Node("a", column, {100, 80});
  Node("b", column, {100, 80});
  clamp->DoUpdate();
  // Spacing counts once for each child, the last one included: 2 * (80 + 10) = 180. The created
  // 200 is the lower bound.
  EXPECT_EQ(Rect(column)->sizeDelta.y, 200) << "180 stays at the created 200";

  // Scrolls to the far end, so that the reset to {1, 1} can be seen.
  scroll->SetNormalizedPosition({0, 0});
  Node("c", column, {100, 80});
  // Nine frames pass without a change, although the third child is already there.
  E().StepFrames(9, 0.01f);
  EXPECT_EQ(Rect(column)->sizeDelta.y, 200);
  E().Step(0.01f);
  // 3 * (80 + 10) = 270 is above the created 200 and is taken. The same pass sets the scroll
  // position to {1, 1}.
  EXPECT_EQ(Rect(column)->sizeDelta.y, 270);
  EXPECT_EQ(scroll->normalizedPosition(), (engine::Vec2{1, 1}));
}

TEST_F(LayoutSizeHelpersTest, AutoTextHeightFollowsTheTextNextFrame) {
  engine::Transform* t = Node("Text", nullptr, {200, 5});
  auto* text = t->Object()->AddComponent<engine::Text>();
  text->SetText("one");
  t->Object()->AddComponent<NewAutoTextHight>();
  E().Step(0.01f);
  // The height of a single line, kept for the comparison with three lines below.
  const float one = text->GetPreferredSize(engine::Axis::Vertical);
  EXPECT_EQ(Rect(t)->sizeDelta, (engine::Vec2{200, one}));
  text->SetText("one\ntwo\nthree");
  E().Step(0.01f);
  // One frame after the change the height must match again; the width of 200 is not the helper's
  // to change.
  EXPECT_EQ(Rect(t)->sizeDelta.y, text->GetPreferredSize(engine::Axis::Vertical));
  EXPECT_GT(Rect(t)->sizeDelta.y, one);
}

TEST_F(LayoutSizeHelpersTest, ScreenSettersActOnceBeforeTheFirstFrame) {
  E().Dev().display.SetNative(1334, 750);
  // Differs from the native 1334 by 750 on purpose, so that each result tells which of the two it
  // was taken from.
  Global::screenWidth = 1200;
  Global::screenHeight = 700;
  engine::Transform* plain = Node("Plain");
  plain->Object()->AddComponent<NewSetLayoutElementHeight>();
  engine::Transform* held = Node("Held");
  // The height setter writes to a LayoutElement that is already there. `Plain` has none and must
  // not get one.
  held->Object()->AddComponent<engine::LayoutElement>();
  held->Object()->AddComponent<NewSetLayoutElementHeight>();
  engine::Transform* both = Node("Both");
  auto* setter = both->Object()->AddComponent<NewSetLayoutElementHeightOrWidth>();
  setter->mWidth = true;
  setter->mSetRectTrans = true;
  E().Step(0.01f);
  EXPECT_EQ(plain->Object()->GetComponent<engine::LayoutElement>(), nullptr) << "none added";
  // 750 is the native display height, not the global 700.
  EXPECT_EQ(held->Object()->GetComponent<engine::LayoutElement>()->preferredHeight, 750);
  auto* layout = both->Object()->GetComponent<engine::LayoutElement>();
  ASSERT_NE(layout, nullptr);
  // This setter takes the global size, and it adds the LayoutElement itself.
  EXPECT_EQ(layout->preferredWidth, 1200);
  EXPECT_EQ(layout->preferredHeight, -1) << "mHeigh off";
  // mSetRectTrans writes both sides of the rectangle, even though only the width flag is on.
  EXPECT_EQ(Rect(both)->sizeDelta, (engine::Vec2{1200, 700}));
  // The globals are static and outlive the test, so they are set back for the tests that follow.
  Global::screenWidth = 0;
  Global::screenHeight = 0;
}

}  // namespace
}  // namespace yarv::testing
