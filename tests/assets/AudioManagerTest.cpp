// The audio manager: ids, play modes, fades on unscaled time, pause and resume, stops, volume
// pushes, the environment pause, the default sounds and the bundle references of every play.
#include <gtest/gtest.h>

#include <vector>

#include "assets/DefaultSoundRegister.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/lua/LuaEnv.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "frame/EventCenter.h"
#include "tests/assets/AudioFixture.h"

namespace yarv {
namespace {

using ActorActionDefine::ActorAction;
using GameAudio::DefaultSoundRegister;

class AudioManagerTest : public testing::AudioTest {};

TEST_F(AudioManagerTest, IdsStartAtZeroAndKeepRisingAndSameTypeMusicReusesTheStoppedPlayer) {
  // Counts are compared with this baseline, so the test doesn't depend on how many references the
  // bundle holds before the first play.
  const int refs = Refs("sounds/bgm");
  const int32_t first = Music("Login");
  EXPECT_EQ(first, 0);
  auto firstPlayer = Player(first);
  ASSERT_TRUE(firstPlayer);
  // The raw pointer is kept for identity checks. It stays usable after the stops because a stopped
  // player's object is renamed, deactivated and pooled, not destroyed.
  engine::SceneObject* object = firstPlayer->gameObject.get();
  EXPECT_EQ(object->Name(), "[Login:0]");
  EXPECT_EQ(object->GetTransform()->Parent(), m_audio->GetTransform());
  EXPECT_EQ(Refs("sounds/bgm"), refs + 1);

  const int32_t second = Music("MainCity");
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(Player(first)) << "the first play was stopped";
  EXPECT_EQ(Player(second)->gameObject.get(), object) << "the stopped player is reused";
  EXPECT_EQ(object->Name(), "[MainCity:1]");
  // The stop's release is queued, so the count is read after a pass: one reference for Login, one
  // for MainCity, less the one Login gives back, leaves refs + 1.
  EXPECT_EQ(Settled("sounds/bgm"), refs + 1) << "the stop gave the first play's reference back";

  m_audio->StopAudio(second);
  EXPECT_EQ(object->Name(), "[FreePlayer:-1]");
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_EQ(m_audio->FreeCount(), 1);
  EXPECT_EQ(Settled("sounds/bgm"), refs);
  EXPECT_EQ(m_audio->PlayAudio("sounds/bgm", "Login", T::Sound, M::Shared, false), 2) << "ids go on after stops";
  // A clip missing from a known bundle and a path with nothing after the colon both answer -1
  // instead of an id.
  EXPECT_EQ(m_audio->PlayAudio("sounds/bgm", "Nope", T::Sound, M::Shared, false), -1);
  EXPECT_EQ(m_audio->PlayAudio("sounds/bgm:", T::Sound, M::Shared, false), -1);
  EXPECT_TRUE(ErrorLogged("load audio asset faild : [sounds/bgm] : [Nope]"));
}

TEST_F(AudioManagerTest, OfTwoAsynchronousSameTypeRequestsTheLaterArrivalWinsAndAMissingClipCallsBackWithMinusOne) {
  const int refs = Refs("sounds/bgm");
  std::vector<int32_t> ids;
  // Records the answers in the order they arrive, which differs from the order of the requests.
  auto record = [&](int32_t id) { ids.push_back(id); };
  m_audio->PlayAudioAsync("sounds/bgm:Login", T::Music, M::Unique_SameType, true, F::None, Fx::Effect_2D, {}, record);
  m_audio->PlayAudioAsync("sounds/bgm:MainCity", T::Music, M::Unique_SameType, true, F::None, Fx::Effect_2D, {}, record);
  m_audio->PlayAudioAsync("sounds/none:x", T::Music, M::Shared, true, F::None, Fx::Effect_2D, {}, record);
  m_audio->PlayAudioAsync("sounds/bgm:Nope", T::Music, M::Shared, true, F::None, Fx::Effect_2D, {}, record);
  // The passes let the queued loads finish. The third request has already answered by then, so its
  // -1 comes first in the list; the two music clips follow as ids 0 and 1, and the missing clip
  // comes last.
  Step(4);
  ASSERT_EQ(ids.size(), 4u) << "every request hears once";
  EXPECT_EQ(ids[0], -1) << "an unknown bundle answers at once";
  EXPECT_EQ(ids[1], 0);
  EXPECT_EQ(ids[2], 1);
  EXPECT_EQ(ids[3], -1);
  EXPECT_FALSE(Player(0));
  ASSERT_TRUE(Player(1));
  EXPECT_EQ(Player(1)->uniqueName, "sounds/bgm:MainCity");
  // MainCity arrived second with Unique_SameType and stopped Login, so one music entry and one
  // bundle reference remain out of four requests.
  EXPECT_EQ(m_audio->RegisteredCount(T::Music), 1);
  EXPECT_EQ(Refs("sounds/bgm"), refs + 1) << "a missing clip keeps no reference";
}

TEST_F(AudioManagerTest, FadeInClimbsForFiveSecondsTheCurtainFallsToTheFloorAndTheClipEndsAtTimeScaleZero) {
  E().Time().timeScale = 0;  // fades and the end of the clip run on unscaled time
  const int refs = Refs("sounds/bgm");
  const int32_t id = Music("Login", false, F::FadingIn);  // 20 s, target 0.8
  // Holding the shared info keeps its fields readable on their own, while Player(id) asks the
  // manager's tables and turns null once the play has ended.
  auto player = Player(id);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->audioSource->volume, 0.0f);
  EXPECT_FLOAT_EQ(player->volume(), 0.8f);
  // The rise is 0.8 over 5 s, or 0.16 per second. 25 passes of 0.1 s make 2.5 s and a volume of
  // 0.4; the next 25 reach 0.8.
  Step(25, 0.1f);
  EXPECT_NEAR(Volume(id), 0.4f, 1e-4f) << "0.16 per second";
  Step(25, 0.1f);
  EXPECT_NEAR(Volume(id), 0.8f, 1e-4f);
  // Two passes beyond the 5 s let the state settle to None, so the later FadingOut can only come
  // from the approaching end of the clip.
  Step(2, 0.1f);
  EXPECT_EQ(player->fadeState(), F::None);
  Step(98, 0.1f);  // 15 s: 5 s left, the curtain falls
  EXPECT_EQ(player->fadeState(), F::FadingOut);
  // 2.5 s into the fall the volume is back at 0.4. One pass moves it by 0.016, so the tolerance of
  // 0.02 allows for a start one pass early or late.
  Step(25, 0.1f);
  EXPECT_NEAR(Volume(id), 0.4f, 0.02f);
  Step(23, 0.1f);  // 19.8 s: at the floor
  // Without a floor the volume at 19.8 s would be 0.2 s * 0.16 = 0.032. The fall from 0.8 to 0.1
  // takes 4.375 s and ends near 19.4 s; its last pass may land slightly below 0.1, hence the lower
  // bound of 0.05.
  EXPECT_LE(Volume(id), 0.1f);
  EXPECT_GT(Volume(id), 0.05f);
  EXPECT_EQ(player->fadeState(), F::None) << "it stops falling at 0.1";
  // Three more passes bring the clip to 20.1 s, just past its 20 s length.
  Step(3, 0.1f);
  EXPECT_FALSE(Player(id)) << "the non-looping clip ended and left the tables";
  EXPECT_EQ(m_audio->FreeCount(), 1);
  EXPECT_EQ(Refs("sounds/bgm"), refs);
}

TEST_F(AudioManagerTest, FadeOutAllMusicFallsToTheFloorAndKeepsPlaying) {
  const int32_t id = Music("MainCity", true);
  m_audio->FadeOutAll(T::Music);
  // At 0.16 per second the drop from 0.8 to 0.1 needs about 4.4 s, so 6 s is enough to reach the
  // floor.
  Step(60, 0.1f);
  EXPECT_NEAR(Volume(id), 0.1f, 0.02f);
  // 40 s more makes 46 s in total, beyond the 30 s clip. The loop must go on at the floor volume,
  // without a new fade or a return to 0.8.
  Step(400, 0.1f);  // past the clip's length: it loops
  ASSERT_TRUE(Player(id));
  EXPECT_TRUE(Player(id)->audioSource->isPlaying());
  EXPECT_NEAR(Volume(id), 0.1f, 0.02f);
}

TEST_F(AudioManagerTest, PauseAndReplayResumeWhereItPausedAndAPausedPlayerIsNeverDropped) {
  const int32_t id = Music("Login", false);
  Step(50, 0.1f);
  EXPECT_TRUE(m_audio->PauseAudio(id));
  auto player = Player(id);
  const float at = player->audioSource->time();
  // The tolerance covers one 0.1 s pass, since the source may be one pass ahead of or behind the
  // nominal 5 s.
  EXPECT_NEAR(at, 5.0f, 0.11f);
  Step(300, 0.1f);  // far past the clip's end
  ASSERT_TRUE(Player(id)) << "paused players stay";
  EXPECT_FLOAT_EQ(player->audioSource->time(), at);
  EXPECT_TRUE(m_audio->RePlayAudio(id));
  EXPECT_FLOAT_EQ(player->audioSource->time(), at) << "resumed where it paused";
  // Replay resets the remaining-life counter to the full 20 s although the source goes on from 5
  // s, so the two disagree from here on.
  EXPECT_FLOAT_EQ(player->lifeTime_of_noloop, 20.0f) << "the remaining time restarts";
  // 16 s is past the 15 s left in the clip but short of the 20 s counter. The player's removal
  // therefore follows from the source having ended, not from the counter.
  Step(160, 0.1f);  // the clip itself ends 15 s later
  EXPECT_FALSE(Player(id));
  // An id whose play has ended and an id that was never given out are both refused with false.
  EXPECT_FALSE(m_audio->RePlayAudio(id));
  EXPECT_FALSE(m_audio->PauseAudio(99));
}

TEST_F(AudioManagerTest, CheckIsExistTargetSoundTypeAnswersFromTheFirstRegisteredPlayerOnly) {
  EXPECT_FALSE(m_audio->CheckIsExistTargetSoundType(T::Sound));
  // Both plays loop, so neither can end by itself, and Shared lets the second start without
  // stopping the first.
  const int32_t a = m_audio->PlayAudio("sounds/fx", "Run", T::Sound, M::Shared, true);
  const int32_t b = m_audio->PlayAudio("sounds/fx", "Fly", T::Sound, M::Shared, true);
  EXPECT_TRUE(m_audio->CheckIsExistTargetSoundType(T::Sound));
  // Pausing the earlier entry is enough to turn the answer to false, even though a later sound of
  // the same type is still audible. Callers can't read false as silence.
  ASSERT_TRUE(m_audio->PauseAudio(a));
  EXPECT_FALSE(m_audio->CheckIsExistTargetSoundType(T::Sound)) << "the first is paused, the second plays";
  EXPECT_TRUE(Player(b)->audioSource->isPlaying());
}

TEST_F(AudioManagerTest, AStopByTypeThenANewPlayOnThePlayerLeavesTwoEntriesAndEitherStopReturnsItOnce) {
  const int refs = Refs("sounds/bgm");
  Music("Login");
  m_audio->StopTargetSoundType(T::Music);
  EXPECT_EQ(m_audio->FreeCount(), 1);
  // Shared leaves the stopped Login entry alone. The new play takes the only free player, so the
  // free count falls from 1 to 0 while two ids lead to the same player.
  const int32_t fresh = Music("MainCity", true, F::None, M::Shared);
  EXPECT_EQ(m_audio->RegisteredCount(T::Music), 2) << "the old entry stays until the next pass";
  EXPECT_EQ(m_audio->FreeCount(), 0);
  // Through the old entry (its clip's name): the reused player stops and goes back once.
  m_audio->StopAudio("sounds/bgm", "Login");
  // Accepts either outcome for the new id: its entry is gone, or it is still listed with a silent
  // source.
  EXPECT_FALSE(Player(fresh) && Player(fresh)->audioSource->isPlaying());
  EXPECT_EQ(m_audio->FreeCount(), 1);
  // Through the new entry: the player has no clip any more and is not returned again.
  m_audio->StopAudio(fresh);
  m_audio->StopAudio("sounds/bgm", "MainCity");
  // A player returned twice would sit in the pool twice and could be handed to two later plays at
  // once, so the count must stay 1 after the further stops.
  EXPECT_EQ(m_audio->FreeCount(), 1) << "returned once";
  // Two plays took two references. Reading the baseline again after a pass shows that the
  // overlapping stops neither kept a reference nor released one too many.
  EXPECT_EQ(Settled("sounds/bgm"), refs) << "each play's reference given back once";
  m_audio->StopAudio("", "");  // nothing
  Step();
  EXPECT_EQ(m_audio->RegisteredCount(T::Music), 0);
}

TEST_F(AudioManagerTest, VolumePushesReachOnlyTheMostRecentPlayWhileItLasts) {
  const int32_t music = Music("Login");
  // The effect play comes second but has a different type, so the music play is still the most
  // recent one for music pushes.
  const int32_t effect = m_audio->PlayAudio("sounds/bgm", "MainCity", T::EffectMusic, M::Shared, true);
  EXPECT_FLOAT_EQ(Volume(music), 0.8f);
  EXPECT_FLOAT_EQ(Volume(effect), 0.5f) << "effect music starts at the sound volume";
  Config()->SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(Volume(music), 0.3f);
  EXPECT_FLOAT_EQ(Volume(effect), 0.5f) << "music pushes leave effect music alone";
  // The push writes 0.3 to the source only. The info's own target volume remains the 0.8 it was
  // given when the play began.
  EXPECT_FLOAT_EQ(Player(music)->volume(), 0.8f) << "the target stays";

  // The most recent music player is stopped and reused by a sound play: a push leaves it alone.
  m_audio->StopAudio(music);
  const int32_t sound = m_audio->PlayAudio("sounds/fx", "Run", T::Sound, M::Shared, true);
  // Measured rather than assumed: the check is that the push changes nothing, whatever volume the
  // sound began with.
  const float before = Volume(sound);
  Config()->SetMusicVolume(0.9f);
  EXPECT_FLOAT_EQ(Volume(sound), before);
}

TEST_F(AudioManagerTest, EnvironmentPauseSavesAndRestoresTheStoredVolumesOnce) {
  // Unlike the setters in SetUp, this one also writes the preferences, which the last check of
  // this test reads.
  Config()->SetMusicVolume(0.6f);
  Config()->SetSoundVolume(0.4f);
  const int32_t music = Music("Login");
  m_audio->PauseEnvirSound();
  EXPECT_EQ(Config()->MusicVolumeWithoutSerialize(), 0.0f);
  EXPECT_EQ(Config()->SoundVolumeWithoutSerialize(), 0.0f);
  EXPECT_EQ(Volume(music), 0.0f);
  // A second save would record the zeros just set, and the later resume would then restore silence
  // instead of 0.6 and 0.4.
  m_audio->PauseEnvirSound();  // ignored: the saved values stay
  m_audio->ContinusEnvirSound();
  EXPECT_FLOAT_EQ(Config()->MusicVolumeWithoutSerialize(), 0.6f);
  EXPECT_FLOAT_EQ(Config()->SoundVolumeWithoutSerialize(), 0.4f);
  EXPECT_FLOAT_EQ(Volume(music), 0.6f);
  Config()->SetMusicVolume(0.2f);
  // With no pause pending, a second resume must not bring back the old 0.6 over the 0.2 chosen
  // since.
  m_audio->ContinusEnvirSound();  // ignored
  EXPECT_FLOAT_EQ(Config()->MusicVolumeWithoutSerialize(), 0.2f);
  // The stored value is the one from the last SetMusicVolume call; the zeros and the restored
  // values went through the setters that don't serialize.
  EXPECT_EQ(engine::Engine::Current().Prefs().GetFloat("musicVolume", -1), 0.2f) << "the pause saved nothing";
}

TEST_F(AudioManagerTest, ThreeDimensionalPlaysUseLinearRollOffAndKeepTheLastPosition) {
  const int32_t a = m_audio->PlayAudio("sounds/fx", "Run", T::Sound, M::Shared, false, F::None, Fx::Effect_3D,
                                       engine::Vec3{1, 2, 3});
  auto p = Player(a);
  EXPECT_EQ(p->audioSource->spatialBlend, 1.0f);
  EXPECT_EQ(p->audioSource->rolloffMode, engine::AudioRolloffMode::Linear);
  m_audio->StopAudio(a);
  // No position is passed here. The play ends up where the stopped one was, at (1, 2, 3), and not
  // at the origin.
  const int32_t b = m_audio->PlayAudio("sounds/fx", "Run", T::Sound, M::Shared, false, F::None, Fx::Effect_3D);
  EXPECT_EQ(Player(b)->gameObject->GetTransform()->Position(), (engine::Vec3{1, 2, 3}));
  // Leaving out the effect argument gives a two-dimensional play, with a spatial blend of 0 in
  // place of 1.
  const int32_t c = m_audio->PlayAudio("sounds/fx", "Fly", T::Sound, M::Shared, false);
  EXPECT_EQ(Player(c)->audioSource->spatialBlend, 0.0f);
}

TEST_F(AudioManagerTest, SoundIdsResolveThroughTheTableAndFindThePlayingMusic) {
  EXPECT_EQ(m_audio->GetSoundResourcePathByID(20001), "sounds/bgm:Login");
  // An unknown id resolves to an empty path, which the fixture's lookup returns for ids outside
  // its map.
  EXPECT_EQ(m_audio->GetSoundResourcePathByID(1), "");
  EXPECT_EQ(m_audio->GetPlayingAudioId(T::Music, 20001), -1);
  const int32_t id = Music("Login");
  // The table turns 20001 into "sounds/bgm:Login", the unique name of the playing clip. The type
  // must match as well, so the same id asked for as Sound gives -1, and so does 20002, whose clip
  // isn't playing.
  EXPECT_EQ(m_audio->GetPlayingAudioId(T::Music, 20001), id);
  EXPECT_EQ(m_audio->GetPlayingAudioId(T::Sound, 20001), -1);
  EXPECT_EQ(m_audio->GetPlayingAudioId(T::Music, 20002), -1);
}

TEST_F(AudioManagerTest, AudioSourceControlPlaysAtTheSettingsVolume) {
  engine::SceneObject* obj = E().CreateObject("templated");
  auto* source = obj->AddComponent<engine::AudioSource>();
  // A default-constructed clip is enough, as the test looks only at the playing state and the
  // volume.
  source->SetClip(std::make_shared<engine::AudioClip>());
  auto* control = obj->AddComponent<YarvGame::AudioSourceControl>();
  control->Play();
  // A new control uses the sound volume, 0.5 in this fixture. Once its kind is AST_Music,
  // UpdateVolume applies the music volume of 0.8.
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  control->sourceType = YarvGame::AudioSourceControl::AudioSourceType::AST_Music;
  control->UpdateVolume();
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
  control->Pause();
  EXPECT_FALSE(source->isPlaying());
  control->UnPause();
  EXPECT_TRUE(source->isPlaying());
  control->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioManagerTest, TheTemplateSetsTheControlsKindAndSourceAndACopyDrivesItsOwn) {
  // The source field names the child object Cone, so loading has to turn that name into the
  // AudioSource component on the created child.
  const std::string source = R"({"name": "Speaker", "components": [
      {"type": "YarvGame.AudioSourceControl", "fields": {"sourceType": "AST_Music", "source": {"object": "Cone"}}}],
    "children": [{"name": "Cone", "components": [{"type": "AudioSource"}]}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Speaker", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  auto* control = made->GetComponent<YarvGame::AudioSourceControl>();
  auto* cone = made->GetTransform()->Find("Cone")->Object()->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(control && cone);
  EXPECT_EQ(control->source.get(), cone);
  control->UpdateVolume();
  EXPECT_FLOAT_EQ(cone->volume, 0.8f) << "the music volume";

  engine::SceneObject* copy = E().Instantiate(*made);
  auto* copyCone = copy->GetTransform()->Find("Cone")->Object()->GetComponent<engine::AudioSource>();
  // The copied reference must be remapped to the copy's own Cone. If it still pointed at the first
  // object, the copy's volume changes would act on the wrong speaker.
  EXPECT_EQ(copy->GetComponent<YarvGame::AudioSourceControl>()->source.get(), copyCone);
  EXPECT_EQ(copy->GetComponent<YarvGame::AudioSourceControl>()->sourceType,
            YarvGame::AudioSourceControl::AudioSourceType::AST_Music);
}

class DefaultSoundTest : public testing::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // Effect keys get their clips here by dropping the eight characters of "General_":
    // "General_Run" becomes "sounds/fx:Run". Keys such as General_Land are left without an entry,
    // and the missing-key test relies on that.
    for (const char* key : {"General_Run", "General_Fly", "General_Hit01", "General_Hit02", "General_Hit03",
                            "General_Hit04", "General_Hit05", "General_Shout01", "General_Shout05"}) {
      std::string clip = std::string(key).substr(8);
      m_effects[key] = "sounds/fx:" + clip;
    }
    m_register = DefaultSoundRegister::Create(BootTransform());
  }
  // Builds the notification's values in a fixed order: the play flag stands third, and the actions
  // follow from the fourth place on, as many as are given.
  void Notify(bool play, std::vector<Value> actions) {
    std::vector<Value> values{Value(7), Value(0), Value(play)};
    values.insert(values.end(), actions.begin(), actions.end());
    EventCenter::Instance()->SendNotify(EEventKey::NotifyActorAction, Values(values.data(), values.size()));
  }
  // The clips of the registered sound players, in registration order.
  std::vector<std::string> Playing() {
    std::vector<std::string> out;
    // Ids only rise, so walking them from 0 lists the plays in the order they began. Ids whose
    // play has stopped have no player and are skipped.
    for (int32_t id = 0; id < AudioManager::PeekNextAudioID(); ++id)
      if (auto p = Player(id)) out.push_back(p->uniqueName);
    return out;
  }
  DefaultSoundRegister* m_register = nullptr;
};

TEST_F(DefaultSoundTest, EachActionChoosesItsKeyAndRandomChoicesFollowTheBands) {
  // The hit cases mark out five bands of width 0.2, each closed below and open above: 0.2 gives
  // Hit02, 0.59 still gives Hit03, 0.6 gives Hit04. A draw of exactly 1.0 lies beyond the last
  // band and chooses nothing.
  struct Case {
    ActorAction action;
    float r;
    const char* key;  // empty: no sound
    bool loops;
  } cases[] = {
      {ActorAction::Walk_Human, 0, "", false},          {ActorAction::Run_Human, 0, "General_Run", false},
      {ActorAction::Fly_Human, 0, "General_Fly", true}, {ActorAction::GasShoot_Human, 0, "General_Shoot", false},
      {ActorAction::Land_Human, 0, "General_Land", false}, {ActorAction::Hit_Human, 0.0f, "General_Hit01", false},
      {ActorAction::Hit_Human, 0.2f, "General_Hit02", false}, {ActorAction::Hit_Human, 0.59f, "General_Hit03", false},
      {ActorAction::Hit_Human, 0.6f, "General_Hit04", false}, {ActorAction::Hit_Human, 0.999f, "General_Hit05", false},
      {ActorAction::Hit_Human, 1.0f, "", false},         {ActorAction::Walk_Gorun, 0, "", false},
      {ActorAction::Run_Gorun, 0, "", false},            {ActorAction::Fall_Gorun, 0, "General_Fall", false},
      {ActorAction::Hit_LeftHand_Gorun, 0, "General_HandAtt01", false},
      {ActorAction::Hit_RightHand_Gorun, 0, "General_HandAtt02", false},
      {ActorAction::Hit_LeftLeg_Gorun, 0, "General_LegAtt01", false},
      {ActorAction::Hit_RightLeg_Gorun, 0, "General_LegAtt02", false},
      {ActorAction::Shout_Gorun, 0.1f, "General_Shout01", false}, {ActorAction::Shout_Gorun, 0.9f, "General_Shout05", false},
      {ActorAction::Shout_Gorun, 1.0f, "", false},       {static_cast<ActorAction>(42), 0, "", false},
  };
  for (const Case& c : cases) {
    auto choice = DefaultSoundRegister::ChooseSound(c.action, c.r);
    if (!*c.key) {
      EXPECT_FALSE(choice) << static_cast<int>(c.action) << " r=" << c.r;
      // There is no choice to look into, so the checks below, which dereference it, are skipped.
      continue;
    }
    ASSERT_TRUE(choice) << static_cast<int>(c.action);
    EXPECT_EQ(choice->key, c.key) << static_cast<int>(c.action) << " r=" << c.r;
    EXPECT_EQ(choice->loops, c.loops) << c.key;
  }
}

TEST_F(DefaultSoundTest, NotificationsPlayAndStopTheirSoundsWithTheSharedRandomDraw) {
  // Fixes the draw at 0.3, which lies in the band from 0.2 up to 0.4, so the hit plays Hit02.
  engine::Random::Shared().inclusiveOverride = [] { return 0.3f; };
  Notify(true, {Value(ActorAction::Run_Human), Value(ActorAction::Fly_Human), Value(ActorAction::Walk_Human),
                Value(ActorAction::Hit_Human)});
  // Walk_Human chooses no sound and takes no id, which leaves Run, Fly and Hit02 with ids 0, 1 and
  // 2.
  EXPECT_EQ(Playing(), (std::vector<std::string>{"sounds/fx:Run", "sounds/fx:Fly", "sounds/fx:Hit02"}));
  EXPECT_TRUE(Player(1)->isLoop) << "General_Fly loops";
  EXPECT_FALSE(Player(0)->isLoop);

  // Starts a second Fly beside the looping one, so the stop that follows has two players to find.
  Notify(true, {Value(ActorAction::Fly_Human)});
  Notify(false, {Value(ActorAction::Fly_Human)});
  EXPECT_EQ(Playing(), (std::vector<std::string>{"sounds/fx:Run", "sounds/fx:Hit02"})) << "every fly player stops";

  engine::Random::Shared().inclusiveOverride = [] { return 1.0f; };
  Notify(true, {Value(ActorAction::Hit_Human), Value(ActorAction::Walk_Human), Value(ActorAction::Run_Gorun)});
  // The count stays at the two survivors, Run and Hit02. No pass runs in this test, so their
  // one-second clips can't have ended in between.
  EXPECT_EQ(Playing().size(), 2u) << "r = 1 and the walks play nothing";
  // The generator is shared by the whole process, and an override left in place would fix the
  // draws of later tests.
  engine::Random::Shared().inclusiveOverride = nullptr;
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(DefaultSoundTest, AMissingKeyLogsTheTableErrorAndEndsOnlyThatNotification) {
  // The actions are handled in order. Run is already playing when the lookup for General_Land
  // throws, and Fly, which comes after it, is never reached.
  Notify(true, {Value(ActorAction::Run_Human), Value(ActorAction::Land_Human), Value(ActorAction::Fly_Human)});
  EXPECT_TRUE(ErrorContains("'General_Land' was not present"));
  EXPECT_EQ(Playing(), (std::vector<std::string>{"sounds/fx:Run"})) << "the rest of that notification is dropped";
  Notify(true, {Value(ActorAction::Fly_Human)});
  EXPECT_EQ(Playing().size(), 2u) << "later notifications go on";

  // Destroying the singleton must take its listener off the event center. Otherwise the next
  // notification would start a third sound.
  DefaultSoundRegister::DestroySingleton();
  Notify(true, {Value(ActorAction::Run_Human)});
  EXPECT_EQ(Playing().size(), 2u) << "unregistered at shutdown";
}

TEST_F(AudioManagerTest, EveryStopGivesTheClipsBundleBackExactlyOnce) {
  const int refs = Refs("sounds/fx");
  std::vector<int32_t> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(m_audio->PlayAudio("sounds/fx", "Run", T::Sound, M::Shared, false));
  ids.push_back(m_audio->PlayAudio("sounds/fx", "Fly", T::Sound, M::Shared, true));
  // Shared plays of one clip don't share a reference: three Runs and one Fly add four.
  EXPECT_EQ(Refs("sounds/fx"), refs + 4);
  m_audio->StopAudio(ids[0]);
  // Stopping the same id again finds nothing to release, so the count drops to refs + 3 and not to
  // refs + 2.
  m_audio->StopAudio(ids[0]);
  EXPECT_EQ(Settled("sounds/fx"), refs + 3);
  m_audio->StopTargetSoundType(T::Sound);
  m_audio->StopTargetSoundType(T::Sound);
  EXPECT_EQ(Settled("sounds/fx"), refs);
  Step(3);
  // After the passes no entry for Run is left, so a stop by name has to leave the count alone.
  m_audio->StopAudio("sounds/fx", "Run");
  EXPECT_EQ(Refs("sounds/fx"), refs);
  // Four plays ran at once and needed four players. Each is back in the pool once, despite the
  // repeated stops.
  EXPECT_EQ(m_audio->FreeCount(), 4);
}

TEST_F(AudioManagerTest, ScriptsPlayPauseAndStopThroughTheManager) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The name is read before StopAudio because the script looks at the info only while its play is
  // registered. The play is stopped while paused, which must still free its player.
  auto got = env.DoString<Value>(R"(
      local A = yarv.YarvGame.AudioManager
      local m = A.Instance()
      local id = m:PlayAudio('sounds/bgm:Login', A.PlaySoundType.Music, A.PlayMode.Unique_SameType, true,
                             A.FadeState.FadingIn)
      local info = m:GetTargetAudio(id)
      local paused = m:PauseAudio(id)
      local name = info.uniqueName
      m:StopAudio(id)
      return id, paused, name, m:GetTargetAudio(id) == nil, A.AudioEffect.Effect_3D
  )", "audio");
  ASSERT_EQ(got.size(), 5u);
  // A script number may arrive as a 32-bit integer, a 64-bit integer or a double, so all three are
  // brought to double. Anything else becomes -1, which equals neither expected value.
  auto number = [](const Value& v) {
    if (auto i = v.Get<int32_t>()) return static_cast<double>(*i);
    if (auto l = v.Get<int64_t>()) return static_cast<double>(*l);
    return v.Get<double>().value_or(-1);
  };
  EXPECT_EQ(number(got[0]), 0);
  EXPECT_EQ(got[1].Get<bool>(), true);
  EXPECT_EQ(got[2].Get<std::string>(), "sounds/bgm:Login");
  EXPECT_EQ(got[3].Get<bool>(), true);
  EXPECT_EQ(number(got[4]), 1);
  EXPECT_EQ(m_audio->FreeCount(), 1);
}

}  // namespace
}  // namespace yarv
