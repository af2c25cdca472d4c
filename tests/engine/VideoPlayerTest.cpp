// The simulated video player: preparation from a movie and its sidecar, the playback clock on
// unscaled time, and the frames on which its events come.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/Video.h"

namespace engine {
namespace {

// Runs a call once, in its next update.
struct Caller : Component {
  std::function<void()> call;
  void OnUpdate() override {
    // Takes the call out and clears the member before running it, so that a call which sets a new
    // one does not have it wiped. A moved-from std::function has no specified content, hence the
    // explicit null.
    auto f = std::move(call);
    call = nullptr;
    if (f) f();
  }
};

// Each test gets an engine, a temporary folder and a player on a URL source. The player's events
// are collected as text in `events`, so one comparison covers both their number and their order.
class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = Paths::MakeTemporaryFolder("yarv-video-test-");
    player = e.CreateObject("movie")->AddComponent<VideoPlayer>();
    player->source = VideoSource::Url;
    // The handlers capture the fixture, and this one also checks that the event passes the player
    // that raised it.
    player->prepareCompleted.Add(Delegate<VideoPlayer*>::Lambda([this](VideoPlayer* p) {
      EXPECT_EQ(p, player);
      events.push_back("prepared");
    }));
    player->loopPointReached.Add(Delegate<VideoPlayer*>::Lambda([this](VideoPlayer*) { events.push_back("loop"); }));
    player->errorReceived.Add(Delegate<VideoPlayer*, const std::string&>::Lambda(
        [this](VideoPlayer*, const std::string& message) { events.push_back("error: " + message); }));
  }
  void TearDown() override { Paths::DeleteRecursively(dir); }

  // A movie file with an optional sidecar text; answers its path.
  std::string Movie(const std::string& name, const char* sidecar) {
    // The sidecar's name is the whole movie name plus ".json", as in intro.mp4.json. The movie
    // itself holds just three letters: the length comes from the sidecar. A null sidecar writes
    // none, which is itself a case to test.
    std::string error;
    const std::string path = Paths::Combine(dir, name + ".mp4");
    EXPECT_TRUE(Paths::WriteAllBytesAtomic(path, "mp4", error)) << error;
    if (sidecar) {
      EXPECT_TRUE(Paths::WriteAllBytesAtomic(path + ".json", sidecar, error)) << error;
    }
    return path;
  }

  Engine e;
  std::string dir;
  VideoPlayer* player = nullptr;
  std::vector<std::string> events;
};

// Walks one movie of 2 s through prepare, play, pause, end and stop. Preparation resolves in a
// frame, never inside Prepare itself.
TEST_F(VideoPlayerTest, PrepareCompletesOnTheNextFrameAndPlaybackRunsOnUnscaledTime) {
  player->url = Movie("intro", R"({"duration": 2})");
  player->Prepare();
  EXPECT_FALSE(player->isPrepared());
  e.Step(0.5f);
  EXPECT_EQ(events, std::vector<std::string>{"prepared"});
  EXPECT_TRUE(player->isPrepared());
  EXPECT_DOUBLE_EQ(player->length(), 2);
  EXPECT_FALSE(player->isPlaying()) << "Prepare alone does not play";

  player->Play();
  EXPECT_TRUE(player->isPlaying());
  e.Time().timeScale = 0;
  e.StepFrames(3, 0.5f);
  EXPECT_DOUBLE_EQ(player->time(), 1.5) << "the clock ignores the time scale";
  // A paused frame adds nothing, so 1.5 s are followed by two steps of 0.25 s: no event at 1.75 s,
  // the loop event at 2 s.
  player->Pause();
  e.Step(0.5f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 1.5);
  player->Play();
  e.Step(0.25f);
  EXPECT_EQ(events.size(), 1u);
  e.Step(0.25f);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "loop"})) << "raised when the time reaches the duration";
  EXPECT_FALSE(player->isPlaying()) << "a non-looping movie stops at its end";
  EXPECT_DOUBLE_EQ(player->time(), 2);
  EXPECT_TRUE(player->isPrepared());

  // Reaching the end keeps the preparation and leaves the clock at 2; Stop drops both.
  player->Stop();
  EXPECT_FALSE(player->isPrepared());
  EXPECT_DOUBLE_EQ(player->time(), 0);
}

// Play on an unprepared player prepares first, and playback counts from the frame after that.
TEST_F(VideoPlayerTest, PlayPreparesFirstAndStartsCountingTheFrameAfter) {
  player->url = "file://" + Movie("intro", R"({"duration": 1.5})");
  // Asked from inside a frame, before the player's own update: the preparation resolves in the
  // next frame, not this one.
  auto* caller = e.CreateObject("caller")->AddComponent<Caller>();
  auto* p = e.CreateObject("second")->AddComponent<VideoPlayer>();
  p->source = VideoSource::Url;
  p->url = player->url;
  p->isLooping = true;
  p->loopPointReached.Add(Delegate<VideoPlayer*>::Lambda([this](VideoPlayer*) { events.push_back("loop"); }));
  p->prepareCompleted.Add(Delegate<VideoPlayer*>::Lambda([this](VideoPlayer*) { events.push_back("prepared"); }));
  // From here on the fixture's pointer names the second player. The first one is never asked to
  // play and adds no events.
  player = p;
  caller->call = [p] { p->Play(); };
  e.Step(0.1f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(events.empty());
  e.Step(0.5f);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->time(), 0) << "the frame that prepares does not advance";
  // Four frames are 2 s of a 1.5 s movie: the loop event comes once, and the remaining 0.5 s carry
  // over into the next round.
  e.StepFrames(4, 0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"prepared", "loop"}));
  EXPECT_TRUE(player->isPlaying()) << "a looping movie goes on";
  EXPECT_DOUBLE_EQ(player->time(), 0.5);

  // 0.5 s plus this step of 1 s reaches the end again, and without looping the player stops there.
  player->isLooping = false;
  e.Step(1);
  ASSERT_FALSE(player->isPlaying());
  player->Play();
  // One step already gives 0.5 s, so the movie is still prepared: a frame spent on preparing would
  // have left the clock at 0.
  e.Step(0.5f);
  EXPECT_DOUBLE_EQ(player->time(), 0.5) << "Play after the end starts again";
}

// Whatever is wrong, Play itself stays silent. The next frame raises one error event and logs one
// warning, and the player ends neither prepared nor playing.
TEST_F(VideoPlayerTest, MissingOrBadFilesRaiseAnErrorOnALaterFrame) {
  struct Case {
    const char* name;
    bool movie;
    const char* sidecar;
    VideoSource source;
  };
  // Each row breaks one thing. In the last the files are fine and only the source kind is wrong;
  // it has to stay last, because the check after the loop reads the events it leaves behind.
  const Case cases[] = {
      {"missing movie", false, R"({"duration": 2})", VideoSource::Url},
      {"missing sidecar", true, nullptr, VideoSource::Url},
      {"sidecar not JSON", true, "{duration", VideoSource::Url},
      {"no duration", true, R"({"length": 2})", VideoSource::Url},
      {"negative duration", true, R"({"duration": -1})", VideoSource::Url},
      {"duration a text", true, R"({"duration": "2"})", VideoSource::Url},
      {"not a URL source", true, R"({"duration": 2})", VideoSource::VideoClip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Player and engine are shared by all rows, so the events and the log must be emptied for the
    // counts of one to hold.
    events.clear();
    e.Log().Clear();
    const std::string path = Paths::Combine(dir, std::string(c.name) + ".mp4");
    if (c.movie) Movie(c.name, c.sidecar);
    player->url = path;
    player->source = c.source;
    player->Play();
    EXPECT_TRUE(events.empty()) << "never inside the call";
    e.Step(0.5f);
    ASSERT_EQ(events.size(), 1u);
    // rfind with position 0 tests for a prefix without searching the rest of the text.
    EXPECT_EQ(events[0].rfind("error: ", 0), 0u) << events[0];
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(e.Log().Count(LogLevel::Warning), 1u);
    e.Step(0.5f);
    EXPECT_EQ(events.size(), 1u) << "the error comes once";
  }
  EXPECT_EQ(events[0], "error: no video clip is set");
}

// A copy takes over the settings and the routed targets, but not the handlers.
TEST_F(VideoPlayerTest, SettingsAndRoutedOutputsAreKeptByCopies) {
  auto* cam = e.CreateObject("cam")->AddComponent<Camera>();
  auto* audio = player->Object()->AddComponent<AudioSource>();
  player->renderMode = VideoRenderMode::CameraNearPlane;
  player->targetCamera = cam;
  player->audioOutputMode = VideoAudioOutputMode::AudioSource;
  player->SetTargetAudioSource(0, audio);
  player->aspectRatio = VideoAspectRatio::FitVertically;
  EXPECT_EQ(player->GetTargetAudioSource(0), audio);
  // A slot that was never set reads null and is not an error.
  EXPECT_EQ(player->GetTargetAudioSource(1), nullptr);

  // The audio source sits on the copied object itself, yet the copy still names the original
  // source and not its own.
  auto* copy = e.Instantiate(*player->Object())->GetComponent<VideoPlayer>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->renderMode, VideoRenderMode::CameraNearPlane);
  EXPECT_EQ(copy->targetCamera.get(), cam);
  EXPECT_EQ(copy->GetTargetAudioSource(0), audio);
  EXPECT_TRUE(copy->prepareCompleted.Empty()) << "handlers are not copied";

  e.DestroyImmediate(audio->Object());
  EXPECT_EQ(player->GetTargetAudioSource(0), nullptr) << "a destroyed target reads null";
}

TEST_F(VideoPlayerTest, PlayOnAwakePlaysWhenFirstEnabled) {
  const std::string path = Movie("awake", R"({"duration": 3})");
  auto* o = e.CreateObject("awake");
  // Inactive first, so that the address and playOnAwake are in place before the player is enabled
  // for the first time.
  o->SetActive(false);
  auto* p = o->AddComponent<VideoPlayer>();
  p->source = VideoSource::Url;
  p->url = path;
  p->playOnAwake = true;
  e.Step(0.5f);
  EXPECT_FALSE(p->isPrepared());
  o->SetActive(true);
  // The first frame prepares, the second plays its 0.5 s.
  e.StepFrames(2, 0.5f);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_DOUBLE_EQ(p->time(), 0.5);
}

}  // namespace
}  // namespace engine
