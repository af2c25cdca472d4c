/*
 * Checks the frame rate counter, first by feeding it frame times directly and then through the
 * module loop with its on-screen label. A rate appears only when a half-second window closes. A
 * last test covers a module that never updates.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/FPSCounter.h"
#include "frame/FunctionModuleManager.h"
#include "frame/GameModule.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class FPSCounterTest : public testing::ClientTest {};

// The frame time fed in, the frames needed to close the window, the rate then reported and the
// time left over for the next window.
struct WindowCase {
  float frame;
  int framesToClose;
  int fps;
  float carried;
};

class FPSWindowTest : public testing::ClientTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(FPSWindowTest, WindowClosesAtHalfASecondAndCarriesTheExcess) {
  const WindowCase& c = GetParam();
  FPSCounter* counter = FPSCounter::Create();
  ASSERT_NE(counter, nullptr);
  // Stops one frame short of closing, so the rate must still be 0 with all frames so far counted.
  for (int i = 1; i < c.framesToClose; ++i) counter->ModuleUpdate(c.frame, c.frame);
  EXPECT_EQ(counter->Fps(), 0);
  EXPECT_EQ(counter->FrameCount(), c.framesToClose - 1);
  counter->ModuleUpdate(c.frame, c.frame);
  EXPECT_EQ(counter->Fps(), c.fps);
  EXPECT_EQ(counter->FrameCount(), 0);
  EXPECT_NEAR(counter->RateDuration(), c.carried, 1e-6);
}

// Four frames of 0.125 s fill the window exactly: 4 / 0.5 = 8, nothing carried. Two of 0.3 s make
// 0.6 s: 2 / 0.5 = 4, with 0.1 s carried.
INSTANTIATE_TEST_SUITE_P(Frames, FPSWindowTest,
                         ::testing::Values(WindowCase{0.125f, 4, 8, 0.0f}, WindowCase{0.3f, 2, 4, 0.1f}));

TEST_F(FPSCounterTest, CountsScaledTimeThroughTheModuleLoopAndDrawsWhenShown) {
  YarvBaseSettings s;
  s.m_CreateGameEntry = false;
  auto* boot = E().CreateObject("Boot")->AddComponent<YarvBaseComponent>(s);
  FPSCounter* counter = FPSCounter::Create(boot->GetTransform());
  E().Dev().display.SetNative(1000, 600);
  E().Time().timeScale = 0.5f;  // 0.1 s frames count 0.05 s each
  // The eleven frames left after registration are one more than the ten that make 0.5 s of scaled
  // time, and 10 / 0.5 = 20.
  E().StepFrames(12, 0.1f);     // the first frame applies the registration
  EXPECT_EQ(counter->Fps(), 20);
  EXPECT_TRUE(E().GuiPass().LastFrameLabels().empty());

  counter->m_showFPS = true;
  E().Step(0.1f);
  ASSERT_EQ(E().GuiPass().LastFrameLabels().size(), 1u);
  const auto& label = E().GuiPass().LastFrameLabels()[0];
  // The literal is split because the digits of 20 would otherwise be read as part of the hex
  // escape before them.
  EXPECT_EQ(label.text, "FPS\xEF\xBC\x9A" "20");
  EXPECT_EQ(label.rect, (engine::GuiRect{800, 0, 140, 100}));
  EXPECT_EQ(label.style.fontSize, 40);
}

TEST_F(FPSCounterTest, FunctionModuleManagerIsAnIdleModule) {
  FunctionModuleManager* m = FunctionModuleManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(FunctionModuleManager::Instance(), m);
  EXPECT_FALSE(m->EnableUpdate());
  EXPECT_EQ(m->Priority(), 0);
  m->SetPriority(5);
  EXPECT_EQ(m->Priority(), 5);
}

}  // namespace
}  // namespace yarv
