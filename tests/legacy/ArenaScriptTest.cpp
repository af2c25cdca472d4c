// Scripts reach the arena, the fight data, the rankings, the battle record and the sweep result:
// names, the records they fill and their operations, the requests and events on the client.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "legacy/ArenaSystem.h"
#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;

class ArenaScriptTest : public testing::LegacyScriptTest {};

TEST_F(ArenaScriptTest, EveryHolderRecordAndEnumerationResolves) {
  const std::vector<std::string> names = {
      "PVPBattleData",
      "Arena",
      "Arena.ArenaChallengeData",
      "Arena.ArenaData",
      "Arena.ArenaInfoData",
      "Arena.ArenaRecordData",
      "Arena.ArenaRecordData.CardInfo",
      "Arena.ArenaSubmitData",
      "Arena.AttackResult.AAR_NotInTeam",
      "Arena.ClearColddownResult.CCR_NotColddown",
      "Ranking",
      "Ranking.AllRankingData",
      "Ranking.EndlessTowerRankData",
      "Ranking.GuildRankData",
      "Ranking.GuildRankData.GuildInfo",
      "Ranking.GuildWarRankData",
      "Ranking.GuildWarRankData.WarInfo",
      "Ranking.LevelRankData",
      "Ranking.LevelRankData.PlayerInfo",
      "Ranking.ParkourRankData",
      "Ranking.ParkourRankData.PlayerInfo",
      "BattleRecord",
      "BattleRecord.ActorInfo",
      "DungeonRaids",
      "DungeonRaids.Info",
      "DungeonRaids.Result.R_NoGems",
  };
  EXPECT_EQ(Unresolved(names), std::vector<std::string>{});
}

// Arena records are plain holders a script makes and fills: a new one has every value 0, false
// or null, and the nested records it shares are the same objects when read back.
TEST_F(ArenaScriptTest, AScriptFillsTheArenaAndRankingRecords) {
  const auto got = env.DoString<std::string>(R"(
      local A = yarv.Arena
      local data = A.ArenaData.New()
      local fresh = tostring(data.InfoData) .. "/" .. #data.RecordDatas
      data.InfoData = A.ArenaInfoData.New()
      data.InfoData.CurStar = 3
      data.RecordDatas = {{Uuid = "u-1", Name = "Ann", IsWin = true, CardInfos = {{ID = 7, Level = 2}}}}
      local rec = data.RecordDatas[1]
      local all = yarv.Ranking.AllRankingData.New()
      local unset = tostring(all.LevelRankDatas)
      all.LevelRankDatas = {{mRanking = 1, mPlayerInfo = {mName = "Bo", mVipLevel = 4}}}
      local row = all.LevelRankDatas[1]
      return fresh, tostring(data.InfoData.CurStar), rec.Name, tostring(rec.IsWin),
             tostring(rec.CardInfos[1].ID + rec.CardInfos[1].Level), unset,
             row.mPlayerInfo.mName, tostring(row.mPlayerInfo.mVipLevel)
  )");
  EXPECT_EQ(got, (std::vector<std::string>{"nil/0", "3", "Ann", "true", "9", "nil", "Bo", "4"}));
}

// The requests are the client's methods: each answers false, and a script that binds its hot-fix
// slot answers in its place with the same arguments.
TEST_F(ArenaScriptTest, TheArenaRequestsAnswerFalseUntilAScriptReplacesThem) {
  const auto got = env.Load(R"(
      local client = ...
      local before = {client:arenaMatch(3, {1, 2}), client:arenaCancel(), client:getArenaInfo(),
                      client:arenaFinishAttack(true, 1, 2, "\1\2"), client:getArenaTeam(),
                      client:setArenaTeam({4}), client:getArenaTopTeams()}
      local seen
      yarv.HotFix.Bind("Client.arenaMatch", function(c, diffRank)
        seen = (c == client) and diffRank
        return true
      end)
      local replaced = client:arenaMatch(5, {1, 2})
      yarv.HotFix.Clear("Client.arenaMatch")
      local out = {}
      for i = 1, 7 do out[i] = tostring(before[i]) end
      out[8] = tostring(replaced)
      out[9] = tostring(seen)
      return table.unpack(out)
  )", "requests").CallMulti<std::string>(client.get());
  EXPECT_EQ(got,
            (std::vector<std::string>{"false", "false", "false", "false", "false", "false", "false", "true", "5"}));
}

// The operations the records give: the packed battle record as bytes, the world ranking's sort
// on a message the script fills, and the running-offset readers of the fight data and the sweep
// result (a short read answers nil and the offset unmoved, logged).
TEST_F(ArenaScriptTest, AScriptPacksARecordSortsTheRankingAndReadsRecordsFromBytes) {
  ByteWriter battle;
  battle.Text("uuid-7").Repeat(0, 59).Repeat(0, 3).Int32(0);
  ASSERT_EQ(battle.bytes.size(), 72u);
  const std::string bytes(battle.bytes.begin(), battle.bytes.end());
  const auto got = env.Load(R"(
      local bytes = ...
      local record = yarv.BattleRecord.New(100)
      record.DeltaTime = 1.5
      record.Actors = {{mCardID = 1}, {mCardID = 2}, {mCardID = 3, mLife = 1002}}
      local packed = record:toBytes()
      local all = yarv.Ranking.AllRankingData.New()
      all.WorldRanks = {rankinfos = {{name = "r0", values = {5}}, {name = "r1", values = {9}},
                                     {name = "r2", values = {5}}, {name = "r3", values = {7}}}}
      all:SortRankData()
      local order = {}
      for _, row in ipairs(all.WorldRanks.rankinfos) do order[#order + 1] = row.name .. "#" .. row.rank end
      local data, offset = yarv.PVPBattleData.New("xx" .. bytes, 2)
      local short, unmoved = yarv.PVPBattleData.New(bytes:sub(1, 70), 0)
      local sweep, behind = yarv.DungeonRaids.Info.New("\2", 0)
      local life, delta = string.unpack("<i4", packed, 73), string.unpack("<f", packed, 9)
      return table.concat({#packed, record.EndTime, life, delta}, " "),
             table.concat(order, " "),
             table.concat({data.UUID, offset, #data.Attackers, tostring(next(data.Skills)), tostring(short), unmoved},
                          " "),
             table.concat({sweep.Result, tostring(sweep.Settlement), behind}, " ")
  )", "records").CallMulti<std::string>(bytes);
  EXPECT_EQ(got, (std::vector<std::string>{"76 100 1002 1.5", "r1#1 r3#2 r0#3 r2#4", "uuid-7 74 0 nil nil 0",
                                           "2 nil 1"}));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("PVPBattleData.New"), std::string::npos) << Errors()[0];
}

// The arena and sweep events are the client's: a script subscribes to each by name and hears
// its arguments when it is raised (nothing in the client raises them).
TEST_F(ArenaScriptTest, AScriptHearsTheArenaEventsOnTheClient) {
  env.Load(R"(
      local client = ...
      got = {}
      for _, name in ipairs({"OnArenaResult", "OnArenaMatch", "OnArenaCancel", "OnArenaFinishAttack",
                             "OnSetArenaTeam", "OnGetArenaTeam", "OnRaidsDungeon", "OnArenaRaids"}) do
        client[name]:Add(function(...) got[name] = table.pack(...) end)
      end
  )", "subscribe").Call(client.get());
  auto& events = LegacyClient::ArenaEventsOf(*client);
  gorun::protobuf::RewardInfo reward;
  reward.set_type(3);
  const std::vector<gorun::protobuf::RewardInfo> rewards{reward};
  const std::vector<uint8_t> other{1, 2}, self{3};
  events.OnArenaResult.Invoke(true, rewards, other, self);
  events.OnArenaMatch.Invoke(static_cast<SysError>(5));
  auto sweep = std::make_shared<DungeonRaids::Info>();
  sweep->Result = DungeonRaids::Result::R_Not3Star;
  events.OnRaidsDungeon.Invoke(sweep);

  const auto read = env.DoString<std::string>(R"(
      local result = got.OnArenaResult
      return table.concat({tostring(result[1]), result[2][1].type, #result[3], #result[4]}, " "),
             tostring(got.OnArenaMatch[1]),
             tostring(got.OnRaidsDungeon[1].Result == yarv.DungeonRaids.Result.R_Not3Star),
             tostring(got.OnArenaCancel)
  )");
  EXPECT_EQ(read, (std::vector<std::string>{"true 3 2 1", "5", "true", "nil"}));
}

}  // namespace
}  // namespace yarv
