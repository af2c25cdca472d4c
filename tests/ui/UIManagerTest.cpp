#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/SceneObject.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WorldSpaceUIScale.h"

namespace yarv {
namespace {

using engine::PackedAsset;

engine::PackedAsset Panel(const std::string& name) {
  return PackedAsset::Template(name, engine::JsonValue{{"children", {{{"name", "Body"}}}}});
}

class UIManagerTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    E().Dev().display.SetNative(2668, 1125);
    Pack({Bundle("ui/loginui", {}, {Panel("LoginUI")}), Bundle("ui/guideui", {}, {Panel("GuideUI")}),
          Bundle("ui/downloadingwaitui", {}, {Panel("DownLoadingWaitUI")}), Bundle("ui/mainui", {}, {Panel("MainUI")}),
          Bundle("ui/emptyui", {}, {PackedAsset::Text("readme", "no template")})});
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    m_ui = UIManager::Instance();
  }

  // Steps until the panel's callback ran (at most `frames` frames); gives the frames taken.
  int StepUntil(const bool& done, int frames = 10) {
    int n = 0;
    while (!done && n < frames) Step(), ++n;
    return n;
  }

  UIManager* m_ui = nullptr;
};

TEST_F(UIManagerTest, CreationSetsUpTheRootAndTheScreenFigures) {
  EXPECT_TRUE(m_ui->inited);
  engine::SceneObject* root = m_ui->uiRoot();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Name(), "UIRoot");
  EXPECT_TRUE(root->KeptAcrossScenes());
  // The root's scaler matches the design height: UI units per pixel, the screen in design units.
  EXPECT_FLOAT_EQ(Global::screenScale, 750.0f / 1125);
  EXPECT_FLOAT_EQ(Global::screenWidth, 2668 * 750.0f / 1125);
  EXPECT_FLOAT_EQ(Global::screenHeight, 750);
  // A scaler that matches the width.
  m_ui->uiRoot()->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0;
  m_ui->ApplyScreenFigures();
  EXPECT_FLOAT_EQ(Global::screenScale, 0.5f);
  EXPECT_FLOAT_EQ(Global::screenWidth, 1334);
  EXPECT_FLOAT_EQ(Global::screenHeight, 562.5f);
}

TEST_F(UIManagerTest, LayersKeysParametersAndRepeatables) {
  const std::vector<std::pair<UILayer, int>> orders = {
      {UILayer::Bottom, -2000}, {UILayer::Middle, 0},     {UILayer::Top, 4000},
      {UILayer::Popup, 6000},   {UILayer::SceneChange, 5000}, {UILayer::Newbie, 7000},
      {UILayer::Loading, 8000}, {UILayer::Reconnect, 9000}, {UILayer::MoreNewbie, 7500},
      {static_cast<UILayer>(9), 0}, {static_cast<UILayer>(-1), 0}};
  for (auto [layer, order] : orders) EXPECT_EQ(UIManager::GetBaseOrder(layer), order) << static_cast<int>(layer);

  EXPECT_EQ(UIManager::CreateLoadInfo("MainUI"), "ui/mainui:MainUI");
  EXPECT_EQ(UIManager::CreateLoadInfo("Main UI-x.y"), "ui/main_ui_x_y:Main UI-x.y");

  EXPECT_TRUE(m_ui->GetUIParam("X").empty());
  m_ui->SetUIParam("X", {});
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
}

TEST_F(UIManagerTest, WorldSpaceFitMatchesHeightOnlyAboveOneAndAHalf) {
  engine::SceneObject* obj = E().CreateObject("WorldRoot");
  obj->AddComponent<engine::RectTransform>();
  auto* canvas = obj->AddComponent<engine::Canvas>();
  auto* fit = obj->AddComponent<YarvGame::UI::WorldSpaceUIScale>();
  fit->root = engine::Ref<engine::Canvas>(canvas);
  struct Case {
    engine::Vec2 screen;
    float match, width, height, perPixel;
  };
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

TEST_F(UIManagerTest, GetAsyncCallsBackLaterOnceLoadedAndAtOnceWhenOpen) {
  std::vector<engine::SceneObject*> got;
  m_ui->GetAsync("LoginUI", [&](engine::SceneObject* p) { got.push_back(p); }, true, false, {});
  EXPECT_TRUE(got.empty()) << "a load never answers inside the call";
  EXPECT_TRUE(m_ui->IsLoading("LoginUI"));
  // A second request while the first loads is dropped: one load, one panel, one answer.
  m_ui->GetAsync("LoginUI", [&](engine::SceneObject* p) { got.push_back(p); }, true, false, {});
  bool done = false;
  for (int i = 0; i < 10 && got.empty(); ++i) Step();
  ASSERT_EQ(got.size(), 1u);
  Step(3);
  ASSERT_EQ(got.size(), 1u);
  engine::SceneObject* panel = got[0];
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Name(), "LoginUI");
  EXPECT_EQ(panel->GetTransform()->Parent(), m_ui->uiRoot()->GetTransform());
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(m_ui->IsOpen("LoginUI"));
  EXPECT_EQ(m_ui->uiRoot()->GetTransform()->ChildCount(), 1u);

  m_ui->GetAsync("LoginUI", [&](engine::SceneObject* p) { got.push_back(p), done = true; }, true, false, {});
  EXPECT_TRUE(done) << "an open panel answers at once";
  EXPECT_EQ(got.back(), panel);

  // A panel whose bundle is loaded already still answers on a later frame.
  ASSERT_TRUE(AssetBundleManager::GetInstance()->LoadBundleSync("ui/mainui"));
  engine::SceneObject* main = nullptr;
  m_ui->GetAsync("MainUI", [&](engine::SceneObject* p) { main = p; }, true, false, {});
  EXPECT_EQ(main, nullptr);
  Step();
  ASSERT_TRUE(main);
  EXPECT_TRUE(m_ui->IsOpen("MainUI"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UIManagerTest, GetAsyncWithoutLoadingOrWhilePreloadingDoesNotOpen) {
  bool called = false;
  m_ui->GetAsync("LoginUI", [&](engine::SceneObject*) { called = true; }, false, false, {});
  Step(5);
  EXPECT_FALSE(called);
  EXPECT_FALSE(m_ui->IsLoading("LoginUI"));

  engine::SceneObject* preloaded = nullptr;
  bool done = false;
  m_ui->GetAsync("LoginUI", [&](engine::SceneObject* p) { preloaded = p, done = true; }, true, true, {});
  StepUntil(done);
  ASSERT_TRUE(preloaded);
  EXPECT_FALSE(preloaded->ActiveSelf());
  EXPECT_FALSE(m_ui->IsOpen("LoginUI"));
  EXPECT_EQ(m_ui->Get("LoginUI", false), preloaded) << "Get opens the preloaded instance";
  EXPECT_TRUE(preloaded->ActiveSelf());
}

TEST_F(UIManagerTest, CloseKeepsThePanelForGetAndCloseAllSparesGuideAndDownloadWait) {
  engine::SceneObject* login = m_ui->Get("LoginUI", true);
  ASSERT_TRUE(login);
  EXPECT_TRUE(m_ui->IsOpen("LoginUI"));
  m_ui->Close("LoginUI");
  EXPECT_FALSE(m_ui->IsOpen("LoginUI"));
  EXPECT_FALSE(login->ActiveSelf());
  m_ui->Close("LoginUI");  // closing a closed panel changes nothing
  EXPECT_EQ(m_ui->Get("LoginUI", false), login) << "reopened, not loaded again";
  EXPECT_TRUE(login->ActiveSelf());

  for (const char* name : {"GuideUI", "DownLoadingWaitUI", "MainUI"}) ASSERT_TRUE(m_ui->Get(name, true)) << name;
  m_ui->CloseAll();
  EXPECT_FALSE(m_ui->IsOpen("LoginUI"));
  EXPECT_FALSE(m_ui->IsOpen("MainUI"));
  EXPECT_TRUE(m_ui->IsOpen("GuideUI"));
  EXPECT_TRUE(m_ui->IsOpen("DownLoadingWaitUI"));

  // A panel destroyed by someone else is forgotten and loaded anew.
  engine::SceneObject* main = m_ui->Get("MainUI", false);
  ASSERT_TRUE(main);
  E().DestroyImmediate(main);
  EXPECT_FALSE(m_ui->IsOpen("MainUI"));
  engine::SceneObject* again = m_ui->Get("MainUI", true);
  ASSERT_TRUE(again);
  EXPECT_TRUE(m_ui->IsOpen("MainUI"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

class ReconnectCounter : public engine::Component, public IWindowReconnect {
 public:
  void OnReconnect() override { ++count; }
  int count = 0;
};

TEST_F(UIManagerTest, ForceCloseAllUnloadsAllButTheSystemPanelsAndReconnectReachesTheLoadedOnes) {
  engine::SceneObject* login = m_ui->Get("LoginUI", true);
  engine::SceneObject* main = m_ui->Get("MainUI", true);
  engine::SceneObject* guide = m_ui->Get("GuideUI", true);
  ASSERT_TRUE(login && main && guide);
  m_ui->Close("MainUI");
  auto* onLogin = login->AddComponent<ReconnectCounter>();
  auto* onMain = main->AddComponent<ReconnectCounter>();
  auto* onGuide = guide->AddComponent<ReconnectCounter>();
  m_ui->OnReconnect();  // open and closed panels alike
  EXPECT_EQ(onLogin->count + onMain->count + onGuide->count, 3);

  engine::Ref<engine::SceneObject> loginRef(login), mainRef(main);
  m_ui->ForceCloseAll();
  Step();
  EXPECT_FALSE(loginRef.get());
  EXPECT_FALSE(mainRef.get());
  EXPECT_FALSE(m_ui->IsOpen("LoginUI"));
  EXPECT_TRUE(m_ui->IsOpen("GuideUI"));
  EXPECT_EQ(m_ui->Get("MainUI", false), nullptr);  // unloaded, not only closed
  m_ui->OnReconnect();
  EXPECT_EQ(onGuide->count, 2);
}

TEST_F(UIManagerTest, AFailedLoadAnswersNoneAndTheBundleCanBeAskedForAgain) {
  // No such bundle, and a bundle without the panel's template.
  for (const char* name : {"NoSuchUI", "EmptyUI"}) {
    ClearLog();
    std::vector<engine::SceneObject*> got;
    m_ui->GetAsync(name, [&](engine::SceneObject* p) { got.push_back(p); }, true, false, {});
    Step(10);
    ASSERT_EQ(got.size(), 1u) << name << ": answered once";
    EXPECT_EQ(got[0], nullptr) << name;
    EXPECT_FALSE(m_ui->IsLoading(name)) << name << ": a failed load leaves the loading list";
    EXPECT_FALSE(Errors().empty()) << name;
    EXPECT_FALSE(m_ui->IsOpen(name));
  }
  ClearLog();
  EXPECT_EQ(m_ui->Get("NoSuchUI", false), nullptr);
  EXPECT_TRUE(Errors().empty()) << "no load without loadIfNoExists";
  EXPECT_EQ(m_ui->Get("NoSuchUI", true), nullptr);
  EXPECT_TRUE(ErrorContains("No panel named NoSuchUI"));
  EXPECT_FALSE(m_ui->IsOpen("NoSuchUI"));

  // The failed name is not held back: asked for again, it is loaded (and answered) again.
  std::vector<engine::SceneObject*> again;
  m_ui->GetAsync("NoSuchUI", [&](engine::SceneObject* p) { again.push_back(p); }, true, false, {});
  EXPECT_TRUE(m_ui->IsLoading("NoSuchUI"));
  Step(10);
  EXPECT_EQ(again.size(), 1u);
}

TEST(DictonarySortTest, SortsEitherWayAndSkipsKeysTheTargetHolds) {
  Container::Dictionary<int, std::string> dic;
  for (int k : {3, 1, 2}) (void)dic.Add(k, "v" + std::to_string(k));
  auto keys = [](const Container::Dictionary<int, std::string>& d) {
    std::vector<int> out;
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
  UIComponents::DictonarySort(dic, held, true);
  EXPECT_EQ(keys(held), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(held[2], "old");
}

TEST(UIManagerNames, PanelBundleIsUiAndTheLowerCaseName) {
  EXPECT_EQ(UIManager::GetConstAssetBundleName("LoginUI"), "ui/loginui");
  EXPECT_EQ(UIManager::GetConstAssetBundleName("UIWaitConnect"), "ui/uiwaitconnect");
}

}  // namespace
}  // namespace yarv
