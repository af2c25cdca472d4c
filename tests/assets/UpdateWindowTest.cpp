/*
 * Checks the update window and its parts from the outside: tests build the window from a packed
 * sample template, call its setters, click its buttons, then read back which objects are active
 * and what texts and bars hold. The window pointer m_ui comes from Open or from the UpdateManager
 * and must be set before the path helpers are used. Tests that depend on time step the engine by
 * fixed amounts, so their results follow from counted frames. Smaller parts are tried on bare
 * objects without the resource pack, and one test cuts parts out of the template's JSON. Logged
 * errors count as results too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/MiniGame.h"
#include "assets/StoryImageRoot.h"
#include "assets/UpdateManager.h"
#include "assets/UpdateWindowParts.h"
#include "assets/YarvUpdateUI.h"
#include "engine/Audio.h"
#include "engine/EventSystem.h"
#include "engine/ObjectTemplate.h"
#include "engine/Widgets.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

namespace fs = std::filesystem;
using Info = YarvUpdateUI::CMessageBoxInfo;

// Packs the sample resources before a test body runs. The helpers below take paths relative to the
// YarvUpdateUI object, not to the template's root.
class UpdateWindowTest : public testing::AssetsTest {
 protected:
  // Goes two levels up from YARV_TEST_DATA and down into data/resources-src: /a/tests/data gives
  // /a/data/resources-src. A trailing slash would use up one of the two steps. An unset variable
  // gives an empty path, which SetUp turns into a skip.
  static fs::path SampleResources() {
    const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
    return testData ? fs::path(testData).parent_path().parent_path() / "data" / "resources-src" : fs::path();
  }
  // The base SetUp goes first because the pack is written under the data path of the engine that
  // E() returns. A skip or a failed assertion here keeps the test body from running.
  void SetUp() override {
    AssetsTest::SetUp();
    if (SampleResources().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
    std::string error;
    // The pack has to be at this path before Open loads the template by name.
    ASSERT_TRUE(engine::AssetPacker::PackResources(
        SampleResources().string(),
        engine::Paths::Combine(E().App().dataPath, std::string(engine::Resources::kFileName)), error))
        << error;
  }

  // An instance of the sample window (or of `tpl`) and its window component.
  YarvUpdateUI* Open(const engine::ObjectTemplate* tpl = nullptr) {
    // Holds a reference to the loaded template until the instance is built, since tpl is only a
    // raw pointer. A template passed in stays owned by the caller.
    std::shared_ptr<engine::ObjectTemplate> sample;
    if (!tpl) {
      sample = engine::Resources::Load<engine::ObjectTemplate>("DownLoadingUIRoot");
      tpl = sample.get();
    }
    // Returns before m_root and m_ui are touched. Callers wrap Open in ASSERT_TRUE, so a failed
    // load ends the test before a helper can use a null m_ui.
    if (!tpl) return nullptr;
    m_root = engine::Instantiate(*tpl);
    // A failed instantiation or a missing child ends as a null m_ui instead of a crash.
    engine::Transform* child = m_root ? m_root->GetTransform()->Find("YarvUpdateUI") : nullptr;
    m_ui = child ? child->Object()->GetComponent<YarvUpdateUI>() : nullptr;
    return m_ui;
  }
  // Also finds parts that are hidden, which the tests rely on when they read the buttons of a
  // closed box. Returns null for a path that does not exist.
  engine::SceneObject* Part(const std::string& path) {
    engine::Transform* t = m_ui->GetTransform()->Find(path);
    return t ? t->Object() : nullptr;
  }
  // Reads the object's own flag, not its parents', so a text can count as shown inside a hidden
  // panel. A missing part counts as hidden, so a mistyped path would satisfy EXPECT_FALSE.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = Part(path);
    return o && o->ActiveSelf();
  }
  // The marker for a missing object or widget keeps that case apart from a caption that is really
  // empty.
  std::string TextOf(const std::string& path) {
    engine::SceneObject* o = Part(path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text>";
  }
  // Has no null checks, unlike Shown and TextOf: the part and its slider must exist.
  float Bar(const std::string& path) { return Part(path)->GetComponent<engine::Slider>()->Value(); }
  // A click through the window's event system; true when a handler received it.
  bool Click(const std::string& path) { return engine::EventSystem::Click(Part(path)) != nullptr; }
  engine::Button* ButtonAt(const std::string& path) { return Part(path)->GetComponent<engine::Button>(); }

  static constexpr const char* kBar1 = "Panel/DownLoading/ProgressDownLoading";
  static constexpr const char* kBar2 = "Panel/DownLoading/ProgressDownLoading_2";
  // SetText addresses the captions by index: 0 is this one and 1 is kCaption2.
  static constexpr const char* kCaption1 = "Panel/DownLoading/ProgressDownLoading/DownLoadingText";
  static constexpr const char* kCaption2 = "Panel/DownLoading/ProgressDownLoading_2/DownLoadingText";
  static constexpr const char* kChests = "Panel/DownLoading/ProgressDownLoading/DownLoadFullPackReward";
  static constexpr const char* kOk = "Panel/MessageBox/Bg/Button_1";
  static constexpr const char* kCancel = "Panel/MessageBox/Bg/Button_2";
  static constexpr const char* kCenter = "Panel/MessageBox/Bg/Button_3";

  // Set only by Open. Tests that take m_ui from the UpdateManager leave it null.
  engine::SceneObject* m_root = nullptr;
  YarvUpdateUI* m_ui = nullptr;
};

TEST_F(UpdateWindowTest, InitGivesTheFirstLookOnceAndTheSettersShowTheProgressArea) {
  ASSERT_TRUE(Open());
  // The test has not called Init itself, so building the instance already did.
  EXPECT_TRUE(m_ui->m_init);
  EXPECT_FLOAT_EQ(Bar(kBar1), 0);
  EXPECT_FLOAT_EQ(Bar(kBar2), 0);
  EXPECT_EQ(TextOf(kCaption1), "0.0%");
  EXPECT_EQ(TextOf(kCaption2), "");
  for (const char* hidden : {"Panel/DownLoading", "Panel/checkingBG/Text", "Panel/MessageBox", "Panel/MiniGame",
                             "Panel/StoryImage", "Panel/StepResImage"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_EQ(TextOf("Panel/checkingBG/Text"), "Verifying download list...");

  // Values that differ from the first look, so that a reset by the second Init below would show.
  m_ui->SetSlider_1(0.5f);
  m_ui->SetText(1, "3/10", false);
  EXPECT_TRUE(Shown("Panel/DownLoading")) << "a setter shows the progress area";
  m_ui->Init();
  EXPECT_FLOAT_EQ(Bar(kBar1), 0.5f) << "a second Init changes nothing";
  EXPECT_EQ(TextOf(kCaption2), "3/10");
  EXPECT_TRUE(Shown("Panel/DownLoading"));

  m_ui->SetSlider_2(0.25f);
  EXPECT_FLOAT_EQ(Bar(kBar2), 0.25f);
  m_ui->SetText(static_cast<int32_t>(YarvUpdateUI::ETextType::EStartText), "ignored", true);
  // Also shows that moving bar 1 to 0.5 did not rewrite its caption; only SetText does that here.
  EXPECT_EQ(TextOf(kCaption1), "0.0%") << "the start text has no widget";
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpdateWindowTest, BoxButtonsRunTheirActionOnceHideTheBoxAndForgetIt) {
  ASSERT_TRUE(Open());
  int ok = 0, cancel = 0, center = 0;
  // Leaves m_showType and the button captions at their defaults, which give the two-button box
  // with Ok and Cancel.
  Info two;
  two.m_content = "Use mobile data?";
  two.m_actionOk = [&] { ++ok; };
  two.m_actionCancel = [&] { ++cancel; };
  m_ui->SetMessageBoxCallBack(two);
  EXPECT_TRUE(Shown("Panel/MessageBox"));
  EXPECT_EQ(TextOf("Panel/MessageBox/Bg/Content"), "Use mobile data?");
  EXPECT_TRUE(Shown(kOk));
  EXPECT_TRUE(Shown(kCancel));
  EXPECT_FALSE(Shown(kCenter));
  EXPECT_EQ(TextOf(std::string(kOk) + "/Text"), "Ok");
  EXPECT_EQ(TextOf(std::string(kCancel) + "/Text"), "Cancel");

  ASSERT_TRUE(Click(kOk));
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_FALSE(Shown("Panel/MessageBox"));
  EXPECT_EQ(ButtonAt(kOk)->onClick.ListenerCount(), 0u) << "the clicked button's handlers are removed";
  EXPECT_FALSE(Click(kOk)) << "a hidden box takes no clicks";

  // The same box again: Cancel this time; a later Ok box replaces the stale handlers.
  m_ui->SetMessageBoxCallBack(two);
  // Clears only Cancel's handlers. Ok still holds the one from this showing, which the next
  // SetMessageBoxCallBack has to replace rather than add to.
  ASSERT_TRUE(Click(kCancel));
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(ok, 1);

  // A centre box after a two-button box: only the centre button, with its own caption.
  m_ui->SetMessageBoxCallBack(two);
  Info one;
  one.m_content = "Retry?";
  one.m_textCenter = "Retry";
  one.m_actionCenter = [&] { ++center; };
  one.m_showType = 1;
  m_ui->SetMessageBoxCallBack(one);
  EXPECT_FALSE(Shown(kOk));
  EXPECT_FALSE(Shown(kCancel));
  EXPECT_TRUE(Shown(kCenter));
  EXPECT_EQ(TextOf(std::string(kCenter) + "/Text"), "Retry");
  // One, not two: the box was shown again after the Cancel click left a handler on Ok, and that
  // showing replaced it.
  EXPECT_EQ(ButtonAt(kOk)->onClick.ListenerCount(), 1u) << "the hidden buttons keep their old handlers";
  EXPECT_FALSE(Click(kOk));
  ASSERT_TRUE(Click(kCenter));
  EXPECT_EQ(center, 1);
  EXPECT_EQ(ok, 1);
  // Calls the button directly, past the event system, so the hidden box cannot be the reason that
  // nothing runs.
  ButtonAt(kCenter)->onClick.Invoke();
  EXPECT_EQ(center, 1) << "the action is forgotten";

  // An action that opens the next box: the box is hidden before the action runs.
  Info chain = one;
  // Captures one by reference, so one must outlive the click. If the box were hidden after the
  // action instead, the box opened here would vanish at once.
  chain.m_actionCenter = [&] { m_ui->SetMessageBoxCallBack(one); };
  m_ui->SetMessageBoxCallBack(chain);
  ASSERT_TRUE(Click(kCenter));
  EXPECT_TRUE(Shown("Panel/MessageBox"));
  // The second click reaches one's own action, so clearing the first click's handlers did not
  // remove those the action had just installed.
  ASSERT_TRUE(Click(kCenter));
  EXPECT_EQ(center, 2);

  // Another show type leaves the buttons as they are.
  m_ui->SetMessageBoxCallBack(one);
  // Carries no actions. With show type 2 the centre button keeps the handler from the box before,
  // so the click below still raises center to 3.
  Info other;
  other.m_content = "Other";
  other.m_showType = 2;
  m_ui->SetMessageBoxCallBack(other);
  EXPECT_TRUE(Shown(kCenter));
  EXPECT_EQ(TextOf("Panel/MessageBox/Bg/Content"), "Other");
  ASSERT_TRUE(Click(kCenter));
  EXPECT_EQ(center, 3);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpdateWindowTest, StartCallBackShowsACentreBoxInPlaceOfTheProgress) {
  ASSERT_TRUE(Open());
  // After these two calls the wait text is up and the progress area is hidden. The start box has
  // to take the text away and must not bring the progress back.
  m_ui->SetSlider_1(0.1f);
  m_ui->SetDownLoadFinishUI();
  int started = 0;
  m_ui->SetStartCallBack([&] { ++started; }, "New resources: 12 MB", false);
  EXPECT_FALSE(Shown("Panel/DownLoading"));
  EXPECT_FALSE(Shown("Panel/checkingBG/Text"));
  EXPECT_TRUE(Shown(kCenter));
  EXPECT_FALSE(Shown(kOk));
  EXPECT_EQ(TextOf("Panel/MessageBox/Bg/Content"), "New resources: 12 MB");
  EXPECT_EQ(TextOf(std::string(kCenter) + "/Text"), "Ok");
  ASSERT_TRUE(Click(kCenter));
  EXPECT_EQ(started, 1);
}

TEST_F(UpdateWindowTest, TheThreeLooksFollowTheShowType) {
  ASSERT_TRUE(Open());
  enum Kind { Checking, Download, Finished };
  struct Look {
    const char* name;
    Kind kind;
    int showType;
    // Expected own flags of four objects. waitText belongs to the text inside checkingBG, so it
    // can be true while checkingBG is false, as in the start-up download look.
    bool checkingBG, stepRes, story, waitText;
  };
  // Show type 1 swaps the checking and download looks to StepResImage, while the finished look is
  // the same for both types.
  const Look looks[] = {
      {"checking, start-up", Checking, 0, true, false, false, true},
      {"checking, staged", Checking, 1, false, true, false, false},
      {"download, start-up", Download, 0, false, false, true, true},
      {"download, staged", Download, 1, false, true, false, false},
      {"finished, start-up", Finished, 0, true, false, false, true},
      {"finished, staged", Finished, 1, true, false, false, true},
  };
  for (const Look& look : looks) {
    m_ui->m_showType = look.showType;
    // Each look starts from the checking look of its show type, the progress area shown.
    m_ui->ShowDownLoadUI();
    // Setting the bar turns the progress area on, so the looks that must hide it have something to
    // hide.
    m_ui->SetSlider_1(0.3f);
    if (look.kind == Checking) m_ui->ShowDownLoadUI();
    if (look.kind == Download) m_ui->SetStartDownloadUI();
    if (look.kind == Finished) m_ui->SetDownLoadFinishUI();
    EXPECT_EQ(Shown("Panel/checkingBG"), look.checkingBG) << look.name;
    EXPECT_EQ(Shown("Panel/StepResImage"), look.stepRes) << look.name;
    EXPECT_EQ(Shown("Panel/StoryImage"), look.story) << look.name;
    EXPECT_EQ(Shown("Panel/checkingBG/Text"), look.waitText) << look.name;
    // The download look keeps the progress area; the other two hide it.
    EXPECT_EQ(Shown("Panel/DownLoading"), look.kind == Download) << look.name;
  }
  // Read after the loop, so it sees the wait text as the last row, finished with show type 1,
  // leaves it.
  EXPECT_EQ(TextOf("Panel/checkingBG/Text"), "Loading configuration, please wait...");
}

TEST_F(UpdateWindowTest, BarOneAboveNinePercentHidesTheMiniGame) {
  ASSERT_TRUE(Open());
  m_ui->SetMiniGame(true);
  EXPECT_TRUE(Shown("Panel/MiniGame"));
  // The cases that must keep the game come first; once it is hidden they would prove nothing. The
  // limit is strict: 0.9 keeps the game and 0.91 hides it.
  m_ui->SetSlider_1(0.9f);
  EXPECT_TRUE(Shown("Panel/MiniGame")) << "0.9 itself keeps it";
  m_ui->SetSlider_2(0.95f);
  EXPECT_TRUE(Shown("Panel/MiniGame")) << "bar 2 plays no part";
  m_ui->SetSlider_1(0.91f);
  EXPECT_FALSE(Shown("Panel/MiniGame"));
  EXPECT_FLOAT_EQ(Bar(kBar1), 0.91f);
}

TEST_F(UpdateWindowTest, TheSampleWindowPlaysItsMiniGameAndItsStorySlides) {
  ASSERT_TRUE(Open());
  m_ui->SetMiniGame(true);
  m_ui->SetStartDownloadUI();
  E().Step(0.02f);
  ASSERT_TRUE(Shown("Panel/StoryImage"));
  auto* story = Part("Panel/StoryImage")->GetComponent<YarvDownLoader::StoryImageRoot::StoryImageRoot>();
  ASSERT_TRUE(story);
  EXPECT_EQ(story->m_index, 0);
  EXPECT_NE(TextOf("Panel/StoryImage/Text"), "");  // the first caption of the sample text
  EXPECT_TRUE(Part("Panel/StoryImage/Image")->GetComponent<engine::Image>()->sprite);

  // The start panel's button starts the game; coins come once a second and move toward the left.
  auto* game = Part("Panel/MiniGame")->GetComponent<YarvDownLoader::MiniGame::MiniGame>();
  ASSERT_TRUE(game);
  ASSERT_TRUE(Click("Panel/MiniGame/GameStart/BG"));
  EXPECT_EQ(game->m_gameState, YarvDownLoader::MiniGame::MiniGame::EGameState::Start);
  // 55 frames of 0.02 s make 1.1 s, enough for the first coin but not for a second one at 2 s.
  for (int i = 0; i < 55; ++i) E().Step(0.02f);
  int coins = 0;
  for (size_t i = 0; i < Part("Panel/MiniGame")->GetTransform()->ChildCount(); ++i) {
    engine::SceneObject* child = Part("Panel/MiniGame")->GetTransform()->Child(i)->Object();
    // Counts active coins only, so an inactive child with the same component does not add to the
    // total.
    if (child->ActiveSelf() && child->GetComponent<YarvDownLoader::MiniGame::MiniGameGold>()) ++coins;
  }
  EXPECT_EQ(coins, 1);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpdateWindowTest, ChestsOpenOnePerCallUpToTheFifth) {
  ASSERT_TRUE(Open());
  auto open = [&](int i) { return Shown(std::string(kChests) + "/Reward_" + std::to_string(i) + "/Open"); };
  auto closed = [&](int i) { return Shown(std::string(kChests) + "/Reward_" + std::to_string(i) + "/Close"); };
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(closed(i) && !open(i)) << "chest " << i << " starts closed";

  m_ui->ShowDownLoadFullPackReward(0.19f);
  EXPECT_EQ(m_ui->m_downLoadRewardFlag, 0) << "below the first threshold";
  // 0.95 is past all five thresholds, yet a call opens one chest at most. After call 3 the flag is
  // 3, with chests 0 to 2 open and 3 and 4 closed; call 6 finds nothing left to open.
  for (int call = 1; call <= 6; ++call) {
    m_ui->ShowDownLoadFullPackReward(0.95f);
    const int opened = std::min(call, 5);
    EXPECT_EQ(m_ui->m_downLoadRewardFlag, opened) << "call " << call;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(open(i), i < opened) << "call " << call << ", chest " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(closed(i), i >= opened) << "call " << call << ", chest " << i;
  }

  m_ui->SetDownLoadFullPackRewardActive(false);
  EXPECT_FALSE(Shown(kChests));
  m_ui->SetDownLoadFullPackRewardActive(true);
  EXPECT_TRUE(Shown(kChests));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpdateWindowTest, ChestsWaitForEachThreshold) {
  ASSERT_TRUE(Open());
  // Exact limits count as reached: 0.2, 0.4, 0.8 and 0.9 each open a chest. 0.3 and 0.85 open
  // none, so the second chest waits for more than 0.3 and the fifth for more than 0.85. The third
  // needs 0.79 at most.
  const std::vector<std::pair<float, int>> steps = {{0.2f, 1}, {0.3f, 1}, {0.4f, 2}, {0.79f, 3}, {0.8f, 4}, {0.85f, 4}, {0.9f, 5}};
  for (auto [value, flag] : steps) {
    m_ui->ShowDownLoadFullPackReward(value);
    EXPECT_EQ(m_ui->m_downLoadRewardFlag, flag) << value;
  }
}

TEST_F(UpdateWindowTest, SetUITextAddsAWidgetAndTurnsBackslashNIntoALineBreak) {
  engine::SceneObject* bare = E().CreateObject("Caption");
  UIComponents::SetUIText(bare->GetTransform(), "first\\nsecond\\\\n\\");
  ASSERT_TRUE(bare->GetComponent<engine::Text>()) << "a text widget is added";
  EXPECT_EQ(bare->GetComponent<engine::Text>()->text, "first\nsecond\\\n\\");
  UIComponents::SetUIText(bare->GetTransform(), "again");
  EXPECT_EQ(bare->GetComponents<engine::Text>().size(), 1u);
  EXPECT_EQ(bare->GetComponent<engine::Text>()->text, "again");
  // Passes if the call simply returns: a null transform is accepted.
  UIComponents::SetUIText(static_cast<engine::Transform*>(nullptr), "nothing");
}

TEST_F(UpdateWindowTest, CaptionDotsRunOnlyWhenAsked) {
  ASSERT_TRUE(Open());
  auto* dots = Part(kCaption1)->GetComponent<AutoMoveDot>();
  ASSERT_TRUE(dots);
  EXPECT_FALSE(dots->Enabled());
  m_ui->SetText(0, "Checking", true);
  EXPECT_TRUE(dots->Enabled());
  // Four steps of 0.25 s make the one second a dot needs.
  Step(4, 0.25f);
  EXPECT_EQ(TextOf(kCaption1), "Checking.");
  // The dots' restore has the last word in this call, so the caption goes back to Checking and
  // 12.5% does not stay.
  m_ui->SetText(0, "12.5%", false);
  EXPECT_FALSE(dots->Enabled());
  EXPECT_EQ(TextOf(kCaption1), "Checking") << "disabling restores the text the dots started from";
}

// Builds bare objects and packs no resources, so these tests also run when YARV_TEST_DATA is not
// set.
class WindowPartsTest : public testing::AssetsTest {};

TEST_F(WindowPartsTest, CyclesThreeDotsAndStartsOneDotInAfterADisable) {
  engine::SceneObject* obj = E().CreateObject("Wait");
  obj->AddComponent<engine::Text>()->text = "Wait";
  auto* dots = obj->AddComponent<AutoMoveDot>();
  auto text = [&] { return obj->GetComponent<engine::Text>()->text; };
  // Steps whole seconds in quarters and returns the text after each. The text must stay put for
  // 0.75 s and change on the fourth step. A call must start from the undotted text, because the
  // first comparison expects Wait.
  auto cycle = [&](int seconds) {
    std::vector<std::string> seen;
    for (int s = 0; s < seconds; ++s) {
      Step(3, 0.25f);
      EXPECT_EQ(seen.empty() ? std::string("Wait") : seen.back(), text()) << "nothing moves before a second";
      Step(1, 0.25f);
      seen.push_back(text());
    }
    return seen;
  };
  EXPECT_EQ(cycle(5), (std::vector<std::string>{"Wait.", "Wait..", "Wait...", "Wait", "Wait."}));
  dots->SetEnabled(false);
  EXPECT_EQ(text(), "Wait");
  dots->SetEnabled(true);
  // After the restart the count is one ahead, so the first round has no three-dot state: one dot,
  // two dots, none, then one again.
  EXPECT_EQ(cycle(4), (std::vector<std::string>{"Wait.", "Wait..", "Wait", "Wait."}));

  // Scaled time: nothing moves while the game is paused.
  E().Time().timeScale = 0;
  // Two seconds of steps, which would move the dots twice if time were running.
  Step(8, 0.25f);
  EXPECT_EQ(text(), "Wait.");
}

TEST_F(WindowPartsTest, AnEmptyTextGetsNoDots) {
  engine::SceneObject* obj = E().CreateObject("Empty");
  obj->AddComponent<engine::Text>();
  obj->AddComponent<AutoMoveDot>();
  Step(8, 0.25f);
  EXPECT_EQ(obj->GetComponent<engine::Text>()->text, "");
}

TEST_F(UpdateWindowTest, MusicRestartsAfterItsLengthAndASecondOfUnscaledTime) {
  ASSERT_TRUE(Open());
  auto* source = m_ui->Object()->GetComponent<engine::AudioSource>();
  auto* music = m_ui->Object()->GetComponent<YarvUpdateUIAudioPlay>();
  ASSERT_TRUE(source && music);
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->Name(), "UpdateAudios/loginUI");
  EXPECT_TRUE(source->isPlaying());
  const float length = source->clip()->length;
  // The track must still be playing when the test reads its position one second after the restart.
  ASSERT_GT(length, 1.0f);

  E().Time().timeScale = 0;  // the music runs on unscaled time
  // The frame counts suit a clip whose length is a multiple of 0.5 s. For 2 s this gives 4, so 5
  // frames reach 2.5 s, where it is silent, and the next reaches 3 s, where it restarts.
  const int framesToEnd = static_cast<int>(length / 0.5f);
  Step(framesToEnd + 1, 0.5f);  // length + 0.5 s: ended, silent
  EXPECT_FALSE(source->isPlaying());
  Step(1, 0.5f);  // length + 1 s: the next track
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0);
  Step(2, 0.5f);
  EXPECT_FLOAT_EQ(source->time(), 1.0f);

  music->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying()) << "paused";
  // Five seconds pass while disabled, and neither the track's position nor playTime may move.
  // Enabling then resumes from 1.0 rather than from the start.
  Step(10, 0.5f);
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
  EXPECT_FLOAT_EQ(music->playTime, 1.0f) << "the clock waits too";
  music->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  Step(1, 0.5f);
  EXPECT_FLOAT_EQ(source->time(), 1.5f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WindowPartsTest, MusicWithoutItsTrackLogsOnceAndStaysSilent) {
  engine::SceneObject* obj = E().CreateObject("Music");
  auto* source = obj->AddComponent<engine::AudioSource>();
  obj->AddComponent<YarvUpdateUIAudioPlay>();
  // 50 seconds of frames, long enough to show that the failed track does not log again.
  Step(100, 0.5f);
  EXPECT_FALSE(source->isPlaying());
  // Kept in a local so that begin and end belong to the same container.
  const auto errors = Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "YarvUpdateUI PlayNext Music Error!"), 1);
}

TEST_F(UpdateWindowTest, TheUpdateManagerShowsItsBoxesWithOneButton) {
  UpdateManager* um = UpdateManager::Instance();
  int runs = 0;
  um->ShowLowMemoryMsg([&] { ++runs; });
  // The window here is the manager's own, not one made by Open.
  m_ui = um->UpdateUI();
  ASSERT_TRUE(m_ui);
  EXPECT_EQ(m_ui->Object()->Name(), "YarvUpdateUI");
  EXPECT_TRUE(Shown(kCenter));
  EXPECT_FALSE(Shown(kOk));
  EXPECT_FALSE(Shown(kCancel));
  EXPECT_EQ(TextOf("Panel/MessageBox/Bg/Content"), std::string(UpdateManager::kLowMemoryText));
  // Frames alone must not run the action; it waits for the click or for a confirmation in code.
  Step(3);
  EXPECT_EQ(runs, 0);
  ASSERT_TRUE(Click(kCenter));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(um->LowMemoryMsgShown());
  EXPECT_FALSE(Shown("Panel/MessageBox"));
  EXPECT_FALSE(Click(kCenter));
  // The click has already used up the action, so confirming again runs nothing.
  um->ConfirmLowMemoryMsg();
  EXPECT_EQ(runs, 1);

  // Confirmed in code: the box closes as well.
  um->ShowLowMemoryMsg([&] { ++runs; });
  um->ConfirmLowMemoryMsg();
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(Shown("Panel/MessageBox"));
  // No handler is left behind, so a later press could not run the action a second time.
  EXPECT_EQ(ButtonAt(kCenter)->onClick.ListenerCount(), 0u);

  // The start-up failure box: its button quits.
  um->ShowStartupFailedMsg("no config");
  EXPECT_TRUE(Shown(kCenter));
  EXPECT_EQ(TextOf("Panel/MessageBox/Bg/Content"), std::string(UpdateManager::kStartupFailedText));
  EXPECT_FALSE(E().App().quitRequested);
  ASSERT_TRUE(Click(kCenter));
  EXPECT_TRUE(E().App().quitRequested);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UpdateWindowTest, AWarningReplacedByTheFailureBoxIsConfirmedWithoutQuitting) {
  UpdateManager* um = UpdateManager::Instance();
  int runs = 0;
  um->ShowLowMemoryMsg([&] { ++runs; });
  um->ShowStartupFailedMsg("no config");
  // Confirming still runs the warning's pending action, but it must leave the box now on screen
  // alone: that box belongs to the failure message, and its button would quit.
  um->ConfirmLowMemoryMsg();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(E().App().quitRequested) << "the failure box's button was not pressed";
  m_ui = um->UpdateUI();
  EXPECT_TRUE(Shown("Panel/MessageBox"));
}

// The sample template with some parts taken out.
std::shared_ptr<engine::ObjectTemplate> SampleWithout(const fs::path& src, const std::vector<std::string>& paths) {
  // Edits the JSON before the template is built, so the window meets the gaps during its own
  // set-up.
  std::ifstream in(src / "DownLoadingUIRoot.template.json");
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonValue root = engine::JsonValue::parse(text.str());
  for (const std::string& path : paths) {
    engine::JsonValue* node = &root;
    std::stringstream parts(path);
    std::string name;
    std::vector<std::string> names;
    while (std::getline(parts, name, '/')) names.push_back(name);
    // Walks down one level per name and erases at the last. For YarvUpdateUI/Panel/MiniGame, node
    // moves to YarvUpdateUI, then to Panel, and MiniGame is erased from Panel's children. The
    // paths must exist: a name that is not found leaves node where it was.
    for (size_t i = 0; i < names.size(); ++i) {
      auto& children = (*node)["children"];
      for (size_t c = 0; c < children.size(); ++c) {
        if (children[c]["name"] != names[i]) continue;
        if (i + 1 == names.size())
          children.erase(c);
        else
          node = &children[c];
        // Only the first child with the name is taken, and the index is not used again after an
        // erase has shifted the array.
        break;
      }
    }
  }
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("DownLoadingUIRoot", root.dump(), error);
  EXPECT_TRUE(tpl) << error;
  return tpl;
}

TEST_F(UpdateWindowTest, AMissingPartIsLoggedOnceByNameAndPassedOver) {
  auto tpl = SampleWithout(SampleResources(), {"YarvUpdateUI/Panel/MiniGame", "YarvUpdateUI/Panel/MessageBox/Bg/Button_3",
                                               "YarvUpdateUI/Panel/DownLoading/ProgressDownLoading_2",
                                               "YarvUpdateUI/Panel/DownLoading/ProgressDownLoading/DownLoadFullPackReward"});
  ASSERT_TRUE(tpl);
  ASSERT_TRUE(Open(tpl.get()));
  // Four parts are removed but five lines are expected, because bar 2 takes its caption with it.
  // The reward area logs one line, not one per chest. The order matters, as the whole lists are
  // compared.
  const std::vector<std::string> expected = {
      "#YarvUpdateUI# The window has no child Panel/DownLoading/ProgressDownLoading_2",
      "#YarvUpdateUI# The window has no child Panel/DownLoading/ProgressDownLoading_2/DownLoadingText",
      "#YarvUpdateUI# The window has no child Panel/DownLoading/ProgressDownLoading/DownLoadFullPackReward",
      "#YarvUpdateUI# The window has no child Panel/MessageBox/Bg/Button_3",
      "#YarvUpdateUI# The window has no child Panel/MiniGame",
  };
  EXPECT_EQ(Errors(), expected);
  const size_t errors = Errors().size();

  m_ui->SetMiniGame(true);
  // Above 0.9, so this also goes through hiding the mini game that is not there.
  m_ui->SetSlider_1(0.95f);
  m_ui->SetSlider_2(0.5f);
  m_ui->SetText(1, "gone", true);
  // Full progress and one call more than there are chests, to reach the opening of each one.
  for (int i = 0; i < 6; ++i) m_ui->ShowDownLoadFullPackReward(1);
  m_ui->SetDownLoadFullPackRewardActive(false);
  Info one;
  one.m_showType = 1;
  m_ui->SetMessageBoxCallBack(one);
  m_ui->SetStartCallBack([] {}, "tips");
  m_ui->ShowDownLoadUI();
  m_ui->SetStartDownloadUI();
  m_ui->SetDownLoadFinishUI();
  // Turns the window off and on again, which must not log the gaps a second time.
  m_root->SetActive(false);
  m_root->SetActive(true);
  Step(3);
  EXPECT_FLOAT_EQ(Bar(kBar1), 0.95f) << "the parts that are there still work";
  EXPECT_EQ(Errors().size(), errors) << "logged once, when the window was set up";
}

}  // namespace
}  // namespace yarv
