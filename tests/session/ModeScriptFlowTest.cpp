// The mode panels' flows as scripts on the real bridge against the connector peer: the tower's
// raid and wipe-buff choice, a ladder fight of the kind a script set, the giant challenge's
// screen, and the search map's strongholds listed from the cache.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/XLuaManager.h"
#include "modes/ClientEndlessTowerData.h"
#include "modes/ClientLadderData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "modes/ClientSurveyData.h"
#include "peers/SampleModes.h"
#include "session/ClientPlayerData.h"
#include "tests/session/DungeonFixture.h"
#include "tests/session/ModeChallengeFixture.h"

namespace yarv {
namespace {

// Each chunk runs on the one shared manager, so a global assigned in one call, such as raid or
// fight, is still there for the next. The tests rely on this: event handlers fill a global table,
// and later chunks read it back. A chunk's return values arrive in order, one Value each.
std::vector<Value> Lua(const std::string& chunk) { return XLuaManager::Instance()->DoString(chunk); }

// Handlers registered in Lua do the work in these tests. The C++ side pumps until a global table
// shows that the chain has ended, then compares what the script saw with the C++ singletons.
class ModeScriptFlowTest : public testing::ModeChallengeTest {
 protected:
  // The options go in before Start, since they decide what the peer serves. Login and EnterGameRun
  // follow in that order, and the tests send their mode requests only after this returns.
  void StartAsModeServer() {
    peer::PeerOptions options;
    options.samplePages = true;
    options.sampleModes = true;
    Start(options);
    Login();
    EnterGameRun();
  }
  // The condition is pasted after "return", so it must be a single Lua expression that yields a
  // boolean. A missing or non-boolean result counts as not yet. Any table it indexes must already
  // exist: with raid = {} set, raid.sent == true is simply false until the handler writes it,
  // whereas indexing a nil raid would be a Lua error.
  bool UntilLua(const std::string& condition) {
    return PumpUntil([&] {
      const auto r = Lua("return " + condition);
      return !r.empty() && r[0].Get<bool>().value_or(false);
    });
  }
};

// Each reply triggers the next request: refresh, info, wipe, buybuff. The handlers are registered
// before the first send, so no reply can be missed. IsRaidEndlessTower is set before the info
// request and cleared before the wipe.
TEST_F(ModeScriptFlowTest, TowerRaidAndWipeBuffChoiceFromAScript) {
  StartAsModeServer();
  // The raid panel: back to level 1 in raid mode, the run of cleared levels, then the wipe and
  // the player's choice of the six-star tier's attack buff.
  Lua(R"(
    local tower = yarv.ClientData.ClientEndlessTowerData.Instance()
    local bus = yarv.EventCenter.Instance()
    local sys = yarv.EndlessTowerSystem
    raid = {}
    tower.IsRaidEndlessTower = true
    bus:Register(yarv.EEventKey.OnEndlessTowerRefreshResult, function() sys.SendAction("EndlessTower", "info") end)
    bus:Register(yarv.EEventKey.OnRaidInfoResult, function()
      tower:GetCanRaidToLevel()
      local data = tower.AllEndlessTowerData
      local entry = data.EndlessTowerRaidDatas[1]
      raid.entries = #data.EndlessTowerRaidDatas
      raid.count, raid.max = entry.DataCount, entry.MaxLevel
      raid.logs = #tower.RaidEndlessTowerLogs
      raid.level = data.EndlessTowerInfoData.CurLevel
      tower:RemoveAtRaidListInfo(0)
      raid.left = tower.RaidEndlessTowerLogs[1].Level
      tower.IsRaidEndlessTower = false
      sys.SendAction("EndlessTower", "wipe")
    end)
    bus:Register(yarv.EEventKey.OnWipeResult, function()
      local wipe = tower.AllEndlessTowerData.WipeDatas
      raid.star = wipe.starnum
      raid.granted = wipe.Buffs6[2].num
      wipe.Buffs6choose[2].num = raid.granted
      raid.one = wipe.Buffs6choose[2]:Serialize()
      sys.SendWipeBuffAction("EndlessTower", "buybuff")
      raid.sent = true
    end)
    sys.SendAction("EndlessTower", "refresh")
  )");
  // raid.sent is the last field the chain writes, so once it is true every other field of raid is
  // filled in.
  ASSERT_TRUE(UntilLua("raid.sent == true"));
  Settle();
  const auto r = Lua("return raid.entries, raid.count, raid.max, raid.logs, raid.level, raid.left, raid.star, raid.granted, raid.one");
  // Stops the test here if the count is off, because the lines below index r[0] to r[8] directly.
  ASSERT_EQ(r.size(), 9u);
  // The peer's log after the refresh: level 1 with three stars, level 2 a buff level.
  EXPECT_EQ(r[0].AsNumber(), 1.0);
  EXPECT_EQ(r[1].AsNumber(), 2.0);
  EXPECT_EQ(r[2].AsNumber(), 2.0);
  EXPECT_EQ(r[3].AsNumber(), 2.0);
  EXPECT_EQ(r[4].AsNumber(), 1.0);
  // RemoveAtRaidListInfo counts from 0 while the Lua list counts from 1. Removing entry 0 drops
  // level 1, so RaidEndlessTowerLogs[1] is then level 2.
  EXPECT_EQ(r[5].AsNumber(), 2.0);
  EXPECT_EQ(r[6].AsNumber(), 6.0);
  EXPECT_EQ(r[7].AsNumber(), 2.0);
  EXPECT_EQ(r[8].Get<std::string>().value_or(""), R"({"type":1,"num":2})");
  EXPECT_EQ(Said(EEventKey::OnRaidInfoResult), 1);
  // With the raid flag set, the info reply is announced as the raid event and not also as the
  // plain one.
  EXPECT_EQ(Said(EEventKey::OnEndlessTowerInfoResult), 0);
  EXPECT_EQ(Said(EEventKey::OnWipeResult), 1);
  auto* tower = ClientEndlessTowerData::Instance();
  // Two logs less the one the script removed, seen through the C++ singleton: the script changed
  // the cache itself and not a copy.
  ASSERT_EQ(tower->RaidEndlessTowerLogs->size(), 1u);
  // Index 1 here is the script's Buffs6choose[2].
  EXPECT_EQ((*tower->AllEndlessTowerData->WipeDatas->Buffs6choose)[1]->num, 2);
  // Three groups of four [type,num] pairs. Only the middle group has a non-zero count, [1,2],
  // which is the same type 1 and num 2 that the script serialized from Buffs6choose[2].
  EXPECT_EQ(LastActivityText(),
            R"({"Action":"buybuff","Param0":[[[0,0],[1,0],[2,0],[3,0]],[[0,0],[1,2],[2,0],[3,0]],)"
            R"([[0,0],[1,0],[2,0],[3,0]]]})");
}

// The script picks the robot out of the opponents, attacks its rank and sets the fight type before
// sending LadderChallengeStart. The test then raises the end of the fight itself.
TEST_F(ModeScriptFlowTest, LadderFightOfTheKindAScriptSet) {
  StartAsModeServer();
  // Waits for the first card to be cached before any ladder request goes out.
  ASSERT_TRUE(PumpUntil([&] { return Cards()->GetCardByIndex(1) != nullptr; }));
  // The ladder panel: the opponents, the attack on the robot, a sweep, then the fight started.
  Lua(R"(
    local ladder = yarv.ClientData.ClientLadderData.Instance()
    local bus = yarv.EventCenter.Instance()
    fight = {}
    bus:Register(yarv.EEventKey.OnGetLadderChallengeListResult, function()
      for _, m in ipairs(ladder.LadderMemInfos) do
        if m.is_robot == 1 then fight.rank = m.rank end
      end
      bus:SendNotify(yarv.EEventKey.LadderAttack, tostring(fight.rank))
    end)
    bus:Register(yarv.EEventKey.OnLadderAttackResult, function()
      fight.robot = ladder.LadderAttackData.IsRobot
      ladder.LadderFightType = yarv.EnumCenter.LadderFightType.Sweep
      bus:SendNotify(yarv.EEventKey.LadderChallengeStart)
      fight.started = true
    end)
    bus:Register(yarv.EEventKey.OnLadderFinishResult, function()
      fight.won = ladder.LadderFinishData.IsWin
      fight.stars = ladder.LadderFinishData.CurStar
      ladder.LadderFinishData.TotalStar = 9
    end)
    bus:SendNotify(yarv.EEventKey.GetLadderChallengeList)
  )");
  ASSERT_TRUE(UntilLua("fight.started == true"));
  auto* ladder = ClientLadderData::Instance();
  EXPECT_EQ(ladder->LadderFightType, EnumCenter::LadderFightType::Sweep);
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 1);
  const auto picked = Lua("return fight.rank, fight.robot");
  // The script found this rank by searching the list for is_robot == 1, so a match shows that both
  // fields read correctly from Lua.
  EXPECT_EQ(picked.at(0).AsNumber(), static_cast<double>(peer::SampleModes::kRobotRank));
  EXPECT_EQ(picked.at(1).Get<bool>(), true);
  // The arena state's end: the sweep's finish is announced to the panel, not as a battle result.
  Bus(EEventKey::LadderAttackEnd, {Value(1), Value(peer::SampleModes::kRobotRank), Value(5)});
  // Waits for any value rather than for true, so a lost fight would also end the wait.
  ASSERT_TRUE(UntilLua("fight.won ~= nil"));
  EXPECT_EQ(Said(EEventKey::BattleOverData), 0);
  EXPECT_EQ(Lua("return fight.stars").at(0).AsNumber(), 2.0);  // 5 stars: rank 24, 2 of 3
  // Written by the script's finish handler and read here from C++, so both sides hold the same
  // object.
  EXPECT_EQ(ladder->LadderFinishData->TotalStar, 9);
}

TEST_F(ModeScriptFlowTest, GiantScreenReadsTheChallengeAndAddsABoughtAttempt) {
  StartAsModeServer();
  Lua(R"(
    local client = yarv.GameUpdate.Instance():GetClient()
    giant = {}
    client.OnGetSuperGiantInfo:Add(function(info) giant.heard = info.MaxTimes end)
    yarv.EventCenter.Instance():SendNotify(yarv.EEventKey.CS_GetSuperGiantInfo)
  )");
  ASSERT_TRUE(UntilLua("giant.heard ~= nil"));
  // The script's event and the cache are separate receivers of the reply, so each gets its own
  // wait before GiantInfo is dereferenced.
  ASSERT_TRUE(PumpUntil([] { return ClientSuperGiantChallengeData::Instance()->GiantInfo != nullptr; }));
  const auto r = Lua(R"(
    local info = yarv.ClientData.ClientSuperGiantChallengeData.Instance().GiantInfo
    info.CurTimes = info.CurTimes + 1
    return info:LifeLeftText(), info.CurTimes, giant.heard, info.TotalHPNum)");
  ASSERT_EQ(r.size(), 4u);
  const auto& info = *ClientSuperGiantChallengeData::Instance()->GiantInfo;
  EXPECT_EQ(r[0].Get<std::string>().value_or(""), "62.50%");
  // Read from the C++ cache after the script's CurTimes + 1, so 2 + 1 = 3 shows that the write
  // went through the bridge.
  EXPECT_EQ(info.CurTimes, 3);  // the peer's two attempts and the bought one
  EXPECT_EQ(r[1].AsNumber(), 3.0);
  EXPECT_EQ(r[2].AsNumber(), static_cast<double>(info.MaxTimes));
  EXPECT_EQ(r[3].AsNumber(), static_cast<double>(info.TotalHPNum));
}

// Derives from DungeonTest and so has no UntilLua; the test below polls its Lua condition by hand.
class SurveyScriptFlowTest : public testing::DungeonTest {
 protected:
  // Pairs of script name and source. Each source returns an empty table.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    return {{"luasettings_fog", "return {}"},
            {"luasettings_occupiedtimereward", "return {}"},
            {"luasettings_specialprops", "return {}"}};
  }
  // The cache is a singleton and outlives a test. Without the clearing, search data left by an
  // earlier test could satisfy the wait for SearchInfoData too early.
  void SetUp() override {
    DungeonTest::SetUp();
    ClientSurveyData::Instance()->ClearDataOfAccount();
  }
};

TEST_F(SurveyScriptFlowTest, MapPanelListsTheStrongholdsFromTheCache) {
  peer::PeerOptions options;
  options.pushPlayer = true;
  options.sampleSurvey = true;
  Start(options);
  Login();
  EnterGameRun();
  ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  // The panel asks through the service and hears the client's reply event.
  Lua(R"(
    local client = yarv.GameUpdate.Instance():GetClient()
    map = {}
    client.OnGetSearchInfo:Add(function(info) map.heard = #info.PublicStrongholdInfos end)
    yarv.EventCenter.Instance():SendNotify(yarv.EEventKey.GetSearchInfo)
  )");
  auto* cache = ClientSurveyData::Instance();
  // Both halves are needed: the script must have heard the reply, and the cache must hold the data
  // that the next chunk walks.
  ASSERT_TRUE(PumpUntil([&] {
    const auto r = Lua("return map.heard ~= nil");
    return cache->SearchInfoData != nullptr && !r.empty() && r[0].Get<bool>().value_or(false);
  }));
  // Builds one id:uuid:cards entry per stronghold, joined by spaces. A stronghold with id 7, uuid
  // ab and three cards would read 7:ab:3.
  const auto r = Lua(R"(
    local c = yarv.ClientSurveyData.Instance()
    local out = {}
    for _, s in ipairs(c.SearchInfoData.PublicStrongholdInfos) do
      out[#out + 1] = string.format("%d:%s:%d", s.id, s.uuid, #s.card_infos)
    end
    local open = 0
    for _, p in ipairs(c.SearchInfoData.EventPoints) do
      if p.state == 0 then open = open + 1 end
    end
    return table.concat(out, " "), map.heard, open, c:GetAllGorunCountInStrongholds())");
  ASSERT_EQ(r.size(), 4u);
  std::string expected;
  int32_t open = 0;
  // Repeats the script's format from the C++ side. The space goes in front of every entry but the
  // first, as table.concat places it.
  for (const auto& s : cache->SearchInfoData->PublicStrongholdInfos)
    expected += (expected.empty() ? "" : " ") + std::to_string(s.id()) + ":" + s.uuid() + ":" +
                std::to_string(s.card_infos_size());
  for (const auto& p : cache->SearchInfoData->EventPoints) open += p.state() == 0 ? 1 : 0;
  // With no strongholds both strings would be empty and the comparison below would pass without
  // testing anything.
  ASSERT_FALSE(cache->SearchInfoData->PublicStrongholdInfos.empty());
  EXPECT_EQ(r[0].Get<std::string>().value_or(""), expected);
  EXPECT_EQ(r[1].AsNumber(), static_cast<double>(cache->SearchInfoData->PublicStrongholdInfos.size()));
  EXPECT_EQ(r[2].AsNumber(), static_cast<double>(open));
  EXPECT_EQ(r[3].AsNumber(), static_cast<double>(cache->GetAllGorunCountInStrongholds()));
}

}  // namespace
}  // namespace yarv
