// The script bridge against its baselines:
// - converting a 10,000-row table module into typed rows, against the interpreter loading and
//   running that module (target: within 2 times);
// - a call from C++ into a script function that calls back into C++, against the direct C++
//   call (reported; a call into the interpreter costs what it costs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "bench/support/Ratio.h"
#include "engine/lua/Lua.h"

namespace {

// The typed row that BM_ConvertTableModuleToRows fills. A field lives in three places that have to
// agree: the member, its entry in kLuaFields, and the key of the same name in the text that
// Module() writes.
struct Row {
  int32_t ID = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  int32_t Quality = 0;
  int32_t Level = 0;
  int32_t Type = 0;
  int32_t Price = 0;
  float Scale = 0;
  float Speed = 0;
  std::string Skills;
  int32_t Order = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Row, ID), ENGINE_LUA_FIELD(Row, Name), ENGINE_LUA_FIELD(Row, Desc), ENGINE_LUA_FIELD(Row, Icon),
      ENGINE_LUA_FIELD(Row, Quality), ENGINE_LUA_FIELD(Row, Level), ENGINE_LUA_FIELD(Row, Type),
      ENGINE_LUA_FIELD(Row, Price), ENGINE_LUA_FIELD(Row, Scale), ENGINE_LUA_FIELD(Row, Speed),
      ENGINE_LUA_FIELD(Row, Skills), ENGINE_LUA_FIELD(Row, Order));
};
using Rows = std::unordered_map<int32_t, std::shared_ptr<Row>>;

// Builds the script text once, on the first call, and hands out the same string afterwards. Both
// table benchmarks fetch it before their loops, so building the text is not timed and both work on
// identical rows.
const std::string& Module() {
  static const std::string text = [] {
    std::string s = "return {\n";
    for (int i = 1; i <= 10000; ++i) {
      const std::string n = std::to_string(i);
      // Row 100, for example, gets Quality 4 (100 % 6), Level 10 (100 % 90), Price 1000 and Speed
      // 2.5 (100 % 7, then the text ".5"). The comma after the last row is legal in a Lua table.
      s += "  [" + n + "] = {\n    ID = " + n + ",\n    Name = \"hero_" + n + "\",\n    Desc = \"a hero of the " +
           n + "th rank\",\n    Icon = \"icon/h" + n + "\",\n    Quality = " + std::to_string(i % 6) +
           ",\n    Level = " + std::to_string(i % 90) + ",\n    Type = 3,\n    Price = " + std::to_string(i * 10) +
           ",\n    Scale = 1.25,\n    Speed = " + std::to_string(i % 7) + ".5,\n    Skills = \"1001,1002," + n +
           "\",\n    Order = " + n + ",\n  },\n";
    }
    return s + "}\n";
  }();
  return text;
}

void BM_LuaLoadTableModule(benchmark::State& state) {
  engine::lua::Env env;
  lua_State* L = env.State();
  const std::string& text = Module();
  for (auto _ : state) {
    // Loading pushes the compiled chunk, and the call replaces it with its one result, the table.
    // The pop at the end brings the stack back to its starting height; without it the stack would
    // grow by one slot per iteration.
    luaL_loadbufferx(L, text.data(), text.size(), "@luasettings/bench", "t");
    lua_call(L, 0, 1);
    benchmark::DoNotOptimize(lua_topointer(L, -1));
    lua_pop(L, 1);
  }
}
BENCHMARK(BM_LuaLoadTableModule)->Unit(benchmark::kMillisecond);

void BM_ConvertTableModuleToRows(benchmark::State& state) {
  engine::lua::Env env;
  // The module is run once, ahead of the loop, so that the loop times the conversion and not the
  // interpreter.
  engine::lua::Table table = env.DoString<engine::lua::Table>(Module(), "luasettings/bench").at(0);
  for (auto _ : state) {
    // The map dies at the end of the loop body, so the figure includes freeing its 10,000 rows as
    // well as making them.
    Rows rows = table.Cast<Rows>();
    benchmark::DoNotOptimize(rows.size());
  }
}
BENCHMARK(BM_ConvertTableModuleToRows)->Unit(benchmark::kMillisecond);

struct Calc {
  // Kept out of line so that BM_DirectCall pays for a real call; inlined, the baseline would
  // shrink to a bare addition.
  [[gnu::noinline]] static int Add(int a, int b) { return a + b; }
};
const engine::lua::Registration kRegistered([] {
  engine::lua::ClassBuilder<Calc>("Bench.Calc").Static<&Calc::Add>("Add");
});

void BM_DirectCall(benchmark::State& state) {
  int x = 0;
  for (auto _ : state) {
    x = Calc::Add(x, 1);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_DirectCall);

void BM_CallThroughLua(benchmark::State& state) {
  engine::lua::Env env;
  // Has to come before DoString, because the chunk looks up yarv.Bench.Calc.Add as soon as it
  // runs. The script keeps the function in a local, so the timed calls do not repeat that lookup.
  engine::lua::ExposeClasses(env.State(), "yarv");
  auto fn = env.DoString<engine::lua::Function>(
                   "local add = yarv.Bench.Calc.Add return function(x) return add(x, 1) end", "bench")
                .at(0);
  int x = 0;
  for (auto _ : state) {
    x = fn.Invoke<int>(x);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_CallThroughLua);

}  // namespace

// The names must match the registered benchmarks. The 2.0 is the target for the conversion; the
// 1000.0 is a loose bound on a ratio that is there to be reported.
YARV_BENCH_MAIN({{"BM_ConvertTableModuleToRows", "BM_LuaLoadTableModule", 2.0},
                 {"BM_CallThroughLua", "BM_DirectCall", 1000.0}})
