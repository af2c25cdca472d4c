/*
 * Runs Lua chunks against the exposed C++ globals and tools and compares what a script reads,
 * changes or gets back with the C++ side. Two tests without a fixture only ask which script names
 * have no binding. The others pass values in as Lua globals, run a chunk and convert its result to
 * a C++ type. One environment serves a whole test, so a Lua global set by one chunk can be read by
 * a later one. Global's fields are static and outlive a test, which is why they are reset around
 * each fixture test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "fight/FightRandom.h"
#include "frame/CoroutineTool.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "frame/XLuaGenConfig.h"
#include "startup/GlobalAccessors.h"
#include "startup/GorunTools.h"
#include "tests/support/ClientTest.h"
#include "tests/support/ScriptReach.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

// Googletest builds a new fixture for each test, so every test starts with a fresh Lua
// environment.
class GlobalScriptTest : public testing::ClientTest {
 protected:
  // The reset here guards against values left by other tests of the same process, and the one in
  // TearDown keeps this test's values from them.
  void SetUp() override {
    ClientTest::SetUp();
    Global::ResetAll();
    YarvXLuaGenConfig::Expose(env);
  }
  void TearDown() override {
    Global::ResetAll();
    ClientTest::TearDown();
  }
  // The chunk must return a value that converts to T; Exec is for chunks run only for their
  // effect.
  template <class T>
  T Run(const std::string& chunk) {
    return env.Load(chunk, "test").Invoke<T>();
  }
  void Exec(const std::string& chunk) { env.Load(chunk, "test").Call(); }

  engine::lua::Env env;
};

// The names are given without the "yarv." that scripts write in front. Comparing the list of
// unbound names with an empty one makes a failure print the missing names instead of a bare count.
TEST(GlobalScriptNames, EveryFieldAndShortcutOfGlobal) {
  const std::vector<std::string> names = {
      "Global.IsSpeedUpFight", "Global.actorManager", "Global.eventCenter", "Global.functionModuleManager",
      "Global.mAutoFightState", "Global.systemConfig", "Global.uiManager", "Global.BugReportURL",
      "Global.CommonRewardItemName", "Global.CurrentServer", "Global.IdentifyCode", "Global.Initialized",
      "Global.IsReconnecting", "Global.PlayerInfoSentToKvModule", "Global.ReConnectTime", "Global.ReConnectTimes",
      "Global.ServerClearDataTimes", "Global._AutoFightState", "Global._CurFightAutoFightState",
      "Global._ForcedGuidanceStatus", "Global._IsExecuteState", "Global._IsFightingState",
      "Global.__DOWNLOADSTEP1_DUNGEON_ID", "Global.__DOWNLOADSTEP1_DUNGEON_STORY_ID", "Global.__DOWNLOADSTEP1_LV",
      "Global.account", "Global.conditions", "Global.curDungeonFightAreaID", "Global.curDungeonID",
      "Global.fightAreaNamePrefix", "Global.isAllReadyToStartGame", "Global.mFightRandom",
      "Global.mOptionCanvasUIName", "Global.m_dungeonUUID", "Global.monsterGroupInFightAreaPrefix",
      "Global.monsterPosInGroupPrefix", "Global.needReconnect", "Global.sceneCamera", "Global.screenHeight",
      "Global.screenScale", "Global.screenWidth", "Global.sessionID", "ServerItem.ID"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

// Covers type names, nested ones such as "Task.TaskType", and single members of GorunTools, so a
// type that is bound but lacks one function still fails.
TEST(GlobalScriptNames, TheScriptReachableTypesAndTheGorunTools) {
  const std::vector<std::string> names = {
      "AttributeType", "ClientLoginData", "ClientPlayerData", "ClientShopData", "ClientSignInData",
      "ClientTaskData", "ClientVipSystemData", "CoroutineTool", "EnumCenter", "EnumCenter.BuyType", "EventCenter",
      "Global", "GorunTools", "GuideTriggerKey", "LogUtils", "LuaTools", "ServerTimeManager", "SysError",
      "SystemConfig", "Task.TaskSingleType", "Task.TaskStatus", "Task.TaskType", "UpdateManager",
      "YarvGame.AudioManager", "YarvGame.TimeInvokeManager", "GorunTools.BindShadow", "GorunTools.CallSdkLogEvent",
      "GorunTools.ContinueGame", "GorunTools.ConvertAssetPathToStreamPath", "GorunTools.CopyFile",
      "GorunTools.CopyGameObject", "GorunTools.DrawRay", "GorunTools.GameBaseTimeScale",
      "GorunTools.GetCountDownTime", "GorunTools.GetDocumentPath", "GorunTools.GetPath",
      "GorunTools.GetTimeUnixTimestamp", "GorunTools.GetTransformByParent", "GorunTools.IsLogModle",
      "GorunTools.LanguageChange", "GorunTools.LeftSetTimeScale", "GorunTools.LoadDebugLua", "GorunTools.MoveFile",
      "GorunTools.MoveGameObjectKeepLocalScale", "GorunTools.MoveGameObjectToChildNode",
      "GorunTools.MoveGameObjectToChildNode2D", "GorunTools.MoveGameObjectToChildNodeKeepLocalScale",
      "GorunTools.ParseFunctionToken", "GorunTools.PauseGame", "GorunTools.Prefex", "GorunTools.QuaternionParse",
      "GorunTools.ReadFile", "GorunTools.SetDefaultToTimeScale", "GorunTools.SetLayerRecursively",
      "GorunTools.ShowTimeBySecond", "GorunTools.TimelineTimeScale", "GorunTools.VectorParse",
      "GorunTools.WriteFile", "GorunTools.getPathOfGameObject", "GorunTools.getPathOfSkillIcon",
      "GorunTools.onContinueGame", "GorunTools.onPauseGame", "GorunTools.toFloat", "GorunTools.toInt"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

// The expected text is built from the C++ call, so the test demands that both sides agree, also on
// refused tokens. "Jump(3,left)" gives "true|Jump|3|left".
TEST_F(GlobalScriptTest, ScriptParsesAFunctionTokenAsTheToolsDo) {
  for (const std::string text : {"  Move(1,  2)  ", "(1)", "Move(1", "Jump(3,left)"}) {
    std::string type;
    std::vector<std::string> params;
    const bool ok = GorunTools::ParseFunctionToken(text, type, params);
    std::string expected = std::string(ok ? "true" : "false") + "|" + type;
    for (const auto& p : params) expected += "|" + p;
    // Handing the token over as a Lua global avoids quoting it inside the chunk.
    env.Global().Set(std::string("text"), text);
    // The C++ output parameters come back as additional return values, with the list as a table
    // that ipairs can walk.
    EXPECT_EQ(Run<std::string>(R"(
      local ok, kind, params = yarv.GorunTools.ParseFunctionToken(text)
      local out = tostring(ok) .. "|" .. kind
      for _, p in ipairs(params) do out = out .. "|" .. p end
      return out
    )"),
              expected)
        << text;
  }
}

TEST_F(GlobalScriptTest, ScriptReadsAndSetsTheFieldsOfBothHalves) {
  // Starts from false, so the true expected below can only come from the script's write to
  // mAutoFightState.
  Global::_CurFightAutoFightState = false;
  // table.concat accepts only strings and numbers, so booleans and nil go through tostring; a bare
  // nil would leave a hole in the list.
  const auto read = Run<std::string>(R"(
    local G = yarv.Global
    G.curDungeonID = 1002008
    G.sessionID = "s-1"
    G.ReConnectTime = 2.5
    G.mAutoFightState = true
    local server = yarv.ServerItem.New()
    server.ID = 9
    server.Name = "north"
    G.CurrentServer = server
    return table.concat({G.ReConnectTimes, G.CommonRewardItemName, G.fightAreaNamePrefix, tostring(G.needReconnect),
                         tostring(G.uiManager ~= nil), tostring(G.eventCenter ~= nil), tostring(G.conditions),
                         tostring(G.mFightRandom ~= nil)}, ",")
  )");
  // Apart from the two shortcuts, these are values the script did not set, so they show what
  // ResetAll leaves behind, with nil for the unset conditions.
  EXPECT_EQ(read, "7,CommonRewardItem,FightArea_,true,true,true,nil,true");
  EXPECT_EQ(Global::curDungeonID, 1002008);
  EXPECT_EQ(Global::sessionID, "s-1");
  EXPECT_FLOAT_EQ(Global::ReConnectTime, 2.5f);
  // A single script write to mAutoFightState sets both flags, the lasting choice and the one of
  // the running fight.
  EXPECT_TRUE(Global::_AutoFightState);
  EXPECT_TRUE(Global::_CurFightAutoFightState);
  ASSERT_NE(Global::CurrentServer, nullptr);
  EXPECT_EQ(Global::CurrentServer->ID, 9);
  EXPECT_EQ(Global::CurrentServer->Name, "north");

  // The fight's end clears the running fight's flag; the player's choice stays.
  Global::_CurFightAutoFightState = false;
  // Still true with the running fight's flag cleared, so the getter reads _AutoFightState.
  EXPECT_TRUE(Run<bool>("return yarv.Global.mAutoFightState"));
  // The shortcuts answer the live managers.
  EXPECT_TRUE(Run<bool>("return yarv.Global.uiManager == yarv.UIManager.Instance()"));
  EXPECT_EQ(UIManager::Instance(), GlobalAccessors::uiManager());
  // nil clears the chosen server.
  Exec("yarv.Global.CurrentServer = nil");
  EXPECT_EQ(Global::CurrentServer, nullptr);
}

TEST_F(GlobalScriptTest, ScriptRunsPolledCallsAndRoutinesOfTheCoroutineToolToTheirEnd) {
  YarvBaseSettings s;
  s.m_CreateGameEntry = false;
  E().CreateObject("Boot")->AddComponent<YarvBaseComponent>(s);
  // The probe object is the key: StartUpdate registers the callback under it and StopUpdate
  // removes it by the same object.
  env.Global().Set(std::string("probe"), E().CreateObject("probe"));
  // log, ticks and routine are Lua globals on purpose, as the later chunks read them. polls and
  // inner stay local, kept alive by the functions and the routine that use them. The predicate
  // first answers true on its third call.
  Exec(R"(
    log = {}
    local tool = yarv.CoroutineTool.Instance()
    local polls = 0
    tool:StartCoroutine(function() log[#log + 1] = "polled@" .. yarv.Time.frameCount end,
                        function() polls = polls + 1 return polls >= 3 end)
    local inner = yarv.CoroutineTool.CoBody(0.25, function() log[#log + 1] = "inner@" .. yarv.Time.frameCount end)
    ticks = 0
    tool:StartUpdate(probe, function(dt) ticks = ticks + 1 end)
    routine = tool:YieldAndCallback(inner, function()
      log[#log + 1] = "outer@" .. yarv.Time.frameCount
      yarv.Global.curDungeonFightAreaID = 7
    end)
  )");
  // Taken after the chunk and before any frame, so the expected frame numbers are relative to the
  // moment the routines were started.
  const int64_t start = E().Time().frameCount;
  EXPECT_FALSE(Run<bool>("return routine.IsFinished"));
  // Six frames of 0.1 s make 0.6 s, well past the 0.25 s the inner routine waits.
  E().StepFrames(6, 0.1f);
  const auto log = Run<std::vector<std::string>>("return log");
  // The third poll comes in the host's second pass; the routine waited for ends after 0.25 s and
  // its waiter resumes a frame later.
  EXPECT_EQ(log, (std::vector<std::string>{"polled@" + std::to_string(start + 2), "inner@" + std::to_string(start + 2),
                                           "outer@" + std::to_string(start + 3)}));
  EXPECT_TRUE(Run<bool>("return routine.IsFinished"));
  EXPECT_EQ(Global::curDungeonFightAreaID, 7);
  // Finished routines must leave the host's list, otherwise it would grow with each call.
  EXPECT_EQ(CoroutineTool::Instance()->Host()->PendingCount(), 0u);
  // The per-object callback ran in every pass of the host until the script stopped it.
  const int ticks = Run<int>("yarv.CoroutineTool.Instance():StopUpdate(probe) return ticks");
  EXPECT_GE(ticks, 4);
  E().StepFrames(2, 0.1f);
  // Two more frames must not raise the count, and the empty update list shows the entry was
  // removed rather than merely skipped.
  EXPECT_EQ(Run<int>("return ticks"), ticks);
  EXPECT_EQ(CoroutineTool::Instance()->Host()->UpdateCount(), 0u);
}

}  // namespace
}  // namespace yarv
