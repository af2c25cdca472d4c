// The panel component on small templates and scripts: ids, the script name, InitUI, the hook
// order, depth and effect sorting, the ray caster, and disposal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/RendererSortingOrder.h"
#include "assets/TemplateComponents.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;

// Records what the base calls, and what the canvas and an effect hold at OnDepthChange.
class ProbePanel : public UIBase {
 public:
  // The name a template uses to ask for this component. Build receives the same text as its `type`
  // argument, and the two must match.
  static constexpr std::string_view kTypeName = "Tests.ProbePanel";
  std::vector<std::string> calls;
  // -1 means that OnDepthChange has not run or found no canvas, which keeps it apart from a real
  // order of 0.
  int canvasAtChange = -1;
  int effectAtChange = -1;

 protected:
  void RegisterEvent() override { calls.push_back("RegisterEvent"); }
  void UnRegisterEvent() override { calls.push_back("UnRegisterEvent"); }
  // Copies the two sorting orders at the moment of the call. Reading them after SetDepth would
  // show the final values and could not tell whether the canvas or the effect was sorted first.
  void OnDepthChange() override {
    canvasAtChange = mTopCanvas ? mTopCanvas->sortingOrder : -1;
    auto* fx = Object()->GetTransform()->Find("Effect");
    auto* canvas = fx ? fx->Object()->GetComponent<engine::Canvas>() : nullptr;
    effectAtChange = canvas ? canvas->sortingOrder : -1;
  }
};
// Makes the type known by its kTypeName, so that a JSON template can create it like the shipped
// components.
YARV_REGISTER_TEMPLATE_COMPONENT(ProbePanel);

// The hooks append to the global `events`, which is looked up at each call. They therefore follow
// when Events() puts a new table there. OpenWindow also records its first argument, as in
// "OpenWindow:7".
constexpr const char* kScript = R"(
  local t = {}
  function t.OpenWindow(args) table.insert(events, 'OpenWindow:' .. tostring(args[1])) end
  function t.CloseWindow() table.insert(events, 'CloseWindow') end
  function t.Refresh() table.insert(events, 'Refresh') end
  function t.OnReconnect() table.insert(events, 'OnReconnect') end
  function t.OnDestroy() table.insert(events, 'OnDestroy') end
  return t)";

// The default for children is a null value, and the key is then left out of the object.
engine::JsonValue Node(const std::string& name, engine::JsonValue components, engine::JsonValue children = {}) {
  engine::JsonValue n{{"name", name}, {"components", std::move(components)}};
  if (!children.is_null()) n["children"] = std::move(children);
  return n;
}

class UIBaseTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // LuaInit creates the `events` table that the hooks write to. ui_LoginUI serves the panel
    // script ui/LoginUI.lua, and ui_Plain returns an empty table, which gives a panel whose script
    // has no hooks.
    IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", Signed("events = {}")},
                                             {"ui_LoginUI", Signed(kScript)},
                                             {"ui_Plain", Signed("return {}")}};
    // The key and the opener are set before Instance() is called below, so the manager finds the
    // test's key and the in-memory scripts when it starts.
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    // The map is captured by value because the opener is static and is kept after the local
    // `scripts` is gone.
    XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(scripts);
    };
    ASSERT_TRUE(XLuaManager::Instance());
    UseTypeRegistryForTemplates();
    // Closing a window puts its guide check on the scheduler, so the scheduler must exist before a
    // test closes a panel.
    Scheduler::Create(BootTransform());
  }

  // A panel template: canvas and ray caster on the root (unless left out), a text, and an
  // effect canvas kept 3 above the panel.
  template <class T = UIBase>
  T* Build(const std::string& name, bool withCanvas = true, const std::string& type = "UIBase") {
    // The canvas and the ray caster come before the panel component in the list, so they are
    // declared ahead of the component that looks for them.
    engine::JsonValue comps = engine::JsonValue::array();
    if (withCanvas) {
      comps.push_back({{"type", "engine.Canvas"}});
      comps.push_back({{"type", "engine.GraphicRaycaster"}});
    }
    comps.push_back({{"type", type}});
    engine::JsonValue children = engine::JsonValue::array();
    children.push_back(Node("Label", {{{"type", "engine.Text"}}}));
    children.push_back(Node("Effect", {{{"type", "RendererSortingOrder"}}}));
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson(name, Node(name, comps, children).dump(), error);
    // EXPECT with an explicit return is used because the ASSERT macros work only in functions that
    // return void. Callers check the pointer they get.
    EXPECT_TRUE(tpl) << error;
    if (!tpl) return nullptr;
    engine::SceneObject* obj = engine::Instantiate(*tpl);
    T* panel = obj ? obj->GetComponent<T>() : nullptr;
    // The effect follows the panel's canvas.
    if (panel && withCanvas) {
      auto* fx = obj->GetTransform()->Find("Effect")->Object()->GetComponent<RendererSortingOrder>();
      fx->targetCanvas = engine::Ref<engine::Canvas>(obj->GetComponent<engine::Canvas>());
      fx->orderPlus = 3;
    }
    return panel;
  }

  // Reads the recorded hook names and starts a new list. Tests also call it just to drop what
  // building a panel may have recorded.
  std::vector<std::string> Events() {
    auto list = XLuaManager::Instance()->GlobalTable().Get<std::vector<std::string>>("events");
    XLuaManager::Instance()->DoString("events = {}");
    return list;
  }
};

TEST_F(UIBaseTest, IdsScriptNameAndInitUI) {
  UIBase* login = Build("LoginUI");
  UIBase* main = Build("MainUI");
  UIBase* second = Build("LoginUI");
  ASSERT_TRUE(login && main && second);
  // Ids count panels in the order they are built, whatever their template: the second LoginUI gets
  // 2, not the 0 of the first.
  EXPECT_EQ(login->ID, 0);
  EXPECT_EQ(main->ID, 1);
  EXPECT_EQ(second->ID, 2);
  EXPECT_EQ(login->Object()->Name(), "LoginUI(Clone)");
  // The script name comes without the "(Clone)" that instantiating adds to the object's name.
  EXPECT_EQ(login->ScriptFileName(), "ui/LoginUI.lua");
  EXPECT_TRUE(login->m_openWindow.IsValid()) << "the hooks come from ui/LoginUI.lua";
  EXPECT_EQ(login->uiState, UIState::Closed);

  login->GetTransform()->SetLocalScale({2, 2, 2});
  login->InitUI();
  // Takes the "(Clone)" off, so the object carries the plain name when InitUI runs. This panel
  // ends at z 0, while LoginUI(Clone) is put at -1.
  main->Object()->SetName("MainUI");
  main->InitUI();
  EXPECT_FLOAT_EQ(login->GetTransform()->LocalPosition().z, -1);
  EXPECT_FLOAT_EQ(main->GetTransform()->LocalPosition().z, 0);
  EXPECT_FLOAT_EQ(login->GetTransform()->LocalScale().x, 1);
  auto* rect = login->mRectTrans.get();
  ASSERT_TRUE(rect);
  // Anchors from 0 to 1 with no size difference stretch the rect over its whole parent.
  EXPECT_EQ(rect->anchorMin.x, 0);
  EXPECT_EQ(rect->anchorMax.y, 1);
  EXPECT_EQ(rect->sizeDelta.x, 0);
  // Only the first call acts.
  login->GetTransform()->SetLocalScale({3, 3, 3});
  login->InitUI();
  EXPECT_FLOAT_EQ(login->GetTransform()->LocalScale().x, 3);

  UIBase* bare = Build("Bare", false);
  ASSERT_TRUE(bare);
  bare->InitUI();
  EXPECT_TRUE(ErrorLogged("Bare(Clone)has no Canvas"));
  EXPECT_TRUE(ErrorLogged("ui base mGraphicRay null")) << "enabling without a ray caster";
}

TEST_F(UIBaseTest, HooksRunInOrderAndClosingChecksTheGuideOneFrameLater) {
  int guideChecks = 0;
  // Kept in a variable because the same delegate is needed to unregister at the end. It captures a
  // local by reference and must not stay registered after the test.
  auto handler = EventCenter::EventHandler::Lambda([&](Values) { ++guideChecks; });
  EventCenter::Instance()->Register(EEventKey::GuideCheck, handler);

  auto* plain = Build<ProbePanel>("Plain", true, "Tests.ProbePanel");
  ASSERT_TRUE(plain);
  Events();
  // The state becomes Opened here, before OpenWindow is called.
  plain->BeforeOpenWindowSetState();
  EXPECT_EQ(plain->uiState, UIState::Opened);
  const std::vector<Value> args{Value(7)};
  plain->OpenWindow(args);  // no "OpenWindow" in its script
  plain->Refresh();
  // Opening registered the events and closing unregisters them; the Refresh in between adds no
  // entry. The guide check is still at 0 right after this call.
  plain->CloseWindow();
  EXPECT_THAT(plain->calls, ElementsAre("RegisterEvent", "UnRegisterEvent"));
  EXPECT_EQ(plain->uiState, UIState::Closed);
  EXPECT_EQ(guideChecks, 0);
  Step(2);  // the scheduler's next-frame task
  EXPECT_EQ(guideChecks, 1);
  // Two more steps show that the check ran once and does not repeat.
  Step(2);
  EXPECT_EQ(guideChecks, 1);

  UIBase* login = Build("LoginUI");
  ASSERT_TRUE(login);
  Events();
  login->OpenWindow(args);
  login->Refresh();
  login->OnReconnect();
  login->CloseWindow();
  // Destroying lets go of the refresh and close hooks but keeps the reconnect hook. It does not
  // run the script's OnDestroy, which is missing from the expected list; that hook belongs to
  // DisposeLua.
  login->DestroyWindow();
  EXPECT_EQ(login->uiState, UIState::Destroied);
  login->Refresh();      // dropped by DestroyWindow
  login->CloseWindow();  // dropped too
  login->OnReconnect();  // kept
  EXPECT_THAT(Events(), ElementsAre("OpenWindow:7", "Refresh", "OnReconnect", "CloseWindow", "OnReconnect"));
  EventCenter::Instance()->UnRegister(EEventKey::GuideCheck, handler);
}

TEST_F(UIBaseTest, DepthSortsTheCanvasBeforeOnDepthChangeAndTheEffectsAfter) {
  auto* panel = Build<ProbePanel>("Probe", true, "Tests.ProbePanel");
  ASSERT_TRUE(panel);
  panel->InitUI();
  EXPECT_EQ(panel->Depth(), 0);
  // The canvas gets 150 first, then OnDepthChange runs, then the effect gets the panel's depth
  // plus its own orderPlus: 150 + 3 = 153.
  panel->SetDepth(150);
  EXPECT_EQ(panel->Depth(), 150);
  EXPECT_TRUE(panel->mTopCanvas->overrideSorting);
  EXPECT_EQ(panel->mTopCanvas->sortingOrder, 150);
  EXPECT_EQ(panel->canvasAtChange, 150);
  EXPECT_NE(panel->effectAtChange, 153) << "effects are sorted after OnDepthChange";
  auto* fx = panel->GetTransform()->Find("Effect")->Object()->GetComponent<engine::Canvas>();
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->sortingOrder, 153);
}

TEST_F(UIBaseTest, RayCasterFollowsActivityAndDisposingTwiceActsOnce) {
  UIBase* login = Build("LoginUI");
  ASSERT_TRUE(login);
  engine::GraphicRaycaster* ray = login->mGraphicRay.get();
  ASSERT_TRUE(ray);
  login->Object()->SetActive(false);
  EXPECT_FALSE(ray->Enabled());
  login->Object()->SetActive(true);
  EXPECT_TRUE(ray->Enabled());

  // A listener on an inactive child is cleared too.
  engine::Transform* label = login->GetTransform()->Find("Label");
  // Ends up on an object that is switched off, so disposal has to search inactive children as well
  // to empty its list.
  ClickListener* click = ClickListener::Get(label);
  int clicks = 0;
  click->AddListener(ClickListener::VoidDelegate::Lambda([&](engine::SceneObject*, Value) { ++clicks; }), Value());
  label->Object()->SetActive(false);
  // So is the index callback of a toggle group below.
  engine::SceneObject* tabs = E().CreateObject("Tabs");
  tabs->GetTransform()->SetParent(login->GetTransform(), false);
  // The child is attached before the callback is set, because the helper builds the group and its
  // item list from the children present at that time.
  E().CreateObject("Tab")->GetTransform()->SetParent(tabs->GetTransform(), false);
  UIComponents::SetToggleSelectCallBack(tabs->GetTransform(), engine::Delegate<int32_t>::Lambda([](int32_t) {}));
  auto* tab = tabs->GetComponent<YarvGame::UI::NewToggleGroup>()->m_childsTogglesList.at(0).get();
  // Makes sure the callback was there to begin with; otherwise its absence after disposal would
  // prove nothing.
  ASSERT_TRUE(tab->OnCallBackToggleIndex);
  Events();
  login->DisposeLua();
  // The second call must not run the script hook again, so OnDestroy appears once in the list.
  login->DisposeLua();
  EXPECT_THAT(Events(), ElementsAre("OnDestroy"));
  EXPECT_TRUE(click->callBackList.empty());
  EXPECT_FALSE(tab->OnCallBackToggleIndex);
  EXPECT_FALSE(login->m_openWindow.IsValid());
  EXPECT_FALSE(login->m_onReconnect.IsValid());
}

}  // namespace
}  // namespace yarv::testing
