/*
 * Checks that Lua scripts can reach the client's types and that what they do there takes effect.
 * The first tests only look up lists of dotted names. The others expose the bindings to a fresh
 * Lua environment, run a chunk and compare its result, then read the same singletons or logs from
 * C++ to show that both sides share one state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/CoroutineTool.h"
#include "frame/LoaderWatch.h"
#include "frame/LocalConfigManager.h"
#include "frame/XLuaGenConfig.h"
#include "heroes/ClientCardDrawData.h"
#include "modes/DungeonExtendInfo.h"
#include "tests/support/ClientTest.h"
#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

TEST(FrameScriptNames, LoggingLocalConfigurationAnalyticsEnumerationsAndTableLoaders) {
  // A dotted name can lead to a type, a member, or a nested enumeration and its value. The result
  // is compared with an empty list, so a failure prints the names concerned.
  const std::vector<std::string> names = {
      "LogUtils", "LogUtils.Assert", "LogUtils.Log", "LogUtils.LogError", "LogUtils.LogErrorFormat",
      "LogUtils.LogException", "LogUtils.LogFormat", "LogUtils.LogWarning", "LogUtils.LogWarningFormat",
      "LocalConfigManager", "LocalConfigManager.Init", "LocalConfigManager.LocalCfgData",
      "LocalConfigManager.PraseLocalCfg", "LocalConfigData.GameID", "Analytics.Instance", "Analytics.AddEvent",
      "EnumCenter", "EnumCenter.BuyType", "EnumCenter.BuyType.T_GoldNum", "EnumCenter.DoMoveType",
      "EnumCenter.DoMoveType.Z", "XLuaManager.LoadLuaConfig", "XLuaManager.LoadLuaConfigFromStr",
      "XLuaManager.LoadLuaSettings", "IGameModule", "FunctionModuleManager.Instance"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

TEST(FrameScriptNames, CoroutineTool) {
  const std::vector<std::string> names = {
      "CoroutineTool", "CoroutineTool.CoBody", "CoroutineTool.Initialize", "CoroutineTool.ModuleFixedUpdate",
      "CoroutineTool.ModuleLateUpdate", "CoroutineTool.ModuleUpdate", "CoroutineTool.Shutdown",
      "CoroutineTool.StartCoroutine", "CoroutineTool.StartUpdate", "CoroutineTool.StartWWW",
      "CoroutineTool.StopUpdate", "CoroutineTool.StopWWW", "CoroutineTool.YieldAndCallback",
      "CoroutineTool.Priority", "CoroutineTool.Routine.IsFinished"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

TEST(FrameScriptNames, TheExposedTypeList) {
  // Types with a namespace are listed by their full path, and a few entries name fields instead of
  // methods.
  const std::vector<std::string> names = {
      "ClientBagData", "ClientBagData.Instance", "ClientCardDrawData", "ClientCardDrawData.GetCardRollId",
      "ClientCardDrawData.CurCardDrawOptionType", "ClientCardsData", "ClientCardsData.getCards", "ClientGorunData",
      "ClientRedDotData", "RedDotCheckManager", "RedDotCheckManager.ChangeRedDotState", "DungeonExtendInfo",
      "DungeonExtendInfo.GetDungeonStarInfo", "MaskTool", "MaskTool.Show", "Message", "Message.sendNotice",
      "RequestCommonProtocolManater", "SignInSystem", "SignInSystem.SendAction", "StoryTrigger",
      "StoryTrigger.CheckStoryPoint", "UINameType", "UINameType.GuildUI", "CardDraw.CardDrawOptionType",
      "CardDraw.CardDrawOptionType.O_GorunGems", "YarvGame.UI.GuildDungeonRankRewardType.typeindex",
      "YarvGame.UI.NewCardDrawScrollSelectControl.mRunTime"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

class FrameScriptTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Must come before the first chunk runs, since scripts reach everything through the yarv
    // table.
    YarvXLuaGenConfig::Expose(env);
  }
  template <class T>
  T Run(const std::string& chunk) {
    // Loads the chunk, calls it and converts what it returns to T, so each chunk has to end with a
    // return of that type.
    return env.Load(chunk, "test").Invoke<T>();
  }
  // Each test has its own fixture object and so its own environment; globals set by one test's
  // script do not reach another's.
  engine::lua::Env env;
};

TEST_F(FrameScriptTest, ScriptReadsTheLocalConfigurationAndTheSharedEnumerations) {
  // Asserted because the values read below come from this text. AuthMethod is left out on purpose
  // to see how a script reads a missing field.
  ASSERT_TRUE(LocalConfigManager::ApplyText(R"({"GameID": 37, "WebCenterUrl": "http://web/", "UseSDK": true})", "test"));
  // table.concat accepts only strings and numbers, so the boolean and the missing AuthMethod,
  // which is nil, go through tostring. The two enumeration values are numbers already and join in
  // as 1 and 2.
  EXPECT_EQ(Run<std::string>(R"(
    local d = yarv.LocalConfigManager.LocalCfgData
    return table.concat({d.GameID, d.WebCenterUrl, tostring(d.UseSDK), tostring(d.AuthMethod),
                         yarv.EnumCenter.BuyType.T_VitalityNum, yarv.EnumCenter.DoMoveType.Z}, ",")
  )"),
            "37,http://web/,true,nil,1,2");
  // A script's change reaches the record the client reads.
  Run<bool>("yarv.LocalConfigManager.LocalCfgData.GameID = 5 return true");
  // Reads the value back in C++, which shows that the script changed the shared record and not a
  // copy of it.
  EXPECT_EQ(LocalConfigManager::LocalCfgData().GameID, 5);
}

TEST_F(FrameScriptTest, ScriptTimesWithNamedWatchesAndLogsAnException) {
  // Ending a watch returns its time and also removes it. Afterwards the lookup gives nil, and
  // ending it a second time gives 0 instead of an error.
  EXPECT_TRUE(Run<bool>(R"(
    local W = yarv.LoaderWatch
    W.Begin("load")
    local running = W.GetWatch("load").IsRunning
    local ms = W.GetWatchTotalMillisecondsAndEnd("load")
    return running and ms >= 0 and W.GetWatch("load") == nil and W.GetWatchTotalMillisecondsAndEnd("load") == 0
  )"));
  // The watch is gone for C++ callers too, because both sides use the same set of named watches.
  EXPECT_EQ(LoaderWatch::GetWatch("load"), nullptr);
  Run<bool>(R"(yarv.LogUtils.LogException("bad row in bag") return true)");
  const auto exceptions = Exceptions();
  // Asserted because the first entry is indexed next. Only part of the text is compared, so
  // anything logged around the message does not matter.
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("bad row in bag"), std::string::npos);
}

// The draw option is checked on its way in; star ratings and waiting masks round-trip through the
// singletons the client reads.
TEST_F(FrameScriptTest, ScriptSetsTheDrawOptionAStarRatingAndAWaitingMask) {
  // The assignment of 99 is refused and leaves the earlier choice, 6, in place. One Show gives a
  // count of 1 for that name, and the matching Hide leaves nothing showing, hence false.
  EXPECT_EQ(Run<std::string>(R"(
    local d = yarv.ClientCardDrawData.Instance()
    d.CurCardDrawOptionType = yarv.CardDraw.CardDrawOptionType.O_GorunGems
    d.CurCardDrawOptionType = 99
    local stars = yarv.DungeonExtendInfo.Instance()
    stars:SetDungeonStarInfo(101, 5)
    local mask = yarv.MaskTool.Instance()
    mask:Show("SendSignInInfo")
    local shown = mask:Count("SendSignInInfo")
    mask:Hide("SendSignInInfo")
    return table.concat({d.CurCardDrawOptionType, stars:GetDungeonStarInfo(101), shown,
                         tostring(mask:IsShowing()), yarv.UINameType.GuildUI}, ",")
  )"),
            "6,5,1,false,4");
  // The same instances are read from C++, so the script's changes must have reached the client's
  // own state.
  EXPECT_EQ(ClientCardDrawData::Instance()->CurCardDrawOptionType, CardDraw::CardDrawOptionType::O_GorunGems);
  EXPECT_EQ(DungeonExtendInfo::Instance()->GetDungeonStarInfo(101), 5);
  const auto errors = Errors();
  // The refused 99 is the only error, which also shows that the valid option, the rating and the
  // mask calls logged none.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no draw option 99"), std::string::npos);
}

}  // namespace
}  // namespace yarv
