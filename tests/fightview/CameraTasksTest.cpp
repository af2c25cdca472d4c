// Nodes acting on cameras, the screen and the flow of play: camera paths and their aiming,
// field-of-view keys, shakes, slow motion, vibration, movies, the black plane and windows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Handheld.h"
#include "fightview/CameraTasks.h"
#include "frame/Scheduler.h"
#include "startup/GorunTools.h"
#include "tests/fightview/StageFixture.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using engine::Quat;
using engine::Vec3;

// Compares axis by axis with an absolute tolerance, so a failure names the axis that is off.
// Rotations are checked through it as turned forward vectors, because two quaternions of opposite
// sign stand for the same rotation and would differ component by component.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Gives a test a stage and a camera actor that is not yet in the stage's actor list. A test whose
// node looks up an actor by index must call set_actors before Enter.
class CameraTasksTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    stage = Stage(10);
    camActor = Actor("cam");
    cam = camActor->Object()->AddComponent<engine::Camera>();
    // None of the nodes below sets 50, so reading 50 after Exit shows that the old value was put
    // back.
    cam->fieldOfView = 50;
    // The vibration count is static and would otherwise carry over from one test to the next.
    engine::Handheld::ResetVibrateCount();
  }
  // Makes the node as a child of the stage and sets its stage pointer by hand. Fields that a test
  // assigns afterwards must be in place before Enter.
  template <class T>
  T* Node(float playTime = 3) {
    T* node = Child<T>(stage, false, 0, playTime, "node");
    node->stage = stage;
    return node;
  }

  ActorTimeLineStage* stage = nullptr;
  Game::Creature* camActor = nullptr;
  engine::Camera* cam = nullptr;
};

TEST_F(CameraTasksTest, KeyedFieldOfViewHoldsTheFirstValueBeforeTheFirstKey) {
  stage->set_actors({camActor});
  auto* node = Node<CameraViewTaskEx>(3);
  node->targetCameraIndex = 0;
  node->viewList = {TimeLineValueKeyFrame(60, 0.5f), TimeLineValueKeyFrame(30, 1)};
  ASSERT_TRUE(node->Enter());
  struct Step {
    float dt, expected;
  };
  // The steps add up to 0.2, 0.75 and 2.0 seconds. The first lies before the key at 0.5, so 60
  // holds. The second is halfway between the keys at 0.5 and 1, giving 60 + (30 - 60) * 0.5 = 45.
  // The third is past the last key, which holds at 30.
  for (Step s : {Step{0.2f, 60}, Step{0.55f, 45}, Step{1.25f, 30}}) {
    node->Execute(s.dt);
    EXPECT_NEAR(cam->fieldOfView, s.expected, 1e-3f) << "at " << node->ElapsedTime();
  }
  node->Exit();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);

  // The default single key holds 60 for the node's life.
  auto* plain = Node<CameraViewTaskEx>(1);
  plain->targetCameraIndex = 0;
  ASSERT_TRUE(plain->Enter());
  for (float dt : {0.0f, 0.3f, 0.6f}) {
    plain->Execute(dt);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60);
  }
  plain->Exit();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);

  // The fixed setting stays after its node.
  auto* fixed = Node<CameraViewTask>(1);
  fixed->targetCameraIndex = 0;
  fixed->cameraView = 35;
  ASSERT_TRUE(fixed->Enter());
  // The node ends on its first tick, although 0.033 is far short of its life of 1.
  EXPECT_EQ(fixed->Execute(0.033f), TaskState::End);
  fixed->Exit();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 35);
}

TEST_F(CameraTasksTest, CameraMoveSetsTheFieldOfViewOnlyWhenItEnters) {
  stage->set_actors({camActor});
  auto* refused = Node<CameraMoveTask>();
  refused->actorIndex = 0;
  refused->needSetFieldOfView = true;
  refused->cameraView = 20;
  // A refused node gets no Exit here, so a field of view changed before the conditions were
  // checked would never be put back.
  refused->enterableConditions.emplace_back(refused->Object()->AddComponent<Refuse>());
  EXPECT_FALSE(refused->Enter());
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);

  auto* move = Node<CameraMoveTask>();
  move->actorIndex = 0;
  move->needSetFieldOfView = true;
  move->cameraView = 20;
  // The start rotation is not the identity, so a node that reset the rotation would be told apart
  // from one that left it alone.
  const Quat start = Quat::Euler({10, 20, 0});
  camActor->Object()->GetTransform()->SetRotation(start);
  move->pathNodes = {{Vec3{0, 0, 0}, {}, 0}, {Vec3{10, 5, 0}, {}, 1}};
  ASSERT_TRUE(move->Enter());
  EXPECT_FLOAT_EQ(cam->fieldOfView, 20);
  // The path nodes lie at times 0 and 1, so 0.5 is halfway and gives (5, 2.5, 0).
  move->Execute(0.5f);
  // AutoView: moved along the path, rotation untouched.
  ExpectVec(camActor->Object()->GetTransform()->Position(), {5, 2.5f, 0});
  ExpectVec(camActor->Object()->GetTransform()->Rotation() * Vec3{0, 0, 1}, start * Vec3{0, 0, 1});
  move->Exit();
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
}

TEST_F(CameraTasksTest, FocusResolution) {
  Game::Creature* hero = Actor("hero", {}, {0, 0, 10});
  stage->set_actors({camActor, hero});
  auto* move = Node<CameraMoveTask>();
  move->actorIndex = 0;
  move->viewType = CameraMoveTask::ViewType::Foucus_Position;
  move->focusSubType = TimeLineType::Actor;
  move->focusVec3 = Vec3{0, 0, 0};
  // With two actors the valid indices are 0 and 1, so 7 and -1 try both sides of the range.
  for (int32_t target : {7, -1}) {  // out of range: the main actor
    move->focusTarget = target;
    // The resolved transform is kept in this field. It is cleared so that the accessor has to look
    // up the new index and cannot hand back the earlier result.
    move->_focusTarget_Trans = nullptr;
    EXPECT_EQ(move->focusTarget_Trans(), camActor->Object()->GetTransform()) << target;
  }
  move->focusTarget = 1;
  move->_focusTarget_Trans = nullptr;
  move->moveType = ActorMoveTask::MoveType::FixedTime;
  move->moveTime = 5;
  move->pathNodes = {{Vec3{0, 0, 0}, {}, 0}, {Vec3{10, 0, 0}, {}, 1}};
  ASSERT_TRUE(move->Enter());
  // The three steps reach 0.5, 1.0 and 1.1 seconds, which is inside the path, exactly at its last
  // node and past it. The aim has to hold in the last case too. From (10, 0, 0) to the hero at (0,
  // 0, 10) the offset is (-10, 0, 10), with length sqrt(200).
  move->Execute(0.5f);
  move->Execute(0.5f);  // at the last node's time: no move
  move->Execute(0.1f);
  // At (10, 0, 0) looking at the hero.
  ExpectVec(camActor->Object()->GetTransform()->Rotation() * Vec3{0, 0, 1}, Vec3{-10, 0, 10} / std::sqrt(200.0f));
  move->Exit();
}

TEST_F(CameraTasksTest, FollowOtherPathLooksAtTheOtherNodesMover) {
  Game::Creature* hero = Actor("hero");
  stage->set_actors({camActor, hero});
  auto* path = Node<ActorMoveTask>();
  path->actorIndex = 1;
  path->pathNodes = {{Vec3{0, 0, 10}, {}, 0}, {Vec3{10, 0, 10}, {}, 1}};
  auto* move = Node<CameraMoveTask>();
  move->actorIndex = 0;
  move->viewType = CameraMoveTask::ViewType::FollowOtherPath;
  move->viewPointMove = path;
  // Both nodes are at the origin, so the camera stays put and the check depends on the aim alone.
  move->pathNodes = {{Vec3{0, 0, 0}, {}, 0}, {Vec3{0, 0, 0}, {}, 1}};
  ASSERT_TRUE(path->Enter());
  ASSERT_TRUE(move->Enter());
  // The followed path has to step first, because the camera aims at where its mover stands now.
  // Half a second takes the hero to (5, 0, 10). In the other order the camera would aim at the
  // position before this step.
  path->Execute(0.5f);
  move->Execute(0.5f);
  ExpectVec(camActor->Object()->GetTransform()->Rotation() * Vec3{0, 0, 1}, Vec3{5, 0, 10} / std::sqrt(125.0f));
}

TEST_F(CameraTasksTest, ShakeDecaysOnUnscaledTimeAndNeedsATransform) {
  auto* none = Node<ShakeCameraTask>(1);
  // No actor is named here, so there is no transform to shake and Enter refuses.
  none->timeLineType = TimeLineType::World;
  EXPECT_FALSE(none->Enter());

  stage->set_actors({camActor});
  auto* shake = Node<ShakeCameraTask>(1);
  shake->timeLineType = TimeLineType::Actor;
  shake->relativeIndex = 0;
  ASSERT_TRUE(shake->Enter());
  E().Time().unscaledDeltaTime = 0.1f;
  E().Time().timeScale = 0;  // scaled time stopped: the shake still runs
  const Quat start = camActor->Object()->GetTransform()->Rotation();
  float last = shake->shakeAmount;
  for (int i = 0; i < 5; ++i) {
    // A zero delta goes in, so the decay can come only from the unscaled delta of 0.1 set above.
    shake->Execute(0.0f);
    EXPECT_LT(shake->_shakeAmountRuntime, last + 1e-4f);
    last = shake->_shakeAmountRuntime;
  }
  // Five steps of 0.1 each take a tenth of what is left, so 1 becomes about 0.59.
  EXPECT_NEAR(shake->m_shakeDuration, std::pow(0.9f, 5.0f), 1e-4f);
  EXPECT_NE(camActor->Object()->GetTransform()->Rotation(), start);
  E().Time().timeScale = 1;
}

TEST_F(CameraTasksTest, VibratesEveryIntervalOfUnscaledTime) {
  auto* node = Node<Vibrate>(1);
  E().Time().unscaledDeltaTime = 0.05f;
  ASSERT_TRUE(node->Enter());
  // The first entry is written by hand and not measured. Three entries at the end therefore mean
  // two vibrations during the twenty steps.
  std::vector<float> at{0};
  for (int i = 1; i <= 20; ++i) {
    const int64_t before = engine::Handheld::VibrateCount();
    node->Execute(0.05f);
    if (engine::Handheld::VibrateCount() > before) at.push_back(0.05f * static_cast<float>(i));
  }
  ASSERT_EQ(at.size(), 3u);
  // Time advances in steps of 0.05, so a vibration can fall one step off its due time. The second
  // may add the slip of both intervals, hence the doubled tolerance.
  EXPECT_NEAR(at[1], 0.45f, 0.051f);
  EXPECT_NEAR(at[2], 0.9f, 0.101f);
}

TEST_F(CameraTasksTest, TimeScaleHoldsSlowMotionForItsLife) {
  // The base scale is set first because it is the speed expected back after Exit.
  GorunTools::SetGameBaseTimeScale(1);
  auto* node = Node<TimeScaleTask>(1);
  node->globalTimeScale = 0.2f;
  ASSERT_TRUE(node->Enter());
  EXPECT_FLOAT_EQ(E().Time().timeScale, 0.2f);
  EXPECT_TRUE(GorunTools::LeftSetTimeScale);
  node->Execute(0.1f);
  EXPECT_FLOAT_EQ(E().Time().timeScale, 0.2f);
  node->Exit();
  EXPECT_FLOAT_EQ(E().Time().timeScale, 1);
  EXPECT_FALSE(GorunTools::LeftSetTimeScale);
}

TEST_F(CameraTasksTest, MovieNodeEndsOnItsOwnMovie) {
  // A life of 5 seconds keeps the clock from ending the node, so the End below can come only from
  // the movie's event.
  auto* node = Node<CGTask>(5);
  node->TargetCGName = "intro";
  ASSERT_TRUE(node->Enter());
  EventCenter::Instance()->SendNotify(EEventKey::CSE_MovieEnd, {Value(std::string("other"))});
  EXPECT_EQ(node->Execute(0.1f), TaskState::Running);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_MovieEnd, {Value(std::string("intro"))});
  // The state is read without another Execute, so the handler itself has to end the node during
  // SendNotify.
  EXPECT_EQ(node->taskState(), TaskState::End);
  node->Exit();

  // With no movie named the node runs on time alone: 0.3 is inside its life of 0.5, and 0.6 is
  // past it.
  auto* silent = Node<CGTask>(0.5f);
  ASSERT_TRUE(silent->Enter());
  EXPECT_EQ(silent->Execute(0.3f), TaskState::Running);
  EXPECT_EQ(silent->Execute(0.3f), TaskState::End);
}

TEST_F(CameraTasksTest, ScreenAndWindowNodesWithoutTheUIRunTheirLife) {
  auto* flash = Node<FlashScreenEffectTask>(1);
  ASSERT_TRUE(flash->Enter());
  EXPECT_EQ(flash->Execute(0.033f), TaskState::End);
  flash->Exit();
  // The node must not create the message singleton just to reach the plane. The same holds for the
  // window manager below.
  EXPECT_FALSE(YarvGame::UI::Message::Inited());

  auto* open = Node<OpenUITask>(1);
  open->targetUIName = "BattleWin";
  ASSERT_TRUE(open->Enter());
  EXPECT_EQ(open->Execute(0.033f), TaskState::End);
  open->Exit();
  EXPECT_FALSE(YarvGame::UIManager::Inited());
  EXPECT_TRUE(Errors().empty());
}

// Adds a running UI to the camera fixture. The order matters: scripts and bundles are packed
// before the asset manager starts, and the window manager is ready before the message layer is
// created.
class ScreenTasksTest : public CameraTasksTest {
 protected:
  void SetUp() override {
    CameraTasksTest::SetUp();
    UsePanelScripts({{"ui_MSGBox", "return {}"}, {"ui_Tips", "return {}"}, {"ui_maskUI", "return {}"},
                     {"ui_UIWaitConnect", "return {}"}, {"ui_UIBGEffect", "return {}"}, {"ui_BattleWin", "return {}"}});
    auto bundles = MessagePanelBundles();
    bundles.push_back(PanelBundle("UIWaitConnect", {{"isFullScreenUI", false}}));
    bundles.push_back(PanelBundle("BattleWin", {{"isFullScreenUI", false}}));
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    // Startup takes several frames. The loop gives it at most ten, and the assertion after it
    // turns a stall into a failure instead of an endless wait.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    msg = YarvGame::UI::Message::Create(BootTransform());
    // This wait also stops at a reported startup failure, since more frames would not help then.
    for (int i = 0; i < 10 && !msg->inited && msg->startupFailure.empty(); ++i) Step();
    ASSERT_TRUE(msg->inited);
  }
  // A plane not yet created counts as hidden, and so does one whose parent is inactive.
  bool PlaneShown() const { return msg->_FlashScreenPlane && msg->_FlashScreenPlane->ActiveInHierarchy(); }

  YarvGame::UIManager* ui = nullptr;
  YarvGame::UI::Message* msg = nullptr;
};

TEST_F(ScreenTasksTest, FlashNodesSetTheBlackPlaneAndLeaveItAfterTheStage) {
  auto* show = Node<FlashScreenEffectTask>(1);
  ASSERT_TRUE(show->Enter());
  EXPECT_TRUE(PlaneShown());
  EXPECT_EQ(show->Execute(0.033f), TaskState::End);
  show->Exit();
  EXPECT_TRUE(PlaneShown()) << "the plane stays after its node";

  auto* hide = Node<FlashScreenEffectTask>(1);
  hide->FlashScreenState = false;
  ASSERT_TRUE(hide->Enter());
  EXPECT_FALSE(PlaneShown());
  hide->Exit();

  // Outside play the node leaves the plane alone.
  E().App().isPlaying = false;
  auto* idle = Node<FlashScreenEffectTask>(1);
  ASSERT_TRUE(idle->Enter());
  EXPECT_FALSE(PlaneShown());
  E().App().isPlaying = true;
}

TEST_F(ScreenTasksTest, OpenNodeOpensItsWindowWhichStaysOpen) {
  // A node without a window name still enters and ends on its first tick.
  auto* none = Node<OpenUITask>(1);
  ASSERT_TRUE(none->Enter());
  EXPECT_EQ(none->Execute(0.033f), TaskState::End);
  none->Exit();

  auto* open = Node<OpenUITask>(1);
  open->targetUIName = "BattleWin";
  ASSERT_TRUE(open->Enter());
  // The window is open before the first Execute, so Enter does the opening.
  EXPECT_TRUE(ui->IsWinOpen("BattleWin"));
  EXPECT_EQ(open->Execute(0.033f), TaskState::End);
  open->Exit();
  UIBase* win = ui->GetExistsUI("BattleWin");
  ASSERT_TRUE(win && ui->IsWinOpen("BattleWin"));

  // A second play of an open window keeps the one instance.
  ASSERT_TRUE(open->Enter());
  EXPECT_EQ(open->Execute(0.033f), TaskState::End);
  open->Exit();
  // The pointers are compared, so a window closed and built again would fail even though it is
  // open.
  EXPECT_EQ(ui->GetExistsUI("BattleWin"), win);
  EXPECT_TRUE(ui->IsWinOpen("BattleWin"));
}

}  // namespace
}  // namespace yarv::testing
