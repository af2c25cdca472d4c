// The older guild protocol's records and notices: counts and lengths read apart from their texts,
// the invitation reply's result-dependent tail, the donation state's size and the position titles.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "legacy/GuildSystem.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
namespace lc = LegacyClient;
using GuildResult = GuildSystem::Result;

// Checks how the older guild messages and records are decoded, byte by byte. The notice tests
// enter handlers by name, subscribe to the client's events, deliver hand-built bodies and compare
// what the events collected, while the fixture's error list counts the bodies that could not be
// read. The record tests skip the client and call layout::Read on raw bytes, where the offset
// passed by reference shows how far reading went. Subscribing has to come before delivering, and
// the lambdas write into locals of the test, so both happen inside one test body.
class GuildSystemTest : public testing::LegacyClientTest {};

TEST_F(GuildSystemTest, NoticeHandlersPassWhatTheirResultsCarry) {
  const uint16_t cost = Enter("onGetCreateGuildDetail");
  const uint16_t join = Enter("onJoinGuildFromInvitation");
  const uint16_t invite = Enter("onNotifyHasGuildInvitation");
  const uint16_t claimed = Enter("onNotifyClaimDonationReward");
  std::vector<std::pair<GuildResult, int32_t>> costs;
  LegacyEvent<lc::PGetCreateGuildDetail>(*client).Add(lc::PGetCreateGuildDetail::Event::Handler::Lambda(
      [&](const GuildResult& r, const int32_t& c) { costs.emplace_back(r, c); }));
  using Joined = std::tuple<GuildResult, int32_t, std::string, std::string>;
  std::vector<Joined> joins;
  LegacyEvent<lc::PJoinGuildFromInvitation>(*client).Add(lc::PJoinGuildFromInvitation::Event::Handler::Lambda(
      [&](const GuildResult& r, const int32_t& t, const std::string& uuid, const std::string& name) {
        joins.emplace_back(r, t, uuid, name);
      }));
  std::vector<std::vector<std::string>> invites;
  LegacyEvent<lc::PNotifyHasGuildInvitation>(*client).Add(lc::PNotifyHasGuildInvitation::Event::Handler::Lambda(
      [&](const std::string& f, const std::string& g, const std::string& u) { invites.push_back({f, g, u}); }));
  int claims = 0;
  LegacyEvent<lc::PNotifyClaimDonationReward>(*client).Add(
      lc::PNotifyClaimDonationReward::Event::Handler::Lambda([&] { ++claims; }));

  // The cost is a signed 16-bit value widened to int32: FF FF arrives as -1, not 65535.
  Deliver(cost, ByteWriter().Byte(1).Byte(0xFF).Byte(0xFF));
  Deliver(join, ByteWriter().Byte(38).Byte(9).Byte(200).Int32(600));  // lengths not followed for 38
  // With result 1 the two lengths are followed by seven bytes of text, "u01" and then "Name". The
  // trailing 600 is left unread, so the time stays 0 in the event.
  Deliver(join, ByteWriter().Byte(1).Byte(3).Byte(4).Text("u01").Text("Name").Int32(600));
  Deliver(join, ByteWriter().Byte(17).Byte(3).Byte(4));                // neither texts nor time
  Deliver(join, ByteWriter().Byte(1).Byte(3).Byte(4).Text("u01Na"));   // cut inside the name
  Deliver(join, ByteWriter().Byte(38).Byte(0));                        // the second length is always read
  // Lengths count bytes, not characters: "好" is one character but three UTF-8 bytes, so its length
  // is 3. The three lengths stand together before the first text.
  Deliver(invite, ByteWriter().Byte(3).Byte(1).Byte(3).Text("好").Text("G").Text("g-1"));
  Deliver(claimed, ByteWriter());

  EXPECT_EQ(costs, (std::vector<std::pair<GuildResult, int32_t>>{{GuildResult::R_Ok, -1}}));
  // Five join bodies give three events in delivery order. The two short ones raise no event with
  // half-filled fields, and the texts stay empty for results 38 and 17.
  EXPECT_EQ(joins, (std::vector<Joined>{{GuildResult::R_JoinTimeLimit, 600, "", ""},
                                        {GuildResult::R_Ok, 0, "u01", "Name"},
                                        {GuildResult::R_GuildIsFull, 0, "", ""}}));
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites[0], (std::vector<std::string>{"好", "G", "g-1"}));
  EXPECT_EQ(claims, 1);
  // One error comes from the name cut after "Na" and one from the missing second length. The
  // unread 600 after a complete reply is not an error.
  EXPECT_EQ(Errors().size(), 2u) << ::testing::PrintToString(Errors());
}

// The info body carries eight bytes and the assist body none, yet neither raises its event or logs
// an error. The subscriptions are there so that a handler which began to raise would be noticed.
TEST_F(GuildSystemTest, AssistanceHandlersReadAndRaiseNothing) {
  const uint16_t info = Enter("onGetGuildAssistanceInfo");
  const uint16_t assist = Enter("onGuildAssistance");
  int raised = 0;
  LegacyEvent<lc::PGetGuildAssistanceInfo>(*client).Add(lc::PGetGuildAssistanceInfo::Event::Handler::Lambda(
      [&](const int32_t&, const int32_t&, const std::vector<Reward>&, const std::vector<Reward>&) { ++raised; }));
  LegacyEvent<lc::PGuildAssistance>(*client).Add(lc::PGuildAssistance::Event::Handler::Lambda(
      [&](const GuildResult&, const std::vector<Reward>&) { ++raised; }));
  Deliver(info, ByteWriter().Int32(3).Int32(4));
  Deliver(assist, ByteWriter());
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(Errors().empty());
}

ByteWriter& MemberBytes(ByteWriter& w, uint8_t position, std::string_view uuid, std::string_view name) {
  // A member takes 30 fixed bytes, the last two being the text lengths, and then its texts. The
  // UUID precedes the name here, whereas a guild puts its name before its UUID.
  w.Int16(30).Int32(7).Int32(575).Byte(position).Int32(100).Int32(20).Int32(1000).Int32(2000).Byte(2);
  return w.Byte(static_cast<uint8_t>(uuid.size())).Byte(static_cast<uint8_t>(name.size())).Text(uuid).Text(name);
}

TEST_F(GuildSystemTest, AGuildReadsItsTextsAfterItsLengthsAndAMemberCountBelowOneReadsNoMember) {
  ByteWriter w;
  w.Byte(2).Int32(11).Int16(5).Int16(20).Int32(1).Int32(2).Int32(3).Byte(7).Byte(4).Byte(2).Byte(6);
  // The lengths 4, 2 and 6 were written before these two int16 values, so the texts are not
  // adjacent to their lengths. The second int16 is the member count; -1 gives an empty list rather
  // than an error or a huge unsigned count.
  w.Int16(50).Int16(-1).Text("Lion").Text("g7").Text("notice");
  w.Int32(0x0BADF00D);  // not read
  int32_t offset = 0;
  const auto guild = layout::Read<GuildSystem::GuildInfo>(w.bytes, offset);
  // 29 fixed bytes plus texts of 4, 2 and 6 give 41. The four bytes after the notice must stay
  // unread, because a member count of -1 announces nothing there.
  EXPECT_EQ(offset, 29 + 4 + 2 + 6) << "ends right after the notice";
  EXPECT_EQ(guild.GuildType, GuildSystem::GuildJoinType::GT_Apply);
  EXPECT_TRUE(guild.NeedNotifyApply) << "true for any non-zero byte";
  EXPECT_EQ(guild.GuildMemMaxNum, 50);
  EXPECT_EQ(guild.GuildName, "Lion");
  EXPECT_EQ(guild.GuildUUID, "g7");
  EXPECT_EQ(guild.GuildNotice, "notice");
  EXPECT_TRUE(guild.Members.empty());

  ByteWriter two;
  two.Byte(1).Int32(11).Int16(5).Int16(20).Int32(1).Int32(2).Int32(3).Byte(0).Byte(1).Byte(1).Byte(0);
  two.Int16(50).Int16(2).Text("L").Text("g");
  MemberBytes(two, 1, "p1", "Ann");
  MemberBytes(two, 9, "p2", "Bo");
  offset = 0;
  const auto full = layout::Read<GuildSystem::GuildInfo>(two.bytes, offset);
  // Reaching the exact end shows that the second member starts right after the first one's name,
  // with no padding between them.
  EXPECT_EQ(offset, static_cast<int32_t>(two.bytes.size()));
  ASSERT_EQ(full.Members.size(), 2u);
  EXPECT_EQ(full.Members[0].UUID, "p1");
  EXPECT_EQ(full.Members[0].Name, "Ann");
  EXPECT_EQ(full.Members[0].Privilege, GuildSystem::GuildPrivilege::G_Privi_VicePresident);
  EXPECT_TRUE(full.Members[0].IsOnline);
  EXPECT_EQ(full.Members[1].Postion, static_cast<GuildSystem::GuildPosition>(9)) << "no range check";

  // Dropping the final "o" of "Bo" leaves the second member one byte short. The error names the
  // nested member record, not the guild, and the caller's offset stays at 0 although the guild's
  // head and the first member were readable.
  two.bytes.pop_back();
  offset = 0;
  try {
    (void)layout::Read<GuildSystem::GuildInfo>(two.bytes, offset);
    ADD_FAILURE() << "a cut member must fail";
  } catch (const LegacyReadError& e) {
    EXPECT_EQ(e.Record, "GuildSystem.GuildMember");
    EXPECT_EQ(offset, 0);
  }
}

TEST_F(GuildSystemTest, PositionTitles) {
  // Only 1 to 4 have a title. The values 0 and 5 sit just outside that range and 255 is the
  // largest a position byte can hold; they give nullopt, which differs from an empty title.
  const std::vector<std::pair<int32_t, std::optional<std::string>>> cases = {
      {0, std::nullopt}, {1, "会长"}, {2, "副会长"}, {3, "官员"}, {4, "会员"}, {5, std::nullopt}, {255, std::nullopt}};
  for (const auto& [position, title] : cases) {
    GuildSystem::GuildMember m;
    m.Postion = static_cast<GuildSystem::GuildPosition>(position);
    EXPECT_EQ(m.PostionName(), title) << position;
  }
}

TEST_F(GuildSystemTest, TheDonationStateTakesEightBytesOnePerStateEighteenPerOptionSixPerTier) {
  ByteWriter w;
  // The last three bytes of the head are the counts of states, options and tiers: 3, 2 and 3. The
  // sizes then add up to 8 + 3 x 1 + 2 x 18 + 3 x 6 = 65.
  w.Int32(120).Byte(2).Byte(3).Byte(2).Byte(3);
  w.Byte(0).Byte(1).Byte(2);
  w.Byte(1).Byte(1).Int32(50).Int32(10).Int32(5).Int32(1);
  w.Byte(2).Byte(0).Int32(5000).Int32(20).Int32(10).Int32(0);
  // A tier is a byte, an int32 and one more byte. The needed contributions are 100, 200 and 300,
  // and the closing 0xEE produces no rewards.
  for (uint8_t i = 0; i < 3; ++i) w.Byte(i).Int32(100 * (i + 1)).Byte(0xEE);
  w.Byte(0xFF);  // not read
  int32_t offset = 0;
  const auto info = layout::Read<GuildSystem::GuildDonationInfo>(w.bytes, offset);
  EXPECT_EQ(offset, 65);
  EXPECT_EQ(info.TodayContribution, 120);
  EXPECT_EQ(info.UserDonationIndex, 2);
  using S = GuildSystem::GuildRewardStatus;
  EXPECT_EQ(info.RewardStatus, (std::vector<S>{S::GAS_INVALID, S::GAS_CANCLAIM, S::GAS_CLAIMED}));
  ASSERT_EQ(info.DonatinDetail.size(), 2u);
  EXPECT_EQ(info.DonatinDetail[0].PriceType, AttributeType::AT_Gems);
  EXPECT_EQ(info.DonatinDetail[1].PriceValue, 5000);
  EXPECT_EQ(info.DonatinDetail[1].AddPlayerContribution, 10);
  ASSERT_EQ(info.DonationRewardDetail.size(), 3u);
  EXPECT_EQ(info.DonationRewardDetail[2].NeedContribution, 300);
  EXPECT_TRUE(info.DonationRewardDetail[2].Rewards.empty());

  // Cutting to 64 removes the unread 0xFF and also the last tier's 0xEE. Reading then throws, so
  // that byte has to be present even though it adds nothing to the tier's rewards.
  w.bytes.resize(64);
  offset = 0;
  EXPECT_THROW((void)layout::Read<GuildSystem::GuildDonationInfo>(w.bytes, offset), LegacyReadError);
}

}  // namespace
}  // namespace yarv
