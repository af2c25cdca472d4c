/*
 * Presses the buttons of a debug console and checks what they do to the quality settings, the
 * debug window and the player cache, then draws a star with the pointer to reach its gesture
 * recogniser. Console settings go in first and the console is created after them, because they
 * decide whether it registers buttons. One fixture runs on the bare client; the other starts the
 * asset manager and waits for the window manager, since the debug window hangs under its UI root.
 * Effects are read back from the engine's viewer, device settings and log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frame/GameModule.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "startup/YarvDebug.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/ClientTest.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

// Press finds a button by its label, so these must match the registered text exactly.
const std::string kShow = "开启调试窗口";
const std::string kHide = "关闭调试窗口";
const std::string kOnlineTime = "显示当前账号在线时间";

class YarvDebugTest : public testing::ClientTest {
 protected:
  // Configures before creating, as the buttons are registered during Create. The defaults turn the
  // setting on and the debug flag off, so the result does not depend on how the tests were built.
  YarvDebug* MakeConsole(bool enabledBySetting = true, bool debugBuild = false) {
    YarvDebug::ConfigureConsole(enabledBySetting, debugBuild);
    return YarvDebug::Create();
  }
  std::vector<std::string> Labels() { return E().Viewer().Labels(); }
  // Counts whole-text matches: the comparison gives 0 or 1, which is added up.
  size_t Count(const std::string& text) {
    size_t n = 0;
    for (const auto& e : Errors()) n += e == text;
    return n;
  }
};

// The console with a running window manager, whose UI root holds the debug window.
class YarvDebugWindowTest : public testing::AssetsTest {
 protected:
  // Scripts and bundles must be in place before the manager starts. The UI manager becomes ready
  // over several frames, so up to ten are run; a fatal failure here keeps the test body from
  // running.
  void SetUp() override {
    AssetsTest::SetUp();
    testing::UsePanelScripts();
    Pack(testing::UIRootBundles());
    ASSERT_TRUE(StartManager()->IsInitialized());
    UIManager* ui = UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  YarvDebug* MakeConsole() {
    YarvDebug::ConfigureConsole(true, false);
    return YarvDebug::Create();
  }
  size_t Count(const std::string& text) {
    size_t n = 0;
    for (const auto& e : Errors()) n += e == text;
    return n;
  }
  // The object starts inactive, so that a later active state can only come from the show button.
  engine::SceneObject* AddRuntimeDebug() {
    engine::SceneObject* go = E().CreateObject("RuntimeDebug");
    go->GetTransform()->SetParent(UIManager::Instance()->uiRootTrans(), false);
    go->SetActive(false);
    return go;
  }
};

TEST_F(YarvDebugTest, RegistersTheFourteenButtonsInOrder) {
  MakeConsole();
  const std::vector<std::string> want = {
      "关闭抗锯齿", "开启x2抗锯齿", "开启x4抗锯齿", "设置阴影分辨率非常高", "设置阴影分辨率高",
      "设置阴影分辨率中", "设置阴影分辨率低", "开阴影", "关阴影", "开启调试窗口",
      "关闭调试窗口", "显示当前账号在线时间", "测试等待界面", "关闭等待界面"};
  EXPECT_EQ(Labels(), want);
  ASSERT_EQ(YarvDebug::m_ListGesture().size(), 1u);
  // A five-line star has four corners between its lines, and each turns the pointer by 144
  // degrees, that is 180 minus the 36 of a tip.
  EXPECT_EQ(YarvDebug::m_ListGesture()[0].HitCount(), 4);
  EXPECT_FLOAT_EQ(YarvDebug::m_ListGesture()[0].TurnAngle(), 144);
}

// The button added first shares its label with one of the fourteen, so the total stays 14 and it
// keeps the front place. The console's own action would have set HardOnly, so All shows that it
// did not run.
TEST_F(YarvDebugTest, ALabelAlreadyInTheViewerKeepsItsOwnAction) {
  int pressed = 0;
  ASSERT_TRUE(E().Viewer().AddButton("开阴影", [&] { ++pressed; }));
  E().Dev().quality.shadows = engine::ShadowQuality::All;
  MakeConsole();
  EXPECT_EQ(Labels().size(), 14u);
  EXPECT_EQ(Labels().front(), "开阴影");
  E().Viewer().Press("开阴影");
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(E().Dev().quality.shadows, engine::ShadowQuality::All);
}

// The rows build on one another: each expects the settings left by the rows before it plus its own
// change. The medium resolution comes after the low one, so its value 1 is a visible change from
// 0.
TEST_F(YarvDebugTest, RenderSwitchesChangeTheQualitySettings) {
  MakeConsole();
  auto& q = E().Dev().quality;
  struct Case {
    const char* label;
    int32_t antiAliasing, shadowResolution;
    engine::ShadowQuality shadows;
    float shadowDistance;
  };
  using SQ = engine::ShadowQuality;
  // q refers to the live settings. The start values 8 and 40 differ from anything the
  // anti-aliasing and shadow switches write, so an unexpected write shows.
  q = {8, 1, SQ::All, 40};
  const Case cases[] = {
      {"开启x2抗锯齿", 2, 1, SQ::All, 40},          {"开启x4抗锯齿", 4, 1, SQ::All, 40},
      {"关闭抗锯齿", 0, 1, SQ::All, 40},            {"设置阴影分辨率非常高", 0, 3, SQ::All, 40},
      {"设置阴影分辨率高", 0, 2, SQ::All, 40},      {"设置阴影分辨率低", 0, 0, SQ::All, 40},
      {"设置阴影分辨率中", 0, 1, SQ::All, 40},      {"关阴影", 0, 1, SQ::Disable, 200},
      {"开阴影", 0, 1, SQ::HardOnly, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Stops at a failed press, because later rows need this row's result.
    ASSERT_TRUE(E().Viewer().Press(c.label));
    EXPECT_EQ(q.antiAliasing, c.antiAliasing);
    EXPECT_EQ(q.shadowResolution, c.shadowResolution);
    EXPECT_EQ(q.shadows, c.shadows);
    EXPECT_FLOAT_EQ(q.shadowDistance, c.shadowDistance);
  }
}

TEST_F(YarvDebugWindowTest, DebugWindowIsSearchedOnceAndAgainAfterItIsDestroyed) {
  YarvDebug* dbg = MakeConsole();
  // Hiding before anything was shown does nothing.
  E().Viewer().Press(kHide);
  EXPECT_TRUE(Errors().empty());

  // Without the window every press reports it.
  E().Viewer().Press(kShow);
  E().Viewer().Press(kShow);
  // Two presses give two errors: a failed search is not remembered, so a window created later can
  // still be found.
  EXPECT_EQ(Count("Can't find debugGo!!"), 2u);
  EXPECT_EQ(dbg->DebugGo(), nullptr);
  ClearLog();

  engine::SceneObject* go = AddRuntimeDebug();
  E().Viewer().Press(kShow);
  EXPECT_EQ(dbg->DebugGo(), go);
  EXPECT_TRUE(go->ActiveSelf());
  E().Viewer().Press(kHide);
  EXPECT_FALSE(go->ActiveSelf());

  // A second window of that name is not looked for while the first lives.
  engine::SceneObject* other = AddRuntimeDebug();
  E().Viewer().Press(kShow);
  EXPECT_EQ(dbg->DebugGo(), go);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_FALSE(other->ActiveSelf());

  // Destroyed at once and not at the end of a frame, because the next presses follow without a
  // step.
  E().DestroyImmediate(go);
  E().Viewer().Press(kHide);  // the remembered window is gone: nothing
  E().Viewer().Press(kShow);
  EXPECT_EQ(dbg->DebugGo(), other);
  EXPECT_TRUE(other->ActiveSelf());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(YarvDebugTest, OnlineTimeNeedsALoggedInPlayerAndCreatesNothing) {
  MakeConsole();
  E().Viewer().Press(kOnlineTime);
  EXPECT_FALSE(Singleton<ClientPlayerData>::Inited());  // the button does not create the cache

  ClientPlayerData::Instance();
  E().Viewer().Press(kOnlineTime);  // no player yet
  // The presses go through four stages: no cache, a cache without a player, a player without a
  // UUID, and a complete player. None may log an error or an exception.
  auto player = std::make_shared<Player>();
  ClientPlayerData::Instance()->SetPlayerData(player);
  E().Viewer().Press(kOnlineTime);  // no UUID yet
  player->UUID = "u-1";
  player->m_totalTime = 42;
  E().Viewer().Press(kOnlineTime);
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(YarvDebugTest, ConsoleButtonsOnlyInDebugBuildsOrWhenTheSettingIsOn) {
  struct Case {
    bool setting, debugBuild, buttons;
  };
  // Either flag alone is enough to enable the buttons.
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "setting " << c.setting << " debug " << c.debugBuild);
    YarvDebug::ConfigureConsole(c.setting, c.debugBuild);
    EXPECT_EQ(YarvDebug::ConsoleEnabled(), c.buttons);
  }
  YarvBaseSettings s;
  EXPECT_FALSE(s.m_EnableDebugConsole);
  YarvDebug::ConfigureConsole(s);
  // With the setting off by default, the outcome equals the build's own flag, so this holds in
  // debug and release builds alike.
  EXPECT_EQ(YarvDebug::ConsoleEnabled(), YarvDebug::kDebugBuild);

  // A release-like configuration with the setting off: the recogniser, but no buttons.
  MakeConsole(false, false);
  EXPECT_TRUE(Labels().empty());
  EXPECT_EQ(YarvDebug::m_ListGesture().size(), 1u);
}

TEST_F(YarvDebugTest, TheModuleStepsTheStarRecogniserEveryFrame) {
  YarvBaseSettings s;
  s.m_CreateGameEntry = false;
  auto* boot = E().CreateObject("Boot")->AddComponent<YarvBaseComponent>(s);
  YarvDebug::ConfigureConsole(false, false);
  YarvDebug::Create(boot->GetTransform());
  E().Step(0.02f);  // applies the registration

  auto& in = E().Inputs();
  engine::Vec2 p{600, 400};
  in.SetPointer(p);
  in.SetButton(0, true);
  E().Step(0.02f);
  // Five lines of 200 pixels, each heading 144 degrees less than the last. Five turns make 720
  // degrees, two full circles, so the pointer ends where it began. The tenth sample has no wobble,
  // so the next line starts exactly at the corner.
  float heading = 0;
  for (int line = 0; line < 5; ++line) {
    const float rad = heading * 3.14159265f / 180;
    const engine::Vec2 dir{std::cos(rad), std::sin(rad)};
    for (int k = 1; k <= 10; ++k) {
      // Half a pixel off the line every other sample, as a hand draws.
      const float wobble = k % 2 == 1 && k < 10 ? 0.5f : 0.0f;
      in.SetPointer(p + dir * (20.0f * static_cast<float>(k)) + engine::Vec2{-dir.y, dir.x} * wobble);
      E().Step(0.02f);
    }
    p = p + dir * 200.0f;
    heading -= 144;
  }
  // The button is released and one more frame is run before the log must hold exactly one callback
  // text.
  in.SetButton(0, false);
  E().Step(0.02f);
  EXPECT_EQ(E().Log().Texts(engine::LogLevel::Info), (std::vector<std::string>{"CallBack"}));
}

}  // namespace
}  // namespace yarv
