// The duel ladder and its knockout tournament: records and handlers through a client's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "legacy/Raveruvor.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using RV = Raveruvor;
namespace lc = LegacyClient;

class RaveruvorTest : public testing::LegacyClientTest {};

// Both length bytes come first, but the texts themselves stand last, after the state byte and four
// numbers. One opponent takes 19 bytes plus its texts: "abc" and "Ann" make 25. The casts to one
// byte keep the lengths true up to 255 characters.
void LadderOpponent(ByteWriter& w, const std::string& uuid, const std::string& name) {
  w.Byte(static_cast<uint8_t>(uuid.size())).Byte(static_cast<uint8_t>(name.size())).Byte(2);
  w.Int32(11).Int32(12).Int32(13).Int32(14).Text(uuid).Text(name);
}
// Five numbers make a member 20 bytes long, with the ID first; the bracket sizes checked further
// down count on that length.
void LadderMember(ByteWriter& w, int32_t id) { w.Int32(id).Int32(1).Int32(2).Int32(3).Int32(4); }
// A bracket place holding a player with `heroes` team members.
void BracketPlace(ByteWriter& w, int32_t head, uint8_t heroes) {
  // The second and third bytes are the lengths of "u" and "Nn", so a change to either text needs
  // its length byte changed too. The hero count goes before the texts, while the heroes themselves
  // follow them.
  w.Byte(2).Byte(1).Byte(2).Byte(1).Int32(head).Int32(30).Int32(900).Int32(5).Byte(heroes).Text("u").Text("Nn");
  // IDs run up from 70, so a test can tell the first hero by its number.
  for (uint8_t i = 0; i < heroes; ++i) LadderMember(w, 70 + i);
}

// Four bodies are delivered and three events are expected. The handler stores what it was given,
// and the checks run after the last delivery, so the position in got follows the delivery order.
TEST_F(RaveruvorTest, LadderInfoHasRecordsAndListsOnlyForResultOne) {
  const uint16_t id = Enter("onGetRaveruvorInfo");
  // The record and both lists are kept as pointers, because a null (a result other than 1) and an
  // empty list (a result of 1 with zero counts) have to be told apart.
  struct Info {
    int32_t result;
    std::shared_ptr<RV::RaveruvorInfo> info;
    lc::RVList<RV::TeamMemBaseInfo> team;
    lc::RVList<RV::RaveruvorChallengeTeamInfo> opponents;
  };
  std::vector<Info> got;
  LegacyEvent<lc::POnGetRaveruvorInfo>(*client).Add(lc::POnGetRaveruvorInfo::Event::Handler::Lambda(
      [&](const int32_t& r, const auto& info, const auto& team, const auto& list) {
        got.push_back({r, info, team, list});
      }));
  // After the result come the rank 5, two more numbers and the knockout flag 1; the last two zeros
  // are the counts of team members and opponents.
  Deliver(id, ByteWriter().Byte(1).Int32(5).Int32(2).Int32(10).Byte(1).Byte(0).Byte(0));
  Deliver(id, ByteWriter().Byte(3).Repeat(0xFF, 30));  // whatever follows a failure is not read
  ByteWriter full;
  full.Byte(1).Int32(6).Int32(3).Int32(10).Byte(0).Byte(2);
  LadderMember(full, 101);
  LadderMember(full, 102);
  full.Byte(2);
  LadderOpponent(full, "abc", "Ann");
  LadderOpponent(full, "", "Bo");
  Deliver(id, full);
  // The length byte of "Bo" still says 2 while one byte of it is left, so the read fails at the
  // very end, after the rest of the reply was good. The size check of 3 below shows that no partly
  // filled event came out.
  full.bytes.pop_back();
  Deliver(id, full);  // the last name cut: nothing raised

  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].result, 1);
  ASSERT_NE(got[0].info, nullptr);
  EXPECT_EQ(got[0].info->Rank, 5);
  EXPECT_EQ(got[0].info->mIsKnockoutMatch, 1);
  ASSERT_NE(got[0].team, nullptr);
  ASSERT_NE(got[0].opponents, nullptr);
  EXPECT_TRUE(got[0].team->empty() && got[0].opponents->empty()) << "empty lists, not nulls";
  EXPECT_EQ(got[1].result, 3);
  EXPECT_EQ(got[1].info, nullptr);
  EXPECT_EQ(got[1].team, nullptr);
  EXPECT_EQ(got[1].opponents, nullptr);
  ASSERT_EQ(got[2].team->size(), 2u);
  EXPECT_EQ((*got[2].team)[1].ID, 102);
  ASSERT_EQ(got[2].opponents->size(), 2u);
  EXPECT_EQ((*got[2].opponents)[0].UUID, "abc");
  // The state byte 2 that LadderOpponent writes reads as CS_Un, and the server is the last of its
  // four numbers.
  EXPECT_EQ((*got[2].opponents)[0].ChallengeState, RV::enumChallengeState::CS_Un);
  EXPECT_EQ((*got[2].opponents)[0].ServerID, 14);
  // A length of zero gives an empty text and takes no bytes, so the name "Bo" after it still
  // starts in the right place.
  EXPECT_EQ((*got[2].opponents)[1].UUID, "");
  EXPECT_EQ((*got[2].opponents)[1].Name, "Bo");
}

// A reply of result 1 is set against one that is nothing but the result byte 6. The second must
// still raise the event, with no opponent and no fight data.
TEST_F(RaveruvorTest, TheStartReplyCarriesTheOpponentAndTheFightData) {
  const uint16_t id = Enter("onStartRaveruvorFighting");
  // The handler pushes to all three vectors in each call, so one index means the same delivery in
  // each of them.
  std::vector<int32_t> results;
  std::vector<std::optional<std::string>> uuids;
  std::vector<std::shared_ptr<PVPBattleData>> data;
  LegacyEvent<lc::POnStartRaveruvorFighting>(*client).Add(lc::POnStartRaveruvorFighting::Event::Handler::Lambda(
      [&](const int32_t& r, const auto& uuid, const auto& battle) {
        results.push_back(r);
        uuids.push_back(uuid);
        data.push_back(battle);
      }));
  ByteWriter ok;
  // The opponent's uuid has a length byte, 3 for "foe". The fight's own uuid has none in front of
  // it, and it must come back without the zero bytes that follow it.
  ok.Byte(1).Byte(3).Text("foe").Text("fight-uuid").Repeat(0, 55).Repeat(0, 3).Int32(1);
  // 9 is the key under which the skill is looked up below and 4 is its level, with one byte
  // between them; at(9) throws if the key was read from another place.
  ok.Int32(9).Byte(0).Int32(4).Repeat(0, 81);
  Deliver(id, ok);
  Deliver(id, ByteWriter().Byte(6));

  ASSERT_EQ(results, (std::vector<int32_t>{1, 6}));
  EXPECT_EQ(uuids[0], "foe");
  ASSERT_NE(data[0], nullptr);
  EXPECT_EQ(data[0]->UUID, "fight-uuid");
  EXPECT_EQ(data[0]->Skills.at(9).Level, 4);
  EXPECT_EQ(uuids[1], std::nullopt);
  EXPECT_EQ(data[1], nullptr);
}

// All three handlers are entered in the client before anything is delivered, and each subscription
// fills its own variables, so a reply handed to the wrong handler would show up in the checks.
TEST_F(RaveruvorTest, RewardsAndRanksReadTheirFixedSizes) {
  const uint16_t rewards = Enter("onGetRaveruvorScoreRewardInfos");
  const uint16_t rank = Enter("onGetRaveruvorRank");
  const uint16_t one = Enter("onGetRaveruvorScoreReward");
  std::vector<RV::MsgRaveruvorRewardInfo> list;
  int32_t score = 0;
  LegacyEvent<lc::POnGetRaveruvorScoreRewardInfos>(*client).Add(
      lc::POnGetRaveruvorScoreRewardInfos::Event::Handler::Lambda([&](const int32_t& s, const auto& l) {
        score = s;
        list = l;
      }));
  std::vector<RV::RaveruvorRank> ranks;
  LegacyEvent<lc::POnGetRaveruvorRank>(*client).Add(
      lc::POnGetRaveruvorRank::Event::Handler::Lambda([&](const auto& l) { ranks = l; }));
  std::vector<std::shared_ptr<RV::MsgRaveruvorRewardInfo>> single;
  LegacyEvent<lc::POnGetRaveruvorScoreReward>(*client).Add(lc::POnGetRaveruvorScoreReward::Event::Handler::Lambda(
      [&](const int32_t&, const auto& info) { single.push_back(info); }));

  ByteWriter r;
  // A score of 880 and a count of 2 are followed by two records of 6 bytes: a number, a state and
  // one last byte. That is 5 + 2 * 6 = 17 bytes.
  r.Int32(880).Byte(2).Int32(100).Byte(2).Byte(0xAA).Int32(200).Byte(0).Byte(0xAA);
  ASSERT_EQ(r.bytes.size(), 5u + 2 * 6);
  Deliver(rewards, r);
  ByteWriter k;
  // One rank: an empty uuid, a name of 3 characters, six numbers and then the text. SeverID is the
  // sixth number.
  k.Byte(1).Byte(0).Byte(3).Int32(1).Int32(2).Int32(3).Int32(4).Int32(5).Int32(6).Text("Cyd");
  Deliver(rank, k);
  Deliver(one, ByteWriter().Byte(1).Int32(300).Byte(1).Byte(0));
  Deliver(one, ByteWriter().Byte(9));

  EXPECT_EQ(score, 880);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].State, RV::enumRewardState::RS_GETTED);
  EXPECT_EQ(list[1].Para, 200);
  // The closing 0xAA of a record puts nothing into Rewards, but it has to be stepped over:
  // otherwise the second Para would start one byte early and not read as 200.
  EXPECT_TRUE(list[0].Rewards.empty() && list[1].Rewards.empty());
  ASSERT_EQ(ranks.size(), 1u);
  EXPECT_EQ(ranks[0].UUID, "");
  EXPECT_EQ(ranks[0].Name, "Cyd");
  EXPECT_EQ(ranks[0].SeverID, 6);
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(single[0]->Para, 300);
  EXPECT_EQ(single[1], nullptr);
}

// The lists hold 16, 8, 4 and 2 places, 30 together, and each fills before the next begins. Twenty
// places give 16 and 4; forty give 16, 8, 4 and 2, and the last ten stay unread.
TEST_F(RaveruvorTest, ABracketFillsItsFourListsInTurnAndReadsAtMostThirtyPlaces) {
  struct Case {
    int count;
    size_t sizes[4];
  };
  for (const Case& c : {Case{20, {16, 4, 0, 0}}, Case{40, {16, 8, 4, 2}}, Case{0, {0, 0, 0, 0}}}) {
    ByteWriter w;
    w.Byte(static_cast<uint8_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
      // Odd places hold a player whose head is its own index, which lets a check below find a
      // place again by number.
      if (i % 2) {
        BracketPlace(w, i, 1);
      } else {
        w.Byte(0);  // an empty place: one byte
      }
    }
    int32_t offset = 0;
    const auto bracket = layout::Read<RV::KnockMatchPlayerInfos>(w.bytes, offset);
    EXPECT_EQ(bracket.SixteenToEight.size(), c.sizes[0]) << c.count;
    EXPECT_EQ(bracket.EightToFour.size(), c.sizes[1]) << c.count;
    EXPECT_EQ(bracket.FourToTwo.size(), c.sizes[2]) << c.count;
    EXPECT_EQ(bracket.TwoToOne.size(), c.sizes[3]) << c.count;
    // Places alternate one byte and 44 (21 fixed, 3 of texts, 20 of the one hero).
    const int read = std::min(c.count, 30);
    // For 20 places the offset is 1 + 10 * 45 = 451, and for 40 it is 1 + 15 * 45 = 676, since
    // reading stops at 30. The remainder stands for an odd count, whose extra place would be an
    // empty one of one byte.
    EXPECT_EQ(offset, 1 + read / 2 * 45 + read % 2) << c.count;
    if (c.count == 20) {
      const auto& empty = bracket.SixteenToEight[0];
      EXPECT_FALSE(empty.IsPlayer);
      EXPECT_EQ(empty.UUID, std::nullopt);
      EXPECT_EQ(empty.TeamMems, nullptr);
      const auto& player = bracket.SixteenToEight[1];
      EXPECT_TRUE(player.IsPlayer) << "a first byte of 2 is a player";
      EXPECT_EQ(player.UUID, "u");
      EXPECT_EQ(player.Name, "Nn");
      EXPECT_EQ(player.ServerID, 5);
      ASSERT_NE(player.TeamMems, nullptr);
      EXPECT_EQ((*player.TeamMems)[0].ID, 70);
      // The fourth place of the second list is place 16 + 3 = 19 of the body, an odd one and so a
      // player.
      EXPECT_EQ(bracket.EightToFour[3].HeadID, 19) << "places keep body order";
    }
  }
  // A body cut inside a place fails there, naming the place, and leaves the offset unmoved.
  ByteWriter cut;
  // The count promises three places, but the second is cut 3 bytes short, inside its only hero, so
  // 17 of that hero's 20 bytes remain.
  cut.Byte(3).Byte(0);
  BracketPlace(cut, 1, 1);
  cut.bytes.resize(cut.bytes.size() - 3);
  int32_t offset = 0;
  try {
    (void)layout::Read<RV::KnockMatchPlayerInfos>(cut.bytes, offset);
    // Without this line a read that did not throw would pass unnoticed, as the checks on the error
    // stand in the catch block.
    ADD_FAILURE() << "a cut bracket was read";
  } catch (const LegacyReadError& e) {
    // Record names the innermost record that ran short, while the message also names the place
    // around it and the field being read there.
    EXPECT_EQ(e.Record, "Raveruvor.TeamMemBaseInfo");
    EXPECT_NE(std::string(e.what()).find("Raveruvor.KnockmatchPlayerInfo field 12"), std::string::npos) << e.what();
  }
  EXPECT_EQ(offset, 0);
}

// Each reply has its own byte order, and the values are chosen to differ so that two swapped
// fields cannot pass.
TEST_F(RaveruvorTest, TournamentRepliesReadTheirOwnOrders) {
  const uint16_t group = Enter("onGetRaveruvorKnockoutMatchGroupInfo");
  const uint16_t rewards = Enter("onGetRaveruvorKnockoutMatchRewards");
  const uint16_t info = Enter("onGetRaveruvorKnockoutMatchInfo");
  const uint16_t log = Enter("onGetRaveruvorKnockoutMatchLotteryLog");
  std::vector<std::string> groups;
  std::vector<lc::RVList<RV::KnockmatchPlayerInfo>> players;
  LegacyEvent<lc::POnGetRaveruvorKnockoutMatchGroupInfo>(*client).Add(
      lc::POnGetRaveruvorKnockoutMatchGroupInfo::Event::Handler::Lambda(
          [&](const int32_t& r, const int32_t& g, const auto& list) {
            groups.push_back(std::to_string(r) + " " + std::to_string(g));
            players.push_back(list);
          }));
  std::vector<std::map<int32_t, std::vector<Reward>>> dics;
  LegacyEvent<lc::POnGetRaveruvorKnockoutMatchRewards>(*client).Add(
      lc::POnGetRaveruvorKnockoutMatchRewards::Event::Handler::Lambda([&](const auto& d) { dics.push_back(d); }));
  std::vector<std::shared_ptr<RV::MsgKnockmatchBaseInfo>> infos;
  LegacyEvent<lc::POnGetRaveruvorKnockoutMatchInfo>(*client).Add(
      lc::POnGetRaveruvorKnockoutMatchInfo::Event::Handler::Lambda(
          [&](const int32_t&, const auto& i) { infos.push_back(i); }));
  std::vector<RV::KnockoutMatchLotteryLog> logs;
  LegacyEvent<lc::POnGetRaveruvorKnockoutMatchLotteryLog>(*client).Add(
      lc::POnGetRaveruvorKnockoutMatchLotteryLog::Event::Handler::Lambda([&](const auto& l) { logs = l; }));

  // The group comes first in the body and the result second, but the handler gets the result
  // first; hence "3 5" from the bytes 5 and 3. With a result of 3 the list is null.
  Deliver(group, ByteWriter().Byte(5).Byte(3));
  ByteWriter g;
  g.Byte(4).Byte(1).Byte(2).Byte(0);
  BracketPlace(g, 8, 0);
  Deliver(group, g);
  // The count is of entries in the body, not of distinct keys: key 1 sent twice leaves one entry.
  // In the next body the keys 7, -2 and 7 leave two.
  Deliver(rewards, ByteWriter().Byte(2).Int32(1).Byte(0).Int32(1).Byte(0));
  Deliver(rewards, ByteWriter().Byte(3).Int32(7).Byte(9).Int32(-2).Byte(9).Int32(7).Byte(9));
  // After the result come the player byte 2, the period 6, the offset -30 and three marks. A mark
  // is one unsigned byte, so 0xFF becomes 255 and not -1.
  Deliver(info, ByteWriter().Byte(1).Byte(2).Byte(6).Int32(-30).Byte(3).Byte(1).Byte(0xFF).Byte(0));
  Deliver(info, ByteWriter().Byte(1).Byte(1).Byte(0).Int32(0).Byte(0));
  // The texts stand at the end with nothing between them; the two length bytes of 1 split "xY"
  // into "x" and "Y".
  Deliver(log, ByteWriter().Byte(1).Byte(1).Byte(1).Byte(0).Byte(2).Byte(4).Int32(99).Int32(20).Int32(3).Text("xY"));

  EXPECT_EQ(groups, (std::vector<std::string>{"3 5", "1 4"}));
  EXPECT_EQ(players[0], nullptr);
  ASSERT_NE(players[1], nullptr);
  ASSERT_EQ(players[1]->size(), 2u);
  EXPECT_FALSE((*players[1])[0].IsPlayer);
  EXPECT_EQ((*players[1])[1].HeadID, 8);
  ASSERT_NE((*players[1])[1].TeamMems, nullptr);
  EXPECT_TRUE((*players[1])[1].TeamMems->empty());
  ASSERT_EQ(dics.size(), 2u);
  EXPECT_EQ(dics[0].size(), 1u);
  EXPECT_TRUE(dics[0].at(1).empty());
  EXPECT_EQ(dics[1].size(), 2u);
  EXPECT_EQ(dics[1].count(-2), 1u);
  ASSERT_EQ(infos.size(), 2u);
  // This flag is true for 1 and false for 2, unlike the first byte of a bracket place, where 2
  // counts as a player. The two must not share one reading rule.
  EXPECT_FALSE(infos[0]->IsPlayer()) << "a first byte of 2";
  EXPECT_EQ(infos[0]->Period, RV::RaveruvorPeriod::FourToTwoCombat);
  EXPECT_EQ(infos[0]->OffsetTime, -30);
  EXPECT_EQ(infos[0]->MarkList, (std::vector<int32_t>{1, 255, 0}));
  EXPECT_TRUE(infos[1]->IsPlayer());
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].UUID, "x");
  EXPECT_EQ(logs[0].Name, "Y");
  EXPECT_EQ(logs[0].GroupID, 4);
  EXPECT_EQ(logs[0].LogTime, 99);
  EXPECT_EQ(logs[0].HeadID, 3);
}

// The rows are read directly and not through Deliver, so the read error reaches the test; a short
// body given to Deliver merely raises no event.
TEST_F(RaveruvorTest, TheTwoEmptyHandlersReadNothingAndTheOthersFailOnAShortBody) {
  const std::vector<uint8_t> idOnly{0x10, 0x00};
  std::vector<std::string_view> empty;
  for (const LegacyHandlerRow& row : lc::RaveruvorHandlers()) {
    if (row.Empty) {
      empty.push_back(row.Name);
      EXPECT_NO_THROW(row.Read(idOnly)) << row.Name;
    } else {
      EXPECT_THROW(row.Read(idOnly), LegacyReadError) << row.Name;
    }
  }
  // The order is that of the handler table, so moving these two rows past each other fails here.
  // Of the 17 rows, the other 15 must refuse the short body.
  EXPECT_EQ(empty, (std::vector<std::string_view>{"onGetRaveruvorFightingLog", "onSetRaveruvorKnockoutMatchTeam"}));
  EXPECT_EQ(lc::RaveruvorHandlers().size(), 17u);
}

}  // namespace
}  // namespace yarv
