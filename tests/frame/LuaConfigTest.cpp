// Table loading of the Lua host: modules as typed dictionaries, files and texts as tables, and
// the streaming reader's chunks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The row type the script tables are converted to. kLuaFields names the members a table may fill;
// a row may leave some out, as the nested module does with Name and Scale.
struct Row {
  int32_t ID = 0;
  std::string Name;
  float Scale = 0;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(Row, ID), ENGINE_LUA_FIELD(Row, Name), ENGINE_LUA_FIELD(Row, Scale));
};
using RowPtr = std::shared_ptr<Row>;

// A module of n rows, one block per row, each closing with "},".
std::string RowsModule(int n, const std::string& extraField = "") {
  // The text is laid out line by line, with the opening, each field and each closing brace on
  // lines of their own. The comment line at the top and the one behind Name give the streaming
  // reader something to skip or to carry along.
  std::string s = "-- generated\nreturn {\n";
  for (int i = 1; i <= n; ++i) {
    s += "  [" + std::to_string(i) + "] = {\n";
    s += "    ID = " + std::to_string(i) + ",\n";
    s += "    Name = \"row" + std::to_string(i) + "\", -- the name\n";
    // The extra field gets a line of its own, so it can look like a keyword at the start of a
    // line.
    if (!extraField.empty()) s += "    " + extraField + "\n";
    s += "  },\n";
  }
  return s + "}\n";
}

class LuaConfigTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    // Scripts are stored under "luasettings_" and the short name, while the tests ask for the
    // short name alone and error messages say "luasettings/rows".
    AddScript("luasettings_rows", RowsModule(3));
    AddScript("luasettings_nested", R"(return {
        a = { [1] = { ID = 1 }, [2] = { ID = 2 } },
        b = { [3] = { ID = 3, Name = "three" } } })");
    AddScript("luasettings_flag", "return true");
    AddScript("luasettings_badfield", "return { [1] = { ID = 'one' } }");
    AddScript("luasettings_r45", RowsModule(45));
    AddScript("luasettings_r20", RowsModule(20, "returnTime = 5,"));
    ASSERT_TRUE(Host());
  }

  struct Stream {
    std::vector<std::string> chunks;
    // A count instead of a flag, so a finish callback that fires twice is noticed.
    int finished = 0;
    int frames = 0;
  };
  // Runs the streaming reader as a routine and collects what its two callbacks deliver. A routine
  // that does not end is given up after 20 frames, which the finished count then shows.
  Stream RunSettings(const std::string& name) {
    Stream s;
    engine::Routine r = Host()->LoadLuaSettings(
        name, [&s](const std::string& c) { s.chunks.push_back(c); }, [&s] { ++s.finished; });
    E().Routines().Start(Host(), r);
    while (!r.IsFinished() && s.frames < 20) {
      E().Step(0.1f);
      ++s.frames;
    }
    return s;
  }
  // The rows of a chunk, as the interpreter reads it.
  size_t RowsIn(const std::string& chunk) {
    // Running the chunk proves that it is a complete script by itself; at(0) throws if it returns
    // nothing.
    return lua::AsTable(Host()->DoString(chunk).at(0)).Cast<std::unordered_map<int32_t, Row>>().size();
  }
};

TEST_F(LuaConfigTest, ModulesBecomeTypedDictionariesAnewOnEveryLoad) {
  auto rows = Host()->LoadLuaConfigFromLua<int32_t, RowPtr>("rows");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ(rows->at(2)->Name, "row2");
  auto again = Host()->LoadLuaConfigFromLua<int32_t, RowPtr>("rows");
  ASSERT_TRUE(again);
  // Neither the dictionary nor its rows are shared between two loads, so changing one result
  // leaves the other alone. The names are compared to show that the content is still equal.
  EXPECT_NE(rows.get(), again.get());
  EXPECT_NE(rows->at(2).get(), again->at(2).get());
  for (const auto& [k, v] : *rows) EXPECT_EQ(again->at(k)->Name, v->Name);

  auto nested = Host()->LoadLuaConfigFromLua<std::string, std::unordered_map<int32_t, RowPtr>>("nested");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->at("b").at(3)->Name, "three");
  EXPECT_EQ(nested->at("a").size(), 2u);
}

TEST_F(LuaConfigTest, ModuleFailuresReachTheCallerAndANonTableGivesNothing) {
  ClearLog();
  // A module that returns true instead of a table gives an empty result without a message; a
  // missing module or a bad field throws instead.
  EXPECT_FALSE((Host()->LoadLuaConfigFromLua<int32_t, RowPtr>("flag")));
  EXPECT_TRUE(Errors().empty());
  try {
    Host()->LoadLuaConfigFromLua<int32_t, RowPtr>("none");
    // Reached only if nothing was thrown. ADD_FAILURE records the failure without throwing, so the
    // handler below does not swallow it.
    ADD_FAILURE();
  } catch (const engine::lua::Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("module 'luasettings/none' not found"));
  }
  try {
    Host()->LoadLuaConfigFromLua<int32_t, RowPtr>("badfield");
    ADD_FAILURE();
  } catch (const engine::lua::ConversionError& e) {
    // The message leads from the module over the row key to the field, which is enough to find the
    // faulty entry.
    EXPECT_THAT(e.what(), HasSubstr("luasettings/badfield: [1] field 'ID': number expected, got string"));
  }
}

TEST_F(LuaConfigTest, The45RowModuleStreamsInChunksOf20And20And5) {
  Stream s = RunSettings("r45");
  ASSERT_EQ(s.chunks.size(), 3u);
  EXPECT_EQ(s.finished, 1);
  // 45 rows are cut after every 20: 20, 20 and the remaining 5.
  const size_t expected[] = {20, 20, 5};
  for (size_t i = 0; i < 3; ++i) {
    // Each chunk is wrapped as a script of its own, including the later ones, which start in the
    // middle of the module.
    EXPECT_TRUE(s.chunks[i].starts_with("return {")) << s.chunks[i];
    EXPECT_TRUE(s.chunks[i].ends_with("}"));
    EXPECT_EQ(s.chunks[i].find("-- generated"), std::string::npos);  // comment lines are left out
    EXPECT_EQ(RowsIn(s.chunks[i]), expected[i]);
  }
  EXPECT_GE(s.frames, 3);  // one chunk per frame
}

TEST_F(LuaConfigTest, Exactly20RowsGiveOneChunkAndKeepFieldsNamedLikeReturn) {
  Stream s = RunSettings("r20");
  // A row count that is an exact multiple of 20 must not leave an empty chunk behind.
  ASSERT_EQ(s.chunks.size(), 1u);
  EXPECT_EQ(s.finished, 1);
  EXPECT_EQ(RowsIn(s.chunks[0]), 20u);
  // The field begins with the letters of "return" but is not the return line, so it has to survive
  // in the chunk.
  EXPECT_THAT(s.chunks[0], HasSubstr("returnTime = 5,"));

  // A missing module delivers no chunk, yet the finish callback still comes once, so a waiting
  // caller can go on.
  Stream missing = RunSettings("nothing");
  EXPECT_TRUE(missing.chunks.empty());
  EXPECT_EQ(missing.finished, 1);
}

TEST_F(LuaConfigTest, FilesAndTextsAsTables) {
  ClearLog();
  EXPECT_FALSE(Host()->LoadLuaConfigFromStr(""));
  // A text that returns no table gives nothing and logs nothing, unlike the empty text above: the
  // exact error list at the end has no entry for it.
  EXPECT_FALSE(Host()->LoadLuaConfigFromStr("return 5"));
  EXPECT_EQ(Host()->LoadLuaConfigFromStr("return {1, 2}").Length(), 2u);
  auto list = Host()->LoadLuaConfigFromString<Row>("return { { ID = 1 }, { ID = 2 } }");
  ASSERT_TRUE(list);
  // The list counts from 0, so at(1) is the second script row, with ID 2.
  EXPECT_EQ(list->at(1).ID, 2);

  const std::string dir = E().App().persistentDataPath;
  std::string error;
  // Scripts read from files are written in their signed form, while the texts above are passed
  // plain.
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/cfg.lua", Signed("return { [7] = { ID = 7 } }"), error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(dir + "/flag.lua", Signed("return false"), error));
  auto byFile = Host()->LoadLuaConfigFromFile<int32_t, Row>(dir + "/cfg.lua");
  ASSERT_TRUE(byFile);
  EXPECT_EQ(byFile->at(7).ID, 7);
  EXPECT_FALSE(Host()->LoadLuaConfig(dir + "/missing.lua"));
  // The file exists and runs but returns false, which is reported as a failed run and not as a
  // missing file.
  EXPECT_FALSE(Host()->LoadLuaConfig(dir + "/flag.lua"));
  EXPECT_THAT(Errors(), ElementsAre("#XLua# String is empty", "#XLua# Can't find file:" + dir + "/missing.lua",
                                    "#XLua# Can't dofile file:" + dir + "/flag.lua"));
}

}  // namespace
}  // namespace yarv::testing
