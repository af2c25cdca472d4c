// The card-draw carousel's stop: the settle length grows while the running time lasts, the
// finish callback comes once, and the carousel comes from the template.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/modes/CardDrawWidgets.h"
#include "ui/widgets/paging/NewCarouselImage.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewCardDrawScrollSelectControl;

// Sets a stop component beside a carousel and watches how it raises the carousel's mTweenStepNum
// on each step until its own running time is used up. The carousel is never laid out, so changes
// to that number come from the stop alone. Stop builds the pair by hand and counts the finish
// callbacks in finished, while the template test gets the pair from JSON and copies it. The
// carousel must be marked as running, or the stop neither changes it nor uses up time.
class CardDrawStopTest : public ClientTest {
 protected:
  // A carousel (not laid out: its own step does nothing) and the stop beside it.
  NewCardDrawScrollSelectControl* Stop(int32_t settle, bool running, float runTime, int32_t ratio) {
    engine::SceneObject* obj = E().CreateObject("Carousel");
    carousel = obj->AddComponent<NewCarouselImage>();
    carousel->mTweenStepNum = settle;
    carousel->mIsRun = running;
    auto* stop = obj->AddComponent<NewCardDrawScrollSelectControl>();
    stop->mCarouselImage = carousel;
    stop->mRunTime = runTime;
    stop->mSpeedRatio = ratio;
    // The callback counts into the fixture, not into the stop, so all stops built in one test
    // share the same counter.
    stop->SetData(NewCardDrawScrollSelectControl::OnFinfish::Lambda([this] { ++finished; }));
    return stop;
  }
  NewCarouselImage* carousel = nullptr;
  int finished = 0;
};

TEST_F(CardDrawStopTest, SlowsTheCarouselUntilTheTimeIsUsedUpThenFinishesOnce) {
  struct Case {
    const char* name;
    int32_t settle;
    bool running;
    int32_t settleAfter;  // after 5 steps of 0.02 s
    int finished;
  };
  // Growth needs a settle above 10: 11 becomes 11 + 5 x 3 = 26, while 10 stays. The time runs down
  // in both cases, so both finish. A carousel that is not running gets neither growth nor
  // callback.
  const Case cases[] = {
      {"a long settle grows by the ratio each step", 20, true, 20 + 5 * 3, 1},
      {"11 frames is long enough to grow", 11, true, 11 + 5 * 3, 1},
      {"a settle of 10 frames stays, the callback still comes", 10, true, 10, 1},
      {"a stopped carousel is left alone", 20, false, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = 0;
    // 0.09 s lies between four steps (0.08 s) and five (0.10 s), so rounding cannot shift the
    // finish to another step. The fifth step still adds the ratio before or as it finishes.
    auto* stop = Stop(c.settle, c.running, 0.09f, 3);
    E().StepFrames(4, 0.02f);
    EXPECT_EQ(finished, 0) << "time left after 4 steps";
    E().StepFrames(1, 0.02f);
    EXPECT_EQ(carousel->mTweenStepNum, c.settleAfter);
    EXPECT_EQ(finished, c.finished);
    E().StepFrames(5, 0.02f);
    EXPECT_EQ(carousel->mTweenStepNum, c.settleAfter) << "nothing once the time is used up";
    EXPECT_EQ(finished, c.finished) << "once";
    // Removes the pair at once, so no stop from this case is still stepping when the next one
    // starts counting.
    E().DestroyImmediate(stop->Object());
  }
}

TEST_F(CardDrawStopTest, TheTemplateSetsTheCarouselTimeAndRatioAndACopyStopsItsOwnCarousel) {
  // The carousel field names an object, and the loaded stop ends up pointing to the carousel
  // component on that child.
  const std::string source = R"({"name": "Draw", "components": [
      {"type": "YarvGame.UI.NewCardDrawScrollSelectControl",
       "fields": {"mCarouselImage": {"object": "Pictures"}, "mRunTime": 0.05, "mSpeedRatio": 2}}],
    "children": [{"name": "Pictures", "components": [
      {"type": "NewCarouselImage", "fields": {"mTweenStepNum": 30}}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Draw", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* draw = engine::Instantiate(*tpl);
  ASSERT_TRUE(draw);
  auto* stop = draw->GetComponent<NewCardDrawScrollSelectControl>();
  auto* pictures = draw->GetTransform()->Find("Pictures")->Object()->GetComponent<NewCarouselImage>();
  ASSERT_TRUE(stop && pictures);
  EXPECT_EQ(stop->mCarouselImage.get(), pictures);
  EXPECT_FLOAT_EQ(stop->mRunTime, 0.05f);
  EXPECT_EQ(stop->mSpeedRatio, 2);

  engine::SceneObject* copy = E().Instantiate(*draw);
  auto* copyStop = copy->GetComponent<NewCardDrawScrollSelectControl>();
  auto* copyPictures = copy->GetTransform()->Find("Pictures")->Object()->GetComponent<NewCarouselImage>();
  // The reference is moved to the copy's own child. If it still pointed to the original, the copy
  // would slow down the wrong carousel.
  EXPECT_EQ(copyStop->mCarouselImage.get(), copyPictures);
  EXPECT_FLOAT_EQ(copyStop->mRunTime, 0.05f);
  copyPictures->mIsRun = true;
  E().StepFrames(2, 0.02f);
  // 30 + 2 steps x 2. The steps use 0.04 s of the 0.05 s, so the stop is still at work and has not
  // finished.
  EXPECT_EQ(copyPictures->mTweenStepNum, 34);
  EXPECT_EQ(pictures->mTweenStepNum, 30) << "the original's carousel is not running";
}

}  // namespace
}  // namespace yarv::testing
