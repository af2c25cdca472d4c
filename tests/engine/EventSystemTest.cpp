// Clicks through the event system: the hit test and its topmost rule, delivery to buttons and
// listeners, and the cases in which a click does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/ImageHitTest.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

// A canvas at the origin and an event system, with helpers to add UI objects and to drive the
// pointer.
struct TapWindow {
  Engine e;
  SceneObject* canvas = e.CreateObject("Canvas");
  EventSystem* events = e.CreateObject("EventSystem")->AddComponent<EventSystem>();

  TapWindow() { canvas->AddComponent<Canvas>(); }

  // A UI object with a rectangle and an image, at a position relative to its parent.
  SceneObject* Ui(const char* name, SceneObject* parent, Vec2 pos, Vec2 size = {50, 20}) {
    SceneObject* obj = e.CreateObject(name);
    obj->GetTransform()->SetParent(parent->GetTransform(), false);
    obj->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
    obj->AddComponent<RectTransform>()->sizeDelta = size;
    obj->AddComponent<Image>();
    return obj;
  }
  Button* MakeButton(const char* name, SceneObject* parent, Vec2 pos, int& clicks) {
    auto* b = Ui(name, parent, pos)->AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  void Press(Vec2 p) {
    e.Inputs().SetPointer(p);
    e.Inputs().SetButton(0, true);
    e.Step(0.02f);
  }
  void Release(Vec2 p) {
    e.Inputs().SetPointer(p);
    e.Inputs().SetButton(0, false);
    e.Step(0.02f);
  }
  void Tap(Vec2 p) {
    e.Inputs().SetPointer(p);
    e.Inputs().SetButton(0, true);
    e.Inputs().SetButton(0, false);
    e.Step(0.02f);
  }
};

TEST(EventSystemTest, APressAndReleaseOverOneButtonClicksIt) {
  TapWindow w;
  int a = 0, b = 0;
  w.MakeButton("A", w.canvas, {100, 100}, a);
  w.MakeButton("B", w.canvas, {200, 100}, b);
  w.Tap({100, 100});
  w.Tap({210, 105});
  w.Tap({125, 110});  // the corner belongs to the rectangle
  w.Tap({125.5f, 100});
  w.Tap({150, 100});
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);

  w.Press({100, 100});
  w.e.Step(0.02f);
  w.Release({110, 95});  // held over frames, released over the same button
  EXPECT_EQ(a, 3);
  w.Press({100, 100});
  w.Release({200, 100});  // pressed on A, released on B
  w.Press({150, 100});
  w.Release({100, 100});  // pressed on nothing
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);

  // A release and a new press between two frames: the held press clicks, the new one follows.
  w.Press({100, 100});
  w.e.Inputs().SetButton(0, false);
  w.e.Inputs().SetButton(0, true);
  w.e.Step(0.02f);
  w.Release({100, 100});
  EXPECT_EQ(a, 5);
}

TEST(EventSystemTest, AnImageBelowItsAlphaThresholdLetsTheRayThrough) {
  TapWindow w;
  int back = 0, front = 0;
  SceneObject* under = w.MakeButton("Back", w.canvas, {100, 100}, back)->Object();
  SceneObject* over = w.MakeButton("Front", w.canvas, {100, 100}, front)->Object();
  auto* image = over->GetComponent<Image>();
  image->color.a = 0;
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), over);  // no threshold: every point hits
  ImageHitTest::Set(over, 0.01f);
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), under);
  image->color.a = 0.01f;
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), over);
  image->SetEnabled(false);
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), under);
  EXPECT_EQ(ImageHitTest::Set(nullptr, 1), nullptr);
}

TEST(EventSystemTest, TheTopmostObjectTakesTheHitAndTheClickGoesUpToItsHandler) {
  TapWindow w;
  int a = 0, b = 0;
  SceneObject* first = w.MakeButton("A", w.canvas, {100, 100}, a)->Object();
  SceneObject* second = w.MakeButton("B", w.canvas, {100, 100}, b)->Object();
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), second);  // the later sibling
  SceneObject* caption = w.Ui("Text", first, {0, 0});
  caption->AddComponent<Text>()->text = "A";
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), second);  // above A and all of its children
  second->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), caption);  // a child over its parent
  w.Tap({100, 100});
  EXPECT_EQ(a, 1);  // the caption has no handler: its button has
  EXPECT_EQ(b, 0);

  // A nested canvas with its own higher order wins over later siblings; without
  // overrideSorting it sorts with its parent canvas.
  SceneObject* popup = w.Ui("Popup", w.canvas, {100, 100});
  popup->GetTransform()->SetParent(w.canvas->GetTransform(), false);
  auto* nested = popup->AddComponent<Canvas>();
  nested->sortingOrder = 5;
  nested->overrideSorting = true;
  SceneObject* inPopup = w.Ui("InPopup", popup, {0, 0});
  SceneObject* later = w.Ui("Later", w.canvas, {100, 100});
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), inPopup);
  nested->overrideSorting = false;
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), later);

  // Root canvases: the higher order, then the one created later.
  SceneObject* other = w.e.CreateObject("Other");
  auto* otherCanvas = other->AddComponent<Canvas>();
  SceneObject* inOther = w.Ui("InOther", other, {100, 100});
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), inOther);
  otherCanvas->sortingOrder = -1;
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), later);
  // Positions and sizes are world ones: a scaled parent scales its children's rectangles.
  other->GetTransform()->SetLocalScale({2, 2, 1});
  otherCanvas->sortingOrder = 1;
  EXPECT_EQ(EventSystem::Raycast(w.e, {250, 220}), inOther);  // centre (200, 200), 100 x 40
  EXPECT_EQ(EventSystem::Raycast(w.e, {251, 220}), nullptr);
}

TEST(EventSystemTest, EveryHandlerOfTheObjectGetsTheClickEvenWhenOneThrows) {
  TapWindow w;
  SceneObject* picture = w.Ui("Picture", w.canvas, {300, 300}, {100, 100});
  SceneObject* caption = w.Ui("Caption", picture, {10, 10});
  caption->AddComponent<Text>();
  std::vector<std::string> calls;
  picture->AddComponent<ClickListener>()->onClick.AddListener([&](SceneObject* o) {
    calls.push_back("click " + o->Name());
    throw std::runtime_error("listener failed");
  });
  picture->AddComponent<PointerClickListener>()->onPointerClick.AddListener([&](const PointerEventData& d) {
    calls.push_back("pointer " + d.raycastObject->Name() + " " + d.pointerPress->Name() + " " +
                    std::to_string(static_cast<int>(d.position.x)));
  });
  w.Tap({312, 305});
  EXPECT_EQ(calls, (std::vector<std::string>{"click Picture", "pointer Caption Picture 312"}));
  EXPECT_EQ(w.e.Log().Count(LogLevel::Exception), 1u);

  calls.clear();
  EXPECT_EQ(EventSystem::Click(caption), picture);  // the direct entry: from the object's centre
  EXPECT_EQ(calls, (std::vector<std::string>{"click Picture", "pointer Caption Picture 310"}));
}

TEST(EventSystemTest, AClickDoesNothingOnHiddenOrDisabledButtonsOrWithoutAnEventSystem) {
  struct Parts {
    TapWindow& w;
    SceneObject* panel;
    Button* button;
  };
  struct Case {
    const char* name;
    std::function<void(Parts&)> setup;
    int want;  // clicks of the button and its listener, per click
  };
  const Case cases[] = {
      {"shown and interactable", [](Parts&) {}, 2},
      {"button object inactive", [](Parts& p) { p.button->Object()->SetActive(false); }, 0},
      {"parent inactive", [](Parts& p) { p.panel->SetActive(false); }, 0},
      {"not interactable", [](Parts& p) { p.button->interactable = false; }, 0},
      {"button component disabled", [](Parts& p) { p.button->SetEnabled(false); }, 0},
      {"canvas disabled", [](Parts& p) { p.w.canvas->GetComponent<Canvas>()->SetEnabled(false); }, 0},
      {"event system disabled", [](Parts& p) { p.w.events->SetEnabled(false); }, 0},
      {"event system object inactive", [](Parts& p) { p.w.events->Object()->SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapWindow w;
    SceneObject* panel = w.Ui("Panel", w.canvas, {0, 0}, {1000, 1000});
    int clicks = 0;
    Button* button = w.MakeButton("Button", panel, {100, 100}, clicks);
    button->Object()->AddComponent<ClickListener>()->onClick.AddListener([&](SceneObject*) { ++clicks; });
    Parts parts{w, panel, button};
    c.setup(parts);
    w.Tap({100, 100});
    EXPECT_EQ(clicks, c.want);
    EventSystem::Click(button->Object());
    EXPECT_EQ(clicks, 2 * c.want);
  }
}

TEST(EventSystemTest, OnlyTheCurrentEventSystemHandlesClicks) {
  TapWindow w;
  auto* spare = w.e.CreateObject("Spare")->AddComponent<EventSystem>();
  int clicks = 0;
  w.MakeButton("A", w.canvas, {100, 100}, clicks);
  EXPECT_EQ(EventSystem::Current(w.e), w.events);
  w.Tap({100, 100});
  EXPECT_EQ(clicks, 1);

  w.Press({100, 100});
  w.events->SetEnabled(false);  // the press goes with the system that saw it
  EXPECT_EQ(EventSystem::Current(w.e), spare);
  w.Release({100, 100});
  EXPECT_EQ(clicks, 1);
  w.Tap({100, 100});
  EXPECT_EQ(clicks, 2);
  spare->Object()->SetActive(false);
  EXPECT_EQ(EventSystem::Current(w.e), nullptr);
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 100}), w.canvas->GetTransform()->Child(0)->Object());
  EXPECT_EQ(EventSystem::Click(w.canvas->GetTransform()->Child(0)->Object()), nullptr);
  EXPECT_EQ(clicks, 2);
}

TEST(EventSystemTest, EachEngineAnswersItsOwnLiveEventSystem) {
  Engine first, second;
  auto* a = first.CreateObject("A")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(second), nullptr);
  auto* b = second.CreateObject("B")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(first), a);
  EXPECT_EQ(EventSystem::Current(second), b);
  auto* copy = first.Instantiate(*a->Object())->GetComponent<EventSystem>();
  first.Destroy(a->Object());
  first.Step(0);
  EXPECT_EQ(EventSystem::Current(first), copy);
  EXPECT_EQ(EventSystem::Current(second), b);
}

// The hit test keeps its table of screen boxes while only the world outside the canvases
// moves, and follows every change that moves or restructures what a canvas holds: a root
// canvas carried by a world object, the camera of a camera canvas, objects moved into and out
// of a canvas, a canvas added to or removed from an object, an object destroyed.
TEST(EventSystemTest, TheHitTestFollowsWhatMovesTheCanvasesAndNothingElse) {
  TapWindow w;
  SceneObject* card = w.Ui("Card", w.canvas, {0, 0});
  SceneObject* hero = w.e.CreateObject("Hero");
  w.e.Step(0.02f);
  EXPECT_EQ(EventSystem::Raycast(w.e, {0, 0}), card);
  const uint64_t before = Transform::CanvasChangeCount();
  hero->GetTransform()->SetLocalPosition({5, 5, 5});
  hero->AddComponent<Image>();
  w.e.Destroy(hero->GetComponent<Image>());
  w.e.Step(0.02f);
  EXPECT_EQ(Transform::CanvasChangeCount(), before) << "the world alone moved";
  EXPECT_EQ(EventSystem::Raycast(w.e, {0, 0}), card);

  // A root canvas below a world object moves with it.
  SceneObject* bar = w.e.CreateObject("HealthBar");
  bar->GetTransform()->SetParent(hero->GetTransform(), false);
  bar->AddComponent<Canvas>();
  SceneObject* fill = w.Ui("Fill", bar, {0, 0}, {10, 10});
  EXPECT_EQ(EventSystem::Raycast(w.e, {5, 5}), fill);
  hero->GetTransform()->SetLocalPosition({300, 300, 0});
  EXPECT_EQ(EventSystem::Raycast(w.e, {300, 300}), fill);
  EXPECT_EQ(EventSystem::Raycast(w.e, {5, 5}), card);

  // A camera canvas follows its camera's placement and view.
  SceneObject* camObj = w.e.CreateObject("UICamera");
  camObj->GetTransform()->SetPosition({0, 0, -100});
  auto* cam = camObj->AddComponent<Camera>();
  SceneObject* camRoot = w.e.CreateObject("CameraCanvas");
  auto* camCanvas = camRoot->AddComponent<Canvas>();
  camCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  camCanvas->worldCamera = Ref<Camera>(cam);
  camCanvas->sortingOrder = 10;
  SceneObject* badge = w.Ui("Badge", camRoot, {-500, -500}, {4, 4});
  auto at = [&] {
    const Vec3 s = cam->WorldToScreenPoint({-500, -500, 0});
    return Vec2{s.x, s.y};
  };
  EXPECT_EQ(EventSystem::Raycast(w.e, at()), badge);
  camObj->GetTransform()->SetPosition({-20, 0, -100});
  EXPECT_EQ(EventSystem::Raycast(w.e, at()), badge);
  cam->fieldOfView = 30;
  EXPECT_EQ(EventSystem::Raycast(w.e, at()), badge);

  // Into and out of a canvas, a canvas added and removed, an object destroyed.
  SceneObject* loose = w.e.CreateObject("Loose");
  loose->GetTransform()->SetLocalPosition({100, 0, 0});
  loose->AddComponent<RectTransform>()->sizeDelta = {10, 10};
  loose->AddComponent<Image>();
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 0}), nullptr);
  loose->GetTransform()->SetParent(w.canvas->GetTransform(), true);
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 0}), loose);
  loose->GetTransform()->SetParent(nullptr, true);
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 0}), nullptr);
  auto* own = loose->AddComponent<Canvas>();
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 0}), loose);
  w.e.Destroy(own);
  w.e.Step(0.02f);
  EXPECT_EQ(EventSystem::Raycast(w.e, {100, 0}), nullptr);
  w.e.Destroy(card);
  w.e.Step(0.02f);
  EXPECT_EQ(EventSystem::Raycast(w.e, {0, 0}), nullptr);
}

}  // namespace
}  // namespace engine
