// The pointer event system beyond clicks: the hit-test filters, the event sequence of presses
// and drags, delivery under changes made by handlers, several fingers, 3D hits, and the test
// driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// A screen with one canvas, an event system and a driver that plays the user. The engine is
// declared first because the other members are built from it, and members are initialised in
// declaration order.
struct Window {
  Engine e;
  SceneObject* canvas = e.CreateObject("Canvas");
  EventSystem* events = e.CreateObject("EventSystem")->AddComponent<EventSystem>();
  UIDriver driver{e};

  Window() { canvas->AddComponent<Canvas>(); }

  // Adds an image that can be hit, placed by its centre relative to the parent: size 100 at x 100
  // covers 50 to 150. Later siblings lie on top, so the order of calls matters to the tests.
  SceneObject* Ui(const char* name, SceneObject* parent, Vec2 pos, Vec2 size = {100, 100}) {
    SceneObject* obj = e.CreateObject(name);
    obj->GetTransform()->SetParent(parent->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
    obj->AddComponent<RectTransform>()->sizeDelta = size;
    obj->AddComponent<Image>();
    return obj;
  }
};

// Takes downs (noting the object under the press) and ups only.
struct DownUpRecorder : Cloneable<DownUpRecorder>, IPointerDownHandler, IPointerUpHandler {
  std::vector<std::string> events;
  // Notes the object under the pointer, which may be a child of the one that handles the event.
  // The tests use this to tell the two apart.
  void OnPointerDown(const PointerEventData& d) override { events.push_back("down " + d.rawPointerPress->Name()); }
  void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
};

// Refuses every point left of x = 100.
struct RightHalfOnly : Cloneable<RightHalfOnly>, ICanvasRaycastFilter {
  // The tap in the filter test is at x 90, inside the images but left of this border, so the
  // filter refuses it.
  bool IsRaycastLocationValid(Vec2 p, Camera*) const override { return p.x >= 100; }
};

TEST(PointerEventsTest, HitTestFiltersDecideWhichObjectTakesTheTap) {
  struct Case {
    const char* name;
    std::function<void(Window&, SceneObject* back, SceneObject* front)> setup;
    const char* expected;  // "Back", "Front" or "" for nothing
  };
  // Back and Front cover the same square and Front is the later sibling. Without a change Front
  // takes the tap, and each setup alters one thing that may hand it to Back or to nobody.
  const std::vector<Case> cases = {
      {"later sibling on top", [](Window&, SceneObject*, SceneObject*) {}, "Front"},
      {"non-target passed through",
       [](Window&, SceneObject*, SceneObject* f) { f->GetComponent<Image>()->raycastTarget = false; }, "Back"},
      {"disabled graphic passed through",
       [](Window&, SceneObject*, SceneObject* f) { f->GetComponent<Image>()->SetEnabled(false); }, "Back"},
      {"group that does not block",
       [](Window&, SceneObject*, SceneObject* f) { f->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Back"},
      {"disabled ray caster of a nested canvas",
       [](Window&, SceneObject*, SceneObject* f) {
         // With a canvas of its own, Front depends on that canvas's ray caster. Turning it off
         // removes Front alone and leaves Back, on the root canvas, reachable.
         f->AddComponent<Canvas>();
         f->AddComponent<GraphicRaycaster>()->SetEnabled(false);
       },
       "Back"},
      {"disabled ray caster of the root canvas",
       [](Window& w, SceneObject*, SceneObject*) { w.canvas->AddComponent<GraphicRaycaster>()->SetEnabled(false); },
       ""},
      {"clip that excludes the point",
       [](Window& w, SceneObject*, SceneObject* f) {
         // The clip covers x and y from 250 to 350, which leaves out the tap. Reparenting with
         // true keeps Front in its place on screen, so only the clipping changes.
         SceneObject* clip = w.Ui("Clip", w.canvas, {300, 300});
         clip->AddComponent<RectMask2D>();
         f->GetTransform()->SetParent(clip->GetTransform(), true);
       },
       "Back"},
      {"clip that holds the point",
       [](Window& w, SceneObject*, SceneObject* f) {
         // Here the clip reaches from -100 to 300 and contains the tap. It is also an image lying
         // under its child, so Front has to win over it.
         SceneObject* clip = w.Ui("Clip", w.canvas, {100, 100}, {400, 400});
         clip->AddComponent<Mask>();
         f->GetTransform()->SetParent(clip->GetTransform(), true);
       },
       "Front"},
      {"refusing filter on the object",
       [](Window&, SceneObject*, SceneObject* f) { f->AddComponent<RightHalfOnly>(); }, "Back"},
      {"refusing filter above the object",
       [](Window& w, SceneObject*, SceneObject* f) {
         // The holder has no image of its own. Its filter still counts, because the filters of the
         // objects above a graphic are asked as well.
         SceneObject* holder = w.e.CreateObject("Holder");
         holder->GetTransform()->SetParent(w.canvas->GetTransform(), false);
         holder->AddComponent<RightHalfOnly>();
         f->GetTransform()->SetParent(holder->GetTransform(), true);
       },
       "Back"},
      {"earlier sibling on a canvas sorting higher",
       [](Window&, SceneObject* b, SceneObject*) {
         // The sorting order of 3 only matters with overrideSorting set. Together they lift Back
         // over its later sibling.
         auto* c = b->AddComponent<Canvas>();
         c->overrideSorting = true;
         c->sortingOrder = 3;
       },
       "Back"},
      {"root canvas created later, sorting lower",
       [](Window& w, SceneObject* b, SceneObject*) {
         // Back moves to a canvas that was created later but sorts at -1. The sorting order has to
         // outweigh creation, which leaves Front on top.
         SceneObject* other = w.e.CreateObject("Other");
         other->AddComponent<Canvas>()->sortingOrder = -1;
         b->GetTransform()->SetParent(other->GetTransform(), true);
       },
       "Front"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, so that no filter, clip or canvas carries over to the next.
    Window w;
    SceneObject* back = w.Ui("Back", w.canvas, {100, 100});
    SceneObject* front = w.Ui("Front", w.canvas, {100, 100});
    c.setup(w, back, front);
    SceneObject* hit = w.driver.ObjectAt({90, 100});
    EXPECT_EQ(hit ? hit->Name() : "", c.expected);
    // The tap reaches the same object.
    auto* rb = back->AddComponent<EventRecorder>();
    auto* rf = front->AddComponent<EventRecorder>();
    w.driver.TapAt({90, 100});
    const std::string tapped = !rf->events.empty() ? "Front" : !rb->events.empty() ? "Back" : "";
    EXPECT_EQ(tapped, c.expected);
  }
}

TEST(PointerEventsTest, ADragGivesTheFullSequenceAndTheDropTargetGetsTheDraggedObject) {
  Window w;
  std::vector<std::string> log;
  SceneObject* source = w.Ui("Source", w.canvas, {100, 100});
  SceneObject* target = w.Ui("Target", w.canvas, {400, 100});
  // Both recorders write to one log, which makes the order between source and target visible, such
  // as the drop reaching the target before the source's end of drag.
  source->AddComponent<EventRecorder>()->log = &log;
  target->AddComponent<EventRecorder>()->log = &log;
  // The pointer covers 300 units in three equal moves, to x 200, 300 and 400. The source ends at
  // 150 and the target starts at 350, so the middle move is over neither.
  ASSERT_TRUE(w.driver.DragTo("Canvas/Source", "Canvas/Target", 3));
  const std::vector<std::string> expected = {
      // The recorder is selectable: the press selects it.
      "Source enter", "Source select", "Source down", "Source potentialDrag",
      // First move (to x 200): off the source, past the threshold.
      "Source exit", "Source beginDrag", "Source drag",
      // Second (x 300): over nothing.
      "Source drag",
      // Third (x 400): over the target.
      "Target enter", "Source drag",
      // The release over the target: drop, end drag, up; no click away from the press.
      "Target drop Source", "Source endDrag", "Source up"};
  EXPECT_EQ(log, expected);

  // Back over the pressed object: a click follows the up.
  log.clear();
  // Two moves of 20 end at x 140, still on the source, which reaches to 150. It therefore gets its
  // own drop and, after the up, the click. The pointer was left on the target, hence the exit at
  // the start. No select appears, since the source is still selected.
  ASSERT_TRUE(w.driver.Drag("Canvas/Source", {40, 0}, 2));
  EXPECT_EQ(log, (std::vector<std::string>{"Target exit", "Source enter", "Source down", "Source potentialDrag",
                                           "Source beginDrag", "Source drag", "Source drag",
                                           "Source drop Source", "Source endDrag", "Source up", "Source click"}));
  // A move under the threshold is no drag.
  log.clear();
  // Five units stay below the drag threshold. The press announces a possible drag, but none
  // begins, so neither a drop nor an end of drag follows.
  ASSERT_TRUE(w.driver.Drag("Canvas/Source", {5, 0}, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"Source down", "Source potentialDrag", "Source up", "Source click"}));
}

TEST(PointerEventsTest, ADragStartedOnAButtonInsideADraggableListCancelsTheClick) {
  Window w;
  SceneObject* list = w.Ui("List", w.canvas, {200, 200}, {400, 400});
  auto* listRec = list->AddComponent<EventRecorder>();
  SceneObject* item = w.Ui("Item", list, {0, 0});
  int clicks = 0;
  // The button handles the click and not the drag, so drag events climb from it to the list.
  item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  ASSERT_TRUE(w.driver.Drag("Canvas/List/Item", {0, 30}, 3));
  // The pointer moves 30 from the item's centre and the item reaches 50, so the release is still
  // on the button. It is the drag that cancels the click, not leaving the item.
  EXPECT_EQ(clicks, 0);
  // The list takes the down and up of a press on its click-only item; its own up waits for the
  // release, since it is the dragged object.
  EXPECT_EQ(listRec->events, (std::vector<std::string>{"enter", "select", "down", "potentialDrag", "beginDrag", "drag",
                                                      "drag", "drag", "drop List", "endDrag", "up"}));
  listRec->events.clear();
  ASSERT_TRUE(w.driver.Tap("Canvas/List/Item"));
  // Without a drag the same press splits up: the click stays with the button, while down,
  // potential drag and up climb to the list.
  EXPECT_EQ(clicks, 1) << "the item keeps its click";
  EXPECT_EQ(listRec->events, (std::vector<std::string>{"down", "potentialDrag", "up"})) << "no click for the list";
}

TEST(PointerEventsTest, EachEventOfAPressGoesToItsOwnNearestHandler) {
  // Holder (down and up only) > Button (click only).
  Window w;
  SceneObject* holder = w.Ui("Holder", w.canvas, {200, 200}, {300, 300});
  auto* holderRec = holder->AddComponent<DownUpRecorder>();
  SceneObject* button = w.Ui("Button", holder, {0, 0});
  int clicks = 0;
  button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  ASSERT_TRUE(w.driver.Tap("Canvas/Holder/Button"));
  // The holder receives the down, although the object under the pointer, and so the name in the
  // record, is the button.
  EXPECT_EQ(holderRec->events, (std::vector<std::string>{"down Button", "up"}));
  EXPECT_EQ(clicks, 1);
  // The mouse press is looked up under pointer id -1. Its reference is cleared on release, so no
  // later event can refer to a finished press.
  EXPECT_EQ(w.events->PointerData(-1)->pointerPress.get(), nullptr) << "the press is over";

  // Released off the button: the holder still gets its up, the button no click.
  holderRec->events.clear();
  // Driven through the raw input instead of Tap, because the test has to look at the pointer's
  // data between the press and the release.
  w.e.Inputs().SetPointer({200, 200});
  w.e.Inputs().SetButton(0, true);
  w.e.Step(0.02f);
  EXPECT_EQ(w.events->PointerData(-1)->pointerPress.get(), holder) << "the down's object is the press";
  // At x 320 the pointer has left the button, which ends at 250, but is still on the holder, which
  // ends at 350. The up goes to the object that took the down, and the button's click is dropped.
  w.e.Inputs().SetPointer({320, 200});
  w.e.Inputs().SetButton(0, false);
  w.e.Step(0.02f);
  EXPECT_EQ(holderRec->events, (std::vector<std::string>{"down Button", "up"}));
  EXPECT_EQ(clicks, 1);
}

TEST(PointerEventsTest, EveryClickHandlerOfAButtonRunsAndHandlerChangesActFromTheNextEvent) {
  Window w;
  SceneObject* button = w.Ui("Button", w.canvas, {100, 100});
  std::vector<std::string> calls;
  button->AddComponent<Button>()->onClick.AddListener([&] { calls.push_back("button"); });
  button->AddComponent<ClickListener>()->onClick.AddListener([&](SceneObject*) { calls.push_back("listener"); });
  EventTriggerListener::Get(button)->onClick.AddListener([&](SceneObject* o) { calls.push_back("relay " + o->Name()); });
  // Get returns the component that is already there. A second call must not add another listener,
  // or the relay would be called twice for a click.
  EXPECT_EQ(EventTriggerListener::Get(button), button->GetComponent<EventTriggerListener>());
  ASSERT_TRUE(w.driver.Tap("Canvas/Button"));
  EXPECT_EQ(calls, (std::vector<std::string>{"button", "listener", "relay Button"}));

  // A handler that adds a handler: the new one hears the next click, not this one.
  calls.clear();
  SceneObject* other = w.Ui("Other", w.canvas, {400, 100});
  // Limits the handler to one addition. Without the flag the second tap would add a further
  // listener.
  bool added = false;
  other->AddComponent<ClickListener>()->onClick.AddListener([&](SceneObject* o) {
    calls.push_back("first");
    if (!added) {
      o->AddComponent<ClickListener>()->onClick.AddListener([&](SceneObject*) { calls.push_back("added"); });
      added = true;
    }
  });
  // The first tap gives "first" only, since the new listener arrives while that click is being
  // delivered. The second gives "first" and then "added".
  ASSERT_TRUE(w.driver.Tap("Canvas/Other"));
  ASSERT_TRUE(w.driver.Tap("Canvas/Other"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));

  // A handler that destroys its object: the object's other handlers get nothing more, and the
  // press has no up or click after a down that destroyed it.
  calls.clear();
  SceneObject* doomed = w.Ui("Doomed", w.canvas, {700, 100});
  doomed->AddComponent<ClickListener>()->onClick.AddListener([&](SceneObject* o) {
    calls.push_back("destroyer");
    // Destroy is called from inside the object's own click. The second listener on the same object
    // must already be skipped, although its component was there when the click started.
    w.e.Destroy(o);
  });
  doomed->AddComponent<ClickListener>()->onClick.AddListener([&](SceneObject*) { calls.push_back("after"); });
  ASSERT_TRUE(w.driver.Tap("Canvas/Doomed"));
  EXPECT_EQ(calls, (std::vector<std::string>{"destroyer"}));
  // Exceptions thrown by a handler would be logged, so a count of zero shows that the destruction
  // disturbed nothing during delivery.
  EXPECT_EQ(w.e.Log().Count(LogLevel::Exception), 0u);
}

TEST(PointerEventsTest, HoverEntersAndExitsAlongTheHierarchyAndScrollAndSelectionFollow) {
  Window w;
  std::vector<std::string> log;
  SceneObject* panel = w.Ui("Panel", w.canvas, {200, 200}, {300, 300});
  // The panel covers 50 to 350. A is centred at 150 and B at 250, each 40 wide, so the pointer
  // positions below hit one of them at a time.
  SceneObject* a = w.Ui("A", panel, {-50, 0}, {40, 40});
  SceneObject* b = w.Ui("B", panel, {50, 0}, {40, 40});
  for (SceneObject* o : {panel, a, b}) o->AddComponent<EventRecorder>()->log = &log;
  w.e.Inputs().SetPointer({150, 200});
  w.driver.Step();
  // Going straight from A to B stays within the panel. Only the child's exit and the other's enter
  // are expected, and none for the parent they share.
  w.e.Inputs().SetPointer({250, 200});
  w.driver.Step();
  w.e.Inputs().SetPointer({600, 600});
  // Scrolled while the pointer is over nothing, so no scroll may appear in the log. Enters run
  // from parent to child, and exits from child to parent.
  w.e.Inputs().AddScroll({0, 1});
  w.driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "A enter", "A exit", "B enter", "B exit", "Panel exit"}));

  log.clear();
  w.e.Inputs().SetPointer({250, 200});
  w.e.Inputs().AddScroll({0, 1});
  w.driver.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Panel enter", "B enter", "B scroll"}));

  // A press selects the nearest selectable; a press elsewhere moves the selection.
  log.clear();
  w.driver.TapAt({250, 200});
  EXPECT_EQ(w.events->currentSelectedGameObject(), b);
  w.driver.TapAt({150, 200});
  // The panel has a recorder too and could be selected, but the child under the pointer is nearer
  // and wins.
  EXPECT_EQ(w.events->currentSelectedGameObject(), a);
  // Matching on "select" also keeps the "deselect" entries. That shows the old object is let go
  // before the new one is selected.
  const std::vector<std::string> selection = [&] {
    std::vector<std::string> out;
    for (const auto& s : log)
      if (s.find("select") != std::string::npos) out.push_back(s);
    return out;
  }();
  EXPECT_EQ(selection, (std::vector<std::string>{"B select", "B deselect", "A select"}));
}

TEST(PointerEventsTest, SeveralFingersTapTheirOwnButtonsInOneFrame) {
  Window w;
  int left = 0, right = 0;
  w.Ui("Left", w.canvas, {100, 100})->AddComponent<Button>()->onClick.AddListener([&] { ++left; });
  w.Ui("Right", w.canvas, {400, 100})->AddComponent<Button>()->onClick.AddListener([&] { ++right; });
  // Both fingers go down and up together, so each needs its own press state. With shared state,
  // one tap would overwrite the other.
  EXPECT_TRUE(w.driver.TapFingers(std::vector<std::string_view>{"Canvas/Left", "Canvas/Right"}));
  w.driver.Step();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(w.e.Inputs().TouchCount(), 0);
  // A finger pressed on one and lifted over the other clicks neither.
  w.e.Inputs().SetTouch(3, {100, 100}, true);
  w.driver.Step();
  w.e.Inputs().SetTouch(3, {400, 100}, false);
  w.driver.Step(2);
  EXPECT_EQ(left + right, 2);
  // A path that leads to no object makes the tap return false, which lets a test notice a wrong
  // name.
  EXPECT_FALSE(w.driver.Tap("Canvas/Missing"));
}

TEST(PointerEventsTest, FingersLatchTheirPhasesPerFrame) {
  Engine e;
  Input& in = e.Inputs();
  // Writes each touch as "finger:phase" with the phase as a number, so that one string shows the
  // order, the ids and the phases of a frame.
  auto phases = [&] {
    std::string out;
    for (int32_t i = 0; i < in.TouchCount(); ++i) {
      const Touch t = in.GetTouch(i);
      out += std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + " ";
    }
    return out;
  };
  in.SetTouch(0, {10, 10}, true);
  e.Step(0.02f);
  EXPECT_EQ(phases(), "0:0 ");  // Began
  in.SetTouch(1, {50, 50}, true);
  // The up arrives before a frame has seen the down. The phases are spread over two frames, Began
  // in the next and Ended in the one after, so a quick tap is not lost.
  in.SetTouch(1, {50, 50}, false);  // down and up between two frames
  in.SetTouch(0, {15, 10}, true);
  e.Step(0.02f);
  EXPECT_EQ(phases(), "0:1 1:0 ");  // Moved, Began
  // The delta is the change since the previous frame: x went from 10 to 15.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{5, 0}));
  // No new input comes in for this frame. Finger 0 turns stationary and finger 1 delivers the end
  // that was held back.
  e.Step(0.02f);
  EXPECT_EQ(phases(), "0:2 1:3 ");  // Stationary, Ended
  in.SetTouch(0, {20, 10}, false);
  e.Step(0.02f);
  EXPECT_EQ(phases(), "0:3 ");
  // The last touch carries the position at which the finger was lifted, not the one from the frame
  // before.
  EXPECT_EQ(in.GetTouch(0).position, (Vec2{20, 10}));
  // An ended touch is listed for a single frame and then dropped.
  e.Step(0.02f);
  EXPECT_EQ(in.TouchCount(), 0);
  EXPECT_EQ(in.GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST(PointerEventsTest, ClicksReachModelsThroughAPerspectiveCameraUnlessTheUiCoversThem) {
  Window w;
  SceneObject* camObj = w.e.CreateObject("Camera");
  camObj->GetTransform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  // The physics ray caster on the camera is what turns pointer positions into 3D hits. The model
  // then gets pointer events as a UI object would.
  camObj->AddComponent<PhysicsRaycaster>();
  SceneObject* model = w.e.CreateObject("Model");
  model->GetTransform()->SetPosition({2, 1, 0});
  model->AddComponent<Collider>()->size = {1, 1, 1};
  auto* rec = model->AddComponent<EventRecorder>();
  // The tap position is computed from the model's world position, so the test does not depend on
  // the screen size or the field of view.
  const Vec3 s = cam->WorldToScreenPoint({2, 1, 0});
  const Vec2 p{s.x, s.y};
  RaycastResult hit;
  ASSERT_TRUE(EventSystem::RaycastTop(w.e, p, hit));
  EXPECT_EQ(hit.gameObject.get(), model);
  // The camera looks along +z from z -10, so it meets the front face of the unit box at z -0.5,
  // not its centre.
  EXPECT_NEAR(hit.worldPosition.z, -0.5f, 0.01f);
  w.driver.TapAt(p);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "select", "down", "potentialDrag", "up", "click"}));
  EXPECT_EQ(w.driver.ObjectAt({s.x + 200, s.y}), nullptr);
  // An overlay panel in front takes the tap.
  SceneObject* panel = w.Ui("Panel", w.canvas, p, {50, 50});
  // The panel is centred on the projected point, so the same tap now meets the UI first.
  EXPECT_EQ(w.driver.ObjectAt(p), panel);
  std::vector<RaycastResult> all;
  EventSystem::RaycastAll(w.e, p, all);
  ASSERT_EQ(all.size(), 2u);
  // The full list keeps the covered model and orders it behind the overlay. RaycastTop and the
  // taps rely on that order.
  EXPECT_EQ(all[0].gameObject.get(), panel);
  EXPECT_EQ(all[1].gameObject.get(), model);
}

TEST(PointerEventsTest, ScreenPointsMapIntoRectanglesOfCameraCanvases) {
  Window w;
  SceneObject* camObj = w.e.CreateObject("UICamera");
  camObj->GetTransform()->SetPosition({0, 0, -100});
  auto* cam = camObj->AddComponent<Camera>();
  SceneObject* root = w.e.CreateObject("CameraCanvas");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  // The canvas is drawn through this camera, so screen points have to be turned into rays by it
  // before they mean anything on the card.
  canvas->worldCamera = Ref<Camera>(cam);
  SceneObject* card = w.Ui("Card", root, {10, 5}, {20, 10});
  const auto p = w.driver.ScreenPointOf("CameraCanvas/Card");
  ASSERT_TRUE(p.has_value());
  // The canvas lies at the origin, so the card's centre at (10, 5) is also its world position, and
  // projecting that gives the expected screen point.
  const Vec3 expected = cam->WorldToScreenPoint({10, 5, 0});
  EXPECT_NEAR(p->x, expected.x, 0.01f);
  EXPECT_NEAR(p->y, expected.y, 0.01f);
  EXPECT_EQ(w.driver.ObjectAt(*p), card);
  Vec2 local;
  const Vec3 corner = cam->WorldToScreenPoint({19, 9, 0});
  // Local coordinates count from the card's centre: the world point (19, 9) minus (10, 5) is (9,
  // 4), just inside the half size of (10, 5).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*RectTransform::Of(card), {corner.x, corner.y},
                                                                      cam, local));
  EXPECT_NEAR(local.x, 9, 0.01f);
  EXPECT_NEAR(local.y, 4, 0.01f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*RectTransform::Of(card), {corner.x, corner.y}, cam));
  // The card spans x 0 to 20, so a point at 21 is outside by one unit, while its y is right on the
  // centre line.
  const Vec3 outside = cam->WorldToScreenPoint({21, 5, 0});
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*RectTransform::Of(card), {outside.x, outside.y}, cam));
}

}  // namespace
}  // namespace engine
