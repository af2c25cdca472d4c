// Multi-player rooms as scripts reach them: a script enters a room handler by name, subscribes to
// its client event, reads the records a body delivered through the client carries and calls
// their operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/FightGame.h"
#include "tests/legacy/LegacyScriptFixture.h"
#include "tests/legacy/LegacyScript.h"

namespace yarv {
namespace {

using testing::ByteWriter;

// Runs Lua scripts against the fight game's rooms, games, rankings and results, using bodies
// pushed through a client. Start runs a script that registers handlers and subscribes to client
// events, and it hands back a report function. A delivered body then fires the subscriptions,
// whose checks add to the report. The order matters: subscriptions must exist before Deliver, and
// the report is invoked last, where an empty string means no check failed.
class FightGameScriptTest : public testing::LegacyScriptTest {};

// Writes one fighter as the room reader expects it: both text lengths as single bytes, level as
// int16, power as int32, the hero count, the two texts without terminators, then the cards. Level
// is fixed at -1 and power at 500. A text over 255 bytes would get a wrapped length and shift what
// follows.
void ScriptRoomFighter(ByteWriter& w, const std::string& uuid, const std::string& name, uint8_t heroes) {
  w.Byte(static_cast<uint8_t>(uuid.size())).Byte(static_cast<uint8_t>(name.size())).Int16(-1).Int32(500);
  w.Byte(heroes).Text(uuid).Text(name);
  // Each card is five int32, 20 bytes. The first is CardID, so the second card of a fighter is
  // 101, and the last is the card's BattlePoint, 700.
  for (uint8_t i = 0; i < heroes; ++i) w.Int32(100 + i).Int32(3).Int32(4).Int32(50).Int32(700);
}

// The helpers return the names that failed, so a missing binding shows up by name under its label
// instead of as a bare mismatch. The status numbers are pinned as well, because scripts may
// compare against them.
TEST_F(FightGameScriptTest, EveryHolderRecordAndEnumerationResolves) {
  EXPECT_EQ(Start(R"(
    expectNone(unresolved({"FightGame", "FightGame.QueuingStatus", "FightGame.CardInfo", "FightGame.FighterInfo",
      "FightGame.TeamInfo", "FightGame.GameInfo", "FightGame.OpenTime", "FightGame.PersonInfo", "FightGame.RankInfo",
      "FightGame.PlayerRecord", "FightGame.GameResult"}), "names")
    expectNone(unregistrable(62000, {"onFGCreateTeam", "onFGGetCurTeam", "onFGGetGame", "onFGGetGames",
      "onFGGetRankInfo", "onFGGetTeam", "onFGGetTeams", "onFGJoinTeam", "onFGKickTeamMember", "onFGLeaveTeam",
      "onFGNotifyCardChanged", "onFGNotifyGameFinished", "onFGNotifyJoinTeam", "onFGNotifyLeaveTeam",
      "onFGNotifyQueuing", "onFGNotifyQueuingFinished", "onFGNotifyTeamMasterChanged", "onFGQuickJoin",
      "onFGSetCard", "onFGStartQueuing", "onFGStopQueuing"}), "handlers")
    expectNone(noEvent(client, {"OnFGCreateTeam", "OnFGGetCurTeam", "OnFGGetGame", "OnFGGetGames", "OnFGGetRankInfo",
      "OnFGGetTeam", "OnFGGetTeams", "OnFGJoinTeam", "OnFGKickTeamMember", "OnFGLeaveTeam", "OnFGNotifyCardChanged",
      "OnFGNotifyGameFinished", "OnFGNotifyJoinTeam", "OnFGNotifyLeaveTeam", "OnFGNotifyQueuing",
      "OnFGNotifyQueuingFinished", "OnFGNotifyTeamMasterChanged", "OnFGQuickJoin", "OnFGSetCard", "OnFGStartQueuing",
      "OnFGStopQueuing"}), "client events")
    local Q = yarv.FightGame.QueuingStatus
    expectEq(Q.QS_Start, 0, "QS_Start"); expectEq(Q.QS_Finished, 1, "QS_Finished"); expectEq(Q.QS_Failed, 2, "QS_Failed")
  )").Invoke<std::string>(),
            "");
}

// The room holds u1 twice, so the list and the dictionary disagree: three fighters, two keys.
// Removing u1 takes "Ann again" and leaves Ann, Bo. Adding Ann back appends her although she is
// still listed, so the list is Ann, Bo, Ann and ToString shows 3/2 again.
TEST_F(FightGameScriptTest, AScriptReadsARoomAndChangesItsFighters) {
  // The script replaces report with a wrapper that first checks the room counter. Without it, a
  // subscription that never ran would leave no failures and the test would pass. The wrapper runs
  // only when C++ invokes the report after the delivery.
  auto report = Start(R"(
    local rooms = 0
    expectEq(yarv.LegacyHandlers.Register(61500, "onFGGetTeam"), true, "register")
    client.OnFGGetTeam:Add(function(team)
      rooms = rooms + 1
      expectNone(lacks(team, {"Fighters", "GameID", "GameIndex", "Hostname", "Hostport", "MapID", "MasterUUID",
        "MaxFighterPerSide", "MaxHeroPerFigther", "TeamIndex"}), "TeamInfo")
      expectEq(team.Hostname, "host.example", "Hostname"); expectEq(team.MaxHeroPerFigther, 4, "MaxHeroPerFigther")
      expectEq(#team.Fighters, 3, "fighters")
      local ann = team.Fighters[1]
      expectNone(lacks(ann, {"BattlePoint", "Cards", "Level", "Name", "UUID"}), "FighterInfo")
      expectEq(ann.Level, -1, "Level")
      expectNone(lacks(ann.Cards[2], {"BattlePoint", "CardID", "Level", "Quality", "Star"}), "CardInfo")
      expectEq(ann.Cards[2].CardID, 101, "CardID"); expectEq(ann.Cards[2].BattlePoint, 700, "card BattlePoint")
      expectEq(team.FightersByUUID["u1"].Name, "Ann again", "the later fighter of a UUID")
      expectEq(team:ToString(), "游戏2 房间7 人数3/2", "ToString")
      team:removeFighter("nobody")
      expectEq(#team.Fighters, 3, "unknown UUID")
      team:removeFighter("u1")
      expectEq(#team.Fighters, 2, "removed")
      expectEq(team.Fighters[1].Name, "Ann", "the earlier fighter stays")
      expectEq(team.FightersByUUID["u1"], nil, "key removed")
      team:addFighter(ann)
      expectEq(team.FightersByUUID["u1"].Name, "Ann", "added")
      expectEq(team:ToString(), "游戏2 房间7 人数3/2", "ToString after")
      team.MasterUUID = "u2"
      expectEq(team.MasterUUID, "u2", "MasterUUID set")
    end)
    local inner = report
    report = function() expectEq(rooms, 1, "rooms"); return inner() end
  )");
  ByteWriter w;
  // The leading 1 marks the room as present. Then come room 7, game 2, map 9, port 8000, game
  // index 3, 2 fighters per side, 4 heroes each and 3 fighters to follow.
  w.Byte(1).Int32(7).Int32(2).Int32(9).Int32(8000).Int32(3).Byte(2).Byte(4).Byte(3);
  // Both lengths come before both texts: 2 for "u1" and 12 for "host.example".
  w.Byte(2).Byte(12).Text("u1").Text("host.example");
  ScriptRoomFighter(w, "u1", "Ann", 2);
  ScriptRoomFighter(w, "u2", "Bo", 0);
  // Repeats the UUID of the first fighter on purpose, and must come after it for the dictionary to
  // end up naming "Ann again".
  ScriptRoomFighter(w, "u1", "Ann again", 1);
  Deliver(61500, w);
  EXPECT_EQ(report.Invoke<std::string>(), "");
  EXPECT_EQ(client->DispatchedReplies().at(61500), 1u);
}

// One script subscribes to three events and counts them together, so the final check of 3 catches
// a body that failed to reach its subscription.
TEST_F(FightGameScriptTest, AScriptReadsGamesRankingsAndAGameResult) {
  auto report = Start(R"(
    local seen = 0
    yarv.LegacyHandlers.Register(61510, "onFGGetGames")
    yarv.LegacyHandlers.Register(61511, "onFGGetRankInfo")
    yarv.LegacyHandlers.Register(61512, "onFGNotifyGameFinished")
    client.OnFGGetGames:Add(function(open, person, times, games)
      seen = seen + 1
      expectEq(open, true, "open"); expectEq(person.PointToNextGroup, 25, "PointToNextGroup")
      expectEq(times[1].StartTime, 11, "StartTime"); expectEq(times[1].EndTime, 12, "EndTime")
      local game = games[1]
      expectNone(lacks(game, {"GameID", "LevelLimitation", "MapID", "MaxFighterPerSide", "MaxHeroPerFighter",
        "MaxPvPPoint", "MaxSide", "PvPPoint", "PvPPointCost"}), "GameInfo")
      expectEq(game.PvPPoint, 0, "a negative PvPPoint reads 0")
      game.PvPPoint = 8
      expectEq(game.PvPPoint, 8, "PvPPoint set")
      expectEq(game:ToString(), "游戏5 每阵营3人 每人4个英雄 共2个阵营 使用地图6", "ToString")
    end)
    client.OnFGGetRankInfo:Add(function(start, maxNum, rows)
      seen = seen + 1
      expectEq(maxNum, 1, "maxNum")
      expectNone(lacks(rows[1], {"Name", "PlayCount", "Point", "Rank", "WinCount"}), "RankInfo")
      expectEq(rows[1].Name, "Ann", "Name"); expectEq(rows[1].WinCount, 8, "WinCount")
    end)
    client.OnFGNotifyGameFinished:Add(function(result)
      seen = seen + 1
      expectNone(lacks(result, {"CurGroup", "CurSeasonPoint", "CurSeasonPointChange", "PlayerRecords",
        "PointToNextGroup", "Win"}), "GameResult")
      expectEq(result.CurSeasonPointChange, -8, "CurSeasonPointChange")
      local r = result.PlayerRecords[2]
      expectNone(lacks(r, {"CampID", "Death", "Kills", "UUID"}), "PlayerRecord")
      expectEq(r.Death, 6, "Death"); expectEq(result.PlayerRecords[1].UUID, "u1", "UUID")
    end)
    local inner = report
    report = function() expectEq(seen, 3, "events"); return inner() end
  )");
  ByteWriter games;
  // After the open flag come the number of times, the number of games and three int32 for the
  // person, the last being PointToNextGroup, 25.
  games.Byte(1).Int32(1).Int32(1).Int32(300).Int32(4).Int32(25);
  // The fifth int32 is PvPPoint, sent as -5 so that the script sees the property read 0.
  games.Int32(5).Int32(6).Int32(20).Int32(10).Int32(-5).Int32(100).Byte(3).Byte(4).Byte(2).Byte(0xAA);
  // The times follow the games, although their count came first in the header.
  games.Int32(11).Int32(12);
  Deliver(61510, games);
  // The header gives start 40 and one row. The row puts its name length, 3, ahead of rank 41, 900
  // points, 8 wins and 10 plays, with the name at the end.
  Deliver(61511, ByteWriter().Int32(40).Int32(1).Int32(99).Int32(3).Int32(41).Int32(900).Int32(8).Int32(10).Text("Ann"));
  ByteWriter g;
  g.Byte(1).Byte(0xAA).Byte(2).Int32(120).Int32(-8).Int32(3).Int32(40);
  // Two player records with Death as the third int32, so the second reads 6. Its length byte is 0,
  // so no text follows.
  g.Int32(1).Int32(5).Int32(2).Byte(2).Text("u1").Int32(2).Int32(0).Int32(6).Byte(0);
  Deliver(61512, g);
  EXPECT_EQ(report.Invoke<std::string>(), "");
}

}  // namespace
}  // namespace yarv
