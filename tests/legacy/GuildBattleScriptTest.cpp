// The guild battle as scripts reach it: names, and the records of bodies delivered through the
// client to a script's subscriptions (the battle by period, a player's defence teams and best
// fights, an attack's outcome, the ranking and the point rewards).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/GuildBattle.h"
#include "tests/legacy/LegacyScriptFixture.h"
#include "tests/legacy/LegacyScript.h"

namespace yarv {
namespace {

using testing::ByteWriter;

// Checks the guild battle as Lua scripts see it, from names to records. Each script registers
// handlers under fixed ids and subscribes before C++ delivers the bodies under the same ids.
// Checks run inside the subscriptions and gather in a report that must come back empty. Where
// events matter, the script wraps the report with a count, so silence is a failure too.
class GuildBattleScriptTest : public testing::LegacyScriptTest {};

// Writes a player with the power first, since the tests order players by it. Behind the fixed
// numbers come the lengths of "id" and of the name, one more byte, and then both texts.
void ScriptBattlePlayer(ByteWriter& w, int32_t power, std::string_view name) {
  w.Int32(power).Int32(1).Int32(2).Int32(3).Int32(4).Int32(5).Int32(60).Byte(1).Byte(9);
  w.Byte(2).Byte(static_cast<uint8_t>(name.size())).Byte(3).Text("id").Text(name);
}
// Writes members of five int32 with ids counting from 100. It writes no count, so the caller must
// put a matching one into the body beforehand.
void ScriptBattleTeam(ByteWriter& w, int count) {
  for (int i = 0; i < count; ++i) w.Int32(100 + i).Int32(1).Int32(5).Int32(3).Int32(40);
}

// Handler and event names do not always pair up by their first letter: onGetGuildBattleRank raises
// OnGuildBattleRankInfo. Both lists are therefore written out in full.
TEST_F(GuildBattleScriptTest, EveryHolderRecordAndEnumerationResolves) {
  EXPECT_EQ(Start(R"(
    expectNone(unresolved({"GuildBattle", "GuildBattle.PERIOD", "GuildBattle.GuildBattleMarkType",
      "GuildBattle.GuildBattleRewardState", "GuildBattle.GuildPlayerBaseInfo", "GuildBattle.HostileGuildBaseInfo",
      "GuildBattle.GuildBattleInfo", "GuildBattle.GuildBattleTeamMember", "GuildBattle.BestCombat",
      "GuildBattle.GuildBattlePlayerDetailInfo", "GuildBattle.GuildBattleRankInfo", "GuildBattle.GuildBattleRewadInfo",
      "GuildBattle.GuildBattleFightResult"}), "names")
    expectNone(unregistrable(62000, {"onFinishGuildBattleFighting", "onGetGuildBattleBaseInfo",
      "onGetGuildBattleExplain", "onGetGuildBattleMark", "onGetGuildBattleRank", "onGetGuildBattleReward",
      "onGetGuildBattleRewardInfos", "onGuildBattleLookPlayerDetailInfo", "onGuildBattleSetDefenseTeam",
      "onGuildBattleSignUp", "onStartGuildBattleFighting"}), "handlers")
    expectNone(noEvent(client, {"OnFinishGuildBattleFighting", "OnGetGuildBattleBaseInfo", "OnGetGuildBattleExplain",
      "OnGetGuildBattleMark", "OnGetGuildBattleReward", "OnGetGuildBattleRewardInfos",
      "OnGuildBattleLookPlayerDetailInfo", "OnGuildBattleRankInfo", "OnGuildBattleSetDefenseTeam",
      "OnGuildBattleSignUp", "OnStartGuildBattleFighting"}), "client events")
    expectEq(yarv.GuildBattle.PERIOD.ST_FIGHTING, 4, "ST_FIGHTING")
    expectEq(yarv.GuildBattle.GuildBattleMarkType.GBMT_GuildRewardRank, 8, "GBMT_GuildRewardRank")
    expectEq(yarv.GuildBattle.GuildBattleRewardState.GBMT_GOT, 2, "GBMT_GOT")
  )").Invoke<std::string>(),
            "");
}

// Covers a battle with players on both sides, then two replies for a player looked at, one with
// details and one with only a result.
TEST_F(GuildBattleScriptTest, AScriptReadsTheBattleAndAPlayerLookedAt) {
  // The looks counter is compared with 1 after two look bodies went out, which proves both that
  // the details arrived and that the other result raised no event.
  auto report = Start(R"(
    local looks = 0
    yarv.LegacyHandlers.Register(61700, "onGetGuildBattleBaseInfo")
    yarv.LegacyHandlers.Register(61701, "onGuildBattleLookPlayerDetailInfo")
    client.OnGetGuildBattleBaseInfo:Add(function(info)
      expectNone(lacks(info, {"HostileGuild", "HostilePlayerList", "ISHostileGuild", "MyselfPlayerList",
        "MyselfPoint", "NextPeriodTime", "Period", "SignedUp"}), "GuildBattleInfo")
      expectEq(info.Period, yarv.GuildBattle.PERIOD.ST_PREPARE, "Period"); expectEq(info.MyselfPoint, 500, "MyselfPoint")
      expectEq(info.MyselfPlayerList[1].Name, "strong", "strongest first")
      expectNone(lacks(info.MyselfPlayerList[1], {"AttackNum", "Combat", "HeadIconID", "IsFight", "Level", "Name",
        "Point", "Position", "Power", "Title", "UUID", "WinNum"}), "GuildPlayerBaseInfo")
      expectEq(info.MyselfPlayerList[2].Power, 100, "Power")
      expectEq(info.HostileGuild.Name, "Wolf", "HostileGuild.Name")
      expectEq(info.HostileGuild.ServerName, "S12", "HostileGuild.ServerName")
      expectEq(#info.HostilePlayerList, 1, "hostile players")
      info.NextPeriodTime = 5
      expectEq(info.NextPeriodTime, 5, "NextPeriodTime set")
    end)
    client.OnGuildBattleLookPlayerDetailInfo:Add(function(result, d)
      looks = looks + 1
      expectEq(result, yarv.GuildSystem.Result.R_Ok, "result")
      expectNone(lacks(d, {"BestCombatOne", "BestCombatTwo", "Camp", "CanAttackNum", "CombatOne", "CombatTimes",
        "DefenseTeamOne", "DefenseTeamTwo", "Name", "TeamPowerOne", "TeamPowerTwo", "UUID"}),
        "GuildBattlePlayerDetailInfo")
      expectEq(d.BestCombatOne, nil, "no best fight for team one")
      local best = d.BestCombatTwo
      expectNone(lacks(best, {"KillNum", "ListMem", "Name", "UseTime"}), "BestCombat")
      expectEq(best.Name, "Zed", "BestCombat.Name"); expectEq(best.ListMem[1].ID, 100, "ListMem")
      expectEq(#d.DefenseTeamTwo, 2, "team two"); expectEq(d.DefenseTeamTwo[2].ID, 101, "team two member")
      expectEq(d.TeamPowerTwo, 2000, "TeamPowerTwo")
    end)
    local inner = report
    report = function() expectEq(looks, 1, "looks raised only for R_Ok"); return inner() end
  )");
  ByteWriter battle;
  // The 500 becomes MyselfPoint, and the closing 2 counts the own players that follow.
  battle.Byte(3).Int32(99).Int32(500).Byte(2);
  // The weaker player goes first in the body, yet the script expects "strong" with 300 at index 1
  // and the power 100 at index 2. The list is thus ordered by descending power, not by arrival.
  ScriptBattlePlayer(battle, 100, "weak");
  ScriptBattlePlayer(battle, 300, "strong");
  // The hostile guild puts its three lengths, 2, 4 and 3, before "g1", "Wolf" and "S12". The final
  // 1 counts the hostile players.
  battle.Byte(1).Int32(8).Int32(900).Byte(2).Byte(4).Byte(3).Text("g1").Text("Wolf").Text("S12").Byte(1);
  ScriptBattlePlayer(battle, 10, "ten");
  Deliver(61700, battle);
  ByteWriter look;
  // Everything of fixed size comes first, ending with the two team powers, so TeamPowerTwo is the
  // 2000. The texts and both teams follow.
  look.Byte(1).Byte(2).Byte(3).Byte(1).Byte(4).Byte(2).Byte(1).Byte(0).Byte(2).Byte(5).Int32(1000).Int32(2000);
  look.Text("p9").Text("Kay");
  ScriptBattleTeam(look, 1);
  // Two members, 100 and 101, so DefenseTeamTwo[2].ID must be 101.
  ScriptBattleTeam(look, 2);
  // The only best fight in the body. It has to land in BestCombatTwo, while BestCombatOne stays
  // nil. The last byte counts its members.
  look.Int32(75).Byte(3).Byte(3).Text("Zed").Byte(1);
  ScriptBattleTeam(look, 1);
  Deliver(61701, look);
  // A result other than R_Ok with nothing behind it. If it raised the event, looks would be 2 and
  // the report would not be empty.
  Deliver(61701, ByteWriter().Byte(44));
  EXPECT_EQ(report.Invoke<std::string>(), "");
}

// Three independent bodies share one script, and the counter must reach 3, so none of them can be
// dropped unnoticed.
TEST_F(GuildBattleScriptTest, AScriptReadsAnAttackTheRankingAndTheRewards) {
  auto report = Start(R"(
    local seen = 0
    yarv.LegacyHandlers.Register(61710, "onFinishGuildBattleFighting")
    yarv.LegacyHandlers.Register(61711, "onGetGuildBattleRank")
    yarv.LegacyHandlers.Register(61712, "onGetGuildBattleRewardInfos")
    client.OnFinishGuildBattleFighting:Add(function(result, r)
      seen = seen + 1
      expectNone(lacks(r, {"ExtraPoint", "NewPoint", "NewTitle", "NextTitle", "OffsetCount", "OldPoint", "OldTitle",
        "WinningStreak"}), "GuildBattleFightResult")
      expectEq(r.OffsetCount, -1, "OffsetCount"); expectEq(r.ExtraPoint, 255, "ExtraPoint")
    end)
    client.OnGuildBattleRankInfo:Add(function(pageNo, rows, flag)
      seen = seen + 1
      expectEq(pageNo, 2, "pageNo"); expectEq(flag, 1, "guildRankFlag")
      expectNone(lacks(rows[1], {"GuildHeadID", "GuildLevel", "GuildName", "GuildPoint", "PresidentName", "Rank",
        "ServerName"}), "GuildBattleRankInfo")
      expectEq(rows[1].ServerName, "S1", "ServerName"); expectEq(rows[1].PresidentName, "Pres", "PresidentName")
      expectEq(rows[1].GuildUUID, nil, "the guild UUID has no property")
    end)
    client.OnGetGuildBattleRewardInfos:Add(function(point, guildPoint, list)
      seen = seen + 1
      expectEq(guildPoint, 20, "GuildPoint"); expectEq(#list, 2, "rewards")
      expectEq(list[2].NeedScore, 300, "NeedScore")
      expectEq(list[2].IsGot, yarv.GuildBattle.GuildBattleRewardState.GBMT_GOT, "IsGot")
    end)
    local inner = report
    report = function() expectEq(seen, 3, "events"); return inner() end
  )");
  // The two 0xFF bytes are read differently: one is signed and gives OffsetCount -1, the other is
  // unsigned and gives ExtraPoint 255.
  Deliver(61710, ByteWriter().Byte(1).Int32(3).Int32(10).Int32(20).Byte(0xFF).Byte(1).Byte(2).Byte(3).Byte(0xFF));
  ByteWriter rank;
  // The page number 2 leads. The last four bytes are the lengths of the four texts, in the order
  // the texts are written.
  rank.Byte(2).Byte(1).Byte(1).Int32(1).Int32(50).Int32(6).Int32(7).Byte(2).Byte(1).Byte(2).Byte(4);
  // "gu" is the guild's UUID. It has to be in the body for the later texts to line up, but scripts
  // get nil for GuildUUID.
  rank.Text("gu").Text("G").Text("S1").Text("Pres");
  Deliver(61711, rank);
  // After the points 10 and 20 and the count 2, each reward takes seven bytes: a byte, the int32
  // score, the state and one more byte. The second has NeedScore 300 and state 2, which is
  // GBMT_GOT.
  Deliver(61712, ByteWriter().Int32(10).Int32(20).Byte(2).Byte(1).Int32(100).Byte(0).Byte(0).Byte(2).Int32(300).Byte(2).Byte(0));
  EXPECT_EQ(report.Invoke<std::string>(), "");
}

}  // namespace
}  // namespace yarv
