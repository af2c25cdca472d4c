// The movie player's skip button under the UI's click listener: its touch and interval rules
// hold for the skip as for every button.
#include <gtest/gtest.h>

#include <string>

#include "assets/MovieManager.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/Widgets.h"
#include "frame/Scheduler.h"
#include "tests/assets/AudioFixture.h"
#include "ui/framework/ClickListener.h"

namespace yarv {
namespace {

using YarvGame::MovieManager;

constexpr const char* kRootTemplate = R"({"name": "uimovieroot", "components": [{"type": "engine.RectTransform"}],
  "children": [
    {"name": "moviecamera", "components": [{"type": "Camera"}]},
    {"name": "Root", "children": [
      {"name": "BG", "active": false},
      {"name": "movieTexture", "active": false, "components": [{"type": "engine.RawImage"}]},
      {"name": "Btn_Skip", "components": [{"type": "engine.Button"}]}]}]})";

class MovieSkipTest : public testing::AudioTest {
 protected:
  std::vector<engine::PackedBundle> MoreBundles() override {
    engine::JsonValue root;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(kRootTemplate, root, error)) << error;
    return {Bundle("ui/uimovieroot", {}, {engine::PackedAsset::Template("uimovieroot", root)})};
  }
  void SetUp() override {
    AudioTest::SetUp();
    Scheduler::Create(BootTransform());
    std::string error;
    const std::string movie = Streaming() + "/Movie/intro.mp4";
    ASSERT_TRUE(engine::Paths::CreateDirectories(Streaming() + "/Movie", error)) << error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(movie, "movie", error)) << error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(movie + ".json", "{\"duration\": 30}", error)) << error;
    m_movies = MovieManager::Create(BootTransform());
    Step(3);  // the movie root arrives
    ASSERT_TRUE(m_movies->SkipButton());
  }

  MovieManager* m_movies = nullptr;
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
