/*
 * Tests reading typed outputs from an array of Value, and the IsNull check over many kinds of
 * argument. GetParamValue reads one position and GetParamValues reads several, matching the
 * outputs to positions in order. A read succeeds only if the position exists and holds a fitting
 * value; otherwise the output keeps what it had. That is why the tests give their outputs marker
 * values such as -1 beforehand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "containers/InterHelper.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace IH = InternalModule::InterHelper;

// Two separate enumerations show that the type is compared and not just the number underneath.
enum class Mode { Off = 0, On = 1 };
enum class Phase { Early = 3, Late = 4 };

// A small class tree for reads of shared objects: Derived can be read as Base, Base cannot be read
// as Derived, and Unrelated fits neither.
struct Base : Object {};
struct Derived : Base {};
struct Unrelated : Object {};

class InterHelperArgsTest : public testing::ClientTest {};

TEST_F(InterHelperArgsTest, ShortArraySetsWhatItHasAndLeavesTheRest) {
  const Value values[] = {Value(5)};
  int32_t data1 = -1, data2 = -2;
  // The array has one value for two outputs, so the call reports failure although data1 was set.
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_FALSE((IH::GetParamValues<int32_t, int32_t>(values, data1, data2)));
  EXPECT_EQ(data1, 5);
  EXPECT_EQ(data2, -2);
  EXPECT_TRUE(Errors().empty());  // the warning is silent
}

TEST_F(InterHelperArgsTest, ValueTypesMustMatchExactly) {
  // The first eight entries are near misses for int32_t, among them other integer widths,
  // floating-point numbers, text, bool and an empty value. Nothing is converted, and only the 42
  // at position 8 is read.
  const Value values[] = {Value(Mode::On), Value(int64_t{7}), Value(7u), Value(7.0), Value(7.0f),
                          Value("7"),      Value(true),       Value(),   Value(42)};
  for (int i = 0; i < 8; ++i) {
    int32_t out = -1;
    EXPECT_FALSE(IH::GetParamValue(values, i, out)) << i;
    EXPECT_EQ(out, -1) << i;
  }
  int32_t out = -1;
  EXPECT_TRUE(IH::GetParamValue(values, 8, out));
  EXPECT_EQ(out, 42);
  // The enumeration reads only as its own type.
  Mode mode = Mode::Off;
  Phase phase = Phase::Early;
  EXPECT_TRUE(IH::GetParamValue(values, 0, mode));
  EXPECT_EQ(mode, Mode::On);
  EXPECT_FALSE(IH::GetParamValue(values, 0, phase));
  int64_t wide = 0;
  EXPECT_TRUE(IH::GetParamValue(values, 1, wide));
  EXPECT_EQ(wide, 7);
}

TEST_F(InterHelperArgsTest, PositionsOutsideTheArrayFail) {
  const Value values[] = {Value(1)};
  int32_t out = -1;
  EXPECT_FALSE(IH::GetParamValue(values, 1, out));
  EXPECT_FALSE(IH::GetParamValue(values, -1, out));
  // An empty array has no position 0, so even the first read fails.
  EXPECT_FALSE(IH::GetParamValue(Values{}, 0, out));
  EXPECT_EQ(out, -1);
}

TEST_F(InterHelperArgsTest, SharedObjectsReadAsTheirClassOrABase) {
  auto derived = std::make_shared<Derived>();
  // Position 1 holds a null pointer of the right class and position 2 a real Base, so one tests
  // the null and the other the class check.
  const Value values[] = {Value(derived), Value(std::shared_ptr<Base>()), Value(std::make_shared<Base>())};
  std::shared_ptr<Base> asBase;
  std::shared_ptr<Derived> asDerived;
  std::shared_ptr<Unrelated> asUnrelated;
  EXPECT_TRUE(IH::GetParamValue(values, 0, asBase));
  EXPECT_EQ(asBase, derived);
  EXPECT_TRUE(IH::GetParamValue(values, 0, asDerived));
  EXPECT_FALSE(IH::GetParamValue(values, 0, asUnrelated));
  EXPECT_FALSE(IH::GetParamValue(values, 1, asBase));  // a null element
  // The failed read of the null element did not clear the pointer, which still holds the object
  // read earlier.
  EXPECT_EQ(asBase, derived);
  // Cleared first, so that the check after the failed read shows nothing was written.
  asDerived.reset();
  EXPECT_FALSE(IH::GetParamValue(values, 2, asDerived));  // a base is no derived
  EXPECT_EQ(asDerived, nullptr);
}

TEST_F(InterHelperArgsTest, NineValuesAndEveryPositionIsReadAfterAFailure) {
  using GapMap = std::map<Mode, float>;
  // The order here must match the order of the outputs in the call below. The vector and the map
  // go in through Value::Boxed and are read back as their own types.
  const Value values[] = {Value(Mode::On),
                          Value(Phase::Late),
                          Value(1.5f),
                          Value::Boxed(engine::Vec3(1, 2, 3)),
                          Value(2.5f),
                          Value::Boxed(GapMap{{Mode::Off, 0.25f}}),
                          Value(true),
                          Value(8),
                          Value(9)};
  Mode m = Mode::Off;
  Phase p = Phase::Early;
  float f1 = 0, f2 = 0;
  engine::Vec3 pos;
  GapMap gaps;
  bool flag = false;
  int32_t i1 = 0, i2 = 0;
  EXPECT_TRUE(IH::GetParamValues(values, m, p, f1, pos, f2, gaps, flag, i1, i2));
  EXPECT_EQ(m, Mode::On);
  EXPECT_EQ(p, Phase::Late);
  EXPECT_EQ(f1, 1.5f);
  EXPECT_EQ(pos.z, 3.0f);
  EXPECT_EQ(f2, 2.5f);
  EXPECT_EQ(gaps.at(Mode::Off), 0.25f);
  EXPECT_TRUE(flag);
  EXPECT_EQ(i1, 8);
  EXPECT_EQ(i2, 9);

  // A wrong type at position 1 fails the whole read but positions 2 and 3 are still read.
  const Value mixed[] = {Value(1), Value("not an int"), Value(3), Value(std::string("s"))};
  int32_t a = 0, b = -2, c = 0;
  std::string s;
  // The text at position 1 leaves b at -2 and makes the result false, yet c and s are filled. A
  // false result therefore does not mean that the outputs are untouched.
  EXPECT_FALSE(IH::GetParamValues(mixed, a, b, c, s));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(s, "s");
}

TEST_F(InterHelperArgsTest, EngineObjectsReadWhileAlive) {
  engine::SceneObject* obj = E().CreateObject("Target");
  const Value values[] = {Value(engine::Ref<engine::SceneObject>(obj))};
  engine::Ref<engine::SceneObject> out;
  EXPECT_TRUE(IH::GetParamValue(values, 0, out));
  EXPECT_EQ(out.get(), obj);
}

TEST_F(InterHelperArgsTest, IsNullForEmptyReferencesAndDestroyedObjectsOnly) {
  engine::SceneObject* live = E().CreateObject("Live");
  engine::SceneObject* dead = E().CreateObject("Dead");
  const engine::Ref<engine::SceneObject> liveRef(live), deadRef(dead);
  // This shared pointer keeps the destroyed object's memory alive. The pointer is not null, so
  // IsNull has to ask the object whether it was destroyed.
  const auto deadShared = std::static_pointer_cast<engine::EngineObject>(dead->shared_from_this());
  E().DestroyImmediate(dead);

  EXPECT_TRUE(IH::IsNull(nullptr));
  EXPECT_TRUE(IH::IsNull(std::shared_ptr<Base>()));
  EXPECT_TRUE(IH::IsNull(static_cast<Base*>(nullptr)));
  EXPECT_TRUE(IH::IsNull(engine::Ref<engine::SceneObject>()));
  EXPECT_TRUE(IH::IsNull(deadRef));  // still referenced, but destroyed
  EXPECT_TRUE(IH::IsNull(deadShared));
  EXPECT_TRUE(IH::IsNull(engine::AnyRef(deadRef)));
  EXPECT_TRUE(IH::IsNull(Value()));
  // A Value is looked into: holding a reference to a destroyed object makes it null, just as
  // holding nothing does.
  EXPECT_TRUE(IH::IsNull(Value(deadRef)));
  EXPECT_TRUE(IH::IsNull(std::optional<int>()));
  EXPECT_TRUE(IH::IsNull(std::function<void()>()));
  EXPECT_TRUE(IH::IsNull(std::unique_ptr<Base>()));

  EXPECT_FALSE(IH::IsNull(liveRef));
  EXPECT_FALSE(IH::IsNull(Value(liveRef)));
  EXPECT_FALSE(IH::IsNull(std::make_shared<Base>()));
  EXPECT_FALSE(IH::IsNull(live));
  // Zero, a default vector and an empty string are values and not missing references, so they are
  // not null. The same goes for an optional that contains 0.
  EXPECT_FALSE(IH::IsNull(0));
  EXPECT_FALSE(IH::IsNull(engine::Vec3()));
  EXPECT_FALSE(IH::IsNull(Value(0)));
  EXPECT_FALSE(IH::IsNull(std::optional<int>(0)));
  EXPECT_FALSE(IH::IsNull(std::string()));
}

}  // namespace
}  // namespace yarv
