// The controls driven through the event system: toggles and groups, slider and scrollbar
// values, the input field's events, and the scroll view's drags, coasting and springs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/ObjectTemplate.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// The scene the control tests share: an engine, a canvas, an event system and a driver that plays
// the user. The order of the members matters, since canvas and driver are both initialised from e.
struct Window {
  Engine e;
  SceneObject* canvas = e.CreateObject("Canvas");
  UIDriver driver{e};

  Window() {
    canvas->AddComponent<Canvas>();
    // The driver's taps and drags reach the controls through this component, so it must exist
    // before the first input.
    e.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }
  // Makes a child at pos, measured from its parent, which must not be null. The Image gives the
  // object something for the pointer to hit. For children of the canvas, pos is also the point in
  // pointer coordinates that tests aim at.
  SceneObject* Ui(const char* name, SceneObject* parent, Vec2 pos, Vec2 size = {100, 100}) {
    SceneObject* obj = e.CreateObject(name);
    obj->GetTransform()->SetParent(parent->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
    obj->AddComponent<RectTransform>()->sizeDelta = size;
    obj->AddComponent<Image>();
    return obj;
  }
};

TEST(ControlsTest, ToggleGroupSwitchesTheOldOffBeforeTheNewOnAndKeepsOneOnUnlessAllowed) {
  Window w;
  auto* group = w.canvas->AddComponent<ToggleGroup>();
  std::vector<std::string> log;
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "T" + std::to_string(i);
    // The centres are at x 100, 250 and 400, so the boxes of width 100 do not overlap and a tap
    // meets one toggle.
    SceneObject* obj = w.Ui(name.c_str(), w.canvas, {100.0f + 150 * i, 100});
    SceneObject* check = w.Ui("Check", obj, {0, 0}, {20, 20});
    // The mark lies over the middle of its toggle, so it must not take the pointer's hits there.
    check->GetComponent<Image>()->raycastTarget = false;
    auto* t = obj->AddComponent<Toggle>();
    t->graphic = Ref<Graphic>(check->GetComponent<Image>());
    t->SetGroup(group);
    // name is captured by value because it ends with each turn of the loop; log outlives the
    // toggles' use of it and can be held by reference.
    t->onValueChanged.AddListener([&log, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
    toggles.push_back(t);
  }
  ASSERT_TRUE(w.driver.Tap("Canvas/T0"));
  ASSERT_TRUE(w.driver.Tap("Canvas/T2"));
  EXPECT_EQ(log, (std::vector<std::string>{"T0 on", "T0 off", "T2 on"}));
  // A toggle shows its state by switching its graphic's object on and off, so that flag is what is
  // checked.
  EXPECT_FALSE(toggles[0]->graphic->Object()->ActiveSelf());
  EXPECT_TRUE(toggles[2]->graphic->Object()->ActiveSelf());

  // Without allowSwitchOff the last toggle on stays on, with no event.
  log.clear();
  ASSERT_TRUE(w.driver.Tap("Canvas/T2"));
  // Tries the same by code: the group's rule holds for SetIsOn as well as for taps.
  toggles[2]->SetIsOn(false);
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_TRUE(log.empty());
  group->allowSwitchOff = true;
  ASSERT_TRUE(w.driver.Tap("Canvas/T2"));
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(log, (std::vector<std::string>{"T2 off"}));

  // Setting the same state reports nothing; a toggle that is not interactable ignores taps.
  log.clear();
  toggles[1]->SetIsOn(false);
  toggles[1]->interactable = false;
  // The tap still returns true, since it does hit the object; it is the toggle that ignores it.
  ASSERT_TRUE(w.driver.Tap("Canvas/T1"));
  EXPECT_TRUE(log.empty());
  // A listener of the old toggle that throws does not stop the new one going on.
  toggles[2]->onValueChanged.AddListener([](bool on) {
    if (!on) throw std::runtime_error("listener failed");
  });
  toggles[2]->SetIsOn(true);
  // Switching T0 on first switches T2 off, and T2's listener throws at that point. The exception
  // is caught and logged once, and T0 still goes on.
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(w.e.Log().Count(LogLevel::Exception), 1u);
  // Possible because allowSwitchOff is still true from above; it leaves the group with nothing on.
  toggles[0]->SetIsOn(false);
  // Leaving the group frees it from the group's rule.
  toggles[1]->interactable = true;
  toggles[0]->SetIsOn(true);
  toggles[1]->SetGroup(nullptr);
  // Inside the group this would have switched T0 off.
  toggles[1]->SetIsOn(true);
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_EQ(group->ToggleCount(), 2u);
}

TEST(ControlsTest, AScrollbarPlacesItsHandleAlongItsAxis) {
  Window w;
  SceneObject* track = w.Ui("Track", w.canvas, {200, 100}, {1000, 20});
  auto* bar = track->AddComponent<Scrollbar>();
  SceneObject* handle = w.Ui("Handle", track, {0, 0}, {30, 30});
  auto* rect = RectTransform::Of(handle);
  bar->SetSize(0);
  bar->SetHandleRect(rect);
  // min and max are the anchors the handle should end up with, as fractions of the track.
  struct Case {
    Scrollbar::Direction direction;
    float size, value;
    Vec2 min, max;
  };
  using D = Scrollbar::Direction;
  // Along the axis the handle starts at value * (1 - size) and is size long: size 0.2 at value 1
  // gives 0.8..1. RightToLeft counts from the other end. The bar writes the anchors of its own
  // axis alone, so the rows depend on their order: the x of 0.4..0.6 in the last row is left over
  // from the row before it.
  for (const Case& c : std::vector<Case>{{D::LeftToRight, 0, 0.25f, {0.25f, 0.5f}, {0.25f, 0.5f}},
                                         {D::LeftToRight, 0.2f, 1, {0.8f, 0.5f}, {1, 0.5f}},
                                         {D::RightToLeft, 0.2f, 0.5f, {0.4f, 0.5f}, {0.6f, 0.5f}},
                                         {D::BottomToTop, 0.5f, 1, {0.4f, 0.5f}, {0.6f, 1}}}) {
    // Setting this field does not move the handle. The placing happens in the setters below, so
    // the direction must be in place before them.
    bar->direction = c.direction;
    bar->SetValue(c.value == 0.25f ? 0.3f : 0.25f);  // a change, so the handle is placed anew
    bar->SetSize(c.size);
    bar->SetValue(c.value);
    EXPECT_NEAR(rect->anchorMin.x, c.min.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMin.y, c.min.y, 1e-5f);
    EXPECT_NEAR(rect->anchorMax.x, c.max.x, 1e-5f);
    EXPECT_NEAR(rect->anchorMax.y, c.max.y, 1e-5f);
  }
  // Horizontal, size 0, value 0.995: the handle's centre is at 0.995 of the track.
  bar->direction = D::LeftToRight;
  bar->SetSize(0);
  bar->SetValue(0.995f);
  // With size 0 the whole track is travel, so the centre is (0.995 - 0.5) * 1000 = 495 from the
  // middle.
  EXPECT_NEAR(handle->GetTransform()->LocalPosition().x, (0.995f - 0.5f) * 1000, 0.01f);
  // A copy's handle is the copy's own.
  SceneObject* copy = w.e.Instantiate(*track, w.canvas->GetTransform());
  auto* copied = copy->GetComponent<Scrollbar>();
  ASSERT_TRUE(copied->handleRect());
  // The handle must hang below the copied track; a reference copied as it stands would let the
  // copy move the original's handle.
  EXPECT_EQ(copied->handleRect()->Object()->GetTransform()->Parent(), copy->GetTransform());
}

TEST(ControlsTest, SliderAndScrollbarClampAndReportOnlyRealChanges) {
  Window w;
  auto* slider = w.Ui("Slider", w.canvas, {200, 100}, {200, 20})->AddComponent<Slider>();
  auto* bar = w.Ui("Bar", w.canvas, {200, 300}, {20, 200})->AddComponent<Scrollbar>();
  bar->direction = Scrollbar::Direction::BottomToTop;
  std::vector<float> sliderValues, barValues;
  slider->onValueChanged.AddListener([&](float v) { sliderValues.push_back(v); });
  bar->onValueChanged.AddListener([&](float v) { barValues.push_back(v); });
  slider->SetMaxValue(10);
  // One input goes to both controls. The slider's range is 0..10 and the bar's is 0..1, so the
  // same input is clamped differently.
  struct Case {
    float in, sliderOut, barOut;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Repeated inputs test that an unchanged value is not reported again, also when it was clamped:
  // 25 twice gives one 10. NaN leaves the value as it was.
  for (const Case& c : std::vector<Case>{{4, 4, 1}, {4, 4, 1}, {-3, 0, 0}, {25, 10, 1}, {25, 10, 1}, {nan, 10, 1},
                                         {0.5f, 0.5f, 0.5f}}) {
    slider->SetValue(c.in);
    bar->SetValue(c.in);
    EXPECT_EQ(slider->Value(), c.sliderOut);
    EXPECT_EQ(bar->value(), c.barOut);
  }
  // Seven inputs leave four reports: the repeated 4, the repeated 25 and the NaN raise none.
  EXPECT_EQ(sliderValues, (std::vector<float>{4, 0, 10, 0.5f}));
  EXPECT_EQ(barValues, (std::vector<float>{1, 0, 1, 0.5f}));
  slider->SetMaxValue(0.25f);  // a bound that clamps the value reports it
  EXPECT_EQ(sliderValues.back(), 0.25f);

  // A press and a drag put the slider's value under the pointer (x 100..300 maps 0..0.25).
  slider->SetMaxValue(1);
  ASSERT_TRUE(w.driver.DragAt({150, 100}, {250, 100}, 2));
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  // The scrollbar moves by the drag over the travel the handle has (200 * (1 - 0.2) = 160).
  bar->SetValue(0);
  ASSERT_TRUE(w.driver.Drag("Canvas/Bar", {0, 80}, 4));
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
}

TEST(ControlsTest, TypedTextRaisesValueChangedThenEndEditEndsTheEdit) {
  Window w;
  SceneObject* obj = w.Ui("Name", w.canvas, {100, 100}, {200, 40});
  SceneObject* label = w.Ui("Label", obj, {0, 0}, {200, 40});
  auto* field = obj->AddComponent<InputField>();
  // The field displays its text through this component, which sits on a child object of its own.
  field->textComponent = Ref<Text>(label->AddComponent<Text>());
  std::vector<std::string> log;
  field->onValueChanged.AddListener([&](const std::string& t) { log.push_back("changed " + t); });
  field->onEndEdit.AddListener([&](const std::string& t) { log.push_back("end " + t); });
  // The driver reports false when there is no edit to end, and no event is logged for it.
  EXPECT_FALSE(w.driver.EndEdit("Canvas/Name"));  // nothing being edited
  ASSERT_TRUE(w.driver.Tap("Canvas/Name"));
  EXPECT_TRUE(field->isFocused());
  ASSERT_TRUE(w.driver.Type("Canvas/Name", "Ab"));
  ASSERT_TRUE(w.driver.Type("Canvas/Name", "c"));
  ASSERT_TRUE(w.driver.EndEdit("Canvas/Name"));
  // Each event carries the whole text and not just the new letters. The end of the edit is
  // reported once, after the changes.
  EXPECT_EQ(log, (std::vector<std::string>{"changed Ab", "changed Abc", "end Abc"}));
  EXPECT_EQ(label->GetComponent<Text>()->text, "Abc");
  EXPECT_FALSE(field->isFocused());
  // Losing the selection ends an edit too; a field that is not interactable takes no text.
  log.clear();
  // No tap is needed first: typing starts a new edit by itself and adds to the text that was kept,
  // giving Abcd.
  ASSERT_TRUE(w.driver.Type("Canvas/Name", "d"));
  // The point is well outside the field, which spans 0..200 by 80..120, so the tap takes the
  // selection away from it.
  w.driver.TapAt({600, 600});
  field->interactable = false;
  EXPECT_FALSE(w.driver.Type("Canvas/Name", "e"));
  EXPECT_EQ(log, (std::vector<std::string>{"changed Abcd", "end Abcd"}));
}

// A 200 x 200 view at (300, 300) over a 200 x 1000 content that starts with its top at the
// view's top.
struct ScrollView : Window {
  // Both pointers are set in the constructor. Window, the base, is built before them, so e and
  // canvas are ready to use there.
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  ScrollView() {
    SceneObject* view = Ui("View", canvas, {300, 300}, {200, 200});
    SceneObject* c = e.CreateObject("Content");
    c->GetTransform()->SetParent(view->GetTransform(), false);
    content = c->AddComponent<RectTransform>();
    // The anchors stretch along the view's top edge. The width is then the view's 200 plus a
    // sizeDelta of 0, and the height is the plain 1000. With the pivot at the top as well, an
    // anchored y of 0 means that both tops meet.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content);
    // Leaves vertical scrolling alone, so the tests can read one coordinate.
    scroll->horizontal = false;
  }
  // How far the content is scrolled: 0 at the top and 1000 - 200 = 800 at the bottom. It is
  // negative while the content is pulled below the view's top.
  float Y() const { return content->AnchoredPosition().y; }
};

TEST(ControlsTest, AFlickCoastsByTheDecelerationRateAndStops) {
  ScrollView v;
  v.driver.Step();
  std::vector<Vec2> values;
  v.scroll->onValueChanged.AddListener([&](Vec2 p) { values.push_back(p); });
  ASSERT_TRUE(v.driver.Swipe("Canvas/View", {0, 100}, 5));
  // Position and speed are read right after the release, before another frame changes them; the
  // next checks are relative to both.
  const float released = v.Y();
  const float speed = v.scroll->velocity().y;
  EXPECT_GT(speed, 100);
  // One frame of coasting: the speed falls by rate ^ dt and the content moves by it.
  v.driver.Step();
  const float dt = v.driver.dt;
  EXPECT_NEAR(v.scroll->velocity().y, speed * std::pow(0.135f, dt), 0.01f);
  // The move uses the speed after it has decayed in this frame, not the one at the release.
  EXPECT_NEAR(v.Y() - released, v.scroll->velocity().y * dt, 0.01f);
  v.driver.Step(600);
  // Multiplying by a rate only brings the speed closer to zero. An exact 0 needs a cut-off for
  // small speeds, and without one the position below would keep creeping.
  EXPECT_EQ(v.scroll->velocity().y, 0);
  const float stopped = v.Y();
  v.driver.Step(10);
  EXPECT_EQ(v.Y(), stopped);
  EXPECT_GT(stopped, released);
  ASSERT_FALSE(values.empty());
  // The last value reported must agree with where the content rests. Stopping at 200, for example,
  // would give 1 - 200 / 800 = 0.75.
  EXPECT_NEAR(values.back().y, 1 - stopped / 800, 1e-3f);  // y is 1 at the top
}

TEST(ControlsTest, AnElasticOverDragGivesWayAndSpringsBack) {
  ScrollView v;
  // Without inertia the release adds no coasting, so the way back is the work of the spring.
  v.scroll->inertia = false;
  // Dragging down past the top: the content follows less than the pointer.
  v.driver.DragAt({300, 300}, {300, 200}, 5);
  // Released: it springs back to the top.
  v.driver.Step(120);
  EXPECT_NEAR(v.Y(), 0, 0.01f);

  // Played by hand and not with DragAt, because the over-drag has to be read while the button is
  // still down.
  v.e.Inputs().SetPointer({300, 300});
  v.e.Inputs().SetButton(0, true);
  // The press needs a frame of its own at the starting point, so that the next frame sees the
  // pointer move 100 from there.
  v.driver.Step();
  v.e.Inputs().SetPointer({300, 200});
  v.driver.Step();
  // Y is negative below the top edge, so the sign is turned to get a distance.
  const float over = -v.Y();
  EXPECT_GT(over, 0);
  EXPECT_LT(over, 100);
  // The resistance grows with the distance. For a pull of 100 in a view 200 high, 100 * 0.55 / 200
  // + 1 = 1.275, and (1 - 1 / 1.275) * 200 is about 43.1.
  EXPECT_NEAR(over, (1 - 1 / (100 * 0.55f / 200 + 1)) * 200, 0.01f);
  v.e.Inputs().SetButton(0, false);
  v.driver.Step(120);
  EXPECT_NEAR(v.Y(), 0, 0.01f);

  // Clamped stops at the edge.
  v.scroll->movementType = ScrollRect::MovementType::Clamped;
  // The same drag as before, but the position is checked with no frames for a spring: the content
  // must not have left the edge.
  v.driver.DragAt({300, 300}, {300, 200}, 5);
  EXPECT_NEAR(v.Y(), 0, 1e-3f);
}

TEST(ControlsTest, NormalisedPositionRoundTripsAndRelaysMoveTheContent) {
  ScrollView v;
  EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 1, 1e-4f);
  for (float p : {0.0f, 0.25f, 0.5f, 1.0f}) {
    v.scroll->SetVerticalNormalizedPosition(p);
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), p, 1e-4f);
    // Position 1 is the top, so y runs the other way: p = 0.25 gives 0.75 * 800 = 600.
    EXPECT_NEAR(v.Y(), (1 - p) * 800, 0.05f);
  }
  // A scrollbar follows the position.
  auto* bar = v.Ui("Bar", v.canvas, {450, 300}, {20, 200})->AddComponent<Scrollbar>();
  // The normalised position grows upwards, so the bar has to run from bottom to top for the two
  // values to agree.
  bar->direction = Scrollbar::Direction::BottomToTop;
  v.scroll->verticalScrollbar = Ref<Scrollbar>(bar);
  // The bar was attached while the position was 1, and this change is what passes value and size
  // on to it.
  v.scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  // The handle's size is the visible part of the content: 200 / 1000.
  EXPECT_NEAR(bar->size(), 0.2f, 1e-4f);
  // Dragging the bar scrolls: up by 40 of its 160 of travel.
  v.driver.Step();
  ASSERT_TRUE(v.driver.Drag("Canvas/Bar", {0, 40}, 2));
  // The 40 dragged are a quarter of the travel of 160, added to the 0.5 it started from.
  EXPECT_NEAR(bar->value(), 0.75f, 1e-4f);
  EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 0.75f, 1e-3f);
  // Back to the middle, y = 400, which leaves room on both sides for the item's drag.
  v.scroll->SetVerticalNormalizedPosition(0.5f);

  // A relay on an item calls the scroll view's public drag handlers with its own events.
  struct Relay : Cloneable<Relay>, IBeginDragHandler, IDragHandler, IEndDragHandler {
    Ref<ScrollRect> target;
    void OnBeginDrag(const PointerEventData& d) override { target->OnBeginDrag(d); }
    void OnDrag(const PointerEventData& d) override { target->OnDrag(d); }
    void OnEndDrag(const PointerEventData& d) override { target->OnEndDrag(d); }
  };
  // The item lies 500 below the content's top. With 400 scrolled away it is 100 below the view's
  // top, right in the middle, where the driver can reach it.
  SceneObject* item = v.Ui("Item", v.content->Object(), {0, -500}, {100, 50});
  item->AddComponent<Relay>()->target = Ref<ScrollRect>(v.scroll);
  // Otherwise the content could coast on after the release and move by more than the 60 dragged.
  v.scroll->inertia = false;
  const float before = v.Y();
  ASSERT_TRUE(v.driver.Drag("Canvas/View/Content/Item", {0, 60}, 3));
  // From 400 the content ends at 460, well within 0..800, so there is no resistance and it follows
  // the pointer one to one.
  EXPECT_NEAR(v.Y() - before, 60, 0.01f);
}

TEST(ControlsTest, TemplatesWireControlsToTheirOwnCopies) {
  Window w;
  std::string error;
  auto t = ObjectTemplate::FromJson("Panel", R"({"components": [{"type": "engine.RectTransform"},
      {"type": "engine.ToggleGroup", "fields": {"allowSwitchOff": false}}],
    "children": [
      {"name": "A", "position": [100, 100, 0], "components": [{"type": "engine.RectTransform"},
        {"type": "engine.Image"},
        {"type": "engine.Toggle", "fields": {"isOn": true, "group": {"object": "", "component": "engine.ToggleGroup"}}}]},
      {"name": "B", "position": [300, 100, 0], "components": [{"type": "engine.RectTransform"},
        {"type": "engine.Image"},
        {"type": "engine.Toggle", "fields": {"group": {"object": "", "component": "engine.ToggleGroup"}}}]},
      {"name": "View", "position": [600, 300, 0], "components": [{"type": "engine.RectTransform"},
        {"type": "engine.Image"},
        {"type": "engine.ScrollRect", "fields": {"horizontal": false, "movementType": 2, "decelerationRate": 0.5,
          "content": {"object": "View/Content", "component": "engine.RectTransform"}}}],
        "children": [{"name": "Content", "components": [{"type": "engine.RectTransform",
          "fields": {"sizeDelta": [100, 400]}}]}]}
    ]})",
                                    error);
  ASSERT_TRUE(t) << error;
  SceneObject* first = Instantiate(*t, w.canvas->GetTransform());
  SceneObject* second = Instantiate(*t, w.canvas->GetTransform());
  // The template puts both copies in the same place. Moving this one up by 400 puts its B at (300,
  // 500), so the tap below hits it and not the first copy's.
  second->GetTransform()->SetLocalPosition({0, 400, 0});
  auto* scroll = second->GetTransform()->Find("View")->Object()->GetComponent<ScrollRect>();
  // The template's path to the content is resolved inside the copy it belongs to, so this view
  // must not scroll the first copy's content.
  EXPECT_EQ(scroll->content.get(), RectTransform::Of(second->GetTransform()->Find("View/Content")->Object()));
  EXPECT_EQ(scroll->decelerationRate, 0.5f);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);

  // Dereferences what Find returns, so the name must be a child that the template really has.
  auto toggle = [](SceneObject* root, const char* name) {
    return root->GetTransform()->Find(name)->Object()->GetComponent<Toggle>();
  };
  EXPECT_EQ(toggle(first, "A")->group(), first->GetComponent<ToggleGroup>());
  EXPECT_EQ(toggle(second, "B")->group(), second->GetComponent<ToggleGroup>());
  w.driver.TapAt({300, 500});  // the second copy's B
  EXPECT_TRUE(toggle(second, "B")->isOn());
  // A was on from the template and goes off because B shares its group. The first copy's A stays
  // on, which shows that the two groups are separate.
  EXPECT_FALSE(toggle(second, "A")->isOn());
  EXPECT_TRUE(toggle(first, "A")->isOn());
  EXPECT_FALSE(toggle(first, "B")->isOn());

  // A bad field leaves the component at its defaults and is logged.
  auto bad = ObjectTemplate::FromJson("Bad", R"({"components": [{"type": "engine.Scrollbar",
      "fields": {"value": 2}}]})",
                                      error);
  // The value of 2 is outside the bar's 0..1, but that does not fail the parse; it shows up when
  // the component is instantiated.
  ASSERT_TRUE(bad) << error;
  SceneObject* b = Instantiate(*bad);
  EXPECT_EQ(b->GetComponent<Scrollbar>()->value(), 0);
  // At least one error is asked for, since the log has not been cleared since the start of the
  // test.
  EXPECT_GE(w.e.Log().Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
