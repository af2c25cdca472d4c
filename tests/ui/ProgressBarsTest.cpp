// The progress bars on stepped frames: the two-layer preview, the wrapping bar, the queued
// segments and the fill laps with their sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/widgets/animation/ProgressBars.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;

class ProgressBarsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Caps a frame's delta time at 10 s, so the 0.1 and 0.25 s frames of these tests count in
    // full.
    E().Time().maximumDeltaTime = 10;
  }
  void TearDown() override {
    // Drops the bound sound function, whose lambda refers to a vector local to the test.
    hotfix::ClearAll();
    ClientTest::TearDown();
  }
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A filled image at `fill`.
  engine::Image* Filled(engine::Transform* t, float fill) {
    auto* img = t->Object()->AddComponent<engine::Image>();
    img->SetType(engine::Image::Type::Filled);
    img->SetFillAmount(fill);
    return img;
  }
  // The fill after each of `frames` frames of `dt`.
  std::vector<float> Run(engine::Image* img, int frames, float dt = 0.25f) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      E().Step(dt);
      out.push_back(img->FillAmount());
    }
    return out;
  }
};

TEST_F(ProgressBarsTest, DynamicBarWrapsThroughFullOrEmptyInTwoPhases) {
  struct Case {
    float from, to;
    bool add;
    std::vector<float> want;  // per frame of 0.25 s; effectTime 0.5
  };
  // A phase takes 0.5 s, two frames: 0.7 climbs by 0.15 a frame to 1, one frame shows the jump to
  // 0, and 0.15 a frame leads up to 0.3. A target of 1 ends at 0 after the wrap, and a target
  // above 1 leaves the bar where it is.
  const Case cases[] = {
      {0.7f, 0.3f, true, {0.85f, 1.0f, 0.0f, 0.15f, 0.3f, 0.3f}},
      {0.3f, 0.7f, false, {0.15f, 0.0f, 1.0f, 0.85f, 0.7f, 0.7f}},
      {0.5f, 1.0f, true, {0.75f, 1.0f, 0.0f, 0.0f}},
      {0.4f, 1.2f, true, {0.4f, 0.4f}},
  };
  for (const auto& c : cases) {
    engine::Transform* t = Node("Bar");
    engine::Image* img = Filled(t, c.from);
    UIComponents::SetDynamicProgressBar(t, c.to, c.add);
    const auto got = Run(img, static_cast<int>(c.want.size()));
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-5) << c.from << "->" << c.to << " #" << i;
    E().DestroyImmediate(t->Object());
  }
}

TEST_F(ProgressBarsTest, QueuedSegmentsRunInOrderAndALowerOneGoesIdle) {
  engine::Transform* t = Node("Bar");
  engine::Image* img = Filled(t, 0);
  // The first frame of a segment shows its start value, then 0.5 is covered in four frames of
  // 0.125. A target of 0 runs up to full first and drops to empty in the frame after, so the list
  // ends 1.0, 0.
  UIComponents::NewProgressDynamicAdd(t, 0.5f, 1);
  UIComponents::NewProgressDynamicAdd(t, 0, 1);
  const auto got = Run(img, 11);
  const std::vector<float> want = {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f, 0};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;
  EXPECT_FALSE(t->Object()->GetComponent<NewProgressDynamicAdd>()->needUpdate);

  img->SetFillAmount(0.6f);
  // 0.4 lies below the current 0.6 and is not 0, so the segment is dropped: the fill holds and
  // needUpdate goes back to false.
  UIComponents::NewProgressDynamicAdd(t, 0.4f, 1);
  for (float f : Run(img, 4)) EXPECT_FLOAT_EQ(f, 0.6f);
  EXPECT_FALSE(t->Object()->GetComponent<NewProgressDynamicAdd>()->needUpdate);
}

TEST_F(ProgressBarsTest, PreviewLayerRunsToTheNewValueWhileTheCurrentOneStays) {
  engine::Transform* bar = Node("Bar");
  engine::Image* current = Filled(Node("Item", bar), 0);
  engine::Image* preview = Filled(Node("Item1", bar), 0.4f);
  UIComponents::SetProccessBarCurValue(bar, 0.4f);
  UIComponents::SetProccessBarPlusValue(bar, 0.7f);
  const auto got = Run(preview, 5, 0.1f);
  EXPECT_NEAR(got[3], 0.7f, 1e-5) << "0.4 s";
  EXPECT_FLOAT_EQ(got[4], 0.7f);
  EXPECT_FLOAT_EQ(current->FillAmount(), 0.4f);
  UIComponents::SetProccessBarCurValue(bar, 1.5f);
  EXPECT_FLOAT_EQ(current->FillAmount(), 1.0f);
}

TEST_F(ProgressBarsTest, PlainBarDrivesItsScrollbar) {
  engine::Transform* t = Node("Bar");
  auto* bar = Node("Scrollbar", t)->Object()->AddComponent<engine::Scrollbar>();
  bar->SetValue(0.9f);
  // The node has no image yet: the call adds one, makes it filled, and passes the value on to the
  // child's scrollbar, replacing 0.9.
  UIComponents::SetProgressBarValue(t, 0.25f);
  auto* img = t->Object()->GetComponent<engine::Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->type, engine::Image::Type::Filled);
  EXPECT_FLOAT_EQ(img->FillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(ProgressBarsTest, AutoFillPlaysItsLapsWithSounds) {
  std::vector<int32_t> sounds;
  // Takes the place of the sound call and keeps its first argument; one that is not an int32 is
  // stored as -1 and fails the comparison.
  hotfix::Bind("UIComponents.PlayClickSound", [&sounds](Values a) {
    sounds.push_back(a[0].Get<int32_t>().value_or(-1));
    return Value{};
  });
  for (bool autoPlay : {true, false}) {
    sounds.clear();
    engine::Transform* t = Node("Fill");
    engine::Image* img = Filled(t, 0.9f);
    // The object is inactive while the component is added and its fields are set, so activation
    // starts it with the final values.
    t->Object()->SetActive(false);
    auto* fill = t->Object()->AddComponent<NewAutoFillAmount>();
    fill->StartValue = 0.2f;
    fill->EndValue = 0.5f;
    fill->Circle = 2;
    fill->autoPlay = autoPlay;
    t->Object()->SetActive(true);
    if (!autoPlay) {
      Run(img, 40, 0.1f);
      EXPECT_FLOAT_EQ(img->FillAmount(), 0.9f);
      EXPECT_TRUE(sounds.empty());
      break;
    }
    EXPECT_FLOAT_EQ(img->FillAmount(), 0.2f);
    Run(img, 10, 0.1f);
    EXPECT_TRUE(sounds.empty()) << "the 1 s delay";
    // Laps of 0.48 s each, then 0.3 s from empty to 0.5.
    Run(img, 22, 0.1f);
    // Two laps give the pair 10028, 10036 each and the closing run to 0.5 gives 10028 alone, 2 x 2
    // + 1 = 5 calls. That takes 2 x 0.48 + 0.3 = 1.26 s, well inside the 2.2 s stepped here.
    EXPECT_EQ(sounds, (std::vector<int32_t>{10028, 10036, 10028, 10036, 10028}));
    EXPECT_NEAR(img->FillAmount(), 0.5f, 1e-5);
    EXPECT_EQ(fill->Circle, 0);
  }
}

}  // namespace
}  // namespace yarv::testing
