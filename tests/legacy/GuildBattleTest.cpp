// The guild battle: the battle's body by period with both sides strongest first, a player's
// optional best fights, the signed offset count, and the handlers' result tests and offsets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "legacy/GuildBattle.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
namespace lc = LegacyClient;
using GuildResult = GuildSystem::Result;
using GB = GuildBattle;

// Builds message bodies by hand with ByteWriter and checks what the record readers and the message
// handlers make of them. The record tests call layout::Read with an offset that the reader moves
// forward, so the final offset shows how many bytes a body took. The handler tests obtain a
// message number from Enter, add lambdas to the client's events, pass bodies to Deliver and then
// compare what the lambdas collected. Lambdas must be added before the first Deliver, since they
// gather results as the messages arrive.
class GuildBattleTest : public testing::LegacyClientTest {};

// Writes one player: seven 32-bit values, two bytes, the two text lengths with another byte after
// them, then the texts. That is 33 fixed bytes plus the texts, so "weak" takes 33 + 2 + 4 = 39.
// The first length must stay 2 to match "id", and a name must fit a one-byte length. Power comes
// first and is what the sorting test varies.
ByteWriter& PlayerBytes(ByteWriter& w, int32_t power, std::string_view name) {
  w.Int32(power).Int32(1).Int32(2).Int32(3).Int32(4).Int32(5).Int32(60).Byte(1).Byte(9);
  return w.Byte(2).Byte(static_cast<uint8_t>(name.size())).Byte(3).Text("id").Text(name);
}

// Keeps the list's order, so comparing the result checks the sorting as well as the content.
std::vector<std::string> PlayerNames(const std::vector<GB::GuildPlayerBaseInfo>& players) {
  std::vector<std::string> names;
  for (const auto& p : players) names.push_back(p.Name);
  return names;
}

// Periods 0, 2 and 9 stop after the period byte and the time, while period 1 reads one more byte
// as the sign-up flag. The offset starts at 2, past the message number, so the ends are 2 + 1 + 4
// = 7 and, for period 1, 8.
TEST_F(GuildBattleTest, TheBattleBodyDependsOnItsPeriod) {
  struct Case {
    uint8_t period;
    std::vector<uint8_t> tail;
    int32_t end;  // message offset after the record
    bool signedUp;
  };
  // The tails hold more than the reader should take, so a body read too far shows up as a wrong
  // end offset. For period 1 a flag of 2 gives false and a flag of 1 gives true, which is stricter
  // than the flags that accept a non-zero byte. The trailing 7 in the last case stays unread.
  const std::vector<Case> cases = {
      {2, {1, 1, 1}, 7, false}, {0, {1}, 7, false}, {9, {1}, 7, false}, {1, {2}, 8, false}, {1, {1, 7}, 8, true},
  };
  for (const Case& c : cases) {
    ByteWriter w;
    w.Byte(0x34).Byte(0x12).Byte(c.period).Int32(1234);
    w.bytes.insert(w.bytes.end(), c.tail.begin(), c.tail.end());
    int32_t offset = 2;
    const auto info = layout::Read<GB::GuildBattleInfo>(w.bytes, offset);
    EXPECT_EQ(offset, c.end) << int(c.period);
    EXPECT_EQ(info.NextPeriodTime, 1234);
    EXPECT_EQ(info.SignedUp, c.signedUp) << int(c.period);
    EXPECT_TRUE(info.MyselfPlayerList.empty() && info.HostilePlayerList.empty());
    EXPECT_EQ(info.HostileGuild, nullptr);
  }
  ByteWriter cut;
  // The body ends at offset 7, exactly where period 1 looks for its flag, so the read must throw
  // instead of taking the flag as false.
  cut.Byte(0).Byte(0).Byte(1).Int32(5);  // period 1 without its flag
  int32_t offset = 2;
  EXPECT_THROW((void)layout::Read<GB::GuildBattleInfo>(cut.bytes, offset), LegacyReadError);
}

// Players arrive in arbitrary order and must come out by falling power. The two players of 300
// keep their body order, so the sort has to be stable, and the player of -5 comes last because
// power compares as a signed number.
TEST_F(GuildBattleTest, BothSidesAreSortedStrongestFirstKeepingBodyOrderAmongEqualPowers) {
  ByteWriter w;
  // After the period and time come the guild's own points, 500, and a one-byte player count that
  // must match the PlayerBytes calls below.
  w.Byte(0).Byte(0).Byte(4).Int32(99).Int32(500).Byte(4);
  PlayerBytes(w, 100, "weak");
  PlayerBytes(w, 300, "first300");
  PlayerBytes(w, -5, "negative");
  PlayerBytes(w, 300, "second300");
  w.Byte(0).Byte(0xAB);  // no hostile guild: the byte after the flag is not read
  int32_t offset = 2;
  const auto info = layout::Read<GB::GuildBattleInfo>(w.bytes, offset);
  // One byte less than the whole body, because 0xAB is left over.
  EXPECT_EQ(offset, static_cast<int32_t>(w.bytes.size()) - 1);
  EXPECT_EQ(info.MyselfPoint, 500);
  EXPECT_EQ(PlayerNames(info.MyselfPlayerList), (std::vector<std::string>{"first300", "second300", "weak", "negative"}));
  EXPECT_FALSE(info.ISHostileGuild);
  EXPECT_EQ(info.HostileGuild, nullptr);
  EXPECT_TRUE(info.MyselfPlayerList[0].IsFight) << "true for any non-zero byte";

  ByteWriter h;
  h.Byte(0).Byte(0).Byte(3).Int32(99).Int32(500).Byte(1);
  PlayerBytes(h, 7, "own");
  // A flag of 2 is enough for a hostile guild to be read. Its server number, a second 32-bit value
  // and three text lengths come before the texts, and the hostile player count follows the texts,
  // not the lengths.
  h.Byte(2).Int32(8).Int32(900).Byte(2).Byte(4).Byte(3).Text("g1").Text("Wolf").Text("S12").Byte(2);
  PlayerBytes(h, 10, "ten");
  PlayerBytes(h, 20, "twenty");
  offset = 2;
  const auto hostile = layout::Read<GB::GuildBattleInfo>(h.bytes, offset);
  EXPECT_EQ(offset, static_cast<int32_t>(h.bytes.size()));
  ASSERT_NE(hostile.HostileGuild, nullptr);
  EXPECT_EQ(hostile.HostileGuild->ServerID, 8);
  EXPECT_EQ(hostile.HostileGuild->Name, "Wolf");
  EXPECT_EQ(hostile.HostileGuild->ServerName, "S12");
  EXPECT_EQ(PlayerNames(hostile.HostilePlayerList), (std::vector<std::string>{"twenty", "ten"}));

  GB::GuildPlayerBaseInfo a, b;
  a.Power = 5;
  b.Power = 3;
  // The comparison answers -1 when its first argument is stronger, which puts higher powers in
  // front. Equal powers must answer 0, or the order among equals would no longer follow the body.
  EXPECT_EQ(GB::GuildPlayerBaseInfo::sort(a, b), -1);
  EXPECT_EQ(GB::GuildPlayerBaseInfo::sort(b, a), 1);
  EXPECT_EQ(GB::GuildPlayerBaseInfo::sort(a, a), 0);
}

// Writes 20 bytes per member, with IDs counting up from 100. The count itself is not written here:
// the caller has to put it into the record at the proper place.
ByteWriter& TeamBytes(ByteWriter& w, int count) {
  for (int i = 0; i < count; ++i) w.Int32(100 + i).Int32(1).Int32(5).Int32(3).Int32(40);
  return w;
}

// The header's single zero byte withholds the first best fight, so the second team follows the
// first one directly. A reader that expected a fight there would take the second team's bytes for
// it, and the end offset and team sizes would no longer match.
TEST_F(GuildBattleTest, ABestFightFollowsATeamOnlyWhenItsByteIsNotZero) {
  ByteWriter w;
  w.Byte(2).Byte(3).Byte(1).Byte(4).Byte(2).Byte(1).Byte(0).Byte(2).Byte(5).Int32(1000).Int32(2000);
  w.Text("p9").Text("Kay");
  TeamBytes(w, 1);
  TeamBytes(w, 2);
  // A best fight has its own layout: time used, two bytes, the name, and only then the one-byte
  // count of the members that follow.
  w.Int32(75).Byte(3).Byte(3).Text("Zed").Byte(1);
  TeamBytes(w, 1);
  int32_t offset = 0;
  const auto d = layout::Read<GB::GuildBattlePlayerDetailInfo>(w.bytes, offset);
  EXPECT_EQ(offset, static_cast<int32_t>(w.bytes.size()));
  EXPECT_EQ(d.UUID, "p9");
  EXPECT_EQ(d.Name, "Kay");
  EXPECT_EQ(d.CanAttackNum, 2);
  EXPECT_EQ(d.TeamPowerTwo, 2000);
  EXPECT_EQ(d.DefenseTeamOne.size(), 1u);
  EXPECT_EQ(d.BestCombatOne, nullptr);
  ASSERT_EQ(d.DefenseTeamTwo.size(), 2u);
  // The second member written by TeamBytes has ID 100 + 1.
  EXPECT_EQ(d.DefenseTeamTwo[1].ID, 101);
  ASSERT_NE(d.BestCombatTwo, nullptr);
  EXPECT_EQ(d.BestCombatTwo->UseTime, 75);
  EXPECT_EQ(d.BestCombatTwo->Name, "Zed");
  EXPECT_EQ(d.BestCombatTwo->ListMem.size(), 1u);
}

// The same byte value reads differently by position: 0xFF is 255 as the extra points but -1 as the
// final offset count. The cases cover both ends of a signed byte, 0x80 as -128 and 0x7F as 127.
// Three 32-bit values and five bytes make the 17 bytes expected.
TEST_F(GuildBattleTest, AnAttacksOffsetCountIsSignedAndItsOtherBytesAreNot) {
  for (const auto& [last, offsetCount] : std::vector<std::pair<uint8_t, int32_t>>{
           {0xFF, -1}, {0x80, -128}, {0x7F, 127}, {0, 0}}) {
    ByteWriter w;
    w.Int32(3).Int32(10).Int32(25).Byte(0xFF).Byte(1).Byte(2).Byte(3).Byte(last);
    int32_t offset = 0;
    const auto r = layout::Read<GB::GuildBattleFightResult>(w.bytes, offset);
    EXPECT_EQ(offset, 17);
    EXPECT_EQ(r.OffsetCount, offsetCount) << int(last);
    EXPECT_EQ(r.ExtraPoint, 255);
    EXPECT_EQ(r.NextTitle, 3);
  }
}

TEST_F(GuildBattleTest, HandlersPassRecordsOnlyForResultOk) {
  const uint16_t start = Enter("onStartGuildBattleFighting");
  const uint16_t look = Enter("onGuildBattleLookPlayerDetailInfo");
  const uint16_t finish = Enter("onFinishGuildBattleFighting");
  const uint16_t reward = Enter("onGetGuildBattleReward");
  using Started = std::tuple<GuildResult, int32_t, std::string>;
  std::vector<Started> starts;
  LegacyEvent<lc::PStartGuildBattleFighting>(*client).Add(lc::PStartGuildBattleFighting::Event::Handler::Lambda(
      [&](const GuildResult& r, const int32_t& team, const std::shared_ptr<PVPBattleData>& data) {
        // A null pointer is recorded as "<null>", so one comparison covers both the result and
        // whether data came with it.
        starts.emplace_back(r, team, data ? data->UUID : "<null>");
      }));
  std::vector<GuildResult> looks;
  LegacyEvent<lc::PGuildBattleLookPlayerDetailInfo>(*client).Add(
      lc::PGuildBattleLookPlayerDetailInfo::Event::Handler::Lambda(
          [&](const GuildResult& r, const auto& d) {
            // This event is raised just for a successful look, so its record must be present; the
            // other three handlers also report failures, with a null record.
            EXPECT_NE(d, nullptr);
            looks.push_back(r);
          }));
  std::vector<std::pair<GuildResult, bool>> finishes;
  LegacyEvent<lc::PFinishGuildBattleFighting>(*client).Add(lc::PFinishGuildBattleFighting::Event::Handler::Lambda(
      [&](const GuildResult& r, const auto& f) { finishes.emplace_back(r, f != nullptr); }));
  std::vector<std::pair<GuildResult, bool>> rewards;
  LegacyEvent<lc::PGetGuildBattleReward>(*client).Add(lc::PGetGuildBattleReward::Event::Handler::Lambda(
      [&](const GuildResult& r, const auto& f) { rewards.emplace_back(r, f != nullptr); }));

  ByteWriter won;  // the battle data's UUID field lands at packet offset 9
  // Offset 9 is two bytes of message number, three bytes of header and the four of "text". The 11
  // characters of the UUID and 54 zeros fill 65 bytes, and the last seven zeros bring the battle
  // data to 72.
  won.Byte(1).Byte(4).Byte(2).Text("text").Text("battle-uuid").Repeat(0, 54).Repeat(0, 3).Int32(0);
  Deliver(start, won);
  // A failed result may end the body right there: the team is then reported as 0 and the data as
  // null.
  Deliver(start, ByteWriter().Byte(42));
  ByteWriter shortData;
  // Only 70 bytes follow the text, two fewer than in the body above, so no event is raised and the
  // read is reported as an error.
  shortData.Byte(1).Byte(4).Byte(2).Text("text").Repeat(0, 70);
  Deliver(start, shortData);
  Deliver(look, ByteWriter().Byte(44));
  // Nine zero bytes and two 32-bit zeros form the smallest detail record: empty texts, no team
  // members and no best fights.
  Deliver(look, ByteWriter().Byte(1).Byte(0).Byte(0).Repeat(0, 7).Int32(0).Int32(0));
  Deliver(finish, ByteWriter().Byte(0));
  // Seventeen zeros are exactly one fight result.
  Deliver(finish, ByteWriter().Byte(1).Repeat(0, 17));
  Deliver(reward, ByteWriter().Byte(52).Byte(9));
  Deliver(reward, ByteWriter().Byte(1).Byte(2).Int32(100).Byte(1).Byte(0));

  EXPECT_EQ(starts, (std::vector<Started>{{GuildResult::R_Ok, 2, "battle-uuid"},
                                          {GuildResult::R_GuildBattleSignUpEnd, 0, "<null>"}}));
  EXPECT_EQ(looks, (std::vector<GuildResult>{GuildResult::R_Ok})) << "result 44 raises nothing";
  EXPECT_EQ(finishes, (std::vector<std::pair<GuildResult, bool>>{{GuildResult::R_Failed, false},
                                                                  {GuildResult::R_Ok, true}}));
  EXPECT_EQ(rewards, (std::vector<std::pair<GuildResult, bool>>{{GuildResult::R_GuildBattleGeted, false},
                                                                 {GuildResult::R_Ok, true}}));
  // The single error belongs to the shortened battle data; a failed result is an ordinary answer
  // and adds none.
  EXPECT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
}

// Each list is delivered through its handler, and the collected tuples show that the counts and
// texts were taken from the right places.
TEST_F(GuildBattleTest, ListHandlersReadTheirCountsAtTheirOffsets) {
  const uint16_t infos = Enter("onGetGuildBattleRewardInfos");
  const uint16_t rank = Enter("onGetGuildBattleRank");
  const uint16_t explain = Enter("onGetGuildBattleExplain");
  std::vector<std::tuple<int32_t, int32_t, std::vector<int32_t>>> got;
  LegacyEvent<lc::PGetGuildBattleRewardInfos>(*client).Add(lc::PGetGuildBattleRewardInfos::Event::Handler::Lambda(
      [&](const int32_t& p, const int32_t& g, const std::vector<GB::GuildBattleRewadInfo>& list) {
        std::vector<int32_t> scores;
        for (const auto& r : list) {
          // The reward list stays empty for both entries, whatever their other bytes hold.
          EXPECT_TRUE(r.Rewards.empty());
          scores.push_back(r.NeedScore);
        }
        got.emplace_back(p, g, scores);
      }));
  std::vector<std::tuple<int32_t, int32_t, std::vector<std::string>>> ranks;
  LegacyEvent<lc::PGetGuildBattleRank>(*client).Add(lc::PGetGuildBattleRank::Event::Handler::Lambda(
      [&](const int32_t& page, const std::vector<GB::GuildBattleRankInfo>& rows, const int32_t& flag) {
        std::vector<std::string> names;
        for (const auto& r : rows) names.push_back(r.GuildName + "@" + r.ServerName + "/" + r.PresidentName);
        // The event passes the flag after the rows; the tuple puts it second, so the expected
        // value reads page, flag, names.
        ranks.emplace_back(page, flag, names);
      }));
  std::vector<std::string> texts;
  LegacyEvent<lc::PGetGuildBattleExplain>(*client).Add(
      lc::PGetGuildBattleExplain::Event::Handler::Lambda([&](const std::string& t) { texts.push_back(t); }));

  ByteWriter w;
  // Two leading values and the count take nine bytes, then each entry takes seven, with its needed
  // score after the first byte.
  w.Int32(7).Int32(8).Byte(2).Byte(1).Int32(100).Byte(2).Byte(0xEE).Byte(2).Int32(200).Byte(0).Byte(0xEE);
  Deliver(infos, w);
  w.bytes.pop_back();
  // The unused byte still belongs to the entry's size, so this body fails as a whole: no event
  // carries the first entry alone, and one error is recorded.
  Deliver(infos, w);  // the unused byte of the last entry is missing
  ByteWriter r;
  // The four closing bytes are the lengths of the texts below, in the same order: 2, 1, 2 and 3.
  r.Byte(3).Byte(1).Byte(1).Int32(1).Int32(900).Int32(5).Int32(2).Byte(2).Byte(1).Byte(2).Byte(3);
  r.Text("g1").Text("L").Text("S1").Text("Ann");
  Deliver(rank, r);
  Deliver(explain, ByteWriter().Text32("规则"));

  EXPECT_EQ(got, (std::vector<std::tuple<int32_t, int32_t, std::vector<int32_t>>>{{7, 8, {100, 200}}}));
  EXPECT_EQ(ranks, (std::vector<std::tuple<int32_t, int32_t, std::vector<std::string>>>{{3, 1, {"L@S1/Ann"}}}));
  EXPECT_EQ(texts, (std::vector<std::string>{"规则"}));
  EXPECT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace yarv
