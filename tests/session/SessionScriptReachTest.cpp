// The session pieces as scripts reach them: the names they give scripts, and scripts driving the
// server clock, the server fields, the tutorial value holder and the keepers on real objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "session/ClientGuideData.h"
#include "session/ServerData.h"
#include "session/ServerTimeManager.h"
#include "tests/support/ClientTest.h"
#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

// The helper hands back the names that scripts cannot reach, so comparing with an empty list makes
// a failure print exactly the missing names rather than a bare false.
TEST(SessionScriptNames, ServerClockKeepersServerFieldsGuideDataAndCaches) {
  const std::vector<std::string> names = {
      "ServerTimeManager", "ServerTimeManager.mServerOffsetUTCTime", "ServerTimeManager.onSystemTimestamp",
      "ServerTimeManager.GetServerNowTime", "ServerTimeManager.FormatTime", "ServerTimeManager.CompareTime",
      "ServerTimeManager.GetGuildMemberOnlineTime", "DateTime.Hour", "YarvGame.ConnectKeeper",
      "YarvGame.ConnectKeeperMgr", "YarvGame.ConnectKeeper.EReconnectType", "YarvGame.ConnectKeeper.Info",
      "YarvGame.ConnectKeeper.Info.MaxReconnectCount", "YarvGame.ServerData.curSvrInfo",
      "YarvGame.ServerData.svrHostname", "YarvGame.ServerData.svrHostport", "YarvGame.ServerData.svrList",
      "ClientGuideData", "IGameModule", "ClientGuideData.QTEWaitTime", "AttributeType", "AttributeType.AT_Gold",
      "ClientLoginData", "ClientPlayerData", "ClientShopData", "ClientSignInData", "ClientTaskData",
      "ClientVipSystemData", "SystemConfig", "YarvGame.TimeInvokeManager", "Task.TaskSingleType",
      "Task.TaskStatus", "Task.TaskType"};
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

// Gives each test its own Lua environment on a client whose wall clock stands still, so that
// server times worked out from it can be compared exactly.
class SessionScriptTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // With UTC fixed at 1000000, the difference to a server timestamp does not depend on when the
    // test runs or how long it takes.
    E().Wall().utcNow = [] { return 1000000.0; };
    YarvXLuaGenConfig::Expose(env);
  }
  // Compiles the chunk, calls it and converts its return value to T. Chunks with several values to
  // report join them with table.concat into one string.
  template <class T>
  T Run(const std::string& chunk) {
    return env.Load(chunk, "test").Invoke<T>();
  }
  engine::lua::Env env;
};

// The timestamp 1000100 is 100 seconds ahead of the fixed clock at 1000000, so mOffsetServerTime
// becomes 100. Adding the 3600 second zone offset puts the server's current time at 1000000 + 100
// + 3600 = 1003700.
TEST_F(SessionScriptTest, ScriptFeedsTheServerClockATimestampAndReadsServerTimes) {
  const std::string read = Run<std::string>(R"(
    local clock = yarv.ServerTimeManager.Instance()
    clock:onSystemTimestamp({offsettime = 3600, utc_time = 1000100})
    local now = clock:GetServerNowTime()
    return table.concat({clock.mServerOffsetUTCTime, clock.mOffsetServerTime, now.Seconds, now.Hour,
                         yarv.ServerTimeManager.FormatTime(3725, "hms")}, ",")
  )");
  // The same singleton is now read from C++, which shows that the script changed the real clock
  // and not a copy of its own.
  ServerTimeManager* clock = ServerTimeManager::Instance();
  EXPECT_EQ(clock->mServerOffsetUTCTime, 3600);
  EXPECT_EQ(clock->mOffsetServerTime, 100);
  const DateTime now = clock->GetServerNowTime();
  EXPECT_EQ(now.seconds, 1000000 + 100 + 3600);
  EXPECT_EQ(read, "3600,100," + std::to_string(now.seconds) + "," + std::to_string(now.Hour()) + "," +
                      ServerTimeManager::FormatTime(3725, "hms"));
}

// The expected string lists, in order, the default reconnect limit 100, the default reconnect type
// 0, the value 1 of ASK_RECONNECT, the keeper count and EnableUpdate. The count is 0 because
// RegKeeper was given nil as its first argument, and the manager's update stays off with it.
TEST_F(SessionScriptTest, ScriptSetsTheServerFieldsTheGuideValueAndMakesKeepers) {
  EXPECT_EQ(Run<std::string>(R"(
    local S = yarv.YarvGame.ServerData
    local info = yarv.ServerInfo.New()
    info.mServerID = 12
    info.mServerName = "east"
    S.svrList = {info}
    S.curSvrInfo = info
    S.svrHostname = "10.0.0.2"
    S.svrHostport = 7001
    yarv.ClientGuideData.Instance().QTEWaitTime = 1.5
    local keeperInfo = yarv.YarvGame.ConnectKeeper.Info.New()
    local keeper = yarv.YarvGame.ConnectKeeper.New(nil, keeperInfo)
    keeper:ModuleUpdate(0.1, 0.1)
    local mgr = yarv.YarvGame.ConnectKeeperMgr.Instance()
    mgr:RegKeeper(nil, keeperInfo)
    return table.concat({keeperInfo.MaxReconnectCount, keeperInfo.ReconnectType,
                         yarv.YarvGame.ConnectKeeper.EReconnectType.ASK_RECONNECT, #mgr.mKeepersList,
                         tostring(mgr.EnableUpdate)}, ",")
  )"),
            "100,0,1,0,false");
  using YarvGame::ServerData;
  ASSERT_EQ(ServerData::svrList.size(), 1u);
  EXPECT_EQ(ServerData::svrList[0]->mServerID, 12);
  // Compares the pointers, not the contents: one info object made in Lua has to be shared by the
  // list and the current server, so a change through one shows in the other.
  EXPECT_EQ(ServerData::curSvrInfo, ServerData::svrList[0]);
  EXPECT_EQ(ServerData::curSvrInfo->mServerName, "east");
  EXPECT_EQ(ServerData::svrHostname, "10.0.0.2");
  EXPECT_EQ(ServerData::svrHostport, 7001);
  EXPECT_FLOAT_EQ(ClientData::ClientGuideData::Instance()->QTEWaitTime(), 1.5f);
}

}  // namespace
}  // namespace yarv
