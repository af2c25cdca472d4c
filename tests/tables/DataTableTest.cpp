// The table framework: load on creation and stepped, the lookup and release kinds, a module
// without a table, a module that fails, the order of rows, 64-bit columns, the hot-fix slots of a table, KeyCombine, the registry and MoveDataCache.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <type_traits>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "frame/CoroutineTool.h"
#include "tables/DataBaseManager.h"
#include "tables/DataTable.h"
#include "tables/DataTableLoad.h"
#include "tables/DungeonTables.h"
#include "tables/MoveDataCache.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::DataBase {
namespace {

using ::testing::ElementsAre;

// A row may lack a column: in module "t1" row [2] sets no Name, and its ID still reads as 2.
struct Row : Object {
  int32_t ID = 0;
  std::string Name;
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(Row, ID), ENGINE_LUA_FIELD(Row, Name));
};
using RowPtr = std::shared_ptr<Row>;
using IntRows = std::map<int32_t, RowPtr>;

// Uses the default load and release kinds. Its four lookups differ just in how they answer a
// missing key: throw, null, null with a log line, or null with one line per key.
class t_clears : public DataTable<t_clears, IntRows> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_clears";
  static constexpr std::string_view LuaScriptName = "t1";
  RowPtr GetData(int32_t key) { return GetThrowing(key); }
  RowPtr GetDataOrNull(int32_t key) { return GetOrNull(key); }
  RowPtr GetDataLogged(int32_t key) { return GetOrNullLogged(key); }
  RowPtr GetDataLoggedOnce(int32_t key) { return GetOrNullLoggedOnce(key); }
};

class t_keeps : public DataTable<t_keeps, IntRows, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_keeps";
  // The module constant is spelled LUA_SCRIPT_NAME here and LuaScriptName in the other tables; the
  // framework takes both, as the rows this table loads show.
  static constexpr std::string_view LUA_SCRIPT_NAME = "t1";
  RowPtr GetData(int32_t key) { return GetOrNull(key); }
};

class t_stepped : public DataTable<t_stepped, IntRows, TableLoad::Stepped> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_stepped";
  static constexpr std::string_view LuaScriptName = "t1";
  RowPtr GetData(int32_t key) {
    // A stepped table can be asked before its load has run, so the lookup first makes sure of the
    // rows. Without this call an early GetData would search a table that is not loaded yet.
    EnsureLoaded();
    return GetOrNull(key);
  }
};

class t_failing : public DataTable<t_failing, IntRows> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_failing";
  static constexpr std::string_view LuaScriptName = "failing";
  RowPtr GetData(int32_t key) { return GetOrNull(key); }
};

class t_failing_stepped : public DataTable<t_failing_stepped, IntRows, TableLoad::Stepped> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_failing_stepped";
  static constexpr std::string_view LuaScriptName = "failing_stepped";
  RowPtr GetData(int32_t key) {
    EnsureLoaded();
    return GetOrNull(key);
  }
};

class t_nested : public DataTable<t_nested, std::map<std::string, IntRows>> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_nested";
  static constexpr std::string_view LuaScriptName = "nested";
  // Hands out the inner map by pointer, null for an unknown outer key; the caller does the second
  // lookup itself.
  const IntRows* GetData(const std::string& key) { return Find(key); }
};

class t_empty : public DataTable<t_empty, IntRows> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_empty";
  static constexpr std::string_view LuaScriptName = "nothing";
  RowPtr GetData(int32_t key) { return GetOrNull(key); }
  RowPtr GetDataLoggedOnce(int32_t key) { return GetOrNullLoggedOnce(key); }
};

class t_order : public DataTable<t_order, IntRows> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_order";
  static constexpr std::string_view LuaScriptName = "order";
};

class t_textorder : public DataTable<t_textorder, std::map<std::string, IntRows>> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_textorder";
  static constexpr std::string_view LuaScriptName = "textorder";
};

struct BigRow : Object {
  int64_t Big = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(BigRow, Big));
};

class t_big : public DataTable<t_big, std::map<int32_t, std::shared_ptr<BigRow>>> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.t_big";
  static constexpr std::string_view LuaScriptName = "big";
  std::shared_ptr<BigRow> GetData(int32_t key) { return GetOrNull(key); }
};

// Copies the keys in iteration order and does not sort them, so the tests see the order of the
// container itself.
template <class Map>
std::vector<typename Map::key_type> Keys(const Map& m) {
  std::vector<typename Map::key_type> out;
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

// The initializer does the registration while the globals are set up, ahead of the test bodies.
// The variable itself is never read; ScriptsReadTheSameRows depends on the side effect.
[[maybe_unused]] const bool kExposed = [] {
  ExposeTable<t_clears>().Method<&t_clears::GetData>("GetData");
  ExposeRow<Row>("DataBase.t_clears.LocalDataTable");
  return true;
}();

class DataTableTest : public testing::XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    // The counter has to be a number before a module runs, since adding 1 to nil raises an error
    // in Lua. The modules that say "loads = loads + 1" count their own executions, so Loads()
    // tells how often a module ran, not how often an instance was asked for.
    AddScript("LuaInit", "loads = 0");
    AddScript("luasettings_t1", "loads = loads + 1 return { [1] = { ID = 1, Name = 'one' }, [2] = { ID = 2 } }");
    AddScript("luasettings_nested", "return { a = { [5] = { ID = 5 } } }");
    AddScript("luasettings_nothing", "loads = loads + 1");
    // "broken" is nil until a test sets it, so these modules load by default. The counter is
    // raised before the error, so a failed attempt counts as well.
    for (const char* name : {"luasettings_failing", "luasettings_failing_stepped"})
      AddScript(name, "loads = loads + 1 if broken then error('broken module') end return { [1] = { ID = 1 } }");
    AddScript("luasettings_maps",
              "loads = loads + 1 if broken then error('broken module') end return { map001 = { Music = '7' } }");
    AddScript("luasettings_order",
              "return { [30] = { ID = 30 }, [2] = { ID = 2 }, [100] = { ID = 100 }, [7] = { ID = 7 }, [-1] = { ID = -1 } }");
    AddScript("luasettings_textorder",
              "return { b = { [3] = {}, [1] = {} }, a = {}, B = {}, ['10'] = {}, ['9'] = {}, [12] = {} }");
    // 2^63 is a float in Lua and one more than the largest 64-bit integer. 1e15 + 0.5 is exact in
    // a double, so row 5 really has a fraction to drop.
    AddScript("luasettings_big",
              "return { [1] = { Big = 1 << 40 }, [2] = { Big = math.maxinteger }, [3] = { Big = -2.9 },"
              " [4] = { Big = 2^63 }, [5] = { Big = 1e15 + 0.5 } }");
    ASSERT_TRUE(Host());
    // Creates the host of the routines up front, so that stepped loads can run; one test below
    // destroys it to see a table without it.
    CoroutineTool::Instance();
  }
  int Loads() { return Host()->GlobalTable().Get<int>("loads"); }
};

TEST_F(DataTableTest, TheFirstInstanceLoadsTheModuleOnce) {
  t_clears* t = t_clears::Instance();
  ASSERT_TRUE(t);
  EXPECT_EQ(t_clears::Instance(), t);
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(t->GetData(1)->Name, "one");
  EXPECT_EQ(t->GetData(1), t->GetData(1));  // rows are handed out, not copied
  EXPECT_EQ(t_nested::Instance()->GetData("a")->at(5)->ID, 5);
  EXPECT_EQ(t_nested::Instance()->GetData("b"), nullptr);
}

TEST_F(DataTableTest, LookupKindsAnswerAMissingKeyByTheirKind) {
  t_clears* t = t_clears::Instance();
  EXPECT_THROW(t->GetData(42), KeyNotFoundError);
  EXPECT_EQ(t->GetDataOrNull(42), nullptr);
  ClearLog();
  EXPECT_EQ(t->GetDataLogged(42), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("key error 42"));
  // Logged once per key: a lookup repeated every frame neither raises nor logs again.
  ClearLog();
  // The miss of 42 through GetDataLogged does not count here: the first GetDataLoggedOnce(42)
  // below still writes its line. The two kinds of lookup log independently.
  EXPECT_EQ(t->GetDataLoggedOnce(1)->Name, "one");
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(t->GetDataLoggedOnce(42), nullptr);
    EXPECT_EQ(t->GetDataLoggedOnce(43), nullptr);
  }
  EXPECT_THAT(Errors(), ElementsAre("table t_clears has no row 42", "table t_clears has no row 43"));
  // Keys from a hostile peer: the kept misses are bounded, and past the bound one line says so.
  ClearLog();
  // Keys 42 and 43 are already kept, so 1000 to 1253 fill the 256 places with 254 lines. Key 1254
  // writes the closing line, number 255, and 1255 to 1399 write nothing.
  for (int key = 1000; key < 1400; ++key) EXPECT_EQ(t->GetDataLoggedOnce(key), nullptr);
  EXPECT_EQ(t->GetDataLoggedOnce(43), nullptr);
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 255u);  // 256 kept with 42 and 43, then the line of the overflow
  EXPECT_EQ(errors[253], "table t_clears has no row 1253");
  EXPECT_EQ(errors[254], "table t_clears has no row 1254, and more than 256 keys missed: further misses are not logged");
}

TEST_F(DataTableTest, RowsAreInAscendingKeyOrderWhateverTheModulesOrder) {
  EXPECT_THAT(Keys(*t_order::Instance()->m_cachedDataTable), ElementsAre(-1, 2, 7, 30, 100));
  // Text keys byte by byte (a numeric key becomes its text first); inner maps in key order too.
  const auto& text = *t_textorder::Instance()->m_cachedDataTable;
  // "10" and "12" come before "9" because the first characters decide, and capital "B" comes
  // before "a" because its byte value is lower. The numeric key 12 is sorted as the text "12".
  EXPECT_THAT(Keys(text), ElementsAre("10", "12", "9", "B", "a", "b"));
  EXPECT_THAT(Keys(text.at("b")), ElementsAre(1, 3));
}

TEST_F(DataTableTest, SixtyFourBitColumnsTakeWholeIntegersAndTruncateFloats) {
  ClearLog();
  t_big* t = t_big::Instance();
  EXPECT_EQ(t->GetData(1)->Big, int64_t{1} << 40);
  EXPECT_EQ(t->GetData(2)->Big, INT64_MAX);
  // Truncation goes toward zero: -2.9 becomes -2, where rounding down would give -3.
  EXPECT_EQ(t->GetData(3)->Big, -2);
  EXPECT_EQ(t->GetData(4), nullptr);  // 2^63 does not fit: the row is bad, the rest loads
  EXPECT_EQ(t->GetData(5)->Big, 1000000000000000);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], ::testing::HasSubstr("table t_big: row [4] field 'Big'"));
}

TEST_F(DataTableTest, SteppedTablesLoadInTheFirstStepOrAtTheFirstLookup) {
  t_stepped* t = t_stepped::Instance();
  // With the routine host present the load has already finished inside Instance(), before the
  // first Step. The steps and the lookup that follow check that neither loads a second time.
  EXPECT_TRUE(t->m_loadFinish);
  EXPECT_EQ(Loads(), 1);
  for (int i = 0; i < 3; ++i) E().Step(0.1f);
  EXPECT_EQ(t->GetData(2)->ID, 2);
  EXPECT_EQ(Loads(), 1);

}

TEST_F(DataTableTest, ASteppedTableAskedBeforeItsLoadLoadsAtOnceAndOnlyOnce) {
  // Without the routine host the stepped load never runs.
  E().DestroyImmediate(CoroutineTool::Instance()->Host()->Object());
  t_stepped* t = t_stepped::Instance();
  EXPECT_FALSE(t->m_loadFinish);
  EXPECT_EQ(Loads(), 0);
  // This lookup loads the table through EnsureLoaded; the next one finds it loaded, which is why
  // the counter stays at 1.
  EXPECT_EQ(t->GetData(1)->Name, "one");
  EXPECT_EQ(t->GetData(2)->ID, 2);
  EXPECT_TRUE(t->m_loadFinish);
  EXPECT_EQ(Loads(), 1);
}

TEST_F(DataTableTest, AModuleWithoutATableLeavesNoRows) {
  ClearLog();
  t_empty* t = t_empty::Instance();
  ASSERT_TRUE(t);
  EXPECT_EQ(Loads(), 1);
  // The module ran but returned nothing, so there is no container at all. That differs from an
  // empty table: even GetOrNull throws MissingTableError here, and so does ReleaseData.
  // GetDataLoggedOnce answers null instead and logs one line for the whole table, not one for each
  // key.
  EXPECT_EQ(t->m_cachedDataTable, nullptr);
  EXPECT_TRUE(Errors().empty());
  EXPECT_THROW(t->GetData(1), MissingTableError);
  EXPECT_THROW(t->ReleaseData(), MissingTableError);
  ClearLog();
  EXPECT_EQ(t->GetDataLoggedOnce(1), nullptr);
  EXPECT_EQ(t->GetDataLoggedOnce(2), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("table t_empty holds no rows: its lookups answer none"));
}

TEST_F(DataTableTest, AModuleThatFailsIsLoggedOnceAndAnswersNoRowsUntilAReload) {
  // The generated load, the stepped one and a table's own load (maps).
  const auto check = [&]<class T>(std::type_identity<T>, const std::string& table, const std::string& module,
                                  auto lookup) {
    SCOPED_TRACE(table);
    ASSERT_TRUE(Host()->DoString("broken = true").empty());
    // The counter is shared by the three tables, so each check measures from its own start: the
    // first goes from 0 to 2, the second from 2 to 4, the third from 4 to 6.
    const int loads = Loads();
    ClearLog();
    T* t = T::Instance();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->m_loadFailed);
    // Each round offers three chances to load again: asking for the instance, a lookup (which
    // calls EnsureLoaded in the stepped table) and an engine step. A failed load has to count as
    // done, or a broken module would run and log again each time.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(T::Instance(), t);
      EXPECT_FALSE(lookup(t));
      E().Step(0.1f);
    }
    EXPECT_EQ(Loads(), loads + 1) << "loaded again";
    ASSERT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
    EXPECT_THAT(Errors()[0], ::testing::AllOf(::testing::HasSubstr("table " + table + ": module \"" + module + "\" failed"),
                                              ::testing::HasSubstr("broken module")));
    // A reload with the module mended.
    Host()->DoString("broken = false");
    // InitData loads again even after a failure, clears m_loadFailed and keeps the same instance,
    // so the pointer t stays usable.
    t->InitData();
    EXPECT_TRUE(lookup(t));
    EXPECT_FALSE(t->m_loadFailed);
    EXPECT_EQ(Loads(), loads + 2);
  };
  check(std::type_identity<t_failing>{}, "t_failing", "failing", [](t_failing* t) { return t->GetData(1); });
  check(std::type_identity<t_failing_stepped>{}, "t_failing_stepped", "failing_stepped",
        [](t_failing_stepped* t) { return t->GetData(1); });
  check(std::type_identity<maps>{}, "maps", "maps", [](maps* t) { return t->GetMapMusicByMapName("map001"); });
}

TEST_F(DataTableTest, ReleaseKindsAtShutdown) {
  t_clears* clears = t_clears::Instance();
  t_keeps* keeps = t_keeps::Instance();
  clears->Shutdown();
  keeps->Shutdown();
  // A released table keeps an empty container, so the lookup fails with KeyNotFoundError and not
  // with the MissingTableError of a table that never had one.
  EXPECT_THROW(clears->GetData(1), KeyNotFoundError);
  EXPECT_TRUE(clears->m_cachedDataTable->empty());
  EXPECT_EQ(keeps->GetData(1)->Name, "one");
}

TEST_F(DataTableTest, TableMethodsHaveHotFixSlotsNamedAfterTheTable) {
  t_clears* t = t_clears::Instance();
  // The slot carries the name of the framework's method, not of the table's own wrapper, so
  // GetDataOrNull reaches it by calling GetOrNull. The key arrives as the second of two arguments:
  // key 1 gives a row with ID 101. After ClearAll the stored row with ID 1 answers again.
  hotfix::Bind("t_clears.GetOrNull", [](Values args) -> Value {
    EXPECT_EQ(args.size(), 2u);
    auto row = std::make_shared<Row>();
    row->ID = 100 + *args[1].Get<int32_t>();
    return Value(row);
  });
  EXPECT_EQ(t->GetDataOrNull(1)->ID, 101);
  hotfix::ClearAll();
  EXPECT_EQ(t->GetDataOrNull(1)->ID, 1);
}

TEST_F(DataTableTest, ScriptsReadTheSameRows) {
  std::vector<Value> r = Host()->DoString(R"(
      local t = yarv.DataBase.t_clears.Instance()
      local row = t:GetData(1)
      return row.Name, row, yarv.DataBase.DataBaseManager.KeyCombine(1, nil, 'x'))");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], Value("one"));
  // Comparing the shared pointers compares addresses, so a copy of the row with equal fields would
  // fail.
  EXPECT_EQ(r[1].Get<RowPtr>(), t_clears::Instance()->GetData(1));  // the stored row itself
  EXPECT_EQ(r[2], Value("1.x"));
}

TEST(KeyCombineTest, JoinsTheKeysWithDots) {
  struct Case {
    std::vector<Value> keys;
    const char* text;
  };
  // A null key adds nothing, not even a dot, except in first place, where the dot before the
  // second key remains: null and "a" give ".a", while "a", null and "b" give "a.b". A boolean is
  // written with a capital, "True".
  const Case cases[] = {{{}, ""},
                        {{Value(1), Value(2), Value(3)}, "1.2.3"},
                        {{Value(), Value("a")}, ".a"},
                        {{Value("a"), Value(), Value("b")}, "a.b"},
                        {{Value(true), Value(1.5)}, "True.1.5"}};
  for (const auto& c : cases)
    EXPECT_EQ(DataBaseManager::KeyCombine(Values(c.keys.data(), c.keys.size())), c.text) << c.text;
  EXPECT_EQ(DataBaseManager::KeyCombine(), "");
}

TEST_F(DataTableTest, TheManagersShutdownReleasesEveryRegisteredTable) {
  // Both bases declare LuaLifeToken, so the probe overrides it and forwards to the ScriptLife one.
  struct Probe : IDataBase, engine::ScriptLife {
    int released = 0;
    void InitData() override {}
    void ReleaseData() override { ++released; }
    const std::shared_ptr<engine::LifeToken>& LuaLifeToken() const override { return engine::ScriptLife::LuaLifeToken(); }
  } a, b;
  DataBaseManager* m = DataBaseManager::Instance();
  // The cache holds plain pointers to objects on this stack. Shutdown has to empty it, or it would
  // keep dangling pointers once the test returns.
  m->m_dataCache["a"] = &a;
  m->m_dataCache["b"] = &b;
  m->Shutdown();
  EXPECT_EQ(a.released + b.released, 2);
  EXPECT_TRUE(m->m_dataCache.empty());
}

TEST(MoveDataCacheTest, DrawsItsPathsOnlyWithAPath) {
  struct Drawer : IGizmoDrawer {
    engine::Color color{1, 1, 1, 1};
    std::vector<std::pair<engine::Vec3, float>> spheres;
    std::vector<engine::Color> colors;
    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color c) override { color = c; }
    void DrawSphere(engine::Vec3 c, float r) override {
      spheres.emplace_back(c, r);
      // Keeps the color in force at the time of each sphere, since the drawer's own color can
      // change between calls.
      colors.push_back(color);
    }
  } drawer;
  MoveDataCache cache;
  cache.showGizmos = true;
  cache.points = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  cache.OnDrawGizmos(drawer);
  EXPECT_TRUE(drawer.spheres.empty());
  // One path point and three points give four spheres, the path first: sphere 0 lies at z 5 and
  // sphere 3 at x 3. The radius is the cache's size, 2. The path is drawn in green, and the
  // drawer's earlier color, white, is back afterwards.
  cache.movePath = {{0, 0, 5}};
  cache.size = 2;
  cache.OnDrawGizmos(drawer);
  ASSERT_EQ(drawer.spheres.size(), 4u);
  EXPECT_EQ(drawer.spheres[0].first.z, 5);
  EXPECT_EQ(drawer.spheres[3].first.x, 3);
  EXPECT_EQ(drawer.spheres[0].second, 2);
  EXPECT_EQ(drawer.colors[0], (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(drawer.color, (engine::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace yarv::DataBase
