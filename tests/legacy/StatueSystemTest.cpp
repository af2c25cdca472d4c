// Statues, prices, the critical-purchase notice and the legacy switch records.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "legacy/StatueSystem.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
namespace lc = LegacyClient;
using SystemOnOffManager::ESystemOnOffType;

// Enters handlers by name, subscribes to their client events, delivers hand-built bodies and
// compares what the events carried. Subscriptions come before the deliveries because the vectors
// fill only while a body is being delivered. The switch records belong to no handler here, so the
// second test reads one straight from bytes at a running offset.
class StatueSystemTest : public testing::LegacyClientTest {};

TEST_F(StatueSystemTest, PricesStatuesAndTheCriticalNotice) {
  const uint16_t prices = Enter("onSystemPrices");
  const uint16_t statues = Enter("onGetStatueInfo");
  const uint16_t crit = Enter("onNotifyBuyResCrit");
  std::vector<std::map<SystemPriceType, int32_t>> gotPrices;
  LegacyEvent<lc::PSystemPrices>(*client).Add(
      lc::PSystemPrices::Event::Handler::Lambda([&](const auto& p) { gotPrices.push_back(p); }));
  std::vector<std::vector<StatueSystem::StatueInfo>> gotStatues;
  std::vector<size_t> options;
  LegacyEvent<lc::PGetStatueInfo>(*client).Add(lc::PGetStatueInfo::Event::Handler::Lambda(
      [&](const auto&, const auto&, const auto&, const auto& s, const auto& w) {
        gotStatues.push_back(s);
        options.push_back(w.size());
      }));
  std::vector<bool> crits;
  LegacyEvent<lc::PNotifyBuyResCrit>(*client).Add(lc::PNotifyBuyResCrit::Event::Handler::Lambda(
      [&](const ResShop::Type&, const bool& isCrit, const int32_t&) { crits.push_back(isCrit); }));

  // Both pairs use key 2, so the map keeps one entry and the later price, 80, replaces 50.
  Deliver(prices, ByteWriter().Byte(2).Int32(2).Int32(50).Int32(2).Int32(80));
  Deliver(prices, ByteWriter().Byte(0));
  ByteWriter s;
  s.Byte(1).Int32(2).Int32(5).Byte(1).Byte(3);
  s.Int32(1).Int32(100001).Int32(99).Int16(6).Int16(0).Text("Statue");
  for (uint8_t t = 0; t < 3; ++t) s.Byte(t).Int32(7).Int32(8);
  // 11 bytes of head, 16 of numbers and text lengths, 6 of name, then three options of 9 bytes
  // each: 60 in all.
  ASSERT_EQ(s.bytes.size(), 11u + 16 + 6 + 27);
  Deliver(statues, s);
  s.bytes.pop_back();
  Deliver(statues, s);  // one byte short: nothing raised
  // The flag is true for 1 alone: 2 arrives as false although it is not zero.
  Deliver(crit, ByteWriter().Byte(3).Byte(2).Int32(10));
  Deliver(crit, ByteWriter().Byte(3).Byte(1).Int32(10));

  ASSERT_EQ(gotPrices.size(), 2u);
  EXPECT_EQ(gotPrices[0], (std::map<SystemPriceType, int32_t>{{SystemPriceType::SPT_EquipReset, 80}}));
  EXPECT_TRUE(gotPrices[1].empty());
  ASSERT_EQ(gotStatues.size(), 1u);
  EXPECT_EQ(gotStatues[0][0].Name, "Statue");
  EXPECT_EQ(gotStatues[0][0].Sign, "");
  EXPECT_EQ(options, (std::vector<size_t>{3}));
  EXPECT_EQ(crits, (std::vector<bool>{false, true}));
}

TEST_F(StatueSystemTest, SwitchNamesAndNumbersRoundTripAndAnIdReadsAsBothKinds) {
  // The range includes 46, the number of SOFT_Count; 47 is the first number without a name.
  for (int32_t i = 0; i <= 46; ++i) {
    const auto name = SystemOnOffManager::ESystemOnOffTypeName(static_cast<ESystemOnOffType>(i));
    EXPECT_EQ(SystemOnOffManager::ParseESystemOnOffType(name), static_cast<ESystemOnOffType>(i)) << i;
  }
  EXPECT_EQ(SystemOnOffManager::ESystemOnOffTypeName(static_cast<ESystemOnOffType>(47)), "");
  ByteWriter w;
  // TypeID and VipTypeID both read the leading 34, so the record takes 8 bytes, not 12.
  w.Int32(34).Int32(20);
  int32_t offset = 0;
  const auto info = layout::Read<SystemOnOffManager::SOnOffInfo>(w.bytes, offset);
  EXPECT_EQ(info.TypeID(), ESystemOnOffType::SOFT_BrennorGorun);
  EXPECT_EQ(static_cast<int32_t>(info.VipTypeID()), 34);
  EXPECT_EQ(info.OpenLevel, 20);
  EXPECT_EQ(offset, 8);
}

}  // namespace
}  // namespace yarv
