// What a script cannot do to the bridge: hold an object past its life, make an allocation fail
// where C++ would be left half done, raise from a finalizer at a collector step, run past its
// processor-time budget or its memory cap, or leave callbacks and finalizers armed after a rolled
// back transaction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/struct.pb.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaEnv.h"

namespace {

using engine::lua::Env;
using engine::lua::Error;
using engine::lua::Function;
using engine::lua::Table;
using ::testing::HasSubstr;

struct Part {
  int32_t level = 1;
};

// A record owned by a shared pointer, with a member record and a list that shrinks.
struct Holder {
  Part part;
  std::vector<Part> parts{Part{1}, Part{2}};
  std::shared_ptr<Part> ShareOf(int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < parts.size() ? std::make_shared<Part>(parts[static_cast<size_t>(i)])
                                                           : nullptr;
  }
  void RemoveAt(int32_t i) { parts.erase(parts.begin() + i); }
  static inline std::shared_ptr<Holder> s_current;
  static std::shared_ptr<Holder> Current() { return s_current; }
  static void SetCurrent(std::shared_ptr<Holder> h) { s_current = std::move(h); }
};

// An engine object owned by a shared pointer, not by the engine.
class Catalogue : public engine::EngineObject {
 public:
  int32_t Count() const { return 3; }
};

// Bindings that push while the allocator is set to fail: each site once.
struct Faults {
  static inline Env* s_env = nullptr;
  static void SetField(Table t) {
    s_env->FailAllocationIn(0);
    t.Set("a key that must be made " + std::to_string(t.Length()), 1);
  }
  // Processor work of a binding inside an entry: it spins for `seconds` of the thread's time.
  static void Spin(double seconds) {
    const double until = engine::lua::detail::ThreadCpuSeconds() + seconds;
    while (engine::lua::detail::ThreadCpuSeconds() < until) {
    }
  }
  static void CallWithText(Function f) {
    s_env->FailAllocationIn(0);
    f.Call(std::string("an argument text that must be made"));
  }
  static std::shared_ptr<Holder> NewObject() {
    s_env->FailAllocationIn(0);
    return std::make_shared<Holder>();
  }
};

const engine::lua::Registration kLimitsExposed([] {
  engine::lua::ClassBuilder<Part>("Limits.Part").Field<&Part::level>("level");
  engine::lua::ClassBuilder<Holder>("Limits.Holder")
      .Property<&Holder::part>("part")
      .Method<&Holder::ShareOf>("ShareOf")
      .Method<&Holder::RemoveAt>("RemoveAt")
      .StaticProperty<&Holder::Current, &Holder::SetCurrent>("Current");
  engine::lua::ClassBuilder<Catalogue>("Limits.Catalogue").Method<&Catalogue::Count>("Count");
  engine::lua::ClassBuilder<Faults>("Limits.Faults")
      .Static<&Faults::SetField>("SetField")
      .Static<&Faults::CallWithText>("CallWithText")
      .Static<&Faults::Spin>("Spin")
      .Static<&Faults::NewObject>("NewObject");
});

class LuaLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::lua::ExposeClasses(env.State(), "yarv");
    Faults::s_env = &env;
  }
  void TearDown() override {
    Holder::s_current.reset();
    Faults::s_env = nullptr;
  }
  template <class T = std::string>
  T Run1(const std::string& chunk) {
    return env.DoString<T>(chunk, "test").at(0);
  }
  engine::lua::detail::Core& Core() { return *engine::lua::detail::CoreOf(env.State()); }
  Env env;
};

TEST_F(LuaLimitsTest, AHeldRecordReadsWhatItSharesAfterItsOwnerReplacesIt) {
  auto first = std::make_shared<Holder>();
  Holder::s_current = first;
  first.reset();
  // The member record carries the share of its holder; the replaced holder lives on for them.
  EXPECT_EQ(Run1<int>("local p = yarv.Limits.Holder.Current.part "
                      "yarv.Limits.Holder.Current = nil collectgarbage() "
                      "p.level = 40 return p.level"),
            40);
  // A copy of a list element stays whole after the list shrinks under it.
  Holder::s_current = std::make_shared<Holder>();
  EXPECT_EQ(Run1<int>("local h = yarv.Limits.Holder.Current local u = h:ShareOf(1) "
                      "h:RemoveAt(1) h:RemoveAt(0) collectgarbage() return u.level"),
            2);
}

TEST_F(LuaLimitsTest, AnEngineObjectFreedByItsSharedOwnerReadsAsDestroyed) {
  auto catalogue = std::make_shared<Catalogue>();
  engine::lua::Function keep = Run1<Function>("return function(c) held = c return c:Count() end");
  EXPECT_EQ(keep.Invoke<int>(catalogue.get()), 3);
  catalogue.reset();
  EXPECT_THAT(Run1("local ok, e = pcall(function() return held:Count() end) return tostring(e)"),
              HasSubstr("destroyed"));
}

// A class without a life of its own reaches a script as an argument only for that call.
struct Plain {
  int32_t value = 5;
};
const engine::lua::Registration kPlainExposed([] {
  engine::lua::ClassBuilder<Plain>("Limits.Plain").Field<&Plain::value>("value");
});

TEST_F(LuaLimitsTest, AnArgumentWithoutALifeIsLentForTheCallOnly) {
  auto f = Run1<Function>("return function(p) kept = p p.value = p.value + 1 return p.value end");
  {
    Plain p;
    EXPECT_EQ(f.Invoke<int>(p), 6);
    EXPECT_EQ(p.value, 6);  // written through during the call
  }
  EXPECT_THAT(Run1("local ok, e = pcall(function() return kept.value end) return tostring(ok) .. ' ' .. tostring(e)"),
              HasSubstr("false"));
  // A table keeps a copy of its own.
  Table t = env.NewTable();
  {
    Plain p;
    t.Set("p", p);
  }
  EXPECT_EQ(t.GetInPath<int>("p.value"), 5);
}

TEST_F(LuaLimitsTest, AMemoryErrorAtEachPushSiteLeavesTheStackAndTheCallDepthAsTheyWere) {
  lua_State* L = env.State();
  struct Case {
    const char* site;
    const char* chunk;
  };
  const Case cases[] = {
      {"Table::Set", "pcall(yarv.Limits.Faults.SetField, {})"},
      {"Function::Run's arguments", "pcall(yarv.Limits.Faults.CallWithText, function() end)"},
      {"PushObject", "pcall(yarv.Limits.Faults.NewObject)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    const int top = lua_gettop(L);
    const int depth = Core().depth;
    std::vector<std::string> out;
    ASSERT_NO_THROW(out = env.DoString<std::string>(std::string("local ok, e = ") + c.chunk +
                                                        " return tostring(ok), tostring(e)",
                                                    "fault"));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "false");
    EXPECT_THAT(out[1], HasSubstr("not enough memory"));
    EXPECT_EQ(lua_gettop(L), top);
    EXPECT_EQ(Core().depth, depth);
  }
  // The same fault outside any script: C++ gets an Error, the stack stays put.
  const int top = lua_gettop(L);
  Table g = env.Global();
  env.FailAllocationIn(0);
  EXPECT_THROW(g.Set("fresh key of a kind the state has not made", 1), Error);
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(Run1<int>("return 1 + 1"), 2);
}

TEST_F(LuaLimitsTest, AMillionFailingFinalizersNeverRaiseAtACollectorStep) {
  // A tenth of them at each entry, each entry well within its budget.
  env.DoString<int>("mt = { __gc = function() error('finalizer broke') end }", "test");
  for (int i = 0; i < 10; ++i) env.DoString<int>("for i = 1, 100000 do setmetatable({}, mt) end", "test");
  env.FullGc();
  env.FullGc();
  EXPECT_EQ(env.FailedFinalizers(), 1000000u);
  // Pushes and calls go on at every step after.
  Table t = env.NewTable();
  for (int i = 0; i < 1000; ++i) t.Set(i + 1, std::string(64, 'x'));
  EXPECT_EQ(t.Length(), 1000u);
}

TEST_F(LuaLimitsTest, ARunawayScriptRaisesItsBudgetAndTheNextEntryRunsWhole) {
  EXPECT_EQ(engine::lua::kDefaultBudgetSeconds, 2.0);
  env.SetBudget(0.05);
  const auto expectStopped = [this](const char* chunk, const char* name) {
    try {
      env.DoString<int>(chunk, name);
      ADD_FAILURE() << name << ": the entry ended";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("the script ran past its budget of 0.05 s of processor time")) << name;
    }
  };
  // Its own pcall does not keep it running: the budget raises again at the next check.
  expectStopped("while true do pcall(function() while true do end end) end", "runaway");
  EXPECT_EQ(Run1<int>("local n = 0 for i = 1, 1000 do n = n + i end return n"), 500500);
  // A binding's processor time before the entry's first check counts toward its budget: a short
  // loop after it is stopped at the check.
  expectStopped("yarv.Limits.Faults.Spin(0.1) local n = 0 for i = 1, 100000 do n = n + 1 end return n", "spin");
  EXPECT_EQ(Run1<int>("local n = 0 for i = 1, 100000 do n = n + 1 end return n"), 100000);
}

TEST_F(LuaLimitsTest, TheStateHoldsNoMoreThanItsCap) {
  EXPECT_EQ(env.MemoryLimit(), size_t{256} << 20);
  try {
    env.DoString<int>("local s = string.rep('x', 1 << 30) return #s", "big");
    ADD_FAILURE() << "a gibibyte was allocated";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("not enough memory"));
  }
  EXPECT_LT(env.MemoryBytes(), size_t{16} << 20);
  EXPECT_EQ(Run1<int>("return #string.rep('x', 1 << 20)"), 1 << 20);
}

TEST_F(LuaLimitsTest, ARolledBackTransactionDisarmsItsCallbacksAndFinalizers) {
  engine::Delegate<> timer;
  std::function<int()> counter;
  auto setUp = Run1<Function>(
      "return function(store) "
      "  kept = setmetatable({}, { __gc = function() gcRan = true end }) "
      "  store(function() timerRan = true end, function() return 7 end) "
      "end");
  {
    engine::lua::Transaction t(env);
    struct Store {
      engine::Delegate<>* timer;
      std::function<int()>* counter;
    };
    lua_State* L = env.State();
    lua_pushlightuserdata(L, &timer);
    lua_pushlightuserdata(L, &counter);
    lua_pushcclosure(
        L,
        [](lua_State* s) {
          *static_cast<engine::Delegate<>*>(lua_touserdata(s, lua_upvalueindex(1))) =
              engine::lua::Convert<engine::Delegate<>>::Get(s, 1);
          *static_cast<std::function<int()>*>(lua_touserdata(s, lua_upvalueindex(2))) =
              engine::lua::Convert<std::function<int()>>::Get(s, 2);
          return 0;
        },
        2);
    Function store = Function::FromStack(L, -1);
    lua_pop(L, 1);
    setUp.Call(store);
    EXPECT_TRUE(t.Rollback().empty());
  }
  env.FullGc();
  env.FullGc();
  timer();
  EXPECT_EQ(counter(), 0);
  EXPECT_TRUE(env.DoString<bool>("return gcRan == nil and timerRan == nil", "check").at(0));

  // Outside a transaction the same callbacks stay armed.
  auto store = Run1<Function>("return function() return function() armed = true end end");
  engine::Delegate<> later = store.Invoke<engine::Delegate<>>();
  later();
  EXPECT_TRUE(env.DoString<bool>("return armed == true", "check").at(0));
}

TEST_F(LuaLimitsTest, AMessageWrittenFromItsOwnNestedMemberIsCopiedFirst) {
  auto v = std::make_shared<google::protobuf::Value>();
  v->mutable_list_value()->add_values()->set_number_value(1);
  // The write clears the oneof's list, which holds the source: the source is copied first.
  auto f = Run1<Function>(
      "return function(v) "
      "  v.list_value.values[1].struct_value = { fields = { a = { number_value = 3 } } } "
      "  local s = v.list_value.values[1].struct_value "
      "  v.struct_value = s "
      "  return v.struct_value.fields.a.number_value "
      "end");
  EXPECT_EQ(f.Invoke<double>(v), 3.0);
}

}  // namespace
