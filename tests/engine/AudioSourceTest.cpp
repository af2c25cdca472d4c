// Audio sources on the unscaled playback clock, and in templates and copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"

namespace engine {
namespace {

// Each test gets its own engine, and playback advances only when the test steps it, so the
// expected times follow from the frame lengths.
class AudioSourceTest : public ::testing::Test {
 protected:
  // A clip made in memory with just a name and a length; the length in seconds is what decides
  // where playback ends or wraps.
  static std::shared_ptr<AudioClip> Clip(float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->SetName("track");
    clip->length = length;
    return clip;
  }
  // Each call makes a new object with its own source, so several can play side by side in one
  // engine. The returned pointer is borrowed from that object.
  AudioSource* Source(float length) {
    auto* s = e.CreateObject("music")->AddComponent<AudioSource>();
    s->SetClip(Clip(length));
    return s;
  }

  Engine e;
};

TEST_F(AudioSourceTest, PlayPauseUnPauseStop) {
  AudioSource* s = Source(10);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  s->Pause();
  e.Step(1);
  EXPECT_FALSE(s->isPlaying()) << "pause and unpause of a stopped source do nothing";

  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  e.StepFrames(2, 0.5f);
  EXPECT_FLOAT_EQ(s->time(), 1);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  e.StepFrames(3, 0.5f);
  EXPECT_FLOAT_EQ(s->time(), 1) << "a paused source holds";
  s->UnPause();
  e.Step(0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 1.5f);
  // Play on a source that is already playing does not continue it but goes back to 0.
  s->Play();
  EXPECT_FLOAT_EQ(s->time(), 0) << "Play starts again from the beginning";
  e.Step(0.5f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
  s->UnPause();
  EXPECT_FALSE(s->isPlaying()) << "a stopped source does not unpause";

  // Disabled or on an inactive object, a source holds and goes on when enabled again.
  s->Play();
  e.Step(0.5f);
  s->SetEnabled(false);
  e.Step(0.5f);
  EXPECT_FALSE(s->isPlaying());
  // The source is enabled again, but its object is now inactive, and either one is enough to hold
  // playback.
  s->SetEnabled(true);
  s->Object()->SetActive(false);
  e.Step(0.5f);
  EXPECT_FALSE(s->isPlaying());
  s->Object()->SetActive(true);
  e.Step(0.5f);
  EXPECT_TRUE(s->isPlaying());
  // 0.5 s before it was disabled and 0.5 s after the object came back; the two held frames add
  // nothing.
  EXPECT_FLOAT_EQ(s->time(), 1);

  // Another clip stops the source.
  s->SetClip(Clip(3));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, NonLoopingClipsEndAtTheirLengthLoopingOnesWrap) {
  struct Case {
    bool loop;
    float length;
    int frames;
    bool playing;
    float time;
  };
  // Frames last 1 s. A 2.5 s clip is at 2 after two and over after three, which resets the time to
  // 0; a 2 s clip ends when its length is reached exactly. Looping wraps: 3 - 2.5 = 0.5 and 6 - 2
  // * 2.5 = 1. A looping clip of length 0 must stay at 0 and keep playing, with no division by its
  // length.
  const Case cases[] = {
      {false, 2.5f, 2, true, 2},   {false, 2.5f, 3, false, 0}, {false, 2, 2, false, 0},
      {true, 2.5f, 3, true, 0.5f}, {true, 2.5f, 6, true, 1},   {true, 0, 2, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop " << c.loop << ", length " << c.length << ", frames " << c.frames);
    // Sources of earlier rows stay in the engine, so each row needs a new one that starts at 0.
    AudioSource* s = Source(c.length);
    s->loop = c.loop;
    s->Play();
    e.StepFrames(c.frames, 1);
    EXPECT_EQ(s->isPlaying(), c.playing);
    EXPECT_NEAR(s->time(), c.time, 1e-5f);
  }
}

// A frame advances only the sources not stopped: one that ended goes on when played again, a
// paused one whose clip is destroyed stops, and one destroyed while playing is left behind.
TEST_F(AudioSourceTest, SourcesThatStopLeaveTheFramesAndComeBackWhenPlayed) {
  AudioSource* ended = Source(1);
  ended->Play();
  e.StepFrames(2, 1);
  EXPECT_FALSE(ended->isPlaying());
  ended->Play();
  e.Step(0.5f);
  EXPECT_TRUE(ended->isPlaying());
  // Half a second from the beginning: the time of the first playback is not carried over.
  EXPECT_FLOAT_EQ(ended->time(), 0.5f);

  auto clip = Clip(10);
  AudioSource* paused = e.CreateObject("paused")->AddComponent<AudioSource>();
  paused->SetClip(clip);
  paused->Play();
  paused->Pause();
  // The source is paused at this point, so the next frame must look at paused sources too, not
  // just at playing ones.
  clip->Destroy();
  e.Step(0.5f);
  paused->SetClip(Clip(10));
  paused->UnPause();
  EXPECT_FALSE(paused->isPlaying()) << "the destroyed clip stopped it";

  AudioSource* kept = Source(10);
  AudioSource* gone = Source(10);
  kept->Play();
  gone->Play();
  // Both sources are playing when one object goes. The frames after it must skip the destroyed
  // source and still advance the other by 2 * 0.5 s; gone must not be used from here on.
  e.DestroyImmediate(gone->Object());
  e.StepFrames(2, 0.5f);
  EXPECT_FLOAT_EQ(kept->time(), 1);
}

TEST_F(AudioSourceTest, TheClockIsUnscaledRealTime) {
  AudioSource* s = Source(100);
  s->Play();
  e.Time().timeScale = 0;
  e.StepFrames(2, 0.5f);
  EXPECT_FLOAT_EQ(s->time(), 1) << "time scale 0 does not stop audio";
  e.Time().timeScale = 3;
  e.Step(2);  // longer than the maximum scaled delta, which audio ignores too
  // 1 s from before plus the full 2 s step, neither tripled by the time scale nor shortened by the
  // delta limit.
  EXPECT_FLOAT_EQ(s->time(), 3);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsAnError) {
  auto* s = e.CreateObject("mute")->AddComponent<AudioSource>();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  auto clip = Clip(5);
  s->SetClip(clip);
  clip->Destroy();
  // A destroyed clip counts as no clip, although the source was given one.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(e.Log().Texts(LogLevel::Error),
            (std::vector<std::string>(2, "AudioSource 'mute': Play without a clip")));

  // A clip destroyed while playing ends the playback.
  auto other = Clip(5);
  s->SetClip(other);
  s->Play();
  e.Step(1);
  other->Destroy();
  e.Step(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, TemplatesAndCopiesCarryTheSettings) {
  std::string error;
  auto t = ObjectTemplate::FromJson(
      "Player", R"({"components": [{"type": "AudioSource", "fields": {"loop": true, "volume": 0.25}}]})", error);
  ASSERT_TRUE(t) << error;
  SceneObject* o = Instantiate(*t);
  auto* s = o->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->loop);
  EXPECT_FLOAT_EQ(s->volume, 0.25f);

  s->SetClip(Clip(4));
  s->Play();
  e.Step(1);
  auto* copy = e.Instantiate(*o)->GetComponent<AudioSource>();
  ASSERT_TRUE(copy);
  // The copy shares the clip itself and does not duplicate it; only the playback state is its own.
  EXPECT_EQ(copy->clip(), s->clip());
  EXPECT_TRUE(copy->loop);
  EXPECT_FLOAT_EQ(copy->volume, 0.25f);
  EXPECT_FALSE(copy->isPlaying()) << "a copy starts stopped";
  copy->Play();
  e.Step(1);
  EXPECT_FLOAT_EQ(copy->time(), 1);
  // The original was 1 s in when copied and went on playing, so the two clocks stay 1 s apart.
  EXPECT_FLOAT_EQ(s->time(), 2);

  // Volume must lie between 0 and 1, and a number is no bool. The template itself is still
  // accepted; the bad field keeps its default and costs one error.
  for (const char* fields : {R"({"volume": 1.5})", R"({"volume": -0.1})", R"({"loop": 1})"}) {
    SCOPED_TRACE(fields);
    // Cleared for each row, so the count of one below belongs to that row alone.
    e.Log().Clear();
    auto bad = ObjectTemplate::FromJson(
        "Bad", std::string(R"({"components": [{"type": "AudioSource", "fields": )") + fields + "}]}", error);
    ASSERT_TRUE(bad) << error;
    auto* b = Instantiate(*bad)->GetComponent<AudioSource>();
    ASSERT_TRUE(b) << "a bad field still adds the component";
    EXPECT_FLOAT_EQ(b->volume, 1);
    EXPECT_FALSE(b->loop);
    EXPECT_EQ(e.Log().Count(LogLevel::Error), 1u);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenFirstEnabledWithAClip) {
  // The object is active when the component is added, so its first enable is over before
  // playOnAwake is set.
  auto* s = Source(10);
  s->playOnAwake = true;
  s->Object()->SetActive(false);
  s->Object()->SetActive(true);
  EXPECT_FALSE(s->isPlaying()) << "only the first enable plays, and it came in AddComponent";

  SceneObject* o = e.CreateObject("awake");
  // Made inactive first, so that adding the source does not enable it yet; flag and clip can then
  // be set before the first enable.
  o->SetActive(false);
  auto* a = o->AddComponent<AudioSource>();
  a->playOnAwake = true;
  a->SetClip(Clip(10));
  o->SetActive(true);
  EXPECT_TRUE(a->isPlaying());
  e.Step(1);
  a->Stop();
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(a->isPlaying()) << "not again on a later enable";

  // The copy is made from an active object, so its own first enable starts it although the source
  // it came from is stopped.
  auto* copy = e.Instantiate(*o)->GetComponent<AudioSource>();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isPlaying()) << "a copy is a new source";

  SceneObject* mute = e.CreateObject("mute");
  mute->SetActive(false);
  auto* m = mute->AddComponent<AudioSource>();
  m->playOnAwake = true;
  mute->SetActive(true);
  EXPECT_FALSE(m->isPlaying());
  EXPECT_EQ(e.Log().Count(LogLevel::Error), 0u) << "no clip: silently stopped";
}

TEST_F(AudioSourceTest, SpatialSettingsInTemplatesAndCopies) {
  std::string error;
  // The rolloff mode is written by name; below, a near miss and a plain number are both refused.
  auto t = ObjectTemplate::FromJson("Player", R"({"components": [{"type": "AudioSource", "fields":
      {"playOnAwake": true, "spatialBlend": 1, "rolloffMode": "Linear"}}]})", error);
  ASSERT_TRUE(t) << error;
  auto* s = Instantiate(*t)->GetComponent<AudioSource>();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->playOnAwake);
  EXPECT_FLOAT_EQ(s->spatialBlend, 1);
  EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
  EXPECT_FALSE(s->isPlaying()) << "no clip to play";
  auto* copy = e.Instantiate(*s->Object())->GetComponent<AudioSource>();
  EXPECT_FLOAT_EQ(copy->spatialBlend, 1);
  EXPECT_EQ(copy->rolloffMode, AudioRolloffMode::Linear);

  for (const char* fields : {R"({"spatialBlend": 2})", R"({"rolloffMode": "Linearly"})", R"({"rolloffMode": 1})"}) {
    SCOPED_TRACE(fields);
    e.Log().Clear();
    auto bad = ObjectTemplate::FromJson(
        "Bad", std::string(R"({"components": [{"type": "AudioSource", "fields": )") + fields + "}]}", error);
    ASSERT_TRUE(bad) << error;
    auto* b = Instantiate(*bad)->GetComponent<AudioSource>();
    ASSERT_TRUE(b);
    // A refused field leaves the default: a blend of 0 and the logarithmic mode.
    EXPECT_FLOAT_EQ(b->spatialBlend, 0);
    EXPECT_EQ(b->rolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_EQ(e.Log().Count(LogLevel::Error), 1u);
  }
}

}  // namespace
}  // namespace engine
