// The UI widgets: slider clamping, button listeners, the colour tween and widgets built from
// templates and copied by instantiation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/ObjectTemplate.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// Interpolated channels pick up rounding error, so they are compared with a tolerance of 0.00001.
// Values that must be hit exactly, such as the end colour of a tween, are compared with ==
// instead.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
         std::abs(a.a - b.a) < 1e-5f;
}

// One slider goes through the whole table, so each row starts from the bounds and value the row
// before it left. The setters clamp at each call, but the row's result depends on the last call,
// SetValue, with both new bounds already in place. With bounds 4 and 2, the value 9 ends at 4, the
// larger of the two.
TEST(SliderTest, ValueStaysWithinTheRangeAsValueAndBoundsChange) {
  Engine e;
  auto* s = e.CreateObject("s")->AddComponent<Slider>();
  EXPECT_EQ(s->MinValue(), 0);
  EXPECT_EQ(s->MaxValue(), 1);
  struct Case {
    const char* step;
    float min, max, value;  // set in this order
    float want;
  };
  const Case cases[] = {
      {"inside", 0, 1, 0.25f, 0.25f},
      {"below", 0, 1, -3, 0},
      {"above", 0, 1, 7, 1},
      {"wider range keeps an inside value", -10, 10, 5, 5},
      {"narrower range pulls the value in", -10, 2, 5, 2},
      {"bounds the wrong way round clamp between them", 4, 2, 9, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetValue(c.value);
    EXPECT_EQ(s->Value(), c.want);
  }
  // From 0..10 with value 5, lowering the maximum to 3 has to pull the value to 3 without another
  // SetValue call.
  s->SetMinValue(0);
  s->SetMaxValue(10);
  s->SetValue(5);
  s->SetMaxValue(3);  // a bound alone clamps again
  EXPECT_EQ(s->Value(), 3);
  // NaN compares false with everything, so a plain clamp can't be relied on to catch it. Both
  // setters must refuse it, keep the old state (value 3, minimum 0) and log one error each, which
  // makes the two errors counted below.
  s->SetValue(std::numeric_limits<float>::quiet_NaN());
  s->SetMinValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s->Value(), 3);
  EXPECT_EQ(s->MinValue(), 0);
  EXPECT_EQ(e.Log().Texts(LogLevel::Error).size(), 2u);
}

TEST(ButtonTest, ListenersAreAddedRemovedAndInvokedInOrder) {
  Engine e;
  auto* b = e.CreateObject("b")->AddComponent<Button>();
  std::vector<std::string> calls;
  // AddListener returns something that identifies the listener. It is kept here because the same
  // listener is added and removed again further down.
  auto first = b->onClick.AddListener([&] { calls.push_back("first"); });
  b->onClick.AddListener([&] {
    calls.push_back("second");
    b->onClick.RemoveAllListeners();  // the raise goes on with the listeners it started with
  });
  b->onClick.AddListener([&] { calls.push_back("third"); });
  // The second listener empties the list while Invoke is running, yet "third" must still be
  // called. Walking the live list would lose it or step through changed storage. The removal shows
  // in the count of 0 and in the next Invoke, which adds no call.
  b->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(b->onClick.ListenerCount(), 0u);
  b->onClick.Invoke();
  EXPECT_EQ(calls.size(), 3u);

  b->onClick.AddListener(first);
  b->onClick.AddListener([&] { calls.push_back("last"); });
  // RemoveListener reports whether it found the listener, so the second attempt returns false. The
  // Invoke after it reaches just the "last" lambda, which takes the call count from 3 to 4.
  EXPECT_TRUE(b->onClick.RemoveListener(first));
  EXPECT_FALSE(b->onClick.RemoveListener(first));
  b->onClick.Invoke();
  EXPECT_EQ(calls.back(), "last");
  EXPECT_EQ(calls.size(), 4u);
}

class ColorTweenTest : public ::testing::Test {
 protected:
  Engine e;
  // The initialiser uses e, and members are built in order of declaration, so e has to stay above
  // this line.
  Image* image = e.CreateObject("img")->AddComponent<Image>();
};

TEST_F(ColorTweenTest, StartsAfterTheDelayFromTheColourThenAndCompletesOnce) {
  int done = 0;
  auto t = DOColor(image, {0, 0, 0, 0}, 1);
  ASSERT_TRUE(t);
  // The setters are chained on the tween DOColor has already returned, so delay, easing and
  // callback must take effect when set after creation but before the first Step. Linear easing
  // makes the expected colours simple fractions of the elapsed time.
  t->SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  e.Step(0.25f);
  EXPECT_TRUE(Near(image->color, {1, 1, 1, 1}));
  image->color = {0, 1, 0, 1};  // changed during the delay: the fade starts from here
  e.Step(0.25f);                // the delay ends exactly: the start value
  EXPECT_TRUE(Near(image->color, {0, 1, 0, 1}));
  e.Step(0.25f);
  // A quarter of the one-second fade from {0, 1, 0, 1} to zero leaves 1 - 0.25 = 0.75 in green and
  // alpha. Elapsed() leaves the delay out: 1 second has been stepped by now (the 0.5 delay
  // included the first two steps), of which it counts 0.25.
  EXPECT_TRUE(Near(image->color, {0, 0.75f, 0, 0.75f}));
  EXPECT_FLOAT_EQ(t->Elapsed(), 0.25f);
  // Two more frames bring the fade to 0.75 of its second, so it isn't done. The 0.3 step then
  // overshoots to 1.05, which must be cut to the end: the target is compared exactly, and later
  // frames must not call the callback again.
  e.StepFrames(2, 0.25f);
  EXPECT_EQ(done, 0);
  e.Step(0.3f);  // past the end: exactly the target
  EXPECT_EQ(image->color, (Color{0, 0, 0, 0}));
  EXPECT_EQ(done, 1);
  e.StepFrames(3, 0.25f);
  EXPECT_EQ(done, 1);
}

TEST_F(ColorTweenTest, DelayLeftOverCountsAndPausedTimeDoesNotRunIt) {
  auto* raw = image->Object()->AddComponent<RawImage>();
  auto t = DOColor(raw, {0, 0, 0, 1}, 1);
  t->SetDelay(0.25f).SetEase(Ease::Linear);
  // With a time scale of 0 the four frames advance no game time. If the tween used unscaled time,
  // the full second stepped here would use up the 0.25 delay and most of the fade.
  e.Time().timeScale = 0;
  e.StepFrames(4, 0.25f);
  EXPECT_TRUE(Near(raw->color, {1, 1, 1, 1}));
  e.Time().timeScale = 1;
  // The part of a frame that outlasts the delay must go into the fade and not be dropped. The
  // channels going from 1 to 0 therefore read 1 - 0.0625 = 0.9375, while alpha stays 1 because
  // start and target agree.
  e.Step(0.3125f);  // 0.25 of delay, then 0.0625 of fade
  EXPECT_TRUE(Near(raw->color, {0.9375f, 0.9375f, 0.9375f, 1}));
}

TEST_F(ColorTweenTest, EndsSilentlyWhenTheGraphicGoes) {
  int done = 0;
  DOColor(image, {0, 0, 0, 1}, 1)->SetDelay(0.25f).OnComplete([&] { ++done; });
  DOColor(image, {0, 0, 0, 1}, 1)->OnComplete([&] { ++done; });
  // After 0.5 seconds both tweens are past their delay and midway: one is 0.25 into its fade, the
  // other 0.5. The 1.25 seconds stepped after the destroy would finish both, so a callback that
  // wrongly survives would show in done.
  e.StepFrames(2, 0.25f);
  e.Destroy(image->Object());
  e.StepFrames(5, 0.25f);
  EXPECT_EQ(done, 0);
  // The runner must drop tweens whose graphic is gone, not just stop calling them, or they would
  // pile up for as long as the engine runs.
  EXPECT_EQ(TweenRunner::Of(e).ActiveCount(), 0u);
  EXPECT_TRUE(e.Log().Texts(LogLevel::Error).empty());
  EXPECT_EQ(DOColor(nullptr, {}, 1), nullptr);
}

// A small window: canvas, event system, a button with a caption, a slider, a picture.
constexpr const char* kWindow = R"({
  "name": "Window",
  "components": [{"type": "engine.Canvas", "fields": {"sortingOrder": 7, "overrideSorting": true}}],
  "children": [
    {"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
    {"name": "Ok", "position": [100, 50, 0],
     "components": [
       {"type": "engine.RectTransform", "fields": {"anchoredPosition": [1, 2], "sizeDelta": [80, 30]}},
       {"type": "engine.Image", "fields": {"color": [1, 0, 0]}},
       {"type": "engine.Button", "fields": {"interactable": true}},
       {"type": "engine.ClickListener"}],
     "children": [{"name": "Text", "components": [
       {"type": "engine.RectTransform", "fields": {"sizeDelta": [80, 30]}},
       {"type": "engine.Text", "fields": {"text": "Ok", "color": [0, 0, 1, 0.5], "raycastTarget": false}}]}]},
    {"name": "Bar", "components": [{"type": "engine.Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 20}}]},
    {"name": "Picture", "components": [
      {"type": "engine.RawImage", "enabled": false, "fields": {"color": [0.5, 0.5, 0.5, 1]}},
      {"type": "engine.PointerClickListener"}]}
  ]})";

class WidgetTemplateTest : public ::testing::Test {
 protected:
  // Returns a value, so it can't use the ASSERT macros, which return without one. A parse error is
  // recorded here and the null pointer handed back, so callers have to assert on the result before
  // using it.
  std::shared_ptr<ObjectTemplate> Parse(const std::string& text) {
    std::string error;
    auto t = ObjectTemplate::FromJson("Window", text, error);
    EXPECT_TRUE(t) << error;
    return t;
  }
  // Run on both the instantiated template and its copy, so the two are held to the same values. A
  // failed ASSERT leaves this helper but not the test that called it.
  static void ExpectWindowFields(SceneObject* root) {
    ASSERT_TRUE(root);
    const Canvas* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, 7);
    EXPECT_TRUE(canvas->overrideSorting);
    Transform* t = root->GetTransform();
    SceneObject* ok = t->Find("Ok")->Object();
    ASSERT_TRUE(ok->GetComponent<Button>() && ok->GetComponent<ClickListener>());
    EXPECT_TRUE(ok->GetComponent<Button>()->interactable);
    // The template gives three colour numbers, and alpha is then filled in as 1. In the same way
    // the two numbers of anchoredPosition leave z at 0 in the check below.
    EXPECT_EQ(ok->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(RectTransform::Of(ok)->anchoredPosition3D, (Vec3{1, 2, 0}));
    EXPECT_EQ(RectTransform::Of(ok)->sizeDelta, (Vec2{80, 30}));
    const Text* caption = t->Find("Ok/Text")->Object()->GetComponent<Text>();
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Ok");
    EXPECT_EQ(caption->color, (Color{0, 0, 1, 0.5f}));
    EXPECT_FALSE(caption->raycastTarget);
    // The template asks for a value of 20 with a maximum of 10, so loading must clamp as the
    // setters do and end at 10.
    EXPECT_EQ(t->Find("Bar")->Object()->GetComponent<Slider>()->Value(), 10);
    EXPECT_EQ(t->Find("Bar")->Object()->GetComponent<Slider>()->MaxValue(), 10);
    const RawImage* picture = t->Find("Picture")->Object()->GetComponent<RawImage>();
    ASSERT_TRUE(picture && t->Find("Picture")->Object()->GetComponent<PointerClickListener>());
    EXPECT_FALSE(picture->Enabled());
    EXPECT_EQ(picture->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(root->GetComponentsInChildren<EventSystem>().size(), 1u);
  }
  Engine e;
};

TEST_F(WidgetTemplateTest, FieldsSurviveInstantiateButRuntimeListenersDoNot) {
  auto tpl = Parse(kWindow);
  ASSERT_TRUE(tpl);
  SceneObject* root = Instantiate(*tpl);
  ExpectWindowFields(root);
  EXPECT_TRUE(e.Log().Texts(LogLevel::Error).empty());

  SceneObject* ok = root->GetTransform()->Find("Ok")->Object();
  int clicks = 0;
  ok->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  ok->GetComponent<ClickListener>()->onClick.AddListener([&](SceneObject*) { ++clicks; });
  // The sprite is set at run time, not by the template, to show that a copy takes over the pointer
  // to an asset while it leaves listeners behind. Comparing the two shared pointers below tests
  // for the same Sprite object, not an equal one.
  ok->GetComponent<Image>()->sprite = std::make_shared<Sprite>();

  SceneObject* copy = e.Instantiate(*root);
  ExpectWindowFields(copy);
  SceneObject* copyOk = copy->GetTransform()->Find("Ok")->Object();
  EXPECT_EQ(copyOk->GetComponent<Button>()->onClick.ListenerCount(), 0u);
  EXPECT_EQ(copyOk->GetComponent<ClickListener>()->onClick.ListenerCount(), 0u);
  EXPECT_EQ(copyOk->GetComponent<Image>()->sprite, ok->GetComponent<Image>()->sprite);  // shared asset

  // The copy's button clicks on its own; the original's listeners stay with the original.
  int copyClicks = 0;
  copyOk->GetComponent<Button>()->onClick.AddListener([&] { ++copyClicks; });
  // Click returns the object that took the click. The copy's count rises to 1 and the original's
  // stays 0, which shows that the two buttons share no listener list.
  EXPECT_EQ(EventSystem::Click(copyOk), copyOk);
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(clicks, 0);
}

// Fields are applied all or none. Several rows pair a valid field with a bad one, such as the text
// "kept?" with a two-number colour, and the valid one must be discarded too. Other rows are
// well-formed JSON that the field can't hold: 1e300 exceeds a float and 5000000000 a 32-bit int.
// Bounds in the wrong order are refused here, although the slider's setters accept them.
TEST_F(WidgetTemplateTest, ABadFieldIsLoggedAndLeavesThatComponentAtItsDefaults) {
  struct Case {
    const char* component;
    const char* fields;
    const char* field;  // named in the error
  };
  const Case cases[] = {
      {"engine.Text", R"({"text": 5})", "text"},
      {"engine.Text", R"({"text": "kept?", "color": [1, 0]})", "color"},
      {"engine.Text", R"({"text": "kept?", "fontSize": 0})", "fontSize"},
      {"engine.Text", R"({"text": "kept?", "resizeTextMinSize": 30, "resizeTextMaxSize": 20})", "resizeTextMinSize"},
      {"engine.Image", R"({"color": [1, "x", 0]})", "color"},
      {"engine.Image", R"({"color": [1e300, 0, 0]})", "color"},
      {"engine.Canvas", R"({"sortingOrder": 5000000000})", "sortingOrder"},
      {"engine.Canvas", R"({"sortingOrder": 3, "overrideSorting": 1})", "overrideSorting"},
      {"engine.Slider", R"({"minValue": 2, "maxValue": 1, "value": 1.5})", "minValue"},
      {"engine.Button", R"({"interactable": "no"})", "interactable"},
      {"engine.RectTransform", R"({"sizeDelta": [1, 2, 3]})", "sizeDelta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " " + c.fields);
    // The log is shared by the rows, so it is cleared first. Otherwise the check for exactly one
    // error would count those of earlier rows.
    e.Log().Clear();
    auto tpl = Parse(std::string(R"({"components": [{"type": ")") + c.component + R"(", "fields": )" + c.fields +
                     "}]}");
    ASSERT_TRUE(tpl);
    SceneObject* obj = Instantiate(*tpl);
    ASSERT_TRUE(obj);
    const auto errors = e.Log().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The quotes are part of the search, so a field name can't match by being a piece of a longer
    // one.
    EXPECT_NE(errors[0].find(std::string("'") + c.field + "'"), std::string::npos) << errors[0];
    // Each object holds the one component its row names, so a single branch below applies per row
    // and the others are skipped.
    if (auto* t = obj->GetComponent<Text>()) {
      EXPECT_EQ(t->text, "");
    }
    if (auto* i = obj->GetComponent<Image>()) {
      EXPECT_EQ(i->color, (Color{1, 1, 1, 1}));
    }
    if (auto* cv = obj->GetComponent<Canvas>()) {
      EXPECT_EQ(cv->sortingOrder, 0);
    }
    if (auto* s = obj->GetComponent<Slider>()) {
      EXPECT_EQ(s->MaxValue(), 1);
    }
    if (auto* b = obj->GetComponent<Button>()) {
      EXPECT_TRUE(b->interactable);
    }
    if (auto* r = obj->GetComponent<RectTransform>()) {
      EXPECT_EQ(r->sizeDelta, (Vec2{100, 100}));
    }
    EXPECT_EQ(obj->Components().size(), 1u);  // still attached
  }
}

}  // namespace
}  // namespace engine
