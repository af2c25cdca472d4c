/*
 * Pins down the edge cases of the math helpers: powers of two, 32-bit limits, colour text,
 * clamping, bounding boxes, time gaps and wall-clock ticks. The functions are called directly with
 * fixed inputs, mostly at the borders where rounding or a strict comparison decides the result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "containers/MathLib.h"

namespace yarv {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathLibPowerOfTwo, Tables) {
  // One row gives an input and the expected answers of three functions. Zero and negative inputs
  // give 2 and 0, and NextPowerOfTwo also gives 2 for 1, though it returns larger powers of two
  // unchanged.
  struct Case {
    int32_t v;
    bool isPow2;
    int32_t next, closePrev;
  };
  const Case cases[] = {
      {INT32_MIN, false, 2, 0}, {-8, false, 2, 0},   {-5, false, 2, 0},      {0, false, 2, 0},
      {1, true, 2, 1},          {2, true, 2, 2},     {3, false, 4, 2},       {5, false, 8, 4},
      {6, false, 8, 4},         {100, false, 128, 64}, {1023, false, 1024, 512}, {1024, true, 1024, 1024},
      {1025, false, 2048, 1024}, {2048, true, 2048, 2048}, {2049, false, 4096, 2048}, {4096, true, 4096, 4096},
      {1 << 30, true, 1 << 30, 1 << 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(MathLib::IsPowerOfTwo(c.v), c.isPow2);
    EXPECT_EQ(MathLib::NextPowerOfTwo(c.v), c.next);
    EXPECT_EQ(MathLib::CloseToPreviouPowerOfTwo(c.v), c.closePrev);
  }
  // CeilPowerOfTwo leaves a power of two alone, and it gives 1 for 1 where NextPowerOfTwo gives 2.
  const std::pair<int32_t, int32_t> ceil[] = {{1, 1}, {7, 8}, {8, 8}, {139, 256}, {0, 0}};
  for (auto [v, r] : ceil) EXPECT_EQ(MathLib::CeilPowerOfTwo(v), r) << v;
  // FloorPowerOfTwo goes strictly below its input: 8 gives 4 and 1 gives 0.
  const std::pair<int32_t, int32_t> floor[] = {{9, 8}, {8, 4}, {2, 1}, {1, 0}, {0, 0}};
  for (auto [v, r] : floor) EXPECT_EQ(MathLib::FloorPowerOfTwo(v), r) << v;
  // No 32-bit power of two lies above 2^30: the rounding gives no positive length.
  EXPECT_LE(MathLib::NextPowerOfTwo((1 << 30) + 1), 0);
}

TEST(MathLibHelpers, Int32OverflowAndValidity) {
  // The argument is 64 bits wide. Both ends of the 32-bit range still fit, and one step beyond
  // either end is an overflow.
  EXPECT_FALSE(MathHelp::CheckInt32Overflow(2147483647LL));
  EXPECT_TRUE(MathHelp::CheckInt32Overflow(2147483648LL));
  EXPECT_FALSE(MathHelp::CheckInt32Overflow(-2147483648LL));
  EXPECT_TRUE(MathHelp::CheckInt32Overflow(-2147483649LL));

  EXPECT_FALSE(MathLib::IsInValid(engine::Vec3{0, kNaN, 0}));
  EXPECT_TRUE(MathLib::IsInValid(engine::Vec3{1, 2, 3}));
  EXPECT_TRUE(MathLib::IsInValid(engine::Quat{0, 0, 0, 0}));
  EXPECT_FALSE(MathLib::IsInValid(engine::Quat{0, 0, 0, 1}));

  // The length is 5, the root of 9 + 16, so 3 and 4 become 0.6 and 0.8. The zero quaternion below
  // has length 0, and its result is not finite.
  engine::Quat q{0, 0, 3, 4};
  MathLib::NormalizeQuaternion(q);
  EXPECT_FLOAT_EQ(q.z, 0.6f);
  EXPECT_FLOAT_EQ(q.w, 0.8f);
  engine::Quat zero{0, 0, 0, 0};
  MathLib::NormalizeQuaternion(zero);
  EXPECT_FALSE(std::isfinite(zero.w));

  // Both drop the height y. The Vec2 takes z as its second component, and the Vec3 keeps z in
  // place with y set to 0.
  EXPECT_EQ(MathLib::ToVector2_OrientXZ({1, 2, 3}), (engine::Vec2{1, 3}));
  EXPECT_EQ(MathLib::ToVector3_OrientXZ({1, 2, 3}), (engine::Vec3{1, 0, 3}));
}

TEST(MathLibHelpers, ColorToHexRoundsHalfToEven) {
  struct Case {
    engine::Color c;
    const char* hex;
  };
  // Channels are multiplied by 255, rounded and written with at least two hex digits. A channel of
  // 2 gives 510, which is 1FE, so that text has nine digits instead of eight.
  const Case cases[] = {
      {{1, 0.5f, 0, 1}, "FF8000FF"},          // 127.5 -> 128
      {{1, 1, 1, 0}, "FFFFFF00"},
      {{0.5f, 0.5f, 0.5f, 0.5f}, "80808080"},
      {{2, 0, 0, 0}, "1FE000000"},            // not clamped
  };
  for (const auto& c : cases) EXPECT_EQ(MathLib::ColorToHex(c.c), c.hex);
  // A channel whose product is exactly 126.5 rounds to 126 (0x7E), the even neighbour.
  float r = 126.5f / 255.0f;
  // The division may round so that multiplying back misses 126.5. The loop moves r to the
  // neighbouring float on the needed side, and the assertion after it confirms the exact tie
  // before it is tested.
  for (int i = 0; i < 8 && r * 255.0f != 126.5f; ++i) r = std::nextafter(r, r * 255.0f < 126.5f ? 1.0f : 0.0f);
  ASSERT_EQ(r * 255.0f, 126.5f);
  EXPECT_EQ(MathLib::ColorToHex({r, 0, 0, 0}), "7E000000");
  EXPECT_EQ(MathLib::ColoredString({1, 0, 0, 1}, "hi"), "<color=#FF0000FF>hi</color>");
}

TEST(MathLibHelpers, ClampsFollowTheOneRule) {
  const engine::Vec3 v{5, 5, 5};
  // The last argument picks the component to clamp. Index 3 names none, so the vector comes back
  // unchanged, while index 1 limits y only.
  EXPECT_EQ(MathLib::Clamp(v, 0, 1, 3), v);
  EXPECT_EQ(MathLib::Clamp(v, 0, 1, 1), (engine::Vec3{5, 1, 5}));
  EXPECT_EQ(MathLib::Clamp(engine::Vec3{-1, 0.5f, 9}, engine::Vec3{0, 0, 0}, engine::Vec3{1, 1, 1}),
            (engine::Vec3{0, 0.5f, 1}));
  // Limits given as Vec2 apply to x and y, and z keeps its 9.
  EXPECT_EQ(MathLib::Clamp(engine::Vec3{-1, 9, 9}, engine::Vec2{0, 0}, engine::Vec2{1, 1}), (engine::Vec3{0, 1, 9}));
  // min > max: below min gives min, anything else gives max; NaN passes through.
  EXPECT_EQ(MathLib::Clamp(0.f, 5.f, 1.f), 5.f);
  EXPECT_EQ(MathLib::Clamp(7.f, 5.f, 1.f), 1.f);
  EXPECT_TRUE(std::isnan(MathLib::Clamp(kNaN, 0.f, 1.f)));
}

TEST(MathLibHelpers, MaxBoundsAndTimeGap) {
  EXPECT_EQ(MathLib::CaculateMaxBounds({}), engine::Box{});
  const engine::Box one{{1, 2, 3}, {0.5f, 0.5f, 0.5f}};
  EXPECT_EQ(MathLib::CaculateMaxBounds(std::span(&one, 1)), one);
  const engine::Box two[] = {{{0, 0, 0}, {1, 1, 1}}, {{10, 0, 0}, {1, 1, 1}}};
  // Boxes are a centre and half sizes. Along x the two reach from -1 to 11, so the centre is 5 and
  // the half size 6.
  EXPECT_EQ(MathLib::CaculateMaxBounds(two), (engine::Box{{5, 0, 0}, {6, 1, 1}}));

  MathLib::TimeGap gap;
  // A default gap contains the single moment 0, and it loses even that once its head is excluded.
  EXPECT_TRUE(gap.Contains(0));
  EXPECT_FALSE(gap.Contains(0.001f));
  gap.withHead = false;
  EXPECT_FALSE(gap.Contains(0));
  // Runs from 1 to 2 with the head included and the tail excluded, so adjoining gaps of this kind
  // would not share a moment.
  MathLib::TimeGap g{1, 2, true, false};
  EXPECT_TRUE(g.Contains(1));
  EXPECT_FALSE(g.Contains(2));
  EXPECT_FALSE(g.Contains(kNaN));
  auto copy = g.Copy();
  EXPECT_EQ(copy->from, 1);
  EXPECT_FALSE(copy->withTail);
  MathLib::TimeGap reversed{2, 1};
  // A gap whose start lies after its end does not contain a time between the two; the ends are not
  // swapped.
  EXPECT_FALSE(reversed.Contains(1.5f));
}

TEST(MathLibHelpers, WallClockTicks) {
  const int64_t ticks = MathLib::ObsoluteTime::TimeNow_Ticks();
  // After 2020-01-01 and counted from year 1.
  EXPECT_GT(ticks, 637134336000000000LL);
  const int64_t ms = MathLib::ObsoluteTime::TimeNow_Millisecond();
  // A millisecond is 10000 ticks. The clock is read twice, so the values may differ slightly, and
  // up to a minute is allowed.
  EXPECT_NEAR(static_cast<double>(ms), static_cast<double>(ticks / 10000), 60000.0);
}

}  // namespace
}  // namespace yarv
