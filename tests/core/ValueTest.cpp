/*
 * Tests the two ways to read a Value: Get demands the exact stored type, while ValueCast converts
 * numbers that fit, cutting the fraction toward zero, and otherwise returns nothing.
 */
#include <gtest/gtest.h>

#include "core/Text.h"
#include "core/Value.h"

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
  // An empty reference is still a stored value of its type, so Get succeeds although the value
  // counts as null.
  EXPECT_TRUE(Value(none).Get<engine::AnyRef>().has_value());
  EXPECT_TRUE(Value(none).IsNullLike());
}
}  // namespace yarv

namespace yarv {
TEST(Value, ScriptNumbersConvertOnlyWhenTheyFit) {
  EXPECT_EQ(ValueCast<int32_t>(Value(3.9)), 3);
  EXPECT_EQ(ValueCast<int32_t>(Value(-3.9)), -3);
  EXPECT_FALSE(ValueCast<int32_t>(Value(1e12)));
  EXPECT_FALSE(ValueCast<uint8_t>(Value(-1)));
  // This is 2^53 + 1, which a double cannot hold, so the integer must not pass through one.
  EXPECT_EQ(ValueCast<int64_t>(Value(int64_t{9007199254740993})), int64_t{9007199254740993});
  EXPECT_FALSE(ValueCast<int32_t>(Value(std::nan(""))));
  EXPECT_FALSE(ValueCast<int32_t>(Value("7")));
}
}  // namespace yarv
