// Curve evaluation between and outside the keys, and curves as template fields.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Json.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// A key is time, value, incoming tangent, outgoing tangent. Between two keys the value is a cubic
// from both values and the facing tangents; smooth at 0.25 gives 3 * 0.0625 - 2 * 0.015625 =
// 0.15625.
TEST(AnimationCurveTest, HermiteBetweenKeysAndClampedOutside) {
  AnimationCurve line;  // tangents matching the slope: a straight line
  line.AddKey({0, 0, 2, 2});
  line.AddKey({1, 2, 2, 2});
  AnimationCurve smooth;  // flat tangents: smoothstep
  smooth.AddKey({0, 0, 0, 0});
  smooth.AddKey({1, 1, 0, 0});
  // Halfway, the outgoing tangent weighs 0.125 and is scaled by the 2 s between the keys: 0.125 *
  // 2 * 4 = 1.
  AnimationCurve bump;  // a steep start that comes back to 0
  bump.AddKey({0, 0, 0, 4});
  bump.AddKey({2, 0, 0, 0});
  AnimationCurve step;
  // An infinite tangent makes a step: the value stays 3 until the next key's time and is 5 exactly
  // there.
  step.AddKey({0, 3, 0, std::numeric_limits<float>::infinity()});
  step.AddKey({1, 5, 0, 0});
  struct Row {
    const AnimationCurve* curve;
    float t, value;
  } rows[] = {
      {&line, 0.25f, 0.5f},  {&line, 0.5f, 1},        {&line, -3, 0},  {&line, 9, 2},
      {&smooth, 0.25f, 0.15625f}, {&smooth, 0.5f, 0.5f}, {&bump, 1, 1}, {&step, 0.9f, 3},
      {&step, 1, 5},
  };
  for (const Row& r : rows) EXPECT_NEAR(r.curve->Evaluate(r.t), r.value, 1e-5) << "t=" << r.t;
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

struct CurveHolder {
  std::shared_ptr<AnimationCurve> curve;
  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("curve", &CurveHolder::curve)); }
};

TEST(AnimationCurveTest, TemplateFieldRoundTripsAndRefusesBadKeys) {
  std::string error;
  // A key may be written with two numbers or with four; three are refused below.
  auto holder = engine::FromJson<CurveHolder>(R"({"curve": {"keys": [[0, 1], [2, 3, 0.5, -0.5]]}})", error);
  ASSERT_TRUE(holder) << error;
  ASSERT_TRUE(holder->curve);
  ASSERT_EQ(holder->curve->length(), 2);
  EXPECT_FLOAT_EQ(holder->curve->keys()[1].outTangent, -0.5f);
  auto again = engine::FromJson<CurveHolder>(engine::ToJson(*holder), error);
  ASSERT_TRUE(again && again->curve);
  EXPECT_FLOAT_EQ(again->curve->Evaluate(1), holder->curve->Evaluate(1));
  // A null curve is valid data: the holder is read and its pointer stays empty.
  EXPECT_FALSE(engine::FromJson<CurveHolder>(R"({"curve": null})", error)->curve);

  const std::string big = [] {
    std::string s = R"({"curve": {"keys": [)";
    // The loop includes kMaxKeys itself, so the text has one key more than allowed; times rise, so
    // the count is its sole fault.
    for (size_t i = 0; i <= AnimationCurve::kMaxKeys; ++i) s += (i ? ",[" : "[") + std::to_string(i) + ",0]";
    return s + "]}}";
  }();
  // Refused in turn: two keys at one time, a value that is text, a key of three numbers, a curve
  // that is no object, a value beyond float, and too many keys.
  for (const std::string& bad : {std::string(R"({"curve": {"keys": [[1, 0], [1, 2]]}})"),
                                 std::string(R"({"curve": {"keys": [[0, "x"]]}})"),
                                 std::string(R"({"curve": {"keys": [[0, 1, 2]]}})"), std::string(R"({"curve": 3})"),
                                 std::string(R"({"curve": {"keys": [[0, 1e300]]}})"), big}) {
    // Cleared so that a message from the row before cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(engine::FromJson<CurveHolder>(bad, error)) << bad.substr(0, 60);
    EXPECT_NE(error.find("'curve'"), std::string::npos) << error;
  }
}

}  // namespace
