/*
 * Checks the sound, music, quality and fight settings of SystemConfig, from the stored preferences
 * through to the audio channels, quality settings and display. Preferences have to be seeded
 * before the first Instance() call, because the tests expect the stored values to be in effect as
 * soon as that call returns. Changes then arrive either through direct setters or as EventCenter
 * notifications, which reach the configuration only between InitService() and UnInitService(). The
 * tests also cover server parameters, read by slot or by name, and use the number of logged errors
 * to tell rejected input from input that is accepted or clamped quietly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "assets/AudioManager.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/ScreenAdapter.h"
#include "session/SetupService.h"
#include "session/SystemConfig.h"
#include "startup/GlobalAccessors.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using YarvGame::SetupService;
using YarvGame::SystemConfig;
using Q = ScreenAdapter::GameQuality;
using P = SystemConfig::ESystemParsType;
using Sound = YarvGame::AudioManager::PlaySoundType;

// The helpers reach shared singletons and engine state, so a test sees the effects of a setter
// where they land and not just in the config's own getters. Channel() goes through
// AudioManager::Instance(), so it is unsuitable for checking that no audio manager exists yet.
class SystemConfigTest : public testing::ClientTest {
 protected:
  engine::Preferences& Prefs() { return E().Prefs(); }
  engine::QualitySettings& Quality() { return E().Dev().quality; }
  float Channel(Sound type) { return YarvGame::AudioManager::Instance()->AudioSourceValue(type); }
  void Send(EEventKey key, Value v) { EventCenter::Instance()->SendNotify(key, {v}); }
};

TEST_F(SystemConfigTest, FirstRunOnA4096MbDeviceSavesAndAppliesMediumQuality) {
  // The Medium result depends on this memory size, and on no quality being stored. Both are
  // asserted first, so a changed fixture default fails here and not in a later check.
  ASSERT_EQ(E().Dev().info.memoryMB, 4096);
  ASSERT_EQ(Prefs().Count(), 0u);
  // These starting values differ from the Medium ones expected below, 0 and HardOnly, so the later
  // checks prove that the settings were really written.
  Quality().antiAliasing = 8;
  Quality().shadows = engine::ShadowQuality::All;
  E().Dev().display.SetNative(1920, 1080);

  SystemConfig* config = GlobalAccessors::systemConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config, SystemConfig::Instance());
  EXPECT_EQ(config->SoundVolume(), 1.0f);
  EXPECT_EQ(config->MusicVolume(), 1.0f);
  EXPECT_TRUE(config->BattleSoundState());
  EXPECT_TRUE(config->BattleMusicState());
  EXPECT_FALSE(config->battleState);
  EXPECT_EQ(config->GameQuality(), Q::Medium);
  // The fallback of -1 is not a value the test expects, so a missing key cannot pass as a saved
  // one. The chosen quality is saved at first start, while a default volume is used without being
  // written.
  EXPECT_EQ(Prefs().GetInt("gameQuality", -1), 2);
  EXPECT_FALSE(Prefs().HasKey("soundVolume"));
  EXPECT_EQ(Quality().antiAliasing, 0);
  EXPECT_EQ(Quality().shadows, engine::ShadowQuality::HardOnly);
  EXPECT_EQ(Quality().shadowResolution, 1);
  // The resolution follows the stored quality, which ScreenAdapter reads through its slot.
  EXPECT_EQ(ScreenAdapter::GetMachineGameQuality(), Q::Medium);
  EXPECT_EQ(E().Dev().display.Height(), 640);
  // Nothing is pushed to the audio channels at start.
  EXPECT_FALSE(YarvGame::AudioManager::Inited());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SystemConfigTest, StoredSettingsAreReadAndABadStoredVolumeIsClamped) {
  Prefs().SetFloat("soundVolume", 0.3f);
  // 5.0 lies above the volume range of 0 to 1, so it is read as 1.0 and accounts for the single
  // error expected below. The in-range 0.3 is taken unchanged.
  Prefs().SetFloat("musicVolume", 5.0f);
  Prefs().SetInt("gameQuality", 4);
  Prefs().SetInt("battleSoundState", 0);
  SystemConfig* config = SystemConfig::Instance();
  EXPECT_EQ(config->SoundVolumeWithoutSerialize(), 0.3f);
  EXPECT_EQ(config->MusicVolumeWithoutSerialize(), 1.0f);
  EXPECT_EQ(Errors().size(), 1u);
  // A stored quality wins over the choice made from device memory: 4 is read as Perfect although
  // this device would otherwise get Medium.
  EXPECT_EQ(config->GameQuality(), Q::Perfect);
  EXPECT_EQ(Quality().antiAliasing, 3);
  EXPECT_EQ(Quality().shadowResolution, 2);
  EXPECT_FALSE(config->BattleSoundState());
  EXPECT_TRUE(config->BattleMusicState());
}

TEST_F(SystemConfigTest, VolumesAreClampedStoredPushedAndSaved) {
  SystemConfig* config = SystemConfig::Instance();
  // One value above the range, one below it and one inside. Unlike a bad stored volume, clamping
  // in a setter logs nothing, which the empty error list at the end confirms.
  struct Case {
    float in, stored;
  } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}};
  for (const Case& c : cases) {
    config->SetSoundVolume(c.in);
    EXPECT_EQ(config->SoundVolumeWithoutSerialize(), c.stored) << c.in;
    EXPECT_EQ(Channel(Sound::Sound), c.stored) << c.in;
    EXPECT_EQ(Prefs().GetFloat("soundVolume", -1), c.stored) << c.in;
    config->SetMusicVolume(c.in);
    EXPECT_EQ(config->MusicVolumeWithoutSerialize(), c.stored) << c.in;
    EXPECT_EQ(Channel(Sound::Music), c.stored) << c.in;
    EXPECT_EQ(Channel(Sound::EffectMusic), 1.0f) << "music pushes do not reach effect music";
    EXPECT_EQ(Prefs().GetFloat("musicVolume", -1), c.stored) << c.in;
  }
  // Without saving: stored and pushed only.
  config->SetSoundVolumeWithoutSerialize(0.75f);
  EXPECT_EQ(config->SoundVolume(), 0.75f);
  EXPECT_EQ(Channel(Sound::Sound), 0.75f);
  // The preference still holds 0.25 from the last loop case, so the 0.75 would not survive a
  // restart.
  EXPECT_EQ(Prefs().GetFloat("soundVolume", -1), 0.25f);
  EXPECT_TRUE(Errors().empty());
}

// Two readings matter here. SoundVolume() gives 0 while a fight is on and its switch is off,
// whereas SoundVolumeWithoutSerialize() keeps giving the player's setting.
TEST_F(SystemConfigTest, FightSwitchesSilenceTheChannelsAndLeavingTheFightRestoresThem) {
  SystemConfig* config = SystemConfig::Instance();
  config->SetSoundVolume(0.6f);
  config->SetMusicVolume(0.7f);
  config->SetBattleSoundState(false);
  EXPECT_EQ(Prefs().GetInt("battleSoundState", -1), 0);
  EXPECT_EQ(config->SoundVolume(), 0.6f) << "outside a fight the switch does not change the reading";

  config->EnterBattleScene();
  EXPECT_TRUE(config->battleState);
  EXPECT_EQ(config->SoundVolume(), 0.0f);
  // The 0.6 has to survive the silence, because leaving the fight pushes it back to the channel.
  EXPECT_EQ(config->SoundVolumeWithoutSerialize(), 0.6f);
  EXPECT_EQ(Channel(Sound::Sound), 0.0f);
  EXPECT_EQ(config->MusicVolume(), 0.7f);
  EXPECT_EQ(Channel(Sound::Music), 0.7f);

  config->ExitBattleScene();
  EXPECT_FALSE(config->battleState);
  EXPECT_EQ(config->SoundVolume(), 0.6f);
  EXPECT_EQ(Channel(Sound::Sound), 0.6f);
  EXPECT_EQ(Prefs().GetFloat("soundVolume", -1), 0.6f);

  // Fight music off outside a fight silences the music channel at once; on again restores it.
  config->SetBattleMusicState(false);
  EXPECT_EQ(Channel(Sound::Music), 0.0f);
  EXPECT_EQ(Channel(Sound::EffectMusic), 1.0f);
  EXPECT_EQ(Prefs().GetInt("battleMusicState", -1), 0);
  // The channel is at 0 here while the getter still reports 0.7, since battleState is false. Code
  // that needs the audible level cannot rely on the getter alone.
  EXPECT_EQ(config->MusicVolume(), 0.7f);
  config->SetBattleMusicState(true);
  EXPECT_EQ(Channel(Sound::Music), 0.7f);
  EXPECT_EQ(Prefs().GetInt("battleMusicState", -1), 1);
}

TEST_F(SystemConfigTest, SettingsPanelEventsChangeVolumesAndQualityUntilTheServiceStops) {
  E().Dev().display.SetNative(1920, 1080);
  SystemConfig* config = SystemConfig::Instance();
  SetupService service;
  service.InitService();

  // The event carries an index one below the stored quality: 2 becomes 3, which is High, and 0
  // becomes Low.
  Send(EEventKey::CSE_GAME_QUALITY_CHANGED, Value(2));
  EXPECT_EQ(config->GameQuality(), Q::High);
  EXPECT_EQ(Prefs().GetInt("gameQuality", -1), 3);
  EXPECT_EQ(Quality().antiAliasing, 3);
  EXPECT_EQ(Quality().shadows, engine::ShadowQuality::HardOnly);
  EXPECT_EQ(Quality().shadowResolution, 2);
  // Scaling 1920 by 720/1080 gives 1280, yet the expected width is one pixel more, so the exact
  // value is pinned here.
  EXPECT_EQ(E().Dev().display.Width(), 1281);
  EXPECT_EQ(E().Dev().display.Height(), 720);

  Send(EEventKey::CSE_GAME_QUALITY_CHANGED, Value("0"));
  EXPECT_EQ(config->GameQuality(), Q::Low);
  EXPECT_EQ(Quality().antiAliasing, 0);
  EXPECT_EQ(Quality().shadows, engine::ShadowQuality::Disable);
  EXPECT_EQ(Quality().shadowResolution, 2) << "Low leaves the shadow resolution";

  Send(EEventKey::CSE_SOUND_VOLUME_CHANGED, Value(0.25f));
  EXPECT_EQ(config->SoundVolume(), 0.25f);
  // Volumes may come as numbers or as text. Surrounding spaces and exponents are accepted, and
  // parsed values are then clamped without an error: "1.5" ends as 1.0 and "-2E-1", which is -0.2,
  // as 0.
  Send(EEventKey::CSE_SOUND_VOLUME_CHANGED, Value(" 0.5 "));
  EXPECT_EQ(config->SoundVolume(), 0.5f);
  Send(EEventKey::CSE_MUSIC_VOLUME_CHANGED, Value("1.5"));
  EXPECT_EQ(config->MusicVolume(), 1.0f);
  Send(EEventKey::CSE_MUSIC_VOLUME_CHANGED, Value("-2E-1"));
  EXPECT_EQ(config->MusicVolume(), 0.0f);
  EXPECT_TRUE(Errors().empty());

  SetupService::SetShadowDistance(25.0f);
  EXPECT_EQ(Quality().shadowDistance, 25.0f);

  service.UnInitService();
  // Both values differ from the current settings, so a handler that was still subscribed would
  // show up in the checks below.
  Send(EEventKey::CSE_SOUND_VOLUME_CHANGED, Value("0.1"));
  Send(EEventKey::CSE_GAME_QUALITY_CHANGED, Value(3));
  EXPECT_EQ(config->SoundVolume(), 0.5f);
  EXPECT_EQ(config->GameQuality(), Q::Low);
}

TEST_F(SystemConfigTest, UnparsableSettingsTextsAreLoggedAndChangeNothing) {
  SystemConfig* config = SystemConfig::Instance();
  config->SetSoundVolume(0.4f);
  config->SetMusicVolume(0.6f);
  SetupService service;
  service.InitService();
  // Errors are counted from zero from here on, so anything logged during setup must not be
  // included.
  ClearLog();

  // "nan" and "inf" are refused although many parsers accept them, "1e50" is too large for a
  // float, and a bool does not count as a number.
  const std::vector<Value> badVolumes = {Value("abc"), Value(""), Value(), Value("1.2.3"), Value("nan"),
                                         Value("inf"), Value("+-1"), Value(true), Value("1e50")};
  // Quality needs a whole number, so "1.5" fails here though it is a valid volume. 2147483647 fits
  // in 32 bits, but the stored value is one higher and would overflow.
  const std::vector<Value> badQualities = {Value("x"), Value("1.5"), Value("2147483647"), Value("99999999999")};
  size_t expectedErrors = 0;
  for (const Value& v : badVolumes) {
    EXPECT_NO_THROW(Send(EEventKey::CSE_SOUND_VOLUME_CHANGED, v)) << ToText(v);
    EXPECT_NO_THROW(Send(EEventKey::CSE_MUSIC_VOLUME_CHANGED, v)) << ToText(v);
    expectedErrors += 2;
  }
  for (const Value& v : badQualities) {
    EXPECT_NO_THROW(Send(EEventKey::CSE_GAME_QUALITY_CHANGED, v)) << ToText(v);
    ++expectedErrors;
  }
  // No argument at all.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_SOUND_VOLUME_CHANGED);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_GAME_QUALITY_CHANGED);
  expectedErrors += 2;

  EXPECT_EQ(config->SoundVolume(), 0.4f);
  EXPECT_EQ(config->MusicVolume(), 0.6f);
  EXPECT_EQ(config->GameQuality(), Q::Medium);
  EXPECT_EQ(Prefs().GetFloat("soundVolume", -1), 0.4f);
  EXPECT_EQ(Prefs().GetInt("gameQuality", -1), 2);
  // The total is 24: nine volumes sent to two events, four qualities and two events without an
  // argument.
  EXPECT_EQ(Errors().size(), expectedErrors);

  // A volume that is no number, set in code, is refused the same way.
  config->SetSoundVolume(std::numeric_limits<float>::quiet_NaN());
  // NaN compares false with both bounds, so a plain range check would not catch it. It is refused
  // and the old volume stays, where 1.5 would have been clamped.
  EXPECT_EQ(config->SoundVolume(), 0.4f);
  EXPECT_EQ(Errors().size(), expectedErrors + 1);
}

TEST_F(SystemConfigTest, ServerParametersFillTheirSlotsAndReadByType) {
  SystemConfig* config = SystemConfig::Instance();
  EXPECT_EQ(config->getSystemParasByType(P::SPT_MAXFriendList), 0);

  // Ninety values are more than the 86 slots, so the last four, 1086 to 1089, have nowhere to go
  // and are dropped without an error.
  std::vector<int32_t> ninety(90);
  for (int32_t i = 0; i < 90; ++i) ninety[static_cast<size_t>(i)] = 1000 + i;
  config->onSystemParas(ninety);
  for (int32_t i = 0; i < SystemConfig::kParasCount; ++i)
    EXPECT_EQ(config->getSystemParasByType(static_cast<P>(i)), 1000 + i) << i;

  std::vector<int32_t> ten(10);
  for (int32_t i = 0; i < 10; ++i) ten[static_cast<size_t>(i)] = -i;
  config->onSystemParas(ten);
  EXPECT_EQ(config->getSystemParasByType(P::SPT_MaxRobotNum), 0);
  EXPECT_EQ(config->getSystemParasByType(P::SPT_CardRecyclePercent), -9);
  // A shorter list overwrites only the slots it covers. Slots 0 to 9 now hold 0 to -9, while slot
  // 10 keeps 1010 from the first list.
  EXPECT_EQ(config->getSystemParasByType(P::SPT_CardRecyclePrice), 1010);
  EXPECT_EQ(config->getSystemParasByType(P::SPT_NormalCommentSize), 1085);

  EXPECT_EQ(static_cast<int32_t>(P::ParasMax), 86);
  // ParasMax marks the end and is not a slot, so it reads 0 even though a value was sent at
  // position 86. Other out-of-range types also give 0 without an error.
  EXPECT_EQ(config->getSystemParasByType(P::ParasMax), 0);
  EXPECT_EQ(config->getSystemParasByType(static_cast<P>(200)), 0);
  EXPECT_EQ(config->getSystemParasByType(static_cast<P>(-1)), 0);
  EXPECT_TRUE(Errors().empty());

  struct Case {
    const char* name;
    int32_t value;
  } names[] = {{"SPT_MAXFriendList", 1072}, {"SPT_MaxRobotNum", 0}, {"SPT_LevelOfCreateGuild", 1061},
               {"SPT_BrotherGorunByCardRegeneration", 1049}, {"SPT_NormalCommentSize", 1085}, {"ParasMax", 0}};
  for (const Case& c : names) EXPECT_EQ(config->getSystemParasByType(std::string_view(c.name)), c.value) << c.name;
  EXPECT_TRUE(Errors().empty());

  // Names must match exactly, including case and trailing spaces, and a slot number as text is not
  // a name. Each miss returns 0 and logs one error, unlike an out-of-range type.
  for (const char* bad : {"SPT_MaxFriendList", "72", "", "SPT_MAXFriendList "})
    EXPECT_EQ(config->getSystemParasByType(std::string_view(bad)), 0) << bad;
  EXPECT_EQ(Errors().size(), 4u);
}

TEST_F(SystemConfigTest, StartNetworkWithoutAClientIsLogged) {
  SystemConfig* config = SystemConfig::Instance();
  config->StartNetwork();
  EXPECT_EQ(Errors().size(), 1u);
  // Stopping when nothing was started adds no second error.
  config->StopNetwork();
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace yarv
