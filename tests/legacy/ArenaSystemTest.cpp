// Player-against-player records: the fight data and sweep result read from bodies, the arena
// request stubs, the world ranking sort and the packed battle record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "legacy/ArenaSystem.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;

// Builds bodies byte by byte and passes them straight to the record readers, then drives the
// request stubs, the ranking sort and the record packer with plain calls. A successful read moves
// the caller's offset past the bytes it used, so the tests check the offset as closely as the
// values. Logged errors gather in the fixture, and a test that counts them twice clears them in
// between.
class ArenaSystemTest : public testing::LegacyClientTest {};

TEST_F(ArenaSystemTest, BattleDataReadsTheUuidFieldAndSkillsFromRecordOffset68) {
  ByteWriter w;
  w.Repeat(0xAA, 5);  // the record starts at a running offset
  w.Text("0123456789abcdef0123456789abcdef0123").Repeat(0, 28).Byte('z');  // the 65th byte is not read
  // The 65-byte id field and 3 filler bytes put the skill count at record offset 68. The single
  // entry takes 4 + 1 + 4 + 81 = 90 bytes and is keyed by its first int32, here 9.
  w.Repeat(7, 3).Int32(1).Int32(9).Byte(0).Int32(4).Repeat(0, 81);
  int32_t offset = 5;
  const auto data = layout::Read<PVPBattleData>(w.bytes, offset);
  EXPECT_EQ(data.UUID, "0123456789abcdef0123456789abcdef0123");
  ASSERT_EQ(data.Skills.size(), 1u);
  EXPECT_EQ(data.Skills.at(9).Level, 4);
  EXPECT_EQ(offset, 5 + 72 + 90);
  EXPECT_TRUE(data.Attackers.empty() && data.Defenders.empty() && data.Summoned.empty());

  ByteWriter none;
  none.Repeat(0, 68).Int32(0);
  offset = 0;
  EXPECT_TRUE(layout::Read<PVPBattleData>(none.bytes, offset).Skills.empty());
  EXPECT_EQ(offset, 72);
  // Cutting at 70 leaves two of the count's four bytes, so the read throws and the caller's offset
  // stays 0.
  none.bytes.resize(70);
  offset = 0;
  EXPECT_THROW((void)layout::Read<PVPBattleData>(none.bytes, offset), LegacyReadError);
  EXPECT_EQ(offset, 0);
}

TEST_F(ArenaSystemTest, ASweepReadsItsSettlementOnlyForResultOk) {
  ByteWriter failed;
  // The 0xFF bytes are bait: an offset of 1 shows that the reader stopped after the result byte.
  failed.Byte(2).Repeat(0xFF, 8);
  int32_t offset = 0;
  const auto info = layout::Read<DungeonRaids::Info>(failed.bytes, offset);
  EXPECT_EQ(info.Result, DungeonRaids::Result::R_Not3Star);
  EXPECT_EQ(info.Settlement, nullptr);
  EXPECT_EQ(offset, 1);
  ByteWriter ok;
  ok.Byte(1);
  for (int i = 0; i < 9; ++i) ok.Int32(10 + i);
  ok.Float(0).Float(0).Int32(0).Int32(0).Byte(0);
  offset = 0;
  const auto won = layout::Read<DungeonRaids::Info>(ok.bytes, offset);
  ASSERT_NE(won.Settlement, nullptr);
  EXPECT_EQ(won.Settlement->Experience, 10);
  EXPECT_EQ(offset, static_cast<int32_t>(ok.bytes.size()));
}

TEST_F(ArenaSystemTest, ArenaRequestsSendNothingAndAnswerFalse) {
  int sent = 0;
  client->OnSendProtocol.Add(decltype(client->OnSendProtocol)::Handler::Lambda(
      [&](int32_t, std::span<const uint8_t>) { ++sent; }));
  EXPECT_FALSE(Arena::arenaMatch(*client, 3, {1, 2}));
  EXPECT_FALSE(Arena::arenaCancel(*client));
  EXPECT_FALSE(Arena::getArenaInfo(*client));
  EXPECT_FALSE(Arena::arenaFinishAttack(*client, true, 1, 2, {}));
  EXPECT_FALSE(Arena::getArenaTeam(*client));
  EXPECT_FALSE(Arena::setArenaTeam(*client, {4}));
  EXPECT_FALSE(Arena::getArenaTopTeams(*client));
  EXPECT_EQ(sent, 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ArenaSystemTest, TheWorldRankingSortsDescendingStablyAndGuardsMissingValues) {
  Ranking::AllRankingData all;
  all.SortRankData();
  EXPECT_EQ(Errors().size(), 1u) << "no world ranking: logged, nothing done";
  // Without this the error just counted would break the empty-log check after the successful sort.
  ClearLog();
  all.WorldRanks = std::make_shared<gorun::protobuf::GSS2CGetRankData>();
  // The two fives test stability: r0 was added before r2 and must stay ahead of it.
  const int32_t firsts[] = {5, 9, 5, 7};
  for (int i = 0; i < 4; ++i) {
    auto* row = all.WorldRanks->add_rankinfos();
    row->add_values(firsts[i]);
    row->set_name("r" + std::to_string(i));
  }
  all.SortRankData();
  std::vector<std::string> order;
  for (const auto& row : all.WorldRanks->rankinfos()) {
    order.push_back(std::string(row.name()) + ":" + std::to_string(row.values(0)) + "#" + std::to_string(row.rank()));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"r1:9#1", "r3:7#2", "r0:5#3", "r2:5#4"}));
  EXPECT_TRUE(Errors().empty());
  // Row 0 is r1 after the first sort, so the former leader loses its value and drops to index 3.
  all.WorldRanks->mutable_rankinfos(0)->clear_values();
  all.SortRankData();
  EXPECT_EQ(all.WorldRanks->rankinfos(3).name(), "r1") << "a row without values sorts last";
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ArenaSystemTest, APackedBattleRecordIs16Plus20BytesPerActor) {
  BattleRecord record(100);
  EXPECT_EQ(record.EndTime, 100);
  EXPECT_EQ(record.toBytes().size(), 16u);
  record.DeltaTime = 1.5f;
  for (int i = 0; i < 3; ++i) record.Actors.push_back({i, 10, 20, 30, 1000 + i});
  const auto bytes = record.toBytes();
  ASSERT_EQ(bytes.size(), 76u);
  int32_t life = 0, count = 0;
  float delta = 0;
  // Actors start at 16 and take 20 bytes each, so the third begins at 56 and its fifth int32 sits
  // at 72.
  std::memcpy(&life, &bytes[72], 4);
  std::memcpy(&count, &bytes[12], 4);
  std::memcpy(&delta, &bytes[8], 4);
  EXPECT_EQ(life, 1002);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(delta, 1.5f);
}

}  // namespace
}  // namespace yarv
