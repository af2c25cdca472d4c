// The tutorial's guide tools on stepped frames: the button copy's follow states, placement, scale,
// layer and copy mode, the handlers a press on the copy runs, the tip bubble's timing, and the
// hole mask's mesh, refresh rule and hits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "frame/CommonGlobal.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/ClientTest.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/GuideTools.h"
#include "ui/widgets/controls/ToggleWidgets.h"
#include "ui/widgets/visuals/HoleMaskAndDigits.h"

namespace yarv::testing {
namespace {

using engine::Vec2;
using engine::Vec3;
using State = GuideButtonSynchronization::EState;

// Gives each test a canvas, an event system and a driver for simulated presses. The follower
// itself is a plain object in most tests: nothing calls its Update except the test, so each call
// stands for one frame.
class GuideToolsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    // Raises the cap on a frame's length so that the one-second step below is not cut short.
    E().Time().maximumDeltaTime = 10;
    driver = std::make_unique<engine::UIDriver>(E(), 0.01f);
    driver->Step(1, 1.0f);  // clear of the click interval at time 0
  }
  // A UI object: a rectangle of `size` at `at`, with an image unless `image` is false.
  engine::SceneObject* Ui(const std::string& name, engine::SceneObject* parent, Vec3 at = {}, Vec2 size = {40, 20},
                          bool image = true) {
    engine::SceneObject* o = E().CreateObject(name);
    // With no parent given the object goes directly under the canvas, so its local position is
    // also its position there.
    o->GetTransform()->SetParent((parent ? parent : canvas)->GetTransform(), false);
    o->GetTransform()->SetLocalPosition(at);
    o->AddComponent<engine::RectTransform>()->sizeDelta = size;
    if (image) o->AddComponent<engine::Image>();
    return o;
  }
  // A panel root "Panel" under the canvas with its button "Panel/Grid/Button" at `at`.
  engine::SceneObject* PanelButton(Vec3 at) {
    // The names form the path by which the follower finds the button again, so building this twice
    // gives the same path for a new object.
    engine::SceneObject* panel = Ui("Panel", nullptr, {}, {400, 400}, false);
    return Ui("Button", Ui("Grid", panel, {}, {400, 400}, false), at);
  }
  // The tutorial's layer with a copy in it.
  engine::SceneObject* GuideCopy() { return Ui("Copy", Ui("Guide", nullptr, {}, {800, 600}, false)); }

  engine::SceneObject* canvas = nullptr;
  std::unique_ptr<engine::UIDriver> driver;
};

TEST_F(GuideToolsTest, ARebuiltTargetIsFoundByItsPathOnceActiveWithTheCopyHiddenUntilThen) {
  engine::SceneObject* button = PanelButton({30, 40, 0});
  engine::SceneObject* copy = GuideCopy();
  GuideButtonSynchronization sync;
  sync.SetTarget(copy, button, {});
  // The path is taken while the target still exists, since it is the one thing left to search by
  // after the target is destroyed.
  EXPECT_EQ(sync.TargetPath(), "Canvas/Panel/Grid/Button");
  sync.Update();
  EXPECT_EQ(copy->GetTransform()->Position(), button->GetTransform()->Position());

  // The button's parent is the grid and the grid's parent the panel: the whole panel goes, as when
  // a window is closed.
  E().DestroyImmediate(button->GetTransform()->Parent()->Parent()->Object());
  // The first update only has to notice the loss; the copy is checked after the second, which
  // searches in vain.
  sync.Update();
  EXPECT_EQ(sync.State(), State::Target_Null);
  sync.Update();
  EXPECT_FALSE(copy->ActiveSelf()) << "hidden while nothing is at the path";

  engine::SceneObject* rebuilt = PanelButton({-50, 10, 0});
  engine::SceneObject* panel = rebuilt->GetTransform()->Parent()->Parent()->Object();
  // The button itself is still switched on here. That its panel is off must be enough for the
  // follower to go on waiting.
  panel->SetActive(false);
  sync.Update();
  EXPECT_EQ(sync.State(), State::Target_Null);
  EXPECT_FALSE(copy->ActiveSelf());

  panel->SetActive(true);
  // Finding the target and showing the copy take this update; the position is checked after the
  // next one.
  sync.Update();
  EXPECT_EQ(sync.State(), State::Target_Active);
  EXPECT_EQ(sync.Target(), rebuilt);
  EXPECT_TRUE(copy->ActiveSelf());
  sync.Update();
  EXPECT_EQ(copy->GetTransform()->Position(), rebuilt->GetTransform()->Position());

  // After a stop the copy keeps its place although the target moves; SetTarget starts the
  // following again.
  sync.StopUpdate();
  rebuilt->GetTransform()->SetLocalPosition({0, 0, 0});
  sync.Update();
  EXPECT_NE(copy->GetTransform()->Position(), rebuilt->GetTransform()->Position()) << "parked";
  sync.SetTarget(copy, rebuilt, {});
  // The follower does not own the copy, so it may vanish between two updates and must be
  // recognised as gone.
  E().DestroyImmediate(copy);
  sync.Update();
  EXPECT_EQ(sync.State(), State::None) << "a vanished copy stops the follower";
}

TEST_F(GuideToolsTest, AnInactiveTargetKeepsItsCopyHiddenButMirrored) {
  for (bool copyMode : {false, true}) {
    SCOPED_TRACE(copyMode ? "copy mode" : "position only");
    engine::SceneObject* button = Ui("Button", nullptr, {10, 10, 0});
    // Both sides get one label with a text, so that in copy mode children and texts pair up one to
    // one.
    Ui("Label", button, {}, {40, 20}, false)->AddComponent<engine::Text>();
    engine::SceneObject* copy = GuideCopy();
    Ui("Label", copy, {}, {40, 20}, false)->AddComponent<engine::Text>();
    GuideButtonSynchronization sync;
    sync.IsCopyModle = copyMode;
    sync.SetEffectOffset({0, 5, 0});
    sync.SetTarget(copy, button, {});
    sync.Update();
    button->SetActive(false);
    sync.Update();
    EXPECT_EQ(sync.State(), State::Target_Hide);
    EXPECT_FALSE(copy->ActiveSelf());
    // Moved while hidden: the follower has to keep up, or the copy would flash at the old place
    // when it is shown again.
    button->GetTransform()->SetLocalPosition({200, -30, 0});
    sync.Update();
    EXPECT_FALSE(copy->ActiveSelf());
    // -30 plus the offset of 5 is -25. Adding the offset to the copy's own position each frame
    // would let it drift upward instead.
    EXPECT_EQ(copy->GetTransform()->Position(), (Vec3{200, -25, 0})) << "mirrored while hidden, offset added once";
    button->SetActive(true);
    sync.Update();
    EXPECT_EQ(sync.State(), State::Target_Active);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform()->Position(), (Vec3{200, -25, 0})) << "back in place";
    // Both trees are removed because the second pass builds objects of the same names.
    E().DestroyImmediate(button);
    E().DestroyImmediate(copy->GetTransform()->Parent()->Object());
  }
}

TEST_F(GuideToolsTest, TheCopyTakesTheTargetsLayerWithTheBackgroundLayersMadeUi) {
  const int32_t ui = CommonGlobal::NameToLayer("UI");
  const int32_t ui3d = CommonGlobal::NameToLayer("UI3D");
  const int32_t bg = CommonGlobal::NameToLayer("UIMainBG");
  // An unknown layer name gives a negative number, which could make the comparisons below
  // meaningless.
  ASSERT_GE(ui3d, 0);
  ASSERT_GE(bg, 0);
  struct Case {
    int32_t target, copy;
  };
  const int32_t character = CommonGlobal::NameToLayer("Character");
  // The two background layers turn into UI, while UI and Character are taken over unchanged.
  for (const Case c : {Case{ui3d, ui}, Case{bg, ui}, Case{ui, ui}, Case{character, character}}) {
    engine::SceneObject* button = Ui("Button", nullptr);
    button->SetLayer(c.target);
    engine::SceneObject* copy = GuideCopy();
    // The copy's child starts on its own layer; it shows that the change goes down the tree and
    // not just to the root.
    engine::SceneObject* child = Ui("Child", copy);
    GuideButtonSynchronization sync;
    sync.SetTarget(copy, button, {});
    sync.Update();
    EXPECT_EQ(copy->Layer(), c.copy) << c.target;
    EXPECT_EQ(child->Layer(), c.copy) << "applied down the copy";
  }
}

TEST_F(GuideToolsTest, ThePositionOnlyModeScalesByTheWorldScalesRatio) {
  engine::SceneObject* holder = Ui("Holder", nullptr, {}, {10, 10}, false);
  // World scale of the button: (2, 3, 1) * (2, 1, 1) = (4, 3, 1).
  holder->GetTransform()->SetLocalScale({2, 3, 1});
  engine::SceneObject* button = Ui("Button", holder);
  button->GetTransform()->SetLocalScale({2, 1, 1});
  engine::SceneObject* copy = GuideCopy();
  // The copy's parent is scaled to a half in x, so the copy needs 4 / 0.5 = 8 there and 3 / 1 = 3
  // in y to look as large as the button.
  copy->GetTransform()->Parent()->SetLocalScale({0.5f, 1, 1});
  // A starting value that must be replaced; multiplying it in would give multiples of 7.
  copy->GetTransform()->SetLocalScale({7, 7, 7});
  GuideButtonSynchronization sync;
  sync.SetTarget(copy, button, {});
  sync.Update();
  EXPECT_EQ(copy->GetTransform()->LocalScale(), (Vec3{8, 3, 1}));
  EXPECT_EQ(copy->GetTransform()->LossyScale(), button->GetTransform()->LossyScale());
}

TEST_F(GuideToolsTest, CopyModeMirrorsRectanglesTextsAndTransparentPictures) {
  auto sprite = std::make_shared<engine::Sprite>();
  engine::SceneObject* button = Ui("Buy", nullptr, {15, 25, 0}, {120, 50});
  button->GetComponent<engine::Image>()->SetColor({0.2f, 0.4f, 0.6f, 1});
  engine::SceneObject* icon = Ui("Icon", button, {-30, 0, 0}, {32, 32});
  icon->GetComponent<engine::Image>()->SetSprite(sprite);
  icon->GetComponent<engine::Image>()->SetColor({1, 0, 0, 0.5f});
  engine::SceneObject* label = Ui("Label", button, {20, 0, 0}, {60, 30}, false);
  label->AddComponent<engine::Text>()->SetText("Buy 10");
  engine::SceneObject* badge = Ui("Badge", button, {50, 20, 0}, {10, 10});
  badge->SetActive(false);

  engine::SceneObject* copy = GuideCopy();
  // Same order as under the button. Children are paired by position in the list, so Child(0) below
  // is the icon's counterpart, Child(1) the label's and Child(2) the badge's.
  Ui("Icon", copy);
  Ui("Label", copy, {}, {40, 20}, false)->AddComponent<engine::Text>();
  Ui("Badge", copy);
  GuideButtonSynchronization sync;
  sync.IsCopyModle = true;
  sync.IsTransparent = true;
  sync.SetTarget(copy, button, {});
  sync.Update();

  const engine::Transform* c = copy->GetTransform();
  // In copy mode the copy also takes the target's name, which changes the path under which it can
  // be found.
  EXPECT_EQ(copy->Name(), "Buy");
  EXPECT_EQ(c->Position(), button->GetTransform()->Position());
  EXPECT_EQ(engine::RectTransform::Of(copy)->sizeDelta, (Vec2{120, 50}));
  const engine::Color root = copy->GetComponent<engine::Image>()->color;
  // Red, green and blue come from the target while alpha is replaced by 0.01: practically
  // invisible, yet still a picture that can be pressed.
  EXPECT_EQ(root, (engine::Color{0.2f, 0.4f, 0.6f, 0.01f}));
  const auto* copiedIcon = c->Child(0)->Object()->GetComponent<engine::Image>();
  EXPECT_EQ(copiedIcon->sprite, sprite);
  // The icon's own alpha was 0.5; the transparent mode overrides it as well instead of
  // multiplying.
  EXPECT_EQ(copiedIcon->color, (engine::Color{1, 0, 0, 0.01f}));
  EXPECT_EQ(c->Child(0)->LocalPosition(), (Vec3{-30, 0, 0}));
  EXPECT_EQ(engine::RectTransform::Of(c->Child(0)->Object())->sizeDelta, (Vec2{32, 32}));
  EXPECT_EQ(c->Child(1)->Object()->GetComponent<engine::Text>()->text, "Buy 10");
  EXPECT_EQ(engine::RectTransform::Of(c->Child(1)->Object())->sizeDelta, (Vec2{60, 30}));
  EXPECT_FALSE(c->Child(2)->Object()->ActiveSelf()) << "the inactive badge is mirrored";

  sync.IsTransparent = false;
  label->GetComponent<engine::Text>()->SetText("Buy 20");
  // One extra child with a text makes both counts differ: four children against three and two
  // texts against one. Pairing by index would now put contents into the wrong objects.
  Ui("Extra", copy, {}, {5, 5}, false)->AddComponent<engine::Text>()->SetText("mine");
  sync.Update();
  EXPECT_EQ(c->Child(1)->Object()->GetComponent<engine::Text>()->text, "Buy 10") << "text counts differ: skipped";
  EXPECT_EQ(copy->GetComponent<engine::Image>()->color, (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(c->Child(0)->Object()->GetComponent<engine::Image>()->color.a, 0.01f)
      << "children differ in number: the root picture only";
}

TEST_F(GuideToolsTest, AnUnchangedFrameWritesNothing) {
  engine::SceneObject* button = Ui("Buy", nullptr, {15, 25, 0}, {120, 50});
  Ui("Label", button, {}, {60, 30}, false)->AddComponent<engine::Text>()->SetText("Buy 10");
  engine::SceneObject* copy = GuideCopy();
  Ui("Label", copy, {}, {60, 30}, false)->AddComponent<engine::Text>();
  GuideButtonSynchronization sync;
  sync.IsCopyModle = true;
  sync.SetTarget(copy, button, {});
  // The first update does all the writing; the counters are read after it and after the frame that
  // rebuilds the text.
  sync.Update();
  E().Step(0.01f);  // the canvas update rebuilds what changed
  const auto* text = copy->GetTransform()->Child(0)->Object()->GetComponent<engine::Text>();
  const int64_t rebuilds = text->RebuildCount();
  // A counter shared by all transforms, so any write between the two readings shows, on whichever
  // object it happened.
  const uint64_t changes = engine::Transform::ChangeCount();
  sync.Update();
  EXPECT_EQ(engine::Transform::ChangeCount(), changes);
  E().Step(0.01f);
  // Setting the same text or rectangle again would mark the label dirty and rebuild its mesh on
  // every frame of the tutorial.
  EXPECT_EQ(text->RebuildCount(), rebuilds);
}

TEST_F(GuideToolsTest, APressOnTheTransparentCopyRunsTheTargetsHandlers) {
  engine::SceneObject* button = Ui("Button", nullptr, {-200, -100, 0});
  // Records which object the handler is told about, to tell the target from its copy.
  std::vector<engine::SceneObject*> clicked;
  ClickListener::Get(button->GetTransform())
      ->AddListener(ClickListener::VoidDelegate::Lambda([&](engine::SceneObject* o, Value) { clicked.push_back(o); }),
                    Value(1));
  // Smaller than the button and centred on it, so the middle of the button belongs to this child
  // and its edges to the button.
  engine::SceneObject* holdArea = Ui("Hold", button, {}, {20, 20});
  int downs = 0;
  auto* push = holdArea->AddComponent<YarvGame::UI::PushListener>();
  push->SetDown(YarvGame::UI::PushListener::VoidDelegate::Lambda([&](engine::Transform*, Value) { ++downs; }),
                Value(2));
  auto* toggle = Ui("Toggle", button, {0, 30, 0})->AddComponent<YarvGame::UI::NewToggleItem>();
  toggle->Init();
  toggle->ActiveMethod = YarvGame::UI::NewToggleItem::VoidDelegate::Lambda([](engine::Transform*, Value) {});
  toggle->ActiveParam = Value(3);

  engine::SceneObject* copy = GuideCopy();
  Ui("Hold", copy, {}, {20, 20});
  // A listener the copy already has before the sync; its callback must be replaced and not joined
  // by the target's.
  auto* stale = copy->AddComponent<YarvGame::UI::PushListener>();
  int staleDowns = 0;
  stale->SetDown(YarvGame::UI::PushListener::VoidDelegate::Lambda([&](engine::Transform*, Value) { ++staleDowns; }),
                 Value());
  engine::SceneObject* copyToggle = Ui("Toggle", copy);
  // Shifts the tutorial's layer away from the origin, so the follower has to match world positions
  // and not local ones.
  copy->GetTransform()->Parent()->SetLocalPosition({300, 0, 0});

  GuideButtonSynchronization sync;
  sync.IsTransparent = true;
  sync.IsCopyModle = true;
  int calls = 0;
  using Sync = GuideButtonSynchronization::SyncCallBack;
  const auto callback = Sync::Lambda([&](engine::SceneObject* s, engine::SceneObject* t) {
    ++calls;
    EXPECT_EQ(s, copy);
    EXPECT_EQ(t, button);
  });
  // Called before SetTarget on purpose: with either side missing the sync does nothing and does
  // not call back.
  sync.SyncClickListener(callback);
  EXPECT_EQ(calls, 0) << "no copy, no target: no call back";
  sync.SetTarget(copy, button, {});
  // The follower is updated first, so the copy has the target's place and name before the handlers
  // are carried over.
  sync.Update();
  sync.SyncClickListener(callback);
  EXPECT_EQ(calls, 1);

  const auto* copiedToggle = copyToggle->GetComponent<YarvGame::UI::NewToggleItem>();
  // The copy's toggle object had no such component; the sync has to add it.
  ASSERT_TRUE(copiedToggle);
  EXPECT_TRUE(copiedToggle->isInited);
  EXPECT_TRUE(copiedToggle->ActiveMethod == toggle->ActiveMethod);
  // The copied toggle refers back to the original's transform, so its handlers act on the real
  // widget.
  EXPECT_EQ(copiedToggle->TargetTransform.get(), toggle->GetTransform());
  EXPECT_EQ(stale->DownCall.Count(), 0u) << "the copy's own press callbacks are dropped";

  // Move the target aside: the press lands on the copy only.
  button->GetTransform()->SetLocalPosition({-200, 200, 0});
  sync.Update();
  // No Update follows, so the copy stays behind at the target's previous place and a tap there
  // cannot hit the original.
  button->GetTransform()->SetLocalPosition({-390, 280, 0});
  EXPECT_EQ(copy->GetComponent<engine::Image>()->color.a, 0.01f);
  // 15 to the right of the centre is outside the hold area, which reaches 10, and inside the
  // button, which reaches 20: the press lands on the copy's root.
  ASSERT_TRUE(driver->TapAt(*engine::UIDriver::ScreenPointOf(copy) + Vec2{15, 0}));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], button) << "the target's callbacks, reporting the target";
  // The path says Button and not Copy because copy mode has renamed the copy after its target.
  ASSERT_TRUE(driver->Hold(std::string("Canvas/Guide/Button/Hold"), 0.5f));
  // Not an exact number, as a press that is held may be reported more than once.
  EXPECT_GT(downs, 0);
  EXPECT_EQ(staleDowns, 0);

  E().DestroyImmediate(button);
  sync.SyncClickListener(callback);
  EXPECT_EQ(calls, 1) << "the target is gone";
}

// ---- the two cameras ----

class GuideCopyCamerasTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The scripts and the UI root bundles must be in place before the manager and UIManager start,
    // since the UI root is loaded through them.
    UsePanelScripts();
    Pack(UIRootBundles());
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    UIManager* ui = UIManager::Instance();
    // The UI root comes up over several frames; ten are allowed before the setup counts as failed.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the UI
    // root.
    ASSERT_TRUE(ui->inited);
  }
  engine::Camera* NewCamera(const std::string& name, Vec3 at) {
    engine::SceneObject* o = E().CreateObject(name);
    o->GetTransform()->SetPosition(at);
    return o->AddComponent<engine::Camera>();
  }
  // A canvas root with the camera (none: an overlay canvas) and a UI object under it.
  engine::SceneObject* CanvasChild(const std::string& name, engine::Camera* camera, Vec3 at) {
    engine::SceneObject* root = E().CreateObject(name + "Canvas");
    auto* c = root->AddComponent<engine::Canvas>();
    // Without a camera the canvas keeps its default mode, the overlay; with one it is drawn
    // through that camera.
    if (camera) {
      c->renderMode = engine::RenderMode::ScreenSpaceCamera;
      c->worldCamera = engine::Ref<engine::Camera>(camera);
    }
    engine::SceneObject* o = E().CreateObject(name);
    o->GetTransform()->SetParent(root->GetTransform(), false);
    o->GetTransform()->SetLocalPosition(at);
    o->AddComponent<engine::RectTransform>();
    return o;
  }
};

TEST_F(GuideCopyCamerasTest, OnlyTwoDifferentCamerasPlaceTheCopyThroughTheUiRoot) {
  const Vec3 kOffset{1, 2, 0};
  // The two cameras stand at different places, so the same world point appears at different screen
  // points. With equal views the detour through the screen could not be told from a plain position
  // copy.
  engine::Camera* sceneCamera = NewCamera("SceneCam", {0, 0, -20});
  engine::Camera* uiCamera = NewCamera("GuideCam", {3, 1, -10});
  engine::Transform* uiRoot = UIManager::Instance()->uiRootTrans();
  const auto* rootRect = engine::RectTransform::Of(uiRoot->Object());
  ASSERT_TRUE(rootRect);
  struct Case {
    const char* name;
    engine::Camera* target;
    engine::Camera* copy;
    bool throughRoot;
  };
  // Same camera on both sides, none at the target, none at the copy, and two different ones. Only
  // the last takes the way through the UI root.
  for (const Case c : {Case{"shared", sceneCamera, sceneCamera, false}, Case{"none", nullptr, uiCamera, false},
                       Case{"copy without", sceneCamera, nullptr, false}, Case{"two", sceneCamera, uiCamera, true}}) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* target = CanvasChild(std::string("Target") + c.name, c.target, {4, 2, 30});
    engine::SceneObject* copy = CanvasChild(std::string("Copy") + c.name, c.copy, {});
    GuideButtonSynchronization sync;
    sync.IsCopyModle = true;
    sync.SetEffectOffset(kOffset);
    sync.SetTarget(copy, target, {});
    sync.Update();
    if (!c.throughRoot) {
      // In the three simple cases the world position is copied and the offset added in world
      // units.
      EXPECT_EQ(copy->GetTransform()->Position(), target->GetTransform()->Position() + kOffset);
      continue;
    }
    // The expected place is worked out step by step: world to screen with the target's camera,
    // then screen to the UI root's plane with the copy's camera. Swapping the cameras would give
    // another point.
    const Vec3 screen = sceneCamera->WorldToScreenPoint(target->GetTransform()->Position());
    Vec2 local;
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rootRect, {screen.x, screen.y},
                                                                                uiCamera, local));
    // The offset (1, 2, 0) is added after the conversion, in local units, and z is flat at 0.
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), (Vec3{local.x + 1, local.y + 2, 0}));
    // Makes sure the case is a real one: here a direct copy of the position would have been wrong.
    EXPECT_NE(copy->GetTransform()->Position(), target->GetTransform()->Position() + kOffset);
    // The second update starts from a copy that already includes the offset, and must still arrive
    // at the same point.
    const Vec3 before = copy->GetTransform()->LocalPosition();
    sync.Update();
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), before) << "the offset is added once";
  }
}

TEST_F(GuideCopyCamerasTest, TwoCamerasScaleTheCopyByTheUi3dRoot) {
  engine::Camera* sceneCamera = NewCamera("SceneCam", {0, 0, -20});
  engine::Camera* uiCamera = NewCamera("GuideCam", {0, 0, -10});
  engine::RectTransform* root3d = UIManager::Instance()->ui3dRootTrans.get();
  ASSERT_TRUE(root3d);
  root3d->GetTransform()->SetLocalScale({0.25f, 0.5f, 1});
  engine::SceneObject* target = CanvasChild("Target", sceneCamera, {});
  // With two cameras the target's own scale does not count; a 3 in the result would show that it
  // was used.
  target->GetTransform()->SetLocalScale({3, 3, 3});
  engine::SceneObject* copy = CanvasChild("Copy", uiCamera, {});
  // The copy's parent is scaled too, so the result is compared in world scale. For a world scale
  // of 0.25 in x, for example, the copy needs a local 0.25 / 0.5 = 0.5.
  copy->GetTransform()->Parent()->SetLocalScale({0.5f, 0.5f, 1});
  GuideButtonSynchronization sync;
  sync.SetTarget(copy, target, {});
  sync.Update();
  const Vec3 root = root3d->GetTransform()->LossyScale();
  const Vec3 scale = copy->GetTransform()->LossyScale();
  EXPECT_NEAR(scale.x, root.x, 1e-6) << "the 3D UI root's world scale";
  EXPECT_NEAR(scale.y, root.y, 1e-6);
  EXPECT_NEAR(scale.z, root.z, 1e-6);
}

// ---- the tip bubble ----

class GuideTipsTest : public ClientTest {
 protected:
  // Builds by hand the tree the tip code looks up by name; the names must match its paths letter
  // for letter, odd spelling included.
  void SetUp() override {
    ClientTest::SetUp();
    // Keeps the engine from shortening a long step, so game time is the sum of the steps.
    E().Time().maximumDeltaTime = 10;
    tip = E().CreateObject("Tip");
    tip->AddComponent<engine::RectTransform>();
    engine::SceneObject* node = E().CreateObject("textInfoNiode");
    node->GetTransform()->SetParent(tip->GetTransform(), false);
    bubble = node->AddComponent<engine::RectTransform>();
    // Each path is created one part at a time: "girlBg/girl" makes girlBg under the node and then
    // girl under girlBg.
    for (const char* path : {"girlBg/girl", "textBg/Text"}) {
      engine::Transform* parent = node->GetTransform();
      std::string_view rest = path;
      while (!rest.empty()) {
        const size_t slash = rest.find('/');
        engine::SceneObject* o = E().CreateObject(std::string(rest.substr(0, slash)));
        o->GetTransform()->SetParent(parent, false);
        parent = o->GetTransform();
        // Without a further slash the rest becomes empty and ends the loop; slash + 1 would
        // otherwise be computed from npos and start again at 0.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
      }
    }
    text = tip->GetTransform()->Find("textInfoNiode/textBg/Text")->Object()->AddComponent<engine::Text>();
  }
  // Needs a Fill before it: the setup adds no CanvasGroup, so the pointer is null until the tip
  // code has put one there.
  float Alpha() const { return tip->GetComponent<engine::CanvasGroup>()->alpha; }
  bool Hits() const { return tip->GetComponent<engine::CanvasGroup>()->blocksRaycasts; }
  // Steps frames of 0.1 s up to `seconds` of game time since the fill.
  void StepTo(double seconds) {
    while (E().Time().time + E().Time().deltaTime - filledAt < seconds - 1e-4) E().Step(0.1f);
  }
  void Fill(std::vector<std::string> pos, float delay, float wait, const std::string& desc = "Tap here") {
    // Taken as time plus deltaTime, the same sum StepTo uses, so the difference between the two is
    // the time since this fill.
    filledAt = E().Time().time + E().Time().deltaTime;
    SetAutoHideTipsInfo(tip->GetTransform(), pos, delay, wait, 7, desc);
  }

  engine::SceneObject* tip = nullptr;
  engine::RectTransform* bubble = nullptr;
  engine::Text* text = nullptr;
  double filledAt = 0;
};

TEST_F(GuideTipsTest, HiddenForTheDelayVisibleForTheWaitThenInactive) {
  E().Step(0.1f);
  // The text holds a backslash and an n as two characters, which must become a line break. The
  // third position value is surplus and ignored.
  Fill({"120", "-40", "9"}, 0.5f, 3, "Tap\\nhere");
  EXPECT_EQ(bubble->AnchoredPosition(), (Vec2{120, -40}));
  EXPECT_EQ(text->text, "Tap\nhere");
  EXPECT_TRUE(tip->ActiveSelf());
  // The tip is active but transparent during the delay, and it lets presses through until it is
  // visible.
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(Hits());
  StepTo(0.4);
  EXPECT_EQ(Alpha(), 0);
  StepTo(0.6);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_TRUE(Hits());
  // The wait counts from the moment the tip appears: 0.5 + 3 = 3.5 s, so at 3.4 it is still there
  // and by 3.7 it is gone.
  StepTo(3.4);
  EXPECT_TRUE(tip->ActiveSelf());
  StepTo(3.7);
  EXPECT_FALSE(tip->ActiveSelf());

  Fill({"0", "0"}, 0.5f, 3);
  EXPECT_TRUE(tip->ActiveSelf()) << "the next fill brings it back";
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(GuideTipsTest, ARefillCancelsWhatThePreviousFillHadPending) {
  Fill({"1", "2"}, 0.5f, 1);
  StepTo(0.3);
  Fill({"3", "4"}, 1, 1);
  // 0.9 s after the second fill is 1.2 s after the first, long past the first delay of 0.5 but
  // short of the second's 1 s.
  StepTo(0.9);
  EXPECT_EQ(Alpha(), 0) << "the first delay does not show the second tip";
  StepTo(1.1);
  EXPECT_EQ(Alpha(), 1);
  Fill({"5", "6"}, 2, 1);
  // The second fill would have hidden the tip 2 s after it, which is 0.9 s into the third; 1.5
  // lies beyond that.
  StepTo(1.5);
  EXPECT_TRUE(tip->ActiveSelf()) << "the first waiting time does not hide the second tip";
  // The third tip's own end is 2 + 1 = 3 s, bracketed by the checks at 2.9 and 3.2.
  StepTo(2.9);
  EXPECT_TRUE(tip->ActiveSelf());
  StepTo(3.2);
  EXPECT_FALSE(tip->ActiveSelf());
}

TEST_F(GuideTipsTest, APositionWithoutTwoIntegersShowsNothingAndIsLogged) {
  // A good fill comes first, so that the bad ones have a visible tip, a position and a text they
  // could spoil.
  Fill({"10", "20"}, 0, 5);
  StepTo(0.2);
  ASSERT_EQ(Alpha(), 1);
  // No values, a single one, a word, a fraction and an empty entry: both of the first two values
  // must be whole numbers.
  const std::vector<std::vector<std::string>> bad = {{}, {"10"}, {"x", "20"}, {"10", "2.5"}, {"10", ""}};
  for (const auto& pos : bad) {
    // One error is expected per bad fill, so the log has to start empty each time.
    ClearLog();
    Fill(pos, 0, 5, "other");
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(bubble->AnchoredPosition(), (Vec2{10, 20})) << "left where it is";
    EXPECT_EQ(text->text, "Tap here");
    StepTo(0.3);
    // With a delay of 0 a valid fill would be visible by now; the bad one also hides the tip shown
    // before.
    EXPECT_EQ(Alpha(), 0) << "nothing shown";
  }
  // Blanks around a number and a minus sign are accepted, and the tip works again after the
  // failures.
  Fill({" 7 ", "-8"}, 0, 5);
  EXPECT_EQ(bubble->AnchoredPosition(), (Vec2{7, -8}));
}

// ---- the hole mask ----

class HoleMaskTest : public GuideToolsTest {
 protected:
  void SetUp() override {
    GuideToolsTest::SetUp();
    // Created before the mask and therefore drawn below it as the earlier sibling; a press goes to
    // the mask first.
    under = Ui("Under", nullptr, {10, 5, 0}, {20, 10});
    ClickListener::Get(under->GetTransform())
        ->AddListener(ClickListener::VoidDelegate::Lambda([this](engine::SceneObject*, Value) { ++underClicks; }),
                      Value());
    maskObj = Ui("Mask", nullptr, {}, {200, 100}, false);
    mask = maskObj->AddComponent<HollowOutMask>();
    mask->SetColor({0, 0, 0, 0.5f});
  }
  const engine::VertexHelper& Mesh() {
    // The mesh is rebuilt in the canvas update, so without this the test would read the mesh from
    // before the last change.
    engine::Canvas::ForceUpdateCanvases();
    return mask->Mesh();
  }

  engine::SceneObject* under = nullptr;
  engine::SceneObject* maskObj = nullptr;
  HollowOutMask* mask = nullptr;
  int underClicks = 0;
};

TEST_F(HoleMaskTest, ATargetInsideGivesAFrameOfEightTrianglesAroundTheHole) {
  UIComponents::SetHellowMaskTarget(maskObj->GetTransform(), under->GetTransform());
  const engine::VertexHelper& mesh = Mesh();
  ASSERT_EQ(mesh.currentVertCount(), 8);
  // The first four are the mask's own corners, 200 by 100 around the origin. The last four are the
  // hole: centre (10, 5) and size (20, 10) give x from 0 to 20 and y from 0 to 10.
  const Vec3 positions[8] = {{-100, 50, 0}, {100, 50, 0}, {100, -50, 0}, {-100, -50, 0},
                             {0, 10, 0},    {20, 10, 0},  {20, 0, 0},    {0, 0, 0}};
  // Outer corners span 0 to 1 with v growing downward. The hole's pair lies around 0.5 by half of
  // the size ratio: 20 / 200 / 2 = 0.05, hence 0.45 and 0.55.
  const Vec2 uvs[8] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.45f, 0.45f}, {0.55f, 0.45f}, {0.55f, 0.55f}, {0.45f, 0.55f}};
  for (int i = 0; i < 8; ++i) {
    const engine::UIVertex& v = mesh.Vertices()[static_cast<size_t>(i)];
    EXPECT_EQ(v.position, positions[i]) << i;
    EXPECT_NEAR(v.uv0.x, uvs[i].x, 1e-6) << i;
    EXPECT_NEAR(v.uv0.y, uvs[i].y, 1e-6) << i;
    // Alpha 0.5 becomes 127.5 out of 255 and is rounded up to 128.
    EXPECT_EQ(v.color, (engine::Color32{0, 0, 0, 128}));
  }
  // Two triangles for each side of the frame: 4, 0, 1 and 4, 1, 5 fill the strip above the hole.
  // No triangle consists of inner corners alone, so the middle stays open.
  const std::vector<int32_t> frame{4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
  EXPECT_EQ(mesh.Indices(), frame);

  // Clearing the target must mark the mesh for a rebuild, or the old frame would stay on the
  // screen.
  mask->SetTarget(nullptr);
  EXPECT_EQ(Mesh().currentVertCount(), 4) << "one plain quad";
  EXPECT_EQ(Mesh().currentIndexCount(), 6);
}

TEST_F(HoleMaskTest, TheSameBoundsTwiceMarkNothingAndRefreshViewWaitsForSetTarget) {
  auto* rect = engine::RectTransform::Of(under);
  mask->SetTarget(rect);
  (void)Mesh();
  // Read after the first build, so that only a rebuild caused by the second SetTarget would raise
  // it.
  const int64_t rebuilds = mask->RebuildCount();
  mask->SetTarget(rect);
  EXPECT_FALSE(mask->VerticesDirty());
  (void)Mesh();
  EXPECT_EQ(mask->RebuildCount(), rebuilds);

  under->GetTransform()->SetLocalPosition({-50, 0, 0});
  // Moving the target is not noticed by itself: a maintainer who animates the target has to call
  // SetTarget again to move the hole.
  mask->RefreshView();
  EXPECT_EQ(mask->_targetMin, (Vec3{0, 0, 0})) << "no refresh pending: the hole stays";
  mask->SetTarget(rect);
  // The new centre (-50, 0) less half of the size (20, 10) gives (-60, -5).
  EXPECT_EQ(mask->_targetMin, (Vec3{-60, -5, 0}));
}

TEST_F(HoleMaskTest, APartlyOutsideTargetKeepsTheOuterEdgeAndZeroBoundsGiveNoHole) {
  // The target now reaches from 85 to 105 in x, while the mask ends at 100.
  under->GetTransform()->SetLocalPosition({95, 0, 0});
  mask->SetTarget(engine::RectTransform::Of(under));
  const engine::VertexHelper& mesh = Mesh();
  ASSERT_EQ(mesh.currentVertCount(), 8);
  EXPECT_EQ(mesh.Vertices()[1].position, (Vec3{100, 50, 0}));
  // The hole's corner lies 5 beyond the mask's edge and is not clipped back to it.
  EXPECT_EQ(mesh.Vertices()[5].position, (Vec3{105, 5, 0}));

  // A target without size at the origin has zero for both bounds, which the mask treats as having
  // no target to cut out.
  engine::SceneObject* dot = Ui("Dot", nullptr, {}, {0, 0});
  UIComponents::SetHellowMaskTarget(maskObj->GetTransform(), dot->GetTransform());
  EXPECT_EQ(mask->_targetMax, Vec3{});
  EXPECT_EQ(Mesh().currentVertCount(), 4);
  under->GetTransform()->SetLocalPosition({10, 5, 0});
  // Gives the mask a real hole again, so that the next call has one to remove.
  UIComponents::SetHellowMaskTarget(maskObj->GetTransform(), under->GetTransform());
  // Made without a RectTransform, so the helper finds no rectangle on it.
  engine::SceneObject* plain = E().CreateObject("Plain");
  UIComponents::SetHellowMaskTarget(maskObj->GetTransform(), plain->GetTransform());
  EXPECT_FALSE(mask->_target) << "not a rectangle: no target";
  EXPECT_EQ(Mesh().currentVertCount(), 4);
}

TEST_F(HoleMaskTest, APressOverTheHoleIsCaughtByTheMask) {
  mask->SetTarget(engine::RectTransform::Of(under));
  const Vec2 hole = *engine::UIDriver::ScreenPointOf(under);
  // The opening is only visual: the mask claims presses there as well as on its dark part.
  EXPECT_TRUE(mask->IsRaycastLocationValid(hole, nullptr));
  EXPECT_EQ(driver->ObjectAt(hole), maskObj);
  ASSERT_TRUE(driver->TapAt(hole));
  EXPECT_EQ(underClicks, 0);
  // This flag is what opens the mask to presses; the same tap then reaches the object below.
  mask->raycastTarget = false;
  ASSERT_TRUE(driver->TapAt(hole));
  EXPECT_EQ(underClicks, 1) << "a mask that takes no presses lets them through";
}

}  // namespace
}  // namespace yarv::testing
