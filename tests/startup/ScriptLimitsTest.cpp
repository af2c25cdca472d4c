// Signed scripts on the real host against what they may not do: use a record after C++ replaced
// it, run for ever, take all the memory, or leave a finalizer or a timed call armed after a
// failed hot fix. The frames go on after each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/Global.h"
#include "frame/GameModule.h"
#include "frame/ServerInfo.h"
#include "session/TimeInvokeManager.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

// Runs scripts and hot fixes that misbehave and checks that the host, its globals and the frame
// loop survive them. SetUp builds a boot object and the timer manager, which the scripts reach
// through their bindings. Each test puts its script or hot fix in place before its first call to
// Host(), then reads script globals and logged errors to see what took effect. Stepping the engine
// shows whether timed calls still run, or wrongly do.
class ScriptLimitsTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    YarvBaseSettings settings;
    // Keeps the boot component from adding the game's start-up component, so no start-up walk runs
    // beside the scripts.
    settings.m_CreateGameEntry = false;
    m_boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
    YarvGame::TimeInvokeManager::Create(m_boot->CachedTransform());
  }
  void TearDown() override {
    // The current server is a global that outlives the fixture; left set, it would be seen by the
    // next test.
    Global::CurrentServer.reset();
    XLuaTest::TearDown();
  }
  // A global that is missing or not a boolean reads as false, so a rolled-back assignment and one
  // that never ran look the same.
  bool GlobalTrue(const std::string& name) { return Host()->GlobalTable().TryGet<bool>(name).value_or(false); }

  YarvBaseComponent* m_boot = nullptr;
};

TEST_F(ScriptLimitsTest, ARecordHeldPastItsReplacementIsTheScriptsOwnLiveCopy) {
  Global::CurrentServer = std::make_shared<ServerItem>();
  Global::CurrentServer->Hostname = "first";
  AddScript("LuaInit", R"(
      local s = yarv.Global.CurrentServer
      yarv.Global.CurrentServer = yarv.ServerItem.New()
      collectgarbage()
      s.Hostname = string.rep('x', 4096)
      held = #s.Hostname
      current = yarv.Global.CurrentServer.Hostname
      function Init() end)");
  ASSERT_TRUE(Host());
  // The script wrote 4096 characters through its old reference after the replacement and a
  // collection, and read the same length back.
  EXPECT_EQ(Host()->GlobalTable().TryGet<int>("held"), 4096);
  ASSERT_TRUE(Global::CurrentServer);
  // The write through the old reference must not reach the new record, whose host name is still
  // empty.
  EXPECT_EQ(Global::CurrentServer->Hostname, "");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ScriptLimitsTest, AHotFixPastItsBudgetOrItsMemoryIsRolledBackAndTheFramesGoOn) {
  struct Case {
    const char* what;
    const char* body;
    const char* says;
  };
  const Case cases[] = {
      {"an endless loop", "while true do end", "the script ran past its budget of 2 s of processor time"},
      {"a gibibyte", "local s = string.rep('x', 1 << 30) kept = s", "not enough memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts on a fresh engine, so the boot object and timer manager from SetUp have to
    // be built again.
    Fresh();
    YarvBaseSettings settings;
    settings.m_CreateGameEntry = false;
    m_boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
    YarvGame::TimeInvokeManager::Create(m_boot->CachedTransform());
    // The assignment succeeds before the body fails. Finding `fixed` unset afterwards therefore
    // proves a rollback and not merely a stop.
    WriteHotFix(Signed(std::string("fixed = true\n") + c.body));
    ASSERT_TRUE(Host());
    EXPECT_TRUE(AnyError(std::string("#XLua# HotFix failed and is not applied: ")))
        << ::testing::PrintToString(Errors());
    EXPECT_TRUE(AnyError(c.says)) << ::testing::PrintToString(Errors());
    EXPECT_FALSE(GlobalTrue("fixed"));
    EXPECT_TRUE(Host()->m_init);
    // The frames, and the scripts in them, go on.
    AddScript("Later", "return 6 * 7");
    int calls = 0;
    YarvGame::TimeInvokeManager::Instance()->RegInvokeEvent(
        YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([&] { ++calls; }), 0);
    E().StepFrames(3, 1.0f / 30);
    // A zero-delay call fires once and is then done, so three frames still give one call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Host()->DoString("return 6 * 7").at(0).AsNumber(), 42.0);
  }
}

TEST_F(ScriptLimitsTest, AFailedHotFixLeavesNoFinalizerOrTimedCallToRun) {
  WriteHotFix(Signed(R"(
      kept = setmetatable({}, { __gc = function() finalized = true end })
      yarv.YarvGame.TimeInvokeManager.Instance():RegInvokeEventNoData(function() timed = true end, 0)
      yarv.YarvGame.TimeInvokeManager.Instance():RegInvokeEventNoData(function() timed = true end, 0.5)
      error('the fix broke'))"));
  ASSERT_TRUE(Host());
  EXPECT_TRUE(AnyError("#XLua# HotFix failed and is not applied")) << ::testing::PrintToString(Errors());
  // The rollback drops the global that held the table, so these collections would run its
  // finalizer if it were still armed.
  Host()->GC();
  Host()->GC();
  // 40 frames of 1/30 s make about 1.33 s, well past the longer delay of 0.5 s.
  E().StepFrames(40, 1.0f / 30);
  EXPECT_FALSE(GlobalTrue("finalized"));
  EXPECT_FALSE(GlobalTrue("timed"));
}

TEST_F(ScriptLimitsTest, AZeroDelayTimedCallThatRegistersItselfRunsOncePerPass) {
  AddScript("LuaInit", R"(
      runs = 0
      local tim = yarv.YarvGame.TimeInvokeManager.Instance()
      local function again() runs = runs + 1 tim:RegInvokeEventNoData(again, 0) end
      tim:RegInvokeEventNoData(again, 0))");
  ASSERT_TRUE(Host());
  for (int pass = 1; pass <= 5; ++pass) {
    E().Step(0.05f);
    // A call registered during a pass has to wait for the next one, so after pass 3 the count is
    // 3. Run in the same pass, it would register itself without end.
    EXPECT_EQ(Host()->GlobalTable().TryGet<int>("runs"), pass);
  }
}

TEST_F(ScriptLimitsTest, AMillionFailingFinalizersLeaveTheHostRunning) {
  // Lua marks an object for finalization only if __gc is already in the metatable when
  // setmetatable is called. `mt` is global so that the later chunks can use it.
  AddScript("LuaInit", R"(
      mt = { __gc = function() error('finalizer broke') end }
      function Init() end)");
  ASSERT_TRUE(Host());
  // A tenth of them at each entry, each entry well within its budget.
  for (int i = 0; i < 10; ++i) Host()->DoString("for i = 1, 100000 do setmetatable({}, mt) end");
  Host()->GC();
  Host()->GC();
  EXPECT_TRUE(AnyError("a script finalizer (__gc) failed (1 so far): ")) << ::testing::PrintToString(Errors());
  EXPECT_TRUE(AnyError("a script finalizer (__gc) failed (1000000 so far): ")) << ::testing::PrintToString(Errors());
  // Pushes and calls at every step after.
  auto table = Host()->GlobalTable();
  // The keys run from k0 to k999, so reading k999 back checks the last one written.
  for (int i = 0; i < 1000; ++i) table.Set("k" + std::to_string(i), std::string(64, 'x'));
  EXPECT_EQ(Host()->DoString("return k999").at(0).Get<std::string>(), std::string(64, 'x'));
}

}  // namespace
}  // namespace yarv::testing
