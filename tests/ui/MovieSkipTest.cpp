// The movie player's skip button under the UI's click listener: its touch and interval rules
// hold for the skip as for every button.
#include <gtest/gtest.h>

#include <string>

#include "assets/MovieManager.h"
#include "engine/Widgets.h"
#include "tests/support/MovieFixture.h"
#include "ui/framework/ClickListener.h"

namespace yarv {
namespace {

using YarvGame::MovieManager;

class MovieSkipTest : public testing::MovieTest {
 protected:
  double IntroSeconds() const override { return 30; }
  void SetUp() override {
    MovieTest::SetUp();
    ASSERT_TRUE(m_movies->SkipButton());
  }
};

TEST_F(MovieSkipTest, TheSkipButtonFollowsTheClickRules) {
  engine::SceneObject* skip = m_movies->SkipButton();
  auto* listener = skip->GetComponent<ClickListener>();
  ASSERT_TRUE(listener) << "the skip is bound through the click listener";
  m_movies->PlayMovie("intro");
  Step(5, 0.1f);
  ASSERT_TRUE(m_movies->IsPlaying());

  // Two fingers on the screen: no button takes the click, the skip neither.
  E().Inputs().SetTouch(0, {10, 10}, true);
  E().Inputs().SetTouch(1, {20, 20}, true);
  Step(1, 0.1f);
  engine::PointerEventData finger;
  finger.pointerId = 0;
  listener->OnPointerClick(finger);
  EXPECT_TRUE(m_movies->IsPlaying()) << "a click under two touches skips nothing";
  E().Inputs().SetTouch(1, {20, 20}, false);
  Step(5, 0.1f);  // one finger left, and the click interval has passed
  listener->OnPointerClick(finger);
  EXPECT_FALSE(m_movies->IsPlaying());
}

}  // namespace
}  // namespace yarv
