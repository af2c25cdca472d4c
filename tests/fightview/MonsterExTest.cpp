// The per-giant follow objects: data holder, trigger capsule, follow camera and bones, and the
// head position sent to the HUD for the active giant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "fightview/HeroBattleController.h"
#include "fightview/MonsterEx.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class MonsterExTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    UsePanelScripts({{"LuaInit",
                      "function Init() end GuideMgr = {Trigger = function() end, Update = function() end}"
                      " global = { fightfollowcamera = {"
                      " TS_5M = { {x = 0, y = 5, z = 0}, 20, 10, 6 },"
                      " TS_15M = { {x = 0, y = 9, z = 0}, 30, 12, 4 } } }"},
                     {"ui_UIBGEffect", "return {}"}});
    Pack(WithUIRoots({}));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  // A model with a head and arm bones (no leg bones) below a skeleton root.
  engine::SceneObject* Model(const std::string& name, Vec3 at = {}) {
    engine::SceneObject* model = E().CreateObject(name);
    model->GetTransform()->SetPosition(at);
    engine::SceneObject* root = E().CreateObject("Bip001");
    root->GetTransform()->SetParent(model->GetTransform(), false);
    for (const char* bone : {"Bip001 Head", "Bip001 L Forearm", "Bip001 R Forearm"})
      E().CreateObject(bone)->GetTransform()->SetParent(root->GetTransform(), false);
    return model;
  }

  YarvGame::UIManager* ui = nullptr;
};

TEST_F(MonsterExTest, CreateBindsTheFollowObjectsAndAReusedOneReplacesThem) {
  EXPECT_EQ(MonsterEx::Create(nullptr, EGorunSize::TS_5M, nullptr), nullptr);

  engine::SceneObject* model = Model("Gorun_A");
  auto data = std::make_shared<GorunData>();
  MonsterEx* ex = MonsterEx::Create(model, EGorunSize::TS_5M, data);
  ASSERT_TRUE(ex);
  EXPECT_EQ(ex->gorunSize(), EGorunSize::TS_5M);
  ASSERT_TRUE(ex->followData());
  EXPECT_EQ(ex->followData()->data, data);
  EXPECT_EQ(ex->followData()->gameObject.get(), model);
  ASSERT_TRUE(ex->followCamera());
  EXPECT_FLOAT_EQ(ex->followCamera()->backdistance, 20);
  ASSERT_TRUE(ex->followBodys());
  EXPECT_EQ(ex->followBodys()->Bone(GorunBody::HeadAndNeck)->Object()->Name(), "Bip001 Head");
  EXPECT_TRUE(ex->followBodys()->Bone(GorunBody::RightArm));
  EXPECT_FALSE(ex->followBodys()->Bone(GorunBody::LeftLeg));
  engine::Collider* capsule = ex->followCollider()->collider.get();
  ASSERT_TRUE(capsule);
  EXPECT_EQ(capsule->shape, engine::Collider::Shape::Capsule);
  EXPECT_TRUE(capsule->isTrigger);
  EXPECT_FLOAT_EQ(capsule->center.y, 2.75f);
  EXPECT_FLOAT_EQ(capsule->height, 5.75f);
  EXPECT_FLOAT_EQ(capsule->radius, 1.5f);

  // A revive on the same model: the same component, the same capsule resized, new follow
  // objects, and only one follow camera with one chase point left.
  auto revived = std::make_shared<GorunData>();
  FollowCamera* firstCamera = ex->followCamera();
  engine::Ref<engine::Transform> firstAnchor(firstCamera->Anchor());
  EXPECT_EQ(MonsterEx::Create(model, EGorunSize::TS_15M, revived), ex);
  Step(2);  // the camera goes at the end of the frame, its chase point at the end of the next
  EXPECT_EQ(model->GetComponents<MonsterEx>().size(), 1u);
  EXPECT_EQ(model->GetComponents<engine::Collider>().size(), 1u);
  EXPECT_EQ(ex->followCollider()->collider.get(), capsule);
  EXPECT_FLOAT_EQ(capsule->radius, 4.5f);
  EXPECT_EQ(ex->followData()->data, revived);
  EXPECT_NE(ex->followCamera(), firstCamera);
  EXPECT_FLOAT_EQ(ex->followCamera()->backdistance, 30);
  EXPECT_EQ(model->GetComponents<FollowCamera>().size(), 1u);
  EXPECT_FALSE(firstAnchor) << "the earlier chase point went with its camera";
  EXPECT_TRUE(ex->followCamera()->Anchor());

  // The giant's controller carries it for the fight.
  auto* giant = model->AddComponent<GiantBattleController>();
  giant->exInfo = ex;
  EXPECT_EQ(giant->exInfo->followData()->data, revived);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MonsterExTest, OnlyTheActiveGiantSendsItsHeadAndEveryGiantStepsItsCamera) {
  engine::SceneObject* eye = E().CreateObject("MainCamera");
  eye->SetTag("MainCamera");
  eye->GetTransform()->SetPosition({0, 0, -10});
  eye->AddComponent<engine::Camera>();

  MonsterEx* a = MonsterEx::Create(Model("Gorun_A"), EGorunSize::TS_5M, nullptr);
  MonsterEx* b = MonsterEx::Create(Model("Gorun_B", {40, 0, 0}), EGorunSize::TS_5M, nullptr);
  std::vector<Vec2> sent;
  auto h = EventCenter::EventHandler::Lambda([&](Values v) {
    ASSERT_EQ(v.size(), 1u);
    auto p = v[0].Get<Vec2>();
    ASSERT_TRUE(p);
    sent.push_back(*p);
  });
  EventCenter::Instance()->Register(EEventKey::CSE_Fight_Giant_Body_Position, h);

  Step(2);
  EXPECT_TRUE(sent.empty()) << "no active giant";

  MonsterEx::currentActive = a;
  Step(3);
  ASSERT_EQ(sent.size(), 3u);
  engine::Vec2 expected;
  auto* rect = ui->uiRoot()->GetComponent<engine::RectTransform>();
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *rect, a->followBodys()->GetHeadAndNeckPostionOfScreen(), ui->uiCamera.get(), expected));
  EXPECT_NEAR(sent.back().x, expected.x, 1e-3f);
  EXPECT_NEAR(sent.back().y, expected.y, 1e-3f);

  // B is not active but its chase point still follows it.
  const Vec3 before = b->followCamera()->Anchor()->Position();
  b->GetTransform()->SetPosition({80, 0, 0});
  Step(5);
  EXPECT_GT(b->followCamera()->Anchor()->Position().x, before.x);
  EXPECT_EQ(sent.size(), 8u);

  // The active giant gone: nothing more is sent.
  E().DestroyImmediate(a->Object());
  Step(2);
  EXPECT_EQ(sent.size(), 8u);
  EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Giant_Body_Position, h);
}

// Scripts make the follow objects, pick the active giant and reach them from the controller.
TEST_F(MonsterExTest, ScriptsReachTheFollowObjects) {
  engine::SceneObject* model = Model("Gorun_S");
  auto* giant = model->AddComponent<GiantBattleController>();
  auto data = std::make_shared<GorunData>();
  data->GroupID = 77;
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("model"), model);
  env.Global().Set(std::string("giant"), static_cast<GiantBattleController*>(giant));
  env.Global().Set(std::string("data"), data);
  auto got = env.DoString<Value>(R"(
      local ex = yarv.MonsterEx.Create(model, 3, data)
      giant.exInfo = ex
      yarv.MonsterEx.currentActive = giant.exInfo
      return giant.exInfo.gorunSize, giant.exInfo.followData.data.GroupID, giant.exInfo.followCollider ~= nil
  )", "monster");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 3);
  EXPECT_EQ(got[1].AsNumber().value_or(-1), 77);
  EXPECT_EQ(got[2].Get<bool>().value_or(false), true);
  ASSERT_TRUE(giant->exInfo);
  EXPECT_EQ(MonsterEx::currentActive.get(), giant->exInfo.get());
  EXPECT_EQ(giant->exInfo->gorunSize(), EGorunSize::TS_15M);
}

}  // namespace
}  // namespace yarv::testing
