/*
 * Builds Player objects straight from protobuf records, with no network or cache, and checks how
 * each part of the message ends up in the model. Counters, optional fields, team slots and the
 * stored play time are all settled in the constructor. Timed bonuses are then measured against a
 * wall clock that the tests move by hand. The play time counter is driven directly to show that it
 * works on the shared record without keeping it alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/TotalTimeManager.h"
#include "heroes/Item.h"
#include "net/messages/records.pb.h"
#include "session/Player.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

class PlayerModelTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    E().Wall().utcNow = [this] { return now; };
  }
  // Entries are added in the order given and duplicates are kept, which the counter test relies
  // on. The uuid u-7 also fixes the preference key u-7_totaltime.
  static pb::PlayerInfo Info(std::initializer_list<std::pair<int32_t, int32_t>> infos) {
    pb::PlayerInfo info;
    info.set_uuid("u-7");
    info.set_self(true);
    for (const auto& [type, value] : infos) {
      auto* r = info.add_infos();
      r->set_type(type);
      r->set_value(value);
    }
    return info;
  }
  // The fake wall clock in seconds, read anew at each time query, so raising it ages records that
  // already exist.
  double now = 1'000'000;
};

// Type 3 comes twice, with 5 and then 7. The counter keeps the last value, 7, whereas GetReward
// finds the first entry, 5. The unknown type -1 still takes a place in the list, which gives nine
// entries.
TEST_F(PlayerModelTest, CountersFollowTheirTypesAndTheListKeepsEveryEntry) {
  // Type 8 (raid tickets) and 4 set no counter; 11 and 12 are the arena counters.
  const Player p(Info({{0, 100}, {8, 4}, {3, 5}, {4, 9}, {3, 7}, {11, 21}, {12, 22}, {26, 60}, {-1, 3}}));
  EXPECT_EQ(p.Gold, 100);
  EXPECT_EQ(p.RaidTicket, 0);
  EXPECT_EQ(p.Vitality, 7);
  EXPECT_EQ(p.ArenaCoin, 21);
  EXPECT_EQ(p.ArenaMedal, 22);
  EXPECT_EQ(p.WillpowerMax, 60);
  ASSERT_EQ(p.AllRewards.size(), 9u);

  Player q = p;
  ASSERT_NE(q.GetReward(8), nullptr);
  EXPECT_EQ(q.GetReward(8)->Value, 4);
  EXPECT_EQ(q.GetReward(3)->Value, 5);  // the first of the two
  // Despite its name the call overwrites: the first type 3 entry goes from 5 to 9, not to 14, and
  // the second, at index 4, stays at 7.
  q.AddPlayerInfoData(3, 9);
  EXPECT_EQ(q.AllRewards[2].Value, 9);
  EXPECT_EQ(q.AllRewards[4].Value, 7);
  q.AddPlayerInfoData(42, 1);  // absent: nothing added
  EXPECT_EQ(q.AllRewards.size(), 9u);
  EXPECT_EQ(q.GetReward(42), nullptr);
}

TEST_F(PlayerModelTest, OptionalPartsAndTimedBonuses) {
  pb::PlayerInfo info = Info({});
  Player bare(info);
  EXPECT_FALSE(bare.Signature.has_value());
  EXPECT_EQ(bare.ServerGuideSaveDataInfo, "");
  EXPECT_FALSE(bare.IsHaveMultiexp());
  EXPECT_EQ(bare.GetMultiexpLastTime(), 0);
  EXPECT_FALSE(bare.IsHavePerfectInfo());

  info.set_sign("\xE4\xBD\xA0\xFF");  // a Chinese character, then a byte that is not UTF-8
  info.set_guide_data("a,,b");
  info.mutable_multiexpinfo()->set_basispoint(15000);
  info.mutable_multiexpinfo()->set_timeleft(600);
  info.mutable_qteperfectinfo()->set_timeleft(30);
  const Player p(info);
  // The valid character survives and the lone byte FF becomes EF BF BD, the UTF-8 form of the
  // replacement character U+FFFD.
  EXPECT_EQ(p.Signature, std::optional<std::string>("\xE4\xBD\xA0\xEF\xBF\xBD"));
  EXPECT_EQ(p.ServerGuideSaveDataInfo, "a,,b");
  EXPECT_EQ(p.ExpAddBufPoint, 15000);
  EXPECT_TRUE(p.IsHaveMultiexp());
  // The result is now minus end time, so it is negative while the bonus runs and positive once it
  // is over.
  EXPECT_EQ(p.GetMultiexpLastTime(), -600);
  now += 0.5;
  EXPECT_EQ(p.GetMultiexpLastTime(), -599);  // truncated toward zero
  EXPECT_EQ(p.GetPerfectLastTime(), -29);
  now += 700;
  EXPECT_FALSE(p.IsHaveMultiexp());
  // 700.5 s have passed since the 600 s bonus began, so it ended 100.5 s ago, cut to 100.
  EXPECT_EQ(p.GetMultiexpLastTime(), 100);
}

TEST_F(PlayerModelTest, PlayTimeComesFromTheStoredCount) {
  struct Case {
    const char* stored;  // null: no preference
    int32_t expected;
  };
  // The whole text has to be a non-negative number: "12abc" gives 0, not 12.
  for (const Case& c : {Case{"1234", 1234}, Case{nullptr, 0}, Case{"12abc", 0}, Case{"-5", 0}, Case{"", 0}}) {
    // Clears the value of the previous case, so the null case really runs without a preference.
    E().Prefs().DeleteAll();
    if (c.stored) E().Prefs().SetString("u-7_totaltime", c.stored);
    EXPECT_EQ(Player(Info({})).m_totalTime, c.expected) << (c.stored ? c.stored : "(none)");
  }
}

TEST_F(PlayerModelTest, ThePlayTimeCounterCountsOnTheRecordItself) {
  E().Prefs().SetString("u-7_totaltime", "58");
  auto player = std::make_shared<Player>(Info({}));
  auto* counter = TotalTimeManager::Instance();
  counter->StartCounting(player);
  // 58 plus 2 reaches 60, a multiple of 30, so the new total is written to the preferences in the
  // same update.
  counter->ModuleUpdate(0, 2.0f);
  EXPECT_EQ(player->m_totalTime, 60);
  EXPECT_EQ(E().Prefs().GetString("u-7_totaltime"), "60");
  player.reset();  // the record went (logout): nothing is counted any more
  counter->ModuleUpdate(0, 5.0f);
  EXPECT_EQ(counter->Player(), nullptr);
}

TEST_F(PlayerModelTest, TeamSlotsAndTheirEquipment) {
  pb::PlayerInfo info = Info({});
  auto* slot = info.add_team_infos();
  slot->set_slot_index(1);
  slot->set_card_id(300001);
  slot->set_open_level(5);
  auto* none = slot->add_equips();
  // Item id 0 stands for an empty place and must give a null item, as the entry with no item
  // message does. Both still keep their position among the three equips.
  none->set_slot_index(0);
  none->mutable_item()->set_itemid(0);
  auto* worn = slot->add_equips();
  worn->set_slot_index(1);
  worn->set_can_upgrade(true);
  worn->mutable_item()->set_itemid(20000001);
  worn->mutable_item()->set_index(77);
  slot->add_equips()->set_slot_index(2);  // no item at all
  info.add_team_infos()->set_slot_index(2);
  info.add_game_ids(4);
  info.add_game_ids(9);

  const Player p(info);
  ASSERT_EQ(p.TeamSlotInfos.size(), 2u);
  const auto& equips = p.TeamSlotInfos[0].SlotEquipInfos;
  ASSERT_EQ(equips.size(), 3u);
  EXPECT_EQ(p.TeamSlotInfos[0].OpenLevel, 5);
  EXPECT_EQ(equips[0].item, nullptr);
  auto item = std::dynamic_pointer_cast<Item>(equips[1].item);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Index, 77);
  EXPECT_TRUE(equips[1].CanUpgrade);
  EXPECT_EQ(equips[2].item, nullptr);
  EXPECT_TRUE(p.TeamSlotInfos[1].SlotEquipInfos.empty());
  EXPECT_EQ(p.GameIds, (std::vector<int32_t>{4, 9}));
}

}  // namespace
}  // namespace yarv
