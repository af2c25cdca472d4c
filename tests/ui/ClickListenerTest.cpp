// The click listener under the event system, on stepped frames: the click interval and the
// touch rule, the non-interactable button, the press scale, failing callbacks and copies.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/ClickListener.h"

namespace yarv::testing {
namespace {

using engine::Vec3;

// Taps and holds buttons through the UI driver on frames of a fixed length, so that gaps between
// clicks and the length of a scale change can be set exactly. Callbacks made by Recorder store the
// object and parameter they receive in two lists that run in step; the tests read these to see
// whether a click ran and on whose behalf.
class ClickListenerTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    // Waits are made as one long frame of up to a second. The limit is raised so that such a frame
    // counts in full.
    E().Time().maximumDeltaTime = 10;
    driver = std::make_unique<engine::UIDriver>(E(), 0.01f);
    // Clear of the start of the clock: the first click needs 0.3 s since time 0.
    driver->Step(1, 1.0f);
  }

  // A button with a listener under the canvas, at a free spot.
  ClickListener* MakeButton(const std::string& name, float x = 100) {
    // Buttons are 80 wide, so several in one test need an x far enough apart for a tap to hit one
    // alone. The button field points to the one made last. No listener is added by hand: Get
    // supplies it.
    engine::SceneObject* obj = E().CreateObject(name);
    obj->GetTransform()->SetParent(canvas->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition({x, 100, 0});
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
    obj->AddComponent<engine::Image>();
    button = obj->AddComponent<engine::Button>();
    return ClickListener::Get(obj->GetTransform());
  }
  // Counts the calls and keeps the objects they received.
  ClickListener::VoidDelegate Recorder() {
    return ClickListener::VoidDelegate::Lambda([this](engine::SceneObject* o, Value p) {
      clicked.push_back(o);
      // A parameter that is no integer, such as an empty Value, is stored as -1, so both lists
      // keep the same length.
      params.push_back(p.Get<int32_t>().value_or(-1));
    });
  }
  void Press(const std::string& path) {
    // Leaves the button held, unlike a tap, so a test can look at the pressed state or change
    // something before Release. The path must name an existing object, as the point is used
    // without a check.
    E().Inputs().SetPointer(*driver->ScreenPointOf(path));
    E().Inputs().SetButton(0, true);
    driver->Step();
  }
  void Release() {
    E().Inputs().SetButton(0, false);
    driver->Step();
  }
  Vec3 ScaleOf(const std::string& path) { return driver->Find(path)->GetTransform()->LocalScale(); }

  engine::SceneObject* canvas = nullptr;
  engine::Button* button = nullptr;
  std::unique_ptr<engine::UIDriver> driver;
  std::vector<engine::SceneObject*> clicked;
  std::vector<int32_t> params;
};

TEST_F(ClickListenerTest, TheIntervalCountsFromTheLastTakenClick) {
  struct Case {
    float gap;
    size_t calls;
  };
  // The limit itself counts as passed: 0.30 s already lets the second click through, while 0.29 s
  // does not.
  for (const Case c : {Case{0.29f, 1}, Case{0.30f, 2}, Case{0.31f, 2}}) {
    clicked.clear();
    ClickListener* l = MakeButton("Btn");
    l->AddListener(Recorder(), Value(7));
    ASSERT_TRUE(driver->Tap("Canvas/Btn"));
    // The next tap's release comes two frames of 0.01 s after the wait.
    driver->Step(1, c.gap - 0.02f);
    ASSERT_TRUE(driver->Tap("Canvas/Btn"));
    EXPECT_EQ(clicked.size(), c.calls) << "gap " << c.gap;
    // Removed at once, so that the path Canvas/Btn finds the next round's button and not this one.
    // The second that follows keeps the rounds clear of each other's interval.
    E().DestroyImmediate(l->Object());
    driver->Step(1, 1.0f);
  }
  // The parameters are not cleared between rounds, so the first entry belongs to the very first
  // click.
  EXPECT_EQ(params.front(), 7);
}

TEST_F(ClickListenerTest, AMultiFingerTapRunsNothingButRestartsTheInterval) {
  ClickListener* l = MakeButton("Btn");
  l->AddListener(Recorder(), Value());
  const engine::Vec2 p = *driver->ScreenPointOf("Canvas/Btn");
  // The fingers are 5 apart, so both land on the button, which is 80 wide. The tap counts as two
  // touches on the same target.
  ASSERT_TRUE(driver->TapFingers(std::vector<engine::Vec2>{p, {p.x + 5, p.y}}));
  EXPECT_TRUE(clicked.empty());
  driver->Step(1, 0.2f);
  // More than a second has passed since the clock started, so this tap could be refused only
  // because the two-finger tap restarted the interval.
  ASSERT_TRUE(driver->TapFingers(std::vector<engine::Vec2>{p}));
  EXPECT_TRUE(clicked.empty()) << "0.2 s after the two-finger tap";
  driver->Step(1, 0.3f);
  ASSERT_TRUE(driver->TapFingers(std::vector<engine::Vec2>{p}));
  EXPECT_EQ(clicked.size(), 1u) << "one finger, after the interval";
}

TEST_F(ClickListenerTest, ANonInteractableButtonIgnoresClicksButStillScalesUp) {
  ClickListener* l = MakeButton("Btn");
  l->AddListener(Recorder(), Value());
  driver->Step();  // the first frame takes the resting scale (1, 1, 1)
  button->interactable = false;
  ASSERT_TRUE(driver->Tap("Canvas/Btn"));
  // Forcing a click skips the interval but not the check for an interactable button.
  l->ForceToRespondPointerDown();
  EXPECT_TRUE(clicked.empty());

  Press("Canvas/Btn");
  // Twenty frames of 0.01 s leave the scale change time to finish.
  driver->Step(20);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/Btn").x, 1.1f) << "pressed";
  Release();
  driver->Step(20);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/Btn").x, 1.1f) << "a release while not interactable leaves it enlarged";

  // Enabling again restores it.
  l->Object()->SetActive(false);
  l->Object()->SetActive(true);
  driver->Step(20);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/Btn").x, 1.0f);

  // So does a release while interactable; the click then runs.
  Press("Canvas/Btn");
  driver->Step(20);
  // Pressed while disabled, released while enabled: the state at the release decides, both for the
  // click and for the way back to the resting scale.
  button->interactable = true;
  Release();
  driver->Step(20);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/Btn").y, 1.0f);
  EXPECT_EQ(clicked.size(), 1u);
  // About 0.2 s after the last click, too early for a tap to count, yet the forced call runs.
  l->ForceToRespondPointerDown();
  EXPECT_EQ(clicked.size(), 2u) << "forced, without the interval";
}

TEST_F(ClickListenerTest, AThrowingCallbackIsLoggedAndTheRestRun) {
  ClickListener* l = MakeButton("Btn");
  std::vector<std::string> order;
  l->AddListener(ClickListener::VoidDelegate::Lambda([&](engine::SceneObject*, Value) {
                   order.push_back("first");
                   // Added during the walk: it runs in the same walk.
                   l->AddListener(ClickListener::VoidDelegate::Lambda(
                                      [&](engine::SceneObject*, Value) { order.push_back("added"); }),
                                  Value());
                   throw std::runtime_error("broken handler");
                 }),
                 Value());
  l->AddListener(ClickListener::VoidDelegate::Lambda([&](engine::SceneObject*, Value) { order.push_back("second"); }),
                 Value());
  ASSERT_TRUE(driver->Tap("Canvas/Btn"));
  // The callback added during the walk goes to the end of the list, after "second", and the walk
  // still reaches it. The exception stops neither of them.
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "added"}));
  // The exception is caught by the listener and logged once, with its message kept.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("broken handler"), std::string::npos);
  EXPECT_TRUE(Exceptions().empty()) << "nothing reached the event system";
}

TEST_F(ClickListenerTest, CopiesReportTheirOwnObjectOrTheOriginal) {
  ClickListener* original = MakeButton("Original", 100);
  original->AddListener(Recorder(), Value(1));
  original->AddListener(Recorder(), Value(2));
  ClickListener* copy = MakeButton("Copy", 300);
  ClickListener* guide = MakeButton("Guide", 500);
  // This callback is there to be replaced: if OnCopy added to the list, 99 would show up among the
  // parameters.
  copy->AddListener(Recorder(), Value(99));
  copy->OnCopy(original);
  guide->OnGuideCopy(original);
  EXPECT_EQ(copy->Events.Count(), 2u);

  ASSERT_TRUE(driver->Tap("Canvas/Copy"));
  driver->Step(1, 0.5f);
  ASSERT_TRUE(driver->Tap("Canvas/Guide"));
  ASSERT_EQ(clicked.size(), 4u);
  EXPECT_EQ(params, (std::vector<int32_t>{1, 2, 1, 2})) << "the copy's own callback was replaced";
  // The two kinds of copy differ in the object they hand to the callbacks: OnCopy passes the
  // copy's own, OnGuideCopy that of the original.
  EXPECT_EQ(clicked[0], copy->Object());
  EXPECT_EQ(clicked[1], copy->Object());
  EXPECT_EQ(clicked[2], original->Object());
  EXPECT_EQ(clicked[3], original->Object());
  // Runs the copied callbacks without any tap, so the count rises by two, from four to six.
  copy->Events.Invoke();
  EXPECT_EQ(clicked.size(), 6u);
  EXPECT_EQ(clicked[5], copy->Object());
}

TEST_F(ClickListenerTest, ScalesSetBeforeTheFirstFrameAreKept) {
  ClickListener* l = MakeButton("Btn");
  // Without this call the first frame would take the resting scale from the transform, (1, 1, 1).
  // The values differ from that and from each other, so each check shows which one was used.
  l->SetScale({2, 2, 2}, {3, 3, 3});
  driver->Step(20);
  EXPECT_EQ(l->mBeginScale, (Vec3{2, 2, 2}));
  EXPECT_EQ(l->mTargetScale, (Vec3{3, 3, 3}));
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/Btn").x, 1.0f) << "nothing is tweened before a press";
  Press("Canvas/Btn");
  driver->Step(20);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/Btn").x, 3.0f);
  Release();
  driver->Step(20);
  EXPECT_FLOAT_EQ(ScaleOf("Canvas/Btn").x, 2.0f);
}

TEST_F(ClickListenerTest, AScriptWiresAClickAndReceivesTheObjectAndItsParameter) {
  ClickListener* l = MakeButton("Btn");
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("button"), l->GetTransform());
  // The counter and the received values are globals, so the second chunk, run after the tap, can
  // read them.
  env.DoString<Value>(R"(
      local listener = yarv.ClickListener.Get(button)
      calls = 0
      listener:AddListener(function(clicked, param)
        calls = calls + 1
        got, gotParam = clicked, param
      end, "hero-7")
  )", "wire");
  ASSERT_TRUE(driver->Tap("Canvas/Btn"));
  const auto got = env.DoString<Value>("return calls, got, gotParam", "read");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 1);
  const auto clicked = got[1].Get<engine::Ref<engine::SceneObject>>();
  ASSERT_TRUE(clicked);
  // The script receives the engine object itself, so it can be compared by address.
  EXPECT_EQ(clicked->get(), l->Object());
  EXPECT_EQ(got[2].Get<std::string>(), "hero-7");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}


TEST_F(ClickListenerTest, AScriptJoinsACopysEventListAndSetsItsSoundKind) {
  ClickListener* original = MakeButton("Original", 100);
  original->AddListener(Recorder(), Value(1));
  ClickListener* copy = MakeButton("Copy", 300);
  copy->OnCopy(original);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("copy"), copy);
  env.DoString<Value>(R"(
      heard = 0
      kindBefore = copy.mClickAudioType
      copy.mClickAudioType = 2
      copy.Events:Add(function() heard = heard + 1 end)
  )", "join");
  EXPECT_EQ(copy->mClickAudioType, EnumCenter::ClickAudioType::ClikSound_Page);
  // One entry copied from the original and one added by the script.
  EXPECT_EQ(copy->Events.Count(), 2u);
  copy->Events.Invoke();
  const auto got = env.DoString<Value>("return heard, kindBefore", "read");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 1);
  EXPECT_EQ(got[1].AsNumber().value_or(-1), 0);
  // Recorder stored the original's parameter once, so the copied entry ran a single time.
  EXPECT_EQ(params, (std::vector<int32_t>{1})) << "the copied entry ran beside the script's";
}

}  // namespace
}  // namespace yarv::testing
