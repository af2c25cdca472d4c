// The movie player: which copy plays, the volumes around a movie, the skip button, the stepped
// end and its one notification, and failures that end a movie at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/MovieManager.h"
#include "frame/EventCenter.h"
#include "tests/support/MovieFixture.h"

namespace yarv {
namespace {

using YarvGame::MovieManager;

// Records each end notice with its movie name and, at that moment, whether picture and sound were
// still running. Notices arrive through the event centre, so the tests see what any other listener
// would.
class MovieManagerTest : public testing::MovieTest {
 protected:
  void SetUp() override {
    MovieTest::SetUp();
    EventCenter::Instance()->Register(EEventKey::CSE_MovieEnd, EventCenter::EventHandler::Lambda([this](Values v) {
      // A notice must carry exactly one string; anything else is recorded as "?" and fails the
      // name comparisons.
      auto name = v.size() == 1 ? v[0].Get<std::string>() : std::nullopt;
      m_ends.push_back(name ? *name : "?");
      m_videoPlayingAtEnd = m_movies->VideoPlayer()->isPlaying();
      m_soundPlayingAtEnd = m_movies->MovieAudio()->isPlaying();
    }));
  }
  // Holds the button down for one frame and then lets go, with no frame run after the release.
  void Touch() {
    E().Inputs().SetButton(0, true);
    Step();
    E().Inputs().SetButton(0, false);
  }

  std::vector<std::string> m_ends;
  // Both flags start true, so a test that expects false also fails when no notice arrives.
  bool m_videoPlayingAtEnd = true;
  bool m_soundPlayingAtEnd = true;
};

TEST_F(MovieManagerTest, ADownloadedCopyWinsOverThePackagedOne) {
  m_movies->PlayMovie("intro");
  // The address is set within PlayMovie itself, so no step is needed before this check.
  EXPECT_EQ(m_movies->VideoPlayer()->url, MovieManager::LocalMoviePathPrefix() + "intro.mp4");
  EXPECT_EQ(m_movies->VideoPlayer()->renderMode, engine::VideoRenderMode::CameraNearPlane);
  EXPECT_EQ(m_movies->VideoPlayer()->GetTargetAudioSource(0), m_movies->MovieAudio());
  const std::string downloaded = AssetBundleManager::GetDocumentPath() + "/Movie/intro.mp4";
  WriteMovie(downloaded, 1.0);
  // The second call replaces the current movie; as the last check shows, the one replaced is not
  // announced as ended.
  m_movies->PlayMovie("intro");
  EXPECT_EQ(m_movies->VideoPlayer()->url, downloaded);
  Step(2);
  EXPECT_TRUE(m_movies->IsPlaying());
  EXPECT_TRUE(m_ends.empty());
}

TEST_F(MovieManagerTest, PreparedHoldsTheVolumesAtZeroOnALaterFrameAndTheMovieSoundPlaysAtTheMusicVolume) {
  Config()->SetMusicVolume(0.3f);
  Config()->SetSoundVolume(0.6f);
  const int32_t music = Music("Login");
  m_movies->PlayMovie("intro");
  // The movie's sound takes the music volume, 0.3, and not the sound volume of 0.6.
  EXPECT_FLOAT_EQ(m_movies->MovieAudio()->volume, 0.3f);
  Step();  // prepared in this frame
  ASSERT_TRUE(m_movies->IsPlaying());
  EXPECT_TRUE(m_movies->VideoCamera()->Enabled());
  EXPECT_EQ(m_movies->VideoCamera()->depth, 1000.0f);
  // Being prepared does not silence the game yet; the volumes drop in a task that runs on a later
  // frame.
  EXPECT_FALSE(m_audio->IsEnvirSoundPaused());
  EXPECT_FLOAT_EQ(Volume(music), 0.3f);
  Step(2);  // the scheduler's next-frame task
  EXPECT_TRUE(m_audio->IsEnvirSoundPaused());
  EXPECT_EQ(Volume(music), 0.0f);
  const int32_t during = m_audio->PlayAudio("sounds/bgm", "Login", T::Sound, M::Shared, true);
  EXPECT_EQ(Volume(during), 0.0f) << "plays started during the movie are silent";
  // Silencing the game must not reach the movie's own source.
  EXPECT_FLOAT_EQ(m_movies->MovieAudio()->volume, 0.3f);
  Step(3, 0.1f);  // the fade-in completes
  EXPECT_TRUE(m_movies->MovieImage()->Object()->ActiveSelf());
  EXPECT_TRUE(m_movies->Backdrop()->ActiveSelf());
  // The image shows what the video camera renders, so both must hold the same texture.
  EXPECT_EQ(m_movies->MovieImage()->renderTexture, m_movies->VideoCamera()->targetTexture);

  // 40 frames of 0.1 s make 4 s, past the end with time left for the closing steps.
  Step(40, 0.1f);  // the 3 s movie reaches its end
  ASSERT_EQ(m_ends, std::vector<std::string>{"intro"});
  // Both volumes are back at the values set at the top, so the zeros were temporary.
  EXPECT_FLOAT_EQ(Config()->MusicVolumeWithoutSerialize(), 0.3f);
  EXPECT_FLOAT_EQ(Config()->SoundVolumeWithoutSerialize(), 0.6f);
  EXPECT_FALSE(m_audio->IsEnvirSoundPaused());
  EXPECT_FALSE(m_movies->VideoCamera()->Enabled());
  EXPECT_EQ(m_movies->VideoCamera()->depth, -100.0f);
  EXPECT_FALSE(m_movies->MovieImage()->Object()->ActiveSelf());
}

TEST_F(MovieManagerTest, ASkipAnnouncesTheEndOnlyAfterTheFourWaitsAndALaterLoopPointAddsNothing) {
  m_movies->PlayMovie("intro");
  Step(2);
  EXPECT_FALSE(m_movies->SkipButton()->ActiveSelf()) << "no touch yet";
  Touch();
  EXPECT_TRUE(m_movies->SkipButton()->ActiveSelf());
  // Later checks count from here: stopping renders the camera once immediately, and the closing
  // steps render it once more.
  const int32_t renders = m_movies->VideoCamera()->RenderCount();
  m_movies->StopCurMovie(nullptr, Value());
  EXPECT_FALSE(m_movies->SkipButton()->ActiveSelf());
  EXPECT_FALSE(m_movies->IsPlaying());
  EXPECT_EQ(m_movies->VideoCamera()->RenderCount(), renders + 1);
  Step(2);
  EXPECT_TRUE(m_ends.empty()) << "a frame and two ends of frame";
  EXPECT_EQ(m_movies->VideoCamera()->RenderCount(), renders + 2);
  // Sent while the closing steps are still under way; the list must still end up with one name.
  m_movies->EndReached(m_movies->VideoPlayer());  // a second end signal
  Step();
  ASSERT_EQ(m_ends, std::vector<std::string>{"intro"});
  // Listeners may rely on picture and sound being stopped by the time they are told.
  EXPECT_FALSE(m_videoPlayingAtEnd);
  EXPECT_FALSE(m_soundPlayingAtEnd);
  // Four seconds exceed the movie's three, so its own end would have come by now.
  Step(40, 0.1f);
  EXPECT_EQ(m_ends.size(), 1u);

  // The next movie shows its skip button only after a touch of its own.
  m_movies->PlayMovie("intro");
  Step(3);
  EXPECT_TRUE(m_movies->IsPlaying());
  // The touch made during the previous movie must not carry over.
  EXPECT_FALSE(m_movies->SkipButton()->ActiveSelf());
  Touch();
  EXPECT_TRUE(m_movies->SkipButton()->ActiveSelf());
}

TEST_F(MovieManagerTest, FailuresEndAtOnceWithTheVolumesNeverLowered) {
  Config()->SetMusicVolume(0.7f);
  m_movies->PlayMovie("missing");
  // The file does not exist, and the error comes back during this step; the names refused below
  // need no step at all.
  Step();
  EXPECT_EQ(m_ends, std::vector<std::string>{"missing"});
  EXPECT_TRUE(ErrorContains("Play CG ErrorReceived: "));
  EXPECT_FALSE(m_movies->IsPlaying());
  // Frames enough for the task that silences the game, which must not run after a failure.
  Step(2);
  EXPECT_FALSE(m_audio->IsEnvirSoundPaused());
  EXPECT_FLOAT_EQ(Config()->MusicVolumeWithoutSerialize(), 0.7f);

  // A parent path, a forward slash and a backslash: each would lead outside a plain file name.
  for (const char* name : {"../intro", "Movie/intro", "a\\b"}) {
    m_movies->PlayMovie(name);
    EXPECT_EQ(m_ends.back(), name) << "refused and ended at once";
  }
  // One for the missing file and one for each of the three refused names.
  EXPECT_EQ(m_ends.size(), 4u);
  EXPECT_TRUE(ErrorContains("Play CG Error: the movie name '../intro' is not a plain file name"));
  m_movies->NoticeMovieEnd();  // nothing current: nothing more
  EXPECT_EQ(m_ends.size(), 4u);
}

}  // namespace
}  // namespace yarv
