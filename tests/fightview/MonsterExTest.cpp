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
#include "fightview/SceneCamera.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// A game-run state that reads as the giant challenge.
class SuperGiantStub : public GameFramework::Fsm::FsmState<YarvGameRunState> {
 public:
  // The identifier handed to the base is all this state supplies. It is enough for code that asks
  // the game-run machine which state it is in.
  SuperGiantStub() : FsmState(GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState)) {}
};

// Fixture with a running asset manager, scheduler and UI, since the head position is expressed in
// the UI root's rectangle and the follow camera reads its row from the scripts.
class MonsterExTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The stub scripts carry camera rows for TS_5M and TS_15M, the two sizes these tests pass to
    // MonsterEx::Create. Another size would log an error, and the checks for an empty log would
    // fail.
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
    // The UI needs some frames to get ready. The loop is bounded, so a UI that never finishes
    // fails the check below instead of hanging the run.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  void TearDown() override {
    // The machine is reached through a static accessor and was created for m_runState, which
    // belongs to this fixture. Clearing it first keeps the next test from seeing this one's state.
    YarvFsm::SetGameRunFsm(nullptr);
    AssetsTest::TearDown();
  }
  // Passing false keeps the local pose, so a new bone sits exactly at its parent until a test
  // moves it.
  engine::Transform* Child(engine::Transform* parent, const char* name) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    t->SetParent(parent, false);
    return t;
  }
  // A rig with both neck bones (the first one optional, the second one optional) and the arm
  // bones below the second neck, without leg bones.
  engine::SceneObject* Model(const std::string& name, Vec3 at = {}, bool firstNeck = true, bool secondNeck = true) {
    // The rig can have two bones called "Bip001 Neck": the first directly below Spine1, the second
    // below Spine2. The arms hang from the second one, so a model without it has no arms either.
    engine::SceneObject* model = E().CreateObject(name);
    model->GetTransform()->SetPosition(at);
    engine::Transform* t = model->GetTransform();
    for (const char* bone : {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1"}) t = Child(t, bone);
    // The first neck is a side branch: t stays at Spine1, so Spine2 is added beside it. The height
    // of 3 sets the head apart from the other bones, which lie at their parents' origin.
    if (firstNeck) Child(t, "Bip001 Neck")->SetLocalPosition({0, 3, 0});
    if (!secondNeck) return model;
    engine::Transform* neck = Child(Child(t, "Bip001 Spine2"), "Bip001 Neck");
    for (const char* side : {"L", "R"}) {
      // Each side starts again from the neck. Without this reset the right arm would continue from
      // the left forearm and its path would not match.
      engine::Transform* arm = neck;
      for (const char* part : {"Clavicle", "UpperArm", "Forearm"})
        arm = Child(arm, (std::string("Bip001 ") + side + " " + part).c_str());
    }
    return model;
  }
  // Puts the game-run machine into the giant challenge. The machine is published before it starts,
  // and Start makes the stub its current state. The function returns void because the ASSERT
  // macros need that.
  void EnterSuperGiant() {
    auto* fsms = GameFramework::Fsm::FsmComponent::Instance();
    ASSERT_TRUE(fsms);
    std::vector<std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>> states{std::make_shared<SuperGiantStub>()};
    YarvFsm::SetGameRunFsm(fsms->CreateFsm<YarvGameRunState>(&m_runState, states));
    ASSERT_TRUE(YarvFsm::GameRunFsm());
    YarvFsm::GameRunFsm()->Start<SuperGiantStub>();
  }

  // The machine receives this object's address, so it has to live longer than the machine's use.
  // As a fixture member it is still there when TearDown clears the machine.
  YarvGameRunState m_runState;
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
  // Both neck bones have the same name, so the parent tells which one was taken. Outside the giant
  // challenge it is the first, below Spine1.
  EXPECT_EQ(ex->followBodys()->Bone(GorunBody::HeadAndNeck)->Parent()->Object()->Name(), "Bip001 Spine1");
  EXPECT_TRUE(ex->followBodys()->Bone(GorunBody::RightArm));
  // The rig is built without legs. A bone that is not found reads as null, and creation still
  // succeeds, so callers have to test for it.
  EXPECT_FALSE(ex->followBodys()->Bone(GorunBody::LeftLeg));
  engine::Collider* capsule = ex->followCollider()->collider.get();
  ASSERT_TRUE(capsule);
  EXPECT_EQ(capsule->shape, engine::Collider::Shape::Capsule);
  EXPECT_TRUE(capsule->isTrigger);
  EXPECT_FLOAT_EQ(capsule->center.y, 2.5f);
  EXPECT_FLOAT_EQ(capsule->height, 5);
  EXPECT_FLOAT_EQ(capsule->radius, 1.5f);

  // A revive on the same model: the same component, the same capsule resized, new follow
  // objects, and only one follow camera with one chase point left.
  auto revived = std::make_shared<GorunData>();
  // This pointer is kept only for comparison and must not be followed after the steps below. The
  // new camera is made while the earlier one still exists, so the two addresses cannot be equal.
  FollowCamera* firstCamera = ex->followCamera();
  engine::Ref<engine::Transform> firstAnchor(firstCamera->Anchor());
  // A model has at most one MonsterEx. A second Create returns the component already there,
  // refreshed with the new size and data, so pointers to it held elsewhere stay valid.
  EXPECT_EQ(MonsterEx::Create(model, EGorunSize::TS_15M, revived), ex);
  Step(2);  // the camera goes at the end of the frame, its chase point at the end of the next
  EXPECT_EQ(model->GetComponents<MonsterEx>().size(), 1u);
  EXPECT_EQ(model->GetComponents<engine::Collider>().size(), 1u);
  // The capsule is the part that is reused rather than replaced: the same collider grows from
  // height 5 to 15.
  EXPECT_EQ(ex->followCollider()->collider.get(), capsule);
  EXPECT_FLOAT_EQ(capsule->height, 15);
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
  engine::SceneObject* eye = E().CreateObject("SceneCamera");
  // The eye looks along +z from ten units in front of giant A, which puts A's head in view for the
  // projection below.
  eye->GetTransform()->SetPosition({0, 0, -10});
  eye->AddComponent<engine::Camera>();
  ASSERT_TRUE(eye->AddComponent<SceneCamera>());

  // The data may be null: the follow objects this test uses are still made.
  MonsterEx* a = MonsterEx::Create(Model("Gorun_A"), EGorunSize::TS_5M, nullptr);
  MonsterEx* b = MonsterEx::Create(Model("Gorun_B", {40, 0, 0}), EGorunSize::TS_5M, nullptr);
  std::vector<Vec2> sent;
  // The handler captures the local vector by reference, so it has to be unregistered before the
  // test returns. The same handler object is passed to UnRegister at the end.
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
  // One position is sent per frame: three frames give three entries, and the five frames further
  // down bring the total to eight.
  Step(3);
  ASSERT_EQ(sent.size(), 3u);
  // Where the scene camera puts the head, in the UI root's rectangle as the UI camera sees it.
  engine::Vec2 expected;
  auto* rect = ui->uiRootTrans()->Object()->GetComponent<engine::RectTransform>();
  // The expected value takes two projections: the scene camera turns the bone's world position
  // into a screen point, then the UI camera turns that point into local coordinates of the UI
  // root. Using one camera for both would give a wrong place.
  const Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(eye->GetComponent<engine::Camera>(),
                                                                      a->followBodys()->Bone(GorunBody::HeadAndNeck)->Position());
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, ui->uiCamera.get(), expected));
  EXPECT_NEAR(sent.back().x, expected.x, 1e-3f);
  EXPECT_NEAR(sent.back().y, expected.y, 1e-3f);
  EXPECT_EQ(a->followBodys()->GetHeadAndNeckPostionOfScreen(), sent.back());
  // A head higher up lands higher on the UI.
  a->followBodys()->Bone(GorunBody::HeadAndNeck)->SetLocalPosition({0, 4, 0});
  // No frame passes between moving the bone and this check, so the position is worked out from the
  // bone at the time of the call and not remembered from the last send.
  EXPECT_GT(a->followBodys()->GetHeadAndNeckPostionOfScreen().y, sent.back().y);
  a->followBodys()->Bone(GorunBody::HeadAndNeck)->SetLocalPosition({0, 3, 0});

  // B is not active but its chase point still follows it.
  const Vec3 before = b->followCamera()->Anchor()->Position();
  // B jumps from x = 40 to x = 80. Its chase point needs time to catch up, so the check asks only
  // that x has grown, not that it has arrived.
  b->GetTransform()->SetPosition({80, 0, 0});
  Step(5);
  EXPECT_GT(b->followCamera()->Anchor()->Position().x, before.x);
  // Three earlier sends plus five frames make eight. If B sent its head as well, the count would
  // be higher.
  EXPECT_EQ(sent.size(), 8u);

  // The active giant gone: nothing more is sent.
  E().DestroyImmediate(a->Object());
  // currentActive is not reset here. It still refers to the destroyed giant, so the update has to
  // treat a reference to a destroyed object like no active giant.
  Step(2);
  EXPECT_EQ(sent.size(), 8u);
  EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Giant_Body_Position, h);
}

TEST_F(MonsterExTest, CapsuleSizesFollowTheSizeClass) {
  struct Case {
    EGorunSize size;
    float centerY, height, radius;
  };
  // For 5, 10 and 15 m the centre is half the height, so the capsule stands on the ground, and
  // TS_Wood uses the 15 m values. Human size, TS_60M and TS_Count share one set, 5.5, 11.5 and 3,
  // so a size without values of its own still gets a usable capsule.
  const Case cases[] = {{EGorunSize::TS_HumanSize, 5.5f, 11.5f, 3}, {EGorunSize::TS_5M, 2.5f, 5, 1.5f},
                        {EGorunSize::TS_10M, 5, 10, 2},              {EGorunSize::TS_15M, 7.5f, 15, 3},
                        {EGorunSize::TS_60M, 5.5f, 11.5f, 3},         {EGorunSize::TS_Wood, 7.5f, 15, 3},
                        {EGorunSize::TS_Count, 5.5f, 11.5f, 3}};
  for (const Case& c : cases) {
    // Puts the size's number into any failure message, since all cases run through the same
    // checks.
    SCOPED_TRACE(static_cast<int>(c.size));
    engine::SceneObject* model = E().CreateObject("Gorun");
    auto* existing = model->AddComponent<engine::Collider>();
    existing->shape = engine::Collider::Shape::Capsule;
    // Starts out as a solid collider so that the check below shows Create turning it into a
    // trigger.
    existing->isTrigger = false;
    auto follow = FollowCollider::Create(model, c.size);
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->collider.get(), existing) << "an existing capsule is kept";
    EXPECT_EQ(model->GetComponents<engine::Collider>().size(), 1u);
    EXPECT_TRUE(existing->isTrigger);
    EXPECT_FLOAT_EQ(existing->center.y, c.centerY);
    EXPECT_FLOAT_EQ(existing->height, c.height);
    EXPECT_FLOAT_EQ(existing->radius, c.radius);
  }
  EXPECT_EQ(FollowCollider::Create(nullptr, EGorunSize::TS_5M), nullptr);
}

TEST_F(MonsterExTest, HeadBoneFallsBackAndTheGiantChallengeAnnouncesIt) {
  std::vector<Value> announced;
  // The value is stored as it came, without reading a transform from it, because an absent bone is
  // announced too and may hold none.
  auto h = EventCenter::EventHandler::Lambda([&](Values v) {
    ASSERT_EQ(v.size(), 1u);
    announced.push_back(v[0]);
  });
  EventCenter::Instance()->Register(EEventKey::SuperGiantPlayEff, h);
  auto secondNeckOf = [](engine::SceneObject* m) { return m->GetTransform()->Find(FollowBodys::kSecondNeckPath); };

  engine::SceneObject* noFirst = Model("Gorun_A", {}, false);
  auto bodys = FollowBodys::Create(noFirst);
  // Without the first neck, the head falls back to the second one, even outside the giant
  // challenge.
  EXPECT_EQ(bodys->Bone(GorunBody::HeadAndNeck), secondNeckOf(noFirst));
  EXPECT_TRUE(bodys->Bone(GorunBody::LeftArm));
  EXPECT_FALSE(bodys->Bone(GorunBody::RightLeg));
  EXPECT_TRUE(announced.empty()) << "outside the giant challenge";

  EnterSuperGiant();
  engine::SceneObject* both = Model("Gorun_B");
  // In the giant challenge the order changes: the second neck is taken although the first one is
  // there. The announcement carries the same bone that the object keeps.
  EXPECT_EQ(FollowBodys::Create(both)->Bone(GorunBody::HeadAndNeck), secondNeckOf(both));
  ASSERT_EQ(announced.size(), 1u);
  auto sentBone = announced[0].Get<engine::Ref<engine::Transform>>();
  ASSERT_TRUE(sentBone);
  EXPECT_EQ(sentBone->get(), secondNeckOf(both));

  // This rig has only the first neck. In the giant challenge there is no fallback to it: the head
  // bone stays null, yet the event is still sent, so listeners have to cope with an empty bone.
  auto firstOnly = FollowBodys::Create(Model("Gorun_C", {}, true, false));
  ASSERT_EQ(announced.size(), 2u);
  auto none = announced[1].Get<engine::Ref<engine::Transform>>();
  // Either form counts as empty: a value without any transform reference, or a reference that
  // points to nothing. The first test also guards the dereference in the second.
  EXPECT_TRUE(!none || !*none) << "an absent bone is announced empty";
  EXPECT_EQ(firstOnly->Bone(GorunBody::HeadAndNeck), nullptr);
  EventCenter::Instance()->UnRegister(EEventKey::SuperGiantPlayEff, h);
}

// Scripts make the follow objects, pick the active giant and reach them from the controller.
TEST_F(MonsterExTest, ScriptsReachTheFollowObjects) {
  engine::SceneObject* model = Model("Gorun_S");
  auto* giant = model->AddComponent<GiantBattleController>();
  auto data = std::make_shared<GorunData>();
  data->GroupID = 77;
  // The script runs in an environment of its own, so the bindings have to be exposed to it before
  // the script can use the yarv table.
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("model"), model);
  env.Global().Set(std::string("giant"), static_cast<GiantBattleController*>(giant));
  env.Global().Set(std::string("data"), data);
  // The size is passed as the plain number 3, which is TS_15M. The results are read back through
  // giant.exInfo and not through ex, so the controller's binding is tested in both directions.
  auto got = env.DoString<Value>(R"(
      local ex = yarv.MonsterEx.Create(model, 3, data)
      giant.exInfo = ex
      yarv.MonsterEx.currentActive = giant.exInfo
      return giant.exInfo.gorunSize, giant.exInfo.followData.data.GroupID, giant.exInfo.followCollider ~= nil
  )", "monster");
  ASSERT_EQ(got.size(), 3u);
  // A result that is not a number becomes -1, which fails the comparison cleanly instead of
  // reading an empty optional.
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 3);
  EXPECT_EQ(got[1].AsNumber().value_or(-1), 77);
  EXPECT_EQ(got[2].Get<bool>().value_or(false), true);
  ASSERT_TRUE(giant->exInfo);
  // Script and C++ must see one object: what the script stored in currentActive is the very
  // component held by the controller, not a copy.
  EXPECT_EQ(MonsterEx::currentActive.get(), giant->exInfo.get());
  EXPECT_EQ(giant->exInfo->gorunSize(), EGorunSize::TS_15M);
}

}  // namespace
}  // namespace yarv::testing
