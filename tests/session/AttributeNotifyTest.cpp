/*
 * Pushes attribute change messages from the peer and checks what they do to the player record, the
 * bus events, the analytics calls and the hooked script functions. Modified builds the message and
 * Push delivers it; its effects are checked right after Push returns, with no further waiting. Bus
 * events and analytics calls are running totals, so a test either clears the sent events first,
 * compares with a count taken before the push, or expects cumulative numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "session/AttributeType.h"
#include "net/messages/replies_c.pb.h"
#include "session/ClientPlayerData.h"
#include "tests/session/ProfileFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::ProfileTest;
using AT = AttributeType;

constexpr auto kNotifyModified = static_cast<uint16_t>(S2CProtocol::S2C_NotifyModified);

// The value is usually the change and absValue the new total: Gems with -50 and 950 leaves 950
// gems. Experience differs, since there value carries the maximum.
pb::GSS2CNotifyModified Modified(AT type, int32_t value, int32_t absValue) {
  pb::GSS2CNotifyModified m;
  m.set_type(static_cast<int32_t>(type));
  m.set_value(value);
  m.set_asb_value(absValue);
  return m;
}

class AttributeNotifyTest : public ProfileTest {
 protected:
  // Dereferences the record without a check, so it may be used only after a login that delivered
  // one. It looks the record up on each call instead of keeping a reference.
  Player& P() { return *ClientPlayerData::Instance()->PlayerData(); }
  // The analytics events reported to the platform SDK since the start.
  std::vector<std::string> SdkEvents() {
    // The event's name is the first argument of infoLogEvent; calls without arguments are passed
    // over so that args[0] exists.
    std::vector<std::string> out;
    for (const auto& c : E().Dev().java.Calls())
      if (c.method == "infoLogEvent" && !c.args.empty()) out.push_back(c.args[0]);
    return out;
  }
  int Count(const std::vector<std::string>& events, const std::string& name) {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }
};

TEST_F(AttributeNotifyTest, WithoutPlayerRecordNothingHappens) {
  StartAndLogin(false);
  // Drops the events of the login itself, so the zeros below speak of the two pushes alone.
  sent.clear();
  Push(kNotifyModified, Modified(AT::AT_Gems, -50, 950));
  Push(kNotifyModified, Modified(AT::AT_Level, 1, 5));
  EXPECT_EQ(ClientPlayerData::Instance()->PlayerData(), nullptr);
  EXPECT_EQ(Sent(EEventKey::OnPlayerDataGot), 0);
  EXPECT_EQ(Sent(EEventKey::PlayerLevelUp), 0);
  EXPECT_EQ(Count(SdkEvents(), "Spent"), 0);
}

TEST_F(AttributeNotifyTest, GemsSpentReachSurvivalAndAnalytics) {
  StartAndLogin();
  std::vector<std::pair<int32_t, int32_t>> survival;
  // The hook records its second and third arguments; the last one is the change, -50, and not the
  // new total of 950.
  hotfix::Bind("ClientSurvivalTrainingData.SetAttributeChange", [&](Values args) {
    survival.emplace_back(*args[1].Get<int32_t>(), *args[2].Get<int32_t>());
    return Value();
  });
  sent.clear();
  Push(kNotifyModified, Modified(AT::AT_Gems, -50, 950));
  EXPECT_EQ(P().Gems, 950);
  EXPECT_EQ(survival, (std::vector<std::pair<int32_t, int32_t>>{{1, -50}}));
  EXPECT_EQ(Count(SdkEvents(), "Spent"), 1);
  EXPECT_EQ(Sent(EEventKey::OnPlayerDataGot), 1);

  // A change of 0 is no spending, so the analytics count stays at 1, yet the data event is still
  // sent.
  Push(kNotifyModified, Modified(AT::AT_Gems, 0, 950));
  EXPECT_EQ(Count(SdkEvents(), "Spent"), 1);
  EXPECT_EQ(Sent(EEventKey::OnPlayerDataGot), 2);
}

TEST_F(AttributeNotifyTest, LevelUpsAnnounceOnlyRisesAndRefreshTheTaskBadges) {
  StartAndLogin();
  WaitForTasks();  // the refresh's own badge check is over
  ASSERT_EQ(P().Level, 1);
  int badgeChecks = 0;
  hotfix::Bind("ClientTaskData.CheckRedDot", [&](Values) {
    ++badgeChecks;
    return Value();
  });
  struct Case {
    int32_t level;
    int levelUps;       // PlayerLevelUp sent so far
    int parkourEvents;  // "Parkour (lv10)" reported so far
  };
  // Starting from level 1, the rises to 9, 10 and 12 are announced, while the repeated 12 and the
  // drop to 11 are not. The parkour event comes on reaching 10 and is not repeated at 12. The
  // pushed change is 1 in every row, so the outcome depends on the level held before.
  const Case cases[] = {{9, 1, 0}, {10, 2, 1}, {12, 3, 1}, {12, 3, 1}, {11, 3, 1}};
  int step = 0;
  int32_t before = 1;
  for (const Case& c : cases) {
    Push(kNotifyModified, Modified(AT::AT_Level, 1, c.level));
    ++step;
    EXPECT_EQ(P().Level, c.level) << c.level;
    // OldLevel follows each push, even without a rise: after the second 12 it is 12, and it is
    // still 12 once the level falls to 11.
    EXPECT_EQ(ClientPlayerData::Instance()->OldLevel, before) << c.level;
    EXPECT_EQ(Sent(EEventKey::PlayerLevelUp), c.levelUps) << c.level;
    EXPECT_EQ(Count(SdkEvents(), "Parkour (lv10)"), c.parkourEvents) << c.level;
    EXPECT_EQ(badgeChecks, step) << c.level;
    before = c.level;
  }
}

TEST_F(AttributeNotifyTest, EachTypeSetsItsFieldAndItsAttributeEntry) {
  StartAndLogin();
  // The last rows read these entries by position, so their order matters. WillPowerMax going from
  // 0 to 20 on a change of 5 shows that the total is stored, not added up.
  P().AllRewards = {{static_cast<int32_t>(AT::AT_Vigor), 3}, {static_cast<int32_t>(AT::AT_WillPowerMax), 0}};
  // A value of its own, to show that a new maximum leaves the current willpower at 7.
  P().Willpower = 7;
  struct Case {
    AT type;
    int32_t value, absValue;
    std::function<int32_t(const Player&)> field;
    int32_t expected;
  };
  // One message can fill several rows, each reading a different field. Experience 500 and 40 gives
  // a MaxExperience of 500 and an Experience of 40.
  const Case cases[] = {
      {AT::AT_Gold, 10, 110, [](const Player& p) { return p.Gold; }, 110},
      {AT::AT_Experience, 500, 40, [](const Player& p) { return p.Experience; }, 40},
      {AT::AT_Experience, 500, 40, [](const Player& p) { return p.MaxExperience; }, 500},
      {AT::AT_ArenaScore, 1, 31, [](const Player& p) { return p.Score; }, 31},
      {AT::AT_Feats, 1, 9, [](const Player& p) { return p.Feat; }, 9},
      {AT::AT_WillPowerMax, 5, 20, [](const Player& p) { return p.WillpowerMax; }, 20},
      {AT::AT_WillPowerMax, 5, 20, [](const Player& p) { return p.Willpower; }, 7},
      {AT::AT_BattlePoint, 100, 4200, [](const Player& p) { return p.TotalPower; }, 4200},
      {AT::AT_VipLevel, 1, 3, [](const Player& p) { return p.VipLevel; }, 3},
      {AT::AT_Vigor, 2, 5, [](const Player& p) { return p.AllRewards[0].Value; }, 5},
      {AT::AT_WillPowerMax, 5, 20, [](const Player& p) { return p.AllRewards[1].Value; }, 20},
  };
  for (const Case& c : cases) {
    // The rows share one session, so the count is taken anew before each push and must grow by
    // exactly one.
    const int dataGot = Sent(EEventKey::OnPlayerDataGot);
    Push(kNotifyModified, Modified(c.type, c.value, c.absValue));
    EXPECT_EQ(c.field(P()), c.expected) << static_cast<int32_t>(c.type);
    EXPECT_EQ(Sent(EEventKey::OnPlayerDataGot), dataGot + 1) << static_cast<int32_t>(c.type);
  }
  // Only one row carries a VIP level, so the other types must not have raised this event.
  EXPECT_EQ(Sent(EEventKey::PlayerVipLevelUp), 1);
}

}  // namespace
}  // namespace yarv
