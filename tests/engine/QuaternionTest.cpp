// engine::Rotation: look and from-to rotations, the two interpolations, and a transform's LookAt.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Rotation.h"
#include "engine/SceneObject.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (q and -q are the same one).
void ExpectSameRotation(Quat a, Quat b, float eps = 1e-4f) { EXPECT_NEAR(std::fabs(Rotation::Dot(a, b)), 1.0f, eps); }

// The forward direction is met exactly and the given up only as far as it can be: it is bent until
// it stands at a right angle to forward.
TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpInThePlane) {
  struct Case {
    Vec3 forward, up;
  };
  const Case cases[] = {{{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
                        {{1, 2, 3}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}}, {{0, -1, 1}, {0, 0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.forward.x) + "," + std::to_string(c.forward.y) + "," + std::to_string(c.forward.z));
    const Quat q = Rotation::LookRotation(c.forward, c.up);
    // The cases are not all unit length, so forward is normalised before comparing.
    ExpectNear(q * Vec3{0, 0, 1}, c.forward / c.forward.Magnitude());
    const Vec3 up = q * Vec3{0, 1, 0};
    EXPECT_NEAR(Vec3::Dot(up, c.forward), 0, 1e-4f);
    // Only the side can be checked, since up need not be perpendicular to forward. For forward (0,
    // -1, 1) and up (0, 0, 1) the resulting up is about (0, 0.707, 0.707), and the dot product is
    // 0.707.
    EXPECT_GT(Vec3::Dot(up, c.up), 0) << "up stays on the side of the given up";
  }
  ExpectSameRotation(Rotation::LookRotation({1, 2, 3}, {0, 1, 0}), Quat::LookRotation({1, 2, 3}));
  // A zero forward has no direction; dividing by its length would give NaN, so the identity comes
  // back.
  EXPECT_EQ(Rotation::LookRotation({0, 0, 0}, {0, 1, 0}), Quat::Identity());
  // An up along the forward axis falls back to the upright form.
  ExpectSameRotation(Rotation::LookRotation({0, 1, 0}, {0, 1, 0}), Quat::LookRotation({0, 1, 0}));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionIntoTheOther) {
  // The second pair differs only in length and needs no turn. The third and fourth are opposite:
  // their cross product is zero and gives no axis, so a perpendicular one must be picked. Which
  // one is left open, as only the turned vector is compared.
  const Vec3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 5}}, {{1, 0, 0}, {-1, 0, 0}},
                           {{0, 2, 0}, {0, -3, 0}}, {{1, 1, 0}, {0, 1, 1}}};
  for (const auto& p : pairs) {
    const Quat q = Rotation::FromToRotation(p[0], p[1]);
    ExpectNear(q * (p[0] / p[0].Magnitude()), p[1] / p[1].Magnitude());
    EXPECT_NEAR(std::sqrt(Rotation::Dot(q, q)), 1, 1e-5f);
  }
  EXPECT_EQ(Rotation::FromToRotation({0, 0, 0}, {1, 0, 0}), Quat::Identity());
}

TEST(QuaternionTest, InterpolationsClampTheirParameterAndTakeTheShorterWay) {
  // The two are 20 degrees apart through 0 and 340 the other way. Their half angles are 5 and 175
  // degrees, so the dot product is cos 170, about -0.985, and one of them has to be negated to go
  // the short way.
  const Quat a = Quat::Euler({0, 10, 0}), b = Quat::Euler({0, 350, 0});
  for (auto lerp : {&Rotation::Slerp, &Rotation::Lerp}) {
    ExpectSameRotation(lerp(a, b, -1), a);
    ExpectSameRotation(lerp(a, b, 2), b);
    // NaN fails every ordered comparison and could slip through a plain clamp; it has to count as
    // 0.
    ExpectSameRotation(lerp(a, b, std::numeric_limits<float>::quiet_NaN()), a);
    // Halfway the short way round is 0 degrees, not 180.
    ExpectSameRotation(lerp(a, b, 0.5f), Quat::Identity());
  }
  // Slerp turns at an even rate; the normalised lerp does not.
  const Quat from = Quat::Identity(), to = Quat::Euler({0, 160, 0});
  // A quarter of 160 degrees is 40. Lerp blends the components and then normalises, which gives
  // about 34.5 degrees at the same parameter.
  EXPECT_NEAR(Rotation::Slerp(from, to, 0.25f).EulerAngles().y, 40, 1e-2f);
  EXPECT_GT(std::fabs(Rotation::Lerp(from, to, 0.25f).EulerAngles().y - 40), 1);
}

TEST(QuaternionTest, NormalizedTreatsAZeroQuaternionAsIdentity) {
  EXPECT_EQ(Rotation::Normalized(Quat(0, 0, 0, 0)), Quat::Identity());
  const Quat q = Rotation::Normalized(Quat(0, 2, 0, 0));
  EXPECT_EQ(q, Quat(0, 1, 0, 0));
}

class TransformLookAtTest : public yarv::testing::ClientTest {};

TEST_F(TransformLookAtTest, LooksAtTheWorldPointUnderATurnedParent) {
  SceneObject* parent = E().CreateObject("parent");
  // The parent is turned about two axes, so a LookAt that wrote its result as a local rotation
  // would miss both checks below.
  parent->GetTransform()->SetRotation(Quat::Euler({0, 90, 30}));
  SceneObject* eye = E().CreateObject("eye");
  eye->GetTransform()->SetParent(parent->GetTransform());
  // Position is set after parenting and in world space, so the targets below lie straight along +z
  // and +x from the eye.
  eye->GetTransform()->SetPosition({1, 1, 1});
  Rotation::LookAt(eye->GetTransform(), {1, 1, 5});
  ExpectNear(eye->GetTransform()->Rotation() * Vec3{0, 0, 1}, {0, 0, 1});
  ExpectNear(eye->GetTransform()->Rotation() * Vec3{0, 1, 0}, {0, 1, 0});
  Rotation::LookAt(eye->GetTransform(), {5, 1, 1}, {0, 0, 1});
  ExpectNear(eye->GetTransform()->Rotation() * Vec3{0, 0, 1}, {1, 0, 0});
  ExpectNear(eye->GetTransform()->Rotation() * Vec3{0, 1, 0}, {0, 0, 1});
  const Quat before = eye->GetTransform()->Rotation();
  // The direction is zero here. LookRotation would answer with the identity, so LookAt has to
  // leave the transform alone instead of applying that.
  Rotation::LookAt(eye->GetTransform(), {1, 1, 1});
  EXPECT_EQ(eye->GetTransform()->Rotation(), before) << "its own position: nothing";
}

}  // namespace
}  // namespace engine
