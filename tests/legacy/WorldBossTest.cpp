// The world boss's handlers through a client's table, as a script enters them by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "legacy/WorldBossSystem.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using WB = WorldBossSystem;
namespace lc = LegacyClient;

// Sends hand-built message bodies through a client's handler table and records what each event
// passes on. The bodies cover normal messages, results that leave out their records, odd counts
// and flags, and bodies that end too early. A body that cannot be read raises no event and logs an
// error, so the tests compare the number of recorded events as well as their contents. The small
// helpers build the parts that several bodies share, and their sizes matter because some checks
// name exact offsets.
class WorldBossTest : public testing::LegacyClientTest {
 protected:
  // Looks for a part of a message in the logged errors, so a test need not repeat the full
  // wording. Older errors match too, hence the ClearLog calls before the deliveries concerned.
  bool LogHas(const std::string& text) {
    for (const auto& e : Errors())
      if (e.find(text) != std::string::npos) return true;
    return false;
  }
};

// 40 bytes of numbers 1 to 10, the three status bytes, then the rank rows and inspiration.
ByteWriter InfoHead(uint8_t rows) {
  ByteWriter w;
  for (int32_t i = 1; i <= 10; ++i) w.Int32(i);
  // The third status is 9 on purpose: it lies outside its enumeration and must arrive unchanged.
  // The last byte is the number of rank rows the caller has to append.
  w.Byte(2).Byte(1).Byte(9).Byte(rows);
  return w;
}
void Inspire(ByteWriter& w) {
  // 32 bytes: three numbers, four single bytes and four numbers, each with a different value so
  // that a shifted read shows up.
  w.Int32(11).Int32(12).Int32(13).Byte(1).Byte(5).Byte(2).Byte(6).Int32(14).Int32(15).Int32(16).Int32(17);
}
// One skill record of 90 bytes: id 4, a skipped byte 1, level 4 and 81 zeros. The size must be
// exact, or the next record is read from the wrong place.
void Skill90(ByteWriter& w, int32_t id, int32_t level) { w.Int32(id).Byte(0).Int32(level).Repeat(0, 81); }

TEST_F(WorldBossTest, InfoReadsRankRowsThenTheInspirationRecordBehindThem) {
  const uint16_t id = Enter("onGetWorldBossInfo");
  std::vector<std::shared_ptr<WB::WorldBossInfo>> got;
  LegacyEvent<lc::PGetWorldBossInfo>(*client).Add(
      lc::PGetWorldBossInfo::Event::Handler::Lambda([&](const auto& info) { got.push_back(info); }));

  ByteWriter none = InfoHead(0);
  // Offsets count the two bytes in front of the body: 40 numbers, 3 statuses and 1 row count make
  // 44, plus 2 is 46.
  ASSERT_EQ(none.bytes.size() + 2, 46u) << "the inspiration record starts at offset 46";
  Inspire(none);
  Deliver(id, none);
  ByteWriter two = InfoHead(2);
  // The second row has name length 0, so it ends right after its length byte and the inspiration
  // record follows directly.
  two.Int32(30).Int32(900).Byte(1).Byte(3).Text("Ann").Int32(31).Int32(800).Byte(2).Byte(0);
  Inspire(two);
  Deliver(id, two);

  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->BossID, 1);
  EXPECT_EQ(got[0]->ClearPrice, 10);
  EXPECT_EQ(got[0]->HurtRewardStatus, WB::hurtRewardStatus::HRS_CanGet);
  EXPECT_EQ(static_cast<int32_t>(got[0]->ActivityStatus), 9) << "values outside an enumeration pass through";
  EXPECT_TRUE(got[0]->HurtRank.empty());
  EXPECT_EQ(got[0]->InspireInfo.GuildPromotePercent, 11);
  EXPECT_EQ(got[0]->InspireInfo.GemInspireMaxNum, 6);
  EXPECT_EQ(got[0]->InspireInfo.GemInspireCost, 17);
  ASSERT_EQ(got[1]->HurtRank.size(), 2u);
  EXPECT_EQ(got[1]->HurtRank[0].Name, "Ann");
  EXPECT_EQ(got[1]->HurtRank[1].Name, "");
  EXPECT_EQ(got[1]->HurtRank[1].Hurt, 800);
  EXPECT_EQ(got[1]->InspireInfo.GemInspireCost, 17);

  // A body cut inside a rank row raises nothing; the failure is logged with the handler, the
  // field and the offset, and the next message is read as usual.
  ByteWriter cut = InfoHead(2);
  // The length byte promises three letters and two follow. The row starts at offset 46 and its
  // numbers and two bytes take 10, so the failing text is the one at 56.
  cut.Int32(30).Int32(900).Byte(1).Byte(3).Text("An");
  ClearLog();
  Deliver(id, cut);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_TRUE(LogHas("Client.onGetWorldBossInfo")) << ::testing::PrintToString(Errors());
  EXPECT_TRUE(LogHas("WorldBossSystem.HurtRankPlayerInfo field 5 (string) at offset 56"))
      << ::testing::PrintToString(Errors());
  // The failed body must leave nothing behind in the handler: the same message as before is read
  // again and raises its event.
  Deliver(id, none);
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(WorldBossTest, StartReadsRobotsOnlyForResultZeroAndTheLaterSkillOfAnIdStays) {
  const uint16_t id = Enter("onStartWorldBossFighting");
  struct Start {
    WB::Result result;
    int32_t times, map, point;
    std::shared_ptr<ClientCore::BattleData> battle;
    std::vector<WB::WorldBossRobotData> robots;
  };
  std::vector<Start> got;
  LegacyEvent<lc::PStartWorldBossFighting>(*client).Add(lc::PStartWorldBossFighting::Event::Handler::Lambda(
      [&](const auto& r, const auto& t, const auto& m, const auto& p, const auto& b, const auto& robots) {
        got.push_back({r, t, m, p, b, robots});
      }));

  ByteWriter ok;
  ok.Byte(0).Int32(3).Int32(1001).Int32(2).Byte(2);
  ASSERT_EQ(ok.bytes.size() + 2, 16u) << "the first robot starts at offset 16";
  // Name length 3, a byte whose value must not matter, skill count 2, then the name. The skill
  // records follow the name, not their count.
  ok.Byte(3).Byte(0xEE).Int32(2).Text("Bot");
  Skill90(ok, 7, 1);
  // Both records have id 7, so the map ends with one skill, at level 2.
  Skill90(ok, 7, 2);
  // The second robot has no name and no skills. It also proves that the first one was read to its
  // exact end.
  ok.Byte(0).Byte(0).Int32(0);
  Deliver(id, ok);
  ByteWriter failed;
  // The count says two robots but the body ends there. With a result other than 0 they are not
  // read, so this is a complete message: the event comes with no battle data and an empty list.
  failed.Byte(4).Int32(3).Int32(1001).Int32(2).Byte(2);  // no robot follows
  Deliver(id, failed);

  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].result, WB::Result::R_Ok);
  EXPECT_EQ(got[0].map, 1001);
  EXPECT_NE(got[0].battle, nullptr);
  ASSERT_EQ(got[0].robots.size(), 2u);
  EXPECT_EQ(got[0].robots[0].Name, "Bot");
  ASSERT_EQ(got[0].robots[0].Skills.size(), 1u);
  EXPECT_EQ(got[0].robots[0].Skills.at(7).Level, 2);
  EXPECT_TRUE(got[0].robots[0].Team.empty());
  EXPECT_TRUE(got[0].robots[1].Skills.empty());
  EXPECT_EQ(got[1].result, WB::Result::R_ColdDown);
  EXPECT_EQ(got[1].battle, nullptr);
  EXPECT_TRUE(got[1].robots.empty());

  // The robot count is read for every result.
  ByteWriter noCount;
  // One byte shorter than the failed start above. Without the count byte the read fails and no
  // event is raised, although the result is not 0.
  noCount.Byte(4).Int32(3).Int32(1001).Int32(2);
  Deliver(id, noCount);
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(WorldBossTest, ResultDependentRecordsAndValuesPassedAsTheyStand) {
  const uint16_t over = Enter("onNotifyWorldBossGameOver");
  const uint16_t finish = Enter("onFinishWorldBossFighting");
  const uint16_t clear = Enter("onWorldBossClearColdDown");
  const uint16_t inspire = Enter("onWorldBossInspire");
  std::vector<std::pair<int32_t, std::shared_ptr<WB::WorldBossSettlement>>> settlements;
  // Serves both events, since each passes an enumeration and a settlement pointer. The enumeration
  // becomes a plain number so that both kinds fit in one list, in delivery order.
  auto keep = [&](const auto& type, const auto& s) { settlements.emplace_back(static_cast<int32_t>(type), s); };
  LegacyEvent<lc::PNotifyWorldBossGameOver>(*client).Add(lc::PNotifyWorldBossGameOver::Event::Handler::Lambda(keep));
  LegacyEvent<lc::PFinishWorldBossFighting>(*client).Add(lc::PFinishWorldBossFighting::Event::Handler::Lambda(keep));
  std::vector<std::pair<WB::Result, int32_t>> clears;
  LegacyEvent<lc::PWorldBossClearColdDown>(*client).Add(lc::PWorldBossClearColdDown::Event::Handler::Lambda(
      [&](const auto& r, const auto& n) { clears.emplace_back(r, n); }));
  std::vector<std::pair<WB::Result, bool>> inspires;
  LegacyEvent<lc::PWorldBossInspire>(*client).Add(lc::PWorldBossInspire::Event::Handler::Lambda(
      [&](const auto& r, const auto& info) { inspires.emplace_back(r, info != nullptr); }));

  ByteWriter settlement;
  settlement.Int32(500).Float(0.25f).Float(0.5f).Int32(40);
  // The game-over notice carries its settlement for both types, unlike the finish message, where
  // it depends on the result.
  for (const uint8_t type : {uint8_t{0}, uint8_t{1}}) {
    ByteWriter w;
    w.Byte(type);
    w.bytes.insert(w.bytes.end(), settlement.bytes.begin(), settlement.bytes.end());
    Deliver(over, w);
  }
  ByteWriter won;
  won.Byte(0);
  won.bytes.insert(won.bytes.end(), settlement.bytes.begin(), settlement.bytes.end());
  Deliver(finish, won);
  // A failed finish is a single result byte. It must be read as complete and give a null
  // settlement, so subscribers have to check the pointer.
  Deliver(finish, ByteWriter().Byte(5));
  Deliver(clear, ByteWriter().Byte(1).Int32(9));
  // The result byte is read unsigned: 255 must not turn into -1, and being non-zero it brings no
  // inspiration record.
  Deliver(inspire, ByteWriter().Byte(255));

  ASSERT_EQ(settlements.size(), 4u);
  // The first three are the two game-over notices and the won finish; the fourth is the failed
  // finish.
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(settlements[i].second, nullptr) << i;
    EXPECT_EQ(settlements[i].second->TotalKilledHP, 500);
    EXPECT_EQ(settlements[i].second->BossHPRatio, 0.5f);
    EXPECT_EQ(settlements[i].second->RewardIntegral, 40);
  }
  EXPECT_EQ(settlements[1].first, 1);
  EXPECT_EQ(settlements[3].first, 5);
  EXPECT_EQ(settlements[3].second, nullptr);
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0], std::make_pair(WB::Result::R_NoEnoughGolds, 9)) << "the clear count passes on failure";
  ASSERT_EQ(inspires.size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(inspires[0].first), 255) << "a result byte of 255 stays 255";
  EXPECT_FALSE(inspires[0].second);
}

TEST_F(WorldBossTest, ListsTextsAndTheExchangeFlag) {
  const uint16_t lucky = Enter("onGetLuckyHurtPlayersInfo");
  const uint16_t barrage = Enter("onSendBarrage");
  const uint16_t integral = Enter("onGetWorldBossIntegralInfo");
  std::vector<size_t> luckyCounts;
  std::vector<std::string> names;
  LegacyEvent<lc::PGetLuckyHurtPlayersInfo>(*client).Add(
      lc::PGetLuckyHurtPlayersInfo::Event::Handler::Lambda([&](const auto& list) {
        luckyCounts.push_back(list.size());
        for (const auto& p : list) names.push_back(p.Name);
      }));
  std::vector<std::string> barrages;
  LegacyEvent<lc::PSendBarrage>(*client).Add(
      lc::PSendBarrage::Event::Handler::Lambda([&](const auto& text) { barrages.push_back(text); }));
  std::vector<bool> got;
  LegacyEvent<lc::PGetWorldBossIntegralInfo>(*client).Add(
      lc::PGetWorldBossIntegralInfo::Event::Handler::Lambda([&](const auto&, const auto& list) {
        for (const auto& e : list) got.push_back(e.IsGot);
      }));

  // A negative count reads as an empty list and the event is still raised, unlike the negative
  // text length further down, which raises nothing.
  Deliver(lucky, ByteWriter().Int32(-1));
  // The byte between the name length and the name is skipped; its unusual value would show up if
  // it were read as part of either.
  Deliver(lucky, ByteWriter().Int32(1).Int32(77).Byte(2).Byte(0xEE).Text("Jo"));
  Deliver(barrage, ByteWriter().Int32(0));
  Deliver(barrage, ByteWriter().Text32("go!"));
  Deliver(barrage, ByteWriter().Int32(-1).Text("x"));
  ByteWriter entries;
  entries.Int32(100).Int32(3);
  // Each entry is 10 bytes: index, needed integral, the flag and one byte of filling.
  for (const uint8_t flag : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) entries.Int32(1).Int32(50).Byte(flag).Byte(0);
  Deliver(integral, entries);

  EXPECT_EQ(luckyCounts, (std::vector<size_t>{0, 1}));
  EXPECT_EQ(names, (std::vector<std::string>{"Jo"}));
  EXPECT_EQ(barrages, (std::vector<std::string>{"", "go!"})) << "a negative length ends in the read failure";
  EXPECT_EQ(got, (std::vector<bool>{false, true, true})) << "IsGot is true for any non-zero byte";
}

TEST_F(WorldBossTest, HandlersReadWithoutSubscribersAndEmptyHandlersRaiseNothing) {
  const uint16_t hp = Enter("onSyncWorldBossHP");
  const uint16_t reward = Enter("onGetWorldBossIntegralReward");
  ClearLog();
  // The body is read before it matters whether anyone subscribed, so a short one is logged even
  // with no listener.
  Deliver(hp, ByteWriter().Byte(1));  // nobody listens: the short body still fails
  EXPECT_TRUE(LogHas("Client.onSyncWorldBossHP"));
  int raised = 0;
  LegacyEvent<lc::PGetWorldBossIntegralReward>(*client).Add(
      lc::PGetWorldBossIntegralReward::Event::Handler::Lambda([&](const auto&, const auto&, const auto&) { ++raised; }));
  ClearLog();
  Deliver(reward, ByteWriter());
  // Neither an empty body nor 8 bytes of numbers is read here, so there is no event and no read
  // error.
  Deliver(reward, ByteWriter().Int32(1).Int32(2));
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(Errors().empty());
  // The count guards the handler table: adding or removing a world boss handler means changing
  // this number as well.
  EXPECT_EQ(LegacyClient::WorldBossHandlers().size(), 15u);
}

}  // namespace
}  // namespace yarv
