// Button, panel and UI sounds on the sample data: the sample tables (clickSoundConfig, maps,
// soundResourcePath), the sample sound bundles and the sample main-city panel with nested
// buttons; every play the audio manager starts is recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "engine/AssetPacker.h"
#include "engine/Controls.h"
#include "engine/EventSystem.h"
#include "engine/UIDriver.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tables/DungeonTables.h"
#include "tables/SoundTables.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/GameSoundHelper.h"
#include "ui/framework/YarvButtonSound.h"

namespace yarv::testing {
namespace {

namespace fs = std::filesystem;
using YarvGame::AudioManager;
using Type = AudioManager::PlaySoundType;
using Mode = AudioManager::PlayMode;
using Fade = AudioManager::FadeState;

// What one started play looked like. The defaulted comparison covers all four fields, so tests can
// compare whole lists and thereby check order and count too.
struct Play {
  std::string clip;
  Type type;
  Mode mode;
  Fade fade;
  bool operator==(const Play&) const = default;
};
// Lets gtest print readable plays when a comparison fails. The scoped enums have no output of
// their own and are printed as numbers.
std::ostream& operator<<(std::ostream& os, const Play& p) {
  return os << p.clip << " type " << static_cast<int>(p.type) << " mode " << static_cast<int>(p.mode) << " fade "
            << static_cast<int>(p.fade);
}

// Fixture that runs the audio manager on the sample tables and bundles and collects started plays
// in "plays". Tests step a few frames after a request before they look at the list.
class GameSoundHelperTest : public AssetsTest {
 protected:
  // Scripts, key and opener come before XLuaManager is first used, and packing comes before the
  // asset manager starts. The audio hooks are saved before they are replaced, so that TearDown can
  // put them back.
  void SetUp() override {
    AssetsTest::SetUp();
    const char* testData = std::getenv("YARV_TEST_DATA");
    // The fallback avoids building a path from a null pointer. Two levels up from the relative
    // "tests/data" is an empty path, which leaves "data" under the working directory.
    const fs::path data = fs::path(testData ? testData : "tests/data").parent_path().parent_path() / "data";
    // The sample table modules the sounds read, signed with the test key.
    IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", Signed("")}};
    for (auto& [name, text] : ReadSampleModules(data / "luascripts-src"))
      if (name == "luasettings_clickSoundConfig" || name == "luasettings_maps" || name == "luasettings_soundResourcePath")
        scripts.emplace_back(name, Signed(text));
    // The empty start-up script plus the three tables; a missing sample module stops the test here
    // instead of showing up later as missing sounds.
    ASSERT_EQ(scripts.size(), 4u);
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    // The list is captured by copy because it is a local of SetUp, while the opener is called
    // after this statement and stays set when SetUp has returned.
    XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(scripts);
    };
    ASSERT_TRUE(XLuaManager::Instance());
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::PackFolder((data / "bundles-src").string(), Streaming(), error)) << error;
    ASSERT_TRUE(StartManager()->IsInitialized());
    UseTypeRegistryForTemplates();
    audio = AudioManager::Create(BootTransform());
    savedTables = AudioManager::Tables();
    // Resolves an id through the cached table on each call, so rows that a test adds later are
    // found. An unknown id gives an empty path, which the sound helpers treat as nothing to play.
    AudioManager::Tables().soundPath = [](int32_t id) {
      const auto& rows = *DataBase::soundResourcePath::Instance()->m_cachedDataTable;
      auto it = rows.find(id);
      return it == rows.end() ? std::string() : it->second->Path;
    };
    savedOnPlay = AudioManager::s_onPlay;
    // The hook writes into this fixture, so it must not stay installed after the test.
    AudioManager::s_onPlay = [this](int32_t, const std::string& clip, Type t, Mode m, Fade f) {
      plays.push_back({clip, t, m, f});
    };
    E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    ClearLog();  // the empty start-up script has no Init
  }
  // The static hooks are restored before the base class tears the engine down.
  void TearDown() override {
    AudioManager::Tables() = savedTables;
    AudioManager::s_onPlay = savedOnPlay;
    AssetsTest::TearDown();
  }

  // A new instance of the sample main-city panel.
  engine::Transform* Panel() {
    // One string names both bundle and template, separated by a colon.
    auto panel = YarvGame::ResourceLoadManager::Instance()
                     ->LoadResource("ui/maincitypanel:MainCityPanel", true, "")
                     .As<engine::SceneObject>();
    return panel ? panel->GetTransform() : nullptr;
  }
  // Null both when the node is missing and when it has no sound component, so a single assertion
  // covers the two cases.
  static YarvButtonSound* SoundOf(engine::Transform* panel, const char* path) {
    engine::Transform* t = panel->Find(path);
    return t ? t->Object()->GetComponent<YarvButtonSound>() : nullptr;
  }
  // Adds or replaces the panel's row in the live cached table. Call it before Panel() if the row
  // should already hold when the panel is enabled.
  static void AddConfig(const std::string& panel, std::string openSound, std::string node) {
    auto row = std::make_shared<DataBase::clickSoundConfig_LocalDataTable>();
    row->OpenSound = std::move(openSound);
    row->Node = std::move(node);
    (*DataBase::clickSoundConfig::Instance()->m_cachedDataTable)[panel] = row;
  }

  AudioManager* audio = nullptr;
  AudioManager::TableSlot savedTables;
  decltype(AudioManager::s_onPlay) savedOnPlay;
  std::vector<Play> plays;
};

const Play kClick{"sounds/ui:Click", Type::Sound, Mode::Shared, Fade::None};

TEST_F(GameSoundHelperTest, UISoundHelpersPlayThroughTheAudioManager) {
  UIComponents::PlayClickSound(30001);
  // The sound table has no row for this id, so the lookup returns an empty path.
  UIComponents::PlayClickSound(12345);  // no path: nothing, no log
  std::vector<int32_t> ids;
  UIComponents::PlayEffectMusic(30003, [&](int32_t id) { ids.push_back(id); });
  EXPECT_TRUE(ids.empty()) << "a new track's id only once it has started";
  Step(3);
  UIComponents::PlayEffectMusic(30003, [&](int32_t id) { ids.push_back(id); });  // not checked: again
  Step(3);
  EXPECT_EQ(plays, (std::vector<Play>{kClick, {"sounds/ui:Reward", Type::EffectMusic, Mode::Unique_SameType, Fade::None},
                                      {"sounds/ui:Reward", Type::EffectMusic, Mode::Unique_SameType, Fade::None}}));
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_NE(ids[0], ids[1]);
  // The second effect music is a new track with its own id, and the first id no longer leads to
  // any audio. Both therefore appear in the recorded plays.
  EXPECT_FALSE(audio->GetTargetAudio(ids[0])) << "the other effect music stopped first";
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(GameSoundHelperTest, PlayMusicKeepsThePlayingTrackAndReportsOnlyStartedOnes) {
  std::vector<int32_t> ids;
  auto record = [&](int32_t id) { ids.push_back(id); };
  UIComponents::PlayMusic(20002, record);
  EXPECT_TRUE(ids.empty());
  Step(3);
  ASSERT_EQ(ids.size(), 1u);
  UIComponents::PlayMusic(20002, record);
  ASSERT_EQ(ids.size(), 2u) << "the playing track's id, at once";
  EXPECT_EQ(ids[1], ids[0]);
  // A path whose clip does not load: no call at all.
  (*DataBase::soundResourcePath::Instance()->m_cachedDataTable)[29999] =
      std::make_shared<DataBase::soundResourcePath_LocalDataTable>();
  // This id does resolve to a path, unlike an unknown one, so it is the loading of the clip that
  // fails.
  DataBase::soundResourcePath::Instance()->m_cachedDataTable->at(29999)->Path = "sounds/bgm:Missing";
  UIComponents::PlayMusic(29999, record);
  Step(3);
  EXPECT_EQ(ids.size(), 2u);
  // A single entry for three requests: the repeated track was already playing and the missing clip
  // never started.
  EXPECT_EQ(plays, (std::vector<Play>{{"sounds/bgm:MainCity", Type::Music, Mode::Unique_SameType, Fade::FadingIn}}));
}

TEST_F(GameSoundHelperTest, APanelRowGivesNestedButtonsTheirClickSounds) {
  engine::Transform* panel = Panel();
  ASSERT_TRUE(panel);
  GameSoundHelper::SetInfo(panel, "MainCityPanel");
  Step(3);
  for (const char* path : {"Root/Menu/HeroButton", "Root/Menu/BagButton"}) {
    ASSERT_TRUE(SoundOf(panel, path)) << path;
    EXPECT_EQ(SoundOf(panel, path)->soundID, 30001);
    EXPECT_EQ(SoundOf(panel, path)->listenType, GameSoundHelper::ListenType::Click);
  }
  EXPECT_TRUE(plays.empty()) << "OpenSound 0 and no maps row: no sound, no music";
  EXPECT_TRUE(panel->Find("Root/Menu/HeroButton")->Object()->GetComponent<ClickListener>()->mIsScale);
  EXPECT_FALSE(panel->Find("Root/Menu/BagButton")->Object()->GetComponent<ClickListener>()->mIsScale)
      << "read from the template";

  engine::UIDriver driver(E());
  Step(1, 1.0f);
  ASSERT_TRUE(driver.Tap("MainCityPanel/Root/Menu/HeroButton"));
  Step(3);
  EXPECT_EQ(plays, std::vector<Play>{kClick});
  // A disabled click listener: silent.
  panel->Find("Root/Menu/HeroButton")->Object()->GetComponent<ClickListener>()->SetEnabled(false);
  // The tap itself still succeeds because the button is there to be hit; only the sound is
  // missing.
  ASSERT_TRUE(driver.Tap("MainCityPanel/Root/Menu/HeroButton"));
  Step(3);
  EXPECT_EQ(plays.size(), 1u);
  // Press: on the pointer down, not on the click.
  SoundOf(panel, "Root/Menu/BagButton")->SetInfo(30001, GameSoundHelper::ListenType::Press);
  E().Inputs().SetPointer(*driver.ScreenPointOf("MainCityPanel/Root/Menu/BagButton"));
  // The button is pressed and released by hand, since a tap would do both at once and could not
  // show on which of them the sound starts.
  E().Inputs().SetButton(0, true);
  Step(3);
  EXPECT_EQ(plays.size(), 2u) << "down";
  E().Inputs().SetButton(0, false);
  Step(3);
  EXPECT_EQ(plays.size(), 2u) << "release and click";
  // An enabled toggle stands for the click listener.
  engine::SceneObject* hero = panel->Find("Root/Menu/HeroButton")->Object();
  // The click listener on this button is still disabled from above, so the third play can only
  // come about through the toggle. Once the toggle is disabled as well, the button is silent
  // again.
  auto* toggle = hero->AddComponent<engine::Toggle>();
  Step(1, 1.0f);
  ASSERT_TRUE(driver.Tap("MainCityPanel/Root/Menu/HeroButton"));
  Step(3);
  EXPECT_EQ(plays.size(), 3u);
  toggle->SetEnabled(false);
  ASSERT_TRUE(driver.Tap("MainCityPanel/Root/Menu/HeroButton"));
  Step(3);
  EXPECT_EQ(plays.size(), 3u);
}

// The entry with "x1" fails on its id and the one with only "30002" has no node.
// "30001,Root/Nowhere" parses but finds nothing in the panel. The empty pieces after the last
// semicolons produce no error, so exactly three messages are expected, in entry order.
TEST_F(GameSoundHelperTest, BadEntriesAreLoggedAndSkipped) {
  // Full-width commas, blanks, a bad id, a missing node, an id without a path, a trailing ";".
  AddConfig("MainCityPanel", "",
            "30001\xEF\xBC\x8CRoot/Menu/HeroButton; x1,Root/Menu/BagButton ;\n30003 , Root/Menu/BagButton;"
            "30001,Root/Nowhere;30002;;");
  // The row has to be changed before the panel is created, as enabling the panel already reads it.
  engine::Transform* panel = Panel();
  ASSERT_TRUE(panel);
  ClearLog();  // the panel applies its own entries when it is enabled
  GameSoundHelper::SetInfo(panel, "MainCityPanel");
  ASSERT_TRUE(SoundOf(panel, "Root/Menu/HeroButton"));
  EXPECT_EQ(SoundOf(panel, "Root/Menu/HeroButton")->soundID, 30001);
  ASSERT_TRUE(SoundOf(panel, "Root/Menu/BagButton"));
  EXPECT_EQ(SoundOf(panel, "Root/Menu/BagButton")->soundID, 30003) << "the entry after the bad one applies";
  EXPECT_EQ(Errors(), (std::vector<std::string>{"SetButtonSound error : x1,Root/Menu/BagButton",
                                                "SetButtonSound error : 30002",
                                                "uiname:MainCityPanel;id:30001;can't find node:Root/Nowhere"}));

  struct Case {
    std::string text;
    size_t entries;
  };
  // The literals are split before "A" and "B" because a hex escape takes in all hex digits that
  // follow: "\x8CA" would be read as one oversized character. Pieces that are empty or blank do
  // not count as entries.
  for (const Case& c : {Case{"1,A;2,B", 2}, Case{"1,A;2,B;", 2}, Case{"1\xEF\xBC\x8C" "A;2\xEF\xBC\x8C" "B", 2},
                        Case{" ; ;", 0}, Case{"", 0}})
    EXPECT_EQ(GameSoundHelper::ReadNode(c.text).size(), c.entries) << c.text;
}

TEST_F(GameSoundHelperTest, PanelMusicAndOpenSoundAndTheSceneMusicOnClose) {
  // An empty scene is enough: closing a panel looks up music for the current scene, for which its
  // name must be "MainCity".
  E().RegisterScene("MainCity", [](engine::Engine&) {});
  ASSERT_TRUE(E().LoadScene("MainCity"));
  engine::Transform* panel = Panel();
  ASSERT_TRUE(panel);
  const Play open{"sounds/ui:PanelOpen", Type::Sound, Mode::Shared, Fade::None};
  const Play login{"sounds/bgm:Login", Type::Music, Mode::Unique_SameType, Fade::FadingIn};
  const Play city{"sounds/bgm:MainCity", Type::Music, Mode::Unique_SameType, Fade::FadingIn};
  // LoginPanel: a clickSoundConfig row (open sound 30002, buttons it does not have) and music.
  GameSoundHelper::SetInfo(panel, "LoginPanel");
  Step(3);
  // The open sound is started before the panel's music, and the buttons that this panel lacks do
  // not prevent either.
  EXPECT_EQ(plays, (std::vector<Play>{open, login}));
  GameSoundHelper::Remove("LoginPanel");
  Step(3);
  EXPECT_EQ(plays, (std::vector<Play>{open, login, city}));
  // ShopPanel: music in maps but no clickSoundConfig row: opening changes nothing, closing
  // restores the scene's music.
  plays.clear();
  GameSoundHelper::SetInfo(panel, "ShopPanel");
  Step(3);
  EXPECT_TRUE(plays.empty());
  // Starts another track first. With the city music still playing, asking for it again would keep
  // the running track and record nothing, and the restoring on close could not be seen.
  UIComponents::PlayMusic(20001, nullptr);
  Step(3);
  GameSoundHelper::Remove("ShopPanel");
  Step(3);
  EXPECT_EQ(plays, (std::vector<Play>{login, city}));
  // A panel without a maps row leaves the music alone.
  plays.clear();
  GameSoundHelper::Remove("MainCityPanel");
  Step(3);
  EXPECT_TRUE(plays.empty());
}

}  // namespace
}  // namespace yarv::testing
