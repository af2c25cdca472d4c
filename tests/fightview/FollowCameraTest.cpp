// The giant follow camera: its two points, the size rows of the script table and the chase.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "fightview/FollowCamera.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using engine::Vec3;

// Compares component by component, so a failure tells which axis is off. The tolerance is
// absolute; callers pass a wider one for angles that went through a quaternion.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class FollowCameraTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    // A row holds the look-at offset, the distance back, the height and the speed, in that order.
    // TS_5M therefore gives 20, 10 and 6. Only two sizes have rows, which leaves TS_60M for the
    // missing-row case.
    AddScript("LuaInit",
              "global = { fightfollowcamera = {"
              " TS_5M = { {x = 0, y = 5, z = 0}, 20, 10, 6 },"
              " TS_10M = { {x = 0, y = 9, z = 0}, 30, 12, 4 } } }");
    ASSERT_TRUE(Host());
  }
  engine::SceneObject* Giant(const std::string& name, Vec3 at = {}) {
    engine::SceneObject* g = E().CreateObject(name);
    g->GetTransform()->SetPosition(at);
    return g;
  }
};

TEST_F(FollowCameraTest, CreateReadsEachSizeRowOnceAndPlacesBothPoints) {
  EXPECT_EQ(FollowCamera::Create(nullptr, EGorunSize::TS_5M), nullptr);
  FollowCamera* a = FollowCamera::Create(Giant("Gorun_A", {0, 0, 0}), EGorunSize::TS_5M);
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->backdistance, 20);
  EXPECT_FLOAT_EQ(a->backheight, 10);
  EXPECT_FLOAT_EQ(a->cameraSpeed, 6);
  ExpectVec(a->seeOffset, {0, 5, 0});
  // The giant stands at the origin facing +z, so 20 back and 10 up gives (0, 10, -20).
  ExpectVec(a->Anchor()->Position(), {0, 10, -20});
  // The chase point has no parent. As a child of the giant it would turn and move with it at once,
  // and there would be nothing left to chase.
  EXPECT_EQ(a->Anchor()->Parent(), nullptr);
  // 5.5 degrees of pitch for a 5 m giant, 5 for the others.
  EXPECT_NEAR(a->Anchor()->Rotation().EulerAngles().x, 5.5f, 1e-3f);
  EXPECT_TRUE(a->CachedTransform()->Find("FollowCameraPos"));

  // A later change of the script row reaches no giant of a size already read.
  Host()->GlobalTable().Get("global").Get("fightfollowcamera").Set("TS_5M", Host()->CreateTable());
  FollowCamera* b = FollowCamera::Create(Giant("Gorun_B"), EGorunSize::TS_5M);
  // The row in the script is an empty table by now, so 20 can only come from the values kept in
  // configs.
  EXPECT_FLOAT_EQ(b->backdistance, 20);
  FollowCamera* c = FollowCamera::Create(Giant("Gorun_C"), EGorunSize::TS_10M);
  EXPECT_FLOAT_EQ(c->backdistance, 30);
  EXPECT_NEAR(c->Anchor()->Rotation().EulerAngles().x, 5, 1e-3f);
  // One entry for TS_5M and one for TS_10M; the second TS_5M giant added none. The count is taken
  // before the size without a row is tried.
  EXPECT_EQ(FollowCamera::configs.size(), 2u);

  // A size without a row keeps the fallback values, with a logged error.
  FollowCamera* d = FollowCamera::Create(Giant("Gorun_D"), EGorunSize::TS_60M);
  EXPECT_FLOAT_EQ(d->backdistance, 15);
  EXPECT_FLOAT_EQ(d->cameraSpeed, 8);
  bool logged = false;
  for (const auto& e : Errors()) logged |= e.find("[TS_60M] table is null") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(FollowCameraTest, DeathViewValuesDependOnTheGiantsName) {
  struct Case {
    const char* name;
    Vec3 pos, euler;
  };
  // 01 and 03 share one view and 02 has its own. The values are local to the giant, so the dead
  // camera's place moves and turns with it, unlike the chase point.
  for (const Case& k : {Case{"Gorun_L_O_01", {658, 1686, -222}, {47, 294, 4.2f}},
                        Case{"Gorun_L_O_03", {658, 1686, -222}, {47, 294, 4.2f}},
                        Case{"Gorun_L_O_02", {8, 18, 8}, {50, 225, 0}}}) {
    FollowCamera* f = FollowCamera::Create(Giant(k.name), EGorunSize::TS_10M);
    engine::Transform* dead = f->DeadCameraAnchor();
    ASSERT_TRUE(dead);
    EXPECT_EQ(dead->Parent(), f->CachedTransform()) << k.name;
    ExpectVec(dead->LocalPosition(), k.pos);
    ExpectVec(dead->LocalRotation().EulerAngles(), k.euler, 1e-2f);
  }
}

TEST_F(FollowCameraTest, TheChaseCirclesJumpsWithNomoveOrLongFramesAndAimsAtTheGiant) {
  engine::SceneObject* giant = Giant("Gorun", {0, 0, 0});
  FollowCamera* f = FollowCamera::Create(giant, EGorunSize::TS_10M);  // speed 4
  engine::Transform* anchor = f->Anchor();
  // The giant turns round: the wanted place moves to the other side.
  giant->GetTransform()->SetRotation(engine::Quat::Euler({0, 90, 0}));
  const Vec3 wanted = f->CalcPosition();
  ExpectVec(wanted, {-30, 12, 0});
  // The step share is speed times frame time: 4 * 0.05 = 0.2, below 1, so the point goes only part
  // of the way.
  E().Step(0.05f);  // t = 0.2
  f->ScriptUpdate();
  const Vec3 p = anchor->Position();
  // The circle's radius includes the height: the square root of 30² + 12² is about 32.3, not 30.
  // During the chase the point is therefore a little further out than at its goal.
  EXPECT_NEAR(std::hypot(p.x, p.z), std::hypot(30.0f, 12.0f), 1e-2f);  // the wanted point's full distance
  EXPECT_NEAR(p.y, 12, 1e-3f);
  // The point starts at (0, 12, -30) and is bound for (-30, 12, 0). Only between the two are x and
  // z both negative.
  EXPECT_LT(p.x, 0);
  EXPECT_LT(p.z, 0);  // part of the way round
  const Vec3 aim = anchor->Rotation() * Vec3{0, 0, 1};
  // The camera aims at the giant's position plus seeOffset, here (0, 9, 0). A dot product of 1
  // between unit vectors means the directions agree.
  const Vec3 toGiant = Vec3{0, 9, 0} - p;
  EXPECT_NEAR(Vec3::Dot(aim, toGiant / toGiant.Magnitude()), 1, 1e-3f);

  E().Step(0.3f);  // t = 1.2 > 1
  f->ScriptUpdate();
  ExpectVec(anchor->Position(), wanted);
  giant->GetTransform()->SetPosition({5, 0, 0});
  // With speed 4 a frame of 0.01 gives a share of only 0.04, so reaching the goal in this one
  // update is due to nomove and not to the frame's length.
  f->nomove = true;
  E().Step(0.01f);
  f->ScriptUpdate();
  ExpectVec(anchor->Position(), f->CalcPosition());
}

TEST_F(FollowCameraTest, TheAnchorGoesWithItsGiant) {
  engine::SceneObject* giant = Giant("Gorun");
  FollowCamera* f = FollowCamera::Create(giant, EGorunSize::TS_10M);
  engine::Ref<engine::Transform> anchor(f->Anchor());
  E().Destroy(giant);
  // Two frames are needed because the chase point is not a child of the giant: the giant's camera
  // goes first, and its point follows a frame later.
  E().StepFrames(2, 0.02f);
  EXPECT_FALSE(anchor);
}

TEST_F(XLuaTest, TheSampleScriptTableHasARowForEveryGiantSize) {
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  if (!testData) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  std::string text, error;
  // Two levels are taken off the path before data/luascripts-src is added, so /r/a/b leads to
  // /r/data/luascripts-src. A trailing slash would use up one of the two levels.
  const auto folder = std::filesystem::path(testData).parent_path().parent_path() / "data" / "luascripts-src";
  // The boot script and the modules it requires.
  for (const char* name : {"LuaInit", "fightstatemanager", "fightskillmanager"}) {
    ASSERT_TRUE(engine::Paths::ReadAllBytes((folder / (std::string(name) + ".lua")).string(), text, error)) << error;
    AddScript(name, text);
  }
  ASSERT_TRUE(Host());
  for (EGorunSize size : {EGorunSize::TS_5M, EGorunSize::TS_10M, EGorunSize::TS_15M, EGorunSize::TS_60M, EGorunSize::TS_Wood}) {
    FollowCamera* f = FollowCamera::Create(E().CreateObject("Gorun"), size);
    EXPECT_NE(f->seeOffset.y, 0) << EGorunSizeName(size);
  }
  // A size without a row logs an error and carries on with fallback values, so the empty log is
  // what proves that each size in the loop found its row.
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv::testing
