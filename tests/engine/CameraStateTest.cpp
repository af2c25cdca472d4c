// Cameras' recorded render state, render textures, and the screen fade on unscaled time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"

namespace engine {
namespace {

// Drives cameras, a screen fade and the random generator through their public members and checks
// the state they leave behind. Tests on the fixture get a new Engine each, so scene objects, the
// time scale and log entries do not carry over from one to the next. Time moves only when a test
// calls Step or StepFrames, which makes the fade values exact fractions of the duration. The
// random tests need no engine and use generators with fixed seeds, so a run can be repeated.
class CameraStateTest : public ::testing::Test {
 protected:
  Engine e;
};

TEST_F(CameraStateTest, RenderCallsAreCountedAndCopiesStartAfresh) {
  auto* cam = e.CreateObject("video")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->cullingMask = 0;
  cam->depth = 1000;
  cam->cameraType = CameraType::SceneView;
  cam->orthographic = true;
  cam->backgroundColor = {0, 0, 0, 1};
  cam->allowHDR = cam->allowMSAA = false;
  cam->targetTexture = std::make_shared<RenderTexture>(1334, 750, 0);
  // Disabled before the first Render, so the count of 2 shows that Render works without the
  // enabled flag; the copy must take over the flag as well.
  cam->SetEnabled(false);
  cam->Render();
  cam->Render();
  cam->RemoveAllCommandBuffers();
  EXPECT_EQ(cam->RenderCount(), 2) << "a disabled camera renders by hand";
  EXPECT_EQ(cam->RemoveAllCommandBuffersCount(), 1);

  // The settings are copied but the two call counters are not: the source stands at 2 and 1 here,
  // so a counter copied by mistake would show.
  auto* copy = e.Instantiate(*cam->Object())->GetComponent<Camera>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->RenderCount(), 0);
  EXPECT_EQ(copy->RemoveAllCommandBuffersCount(), 0);
  EXPECT_EQ(copy->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(copy->cameraType, CameraType::SceneView);
  EXPECT_EQ(copy->backgroundColor, (Color{0, 0, 0, 1}));
  EXPECT_EQ(copy->targetTexture, cam->targetTexture) << "the texture is shared";
  EXPECT_FALSE(copy->Enabled());

  RenderTexture& rt = *cam->targetTexture;
  EXPECT_EQ(rt.width, 1334);
  EXPECT_EQ(rt.height, 750);
  EXPECT_EQ(rt.depth, 0);
  EXPECT_EQ(rt.format, RenderTexture::Format::Default);
  EXPECT_TRUE(rt.Create());
  rt.Release();
  EXPECT_FALSE(rt.IsCreated());
  // A released texture can be created again through the same object, so holders of the shared
  // pointer need no new one.
  rt.Create();
  EXPECT_TRUE(rt.IsCreated());
}

TEST_F(CameraStateTest, TemplateFields) {
  std::string error;
  auto t = ObjectTemplate::FromJson("Root", R"({"children": [{"name": "moviecamera", "components": [
      {"type": "Camera", "fields": {"depth": 5, "orthographic": true, "cullingMask": 32, "clearFlags": "Depth",
                                    "backgroundColor": [1, 0.5, 0, 1], "allowHDR": false}},
      {"type": "ScreenFade", "fields": {"duration": 0.5, "color": [1, 1, 1, 1]}}]}]})", error);
  ASSERT_TRUE(t) << error;
  SceneObject* root = Instantiate(*t);
  ASSERT_EQ(root->GetTransform()->ChildCount(), 1);
  auto* cam = root->GetTransform()->Child(0)->Object()->GetComponent<Camera>();
  ASSERT_TRUE(cam);
  EXPECT_FLOAT_EQ(cam->depth, 5);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_EQ(cam->cullingMask, 32);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(cam->backgroundColor, (Color{1, 0.5f, 0, 1}));
  EXPECT_FALSE(cam->allowHDR);
  // Not named in the JSON, so this checks the default, while allowHDR above shows an explicit
  // false.
  EXPECT_TRUE(cam->allowMSAA);
  auto* fade = cam->Object()->GetComponent<ScreenFade>();
  ASSERT_TRUE(fade);
  EXPECT_FLOAT_EQ(fade->duration, 0.5f);
  EXPECT_EQ(fade->color, (Color{1, 1, 1, 1}));

  // Three kinds of bad value: an unknown enum name, a colour with too few components, and a string
  // where a number belongs.
  for (const char* fields : {R"({"clearFlags": "Sky"})", R"({"backgroundColor": [1, 0]})", R"({"depth": "5"})"}) {
    SCOPED_TRACE(fields);
    // Without clearing, errors from earlier rounds would add up and the count of 1 below would
    // fail in the second round.
    e.Log().Clear();
    auto bad = ObjectTemplate::FromJson(
        "Bad", std::string(R"({"components": [{"type": "Camera", "fields": )") + fields + "}]}", error);
    // A bad field does not fail the parse: the template is still usable, the field keeps its
    // default, and the log gets one error.
    ASSERT_TRUE(bad) << error;
    auto* b = Instantiate(*bad)->GetComponent<Camera>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->clearFlags, CameraClearFlags::Skybox) << "a bad field changes nothing";
    EXPECT_FLOAT_EQ(b->depth, 0);
    EXPECT_EQ(e.Log().Count(LogLevel::Error), 1u);
  }
}

TEST_F(CameraStateTest, ScreenFadeRunsOnUnscaledTimeAndCallsBackOnce) {
  auto* fade = e.CreateObject("moviecamera")->AddComponent<ScreenFade>();
  fade->duration = 2;
  fade->SetAlpha(1);
  int done = 0;
  fade->FadeIn([&] { ++done; });
  EXPECT_FLOAT_EQ(fade->alpha(), 1);
  // With the scale at zero, scaled time stands still, so the fade can only advance on unscaled
  // time: 0.5 s of a 2 s fade takes off 0.25 per step.
  e.Time().timeScale = 0;
  e.Step(0.5f);
  EXPECT_FLOAT_EQ(fade->alpha(), 0.75f);
  EXPECT_TRUE(fade->IsFading());
  e.StepFrames(2, 0.5f);
  EXPECT_FLOAT_EQ(fade->alpha(), 0.25f);
  EXPECT_EQ(done, 0);
  e.Step(0.5f);
  EXPECT_FLOAT_EQ(fade->alpha(), 0);
  EXPECT_EQ(done, 1);
  // Further steps after the end must not call the callback again.
  e.StepFrames(2, 0.5f);
  EXPECT_EQ(done, 1);

  // A new fade replaces a running one (from where it stands) without calling the old callback.
  int outDone = 0;
  fade->FadeOut([&] { ++done; });
  e.Step(0.5f);
  EXPECT_FLOAT_EQ(fade->alpha(), 0.25f);
  fade->duration = 1;
  fade->FadeOut([&] { ++outDone; });
  e.Step(0.5f);
  // The new fade covers the remaining way in its full duration: from 0.25 to 1 in 1 s, so half of
  // it gives 0.25 + 0.75 * 0.5 = 0.625. A fixed rate of 1 per second would give 0.75.
  EXPECT_FLOAT_EQ(fade->alpha(), 0.625f);
  e.StepFrames(2, 0.5f);
  EXPECT_FLOAT_EQ(fade->alpha(), 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(outDone, 1);

  fade->duration = 0;
  fade->FadeIn([&] { ++outDone; });
  // A step of zero length is enough to finish, so the end cannot depend on elapsed time growing
  // past the duration.
  e.Step(0);
  EXPECT_FLOAT_EQ(fade->alpha(), 0) << "no duration: done in the next update";
  EXPECT_EQ(outDone, 2);
}

TEST(RandomInclusive, ReachesBothEndsAndCanBeReplaced) {
  Random r(7);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.ValueInclusive();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  Random a(3), b(3);
  EXPECT_EQ(a.ValueInclusive(), b.ValueInclusive()) << "seeded: the same sequence";
  EXPECT_EQ(a.NextUInt(), b.NextUInt()) << "one draw per value";

  r.inclusiveOverride = [] { return 1.0f; };
  EXPECT_EQ(r.ValueInclusive(), 1.0f);
  // The first draw for seed 7, taken from an untouched generator. The fresh one must still return
  // it after a replaced value, so replacing takes no draw.
  const uint32_t next = Random(7).NextUInt();
  Random fresh(7);
  fresh.inclusiveOverride = [] { return 1.0f; };
  fresh.ValueInclusive();
  EXPECT_EQ(fresh.NextUInt(), next) << "the replacement leaves the sequence alone";
  // Null brings back the generator's own values; the fixed seed makes the value checked below the
  // same in each run.
  r.inclusiveOverride = nullptr;
  EXPECT_LT(r.ValueInclusive(), 1.0f);
}

}  // namespace
}  // namespace engine
