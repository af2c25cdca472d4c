/*
 * Checks time, gravity, camera, transform and ray helpers against a small simulated scene. The
 * fixture creates objects through the engine, and tests advance time with Step or move bodies by
 * calling ApplyGravity. Expected values are worked out by hand from positions, scales and step
 * lengths. Several tests also pass an empty or destroyed reference to pin down the fallback
 * result.
 */
#include <gtest/gtest.h>

#include "containers/MathLib.h"
#include "engine/Engine.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using engine::Vec2;
using engine::Vec3;

class SceneMathTest : public testing::ClientTest {
 protected:
  // The camera keeps its default position and rotation, so a point on the positive z axis projects
  // to the centre of the view.
  engine::Camera* MakeCamera(int width = 1334, int height = 750) {
    auto* cam = E().CreateObject("cam")->AddComponent<engine::Camera>();
    cam->screenWidth = width;
    cam->screenHeight = height;
    return cam;
  }
  // The collider keeps its default shape, which the ray test below relies on as a box one unit
  // wide centred on pos.
  engine::Collider* MakeBox(Vec3 pos, int layer) {
    auto* o = E().CreateObject("box");
    o->GetTransform()->SetPosition(pos);
    o->SetLayer(layer);
    return o->AddComponent<engine::Collider>();
  }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(SceneMathTest, TimeWatches) {
  MathLib::ObsoluteTimeWatch fixed;
  E().Time().timeScale = 0;
  // A time scale of 0 stops the scaled reading, while the unscaled one still returns the fixed
  // 0.033 step.
  EXPECT_EQ(fixed.DeltaTime(), 0.0f);
  fixed.applyTimeScale = false;
  EXPECT_FLOAT_EQ(fixed.DeltaTime(), 0.033f);

  E().Time().timeScale = 2;
  E().Step(0.05f);
  MathLib::DeltaTimeWatch frame;
  // The step of 0.05 times the scale of 2 gives 0.1; switching scaling off returns the raw 0.05.
  EXPECT_FLOAT_EQ(frame.DeltaTime(), 0.1f);
  frame.applyTimeScale = false;
  EXPECT_FLOAT_EQ(frame.DeltaTime(), 0.05f);

  MathLib::ConstDeltaTimeWatch constant;
  constant.constDelteTime = 0.25f;
  EXPECT_EQ(constant.DeltaTime(), 0.25f);

  MathLib::ObsoluteTimeWatchRunTime run;
  MathLib::ObsoluteTimeWatch& base = run;
  base.Set();  // StartWatch through the virtual slot
  E().Step(0.5f);
  // The scale is still 2, so a step of 0.5 reads as 1.0. Reading also restarts the measurement:
  // the next step of 0.25 gives 0.5 and not 1.5.
  EXPECT_NEAR(base.DeltaTime(), 1.0f, 1e-4f);
  E().Step(0.25f);
  EXPECT_NEAR(base.DeltaTime(), 0.5f, 1e-4f);  // measured from the previous call
}

TEST_F(SceneMathTest, GravityUnitFallsLandsAndKeepsItsLastSpeed) {
  auto* body = E().CreateObject("body");
  body->GetTransform()->SetPosition({0, 10, 0});
  auto* controller = body->AddComponent<engine::CharacterController>();
  MathLib::GravityUnit unit{engine::Ref<engine::CharacterController>(controller)};
  EXPECT_FALSE(unit.ApplyGravity(0.1f).has_value());  // never started

  unit.CheckStartDrop();
  // Each step first adds -9.8 * 0.1 = -0.98 to the speed and then moves by the new speed times
  // 0.1. The first move is therefore -0.098 and not zero, and after three steps the body has gone
  // from 10 to 9.412.
  const float speeds[] = {-0.98f, -1.96f, -2.94f};
  const float moves[] = {-0.098f, -0.196f, -0.294f};
  for (int i = 0; i < 3; ++i) {
    const float before = body->GetTransform()->Position().y;
    ASSERT_TRUE(unit.ApplyGravity(0.1f).has_value());
    EXPECT_NEAR(unit.speed().y, speeds[i], 1e-5f);
    EXPECT_NEAR(body->GetTransform()->Position().y - before, moves[i], 1e-5f);
  }
  unit.CheckStartDrop({0, 5, 0});  // during a fall: no change
  EXPECT_NEAR(unit.speed().y, -2.94f, 1e-5f);

  // The plane is added only after the free-fall steps have been measured, so it cannot affect
  // them.
  auto* ground = E().CreateObject("ground")->AddComponent<engine::Collider>();
  ground->shape = engine::Collider::Shape::Plane;
  std::optional<engine::CollisionFlags> flags;
  // After n steps the fall is 0.049 * n * (n + 1). The body needs to drop 9 units: 13 steps give
  // 8.918 and the 14th reaches the plane, so 11 more calls are enough. The bound of 100 only keeps
  // a fall that never lands from looping forever.
  for (int i = 0; i < 100 && unit.droping(); ++i) flags = unit.ApplyGravity(0.1f);
  ASSERT_TRUE(flags.has_value());
  EXPECT_TRUE(engine::HasFlag(*flags, engine::CollisionFlags::Below));
  EXPECT_FALSE(unit.droping());
  EXPECT_NEAR(body->GetTransform()->Position().y, 1.0f, 1e-4f);  // bottom of the 2-unit body on the plane
  EXPECT_TRUE(unit.isDropDown());                                 // the last speed stays stored
  EXPECT_FALSE(unit.ApplyGravity(0.1f).has_value());

  // Once landed, a new start is accepted. The upward speed of 5 replaces the stored downward one,
  // so isDropDown turns false although the unit is droping again.
  unit.CheckStartDrop({0, 5, 0});
  EXPECT_FALSE(unit.isDropDown());
  E().DestroyImmediate(body);
  // With the controller destroyed there is nothing to move, so no flags come back, but the droping
  // state is left as it was.
  EXPECT_FALSE(unit.ApplyGravity(0.1f).has_value());
  EXPECT_TRUE(unit.droping());
}

TEST_F(SceneMathTest, ScreenConversions) {
  const Vec3 ahead{0, 0, 10};
  // Without a camera both conversions return fixed off-screen positions, and the 3D form uses a
  // different y from the 2D one.
  EXPECT_EQ(MathLib::WorldPosToScreenPos_2D({}, ahead), (Vec2{-10000, -10000}));
  EXPECT_EQ(MathLib::WorldPosToScreenPos_3D({}, ahead), (Vec3{-10000, -20000, 0}));

  auto* cam = MakeCamera(1335, 750);
  const engine::Ref<engine::Camera> ref(cam);
  // The view's centre is at pixel 667.5; the whole-pixel half width 667 is subtracted.
  const Vec2 p = MathLib::WorldPosToScreenPos_2D(ref, ahead);
  EXPECT_NEAR(p.x, 0.5f, 1e-3f);
  // The height of 750 halves evenly to 375, so no half pixel remains on this axis.
  EXPECT_NEAR(p.y, 0.0f, 1e-3f);
  // The z component carries the depth in front of the camera, not a screen coordinate.
  EXPECT_NEAR(MathLib::WorldPosToScreenPos_3D(ref, ahead).z, 10.0f, 1e-4f);

  // Offsets count from the view's centre, so x and y are limited to half a view either way.
  // Without a camera the depth is capped at 1000.
  EXPECT_EQ(MathLib::ClampViewPortOffset({2, -2, 5000}, {}), (Vec3{0.5f, -0.5f, 1000}));
  cam->nearClipPlane = 1;
  cam->farClipPlane = 50;
  // With a camera its clip planes bound the depth, here 1 to 50, so a depth of 0 is raised to 1.
  EXPECT_EQ(MathLib::ClampViewPortOffset({0.1f, 0.2f, 0}, ref), (Vec3{0.1f, 0.2f, 1}));

  EXPECT_EQ(MathLib::FixPosToWorld({}, {3, 4, 5}), (Vec3{3, 4, 5}));
  ExpectNear(MathLib::FixPosToWorld(ref, {0, 0, 10}), ahead);
  const Vec3 shifted = MathLib::FixPosToWorld(ref, {0, 0, 10}, Vec2{10, 0});
  // The extra offset is in pixels: the shifted point projects 10 pixels to the right of the view's
  // centre. The tolerance is wider because screen coordinates in the hundreds leave a float fewer
  // digits for the fraction.
  ExpectNear(cam->WorldToScreenPoint(shifted), cam->ViewportToScreenPoint({0.5f, 0.5f, 10}) + Vec3{10, 0, 0}, 1e-2f);

  // Round trip through a turned, moved camera.
  cam->GetTransform()->SetPosition({1, 2, 3});
  cam->GetTransform()->SetRotation(engine::Quat::Euler({10, 30, 0}));
  const Vec3 world{4, -1, 20};
  ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 1e-3f);
  ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world, 1e-3f);
}

TEST_F(SceneMathTest, RelativeTransformPositions) {
  EXPECT_EQ(MathLib::GetRelativeTransPos({}, true, {1, 2, 3}), (Vec3{1, 2, 3}));
  EXPECT_EQ(MathLib::InverseRelativeTransPos({}, false, {1, 2, 3}), (Vec3{1, 2, 3}));

  auto* o = E().CreateObject("t");
  auto* t = o->GetTransform();
  t->SetPosition({5, 0, 0});
  t->SetLocalScale({2, 2, 2});
  const engine::Ref<engine::Transform> ref(t);
  // Scale applies before the position is added: 5 + 1 * 2 = 7.
  ExpectNear(MathLib::GetRelativeTransPos(ref, true, {1, 0, 0}), {7, 0, 0});
  ExpectNear(MathLib::GetRelativeTransPos(ref, false, {1, 0, 0}), {6, 0, 0});  // world units
  t->SetRotation(engine::Quat::Euler({0, 90, 20}));
  for (bool applyScale : {true, false}) {
    const Vec3 start{1, 2, 3};
    // The inverse must be given the same applyScale flag as the forward call, or the start point
    // is not recovered.
    ExpectNear(MathLib::InverseRelativeTransPos(ref, applyScale, MathLib::GetRelativeTransPos(ref, applyScale, start)),
               start);
  }
}

TEST_F(SceneMathTest, RayCastsByLayer) {
  MakeBox({0, 0, 5}, 3);
  auto hit = MathLib::RayCastHitPos({0, 0, 0}, {0, 0, 1}, 100, 1 << 3);
  ASSERT_TRUE(hit.has_value());
  // The near face of the box lies half a unit before its centre: 5 - 0.5 = 4.5. A ray of length 4
  // therefore stops short of it below.
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  ExpectNear(hit->normal, {0, 0, -1});
  EXPECT_FALSE(MathLib::RayCastHitPos({0, 0, 0}, {0, 0, 1}, 100, 1 << 4).has_value());
  EXPECT_FALSE(MathLib::RayCastHitPos({0, 0, 0}, {0, 0, 1}, 4, 1 << 3).has_value());
  // A mask of -1 has every layer bit set, so this miss comes from the direction alone.
  EXPECT_FALSE(MathLib::RayCastHitPos({0, 0, 0}, {0, 0, -1}, 100, -1).has_value());

  // The nearest surface is 4.5 away, outside the radius of 1.
  EXPECT_FALSE(MathLib::NearestHitPos({0, 0, 0}, 1, -1).has_value());
  MakeBox({5, 0, 0}, 3);
  // The two boxes are equally near, so either may be returned and only the distance is checked.
  // Seeding the shared generator makes its sequence repeatable.
  engine::Random::Shared().Seed(7);
  for (int i = 0; i < 8; ++i) {
    auto near = MathLib::NearestHitPos({0, 0, 0}, 10, 1 << 3);
    ASSERT_TRUE(near.has_value());
    EXPECT_NEAR(near->distance, 4.5f, 1e-5f);
  }
}

}  // namespace
}  // namespace yarv
