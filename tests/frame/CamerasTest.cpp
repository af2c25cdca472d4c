// The border bars, the fitted camera, the follower and the cube-map bake.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "frame/CubeMapBake.h"
#include "frame/ScreenAdapter.h"
#include "frame/TestCameraFollow.h"
#include "frame/YarvFitCamera.h"
#include "frame/YarvTopCamera.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

class CamerasTest : public ClientTest {
 protected:
  // The bars are attached after AddComponent and start at zero size, so a size seen later was set
  // by the code under test.
  YarvTopCamera* MakeTop() {
    engine::SceneObject* o = E().CreateObject("YarvTop");
    auto* top = o->AddComponent<YarvTopCamera>();
    for (auto* bar : {&top->m_rawImageL, &top->m_rawImageR, &top->m_rawImageT, &top->m_rawImageD}) {
      *bar = E().CreateObject("bar")->AddComponent<engine::RectTransform>();
      (*bar)->sizeDelta = {0, 0};
    }
    return top;
  }
};

TEST_F(CamerasTest, BarsCoverTheStripsOutsideTheFittedView) {
  // About 0.821 of the width stays visible and the rest is split between the sides. Each strip is
  // about 0.089 of 2436 pixels, close to 217.5.
  E().Dev().display.SetNative(2436, 1125);  // wider than the design
  YarvTopCamera* top = MakeTop();
  engine::SceneObject* camObject = E().CreateObject("cam");
  auto* camera = camObject->AddComponent<engine::Camera>();
  // No frame is stepped in this test, so adding the component must fit the camera and size the
  // bars at once.
  camObject->AddComponent<YarvFitCamera>();
  EXPECT_TRUE(camera->Enabled());
  EXPECT_NEAR(camera->rect.width, 0.821f, 1e-3);
  EXPECT_NEAR(camera->rect.x, 0.089f, 1e-3);
  EXPECT_NEAR(top->m_rawImageL->sizeDelta.x, 217.5f, 0.5f);
  EXPECT_EQ(top->m_rawImageL->sizeDelta, top->m_rawImageR->sizeDelta);
  // Side bars get a width alone, and the top and bottom bars stay at zero because nothing is cut
  // off there.
  EXPECT_EQ(top->m_rawImageL->sizeDelta.y, 0);
  EXPECT_EQ(top->m_rawImageT->sizeDelta, (engine::Vec2{0, 0}));
}

TEST_F(CamerasTest, TallScreenSizesTopAndBottomBars) {
  E().Dev().display.SetNative(1024, 768);
  YarvTopCamera* top = MakeTop();
  int resized = 0;
  // The count covers both the call and the frame after it, so the bar must report its new size
  // exactly once over the two.
  top->m_rawImageT->sizeChanged.Add(engine::Delegate<engine::RectTransform*>::Lambda([&](engine::RectTransform*) { ++resized; }));
  YarvTopCamera::SetScreenSize();
  E().Step(0.02f);
  EXPECT_EQ(resized, 1) << "a bar's new size reaches its listeners, layout and hit test";
  const float rate = ScreenAdapter::CameraRectHeightRate();
  EXPECT_NEAR(rate, 0.750f, 1e-3);
  // At a rate of 0.75 a quarter of the height is uncovered, and half of that goes to each bar: 768
  // * 0.25 * 0.5 = 96.
  EXPECT_FLOAT_EQ(top->m_rawImageT->sizeDelta.y, 768 * (1 - rate) * 0.5f);
  EXPECT_EQ(top->m_rawImageT->sizeDelta, top->m_rawImageD->sizeDelta);
  EXPECT_EQ(top->m_rawImageL->sizeDelta, (engine::Vec2{0, 0}));
}

TEST_F(CamerasTest, TheFirstLiveInstanceIsTheTopCamera) {
  YarvTopCamera::SetScreenSize();  // no instance: nothing
  YarvTopCamera* first = MakeTop();
  MakeTop();
  EXPECT_EQ(YarvTopCamera::Instance(), first);
  // The second camera is still alive, but it does not move up when the first is destroyed. The
  // place stays empty until another camera is created.
  E().DestroyImmediate(first->Object());
  EXPECT_EQ(YarvTopCamera::Instance(), nullptr);
  YarvTopCamera* next = MakeTop();
  EXPECT_EQ(YarvTopCamera::Instance(), next);
}

TEST_F(CamerasTest, FitWithoutTopOrCamera) {
  E().Dev().display.SetNative(1024, 768);
  engine::SceneObject* camObject = E().CreateObject("cam");
  auto* camera = camObject->AddComponent<engine::Camera>();
  // With no top camera in the scene the view is still fitted: the height is 0.75, and y = (1 -
  // 0.75) / 2 = 0.125 centres it.
  camObject->AddComponent<YarvFitCamera>(false);
  EXPECT_NEAR(camera->rect.height, 0.750f, 1e-3);
  EXPECT_NEAR(camera->rect.y, 0.125f, 1e-3);
  E().CreateObject("bare")->AddComponent<YarvFitCamera>();  // no camera: nothing
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CamerasTest, FollowerKeepsItsXAndTracksTheTarget) {
  engine::SceneObject* target = E().CreateObject("target");
  target->GetTransform()->SetPosition({5, 1, 7});
  engine::SceneObject* cam = E().CreateObject("cam");
  cam->GetTransform()->SetPosition({-2, 0, 0});
  auto* follow = cam->AddComponent<TestCameraFollow>();
  E().Step(0.02f);
  // Without a target the camera stays where it was placed.
  EXPECT_EQ(cam->GetTransform()->Position(), (engine::Vec3{-2, 0, 0}));  // no target
  follow->targetTrans = target->GetTransform();
  E().Step(0.02f);
  // x stays at the camera's own -2, y is the target's 1 plus 3, and z is the target's 7.
  EXPECT_EQ(cam->GetTransform()->Position(), (engine::Vec3{-2, 4, 7}));
  // The follower still refers to the destroyed target, so it has to notice that and hold its last
  // position.
  E().DestroyImmediate(target);
  E().Step(0.02f);
  EXPECT_EQ(cam->GetTransform()->Position(), (engine::Vec3{-2, 4, 7}));
}

TEST_F(CamerasTest, CubeMapBakeRendersFromItsCamera) {
  engine::SceneObject* o = E().CreateObject("probe");
  auto* bake = o->AddComponent<CubeMapBake>();
  // The camera is asked for first, then the map. Each refusal logs one error, so two are expected
  // before the map is set.
  EXPECT_FALSE(bake->CaptureCubeMap());  // no camera
  auto* camera = o->AddComponent<engine::Camera>();
  EXPECT_FALSE(bake->CaptureCubeMap());  // no map
  EXPECT_EQ(Errors().size(), 2u);
  bake->map = std::make_shared<engine::Cubemap>();
  o->GetTransform()->SetPosition({1, 2, 3});
  EXPECT_TRUE(bake->CaptureCubeMap());
  // One capture renders the map once, from the camera on the same object and at that object's
  // position.
  EXPECT_EQ(bake->map->renderCount, 1);
  EXPECT_EQ(bake->map->lastCamera, camera);
  EXPECT_EQ(bake->map->lastPosition, (engine::Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace yarv::testing
