/*
 * Checks that a Value is read back only as the exact type stored, without widening or enum
 * conversion, and that Format handles padding, booleans and escaped braces.
 */
#include <gtest/gtest.h>

#include "frame/Text.h"
#include "frame/Value.h"

namespace yarv {
namespace {
enum class Color { Red = 1 };
}

TEST(Value, ReadsOnlyItsOwnType) {
  EXPECT_EQ(Value(5).Get<int32_t>(), 5);
  EXPECT_FALSE(Value(int64_t{5}).Get<int32_t>());
  EXPECT_FALSE(Value(Color::Red).Get<int32_t>());
  EXPECT_EQ(Value(Color::Red).Get<Color>(), Color::Red);
  EXPECT_EQ(Format("{0}|{1:D2}|{2}|{{x}}", 3, 7, true), "3|07|True|{x}");
  engine::AnyRef none;
  EXPECT_TRUE(Value(none).Get<engine::AnyRef>().has_value());
  EXPECT_TRUE(Value(none).IsNullLike());
}
}  // namespace yarv
