// The looping carousel: wrapping cells, the frame-counted slide, the index from the reference
// cell, drags and added cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/paging/NewCarouselImage.h"

namespace yarv::testing {
namespace {

// Builds a view with a row of cells in code, drives it through calls and stepped frames, and reads
// the result as the local x of the reference cell, which stands for the shift of the whole row.
// Every carousel made by Carousel() appends its index reports to the one shared list, so a test
// that checks that list has to empty it first.
class CarouselTest : public ClientTest {
 protected:
  engine::RectTransform* Rect(const std::string& name, engine::Vec2 size, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return rect;
  }
  // A view `width` wide with `cells` cells of `cell` x 100, laid out and running.
  NewCarouselImage* Carousel(int cells, float cell = 100, float width = 300) {
    // The cells are parented before the component is added, so Init and InitData find them in
    // place. Their own 10 x 10 size is filler: the step of the row comes from mCellSize.
    engine::RectTransform* view = Rect("Carousel", {width, 100});
    for (int i = 0; i < cells; ++i) Rect("cell" + std::to_string(i), {10, 10}, view->GetTransform());
    auto* carousel = view->Object()->AddComponent<NewCarouselImage>();
    carousel->mCellSize = {cell, 100};
    carousel->Init();
    carousel->InitData();
    // Joined after the layout, so the list holds nothing that was reported during Init or
    // InitData.
    carousel->mOnIndexChange.Add(engine::Delegate<int32_t>::Lambda([this](int32_t i) { reported.push_back(i); }));
    return carousel;
  }
  static float HeaderX(NewCarouselImage* c) { return c->header->GetTransform()->LocalPosition().x; }
  static engine::PointerEventData At(float x) {
    engine::PointerEventData data;
    data.position = {x, 0};
    return data;
  }
  std::vector<int32_t> reported;
};

TEST_F(CarouselTest, ContentNotLongerThanTheViewStaysStill) {
  // One cell of 300 in a view of 300 is the boundary case: equal lengths count as not longer.
  NewCarouselImage* carousel = Carousel(1, 300);
  carousel->mDrag = true;
  // The call still raises m_IsNormalizing. As the frames do no work here, nothing lowers it again,
  // which is why the flag is expected to be true below.
  carousel->MoveToIndex(1);
  E().StepFrames(3, 0.02f);
  EXPECT_FALSE(carousel->contentCheckCache);
  EXPECT_TRUE(carousel->m_IsNormalizing) << "no per-frame work: the slide never runs";
  EXPECT_FLOAT_EQ(HeaderX(carousel), 0);
  carousel->OnBeginDrag(At(0));
  carousel->OnDrag(At(-50));
  EXPECT_FALSE(carousel->m_Dragging);
  EXPECT_FLOAT_EQ(HeaderX(carousel), 0) << "drags ignored";
}

TEST_F(CarouselTest, IndexFollowsTheReferenceCell) {
  struct Case {
    float shift;
    int32_t index;
  };
  // A step is 100 wide and a shift to the left raises the index, so -200 gives 2. A shift of 100
  // to the right gives -1, which wraps to 4 among five cells.
  for (const Case c : {Case{0, 0}, Case{-100, 1}, Case{100, 4}, Case{-200, 2}}) {
    SCOPED_TRACE(c.shift);
    NewCarouselImage* carousel = Carousel(5);
    E().StepFrames(3, 0.02f);  // the cells wrap until no gap shows
    carousel->SetContentPosition({c.shift, 0});
    E().StepFrames(3, 0.02f);
    EXPECT_FLOAT_EQ(HeaderX(carousel), c.shift) << "the reference cell does not wrap here";
    EXPECT_EQ(carousel->CurrentIndex(), c.index);
    E().Destroy(carousel->Object());
    reported.clear();
  }
}

TEST_F(CarouselTest, SlidesCountFramesAndReportTheIndexAfterTheyEnd) {
  NewCarouselImage* carousel = Carousel(5);
  carousel->mTweenStepNum = 4;
  E().StepFrames(3, 0.02f);
  carousel->MoveToIndex(2);
  carousel->MoveToIndex(3);
  // Two cells of 100 make 200; if the second call had been taken, the value would be 300.
  EXPECT_FLOAT_EQ(carousel->m_CurrentPos.x, 200) << "ignored during a slide";
  E().StepFrames(2, 0.02f);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -100) << "linear, a quarter a frame";
  // Two frames cover the remaining 100, and the third leaves the slide a frame to end and lower
  // its flag.
  E().StepFrames(3, 0.02f);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -200);
  EXPECT_FALSE(carousel->m_IsNormalizing);
  EXPECT_EQ(carousel->CurrentIndex(), 2);
  carousel->MoveToIndex(2);
  EXPECT_FALSE(carousel->m_IsNormalizing) << "the current index starts nothing";

  // With no frames to take, a slide ends in the frame after it starts and moves nothing; that
  // frame reports nothing, the next one does.
  carousel->mTweenStepNum = 0;
  reported.clear();
  carousel->MoveToIndex(3);
  // The amount is added to the present shift: -200 and -100 make the -300 expected below. That is
  // three steps of 100, hence the reported index 3.
  carousel->SetContentPosition({-100, 0});
  E().Step(0.02f);
  EXPECT_FALSE(carousel->m_IsNormalizing);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -300);
  EXPECT_TRUE(reported.empty());
  E().Step(0.02f);
  EXPECT_EQ(reported, (std::vector<int32_t>{3}));

  // A negative count, or one lowered below the frames a slide has taken, ends the slide at once
  // instead of sliding on for ever.
  for (const int32_t lowered : {-1, 1}) {
    SCOPED_TRACE(lowered);
    carousel->mTweenStepNum = 4;
    // A slide to the current index would not start, so the target is chosen to differ from it in
    // both rounds.
    carousel->MoveToIndex(carousel->CurrentIndex() == 1 ? 2 : 1);
    // Three of the four frames are taken, so the slide is still under way when the count drops to
    // -1 or 1.
    E().StepFrames(3, 0.02f);
    carousel->mTweenStepNum = lowered;
    E().StepFrames(2, 0.02f);
    EXPECT_FALSE(carousel->m_IsNormalizing);
  }
  bool logged = false;
  for (const auto& e : Errors()) logged = logged || e.find("negative mTweenStepNum") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(CarouselTest, AutoAdvanceAndDragSettleOnACell) {
  NewCarouselImage* carousel = Carousel(5);
  carousel->mTweenStepNum = 2;
  carousel->mAutoLoop = true;
  carousel->mDrag = true;
  E().StepFrames(4, 0.3f);  // 1.2 s passes the 1 s interval
  // These frames add 0.9 s, short of another interval but enough for the two-frame slide, so the
  // row is exactly one cell further.
  E().StepFrames(3, 0.3f);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -100) << "one step left";
  EXPECT_EQ(carousel->CurrentIndex(), 1);

  // Switched off so that no automatic step can disturb the positions checked during the drag.
  carousel->mAutoLoop = false;
  carousel->OnBeginDrag(At(0));
  carousel->OnDrag({At(-30)});
  EXPECT_FLOAT_EQ(HeaderX(carousel), -130);
  E().StepFrames(3, 0.02f);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -130) << "no slide while dragged";
  // The row is 30 from the cell at -100 and 70 from the one at -200, so it goes back.
  carousel->OnEndDrag(At(-30));
  E().StepFrames(3, 0.02f);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -100) << "back to the nearest cell";
}

TEST_F(CarouselTest, AddedCellsAndBadTemplates) {
  engine::RectTransform* view = Rect("Carousel", {300, 100});
  auto* carousel = view->Object()->AddComponent<NewCarouselImage>();
  carousel->mCellSize = {100, 100};
  carousel->Init();
  EXPECT_FALSE(carousel->header);
  engine::RectTransform* first = Rect("first", {100, 100});
  // An offset in both directions, so that the x of 0 expected below must come from AddChild
  // placing the cell.
  first->GetTransform()->SetLocalPosition({40, 30, 0});
  carousel->AddChild(first);
  EXPECT_EQ(carousel->header.get(), first);
  EXPECT_FLOAT_EQ(first->GetTransform()->LocalPosition().x, 0);
  engine::RectTransform* second = Rect("second", {100, 100});
  carousel->AddChild(second);
  EXPECT_FLOAT_EQ(second->GetTransform()->LocalPosition().x, 100);

  // A step length of 1 would divide the index by zero: logged once, nothing moves.
  NewCarouselImage* tiny = Carousel(5, 1, 2);
  tiny->MoveToIndex(2);
  E().StepFrames(3, 0.02f);
  EXPECT_FLOAT_EQ(HeaderX(tiny), 0);
  int logged = 0;
  for (const auto& e : Errors()) logged += e.find("step length of 1") != std::string::npos;
  EXPECT_EQ(logged, 1);
}


TEST_F(CarouselTest, AScriptDragsTheRowAndReadsItsRects) {
  NewCarouselImage* carousel = Carousel(5);
  carousel->mTweenStepNum = 2;
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("carousel"), carousel);
  // The Lua tables stand in for pointer events, and the chunk returns three values, checked one by
  // one below.
  const auto got = env.DoString<Value>(R"(
      carousel.mDrag = true
      carousel:OnBeginDrag({position = {x = 0, y = 0}})
      carousel:OnDrag({position = {x = -70, y = 0}})
      return carousel.viewRectTran.gameObject.name .. "/" .. carousel.header.gameObject.name, carousel.contentCheckCache,
             carousel.MMoveAxisType == yarv.NewCarouselImage.AxisType.Horizontal
  )", "drag");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].Get<std::string>(), "Carousel/cell0") << "the view's rect and its first cell";
  EXPECT_EQ(got[1].Get<bool>(), carousel->contentCheckCache);
  EXPECT_EQ(got[2].Get<bool>(), true);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -70);
  // A second chunk ends the drag, so the shift of -70 can be read in between. That is 30 from the
  // next cell and 70 from the first, so the row settles at -100.
  env.DoString<Value>("carousel:OnEndDrag({position = {x = -70, y = 0}})", "end");
  E().StepFrames(3, 0.02f);
  EXPECT_FLOAT_EQ(HeaderX(carousel), -100) << "back to the nearest cell";
}

}  // namespace
}  // namespace yarv::testing
