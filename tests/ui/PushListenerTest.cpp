// The press and drag relays under the event system, on stepped frames of scaled time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/PushListener.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::DragListener;
using YarvGame::UI::PushListener;

class PushListenerTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    engine::SceneObject* canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    E().Time().maximumDeltaTime = 10;
    driver = std::make_unique<engine::UIDriver>(E(), 0.01f);
    obj = E().CreateObject("Btn");
    obj->GetTransform()->SetParent(canvas->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition({100, 100, 0});
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
    obj->AddComponent<engine::Image>();
    push = obj->AddComponent<PushListener>();
    // The two handlers get different fixed values, 1 and 2, so a mixed-up parameter shows. Calls
    // are also counted per frame number, to catch two in one frame.
    push->SetDown(PushListener::VoidDelegate::Lambda([this](engine::Transform* t, Value p) {
                    EXPECT_EQ(t, obj->GetTransform());
                    EXPECT_EQ(p.Get<int32_t>(), 1);
                    downs.push_back(E().Time().time);
                    ++downsThisFrame[E().Time().frameCount];
                  }),
                  Value(1));
    // This SetUp belongs to the listener and sets the handler for the release; it is not the
    // fixture's.
    push->SetUp(PushListener::VoidDelegate::Lambda([this](engine::Transform*, Value p) {
                  EXPECT_EQ(p.Get<int32_t>(), 2);
                  ++ups;
                }),
                Value(2));
  }
  void Press() {
    // The pointer has to be over the button when the press is set, and the step lets the event
    // system see both.
    E().Inputs().SetPointer(*driver->ScreenPointOf("Canvas/Btn"));
    E().Inputs().SetButton(0, true);
    driver->Step();
  }
  void Release() {
    E().Inputs().SetButton(0, false);
    driver->Step();
  }
  // Holds for `seconds` in frames of `dt` (the press frame counts).
  void Hold(float seconds, float dt = 0.01f) {
    Press();
    // Adding 0.5 rounds the frame count, so a quotient just under a whole number does not lose a
    // frame. Holding 1 s at 0.01 gives 100 frames: one in Press and 99 here.
    driver->Step(static_cast<int>(seconds / dt + 0.5f) - 1, dt);
  }

  std::unique_ptr<engine::UIDriver> driver;
  engine::SceneObject* obj = nullptr;
  PushListener* push = nullptr;
  std::vector<double> downs;
  std::map<int64_t, int> downsThisFrame;
  int ups = 0;
};

// A press shorter than 0.2 s gives the release call alone; a longer one adds a single down call,
// since isLoop is off. Times are taken from the start of the hold because the clock runs on
// between the cases.
TEST_F(PushListenerTest, ALongPressCallsDownOnceAfterCurTime) {
  struct Case {
    float hold;
    size_t downs;
  };
  for (const Case c : {Case{0.1f, 0}, Case{1.0f, 1}}) {
    downs.clear();
    ups = 0;
    const double start = E().Time().time;
    Hold(c.hold);
    Release();
    EXPECT_EQ(downs.size(), c.downs) << "hold " << c.hold;
    EXPECT_EQ(ups, 1) << "hold " << c.hold;
    if (!downs.empty()) {
      EXPECT_NEAR(downs[0] - start, 0.2, 0.015);
    }
  }
}

TEST_F(PushListenerTest, ALoopingPressRepeatsAndSpeedsUpAfterThreeSeconds) {
  push->isLoop = true;
  const double start = E().Time().time;
  Hold(3.4f);
  // Every 0.2 s for the first 3 s, then every 0.02 s.
  size_t slow = 0;
  // Calls from 2.95 to 3.1 s are left unchecked, since the interval changes there. Slow calls fall
  // at 0.2, 0.4 and so on; a gap is counted by its later call, so 0.4 to 2.8 s makes 13.
  for (size_t i = 1; i < downs.size(); ++i) {
    const double gap = downs[i] - downs[i - 1];
    if (downs[i] - start < 2.95) {
      EXPECT_NEAR(gap, 0.2, 0.015) << i;
      ++slow;
    } else if (downs[i] - start > 3.1) {
      EXPECT_NEAR(gap, 0.02, 0.005) << i;
    }
  }
  EXPECT_EQ(slow, 13u) << "0.4 s to 2.8 s";
  EXPECT_GE(downs.size(), 30u);
  // Frames longer than the fast interval: one call per frame, never two.
  const size_t before = downs.size();
  driver->Step(10, 0.05f);
  EXPECT_EQ(downs.size(), before + 10);
  for (const auto& [frame, n] : downsThisFrame) EXPECT_EQ(n, 1) << "frame " << frame;
  Release();
  EXPECT_EQ(ups, 1);
}

// Disabling while held clears IsDown, and the later release is not answered. Destroying while held
// does answer, with one up call once the frame has run.
TEST_F(PushListenerTest, DisablingDropsThePressSilentlyAndDestroyingAnswersIt) {
  Hold(0.1f);
  obj->SetActive(false);
  driver->Step(30);
  Release();
  obj->SetActive(true);
  EXPECT_EQ(ups, 0);
  EXPECT_TRUE(downs.empty());
  EXPECT_FALSE(push->IsDown);

  Hold(0.1f);
  E().Destroy(obj);
  driver->Step();
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(downs.empty());
}

TEST_F(PushListenerTest, ACoolDownHoldsTheTimingAndTimeScaleZeroFreezesIt) {
  push->isLoop = true;
  // Replaces the fixture's handler. The first call starts a 2 s cool-down from inside the handler,
  // so the second comes 2 + 0.2 s later.
  push->SetDown(PushListener::VoidDelegate::Lambda([this](engine::Transform*, Value) {
                  downs.push_back(E().Time().time);
                  if (downs.size() == 1) {
                    push->needRetireTime = true;
                    push->retireTime = 2;
                  }
                }),
                Value());
  const double start = E().Time().time;
  Hold(3.0f);
  ASSERT_GE(downs.size(), 2u);
  EXPECT_NEAR(downs[0] - start, 0.2, 0.015);
  EXPECT_NEAR(downs[1] - downs[0], 2.2, 0.03) << "2 s of cool-down, then the next 0.2 s";
  push->needRetireTime = true;
  push->retireTime = 2;
  Release();
  EXPECT_EQ(ups, 1) << "a release during the cool-down still answers";

  downs.clear();
  push->needRetireTime = false;
  E().Time().timeScale = 0;
  // With time scale 0 the frames run but WaitTime stays 0, so the press is kept without being
  // answered. Once the scale is 1 again, 25 frames of 0.01 s make 0.25 s, enough for one call at
  // 0.2.
  Hold(2.0f);
  EXPECT_TRUE(downs.empty());
  EXPECT_TRUE(push->IsDown);
  EXPECT_FLOAT_EQ(push->WaitTime, 0);
  E().Time().timeScale = 1;
  driver->Step(25);
  EXPECT_EQ(downs.size(), 1u);
}

TEST_F(PushListenerTest, DragListenersPassTheirFixedParameterOrTheEventData) {
  DragListener* drag = DragListener::Get(obj->GetTransform());
  ASSERT_EQ(DragListener::Get(obj->GetTransform()), drag);
  std::vector<Value> got;
  // One handler records both events. DragParameter belongs to onDrag alone, so the begin event
  // still hands over its event data; the pointers kept in got are tested for their type and not
  // read through.
  auto record = DragListener::VoidDelegate::Lambda([&](Value v) { got.push_back(v); });
  drag->onDrag = record;
  drag->onBeginDrag = record;
  drag->DragParameter = Value(5);
  ASSERT_TRUE(driver->Drag("Canvas/Btn", {60, 0}, 4));
  ASSERT_GE(got.size(), 3u);
  EXPECT_TRUE(got[0].Get<const engine::PointerEventData*>()) << "begin drag without a parameter";
  for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].Get<int32_t>(), 5) << i;
  got.clear();
  drag->DragParameter = Value();
  ASSERT_TRUE(driver->Drag("Canvas/Btn", {60, 0}, 4));
  ASSERT_GE(got.size(), 2u);
  for (const Value& v : got) EXPECT_TRUE(v.Get<const engine::PointerEventData*>());
}

}  // namespace
}  // namespace yarv::testing
