// Boxed values across the bridge, script functions on the event bus, and the hot-fix invoker.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/LuaHotFix.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Held by shared pointer, so a script that writes id changes the very object the test holds.
class Mail : public Object {
 public:
  int id = 0;
};

class Marker : public engine::Component {};

class Quoter {
 public:
  std::string Quote(const std::string& s) {
    // With a function bound to this name, its answer replaces the body below. The text has to
    // match the name given to HotFix.Bind.
    YARV_HOTFIX("Quoter.Quote", this, s);
    return "'" + s + "'";
  }
};

const engine::lua::Registration kRegistered([] {
  lua::Class<Mail>("Test.Mail").Field<&Mail::id>("id");
  lua::Class<Marker>("Test.Marker");
});

class LuaValueTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  std::vector<Value> Run(const std::string& chunk) { return env.DoString<Value>(chunk, "test"); }
  // Crosses the bridge twice: the value goes in as a global and comes back as the result of a
  // chunk.
  Value RoundTrip(const Value& v) {
    env.Global().Set("v", v);
    return Run("return v").at(0);
  }
  engine::lua::Env env;
};

TEST_F(LuaValueTest, ValuesComeBackAsTheyWent) {
  auto mail = std::make_shared<Mail>();
  Marker* marker = E().CreateObject("m")->AddComponent<Marker>();
  Quoter quoter;
  // One value for each kind that must return unchanged. 1 << 40 does not fit 32 bits and has to
  // stay a 64-bit integer, and 2.5 has to stay a double.
  const Value cases[] = {Value(),
                         Value(true),
                         Value(int32_t{-7}),
                         Value(int64_t{1} << 40),
                         Value(2.5),
                         Value("text"),
                         Value(mail),
                         Value(engine::Ref<Marker>(marker)),
                         Value::Pointer(&quoter),
                         Value::Boxed(std::vector<int>{1, 2})};
  for (const auto& v : cases) EXPECT_EQ(RoundTrip(v), v) << ToText(v);
  // Kinds that scripts see as numbers come back as numbers.
  EXPECT_EQ(RoundTrip(Value(uint32_t{5})), Value(int32_t{5}));
  // The enumerator comes back as its number, 3, because a script number does not remember the type
  // it came from.
  EXPECT_EQ(RoundTrip(Value(EEventKey::CSE_MovieEnd)), Value(int32_t{3}));
  EXPECT_EQ(RoundTrip(Value(1.5f)), Value(1.5));

  env.Global().Set("mail", Value(mail));
  Run("mail.id = 42");
  EXPECT_EQ(mail->id, 42);
  EXPECT_EQ(lua::AsTable(Run("return {1}")[0]).Length(), 1u);
  EXPECT_TRUE(lua::AsFunction(Run("return print")[0]));
}

TEST_F(LuaValueTest, ScriptHandlersOnTheBusAreEqualForTheSameFunction) {
  // The handler is registered twice, once by name and once by enumerator, and removed once. One
  // registration is left, so the event below adds a single "3:x". Removal works only if the bus
  // takes the same script function, passed again, as equal.
  Run(R"(
      got = {}
      function onMail(args) table.insert(got, args[1] .. ':' .. args[2]) end
      local bus = yarv.EventCenter.Instance()
      bus:RegisterFromLua('OnGetMailList', onMail)
      bus:RegisterFromLua(yarv.EEventKey.OnGetMailList, onMail)
      bus:UnRegisterFromLua('OnGetMailList', onMail))");
  EventCenter::Instance()->SendNotify(EEventKey::OnGetMailList, {Value(3), Value("x")});
  EXPECT_EQ(env.Global().Get<std::vector<std::string>>("got"), std::vector<std::string>{"3:x"});

  std::vector<Value> seen;
  // The arguments are copied into seen so that they can be checked after the notification has
  // returned.
  auto handler = EventCenter::EventHandler::Lambda([&](Values v) { seen.assign(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::CSE_MovieEnd, handler);
  Run("yarv.EventCenter.Instance():SendNotifyFromLua('CSE_MovieEnd', 5, 'five')");
  EXPECT_THAT(seen, ElementsAre(Value(5), Value("five")));

  ClearLog();
  // An unknown key name is logged and the chunk goes on; no exception reaches the test. onMail is
  // still a global of this environment.
  Run("yarv.EventCenter.Instance():RegisterFromLua('NoSuchKey', onMail)");
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("NoSuchKey")));
}

TEST_F(LuaValueTest, BoundScriptFunctionsAnswerForTheMethodUntilTheirEnvironmentCloses) {
  Quoter q;
  // Each Bind replaces the function bound before, so the steps below need no unbinding between
  // them.
  Run("yarv.HotFix.Bind('Quoter.Quote', function(self, s) return '<' .. s .. '>' end)");
  EXPECT_EQ(q.Quote("a"), "<a>");
  Run("yarv.HotFix.Bind('Quoter.Quote', function(self, s) return 12 end)");
  EXPECT_EQ(q.Quote("a"), "");  // a result of the wrong type: logged, the default answered
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Quoter.Quote returned a value of the wrong type")));
  Run("yarv.HotFix.Bind('Quoter.Quote', function(self, s) error('script failed') end)");
  // An error raised inside the script reaches the caller of the method, whereas the wrong result
  // type above was only logged.
  EXPECT_THROW(q.Quote("a"), engine::lua::Error);
  // Binding nil removes the function, and the C++ body answers again with single quotes.
  Run("yarv.HotFix.Bind('Quoter.Quote', nil)");
  EXPECT_EQ(q.Quote("a"), "'a'");

  Run("yarv.HotFix.Bind('Quoter.Quote', function(self, s) return s end)");
  EXPECT_TRUE(hotfix::IsBound("Quoter.Quote"));
  // Drops the bindings that belong to this environment, after which the method no longer calls
  // into it.
  hotfix::ClearLua(env.Owner());
  EXPECT_EQ(q.Quote("a"), "'a'");
}

}  // namespace
}  // namespace yarv::testing
