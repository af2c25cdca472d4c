// Multi-player rooms: the room records and their handlers through a client's table.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "legacy/FightGame.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using FG = FightGame;
namespace lc = LegacyClient;

// Checks in C++ how room bodies become records and how the records behave afterwards. A test
// enters a handler by name, adds a lambda to the matching client event, then delivers bytes under
// the id that Enter returned. Lambdas copy what they receive into locals, which the test inspects
// after Deliver. Bodies that cannot be read show up as a missing event plus a logged error, which
// LogHas looks up.
class FightGameTest : public testing::LegacyClientTest {
 protected:
  // Matches a part of the message, so a test can name the record and field without depending on
  // the rest of the wording.
  bool LogHas(const std::string& text) {
    for (const auto& e : Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

// Writes one fighter: two length bytes, int16 level, int32 power, hero count, both texts, then
// five int32 per hero. Card ids run from 100, so a fighter with two heroes has cards 100 and 101.
void RoomFighter(ByteWriter& w, const std::string& uuid, const std::string& name, int16_t level, int32_t power,
             uint8_t heroes) {
  w.Byte(static_cast<uint8_t>(uuid.size())).Byte(static_cast<uint8_t>(name.size())).Int16(level).Int32(power);
  w.Byte(heroes).Text(uuid).Text(name);
  for (uint8_t i = 0; i < heroes; ++i) w.Int32(100 + i).Int32(3).Int32(4).Int32(50).Int32(700);
}

// Room 7 of game 2 on map 9, port 8000, game index 3, 2 per side and 4 heroes each.
void RoomHead(ByteWriter& w, uint8_t fighters, const std::string& master, const std::string& host) {
  // Writes no present flag. The single-room body needs one in front, which its test adds, while
  // the rooms of a list follow each other without it.
  w.Int32(7).Int32(2).Int32(9).Int32(8000).Int32(3).Byte(2).Byte(4).Byte(fighters);
  w.Byte(static_cast<uint8_t>(master.size())).Byte(static_cast<uint8_t>(host.size())).Text(master).Text(host);
}

// Three rows with names of 3, 0 and 2 bytes show that the reader advances by the length of each
// row; a wrong step would spoil the later ranks.
TEST_F(FightGameTest, TheRankingReadsRowCountRowsAndPassesTheCountAsMaxNum) {
  const uint16_t id = Enter("onFGGetRankInfo");
  std::vector<int32_t> heads;
  std::vector<std::vector<FG::RankInfo>> got;
  LegacyEvent<lc::PFGGetRankInfo>(*client).Add(lc::PFGGetRankInfo::Event::Handler::Lambda(
      [&](const int32_t& start, const int32_t& maxNum, const auto& rows) {
        heads.insert(heads.end(), {start, maxNum});
        got.push_back(rows);
      }));
  ByteWriter w;
  w.Int32(40).Int32(3).Int32(99);  // the third header int32 has no effect
  w.Int32(3).Int32(41).Int32(900).Int32(8).Int32(10).Text("Ann");
  // A name length of 0 means no text at all: the next row starts right after PlayCount.
  w.Int32(0).Int32(42).Int32(800).Int32(7).Int32(10);
  w.Int32(2).Int32(43).Int32(700).Int32(6).Int32(11).Text("Bo");
  w.Repeat(0xEE, 5);  // behind the last row: ignored
  Deliver(id, w);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(heads, (std::vector<int32_t>{40, 3}));
  ASSERT_EQ(got[0].size(), 3u);
  EXPECT_EQ(got[0][0].Name, "Ann");
  EXPECT_EQ(got[0][0].Point, 900);
  EXPECT_EQ(got[0][1].Name, "");
  EXPECT_EQ(got[0][2].Rank, 43);
  EXPECT_EQ(got[0][2].PlayCount, 11);
  EXPECT_EQ(got[0][2].Name, "Bo");

  // Removes the 5 trailing bytes and the "o" of "Bo". The length still says 2 with one byte left,
  // so the read fails on the name, the sixth field counting the length byte as the first.
  w.bytes.resize(w.bytes.size() - 6);  // the last name cut
  Deliver(id, w);
  // Still one event: the two complete rows in front of the cut one are not passed on either.
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(LogHas("FightGame.RankInfo field 6 (string)")) << ::testing::PrintToString(Errors());
}

// Follows one room through reading, removal and adding. The list starts as Ann, Bo, Ann again,
// while the dictionary has u1 for the third and u2 for the second.
TEST_F(FightGameTest, ARoomKeepsRepeatedFightersInItsListAndTheLaterInItsDictionary) {
  const uint16_t id = Enter("onFGGetTeam");
  std::vector<std::shared_ptr<FG::TeamInfo>> got;
  LegacyEvent<lc::PFGGetTeam>(*client).Add(
      lc::PFGGetTeam::Event::Handler::Lambda([&](const auto& team) { got.push_back(team); }));
  ByteWriter w;
  w.Byte(1);
  RoomHead(w, 3, "u1", "host.example");
  RoomFighter(w, "u1", "Ann", -1, 500, 2);  // level bytes FF FF
  RoomFighter(w, "u2", "Bo", 30, 600, 0);
  RoomFighter(w, "u1", "Ann again", 31, 700, 1);
  Deliver(id, w);
  Deliver(id, ByteWriter().Byte(2).Repeat(0, 40));  // a present flag other than 1: null

  // The absent room still raises the event, with a null pointer, so subscribers have to check for
  // it.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], nullptr);
  FG::TeamInfo& team = *got[0];
  EXPECT_EQ(team.TeamIndex, 7);
  EXPECT_EQ(team.Hostport, 8000);
  EXPECT_EQ(team.GameIndex, 3);
  EXPECT_EQ(team.MaxHeroPerFigther, 4);
  EXPECT_EQ(team.MasterUUID, "u1");
  EXPECT_EQ(team.Hostname, "host.example");
  ASSERT_EQ(team.Fighters.size(), 3u);
  EXPECT_EQ(team.Fighters[0]->Level, -1);
  ASSERT_EQ(team.Fighters[0]->Cards.size(), 2u);
  EXPECT_EQ(team.Fighters[0]->Cards[1].CardID, 101);
  EXPECT_EQ(team.Fighters[0]->Cards[1].BattlePoint, 700);
  ASSERT_EQ(team.FightersByUUID.size(), 2u);
  // Compares pointers: the list and the dictionary share one fighter object, so a change made
  // through either is seen in both.
  EXPECT_EQ(team.FightersByUUID.at("u1"), team.Fighters[2]) << "the later fighter of a UUID";
  EXPECT_EQ(team.ToString(), "游戏2 房间7 人数3/2");

  team.removeFighter("nobody");
  EXPECT_EQ(team.Fighters.size(), 3u);
  EXPECT_EQ(team.FightersByUUID.size(), 2u);
  // Kept for an identity check after the removal. Both Anns carry the UUID u1, so comparing UUIDs
  // could not tell which one stayed.
  const auto first = team.Fighters[0];
  team.removeFighter("u1");  // takes the fighter the dictionary names; the earlier one stays
  EXPECT_EQ(team.Fighters.size(), 2u);
  EXPECT_EQ(team.Fighters[0], first);
  EXPECT_EQ(team.FightersByUUID.count("u1"), 0u);
  auto joined = std::make_shared<FG::FighterInfo>();
  joined->UUID = "u3";
  team.addFighter(joined);
  team.addFighter(nullptr);  // logged, nothing changes
  EXPECT_EQ(team.Fighters.back(), joined);
  EXPECT_EQ(team.FightersByUUID.at("u3"), joined);
  // Two fighters were left after the removal and one joined; the null added nothing.
  EXPECT_EQ(team.Fighters.size(), 3u);
  EXPECT_TRUE(LogHas("FightGame.TeamInfo.addFighter"));
  EXPECT_EQ(FG::CardInfo().CardID, -1) << "an empty slot";
}

// The two bodies cover opposite cases: two times without games, then one of each. The second would
// read wrong values if times were taken before games.
TEST_F(FightGameTest, TheGameListReadsGamesBeforeTimesAndKeepsPvPPointAtZeroOrMore) {
  const uint16_t id = Enter("onFGGetGames");
  struct Games {
    bool open;
    std::shared_ptr<FG::PersonInfo> person;
    std::vector<FG::OpenTime> times;
    std::vector<std::shared_ptr<FG::GameInfo>> games;
  };
  std::vector<Games> got;
  LegacyEvent<lc::PFGGetGames>(*client).Add(lc::PFGGetGames::Event::Handler::Lambda(
      [&](const bool& open, const auto& person, const auto& times, const auto& games) {
        got.push_back({open, person, times, games});
      }));
  ByteWriter noGames;
  // Open flag, 2 times, 0 games, then the person's 300, 4 and 25. With no games, the times start
  // directly behind the person.
  noGames.Byte(1).Int32(2).Int32(0).Int32(300).Int32(4).Int32(25);
  noGames.Int32(1000).Int32(2000).Int32(3000).Int32(4000);
  Deliver(id, noGames);
  ByteWriter oneEach;
  // The flag is 2, which reads as false rather than as any nonzero value.
  oneEach.Byte(2).Int32(1).Int32(1).Int32(0).Int32(0).Int32(0);
  oneEach.Int32(5).Int32(6).Int32(20).Int32(10).Int32(-5).Int32(100).Byte(3).Byte(4).Byte(2).Byte(0xAA);
  oneEach.Int32(11).Int32(12);
  Deliver(id, oneEach);

  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got[0].open);
  EXPECT_EQ(got[0].person->PvPSeasonPoint, 300);
  EXPECT_EQ(got[0].person->PointToNextGroup, 25);
  ASSERT_EQ(got[0].times.size(), 2u);
  EXPECT_EQ(got[0].times[0].StartTime, 1000);
  EXPECT_EQ(got[0].times[1].EndTime, 4000);
  EXPECT_TRUE(got[0].games.empty());
  EXPECT_FALSE(got[1].open) << "a flag is true only for 1";
  ASSERT_EQ(got[1].games.size(), 1u);
  ASSERT_EQ(got[1].times.size(), 1u);
  EXPECT_EQ(got[1].times[0].StartTime, 11);
  FG::GameInfo& game = *got[1].games[0];
  EXPECT_EQ(game.MaxPvPPoint, 100);
  EXPECT_EQ(game.MaxSide, 2);
  EXPECT_TRUE(game.Rewards.empty());
  // Must come before the first PvPPoint() call. Reading the body keeps the raw -5, and the getter
  // both returns 0 and writes it back, so a later look at the field would find 0.
  EXPECT_EQ(game.mPvPPoint, -5);
  EXPECT_EQ(game.PvPPoint(), 0);
  EXPECT_EQ(game.mPvPPoint, 0) << "the read stores 0";
  game.SetPvPPoint(-1);
  EXPECT_EQ(game.PvPPoint(), 0);
  game.SetPvPPoint(8);
  EXPECT_EQ(game.PvPPoint(), 8);
  EXPECT_EQ(game.ToString(), "游戏5 每阵营3人 每人4个英雄 共2个阵营 使用地图6");
}

// Body order and event order differ for several notices. The strings in seen are built from event
// arguments, so two swapped values show up in the final comparison.
TEST_F(FightGameTest, NoticesReadTheirFieldsInBodyOrderAndPassThemInEventOrder) {
  const uint16_t queued = Enter("onFGNotifyQueuingFinished");
  const uint16_t card = Enter("onFGNotifyCardChanged");
  const uint16_t teams = Enter("onFGGetTeams");
  const uint16_t finished = Enter("onFGNotifyGameFinished");
  std::vector<std::string> seen;
  LegacyEvent<lc::PFGNotifyQueuingFinished>(*client).Add(lc::PFGNotifyQueuingFinished::Event::Handler::Lambda(
      [&](const bool& ok, const int32_t& gameIndex, const std::string& host, const int32_t& port) {
        seen.push_back(std::to_string(ok) + " " + std::to_string(gameIndex) + " " + host + " " + std::to_string(port));
      }));
  LegacyEvent<lc::PFGNotifyCardChanged>(*client).Add(lc::PFGNotifyCardChanged::Event::Handler::Lambda(
      [&](const std::string& uuid, const int32_t& slot, const auto& c) {
        seen.push_back(uuid + " " + std::to_string(slot) + " " + std::to_string(c->CardID) + " " +
                       std::to_string(c->BattlePoint));
      }));
  LegacyEvent<lc::PFGGetTeams>(*client).Add(lc::PFGGetTeams::Event::Handler::Lambda(
      [&](const int32_t& cur, const int32_t& maxNum, const auto& list) {
        // Takes the second room, which is right only if the reader passed the first one, a room
        // with no fighters and empty texts.
        seen.push_back(std::to_string(cur) + " " + std::to_string(maxNum) + " " + std::to_string(list.size()) + " " +
                       list[1]->Fighters[0]->Name);
      }));
  std::shared_ptr<FG::GameResult> result;
  LegacyEvent<lc::PFGNotifyGameFinished>(*client).Add(
      lc::PFGNotifyGameFinished::Event::Handler::Lambda([&](const auto& r) { result = r; }));

  // The body has the flag, host length 5, port 9001, game index 12 and the host. The event passes
  // flag, index, host, port, giving "1 12 hostA 9001".
  Deliver(queued, ByteWriter().Byte(1).Byte(5).Int32(9001).Int32(12).Text("hostA"));
  // Slot 200 is above 127, so it comes out as 200 only if the byte is read as unsigned. The card's
  // last int32, 4, is its BattlePoint.
  Deliver(card, ByteWriter().Byte(2).Byte(200).Text("u9").Int32(55).Int32(1).Int32(2).Int32(3).Int32(4));
  ByteWriter t;
  // Here the second int32 counts the rooms and the third is maxNum, giving "1 50 2 Cy". In the
  // ranking body the second value serves as both.
  t.Int32(1).Int32(2).Int32(50);
  RoomHead(t, 0, "", "");
  RoomHead(t, 1, "m", "h");
  RoomFighter(t, "m", "Cy", 1, 2, 0);
  Deliver(teams, t);
  ByteWriter g;
  g.Byte(1).Byte(0xAA).Byte(2).Int32(120).Int32(-8).Int32(3).Int32(40);
  g.Int32(1).Int32(5).Int32(2).Byte(2).Text("u1").Int32(2).Int32(0).Int32(6).Byte(0);
  Deliver(finished, g);

  EXPECT_EQ(seen, (std::vector<std::string>{"1 12 hostA 9001", "u9 200 55 4", "1 50 2 Cy"}));
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->Win);
  EXPECT_EQ(result->CurSeasonPointChange, -8);
  ASSERT_EQ(result->PlayerRecords.size(), 2u);
  EXPECT_EQ(result->PlayerRecords[0].UUID, "u1");
  EXPECT_EQ(result->PlayerRecords[1].Death, 6);
  EXPECT_EQ(result->PlayerRecords[1].UUID, "");
}

// Calls the readers directly, without the client, so the exception reaches the test instead of
// ending up in the error log.
TEST_F(FightGameTest, EveryRoomHandlerFailsOnABodyShorterThanItsLayout) {
  const std::vector<uint8_t> idOnly{0x10, 0x00};
  for (const LegacyHandlerRow& row : lc::FightGameHandlers()) {
    // Empty must be false for these rows, since each of their layouts has something to read.
    EXPECT_FALSE(row.Empty) << row.Name;
    EXPECT_THROW(row.Read(idOnly), LegacyReadError) << row.Name;
  }
  // Pins the table size, as the loop alone would also pass on a table that had lost rows or had
  // none.
  EXPECT_EQ(lc::FightGameHandlers().size(), 21u);
}

}  // namespace
}  // namespace yarv
