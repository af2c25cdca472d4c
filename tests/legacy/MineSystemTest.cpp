// Mines and pillage: record layouts, the handlers' argument order and result tests, the products
// handed to the hero events the bag cache follows, and the extra-capacity table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroClient.h"
#include "legacy/MineSystem.h"
#include "legacy/TemplateSets.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
namespace lc = LegacyClient;

// Reads mine and pillage records straight from bytes, and delivers whole bodies to entered
// handlers to see what their events pass on. Direct reads check the offset as well as the values,
// since a wrong field size would shift all that follows. The product and capacity tests also
// depend on tables that are missing until Create is called, so they check the state before it
// first.
class MineSystemTest : public testing::LegacyClientTest {};

// Writes 4 + 4 + 1 + 1 + 4 + 4 = 18 bytes, the last term of the offset sum in the mine test.
void MineMeta(ByteWriter& w, int32_t id) { w.Int32(1).Int32(id).Byte(3).Byte(1).Int32(20).Int32(500); }

TEST_F(MineSystemTest, AMineTakes33BytesThenItsNameFragmentsAndHeroes) {
  ByteWriter w;
  w.Byte(4);
  // Seven different values show which int32 lands in which field: EndTime is the last one, 16.
  for (int i = 0; i < 7; ++i) w.Int32(10 + i);
  w.Byte(1).Byte(3).Byte(2).Byte(1).Text("Gem").Int32(5).Int32(1).Int32(5).Int32(2);
  MineMeta(w, 100001);
  int32_t offset = 0;
  const auto mine = layout::Read<MineSystem::MineInfo>(w.bytes, offset);
  // 33 is the index byte, seven int32 and four single bytes, the name length 3 and the fragment
  // count 2 among them. Then come 3 bytes of name, two fragment pairs of 8 bytes and one hero of
  // 18.
  EXPECT_EQ(offset, 33 + 3 + 16 + 18);
  EXPECT_EQ(mine.Index, 4);
  EXPECT_EQ(mine.EndTime, 16);
  EXPECT_EQ(mine.Status, MineSystem::MineStatus::MS_Mining);
  EXPECT_EQ(mine.Name, "Gem");
  EXPECT_EQ(mine.Fragments, (std::map<int32_t, int32_t>{{5, 2}})) << "a repeated key keeps the later value";
  ASSERT_EQ(mine.Cards.size(), 1u);
  ASSERT_NE(mine.Cards[0], nullptr);
}

TEST_F(MineSystemTest, HandlersPassTheirArgumentsInTheirOrderAndTestTheirResults) {
  const uint16_t getMine = Enter("onGetMine");
  const uint16_t start = Enter("onStartMining");
  const uint16_t pillage = Enter("onStartPillage");
  std::vector<std::pair<int32_t, bool>> mines;
  LegacyEvent<lc::PGetMine>(*client).Add(lc::PGetMine::Event::Handler::Lambda(
      [&](const int32_t& i, const auto& m) { mines.emplace_back(i, m != nullptr); }));
  std::vector<std::pair<int32_t, SysError>> starts;
  LegacyEvent<lc::PStartMining>(*client).Add(lc::PStartMining::Event::Handler::Lambda(
      [&](const int32_t& i, const SysError& r) { starts.emplace_back(i, r); }));
  std::vector<std::pair<SysError, bool>> raids;
  LegacyEvent<lc::PStartPillage>(*client).Add(lc::PStartPillage::Event::Handler::Lambda(
      [&](const SysError& r, const int32_t&, const auto& data) { raids.emplace_back(r, data != nullptr); }));

  Deliver(getMine, ByteWriter().Byte(7).Byte(2));  // present byte 2: nothing read behind offset 3
  // The body holds the result 59 first and the index 3 second; the event passes them the other way
  // round.
  Deliver(start, ByteWriter().Byte(59).Byte(3));
  ByteWriter failed;
  failed.Repeat(0, 14).Byte(5).Byte(1).Byte(4).Text("text");
  Deliver(pillage, failed);
  ByteWriter cut;
  // The length says 4 but three bytes follow, so the read fails and no event is raised: raids ends
  // up with two entries for three bodies.
  cut.Repeat(0, 14).Byte(5).Byte(1).Byte(4).Text("tex");  // the text must be there whatever the result
  Deliver(pillage, cut);
  ByteWriter won;
  // Result 0 is E_Ok, and only then is the data behind the text read and passed as non-null.
  won.Repeat(0, 14).Byte(0).Byte(1).Byte(0).Repeat(0, 68).Int32(0);
  Deliver(pillage, won);

  EXPECT_EQ(mines, (std::vector<std::pair<int32_t, bool>>{{7, false}}));
  EXPECT_EQ(starts, (std::vector<std::pair<int32_t, SysError>>{{3, static_cast<SysError>(59)}}));
  EXPECT_EQ(raids, (std::vector<std::pair<SysError, bool>>{{static_cast<SysError>(5), false}, {SysError::E_Ok, true}}));
}

TEST_F(MineSystemTest, ProductsReachTheHeroEventsThroughTheItemSet) {
  const uint16_t products = Enter("onGetMineProducts");
  std::vector<std::vector<std::string>> got;
  HeroEvents(*client).OnGetMineProducts.Add(decltype(HeroEvents(*client).OnGetMineProducts)::Handler::Lambda(
      [&](const ClientCore::ItemTemplateList& items) {
        std::vector<std::string> names;
        // The pointer is followed without a test, so an id the set lacks must still give an
        // object, here one with an empty name.
        for (const auto& i : items) names.push_back(i->Name);
        got.push_back(names);
      }));
  ByteWriter body;
  // Three pairs follow the count, and the second number of each is the item id: 100, 100 and 5.
  // Only 100 is in the set loaded below.
  body.Byte(3).Int32(-1).Int32(100).Int32(-1).Int32(100).Int32(0).Int32(5);
  Deliver(products, body);
  EXPECT_TRUE(got.empty()) << "no item set: logged and dropped";
  ASSERT_EQ(Errors().size(), 1u);
  ClientCore::ItemTemplateSet::Create()->loadConfig(std::string("h\n100\t5\t0\tIron\n"));
  Deliver(products, body);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (std::vector<std::string>{"Iron", "Iron", ""}));
}

TEST_F(MineSystemTest, PillageTargetsReadSignedLevelsAndNameThemselves) {
  ByteWriter w;
  w.Int32(5).Int32(300).Int32(1).Int32(9).Int32(0).Int32(0).Int32(0).Byte(1);
  // The level byte 0xFF has to come out as -1, not 255. The int16 35 is the number that ToString
  // puts in the last brackets.
  w.Byte(0xFF).Byte(0xFF).Int16(35).Byte(1).Byte(2).Byte(3).Byte(0).Text("Bob");
  int32_t offset = 0;
  const auto info = layout::Read<PillageSystem::PillageInfo>(w.bytes, offset);
  ASSERT_EQ(info.Targets.size(), 1u);
  EXPECT_EQ(info.Targets[0].Level, -1);
  EXPECT_EQ(info.Targets[0].ToString(), "Bob[机器人][35]");
  EXPECT_EQ(offset, static_cast<int32_t>(w.bytes.size()));
}

TEST_F(MineSystemTest, ExtraCapacityByBattlePoint) {
  EXPECT_EQ(MineSystem::BattlePointToExtraCapacity::Instance(), nullptr);
  auto table = MineSystem::BattlePointToExtraCapacity::Create();
  table->loadConfig(std::string("Point\tCapacity\n"));
  int32_t next = 0;
  EXPECT_EQ(table->getExtraCapacity(10, next), 0);
  EXPECT_EQ(next, -1);
  EXPECT_EQ(Errors().size(), 1u) << "an empty table answers 0 with an error";
  // The rows are out of order with a blank line between them, so the lookup can't rely on the
  // order of the file.
  table->loadConfig(std::string("Point\tCapacity\n300\t3\n\n100\t1\n200\t2\n"));
  struct Case {
    int32_t point, capacity, next;
  };
  // The highest threshold not above the point decides: 250 falls on 200, giving capacity 2 and
  // next 300. A threshold counts as reached when equal, as 100 shows; below the first one the
  // capacity is 0, and above the last one next is -1.
  for (const Case c : {Case{250, 2, 300}, Case{300, 3, -1}, Case{50, 0, 100}, Case{100, 1, 200}}) {
    EXPECT_EQ(table->getExtraCapacity(c.point, next), c.capacity) << c.point;
    EXPECT_EQ(next, c.next) << c.point;
  }
}

}  // namespace
}  // namespace yarv
