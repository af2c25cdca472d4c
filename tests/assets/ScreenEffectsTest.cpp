// The jamming run on real time, the image effects' material inputs and the screen fade's black
// screen.
#include <gtest/gtest.h>

#include <vector>

#include "assets/ScreenEffects.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ImageEffect.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using GameUtilities::Graphic::ScreenJamming;

class ScreenEffectsTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // An effect without its registered shader logs an error and draws nothing, so both are
    // registered before a test adds one.
    engine::Shader::Register(ScreenJamming::kShader);
    engine::Shader::Register(UIBlackScreen::kShader);
    cam = E().CreateObject("cam")->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    engine::Shader::Reset();
    ClientTest::TearDown();
  }
  engine::Camera* cam = nullptr;
};

TEST_F(ScreenEffectsTest, JammingRisesThenFallsOnRealTimeAndRemovesItself) {
  auto* jam = cam->Object()->AddComponent<ScreenJamming>();
  // The component destroys itself, so the end of the run is read through the Ref and not through
  // `jam`.
  engine::Ref<ScreenJamming> ref(jam);
  E().Time().timeScale = 0;
  jam->Run(3.5f);
  // 0.7 s is a fifth of the 3.5 s run and the point where the rise ends; at time scale 0 only
  // unscaled time can have moved it.
  for (int i = 0; i < 7; ++i) E().Step(0.1f);
  EXPECT_NEAR(jam->m_lightFactor, 1.0f, 1e-4f);
  cam->Render();
  ASSERT_EQ(jam->blits().size(), 1u);
  const engine::BlitRecord& b = jam->blits()[0];
  EXPECT_EQ(b.shader, "Custom/Jamming");
  EXPECT_NEAR(b.floats.at("_LightFactor"), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(b.floats.at("_StretchPixelFactor"), 0.05f);
  EXPECT_FLOAT_EQ(b.floats.at("_WaveSpeed"), 10);
  EXPECT_NEAR(b.floats.at("_WaveFactor"), 20, 1e-4f);
  // 27 more steps bring the total to 3.4 s: still working, but the factor has fallen almost to 0.
  for (int i = 0; i < 27; ++i) E().Step(0.1f);
  ASSERT_TRUE(ref.get());
  EXPECT_TRUE(jam->m_working);
  EXPECT_LT(jam->m_lightFactor, 0.05f);
  E().Step(0.1f);
  E().Step(0.01f);  // past 3.5 s whatever the rounding of the 0.1 s steps
  EXPECT_FALSE(ref.get()) << "gone after 3.5 s of real time at time scale 0";
}

TEST_F(ScreenEffectsTest, BlackScreenBlitsItsWhiteFactorAndNeedsItsShader) {
  auto* black = cam->Object()->AddComponent<UIBlackScreen>();
  black->m_white = 0;
  cam->Render();
  ASSERT_EQ(black->blits().size(), 1u);
  EXPECT_EQ(black->blits()[0].floats.at("_White"), 0);
  black->SetEnabled(false);
  cam->Render();
  // `blits` keeps earlier records, so a count still at 1 means the second render added nothing.
  EXPECT_EQ(black->blits().size(), 1u) << "a disabled effect gets no image";

  engine::Shader::Reset();
  auto* jam = cam->Object()->AddComponent<ScreenJamming>();
  cam->Render();
  EXPECT_TRUE(jam->blits().empty());
  // The black screen is disabled by now, so only the jamming effect asks for a shader, and it logs
  // once.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"No shader Custom/Jamming"}));
}

TEST_F(ScreenEffectsTest, ScreenFadeDrawsThroughABlackScreenWhileItRuns) {
  auto* fade = cam->Object()->AddComponent<engine::ScreenFade>();
  fade->duration = 0.5f;
  auto blacks = [&] {
    std::vector<UIBlackScreen*> out;
    for (UIBlackScreen* b : cam->Object()->GetComponents<UIBlackScreen>())
      if (b->Enabled()) out.push_back(b);
    return out;
  };
  EXPECT_TRUE(blacks().empty());
  int completed = 0;
  fade->FadeOut([&] {
    ++completed;
    fade->FadeIn();  // the next fade, from the completion callback
  });
  ASSERT_EQ(blacks().size(), 1u);
  EXPECT_EQ(blacks()[0]->m_white, 0);
  engine::Ref<UIBlackScreen> first(blacks()[0]);
  // Three steps of 0.2 s pass the 0.5 s duration in the third one, whose callback starts the fade
  // in.
  for (int i = 0; i < 3; ++i) E().Step(0.2f);
  EXPECT_EQ(completed, 1);
  E().Step(0.01f);
  EXPECT_FALSE(first) << "removed when its fade ended";
  ASSERT_EQ(blacks().size(), 1u) << "the fade started in that frame has its own";
  EXPECT_TRUE(fade->IsFading());
  for (int i = 0; i < 3; ++i) E().Step(0.2f);
  EXPECT_TRUE(blacks().empty());

  fade->FadeOut();
  // Setting an alpha stops the fade just started. The check below does not filter by Enabled(), so
  // a black screen that was merely switched off would fail it.
  fade->SetAlpha(0);
  E().Step(0.01f);
  EXPECT_TRUE(cam->Object()->GetComponents<UIBlackScreen>().empty()) << "a stopped fade ends too";
}

}  // namespace
}  // namespace yarv
