// The invariant-culture number readers: the forms they take and refuse, and where they stop.
#include "core/InvariantNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace yarv {
namespace {

struct Case {
  std::string text;
  std::errc ec;
  size_t read;    // bytes taken
  double value;   // when ec is success
};

template <class T>
void Check(const Case& c) {
  T v = static_cast<T>(77);
  const auto [ptr, ec] = InvariantFromChars(c.text.data(), c.text.data() + c.text.size(), v);
  EXPECT_EQ(ec, c.ec) << c.text;
  EXPECT_EQ(static_cast<size_t>(ptr - c.text.data()), c.read) << c.text;
  if (c.ec != std::errc()) {
    EXPECT_EQ(v, static_cast<T>(77)) << c.text << ": a failure leaves the value";
  } else if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(static_cast<double>(v))) << c.text;
  } else {
    EXPECT_EQ(static_cast<double>(v), c.value) << c.text;
  }
}

constexpr std::errc kOk{};
constexpr std::errc kBad = std::errc::invalid_argument;
constexpr std::errc kRange = std::errc::result_out_of_range;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(InvariantNumberTest, Integers) {
  const Case cases[] = {
      {"42", kOk, 2, 42},
      {"-42", kOk, 3, -42},
      {"+42", kBad, 0, 0},              // no plus sign
      {" 42", kBad, 0, 0},              // no leading white space
      {"42 ", kOk, 2, 42},              // trailing bytes stay unread
      {"42abc", kOk, 2, 42},
      {"007", kOk, 3, 7},
      {"0x1A", kOk, 1, 0},              // no base prefix: "0", then "x1A" unread
      {"1e3", kOk, 1, 1},               // no exponent
      {"2.5", kOk, 1, 2},               // no fraction
      {"", kBad, 0, 0},
      {"-", kBad, 0, 0},
      {"2147483647", kOk, 10, 2147483647.0},
      {"-2147483648", kOk, 11, -2147483648.0},
      {"2147483648", kRange, 10, 0},    // overflow: the digits are read, the value kept
      {"99999999999999999999", kRange, 20, 0},
  };
  for (const Case& c : cases) Check<int32_t>(c);
  Check<int64_t>({"2147483648", kOk, 10, 2147483648.0});
  Check<uint8_t>({"-1", kBad, 0, 0});
  Check<uint8_t>({"256", kRange, 3, 0});
}

TEST(InvariantNumberTest, Floats) {
  const Case cases[] = {
      {"2.5", kOk, 3, 2.5},
      {"-0.25", kOk, 5, -0.25},
      {"+1", kBad, 0, 0},
      {".5", kOk, 2, 0.5},
      {"5.", kOk, 2, 5},
      {"1e3", kOk, 3, 1000},
      {"2.5E-2", kOk, 6, 0.025},
      {"1e", kOk, 1, 1},                // an exponent without digits is not read
      {"1e+2", kOk, 4, 100},
      {"1,5", kOk, 1, 1},               // the invariant point, never a comma
      {"inf", kOk, 3, kInf},
      {"-Infinity", kOk, 9, -kInf},
      {"NaN", kOk, 3, kNaN},
      {"nan(1)", kOk, 6, kNaN},
      {"0x10", kOk, 1, 0},              // no hexadecimal
      {" 1", kBad, 0, 0},
      {"", kBad, 0, 0},
      {"3.5kg", kOk, 3, 3.5},
      {"1e400", kRange, 5, 0},          // past the range
      {"1e-400", kRange, 6, 0},         // below it
  };
  for (const Case& c : cases) Check<double>(c);
  Check<float>({"1e39", kRange, 4, 0});
  Check<float>({"0.1", kOk, 3, static_cast<double>(0.1f)});
  float fixed = 0;
  const std::string exponent = "1e3";
  const auto r = InvariantFromChars(exponent.data(), exponent.data() + exponent.size(), fixed, std::chars_format::fixed);
  EXPECT_EQ(r.ec, kOk);
  EXPECT_EQ(r.ptr - exponent.data(), 1) << "the fixed form reads no exponent";
}

// The culture's grammar: one optional sign, either one, then what the plain reader takes.
TEST(InvariantNumberTest, OneOptionalSign) {
  const Case ints[] = {
      {"+42", kOk, 3, 42},
      {"-42", kOk, 3, -42},
      {"42", kOk, 2, 42},
      {"+-5", kBad, 0, 0},              // a second sign is no number
      {"-+5", kBad, 0, 0},
      {"++5", kBad, 0, 0},
      {"--5", kBad, 0, 0},
      {"+", kBad, 0, 0},
      {"-", kBad, 0, 0},
      {"+ 5", kBad, 0, 0},              // no white space after the sign
      {"+x", kBad, 0, 0},
      {"", kBad, 0, 0},
      {"+7abc", kOk, 2, 7},             // trailing bytes stay unread
      {"+2147483647", kOk, 11, 2147483647.0},
      {"+2147483648", kRange, 11, 0},
      {"-2147483648", kOk, 11, -2147483648.0},
  };
  auto check = [](const Case& c, auto zero) {
    using T = decltype(zero);
    T v = static_cast<T>(77);
    const auto [ptr, ec] = InvariantFromCharsSigned(c.text.data(), c.text.data() + c.text.size(), v);
    EXPECT_EQ(ec, c.ec) << c.text;
    EXPECT_EQ(static_cast<size_t>(ptr - c.text.data()), c.read) << c.text;
    if (c.ec != std::errc())
      EXPECT_EQ(v, static_cast<T>(77)) << c.text << ": a failure leaves the value";
    else
      EXPECT_EQ(static_cast<double>(v), c.value) << c.text;
  };
  for (const Case& c : ints) check(c, int32_t{});
  check({"+5", kOk, 2, 5}, uint8_t{});
  check({"-5", kBad, 0, 0}, uint8_t{});
  check({"+-5", kBad, 0, 0}, uint8_t{});
  const Case floats[] = {
      {"+2.5", kOk, 4, 2.5},
      {"-2.5", kOk, 4, -2.5},
      {"+.5", kOk, 3, 0.5},
      {"+1e3", kOk, 4, 1000},
      {"+-2.5", kBad, 0, 0},
      {"-+2.5", kBad, 0, 0},
      {"++1", kBad, 0, 0},
      {"+", kBad, 0, 0},
      {"+inf", kOk, 4, kInf},
      {"+1e400", kRange, 6, 0},
  };
  for (const Case& c : floats) check(c, double{});
  float fixed = 0;
  const std::string exponent = "+1e3";
  const auto r = InvariantFromCharsSigned(exponent.data(), exponent.data() + exponent.size(), fixed,
                                          std::chars_format::fixed);
  EXPECT_EQ(r.ec, kOk);
  EXPECT_EQ(r.ptr - exponent.data(), 2) << "the format is passed on";
  EXPECT_EQ(fixed, 1.0f);
}

}  // namespace
}  // namespace yarv
