/*
 * Tests logging, composite formatting and replaceable methods against what a caller can observe.
 * The log cases compare the entries left in the engine's log, and the format cases compare
 * finished texts. The hot-fix cases bind a handler to a named slot, call the ordinary method and
 * see whether its own body or the handler answered. Bound slots are shared by name rather than
 * held by an object, so a binding affects each instance until it is cleared.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using LogTest = testing::ClientTest;

TEST_F(LogTest, OnlyErrorsAndExceptionsAreWritten) {
  LogUtils::Log("info");
  LogUtils::Log("Tag", 5);
  LogUtils::LogFormat("{0}", 1);
  LogUtils::LogWarning(nullptr);
  LogUtils::LogWarningFormat("{0}", 2);
  LogUtils::Assert(false);
  LogUtils::Assert(false, "message");
  EXPECT_TRUE(E().Log().Entries().empty());

  LogUtils::LogError("plain");
  LogUtils::LogError("ToNext", "error dungeon action type");
  LogUtils::LogError("", std::string());
  LogUtils::LogErrorFormat("Loading {0} ...{1}", "scene", 3);
  LogUtils::LogError(42);
  // A tag is wrapped as "#tag# " before the message, so an empty tag with an empty message still
  // leaves "## ".
  EXPECT_EQ(Errors(), (std::vector<std::string>{"plain", "#ToNext# error dungeon action type", "## ",
                                                "Loading scene ...3", "42"}));
  LogUtils::LogException(std::logic_error("bad"));
  ASSERT_EQ(Exceptions(), (std::vector<std::string>{"bad"}));
  EXPECT_EQ(E().Log().Entries().back().exceptionType, "std::logic_error");
}

TEST(Format, CompositeFormatCases) {
  struct Case {
    std::string got, want;
  };
  // 1.005 has no exact binary form and is stored slightly below, so two decimals give 1.00 and not
  // 1.01.
  const Case cases[] = {
      {Format("{0:D2}:{1:D2}", 5, 12), "05:12"},
      {Format("{0:D3}", -7), "-007"},
      {Format("{0:F2}", 1.005), "1.00"},
      {Format("{0:N0}", 1234567), "1,234,567"},
      {Format("{0:X}", 255), "FF"},
      {Format("[{0,4}][{0,-4}]", 7), "[   7][7   ]"},
      {Format("{0} {1} {2}", 0.1f, 2.5, false), "0.1 2.5 False"},
      {Format("{{{0}}}", "x"), "{x}"},
      {Format("{1}", 1), "{1}"},  // no such argument: left as it stands (and logged)
      {Format("[{0, 3 }]", 7), "[  7]"},
      // An alignment of a million or more, or one that is no number, is a format error: the item
      // stays as it stands (a text cannot be padded to any width a caller names).
      {Format("[{0,1000000}][{0,-1000000}]", 7), "[{0,1000000}][{0,-1000000}]"},
      {Format("{0,1585515550241585515555555}", 7), "{0,1585515550241585515555555}"},
      {Format("{0,x}", 7), "{0,x}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  // The largest width accepted: 999,999 padded characters plus the two brackets make 1,000,001.
  EXPECT_EQ(Format("[{0,999999}]", 7).size(), 1000001u);
}

// A class with hot-fixable methods.
class Calc {
 public:
  int Add(int a, int b) {
    // The macro must come before the body: when the slot is bound it returns the handler's result
    // and the addition never runs.
    YARV_HOTFIX("Calc.Add", this, a, b);
    return a + b;
  }
  void Touch(std::string s) {
    YARV_HOTFIX_VOID("Calc.Touch", this, s);
    last = s;
  }
  static std::string Name(int id) {
    YARV_HOTFIX("Calc.Name", id);
    return "calc" + std::to_string(id);
  }
  std::string last;
};

using HotFixTest = testing::ClientTest;

TEST_F(HotFixTest, BoundSlotReplacesTheMethodWithTheSameArguments) {
  Calc c;
  EXPECT_EQ(c.Add(2, 3), 5);
  std::vector<Value> seen;
  // The handler writes to a local by reference, so the slot is cleared before this test ends.
  hotfix::Bind("Calc.Add", [&](Values args) {
    seen.assign(args.begin(), args.end());
    return Value(100.0);  // a script number converts to the method's result type
  });
  EXPECT_TRUE(hotfix::g_active);
  EXPECT_EQ(c.Add(2, 3), 100);
  ASSERT_EQ(seen.size(), 3u);
  // An instance method passes its object first and then its arguments in order; the static Name
  // passes just its id, as args[0].
  EXPECT_EQ(seen[0].Get<Calc*>(), &c);
  EXPECT_EQ(seen[1].Get<int32_t>(), 2);
  EXPECT_EQ(seen[2].Get<int32_t>(), 3);

  // Unbound methods keep running their own bodies while another slot is bound.
  EXPECT_EQ(Calc::Name(4), "calc4");
  c.Touch("a");
  EXPECT_EQ(c.last, "a");

  hotfix::Bind("Calc.Touch", [](Values) { return Value(); });
  hotfix::Bind("Calc.Name", [](Values args) { return Value("fixed" + ToText(args[0])); });
  c.Touch("b");
  // The bound void handler ran in place of the body, so the earlier "a" is still there.
  EXPECT_EQ(c.last, "a");
  EXPECT_EQ(Calc::Name(4), "fixed4");

  EXPECT_TRUE(hotfix::Clear("Calc.Add"));
  // Clear reports whether the slot was bound, so a second call returns false.
  EXPECT_FALSE(hotfix::Clear("Calc.Add"));
  EXPECT_EQ(c.Add(2, 3), 5);
  hotfix::ClearAll();
  EXPECT_FALSE(hotfix::g_active);
  EXPECT_EQ(Calc::Name(1), "calc1");
}

TEST_F(HotFixTest, ResultOfWrongTypeIsLoggedAndDefaulted) {
  Calc c;
  hotfix::Bind("Calc.Add", [](Values) { return Value("not a number"); });
  // Text cannot become an int, so the caller gets the default 0 and one error naming the slot and
  // the value.
  EXPECT_EQ(c.Add(1, 1), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "#HotFix# Calc.Add returned a value of the wrong type: not a number");
}

}  // namespace
}  // namespace yarv

namespace yarv {
namespace {

struct Holder {
  std::string name = "own";
  const std::string& Name() {
    YARV_HOTFIX_AS(const std::string&, "Holder.Name", this);
    return name;
  }
};

TEST_F(HotFixTest, ReferenceResultsComeFromTheObjectTheHandlerPointsTo) {
  Holder h, other;
  other.name = "other";
  EXPECT_EQ(h.Name(), "own");
  // The handler hands over an address, so the string must outlive the use of the returned
  // reference; other lives to the end of the test.
  hotfix::Bind("Holder.Name", [&](Values) { return Value::Pointer(&other.name); });
  EXPECT_EQ(h.Name(), "other");
  hotfix::Bind("Holder.Name", [](Values) { return Value(3); });
  // A number points to no string: the method yields an empty one and logs an error.
  EXPECT_EQ(h.Name(), "");
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace yarv
