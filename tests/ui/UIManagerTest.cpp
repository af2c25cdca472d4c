// The window manager on small root and panel templates with recording panel scripts: start-up,
// getting and opening with depths, effect and title bar, closing, the reopen cache and the mass
// operations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/AssetPacker.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/GuideTriggerKey.h"
#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WorldSpaceUIScale.h"

namespace yarv {
namespace {

using ::testing::ElementsAre;
using engine::JsonValue;
using testing::PanelBundle;

// Each panel script records its hooks in the global list "events" as "<panel>:<hook>"; the title
// bar also records the fourth opening argument (the name of the panel it serves).
std::string Recorder(const std::string& name) {
  std::string open = name == "CommonTitle" ? "'" + name + ":Open:' .. tostring(args[4])" : "'" + name + ":Open'";
  // All hooks append to one global list, so the order of calls across different panels can be
  // checked as a single sequence.
  return "local t = {}\n"
         "function t.OpenWindow(args) table.insert(events, " + open + ") end\n"
         "function t.CloseWindow() table.insert(events, '" + name + ":Close') end\n"
         "function t.Refresh() table.insert(events, '" + name + ":Refresh') end\n"
         "function t.OnReconnect() table.insert(events, '" + name + ":Reconnect') end\n"
         "return t";
}

// A panel whose close runs a test's code after the base's close.
class ReentrantPanel : public UIBase {
 public:
  // The bundle packed for "Reenter" names its component by this string, so the two must stay
  // equal.
  static constexpr std::string_view kTypeName = "Tests.ReentrantPanel";
  std::function<void()> onClose;
  void CloseWindow() override {
    UIBase::CloseWindow();
    // The callback is moved into a local before it runs, so it does not depend on the member while
    // it opens and closes other panels.
    if (auto f = std::move(onClose)) f();
  }
};
YARV_REGISTER_TEMPLATE_COMPONENT(ReentrantPanel);

// Maps each panel's name to the serialized fields its template sets. A field left out keeps the
// component's default: B sets nothing and acts as a full-screen panel on the Middle layer. The
// other panels therefore switch isFullScreenUI off, or opening them would hide what lies below.
const std::map<std::string, JsonValue>& Panels() {
  static const std::map<std::string, JsonValue> panels = {
      {"MainUI", {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}}},
      {"A", {{"isFullScreenUI", false}}},
      {"B", JsonValue::object()},
      {"C", {{"isFullScreenUI", false}}},
      {"TopUI", {{"uiLayer", 2}, {"isFullScreenUI", false}}},
      {"BottomUI", {{"uiLayer", 0}, {"isFullScreenUI", false}}},
      {"FxUI",
       {{"isFullScreenUI", false},
        {"needBgEffect", true},
        {"BgEffectOffset", {{"x", 3}, {"y", 4}}},
        {"needTopTitle", true},
        {"titleTextId", 12},
        {"mExplainId", 7}}},
      {"CommonTitle", {{"isFullScreenUI", false}}},
      {"KeptUI", {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}}},
      {"RepUI", {{"isFullScreenUI", false}, {"uiLayer", 3}}},
      {"GuideUI", {{"uiLayer", 5}, {"isFullScreenUI", false}}},
      {"MSGBox", {{"uiLayer", 3}, {"isFullScreenUI", false}, {"needAlwaysInMemery", true}}},
  };
  return panels;
}

// Starts the window manager on packed panels and scripts, then lets tests open panels and compare
// three records: the hooks the scripts ran, the names passed to the guide trigger and the number
// of guide checks. SetUp also accepts a failed start-up, so derived fixtures can leave bundles out
// and examine the failure.
class UIManagerTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // This size makes the screen figures easy to follow: 750 / 1125 is two thirds when the height
    // is matched, and 1334 / 2668 is one half when the width is.
    E().Dev().display.SetNative(2668, 1125);
    std::vector<std::pair<std::string, std::string>> scripts = {{"LuaInit", "events = {} function Init() end"},
                                                                 {"ui_UIBGEffect", "return {}"}};
    std::vector<engine::PackedBundle> bundles;
    for (const auto& [name, fields] : Panels()) {
      scripts.emplace_back("ui_" + name, Recorder(name));
      bundles.push_back(PanelBundle(name, fields));
    }
    // This panel is packed apart from the table because it needs another component. Its script has
    // no recording hooks, so it adds nothing to the event list.
    scripts.emplace_back("ui_Reenter", "return {}");
    bundles.push_back(PanelBundle("Reenter", {{"isFullScreenUI", false}}, "Tests.ReentrantPanel"));
    // The template holds nothing but a name. It loads as an object but has no panel component,
    // which gives the second kind of failed load.
    bundles.push_back(Bundle("ui/plainui", {}, {engine::PackedAsset::Template("PlainUI", JsonValue{{"name", "PlainUI"}})}));
    // The scripts are handed over before this method first asks for the Lua manager. LuaInit
    // creates the global list that the recorders write to.
    testing::UsePanelScripts(scripts);
    ASSERT_TRUE(XLuaManager::Instance());
    // Without packRoots the whole set of root bundles is missing, the font's included. Without
    // packFont just the bundle "base" is dropped and the roots still load.
    if (packRoots)
      for (auto& b : testing::UIRootBundles())
        if (packFont || b.name != "base") bundles.push_back(std::move(b));
    Pack(bundles);
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    m_ui = UIManager::Instance();
    // Start-up spreads over several frames. The loop ends on success or on a named failure, and
    // after ten frames at the latest, so a start-up that hangs fails a test instead of blocking
    // it.
    for (int i = 0; i < 10 && !m_ui->inited && m_ui->startupFailure == UIManager::StartupFailure::None; ++i) Step();
    // Records the panel name of each OpenUI trigger and ignores other keys. A first argument that
    // is not a string is recorded as an empty name.
    GuideTriggerSlot::Trigger() = [this](GuideTriggerKey key, Values args) {
      if (key == GuideTriggerKey::OpenUI && !args.empty()) triggers.push_back(args[0].Get<std::string>().value_or(""));
    };
    guideHandler = EventCenter::EventHandler::Lambda([this](Values) { ++guideChecks; });
    EventCenter::Instance()->Register(EEventKey::GuideCheck, guideHandler);
    // Drops what start-up recorded, so a test's first list holds its own hooks alone.
    Events();
  }
  void TearDown() override {
    // The slot is static and its function captures this fixture. Left set, it would be called on a
    // destroyed object when a later test opens a panel.
    GuideTriggerSlot::Trigger() = nullptr;
    AssetsTest::TearDown();
  }

  // Returns the hooks recorded since the last call and empties the list. Each call therefore
  // covers one stretch of the test, and a call whose result is ignored just discards earlier
  // hooks.
  std::vector<std::string> Events() {
    auto list = XLuaManager::Instance()->GlobalTable().Get<std::vector<std::string>>("events");
    XLuaManager::Instance()->DoString("events = {}");
    return list;
  }
  // Opens a panel synchronously, loading it if needed. A failure is reported but does not end the
  // test, so callers that use the pointer have to check it first.
  UIBase* Open(const std::string& name) {
    UIBase* ui = m_ui->Get(name, true);
    EXPECT_TRUE(ui) << name;
    return ui;
  }
  // Null counts as inactive, so a false answer alone does not tell a hidden panel from one that is
  // not registered.
  static bool Active(UIBase* ui) { return ui && ui->Object()->ActiveSelf(); }

  // SetUp reads both flags, so a derived fixture has to change them before it calls the base's
  // SetUp.
  bool packRoots = true;
  bool packFont = true;
  UIManager* m_ui = nullptr;
  std::vector<std::string> triggers;
  int guideChecks = 0;
  EventCenter::EventHandler guideHandler;
};

TEST_F(UIManagerTest, StartUpLoadsTheRootsLiftsThemAndWaitsForTheFont) {
  ASSERT_TRUE(m_ui->inited);
  EXPECT_TRUE(m_ui->MainFonts());
  engine::SceneObject* root = m_ui->uiRoot();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Name(), "UIRoot");
  EXPECT_TRUE(root->KeptAcrossScenes());
  ASSERT_TRUE(m_ui->m_blackBG);
  EXPECT_FALSE(m_ui->m_blackBG->ActiveSelf());
  engine::Transform* closed = root->GetTransform()->Find("CloseedUI");
  ASSERT_TRUE(closed);
  EXPECT_FALSE(closed->Object()->ActiveSelf());
  EXPECT_TRUE(closed->Object()->GetComponent<engine::CanvasRenderer>());
  ASSERT_TRUE(m_ui->m_bgEffect);
  EXPECT_FALSE(Active(m_ui->m_bgEffect.get()));
  EXPECT_TRUE(m_ui->bgEffectParticleEffect);
  EXPECT_FALSE(root->GetTransform()->Find("UIEffectPool")->Object()->ActiveSelf());
  ASSERT_TRUE(m_ui->uiModelRoot && m_ui->ui3dRoot);
  EXPECT_FLOAT_EQ(m_ui->ui3dRoot->GetTransform()->Position().y, 5000) << "lifted";
  EXPECT_TRUE(m_ui->m_ui3DCamera);
  // The scaler matches the design height: UI units per pixel, the screen in design units.
  EXPECT_FLOAT_EQ(Global::screenScale, 750.0f / 1125);
  // With the height matched, each pixel is two thirds of a unit: 1125 pixels become 750 units and
  // 2668 become about 1778.67.
  EXPECT_FLOAT_EQ(Global::screenWidth, 2668 * 750.0f / 1125);
  EXPECT_FLOAT_EQ(Global::screenHeight, 750);
  // Matching the width gives 1334 / 2668 = 0.5 units per pixel, so the height becomes 1125 * 0.5 =
  // 562.5. The global figures are checked after ApplyScreenFigures has run again with the new
  // setting.
  m_ui->uiRoot()->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0;
  m_ui->ApplyScreenFigures();
  EXPECT_FLOAT_EQ(Global::screenScale, 0.5f);
  EXPECT_FLOAT_EQ(Global::screenWidth, 1334);
  EXPECT_FLOAT_EQ(Global::screenHeight, 562.5f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

class UIManagerNoRootsTest : public UIManagerTest {
 protected:
  void SetUp() override {
    packRoots = false;
    UIManagerTest::SetUp();
  }
};

TEST_F(UIManagerNoRootsTest, AMissingRootIsANamedStartUpFailure) {
  EXPECT_FALSE(m_ui->inited);
  // The font is missing here as well, but the failure reported is that of the UI root.
  EXPECT_EQ(m_ui->startupFailure, UIManager::StartupFailure::UIRoot);
  EXPECT_TRUE(ErrorContains("cannot load the UI root template UIRoot from ui/uiroot"));
  EXPECT_EQ(UIManager::StartupFailureName(m_ui->startupFailure), "UIRoot");
}

class UIManagerNoFontTest : public UIManagerTest {
 protected:
  void SetUp() override {
    packFont = false;
    UIManagerTest::SetUp();
  }
};

TEST_F(UIManagerNoFontTest, AMissingFontIsANamedStartUpFailure) {
  EXPECT_FALSE(m_ui->inited) << "the root alone is not enough";
  // The root already exists although start-up failed, so code that needs a usable manager has to
  // look at `inited` and not at the root.
  EXPECT_TRUE(m_ui->uiRoot());
  EXPECT_EQ(m_ui->startupFailure, UIManager::StartupFailure::Font);
  EXPECT_TRUE(ErrorContains("cannot load the font Roboto from the bundle base"));
}

TEST_F(UIManagerTest, LayersKeysParametersAndRepeatables) {
  // Base depths do not follow the order in which the layers are often listed: SceneChange at 5000
  // lies below Popup at 6000, and MoreNewbie at 7500 lies between Newbie and Loading. Values that
  // name no layer, such as 9 and -1, get 0, the same base as Middle.
  const std::vector<std::pair<UILayer, int>> orders = {
      {UILayer::Bottom, -2000}, {UILayer::Middle, 0},     {UILayer::Top, 4000},
      {UILayer::Popup, 6000},   {UILayer::SceneChange, 5000}, {UILayer::Newbie, 7000},
      {UILayer::Loading, 8000}, {UILayer::Reconnect, 9000}, {UILayer::MoreNewbie, 7500},
      {static_cast<UILayer>(9), 0}, {static_cast<UILayer>(-1), 0}};
  for (auto [layer, order] : orders) EXPECT_EQ(UIManager::GetBaseOrder(layer), order) << static_cast<int>(layer);

  EXPECT_EQ(UIManager::CreateLoadInfo("MainUI"), "ui/mainui:MainUI");
  // The part before the colon is the bundle, in lower case and with blank, dash and dot turned
  // into underscores. The part after it is the asset name, kept exactly as given.
  EXPECT_EQ(UIManager::CreateLoadInfo("Main UI-x.y"), "ui/main_ui_x_y:Main UI-x.y");

  EXPECT_TRUE(m_ui->GetUIParam("X").empty());
  m_ui->SetUIParam("X", {});
  // GetUIParam gives an empty list for an unknown name as well as for a stored empty one, so the
  // map itself has to be examined.
  EXPECT_TRUE(m_ui->mWinParams.count("X")) << "an empty list is stored";
  m_ui->SetUIParam("X", {Value(1), Value(std::string("b"))});
  std::vector<Value> got = m_ui->GetUIParam("X");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Get<int32_t>(), 1);
  EXPECT_EQ(got[1].Get<std::string>(), "b");
  m_ui->SetUIParam("X", {Value(3)});
  EXPECT_EQ(m_ui->GetUIParam("X").size(), 1u) << "replaced, not appended";

  EXPECT_FALSE(UIManager::IsRepeatableUI("Tip"));
  UIManager::RepeatableUIRegister("Tip");
  EXPECT_TRUE(UIManager::IsRepeatableUI("Tip"));

  // A child piece is named without "(Clone)"; a missing one is logged.
  engine::Transform* child = m_ui->LoadChildUI(m_ui->uiRootTrans(), "KeptUI");
  ASSERT_TRUE(child);
  EXPECT_EQ(child->Parent(), m_ui->uiRootTrans());
  EXPECT_EQ(child->Object()->Name().find("(Clone)"), std::string::npos) << child->Object()->Name();
  // A missing child gives null as well as the log entry, so callers have to check the result.
  EXPECT_EQ(m_ui->LoadChildUI(m_ui->uiRootTrans(), "Nothing"), nullptr);
  EXPECT_TRUE(ErrorLogged("can not load child asset : ui/Nothing"));
}

TEST_F(UIManagerTest, WorldSpaceFitMatchesHeightOnlyAboveOneAndAHalf) {
  engine::SceneObject* obj = E().CreateObject("WorldRoot");
  obj->AddComponent<engine::RectTransform>();
  auto* canvas = obj->AddComponent<engine::Canvas>();
  auto* fit = obj->AddComponent<YarvGame::UI::WorldSpaceUIScale>();
  fit->root = engine::Ref<engine::Canvas>(canvas);
  // One screen size with the results expected for it: which side is matched, the canvas size in
  // units, and the units per screen pixel.
  struct Case {
    engine::Vec2 screen;
    float match, width, height, perPixel;
  };
  // Up to a ratio of 1.5 the width is fixed at 1334 units: 1600 by 1200 gives 1200 * 1334 / 1600 =
  // 1000.5 units of height. Above it the height is fixed at 750: 1501 by 1000 gives 0.75 units per
  // pixel and 1125.75 units of width.
  const std::vector<Case> cases = {
      {{1500, 1000}, 0, 1334, 1000 * 1334.0f / 1500, 1334.0f / 1500},  // exactly 1.5: the width
      {{1501, 1000}, 1, 750 * 1.501f, 750, 0.75f},                     // just above: the height
      {{2000, 1000}, 1, 1500, 750, 0.75f},                             // 2:1
      {{1600, 1200}, 0, 1334, 1000.5f, 1334.0f / 1600},                // 4:3
  };
  for (const auto& c : cases) {
    fit->SetScale(c.screen);
    auto* rect = obj->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(fit->matchWidthOrHeight, c.match) << c.screen.x;
    EXPECT_NEAR(rect->sizeDelta.x, c.width, 0.01f) << c.screen.x;
    EXPECT_NEAR(rect->sizeDelta.y, c.height, 0.01f) << c.screen.x;
    EXPECT_FLOAT_EQ(fit->toGlobalScreenScale, c.perPixel) << c.screen.x;
  }
}

TEST_F(UIManagerTest, OpeningStacksDepthsPerLayerWithEffectAndTitleBar) {
  UIBase* main = Open("MainUI");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->GetTransform()->Parent(), m_ui->uiRootTrans());
  m_ui->Close("MainUI");
  EXPECT_EQ(main->uiState, UIState::Closed);
  // Steps of one table: the panel opened, then its depth; a closed "MainUI" at 50 still counts.
  struct Step {
    const char* name;
    int depth;
  };
  // A panel opens 50 above the highest depth on its own layer, or 50 above the layer's base when
  // it is the first. A follows the 50 of MainUI and gets 100, C gets 150, TopUI 4000 + 50 and
  // BottomUI -2000 + 50. FxUI gets 200 because the panels opened on other layers in between do not
  // count.
  const std::vector<Step> steps = {{"A", 100}, {"C", 150}, {"TopUI", 4050}, {"BottomUI", -1950}, {"FxUI", 200}};
  for (const auto& s : steps) {
    UIBase* ui = Open(s.name);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->Depth(), s.depth) << s.name;
    EXPECT_EQ(ui->uiState, UIState::Opened) << s.name;
  }
  // The effect 2 below the panel, the title 2 above it with the panel's name.
  UIBase* fx = m_ui->m_bgEffect.get();
  EXPECT_TRUE(Active(fx));
  // The effect lies at 200 - 2 = 198, still above C at 150, so it covers the panels below FxUI but
  // not FxUI itself.
  EXPECT_EQ(fx->Depth(), 198);
  EXPECT_FLOAT_EQ(m_ui->bgEffectParticleEffect->GetTransform()->LocalPosition().x, 3);
  EXPECT_FLOAT_EQ(m_ui->bgEffectParticleEffect->GetTransform()->LocalPosition().y, 4);
  UIBase* title = m_ui->GetExistsUI("CommonTitle");
  ASSERT_TRUE(title);
  // At 200 + 2 the title bar is a Middle panel in its own right and becomes the top of that layer,
  // above the panel it serves. Code that asks for the top Middle panel then gets the title bar.
  EXPECT_EQ(title->Depth(), 202);
  EXPECT_EQ(m_ui->getCurTopUI(UILayer::Middle), title);
  EXPECT_EQ(m_ui->getCurTopUI(UILayer::Bottom), nullptr) << "Bottom depths are below 0";
  EXPECT_EQ(m_ui->getCurTopUI(UILayer::Top), m_ui->GetExistsUI("TopUI"));
  // Reading the events empties the list, so the result is kept for both checks.
  const auto events = Events();
  EXPECT_THAT(events, ::testing::Contains("CommonTitle:Open:FxUI"));
  EXPECT_EQ(events.back(), "FxUI:Open") << "the title bar opens before its panel";
  // A Top panel leaves the title bar; a Middle panel without one closes it.
  UIBase* top = m_ui->GetExistsUI("TopUI");
  m_ui->Close("TopUI");
  (void)Open("TopUI");
  EXPECT_EQ(top->Depth(), 4050);
  EXPECT_TRUE(m_ui->IsWinOpen("CommonTitle"));
  (void)Open("B");
  EXPECT_FALSE(m_ui->IsWinOpen("CommonTitle"));
  EXPECT_TRUE(m_ui->IsTopOnLayer("B"));
  EXPECT_FALSE(m_ui->IsTopOnLayer("C"));
  // A name that is not registered gives false and logs no error, as the last check of this test
  // confirms.
  EXPECT_FALSE(m_ui->IsTopOnLayer("Nothing"));
  EXPECT_THAT(triggers, ::testing::Contains("FxUI"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UIManagerTest, TheGuideCheckFollowsAtTheEndOfTheNextFrame) {
  // Lets a frame pass before the counter is reset, so that checks still due from start-up are not
  // counted for the panel.
  Step();
  guideChecks = 0;
  (void)Open("A");
  EXPECT_EQ(triggers, (std::vector<std::string>{"A"}));
  // The engine is stepped one frame per call to pin down the timing: no check after the first
  // frame, one after the second, and still one after the third, so one opening causes one check.
  E().Step(0.02f);
  EXPECT_EQ(guideChecks, 0) << "not at the end of the opening frame's successor yet";
  E().Step(0.02f);
  EXPECT_EQ(guideChecks, 1);
  E().Step(0.02f);
  EXPECT_EQ(guideChecks, 1);
}

TEST_F(UIManagerTest, GetAsyncOfOpenClosedPreloadedAndLoadingPanels) {
  struct Case {
    const char* what;
    bool preload;
  };
  std::vector<UIBase*> got;
  // Each answer is appended, so the size of `got` tells how often callbacks ran and a second
  // answer to one request would show.
  auto record = [&](UIBase* p) { got.push_back(p); };
  // Two requests before the load completes: one load, one opening, the first callback only.
  m_ui->GetAsync("A", record);
  EXPECT_TRUE(got.empty()) << "a load never answers inside the call";
  EXPECT_TRUE(m_ui->IsLoading("A"));
  m_ui->GetAsync("A", [&](UIBase*) { ADD_FAILURE() << "a dropped request is never answered"; });
  for (int i = 0; i < 10 && got.empty(); ++i) Step();
  ASSERT_EQ(got.size(), 1u);
  UIBase* a = got[0];
  ASSERT_TRUE(a);
  EXPECT_EQ(a->uiState, UIState::Opened);
  EXPECT_EQ(a->Depth(), 50);
  EXPECT_THAT(Events(), ElementsAre("A:Open"));
  EXPECT_FALSE(m_ui->IsLoading("A"));

  // Open: answered at once, not opened again.
  m_ui->GetAsync("A", record);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], a);
  EXPECT_TRUE(Events().empty());
  // Closed: reopened with a new depth, then answered.
  UIBase* kept = Open("KeptUI");
  m_ui->Close("KeptUI");
  (void)Open("C");
  // Drops the opening and closing of KeptUI and the opening of C, so the next list shows the
  // reopening alone.
  Events();
  m_ui->GetAsync("KeptUI", record);
  EXPECT_EQ(got.back(), kept);
  EXPECT_EQ(kept->Depth(), 150);
  EXPECT_THAT(Events(), ElementsAre("KeptUI:Open"));
  // Preloaded: registered and parented, not opened.
  got.clear();
  // The third argument allows loading and the fourth asks for a preload. The panel is answered
  // while still Closed, with depth 0 and without its Open hook. Depth and hook come with the first
  // real opening.
  m_ui->GetAsync("TopUI", record, true, true);
  for (int i = 0; i < 10 && got.empty(); ++i) Step();
  ASSERT_EQ(got.size(), 1u);
  UIBase* top = got[0];
  ASSERT_TRUE(top);
  EXPECT_EQ(top->uiState, UIState::Closed);
  EXPECT_EQ(top->Depth(), 0);
  EXPECT_EQ(top->GetTransform()->Parent(), m_ui->uiRootTrans());
  EXPECT_TRUE(Events().empty());
  // Passing false is enough here because the preload has registered the panel, so nothing has to
  // be loaded.
  EXPECT_EQ(m_ui->Get("TopUI", false), top) << "a later get opens it";
  EXPECT_EQ(top->uiState, UIState::Opened);
  EXPECT_EQ(top->Depth(), 4050);
  // Without loadIfNoExists nothing is loaded or answered.
  m_ui->GetAsync("B", [&](UIBase*) { ADD_FAILURE(); }, false);
  // These frames give a load started by mistake the time to answer, which would fail the test.
  Step(3);
  EXPECT_FALSE(m_ui->IsLoading("B"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UIManagerTest, ASynchronousGetDuringALoadIsAdoptedNotDuplicated) {
  UIBase* got = nullptr;
  bool answered = false;
  m_ui->GetAsync("A", [&](UIBase* p) { got = p, answered = true; });
  // The asynchronous load is still pending when this call loads and registers the panel itself.
  // When the pending load completes, it has to answer with the registered panel and must not add a
  // second one.
  UIBase* sync = Open("A");
  for (int i = 0; i < 10 && !answered; ++i) Step();
  EXPECT_EQ(got, sync);
  Step();
  // One registered instance is not proof enough, because a surplus object could still hang under
  // the root without being registered. The loop below therefore counts the root's children by name
  // as well.
  EXPECT_EQ(m_ui->m_loadedUI[UIManager::CreateLoadInfo("A")]->Count(), 1);
  size_t named = 0;
  for (size_t i = 0; i < m_ui->uiRootTrans()->ChildCount(); ++i)
    named += m_ui->uiRootTrans()->Child(i)->Object()->Name() == "A";
  EXPECT_EQ(named, 1u);
}

TEST_F(UIManagerTest, RepeatablePanelsLoadAnotherInstanceWhileAllAreOpen) {
  UIManager::RepeatableUIRegister("RepUI");
  UIBase* first = Open("RepUI");
  UIBase* second = Open("RepUI");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->Depth(), first->Depth() + 50);
  EXPECT_EQ(m_ui->m_loadedUI[UIManager::CreateLoadInfo("RepUI")]->Count(), 2);
  // Both instances are open and a lookup by name skips open ones, so the name counts as not open.
  // For the same reason Close by name does nothing here, and an open repeatable panel has to be
  // closed through its pointer.
  EXPECT_FALSE(m_ui->IsWinOpen("RepUI")) << "the lookup finds only closed instances";
  m_ui->Close("RepUI");  // finds no closed instance: nothing
  EXPECT_EQ(first->uiState, UIState::Opened);
  m_ui->Close(first);
  EXPECT_EQ(second->uiState, UIState::Opened) << "closing one instance leaves the other";
}

TEST_F(UIManagerTest, FailedLoadsAnswerNoneAndThePanelCanBeAskedForAgain) {
  // No such bundle, and a template without a panel component.
  for (const char* name : {"NoSuchUI", "PlainUI"}) {
    // Each name starts with an empty log, so the errors checked at the end of the round belong to
    // that name.
    ClearLog();
    std::vector<UIBase*> got;
    m_ui->GetAsync(name, [&](UIBase* p) { got.push_back(p); });
    // All ten frames run even if the answer comes early, so a second answer would be noticed.
    Step(10);
    ASSERT_EQ(got.size(), 1u) << name << ": answered once";
    EXPECT_EQ(got[0], nullptr) << name;
    EXPECT_FALSE(m_ui->IsLoading(name)) << name << ": a failed load leaves the loading list";
    EXPECT_FALSE(Errors().empty()) << name;
  }
  EXPECT_TRUE(ErrorContains("FAILED Load UI Component With Info [ui/plainui:PlainUI]"));
  ClearLog();
  EXPECT_EQ(m_ui->Get("NoSuchUI", false), nullptr);
  EXPECT_TRUE(Errors().empty()) << "no load without loadIfNoExists";
  // A synchronous load that fails gives null and logs two errors, one for the object and one for
  // the panel as a whole.
  EXPECT_EQ(m_ui->Get("NoSuchUI", true), nullptr);
  EXPECT_TRUE(ErrorLogged("FAILED Load UI GameObject With Info [ui/nosuchui:NoSuchUI]"));
  EXPECT_TRUE(ErrorLogged("FAILED Load UI With Info [ui/nosuchui:NoSuchUI]"));

  // The failed name is not held back: asked for again, it is loaded (and answered) again.
  std::vector<UIBase*> again;
  m_ui->GetAsync("NoSuchUI", [&](UIBase* p) { again.push_back(p); });
  EXPECT_TRUE(m_ui->IsLoading("NoSuchUI"));
  Step(10);
  EXPECT_EQ(again.size(), 1u);
}

TEST_F(UIManagerTest, ClosingBringsBackTheTopMiddlePanelAndMovesTheEffect) {
  // A opens at 50, FxUI at 100 with its title bar at 102, and TopUI on its own layer at 4050.
  // These depths decide which panel each close below brings back.
  UIBase* a = Open("A");
  UIBase* fx = Open("FxUI");
  UIBase* top = Open("TopUI");
  ASSERT_TRUE(a && fx && top);
  Events();
  // Closing a Top panel brings nothing back.
  m_ui->Close("TopUI");
  EXPECT_THAT(Events(), ElementsAre("TopUI:Close"));
  // Closing the effect's panel hides the effect and brings back the top Middle panel: the
  // title bar (on the Middle layer, above A) is refreshed and stays.
  m_ui->Close("FxUI");
  EXPECT_FALSE(Active(m_ui->m_bgEffect.get()));
  EXPECT_THAT(Events(), ElementsAre("FxUI:Close", "CommonTitle:Refresh"));
  // The title bar was not closed along with FxUI, so it still covered A. Once it closes, A is the
  // top Middle panel and gets its Refresh.
  m_ui->Close("CommonTitle");
  EXPECT_THAT(Events(), ElementsAre("CommonTitle:Close", "A:Refresh"));
  // Not kept in memory: destroyed and unregistered.
  EXPECT_EQ(fx->uiState, UIState::Destroied);
  EXPECT_EQ(m_ui->GetExistsUI("FxUI"), nullptr);
  UIBase* fx2 = Open("FxUI");
  EXPECT_NE(fx2, nullptr);
  // A kept panel stays registered, closed and inactive, and reopens as itself.
  UIBase* kept = Open("KeptUI");
  m_ui->Close("KeptUI");
  EXPECT_EQ(kept->uiState, UIState::Closed);
  EXPECT_FALSE(Active(kept));
  EXPECT_EQ(Open("KeptUI"), kept);
  // With another effect panel still showing at depth d, the effect goes to d - 2.
  m_ui->Close(kept);
  EXPECT_TRUE(Active(m_ui->m_bgEffect.get()));
  // A closed "MainUI" is brought back only in the main city (there is no game-run machine here).
  (void)Open("MainUI");
  m_ui->Close("MainUI");
  // MainUI is kept in memory, so it stays registered after closing, but it is inactive and no
  // longer counts as the top of its layer.
  m_ui->CloseAll();
  EXPECT_EQ(m_ui->getCurTopUI(UILayer::Middle), nullptr);
  EXPECT_FALSE(Active(m_ui->GetExistsUI("MainUI")));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UIManagerTest, TheReopenCacheRestoresTheMainCityStack) {
  UIBase* a = Open("A");  // 50, not full screen
  UIBase* b = Open("B");  // 100, full screen: hides A
  UIBase* c = Open("C");  // 150
  ASSERT_TRUE(a && b && c);
  EXPECT_FALSE(Active(a));
  // Open, active panels are recorded by depth and closed; A, hidden by B, is left as it is.
  m_ui->SetCacheUI("MainCity");
  EXPECT_TRUE(m_ui->IsCached("MainCity", "B"));
  EXPECT_TRUE(m_ui->IsCached("MainCity", "C"));
  EXPECT_FALSE(m_ui->IsCached("MainCity", "A"));
  // B and C are not kept in memory, so the closing done by SetCacheUI also destroys them.
  // Reopening later has to load them again.
  EXPECT_EQ(m_ui->GetExistsUI("B"), nullptr);
  EXPECT_EQ(m_ui->GetExistsUI("C"), nullptr);
  EXPECT_EQ(a->uiState, UIState::Opened);

  // A at 50, B (full screen) at 100, C at 150, stored in any order.
  m_ui->ForceCloseAll();
  // The entry is taken after ForceCloseAll, which empties the whole reopen cache. A reference
  // taken earlier would no longer be valid.
  auto& depths = m_ui->mReopenCache["MainCity"];
  // The depth is the key and the panel name the value, so a key can hold one panel per depth.
  for (auto [depth, name] : std::vector<std::pair<int, const char*>>{{150, "C"}, {50, "A"}, {100, "B"}})
    (void)depths.Add(depth, name);
  Events();
  m_ui->ReopenCachedUI("MainCity");
  UIBase* a2 = m_ui->GetExistsUI("A");
  UIBase* b2 = m_ui->GetExistsUI("B");
  UIBase* c2 = m_ui->GetExistsUI("C");
  ASSERT_TRUE(a2 && b2 && c2);
  // Panels open from the lowest depth to the highest, whatever the order they were stored in: A
  // for 50, B for 100, C for 150. Afterwards the highest full-screen panel and the top panel are
  // refreshed. A gets no Refresh because B covers it.
  EXPECT_THAT(Events(), ElementsAre("A:Open", "B:Open", "C:Open", "B:Refresh", "C:Refresh"));
  EXPECT_FALSE(Active(a2)) << "hidden by B";
  EXPECT_TRUE(Active(b2)) << "the highest full-screen panel below the top";
  EXPECT_TRUE(Active(c2));
  EXPECT_EQ(m_ui->mReopenCache["MainCity"].Count(), 0) << "the key stays, emptied";
  EXPECT_FALSE(m_ui->IsCached("MainCity", "C"));

  // A key holding only "MainUI" opens it normally; RemoveCacheUI drops single panels.
  (void)Open("MainUI");
  m_ui->SetCacheUI("Solo");
  m_ui->RemoveCacheUI("Solo", "A");
  EXPECT_FALSE(m_ui->IsCached("Solo", "A"));
  // Empties the cache again, so that "Solo" holds nothing but the entry added below.
  m_ui->ForceCloseAll();
  m_ui->mReopenCache["Solo"];
  (void)m_ui->mReopenCache["Solo"].Add(50, "MainUI");
  m_ui->ReopenCachedUI("Solo");
  EXPECT_TRUE(m_ui->IsWinOpen("MainUI"));

  // OpenCachedUI opens each name once.
  m_ui->SetOpenCache("TopUI");
  m_ui->SetOpenCache("TopUI");
  Events();
  m_ui->OpenCachedUI();
  EXPECT_THAT(Events(), ElementsAre("TopUI:Open"));
  m_ui->OpenCachedUI();
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UIManagerTest, MassOperationsSpareTheirPanelsAndSurviveReentrantHooks) {
  for (const char* name : {"A", "C", "GuideUI", "MSGBox", "KeptUI", "TopUI"}) ASSERT_TRUE(Open(name)) << name;
  // This closes open panels but leaves GuideUI and MSGBox registered. The four others are opened
  // again below, which makes six registered panels for the reconnect check.
  m_ui->SetCacheUI("Other");
  for (const char* name : {"A", "C", "KeptUI", "TopUI"}) ASSERT_TRUE(Open(name)) << name;
  Events();
  m_ui->OnReconnect();
  EXPECT_EQ(Events().size(), 6u) << "every registered panel, whatever its state";

  // A close hook that opens and closes panels while CloseAll walks.
  auto* reenter = m_ui->Get<ReentrantPanel>("Reenter", true);
  ASSERT_TRUE(reenter);
  int reentered = 0;
  // The hook runs in the middle of CloseAll. It opens B, which the walk does not know, and closes
  // TopUI and A, which the walk may have handled already or still has ahead of it. The walk must
  // cope with both, and the counter shows that the hook ran once.
  reenter->onClose = [&] {
    ++reentered;
    (void)m_ui->Get("B", true);
    m_ui->Close("TopUI");
    m_ui->Close("A");
  };
  m_ui->CloseAll();
  EXPECT_EQ(reentered, 1);
  EXPECT_FALSE(m_ui->IsWinOpen("TopUI"));
  EXPECT_TRUE(m_ui->IsWinOpen("B")) << "opened during the walk, after its snapshot";
  EXPECT_TRUE(m_ui->GetExistsUI("GuideUI"));

  // Hiding sets the scale to 0 and leaves the panels registered, so UnHideAllUI only has to
  // restore the scale to 1.
  m_ui->HideAllUI();
  EXPECT_FLOAT_EQ(m_ui->GetExistsUI("GuideUI")->GetTransform()->LocalScale().x, 0);
  m_ui->UnHideAllUI();
  EXPECT_FLOAT_EQ(m_ui->GetExistsUI("GuideUI")->GetTransform()->LocalScale().x, 1);

  // Here needAlwaysInMemery does not protect a panel: KeptUI is destroyed, while GuideUI and
  // MSGBox survive because they are on the keep list. The reopen cache, including the key "Other",
  // is emptied too.
  m_ui->ForceCloseAll();
  EXPECT_TRUE(m_ui->GetExistsUI("GuideUI"));
  EXPECT_TRUE(m_ui->GetExistsUI("MSGBox"));
  EXPECT_EQ(m_ui->GetExistsUI("KeptUI"), nullptr) << "kept in memory, but not on the keep list";
  EXPECT_EQ(m_ui->GetExistsUI("B"), nullptr);
  EXPECT_FALSE(Active(m_ui->m_bgEffect.get()));
  EXPECT_TRUE(m_ui->mReopenCache.empty());

  // CloseAllButMain spares "MainUI" and "GuideUI".
  (void)Open("MainUI");
  (void)Open("A");
  // The spared panels differ from those of ForceCloseAll: MSGBox is on that keep list but is not
  // spared here.
  m_ui->CloseAllButMain();
  EXPECT_TRUE(m_ui->IsWinOpen("MainUI"));
  EXPECT_TRUE(m_ui->IsWinOpen("GuideUI"));
  EXPECT_FALSE(m_ui->IsWinOpen("MSGBox"));
  EXPECT_EQ(m_ui->GetExistsUI("A"), nullptr);
}

TEST(DictonarySortTest, SortsEitherWayAndSkipsKeysTheTargetHolds) {
  Container::Dictionary<int, std::string> dic;
  // The keys go in unsorted, so a plain copy would fail the checks in both directions.
  for (int k : {3, 1, 2}) (void)dic.Add(k, "v" + std::to_string(k));
  auto keys = [](const Container::Dictionary<int, std::string>& d) {
    std::vector<int> out;
    // Reads the keys by index. The targets start empty, so this shows the order in which the sort
    // added its entries.
    for (int32_t i = 0; i < d.Count(); ++i) out.push_back(d.Keys()[i]);
    return out;
  };
  Container::Dictionary<int, std::string> up, down;
  UIComponents::DictonarySort(dic, up, true);
  UIComponents::DictonarySort(dic, down, false);
  EXPECT_EQ(keys(up), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(keys(down), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(up[2], "v2");

  // A key already in the target is skipped; the entries before and after it still arrive.
  Container::Dictionary<int, std::string> held;
  (void)held.Add(2, "old");
  // The sort adds to the target and does not rearrange it. Key 2 keeps its first place and its old
  // value, then 1 and 3 are appended in ascending order, giving 2, 1, 3.
  UIComponents::DictonarySort(dic, held, true);
  EXPECT_EQ(keys(held), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(held[2], "old");
}

TEST(UIManagerNames, PanelBundleIsUiAndTheLowerCaseName) {
  EXPECT_EQ(UIManager::GetConstAssetBundleName("LoginUI"), "ui/loginui");
  // The prefix is added even when the name itself starts with "UI".
  EXPECT_EQ(UIManager::GetConstAssetBundleName("UIWaitConnect"), "ui/uiwaitconnect");
}


// A panel script gets a panel by name, reads and sets its fields and depth, hands out panel
// numbers, stores window parameters, registers a repeatable name and closes the panel.
TEST_F(UIManagerTest, ScriptsGetReadSetAndClosePanels) {
  // The table `got` is global so that the panel delivered by the callback can be reached from the
  // later chunks, where this chunk's locals are gone.
  XLuaManager::Instance()->DoString(R"(
    got = {}
    local ui = yarv.UIManager.Instance()
    ui:GetAsync("FxUI", function(panel) got.panel = panel end)
    ui:SetUIParam("FxUI", {1, "b"})
    yarv.UIManager.RepeatableUIRegister("RepUI")
  )");
  // The panel arrives some frames later, so the script's table is polled between steps. A result
  // that is not a boolean counts as not loaded.
  auto loaded = [] { return XLuaManager::Instance()->DoString("return got.panel ~= nil")[0].Get<bool>() == true; };
  for (int i = 0; i < 10 && !loaded(); ++i) Step();
  ASSERT_TRUE(loaded());
  UIBase* fx = m_ui->GetExistsUI("FxUI");
  ASSERT_TRUE(fx);
  // Depth and layer state are read before the next chunk runs, because that chunk sets the depth
  // to 300.
  const int depth = fx->Depth();
  const bool fxOnTop = m_ui->IsTopOnLayer("FxUI"), titleOnTop = m_ui->IsTopOnLayer("CommonTitle");
  // The list is filled before the assignments, so the 13 returned values show the panel as it was.
  // The new values are checked from C++ afterwards. Reading nextID changes it, so two reads in one
  // statement differ by 1.
  const auto seen = XLuaManager::Instance()->DoString(R"(
    local ui, p = yarv.UIManager.Instance(), got.panel
    local first, second = yarv.UIBase.nextID, yarv.UIBase.nextID
    local seen = {p.uiState == yarv.UIState.Opened, p.uiLayer == yarv.UILayer.Middle, p.titleTextId,
                  p.BgEffectOffset.x, p.BgEffectOffset.y, p.needTopTitle, p.isFullScreenUI, p.Depth,
                  ui:IsTopOnLayer("FxUI"), ui:IsTopOnLayer("CommonTitle"), second - first,
                  ui:GetExistsUI("FxUI") == p, ui.uiRootTrans ~= nil}
    p.titleTextId = 99
    p.BgEffectOffset = {x = 5, y = 6}
    p.Depth = 300
    p.needBgEffect = false
    return table.unpack(seen)
  )");
  ASSERT_EQ(seen.size(), 13u);
  EXPECT_EQ(seen[0].Get<bool>(), true);
  EXPECT_EQ(seen[1].Get<bool>(), true);
  EXPECT_EQ(seen[2].Get<int32_t>(), 12);
  EXPECT_EQ(seen[3].Get<double>(), 3.0);
  EXPECT_EQ(seen[4].Get<double>(), 4.0);
  EXPECT_EQ(seen[5].Get<bool>(), true);
  EXPECT_EQ(seen[6].Get<bool>(), false);
  EXPECT_EQ(seen[7].Get<int32_t>(), depth);
  EXPECT_EQ(seen[8].Get<bool>(), fxOnTop);
  EXPECT_EQ(seen[9].Get<bool>(), titleOnTop);
  EXPECT_EQ(seen[10].Get<int32_t>(), 1) << "each read hands out the next number";
  EXPECT_EQ(seen[11].Get<bool>(), true);
  EXPECT_EQ(seen[12].Get<bool>(), true);
  EXPECT_EQ(fx->titleTextId, 99);
  // The script assigned a plain table with x and y, which has to arrive as the panel's vector.
  EXPECT_FLOAT_EQ(fx->BgEffectOffset.x, 5);
  EXPECT_FLOAT_EQ(fx->BgEffectOffset.y, 6);
  EXPECT_EQ(fx->Depth(), 300);
  EXPECT_FALSE(fx->needBgEffect);
  // The Lua list {1, "b"} arrives as two separate values in the same order, with their types kept.
  const std::vector<Value> params = m_ui->GetUIParam("FxUI");
  ASSERT_EQ(params.size(), 2u);
  EXPECT_EQ(params[0].Get<int32_t>(), 1);
  EXPECT_EQ(params[1].Get<std::string>(), "b");
  EXPECT_TRUE(UIManager::IsRepeatableUI("RepUI"));

  // The open animation: the script sees it run and stops it.
  const auto playing = XLuaManager::Instance()->DoString(R"(
    got.panel:doUIEffect()
    return got.panel.tweener:IsPlaying()
  )");
  ASSERT_TRUE(fx->tweener);
  // No frame passes between the script's question and this one, so both must give the same answer.
  EXPECT_EQ(playing.at(0).Get<bool>(), fx->tweener->IsPlaying());
  // Stopping also drops the tweener, so the script reads nil and the C++ member is empty.
  const auto stopped = XLuaManager::Instance()->DoString("got.panel:StopAnimation() return got.panel.tweener == nil");
  EXPECT_EQ(stopped.at(0).Get<bool>(), true);
  EXPECT_FALSE(fx->tweener);

  XLuaManager::Instance()->DoString(R"(yarv.UIManager.Instance():Close("FxUI"))");
  EXPECT_FALSE(m_ui->IsWinOpen("FxUI"));
}

}  // namespace
}  // namespace yarv
