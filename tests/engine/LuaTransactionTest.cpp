// Script transactions: the undo log that subscription paths record into while a run of scripts
// must take effect whole (the hot fix), and the globals put back on a rollback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/lua/Lua.h"

namespace {

using engine::lua::Env;
using engine::lua::Error;
using engine::lua::RecordUndo;
using engine::lua::Transaction;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LuaTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::lua::ExposeClasses(env.State(), "yarv");
    env.DoString<int>("kept = 'before' string.mine = 1", "setup");
  }
  bool Check(const char* condition) { return env.DoString<bool>(std::string("return ") + condition, "check").at(0); }
  // The changes of a run: globals added, changed and given a metatable, a module table's member, a module.
  void Change() {
    env.DoString<int>(R"(
        added = 1 kept = 'after' string.mine = 2 string.extra = 3
        package.loaded['late.module'] = {}
        setmetatable(_G, { __index = function() return 'meta' end }))",
                      "run");
  }
  Env env;
};

TEST_F(LuaTransactionTest, RollbackRunsTheUndoActionsNewestFirstAndPutsTheGlobalsBack) {
  EXPECT_FALSE(RecordUndo([] {}));  // no transaction: nothing kept
  std::vector<int> undone;
  Transaction t(env);
  EXPECT_TRUE(engine::lua::InTransaction());
  EXPECT_THROW(Transaction{env}, Error);  // one at a time
  Change();
  EXPECT_TRUE(RecordUndo([&] { undone.push_back(1); }));
  EXPECT_TRUE(RecordUndo([&] {
    undone.push_back(2);
    throw std::runtime_error("undo broke");
  }));
  EXPECT_TRUE(RecordUndo([&] {
    undone.push_back(3);
    EXPECT_FALSE(RecordUndo([] {}));  // an undo action records nothing
  }));
  EXPECT_EQ(t.UndoCount(), 3u);
  const std::vector<std::string> failures = t.Rollback();
  EXPECT_THAT(failures, ElementsAre(HasSubstr("undo broke")));
  EXPECT_THAT(undone, ElementsAre(3, 2, 1));
  EXPECT_FALSE(engine::lua::InTransaction());
  EXPECT_TRUE(Check("rawget(_G, 'added') == nil and kept == 'before' and getmetatable(_G) == nil"));
  EXPECT_TRUE(Check("string.mine == 1 and string.extra == nil and package.loaded['late.module'] == nil"));
  EXPECT_TRUE(t.Rollback().empty());
  EXPECT_THAT(undone, ElementsAre(3, 2, 1));  // once only
}

TEST_F(LuaTransactionTest, CommitKeepsEveryChangeAndAnOpenTransactionRollsBackWhenItEnds) {
  int undone = 0;
  {
    Transaction t(env);
    Change();
    EXPECT_TRUE(RecordUndo([&] { ++undone; }));
    t.Commit();
    EXPECT_FALSE(t.IsOpen());
  }
  EXPECT_EQ(undone, 0);
  EXPECT_TRUE(Check("added == 1 and kept == 'after' and string.extra == 3 and missing == 'meta'"));
  {
    Transaction t(env);
    env.DoString<int>("setmetatable(_G, nil) added = nil kept = 'again'", "run");
    EXPECT_TRUE(RecordUndo([&] { ++undone; }));
  }
  EXPECT_EQ(undone, 1);
  EXPECT_TRUE(Check("added == 1 and kept == 'after' and missing == 'meta'"));
  // The environment closed meanwhile: the undo actions still run.
  {
    Transaction t(env);
    EXPECT_TRUE(RecordUndo([&] { ++undone; }));
    env.Dispose();
    EXPECT_TRUE(t.Rollback().empty());
  }
  EXPECT_EQ(undone, 2);
  EXPECT_THROW(Transaction{env}, Error);
}

}  // namespace
