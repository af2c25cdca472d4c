#pragma once
// The movie player on the boot object over the audio fixture: a "ui/uimovieroot" bundle with the
// movie root (camera with a fade, backdrop, movie image, skip button), the scheduler, and the
// packaged movie "intro" of IntroSeconds() in the streaming folder.

#include <string>
#include <vector>

#include "assets/MovieManager.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "frame/Scheduler.h"
#include "tests/assets/AudioFixture.h"

namespace yarv::testing {

class MovieTest : public AudioTest {
 protected:
  using MovieManager = YarvGame::MovieManager;

  static constexpr const char* kRootTemplate = R"({"name": "uimovieroot", "components": [{"type": "engine.RectTransform"}],
  "children": [
    {"name": "moviecamera", "components": [{"type": "Camera"}, {"type": "ScreenFade", "fields": {"duration": 0.1}}]},
    {"name": "Root", "children": [
      {"name": "BG", "active": false},
      {"name": "movieTexture", "active": false, "components": [{"type": "engine.RawImage"}]},
      {"name": "Btn_Skip", "components": [{"type": "engine.Button"}]}]}]})";

  std::vector<engine::PackedBundle> MoreBundles() override {
    engine::JsonValue root;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(kRootTemplate, root, error)) << error;
    return {Bundle("ui/uimovieroot", {}, {engine::PackedAsset::Template("uimovieroot", root)})};
  }
  // The length of the packaged "intro".
  virtual double IntroSeconds() const { return 3.0; }

  void SetUp() override {
    AudioTest::SetUp();
    Scheduler::Create(BootTransform());
    WriteMovie(Streaming() + "/Movie/intro.mp4", IntroSeconds());
    m_movies = MovieManager::Create(BootTransform());
    Step(3);  // the movie root arrives
    ASSERT_TRUE(m_movies->Root());
  }
  // A movie file and the stand-in's description of its length.
  static void WriteMovie(const std::string& path, double duration) {
    std::string error;
    ASSERT_TRUE(engine::Paths::CreateDirectories(path.substr(0, path.rfind('/')), error)) << error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(path, "movie", error)) << error;
    ASSERT_TRUE(
        engine::Paths::WriteAllBytesAtomic(path + ".json", "{\"duration\": " + std::to_string(duration) + "}", error));
  }

  MovieManager* m_movies = nullptr;
};

}  // namespace yarv::testing
