// The scene camera: the extra-camera slots, the actor follows, tweened moves, the black overlay
// on unscaled time and building transparency by the capsule sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "engine/Camera.h"
#include "engine/ImageEffect.h"
#include "engine/Physics.h"
#include "engine/lua/Lua.h"
#include "fightview/SceneCamera.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

using engine::Vec3;
using Slot = SceneCamera::ECameraSequence;

// Compares each axis on its own and does not stop at the first miss, so one run shows all the
// wrong components. The tolerance absorbs rounding from rotations and tweens.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Gives each test a fresh camera object with an engine camera and a SceneCamera on it. Tests place
// anchors with Point, advance time with Step, and read the result through CamPos and Drawn.
class SceneCameraTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::SceneObject* o = E().CreateObject("MainCamera");
    o->AddComponent<engine::Camera>();
    cam = o->AddComponent<SceneCamera>();
  }
  // Makes a parentless object that serves as a camera anchor, an actor or a target; the engine
  // owns it.
  engine::Transform* Point(const std::string& name, Vec3 at) {
    engine::Transform* t = E().CreateObject(name)->GetTransform();
    t->SetPosition(at);
    return t;
  }
  Vec3 CamPos() { return cam->CachedTransform()->Position(); }
  // The overlay's alpha drawn in the last GUI pass; -1 when nothing was drawn.
  float Drawn() {
    // Reads the first texture drawn. A real alpha is not negative, so -1 separates nothing drawn
    // from a fully transparent overlay.
    auto draws = E().GuiPass().LastFrameTextures();
    return draws.empty() ? -1 : draws[0].style.color.a;
  }
  // A plain pointer to a component the engine owns; it must not be used once its object has been
  // destroyed.
  SceneCamera* cam = nullptr;
};

TEST_F(SceneCameraTest, SetUpRegistersTheCameraAndPreparesItsObject) {
  EXPECT_EQ(SceneCamera::sceneCamera(), cam);
  EXPECT_FLOAT_EQ(cam->mCamera->farClipPlane, 800);
  EXPECT_FALSE(cam->mCamera->useOcclusionCulling);
  auto* roll = cam->Object()->GetComponent<SceneCameraRollARound>();
  ASSERT_TRUE(roll);
  // The sway component is put on the object during setup but stays off until something enables it.
  EXPECT_FALSE(roll->Enabled());
  cam->DoBlur(true);
  auto* blur = cam->Object()->GetComponent<engine::MotionBlur>();
  ASSERT_TRUE(blur);
  EXPECT_TRUE(blur->Enabled());
  cam->DoBlur(false);
  EXPECT_FALSE(blur->Enabled());
  // Turning the blur off disables the component and keeps it, so the pointer above stays valid and
  // repeated calls do not pile up components.
  EXPECT_EQ(cam->Object()->GetComponents<engine::MotionBlur>().size(), 1u);
  E().Destroy(cam->Object());
  // Destroy is deferred, so a step has to pass before the static accessor gives null.
  Step();
  EXPECT_EQ(SceneCamera::sceneCamera(), nullptr);
}

TEST_F(SceneCameraTest, TheHighestFilledSlotPlacesTheCameraAndClearingFollowsItsRule) {
  engine::Transform* stage = Point("stage", {1, 2, 3});
  engine::Transform* death = Point("death", {7, 8, 9});
  engine::Transform* view = Point("view", {4, 5, 6});
  cam->SetExCamera(stage, Slot::Third, true);
  // The slots are stored as Third at 0, Second at 1 and First at 2, and the highest filled index
  // places the camera. Death in First therefore wins over stage in Third.
  cam->SetExCamera(death, Slot::First, false);
  Step();
  ExpectVec(CamPos(), {7, 8, 9});
  // The flag empties the slots above the one being set, never those below it. Third survives here,
  // and the camera falls back to the stage at (1, 2, 3).
  cam->SetExCamera(nullptr, Slot::First, true);
  Step();
  ExpectVec(CamPos(), {1, 2, 3});

  cam->SetExCamera(death, Slot::First, false);
  cam->SetExCamera(view, Slot::Second, false);  // leaves First
  EXPECT_EQ(cam->exCameras[2].get(), death);
  EXPECT_EQ(cam->viewCamerAnchor(), view);
  cam->SetExCamera(stage, Slot::Third, true);  // empties Second and First
  EXPECT_FALSE(cam->exCameras[1]);
  EXPECT_FALSE(cam->exCameras[2]);

  // An empty target keeps an actor follow running; a target switches back to the slots.
  cam->FollowParkour(Point("actor", {}));
  cam->SetExCamera(nullptr, Slot::Third, true);
  EXPECT_EQ(cam->followType(), SceneCamera::FollowType::FollowParkourActor);
  EXPECT_FALSE(cam->exCameras[0]);
  cam->SetExCamera(stage, Slot::Third, true);
  EXPECT_EQ(cam->followType(), SceneCamera::FollowType::ExCamera);
  cam->SetExCamera(stage, static_cast<Slot>(5), true);  // out of range: stores nothing
  // Slot -1 is below all the others, so the flag empties the whole array, while with slot 5 there
  // is nothing above to empty.
  cam->SetExCamera(death, static_cast<Slot>(-1), true);  // negative: empties all
  EXPECT_FALSE(cam->exCameras[0]);
}

TEST_F(SceneCameraTest, ActorFollowsMoveByTheirFactors) {
  engine::Transform* actor = Point("actor", {0, 0, 0});  // facing +z: follow point (0, 6, -8)
  // The camera starts 12 units behind the follow point, which gives both follow modes the same
  // distance to close.
  cam->CachedTransform()->SetPosition({0, 6, -20});
  cam->LockParkour(actor);
  Step(1, 1.0f / 30);
  // Locking covers the whole distance in a single step of 1/30 s.
  ExpectVec(CamPos(), {0, 6, -8});
  const Vec3 f = cam->CachedTransform()->Rotation() * Vec3{0, 0, 1};
  ExpectVec(f, {0, 0, 1});  // looks at (0, 6, 0)

  cam->CachedTransform()->SetPosition({0, 6, -20});
  cam->FollowParkour(actor);
  Step(1, 1.0f / 30);
  // Following moves by a share of the remaining distance: speed 12 / 3 * 1/30 s = 0.1333, and 12 *
  // 0.1333 = 1.6, so z goes from -20 to -18.4.
  ExpectVec(CamPos(), {0, 6, -20 + 12 * (12.0f / 3 / 30)});

  cam->EndFollowParkour();
  // This places the camera at once, without a step. It works after EndFollowParkour because ending
  // the follow does not forget the actor.
  cam->ForceFollowParkourActor();
  ExpectVec(CamPos(), {0, 6, -8});
  EXPECT_EQ(cam->mainActor(), actor);
}

TEST_F(SceneCameraTest, CameraMoveHoldsTheFollowTypeUntilThePositionTweenEnds) {
  engine::Transform* target = Point("target", {10, 0, 0});
  target->SetRotation(engine::Quat::Euler({0, 90, 0}));
  cam->LockParkour(Point("actor", {}));
  int done = 0;
  cam->CameraMove(target, 0.5f, [&] { ++done; });
  // While the tween runs the type is Moving, which keeps the follow from pulling the camera off
  // its path; the earlier type comes back at the end.
  EXPECT_EQ(cam->followType(), SceneCamera::FollowType::Moving);
  // Ten steps make 1 s, twice the length of the tween, so a callback that repeated would be
  // counted too.
  Step(10, 0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(cam->followType(), SceneCamera::FollowType::LockParkourActor);
  cam->CameraMove(nullptr, 0.5f, [&] { ++done; });
  EXPECT_TRUE(ErrorContains("no target"));
  // A null target is refused with an error before the type changes, so the lock on the actor goes
  // on.
  EXPECT_EQ(cam->followType(), SceneCamera::FollowType::LockParkourActor);

  cam->EndFollowParkour();
  // This overload takes a position and Euler angles, and its callback may be null.
  cam->CameraMove({0, 3, 0}, {0, 180, 0}, 0.2f, nullptr);
  Step(5, 0.1f);
  ExpectVec(CamPos(), {0, 3, 0});
  EXPECT_EQ(cam->followType(), SceneCamera::FollowType::ExCamera);
  engine::SceneObject* anchor = cam->CreateAnchor();
  EXPECT_EQ(anchor->Name(), "CameraAnchor");
  ExpectVec(anchor->GetTransform()->Position(), {0, 3, 0});
  // The anchor copies the camera's place but is not attached to it, so later camera moves do not
  // carry it along.
  EXPECT_EQ(anchor->GetTransform()->Parent(), nullptr);
}

TEST_F(SceneCameraTest, FlashScreenIsBlackAtOnceAndClearsOnUnscaledTimeCallingBackOnce) {
  E().Time().timeScale = 0;  // paused
  int a = 0, b = 0;
  cam->FlashScreen(0.5f, [&] { ++a; });
  // A second flash during the first must not lose the first callback: both run when the shared
  // overlay clears.
  cam->FlashScreen(0.5f, [&] { ++b; });
  EXPECT_TRUE(cam->mScreenTextureConsole.ScreenBlackState);
  Step(1, 0.1f);
  // Alpha falls linearly over the 0.5 s: after 0.1 s it is 1 - 0.1 / 0.5 = 0.8, after 0.4 s it is
  // 0.2, and the fifth step ends it. The steps count although the time scale is 0.
  EXPECT_NEAR(Drawn(), 0.8f, 1e-4f);
  Step(3, 0.1f);
  EXPECT_NEAR(Drawn(), 0.2f, 1e-4f);
  EXPECT_EQ(a + b, 0);
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(Drawn(), -1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  Step(3, 0.1f);
  EXPECT_EQ(a, 1);
  int c = 0;
  cam->FlashScreen(0, [&] { ++c; });
  // With no duration the callback runs inside the call itself, and the screen does not stay black.
  EXPECT_EQ(c, 1);
  EXPECT_FALSE(cam->mScreenTextureConsole.ScreenBlackState);
}

TEST_F(SceneCameraTest, FlashScreenExtendFadesInHoldsAndFadesOut) {
  int done = 0;
  // The three phases add up to 0.3 + 1 + 0.3 = 1.6 s, so the checks at 1.3 s and 1.7 s lie on
  // either side of the end.
  cam->FlashScreenExtend(0.3f, 1, 0.3f, [&] { ++done; });
  Step(1, 0.1f);
  // The fade-in is linear as well: 0.1 of 0.3 s gives a third, and two more steps reach full
  // black.
  EXPECT_NEAR(Drawn(), 1.0f / 3, 1e-3f);
  Step(2, 0.1f);
  EXPECT_FLOAT_EQ(Drawn(), 1);
  Step(10, 0.1f);  // 1.3 s: the fade-out starts
  EXPECT_GT(Drawn(), 0.5f);
  EXPECT_EQ(done, 0);
  Step(4, 0.1f);  // 1.7 s
  EXPECT_FLOAT_EQ(Drawn(), -1);
  EXPECT_EQ(done, 1);
}

TEST_F(SceneCameraTest, SetScreenToBlackTwiceDoesNotRestartTheFade) {
  // This step leaves a last frame time of 0.1 s, which the first SetScreenToBlack call consumes.
  // Without it the 0.5 expected below would not be reached.
  Step(1, 0.1f);
  cam->mScreenTextureConsole._durTime = 1;
  cam->SetScreenToBlack(true);  // the step it runs takes the last frame's 0.1 s
  Step(4, 0.1f);
  // One step inside the call and four after it make 0.5 s of a 1 s fade.
  const float before = cam->mScreenTextureConsole.curRadio;
  EXPECT_NEAR(before, 0.5f, 1e-4f);
  cam->SetScreenToBlack(true);
  // The repeated call runs one more step of 0.1 s from where the fade stands; a restart would have
  // dropped the value back instead.
  EXPECT_NEAR(cam->mScreenTextureConsole.curRadio, 0.6f, 1e-4f);
  cam->SetScreenToBlack(false);
  // The state stays black through the fade-out and turns false when that fade has finished.
  EXPECT_TRUE(cam->mScreenTextureConsole.ScreenBlackState);
  Step(10, 0.1f);
  EXPECT_FALSE(cam->mScreenTextureConsole.ScreenBlackState);
}

TEST_F(SceneCameraTest, BuildingsBetweenTheViewCameraAndItsTargetAreHidden) {
  auto box = [&](const std::string& name, Vec3 at, const std::string& tag) {
    engine::SceneObject* o = E().CreateObject(name);
    o->SetTag(tag);
    o->GetTransform()->SetPosition(at);
    o->AddComponent<engine::Collider>()->size = {4, 4, 4};
    return o;
  };
  box("house", {0, 0, 10}, "Building");
  // The boxes are 4 deep, so the house spans z 8 to 12 and the rock 12 to 16. Both stand between
  // the camera at 0 and the target at 20, but the rock has no building tag. The far house has one
  // and begins at 38, behind the target.
  box("rock", {0, 0, 14}, "");
  box("far house", {0, 0, 40}, "Building_Destructible");
  CommonEffectManager* effects = CommonEffectManager::Instance();
  cam->SetExCamera(Point("view", {0, 0, 0}), Slot::Second, false);
  Step();
  EXPECT_EQ(effects->HiddenBuildingCount(), 0);  // no view target yet
  cam->viewTarget = engine::Ref<engine::Transform>(Point("target", {0, 0, 20}));
  Step();
  // Just the house meets both conditions: a building tag and a place on the line to the target.
  EXPECT_EQ(effects->HiddenBuildingCount(), 1);
  // A death camera in First stops the pass.
  effects->ForceSetBuildingVisable();
  cam->SetExCamera(Point("death", {}), Slot::First, false);
  Step();
  // The count was reset before this step, so 0 means that the sweep did not run; otherwise the
  // house would be hidden again.
  EXPECT_EQ(effects->HiddenBuildingCount(), 0);
}

TEST_F(SceneCameraTest, TheSwaySwingsTheCameraOnACircleAboutAPointAheadAndReturnsWhenDisabled) {
  auto* roll = cam->Object()->GetComponent<SceneCameraRollARound>();
  // The position is set before enabling because enabling fixes the pivot 30 units ahead and the
  // place to return to.
  cam->CachedTransform()->SetPosition({0, 1, 0});
  roll->SetEnabled(true);
  ExpectVec(roll->m_RotateAxis->GetTransform()->Position(), {0, 1, 30});
  Step(1);
  EXPECT_FALSE(roll->m_OnceFinished);
  EXPECT_FALSE(roll->m_Forward);  // flips when a sway starts; the first goes to the positive side
  Step(20, 0.1f);
  const Vec3 p = CamPos();
  // The squared distance to the pivot stays 30 * 30 = 900, which shows a swing on a circle and not
  // a sideways slide.
  EXPECT_NEAR(engine::Vec3::Dot(p - Vec3{0, 1, 30}, p - Vec3{0, 1, 30}), 900, 0.5f);
  EXPECT_LT(p.x, -0.1f);  // turned to the right about the pivot: the camera swings left
  // About 4.5 s have passed after this. The first sway is over by 4 s at the latest, and the
  // second cannot end before 2 + 4 = 6 s, so the checks hold for any durations in those ranges.
  Step(25, 0.1f);  // the first sway takes 2 to 4 s, the second at least 4
  EXPECT_TRUE(roll->m_Forward);  // the second sway has started, back the other way
  EXPECT_FALSE(roll->m_OnceFinished);
  roll->SetEnabled(false);
  // Disabling puts the camera back at once, with no step in between.
  ExpectVec(CamPos(), {0, 1, 0});
}

TEST_F(SceneCameraTest, ScriptsSetTheDefaultsFillSlotsAndReadTheOverlay) {
  engine::Transform* death = Point("death", {7, 8, 9});
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The chunk receives the camera and the anchor as its arguments and returns a closure. The
  // closure is called after a step, so it reports the state the engine has reached by then. Script
  // arrays count from 1, so exCameras[3] is slot First.
  auto report = env.Load(R"(
      local cam, death = ...
      local C = yarv.SceneCamera
      C.CAMERA_SPEED = 20
      C.CAMERA_OFFSET = {x = 0, y = 3, z = -4}
      cam:SetExCamera(death, C.ECameraSequence.First, false)
      cam.followType = C.FollowType.Moving
      cam:FlashScreen(0.5, function() end)
      return function()
        local o = cam.mScreenTextureConsole
        return cam.exCameras[3] ~= nil, cam.exCameras[1] == nil, cam.exCameras[2] == nil, o.ScreenBlackState,
               o.curRadio, o.runUpdate, C.DEFAULT_LOOK_AT_OFFSET.y
      end
  )", "camera").Invoke<engine::lua::Function>(cam, death);
  const float speed = SceneCamera::CAMERA_SPEED;
  const Vec3 offset = SceneCamera::CAMERA_OFFSET;
  // These are statics shared by all cameras. They are copied and set back before the first check,
  // so a failing check cannot leave 20 behind for the next test.
  SceneCamera::CAMERA_SPEED = 12;
  SceneCamera::CAMERA_OFFSET = {0, 6, -8};
  Step(1, 0.1f);
  auto got = report.CallMulti<Value>();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_EQ(got[0].Get<bool>(), true);
  EXPECT_EQ(got[1].Get<bool>(), true);
  EXPECT_EQ(got[2].Get<bool>(), true);
  EXPECT_EQ(got[3].Get<bool>(), true);
  // One step of 0.1 s into a 0.5 s flash leaves 0.8, the same value the overlay test sees.
  EXPECT_NEAR(ValueCast<double>(got[4]).value_or(-1), 0.8, 1e-4);
  EXPECT_EQ(got[5].Get<bool>(), true);
  EXPECT_NEAR(ValueCast<double>(got[6]).value_or(-1), 6.0, 1e-6);
  EXPECT_FLOAT_EQ(speed, 20);
  ExpectVec(offset, {0, 3, -4});
  EXPECT_EQ(cam->exCameras[static_cast<size_t>(Slot::First)].get(), death);
  // The type written by the script is still there after the step, although a slot is filled.
  EXPECT_EQ(cam->followType(), SceneCamera::FollowType::Moving);
}

}  // namespace
}  // namespace yarv::testing
