// The duel ladder and its knockout tournament as scripts reach them: names, and the records of
// bodies delivered through the client to a script's subscriptions, null lists included.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/Raveruvor.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/legacy/LegacyScript.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using RV = Raveruvor;

// Runs Lua chunks that subscribe to the duel ladder's and tournament's events, delivers hand-built
// bodies, and then asks the chunk for its list of failed checks. Start puts the shared helpers in
// front of the body, binds the client and one extra argument, and answers the chunk's report
// function. That function shares the failure list with the handlers, so checks made during a
// delivery show up when it is called at the end. An empty answer means that no check failed.
class RaveruvorScriptTest : public testing::LegacyClientTest {
 protected:
  void SetUp() override {
    LegacyClientTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  // Runs `body` (which gets `client` and one more argument `a`) after the helpers; answers its
  // report function, to be called once the bodies are delivered.
  template <class A = int32_t>
  engine::lua::Function Start(const std::string& body, const A& a = {}) {
    // report is named only at the very end, so a body that has assigned a wrapper to it gets the
    // wrapper returned. The two longer tests use this to add checks that must wait for the
    // deliveries.
    const std::string chunk =
        std::string(testing::kLegacyScriptHelpers) + "local client, a = ...\n" + body + "\nreturn report";
    return env.Load(chunk, "duels").Invoke<engine::lua::Function>(client.get(), a);
  }

  engine::lua::Env env;
};

// A member is five int32, 20 bytes, with the ID first.
void ScriptTeamMember(ByteWriter& w, int32_t id) { w.Int32(id).Int32(1).Int32(2).Int32(3).Int32(4); }
// A bracket place holding a player with `heroes` team members.
void ScriptBracketPlace(ByteWriter& w, int32_t head, uint8_t heroes) {
  // The texts follow the hero count, and the members come behind the texts. With one hero a place
  // takes 4 + 16 + 1 + 3 + 20 = 44 bytes.
  w.Byte(2).Byte(1).Byte(2).Byte(1).Int32(head).Int32(30).Int32(900).Int32(5).Byte(heroes).Text("u").Text("Nn");
  // Members are numbered from 70, which the scripts below look for as the first member's ID.
  for (uint8_t i = 0; i < heroes; ++i) ScriptTeamMember(w, 70 + i);
}

TEST_F(RaveruvorScriptTest, EveryHolderRecordAndEnumerationResolves) {
  // Nothing is delivered here, so the report is called at once. The 17 handlers take the ids 62000
  // to 62016. The event list has 15 names: it leaves out those of onGetRaveruvorFightingLog and
  // onSetRaveruvorKnockoutMatchTeam.
  EXPECT_EQ(Start(R"(
    expectNone(unresolved({"Raveruvor", "Raveruvor.enumChallengeState", "Raveruvor.enumRewardState",
      "Raveruvor.enumRaveruvorErr", "Raveruvor.RaveruvorPeriod", "Raveruvor.enumKnockmatchRewardType",
      "Raveruvor.TeamMemBaseInfo", "Raveruvor.RaveruvorInfo", "Raveruvor.RaveruvorChallengeTeamInfo",
      "Raveruvor.MsgFinishFighting", "Raveruvor.MsgRaveruvorRewardInfo", "Raveruvor.RaveruvorRank",
      "Raveruvor.MsgKnockmatchBaseInfo", "Raveruvor.KnockmatchPlayerInfo", "Raveruvor.KnockMatchPlayerInfos",
      "Raveruvor.KnockoutMatchLotteryLog", "Raveruvor.GuessingConfig"}), "names")
    expectNone(unregistrable(62000, {"onFinishRaveruvorFighting", "onGetRaveruvorFightingLog", "onGetRaveruvorInfo",
      "onGetRaveruvorRank", "onGetRaveruvorScoreReward", "onGetRaveruvorScoreRewardInfos",
      "onRushRaveruvorChallengeTeams", "onSetRaveruvorDefenseTeam", "onStartRaveruvorFighting",
      "onUpdateRaveruvorRankPos", "onBetRaveruvorKnockoutMatch", "onGetRaveruvorKnockoutMatchBetConfig",
      "onGetRaveruvorKnockoutMatchGroupInfo", "onGetRaveruvorKnockoutMatchInfo",
      "onGetRaveruvorKnockoutMatchLotteryLog", "onGetRaveruvorKnockoutMatchRewards",
      "onSetRaveruvorKnockoutMatchTeam"}), "handlers")
    expectNone(noEvent(client, {"OnFinishRaveruvorFighting", "OnGetRaveruvorInfo", "OnGetRaveruvorRank",
      "OnGetRaveruvorScoreReward", "OnGetRaveruvorScoreRewardInfos", "OnRushRaveruvorChallengeTeams",
      "OnSetRaveruvorDefenseTeam", "OnStartRaveruvorFighting", "OnUpdateRaveruvorRankPos",
      "OnBetRaveruvorKnockoutMatch", "OnGetRaveruvorKnockoutMatchBetConfig", "OnGetRaveruvorKnockoutMatchGroupInfo",
      "OnGetRaveruvorKnockoutMatchInfo", "OnGetRaveruvorKnockoutMatchLotteryLog",
      "OnGetRaveruvorKnockoutMatchRewards"}), "client events")
    local E = yarv.Raveruvor.enumRaveruvorErr
    expectEq(E.Err_Unknow, 0, "Err_Unknow"); expectEq(E.Err_OK, 1, "Err_OK")
    expectEq(E.Err_NotEnouthActorInEmbattle, 20, "Err_NotEnouthActorInEmbattle")
    expectEq(yarv.Raveruvor.enumChallengeState.CS_Un, 2, "CS_Un")
    expectEq(yarv.Raveruvor.enumRewardState.RS_GETTED, 2, "RS_GETTED")
    expectEq(yarv.Raveruvor.RaveruvorPeriod.SixteenToEigthCombat, 2, "SixteenToEigthCombat")
    expectEq(yarv.Raveruvor.RaveruvorPeriod.TwoToOneCombat, 8, "TwoToOneCombat")
    expectEq(yarv.Raveruvor.enumKnockmatchRewardType.KRT_One, 5, "KRT_One")
  )").Invoke<std::string>(),
            "");
}

TEST_F(RaveruvorScriptTest, AScriptReadsTheLadderWithItsNullAndEmptyLists) {
  // The info handler only stores its arguments, nulls included, and the wrapped report compares
  // the three replies by position, so the order of the deliveries below matters. Checking their
  // number first also catches a reply that never arrived.
  auto report = Start(R"(
    local infos = {}
    yarv.LegacyHandlers.Register(61600, "onGetRaveruvorInfo")
    yarv.LegacyHandlers.Register(61601, "onGetRaveruvorScoreRewardInfos")
    yarv.LegacyHandlers.Register(61602, "onGetRaveruvorRank")
    client.OnGetRaveruvorInfo:Add(function(result, info, team, challengeList)
      infos[#infos + 1] = {result = result, info = info, team = team, list = challengeList}
    end)
    client.OnGetRaveruvorScoreRewardInfos:Add(function(score, list)
      expectEq(score, 880, "score")
      expectNone(lacks(list[1], {"Para", "State"}), "MsgRaveruvorRewardInfo")
      expectEq(list[1].State, yarv.Raveruvor.enumRewardState.RS_GETTED, "State"); expectEq(list[2].Para, 200, "Para")
    end)
    client.OnGetRaveruvorRank:Add(function(list)
      expectNone(lacks(list[1], {"HeadID", "Level", "Name", "Power", "Rank", "Score", "SeverID", "UUID"}),
        "RaveruvorRank")
      expectEq(list[1].UUID, "", "UUID"); expectEq(list[1].SeverID, 6, "SeverID")
    end)
    local inner = report
    report = function()
      expectEq(#infos, 3, "ladder replies")
      local empty, failed, full = infos[1], infos[2], infos[3]
      expectNone(lacks(empty.info, {"CurTimes", "MaxTimes", "Rank"}), "RaveruvorInfo")
      expectEq(empty.info.Rank, 5, "Rank"); expectEq(empty.info.MaxTimes, 10, "MaxTimes")
      expectEq(type(empty.team), "table", "empty team list"); expectEq(#empty.team, 0, "no team")
      expectEq(#empty.list, 0, "no opponents")
      expectEq(failed.result, 3, "failed result")
      check(failed.info == nil and failed.team == nil and failed.list == nil, "nulls for a failure")
      expectEq(full.team[2].ID, 102, "team member")
      expectNone(lacks(full.team[1], {"ID", "Type", "Star", "Quality", "Level"}), "TeamMemBaseInfo")
      local foe = full.list[1]
      expectNone(lacks(foe, {"ChallengeState", "HeadID", "Level", "Name", "Power", "ServerID", "UUID"}),
        "RaveruvorChallengeTeamInfo")
      expectEq(foe.ChallengeState, yarv.Raveruvor.enumChallengeState.CS_Un, "ChallengeState")
      expectEq(foe.UUID, "abc", "UUID"); expectEq(foe.ServerID, 14, "ServerID")
      return inner()
    end
  )");
  // A good result with both counts 0: the script must get empty tables, not nil, for the team and
  // the opponents.
  Deliver(61600, ByteWriter().Byte(1).Int32(5).Int32(2).Int32(10).Byte(1).Byte(0).Byte(0));
  // Result 3 is a failure, so info, team and list must all be nil whatever stands behind it; the
  // 0xFF filler would show up as values if it were read.
  Deliver(61600, ByteWriter().Byte(3).Repeat(0xFF, 30));
  ByteWriter full;
  // The last byte is the team count; the opponents' own count comes only after the two members.
  full.Byte(1).Int32(6).Int32(3).Int32(10).Byte(0).Byte(2);
  ScriptTeamMember(full, 101);
  ScriptTeamMember(full, 102);
  // One opponent follows: the two text lengths of 3, then state 2, which is CS_Un. Of the four
  // int32 the last, 14, is the ServerID.
  full.Byte(1).Byte(3).Byte(3).Byte(2).Int32(11).Int32(12).Int32(13).Int32(14).Text("abc").Text("Ann");
  Deliver(61600, full);
  // Each entry is 6 bytes: an int32, the state and one byte that is passed over. If the 0xAA were
  // not skipped, the second Para would not read 200.
  Deliver(61601, ByteWriter().Int32(880).Byte(2).Int32(100).Byte(2).Byte(0xAA).Int32(200).Byte(0).Byte(0xAA));
  // The first text length is 0, so UUID must reach the script as an empty text rather than nil.
  // SeverID is the last of the six int32.
  Deliver(61602, ByteWriter().Byte(1).Byte(0).Byte(3).Int32(1).Int32(2).Int32(3).Int32(4).Int32(5).Int32(6).Text("Cyd"));
  EXPECT_EQ(report.Invoke<std::string>(), "");
}

TEST_F(RaveruvorScriptTest, AScriptReadsTheTournamentAndABracket) {
  ByteWriter bracket;
  // Twenty places fill the rounds in body order: 0 to 15 go to SixteenToEight and 16 to 19 to
  // EightToFour, which leaves the last two rounds empty.
  bracket.Byte(20);
  for (int i = 0; i < 20; ++i) {
    // Odd places hold a player whose HeadID is the place number, even ones are a single 0 byte.
    // Lua counts from 1, so EightToFour[4] is place 19 and SixteenToEight[2] is place 1.
    if (i % 2) {
      ScriptBracketPlace(bracket, i, 1);
    } else {
      bracket.Byte(0);
    }
  }
  int32_t offset = 0;
  // The bracket is read directly rather than delivered, and goes to the script as the argument a.
  auto places = std::make_shared<RV::KnockMatchPlayerInfos>(layout::Read<RV::KnockMatchPlayerInfos>(bracket.bytes, offset));
  // The bracket checks run while the chunk loads and the others as events arrive, all into one
  // failure list. seen must reach 3, since a handler that never ran would otherwise leave no
  // trace.
  auto report = Start(R"(
    local seen = 0
    yarv.LegacyHandlers.Register(61610, "onGetRaveruvorKnockoutMatchInfo")
    yarv.LegacyHandlers.Register(61611, "onGetRaveruvorKnockoutMatchGroupInfo")
    yarv.LegacyHandlers.Register(61612, "onGetRaveruvorKnockoutMatchLotteryLog")
    client.OnGetRaveruvorKnockoutMatchInfo:Add(function(result, base)
      seen = seen + 1
      expectNone(lacks(base, {"IsPlayer", "MarkList", "OffsetTime", "Period"}), "MsgKnockmatchBaseInfo")
      expectEq(base.IsPlayer, false, "a first byte of 2"); expectEq(base.OffsetTime, -30, "OffsetTime")
      expectEq(base.Period, yarv.Raveruvor.RaveruvorPeriod.FourToTwoCombat, "Period")
      expectEq(#base.MarkList, 3, "marks"); expectEq(base.MarkList[2], 255, "mark")
      base.OffsetTime = 7
      expectEq(base.OffsetTime, 7, "OffsetTime set")
    end)
    client.OnGetRaveruvorKnockoutMatchGroupInfo:Add(function(result, groupID, players)
      seen = seen + 1
      expectEq(result, 1, "result"); expectEq(groupID, 4, "groupID")
      expectEq(players[1].IsPlayer, false, "empty place")
      check(players[1].UUID == nil and players[1].TeamMems == nil, "an empty place has no texts or team")
      local p = players[2]
      expectNone(lacks(p, {"HeadID", "IsPlayer", "Level", "Name", "Power", "Result", "ServerID", "TeamMems",
        "UUID"}), "KnockmatchPlayerInfo")
      expectEq(p.HeadID, 8, "HeadID"); expectEq(#p.TeamMems, 1, "team"); expectEq(p.TeamMems[1].ID, 70, "member")
    end)
    client.OnGetRaveruvorKnockoutMatchLotteryLog:Add(function(list)
      seen = seen + 1
      expectNone(lacks(list[1], {"ChallengeState", "GroupID", "HeadID", "Level", "LogTime", "Name", "Type",
        "UUID"}), "KnockoutMatchLotteryLog")
      expectEq(list[1].GroupID, 4, "GroupID"); expectEq(list[1].LogTime, 99, "LogTime"); expectEq(list[1].Name, "Y", "Name")
    end)
    local bracket = a
    expectEq(#bracket.SixteenToEight, 16, "SixteenToEight"); expectEq(#bracket.EightToFour, 4, "EightToFour")
    expectEq(#bracket.FourToTwo, 0, "FourToTwo"); expectEq(#bracket.TwoToOne, 0, "TwoToOne")
    expectEq(bracket.EightToFour[4].HeadID, 19, "body order")
    expectEq(bracket.SixteenToEight[2].TeamMems[1].ID, 70, "a place's team")
    local inner = report
    report = function() expectEq(seen, 3, "events"); return inner() end
  )", places);
  // Result 1 is followed by the IsPlayer byte 2, which must read false as only 1 is true. The
  // period 6, the offset -30 and three marks come next; the mark 0xFF stays 255.
  Deliver(61610, ByteWriter().Byte(1).Byte(2).Byte(6).Int32(-30).Byte(3).Byte(1).Byte(0xFF).Byte(0));
  ByteWriter g;
  // The body has the group 4 before the result 1, while the event passes the result first. Two
  // places follow, the first an empty one of a single 0 byte.
  g.Byte(4).Byte(1).Byte(2).Byte(0);
  ScriptBracketPlace(g, 8, 1);
  Deliver(61611, g);
  // The two texts have length 1 each and stand side by side, so "xY" splits into the UUID "x" and
  // the Name "Y".
  Deliver(61612, ByteWriter().Byte(1).Byte(1).Byte(1).Byte(0).Byte(2).Byte(4).Int32(99).Int32(20).Int32(3).Text("xY"));
  EXPECT_EQ(report.Invoke<std::string>(), "");
}

}  // namespace
}  // namespace yarv
