// Scripts reach the arena, the fight data, the rankings, the battle record and the sweep result:
// names, the records they fill and their operations, the requests and events on the client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/legacy/LegacyScriptFixture.h"

namespace yarv {
namespace {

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
  EXPECT_EQ(got, (std::vector<std::string>{"false", "false", "false", "false", "false", "false", "false", "true", "5"}));
}

}  // namespace
}  // namespace yarv
