// The interpreter bridge: chunks and environments, require and file loading, tables and paths,
// conversions to typed maps, lists and rows, bridged classes, delegates and references.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"

namespace {

using engine::lua::ConversionError;
using engine::lua::Env;
using engine::lua::Error;
using engine::lua::Function;
using engine::lua::Table;
using ::testing::HasSubstr;

// A row as scripts supply it. The default values matter: a column missing from the Lua table
// leaves its member as initialised here.
struct Row {
  int32_t ID = 0;
  std::string Name;
  float Scale = 0;
  int32_t Untouched = 7;
  // This one list serves both the conversion of tables to rows and the registration of the class
  // further down.
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(Row, ID), ENGINE_LUA_FIELD(Row, Name),
                                                         ENGINE_LUA_FIELD(Row, Scale), ENGINE_LUA_FIELD(Row, Untouched));
};

// A bridged class hierarchy.
class Counter {
 public:
  // Scripts reach the protected value through the getter and setter pair, and the public step
  // directly as a field.
  virtual ~Counter() = default;
  int Value() const { return m_value; }
  void SetValue(int v) { m_value = v; }
  int Base() const { return 100; }
  int m_step = 1;

 protected:
  int m_value = 0;
};

class StepCounter : public Counter {
 public:
  // Counts living objects so that a test can see when the last owner lets go. Only the default
  // constructor adds to it, so the objects here are made that way and not by copying.
  static inline int s_alive = 0;
  StepCounter() { ++s_alive; }
  ~StepCounter() override { --s_alive; }
  // The step scales the amount: with a step of 3, adding 2 raises the value by 6.
  int Add(int n) { return m_value += n * m_step; }
  std::string Describe(const std::string& prefix) const { return prefix + std::to_string(m_value); }
  // Gives the bridge a C++ exception to turn into a Lua error.
  void Fail() { throw std::runtime_error("counter broke"); }
  static std::shared_ptr<StepCounter> Make() { return std::make_shared<StepCounter>(); }
  static int Twice(int v) { return 2 * v; }
};

// A free function bound as a method: its first parameter takes the object, so scripts write
// `counter:AddTo(1)`.
int AddTo(StepCounter& c, int n) { return c.Add(n); }

// An engine component, whose lifetime is ruled by the engine and not by the scripts that hold it.
class Probe : public engine::Component {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};

// Registers the classes in its constructor. The constant below runs it during static
// initialisation, so the classes are known before any fixture exposes them.
struct Registered {
  Registered() {
    engine::lua::ClassBuilder<Counter>("Test.Counter")
        .Property<&Counter::Value, &Counter::SetValue>("value")
        .Field<&Counter::m_step>("step")
        .Method<&Counter::Base>("Base");
    // Naming the base lets scripts use `value`, `step` and `Base` on a `StepCounter` without
    // binding them again.
    engine::lua::ClassBuilder<StepCounter>("Test.StepCounter")
        .Base<Counter>()
        .Method<&StepCounter::Add>("Add")
        .Method<&AddTo>("AddTo")
        .Method<&StepCounter::Describe>("Describe")
        .Method<&StepCounter::Fail>("Fail")
        .Static<&StepCounter::Make>("Make")
        .Static<&StepCounter::Twice>("Twice")
        .Constant("Max", 10);
    engine::lua::ClassBuilder<Probe>("Test.Probe").Method<&Probe::Hit>("Hit");
    engine::lua::ClassBuilder<Row>("Test.Row").Fields<Row::kLuaFields>();
  }
};
const Registered kRegistered;

class LuaBridgeTest : public ::testing::Test {
 protected:
  // Every test has a new interpreter, so the globals and class tables one test makes are not seen
  // by the next. The registered classes are shared by the whole process.
  void SetUp() override { engine::lua::ExposeClasses(env.State(), "yarv"); }
  // Runs a chunk and converts its first result, to a table unless told otherwise. The chunk must
  // return at least one value.
  template <class T = Table>
  T Run1(const std::string& chunk) {
    return env.DoString<T>(chunk, "test").at(0);
  }
  Env env;
};

// Neither of these classes binds a static member or constant, yet each must be reachable by its
// dotted name.
TEST_F(LuaBridgeTest, AClassWithInstanceMembersOnlyHasItsTableToo) {
  EXPECT_EQ(Run1<std::string>("return type(yarv.Test.Probe)"), "table");
  EXPECT_EQ(Run1<std::string>("return type(yarv.Test.Row)"), "table");
  EXPECT_EQ(Run1<int>("return yarv.Test.StepCounter.Max"), 10);
}

// Classes registered once the fixture's state has been exposed.
struct LateOne {
  static int Seven() { return 7; }
};
struct LateTwo {
  // Static, so the test can check from C++ what a script assigned, and the value outlives the
  // interpreter.
  static inline int s_level = 1;
  static int Level() { return s_level; }
  static void SetLevel(int v) { s_level = v; }
};

TEST_F(LuaBridgeTest, ClassTablesAreMadeWhenScriptsFirstReadThem) {
  // Nothing below the root is made before a script reads it; a name no class has stays nil.
  EXPECT_TRUE(Run1<bool>("return rawget(yarv, 'Test') == nil"));
  // This read makes the table for "Test" and the one for the class inside it.
  EXPECT_EQ(Run1<int>("return yarv.Test.StepCounter.Max"), 10);
  // `rawget` bypasses metamethods and so shows what has really been made: `Counter` has no table
  // yet, although it is the base of the class just read.
  EXPECT_TRUE(Run1<bool>("return rawget(yarv.Test, 'Counter') == nil and rawget(yarv.Test, 'StepCounter') ~= nil"));
  // Unknown names and a key that is not text read as nil and leave no entry behind.
  EXPECT_TRUE(Run1<bool>("return yarv.Nothing == nil and yarv.Test.Nothing == nil and yarv[1] == nil "
                         "and rawget(yarv, 'Nothing') == nil"));
  // Scripts add entries of their own; a class's table stays the one first made.
  EXPECT_TRUE(Run1<bool>("local t = yarv.Test.StepCounter t.mine = 5 "
                         "return yarv.Test.StepCounter == t and t.mine == 5 and t.Twice(2) == 4"));
  EXPECT_EQ(env.Global().TryGetInPath<int>("yarv.Test.StepCounter.Max"), 10);  // C++ reads see them too

  // Classes registered later come with the next exposure, below a namespace made already
  // ("Test") and below one not made yet ("Later").
  engine::lua::ClassBuilder<LateOne>("Test.LateOne").Static<&LateOne::Seven>("Seven");
  // "fixed" shares its getter with "level" but has no setter, so it follows every change made
  // through "level".
  engine::lua::ClassBuilder<LateTwo>("Later.Two")
      .StaticProperty<&LateTwo::Level, &LateTwo::SetLevel>("level")
      .StaticProperty<&LateTwo::Level>("fixed");
  // The second exposure under the same root adds to the tables that exist; the check of `mine`
  // near the end would fail if it replaced them.
  engine::lua::ExposeClasses(env.State(), "yarv");
  EXPECT_EQ(Run1<int>("return yarv.Test.LateOne.Seven()"), 7);
  // Assigning `level` calls the C++ setter, while `other` is no bound name and becomes a plain
  // entry of the class table.
  EXPECT_EQ(Run1<int>("yarv.Later.Two.level = 4 yarv.Later.Two.other = 2 return yarv.Later.Two.level"), 4);
  EXPECT_EQ(LateTwo::s_level, 4);
  EXPECT_EQ(Run1<int>("return rawget(yarv.Later.Two, 'other')"), 2);
  // A static property without a setter refuses an assignment instead of hiding the C++ value.
  EXPECT_THAT(Run1<std::string>("local ok, e = pcall(function() yarv.Later.Two.fixed = 9 end) return tostring(e)"),
              HasSubstr("static property 'fixed' is read-only"));
  // 4 is the value set through `level`. The next check shows that the refused write left no raw
  // entry that would mask the getter.
  EXPECT_EQ(Run1<int>("return yarv.Later.Two.fixed"), 4);
  EXPECT_EQ(Run1<bool>("return rawget(yarv.Later.Two, 'fixed') == nil"), true);
  EXPECT_EQ(Run1<int>("return yarv.Test.StepCounter.mine"), 5);  // what scripts added stays
  // The bridge must take off the Lua stack whatever it pushes, or leftovers would pile up over
  // many calls.
  EXPECT_EQ(lua_gettop(env.State()), 0);
}

TEST_F(LuaBridgeTest, ChunksRunWithTheirNameAndOptionalEnvironment) {
  EXPECT_EQ(env.DoString<int>("return 1, 2, 3").size(), 3u);
  try {
    // The chunk's name is what Lua puts before the line number in its messages, so a syntax error
    // can be traced to its script.
    env.DoString<int>("x = = 1", "ui/LoginUI");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("ui/LoginUI:1:"));
  }
  try {
    env.DoString<int>("\nerror('boom')", "luasettings/bag");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("luasettings/bag:2: boom"));
  }
  // An environment table: reads fall through to the globals, writes stay in it.
  env.Global().Set("shared", 5);
  Table scope = env.NewTable();
  Table meta = env.NewTable();
  // Using the globals as `__index` lets the chunk read `shared`, while assignments still land in
  // `scope` itself.
  meta.Set("__index", env.Global());
  scope.SetMetatable(meta);
  env.DoString<int>("own = shared + 1", "component", &scope);
  // `shared` is 5, so `own` is 6, and the next check makes sure that it did not leak into the
  // globals.
  EXPECT_EQ(scope.Get<int>("own"), 6);
  EXPECT_FALSE(env.Global().TryGet<int>("own"));
}

TEST_F(LuaBridgeTest, RequireConsultsOnlyThePreloadTableAndOurLoaders) {
  // Standard Lua installs four searchers, among them those for native libraries; just two remain
  // here, and the fields that serve native modules are gone.
  EXPECT_EQ(Run1<int>("return #package.searchers"), 2);
  EXPECT_TRUE(Run1<bool>("return package.cpath == nil and package.loadlib == nil"));
  std::vector<std::string> asked;
  // A loader answers in one of three ways: source text loads the module, an empty optional means
  // the name is not its own, and an exception makes `require` fail with that message.
  env.AddLoader([&](std::string& name) -> std::optional<std::string> {
    asked.push_back(name);
    if (name == "bad") throw std::runtime_error(name + " has invalid signature!");
    if (name != "mod") return std::nullopt;
    // The name is passed by reference, so a loader can replace it with the full path it resolved.
    name = "/full/path/mod";
    return "return { answer = 42, where = ... }";
  });
  Table mod = Run1("return require('mod')");
  EXPECT_EQ(mod.Get<int>("answer"), 42);
  EXPECT_EQ(Run1<int>("return require('mod').answer"), 42);  // kept in package.loaded
  // The loader ran once for two `require` calls, because the second took the stored module.
  EXPECT_EQ(asked.size(), 1u);
  try {
    env.DoString<int>("require('bad')");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("bad has invalid signature!"));
  }
  try {
    env.DoString<int>("require('missing')");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("module 'missing' not found"));
  }
}

TEST_F(LuaBridgeTest, DofileAndLoadfileReadOnlyThroughTheFileLoader) {
  // With no file loader set, `dofile` raises an error while `loadfile` returns nil, as the two
  // differ in standard Lua.
  EXPECT_THROW(env.DoString<int>("dofile('x.lua')"), Error);
  EXPECT_TRUE(Run1<bool>("return loadfile('x.lua') == nil"));
  env.SetFileLoader([](std::string& name) -> std::optional<std::string> {
    if (name == "cfg.lua") return "return 7";
    return std::nullopt;
  });
  EXPECT_EQ(Run1<int>("return dofile('cfg.lua')"), 7);
  // `loadfile` only compiles the text; the trailing call runs the function it returns.
  EXPECT_EQ(Run1<int>("return loadfile('cfg.lua')()"), 7);
  EXPECT_THAT(Run1<std::string>("local f, msg = loadfile('nope.lua') return msg"), HasSubstr("cannot open nope.lua"));
}

TEST_F(LuaBridgeTest, TablesByKeyAndDottedPathHonourMetamethods) {
  Table g = env.Global();
  // Each level is made before the next is set, since a path write does not create the tables in
  // between.
  g.SetInPath("a", env.NewTable());
  g.SetInPath("a.b", env.NewTable());
  g.SetInPath("a.b.c", 3);
  EXPECT_EQ(g.GetInPath<int>("a.b.c"), 3);
  // A missing step in the middle of a path reads as empty, but writing through it throws.
  EXPECT_FALSE(g.TryGetInPath<int>("a.x.c"));
  EXPECT_THROW(g.SetInPath("a.x.c", 1), Error);
  // This table has no entries, so the answer "hi!" can only come from its `__index` function.
  Table proxy = Run1("return setmetatable({}, {__index = function(t, k) return k .. '!' end})");
  EXPECT_EQ(proxy.Get<std::string>("hi"), "hi!");
  Table broken = Run1("return setmetatable({}, {__index = function() error('no way') end})");
  // An error raised inside a metamethod reaches C++ as an exception.
  EXPECT_THROW(broken.Get<int>("x"), Error);
  EXPECT_EQ(Run1("return {1, 2, 3}").Length(), 3u);
}

TEST_F(LuaBridgeTest, NumbersAndTextsConvertStrictly) {
  struct Case {
    const char* chunk;
    bool ok;
    int32_t value;
  };
  // Fractions are cut toward zero, so -5.9 gives -5. A value outside the range is refused and not
  // wrapped: 2^31 is one too many, while -2147483648 just fits. Text, NaN and infinity are refused
  // too.
  const Case cases[] = {
      {"return 5", true, 5},           {"return 5.9", true, 5},          {"return -5.9", true, -5},
      {"return 2^31", false, 0},       {"return '5'", false, 0},         {"return 0/0", false, 0},
      {"return math.huge", false, 0},  {"return -2147483648", true, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    if (c.ok) {
      EXPECT_EQ(Run1<int32_t>(c.chunk), c.value);
    } else {
      EXPECT_THROW(Run1<int32_t>(c.chunk), ConversionError);
    }
  }
  // The rule is one-sided: a number converts to text, although text does not convert to a number.
  EXPECT_EQ(Run1<std::string>("return 12"), "12");
  // Unlike integers, a number too large for a float is not refused but becomes infinity.
  EXPECT_EQ(Run1<float>("return 1e300"), std::numeric_limits<float>::infinity());
  // In Lua 2^63 is a floating-point value beyond the signed 64-bit range, yet it fits the unsigned
  // type exactly.
  EXPECT_EQ(Run1<uint64_t>("return 2^63"), 9223372036854775808ull);
  // A negative number is refused for an unsigned type and does not wrap to 255.
  EXPECT_THROW(Run1<uint8_t>("return -1"), ConversionError);
  EXPECT_THROW(Run1<bool>("return 1"), ConversionError);
}

TEST_F(LuaBridgeTest, TablesConvertToTypedMapsListsAndRows) {
  // The second row has a number for its name and no scale, to try conversion to text and missing
  // columns.
  Table t = Run1(R"(return {
      [1] = { ID = 1, Name = "one", Scale = 1.5 },
      [2] = { ID = 2, Name = 22 },
  })");
  auto rows = t.Cast<std::unordered_map<int32_t, Row>>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Name, "one");
  EXPECT_FLOAT_EQ(rows[1].Scale, 1.5f);
  EXPECT_EQ(rows[2].Name, "22");
  EXPECT_EQ(rows[2].Untouched, 7);  // absent column keeps its default

  // The same table converts again into an ordered map of shared rows, so casting does not use the
  // table up.
  auto shared = t.Cast<std::map<int32_t, std::shared_ptr<Row>>>();
  EXPECT_EQ(shared.at(2)->ID, 2);

  // Maps may nest, with a different key type at each level: text outside and integers inside.
  auto nested = Run1(R"(return { a = { [10] = { ID = 10 } }, b = { [20] = { ID = 20 }, [21] = { ID = 21 } } })")
                    .Cast<std::unordered_map<std::string, std::unordered_map<int32_t, std::shared_ptr<Row>>>>();
  EXPECT_EQ(nested.at("b").size(), 2u);
  EXPECT_EQ(nested.at("a").at(10)->ID, 10);

  auto deep = Run1("return { [1] = { [2] = { [3] = { Name = 'x' } } } }")
                  .Cast<std::unordered_map<int32_t, std::unordered_map<int32_t, std::unordered_map<int32_t, Row>>>>();
  EXPECT_EQ(deep[1][2][3].Name, "x");

  // For text keys the integer 1 becomes "1" and sits beside the key that was text already.
  auto byText = Run1("return { [1] = { ID = 1 }, ['2'] = { ID = 2 } }").Cast<std::unordered_map<std::string, Row>>();
  EXPECT_EQ(byText.count("1") + byText.count("2"), 2u);

  // A Lua sequence starts at 1 and the vector at 0, so the third row is found at index 2.
  auto list = Run1("return { { ID = 1 }, { ID = 2 }, { ID = 3 } }").Cast<std::vector<Row>>();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[2].ID, 3);
}

TEST_F(LuaBridgeTest, ConversionErrorsNameTheKeyAndField) {
  try {
    // The faulty value lies under key 3, then key 5, in `Name`; the message must give that whole
    // path so that a bad cell in a large table can be found.
    Run1("return { [3] = { [5] = { Name = {} } } }")
        .Cast<std::unordered_map<int32_t, std::unordered_map<int32_t, Row>>>();
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_THAT(e.what(), HasSubstr("[3] [5] field 'Name': string expected, got table"));
  }
  using IntRows = std::unordered_map<int32_t, Row>;
  using IntInts = std::unordered_map<int32_t, int>;
  // 1.5 is no integer and is refused instead of being cut to 1, unlike the values converted above.
  EXPECT_THROW(Run1("return { [1.5] = { ID = 1 } }").Cast<IntRows>(), ConversionError);
  EXPECT_THROW(Run1("return { x = 1 }").Cast<IntInts>(), ConversionError);
  // The stack is left as it was.
  EXPECT_EQ(lua_gettop(env.State()), 0);
}

TEST_F(LuaBridgeTest, ScriptsUseBridgedClasses) {
  StepCounter counter;
  // `counter` is a local, so the handle given to scripts must not delete it. It also ends before
  // the fixture's interpreter does, so no script may use it after this test's body.
  env.Global().Set("counter", engine::lua::StaticShare(counter));
  // With a step of 3, `Add(2)` gives 6 and `AddTo(1)` gives 9; the property then reads 9 and
  // writes 10.
  env.DoString<int>(R"(
      counter.step = 3
      counter:Add(2)
      counter:AddTo(1)
      counter.value = counter.value + 1)");
  EXPECT_EQ(counter.Value(), 10);
  EXPECT_EQ(Run1<std::string>("return counter:Describe('n=')"), "n=10");
  EXPECT_EQ(Run1<int>("return counter:Base()"), 100);  // a base member
  EXPECT_EQ(Run1<int>("return yarv.Test.StepCounter.Twice(21)"), 42);
  EXPECT_EQ(Run1<int>("return yarv.Test.StepCounter.Max"), 10);
  EXPECT_TRUE(Run1<bool>("return counter == counter and rawequal(counter, counter)"));
  EXPECT_EQ(env.Global().Get<StepCounter*>("counter"), &counter);
  // The object was stored as the derived class and can still be fetched as a pointer to its base.
  EXPECT_EQ(env.Global().Get<Counter*>("counter"), static_cast<Counter*>(&counter));

  // A C++ failure inside a member is a Lua error naming it; scripts may catch it.
  EXPECT_THAT(Run1<std::string>("local ok, msg = pcall(counter.Fail, counter) return msg"),
              HasSubstr("Test.StepCounter.Fail: counter broke"));
  // The object itself counts as the first argument, so the bad text is the second.
  EXPECT_THAT(Run1<std::string>("local ok, msg = pcall(counter.Add, counter, 'x') return msg"),
              HasSubstr("bad argument #2"));
  EXPECT_THAT(Run1<std::string>("local ok, msg = pcall(counter.Add, nil, 1) return msg"), HasSubstr("nil or has been destroyed"));
  // Instances refuse unknown names, unlike the class tables, which take entries that scripts add.
  EXPECT_THAT(Run1<std::string>("local ok, msg = pcall(function() counter.nothing = 1 end) return msg"),
              HasSubstr("no writable member 'nothing'"));
}

TEST_F(LuaBridgeTest, SharedObjectsLiveWhileAScriptHoldsThem) {
  // The count is compared with its value at the start, since it is shared by the whole process.
  const int before = StepCounter::s_alive;
  env.DoString<int>("held = yarv.Test.StepCounter.Make() held:Add(4)");
  EXPECT_EQ(StepCounter::s_alive, before + 1);
  // Now both the script's global and this pointer own the object, and both must let go before it
  // can be destroyed.
  std::shared_ptr<StepCounter> back = env.Global().Get<std::shared_ptr<StepCounter>>("held");
  EXPECT_EQ(back->Value(), 4);
  back.reset();
  env.DoString<int>("held = nil");
  // Setting the global to nil only makes the handle garbage; a full collection is what releases
  // its share.
  env.FullGc();
  EXPECT_EQ(StepCounter::s_alive, before);
}

TEST_F(LuaBridgeTest, DestroyedEngineObjectsReadAsNilAndRefuseCalls) {
  engine::Engine eng;
  Probe* probe = eng.CreateObject("probe")->AddComponent<Probe>();
  // Passed as a plain pointer, so the script's reference does not keep the component alive.
  env.Global().Set("probe", probe);
  env.DoString<int>("probe:Hit()");
  EXPECT_EQ(probe->hits, 1);
  eng.DestroyImmediate(probe);
  // The global is still set in Lua, but fetching it now gives null, and a call through it fails
  // with an error scripts can catch.
  EXPECT_EQ(env.Global().Get<Probe*>("probe"), nullptr);
  EXPECT_THAT(Run1<std::string>("local ok, msg = pcall(probe.Hit, probe) return msg"), HasSubstr("destroyed"));
}

TEST_F(LuaBridgeTest, ScriptFunctionsBecomeDelegatesEqualForTheSameFunction) {
  env.DoString<int>("calls = 0 function handler(n) calls = calls + n end");
  // Two references to one function, fetched in different ways; their delegates must compare equal
  // for removal to work.
  Function a = env.Global().Get<Function>("handler");
  Function b = Run1<Function>("return handler");
  Function other = Run1<Function>("return function() end");
  EXPECT_EQ(a.ToDelegate<int>(), b.ToDelegate<int>());
  EXPECT_FALSE(a.ToDelegate<int>() == other.ToDelegate<int>());

  engine::Event<int> ev;
  ev.Add(a.ToDelegate<int>());
  ev.Add(b.ToDelegate<int>());
  // Two equal handlers were added and one is removed, so the raise adds 5 once; `calls` would be
  // 10 if the removal had missed.
  ev.Remove(a.ToDelegate<int>());
  ev.Invoke(5);
  EXPECT_EQ(env.Global().Get<int>("calls"), 5);

  // Any Lua function can be fetched as a `std::function`, here the standard `tonumber`, which
  // returns a number unchanged.
  auto fn = env.Global().Get<std::function<int(int)>>("tonumber");
  EXPECT_EQ(fn(12), 12);
}

TEST_F(LuaBridgeTest, ReferencesOutliveTheEnvironmentAsInvalid) {
  Function f = Run1<Function>("return function(x) return x * 2 end");
  EXPECT_EQ(f.Invoke<int>(21), 42);
  Table t = env.NewTable();
  // Disposing one reference invalidates that one alone; the interpreter keeps working for the
  // lines that follow.
  f.Dispose();
  EXPECT_FALSE(f);
  Function g = Run1<Function>("return function() end");
  env.Tick();
  // `g` and `t` are still held when the interpreter closes. They must then test false and throw
  // when used, and their own destructors run later still, after the state is gone.
  env.Dispose();
  EXPECT_FALSE(g);
  EXPECT_FALSE(t);
  EXPECT_THROW(g.Call(), Error);
  EXPECT_THROW(t.Get<int>("x"), Error);
}

}  // namespace
