// The runner league: the models over parkour_ui, the attribute lookup and roll of the league
// cache, and the league service's requests, replies, race start and loading panel against the
// connector peer.
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleLeague.h"
#include "runner/Parkour2D.h"
#include "runner/RunnerLeagueClient.h"
#include "tests/runner/RaceFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using ClientCore::Parkour2D;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Keeps list order and duplicates, so a comparison with the result checks both along with the
// values.
Pairs Of(const std::vector<Parkour2D::ParkourInfo::Skill>& skills) {
  Pairs out;
  for (const auto& s : skills) out.emplace_back(s.Type(), s.Value());
  return out;
}

// Each pair becomes one repair entry, with the skill type in its key and the level in its value.
// No other field of the message is set.
pb::GSS2CGetParkourInfo LeagueInfo(const Pairs& skills) {
  pb::GSS2CGetParkourInfo m;
  for (const auto& [type, level] : skills) {
    auto* r = m.add_repairs();
    r->set_key(type);
    r->set_value(level);
  }
  return m;
}

class RunnerLeagueTest : public testing::RaceTest {};

TEST_F(RunnerLeagueTest, ParamCellsGiveThePropLevels) {
  struct Case {
    std::string param;
    Pairs pairs;
    bool logged;
  };
  // The last case mixes four kinds of bad piece: a lone number, a letter for the type, a number
  // too large for 32 bits, and good pairs around them. Only that case may log, and the message
  // must name the row.
  const Case cases[] = {
      {"1,2;3,1;", {{1, 2}, {3, 1}}, false},
      {"1\xEF\xBC\x8C" "2 ; 3,1", {{1, 2}, {3, 1}}, false},  // full-width comma, spaced ";"
      {";", {}, false},
      {" +4 , -1 , 9 ", {{4, -1}}, false},                    // signs, blanks, a third piece ignored
      {"1,2;7;x,1;5,99999999999;6,3", {{1, 2}, {6, 3}}, true},  // the broken pairs skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    ClearLog();
    UiRow(2, 3, c.param);
    // The skill {2, 3} is what selects row (2, 3). A new model is built each round, so its pairs
    // come from the row text just written.
    const Parkour2D::ParkourInfo info(LeagueInfo({{2, 3}}));
    EXPECT_EQ(Of(info.RealSkills()), c.pairs);
    EXPECT_EQ(LogContains("parkour_ui (2, 3)"), c.logged);
  }
  // A skill without a row adds nothing; every row's pairs stay, in skill order.
  UiRow(1, 1, "5,1");
  // Row (2, 3) still holds the text of the last case above. Skill {9, 9} has no row, {1, 1} gives
  // 5,1 and {2, 3} gives 1,2 and 6,3.
  const Parkour2D::ParkourInfo info(LeagueInfo({{9, 9}, {1, 1}, {2, 3}}));
  EXPECT_EQ(Of(info.RealSkills()), (Pairs{{5, 1}, {1, 2}, {6, 3}}));

  pb::GSS2CFinishParkourMatch finish;
  finish.set_battle_result(1);
  finish.set_parkour_score(1230);
  auto* r = finish.add_rewards();
  r->set_type(1);
  r->set_value(80);
  const Parkour2D::MyFinishParkour2DInfo result(finish);
  // Both calls must give the same list object, so a reference into it stays good across calls.
  EXPECT_EQ(&result.Rewards(), &result.Rewards());
  ASSERT_EQ(result.Rewards().size(), 1u);
  EXPECT_EQ(result.Rewards()[0].Value, 80);
  EXPECT_EQ(result.CurScore(), 1230);
}

TEST_F(RunnerLeagueTest, AttributesOfBothRunnersAndTheRoll) {
  League()->LocalPlayerUUID = "me";
  AttrRow(6, 2, "6,1.5;7,2");
  // The level 0 row is what a lookup ends at when the runner has no pair of the type asked for.
  AttrRow(6, 0, "6,0.25");
  AttrRow(7, 2, "8,1");
  UiRow(1, 1, "6,2;7,2");
  League()->ParkourData = std::make_shared<Parkour2D::ParkourInfo>(LeagueInfo({{1, 1}}));
  // Skill {1, 1} leads to the row "6,2;7,2", which puts type 6 at level 2. Attribute row (6, 2)
  // then gives 1.5 for type 6.
  EXPECT_FLOAT_EQ(League()->GetPropAttr(6, true), 1.5f);
  EXPECT_FLOAT_EQ(League()->GetPropAttr(7, true), 0.0f);  // the row names no pair of type 7

  auto race = std::make_shared<BattleGame::ParkourPlayerBattleData>();
  auto racer = [](std::string uuid, int32_t key, int32_t value) {
    BattleGame::ParkourPlayerBattleData::BattleInfo b;
    b.PlayerUUID = std::move(uuid);
    pb::Repair r;
    r.set_key(key);
    r.set_value(value);
    b.ParkourData.push_back(r);
    return b;
  };
  // The own entry stands first and at level 9, for which this test writes no row. Taking the first
  // entry instead of the one whose id differs from LocalPlayerUUID would therefore not give 1.5.
  race->GamePlayerBattleInfo = {racer("me", 6, 9), racer("rival", 6, 2)};
  League()->GamePlayerBattleInfo = race;
  EXPECT_FLOAT_EQ(League()->GetPropAttr(6, false), 1.5f);  // the opponent's level, not the own
  // The league shares this object, so the new list is seen without setting it again. The own level
  // is now 2, worth 1.5, so 0.25 can only come from the rival's missing pair.
  race->GamePlayerBattleInfo = {racer("me", 6, 2), racer("rival", 3, 2)};
  EXPECT_FLOAT_EQ(League()->GetPropAttr(6, false), 0.25f);  // no pair of type 6: level 0
  ClearLog();
  EXPECT_FLOAT_EQ(League()->GetPropAttr(5, true), 0.0f);
  EXPECT_TRUE(LogContains("parkour type[5] error"));
  EXPECT_FLOAT_EQ(League()->GetClientConfigPropAttr(6, true), 0.0f);

  // A fixed seed makes the roll counts below the same on every run.
  engine::Random seeded(1234);
  League()->Generator = &seeded;
  int never = 0, always = 0, quarter = 0;
  for (int i = 0; i < 4000; ++i) {
    // The bool adds 0 or 1. The chance is in ten-thousandths, so 2500 should hit about 1000 times
    // in 4000 rolls.
    never += League()->CanTrigger(0);
    always += League()->CanTrigger(10000);
    quarter += League()->CanTrigger(2500);
  }
  EXPECT_EQ(never, 0);
  EXPECT_EQ(always, 4000);
  // The spread of such a count is about 27, from the root of 4000 x 0.25 x 0.75, so a band of 120
  // either way is more than four times that.
  EXPECT_GT(quarter, 880);
  EXPECT_LT(quarter, 1120);
  // The generator lives on this function's stack, so the league must let go of it before the test
  // returns.
  League()->Generator = nullptr;
}

TEST_F(RunnerLeagueTest, RequestsAndRepliesReachTheCache) {
  StartLeague();
  // Rows exist only for some of the levels reached below. Ability 1 has them at levels 1 and 2 but
  // not at 3 or 7, which decides what RealSkills gives after the later upgrades.
  UiRow(1, 1, "1,1");
  UiRow(1, 2, "1,4");
  UiRow(2, 1, "2,1");
  UiRow(5, 2, "8,2");

  // An upgrade before any league info: announced, but no cache is made.
  Bus(EEventKey::UpgradeParkour2D, {Value(1)});
  // Replies arrive while the loop is pumped, so each request is followed by a wait for its
  // announcement before the cache is read.
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnUpgradeParkour2DResult) == 1; }));
  EXPECT_EQ(League()->ParkourData, nullptr);
  EXPECT_TRUE(LogContains("an upgrade came before any league info"));

  Bus(EEventKey::GetParkour2DInfo);
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnGetParkour2DInfoResult) == 1; }));
  ASSERT_NE(League()->ParkourData, nullptr);
  EXPECT_EQ(League()->ParkourData->ParkourSeason(), 3);
  ASSERT_EQ(League()->ParkourData->SingleBattleRewards().size(), 1u);
  EXPECT_EQ(League()->ParkourData->SingleBattleRewards()[0].Failrewards()[0].value(), 20);
  // The peer's levels after that upgrade: ability 1 at 2, ability 2 at 1.
  EXPECT_EQ(Of(League()->ParkourData->RealSkills()), (Pairs{{1, 4}, {2, 1}}));

  // A known ability: the first entry's level replaced; a new one appended (the peer starts it
  // at 2). Two requests at once get two answers.
  League()->ParkourData->Skills().emplace_back(1, 7);
  Bus(EEventKey::UpgradeParkour2D, {Value(1)});
  // The ability id is given as text here and as a number above. Both forms must work.
  Bus(EEventKey::UpgradeParkour2D, {Value("5")});
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnUpgradeParkour2DResult) == 3; }));
  // Ability 1 goes from 2 to 3 in its first entry, while the added duplicate at 7 stays as it was.
  // Ability 5 was not in the list and goes to the end.
  EXPECT_EQ(Of(League()->ParkourData->Skills()), (Pairs{{1, 3}, {2, 1}, {1, 7}, {5, 2}}));
  // Levels 3 and 7 of ability 1 have no row and add nothing. Ability 2 at 1 gives 2,1 and ability
  // 5 at 2 gives 8,2.
  EXPECT_EQ(Of(League()->ParkourData->RealSkills()), (Pairs{{2, 1}, {8, 2}}));  // only the new levels' pairs
  EXPECT_EQ(HeardArgs(EEventKey::OnUpgradeParkour2DResult)[2].Get<int32_t>(), 2);

  // A refused match: the address is stored, the result announced, then the toast.
  peer->onProxy(static_cast<uint16_t>(C2SProtocol::C2S_ParkourMatch), [](peer::ScriptedPeer& p, const peer::Received&) {
    pb::GSS2CParkourMatch reply;
    reply.set_result(3);
    reply.set_ip_address("10.0.0.9");
    reply.set_port(4000);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_ParkourMatch), reply);
  });
  size_t noticesAtAnnounce = 0;
  // Counting the notices inside the handler records how many there were at the moment of the
  // announcement, which is what proves the order.
  auto watch = EventCenter::EventHandler::Lambda([&](Values) { noticesAtAnnounce = Box()->Notices().size(); });
  EventCenter::Instance()->Register(EEventKey::OnParkour2DMatchResult, watch);
  const size_t notices = Box()->Notices().size();
  Bus(EEventKey::Parkour2DMatch);
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnParkour2DMatchResult) == 1; }));
  // The handler holds references to this test's locals, so it must not stay registered after they
  // are gone.
  EventCenter::Instance()->UnRegister(EEventKey::OnParkour2DMatchResult, watch);
  ASSERT_NE(League()->ParkourMatchData, nullptr);
  EXPECT_EQ(League()->ParkourMatchData->IpAddress(), "10.0.0.9");
  EXPECT_EQ(HeardArgs(EEventKey::OnParkour2DMatchResult)[0].Get<int32_t>(), 3);
  // An equal count means the toast had not been shown when the result was announced. The next
  // check finds it afterwards.
  EXPECT_EQ(noticesAtAnnounce, notices);
  EXPECT_GT(Box()->Notices().size(), notices);

  // The season reward converted, also on an error; the cancel announced.
  peer->onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetParkourSeasonReward), [](peer::ScriptedPeer& p, const peer::Received&) {
    pb::GSS2CGetParkourSeasonReward reply;
    reply.set_result(9);
    auto* r = reply.add_rewards();
    r->set_type(1);
    r->set_value(500);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetParkourSeasonReward), reply);
  });
  Bus(EEventKey::GetParkourSeasonReward);
  Bus(EEventKey::CancelParkour2DMatch);
  ASSERT_TRUE(PumpUntil([&] {
    return Heard(EEventKey::OnGetParkourSeasonRewardResult) == 1 && Heard(EEventKey::OnCancelParkour2DMatchResult) == 1;
  }));
  const auto season = HeardArgs(EEventKey::OnGetParkourSeasonRewardResult);
  EXPECT_EQ(season[0].Get<int32_t>(), 9);
  // The value is read back as a list of Reward, so the reply's own message type would fail the
  // next check.
  const auto rewards = season[1].Get<std::vector<Reward>>();
  ASSERT_TRUE(rewards.has_value());
  ASSERT_EQ(rewards->size(), 1u);
  EXPECT_EQ((*rewards)[0].Value, 500);
  EXPECT_EQ(HeardArgs(EEventKey::OnCancelParkour2DMatchResult)[0].Get<int32_t>(), 0);

  // The pushed race result: stored, then OnEndParkour2D.
  Push(S2CProtocol::S2C_FinishParkour, peer::SampleLeague().Finish(true));
  // There is no wait here: the pushed message has to be handled by the time Push returns.
  ASSERT_NE(League()->MyFinishParkour2DData, nullptr);
  EXPECT_EQ(League()->MyFinishParkour2DData->CurScore(), 1230);
  EXPECT_EQ(Heard(EEventKey::OnEndParkour2D), 1);
}

TEST_F(RunnerLeagueTest, StartNeedsAUsableMatchAndNoRunningRace) {
  StartLeague();
  // No match has been stored yet, so the start must do nothing.
  Bus(EEventKey::OnStartParkour2D);
  EXPECT_FALSE(Race()->BattleStartState());

  using Match = Parkour2D::ParkourMatchInfo;
  // An empty address, port 0 and a port above 65535 are each refused. Cut to 16 bits, 70000 would
  // become 4464 and look like a usable port.
  for (const auto& bad : {Match("", 4000), Match("127.0.0.1", 0), Match("127.0.0.1", 70000)}) {
    ClearLog();
    League()->ParkourMatchData = std::make_shared<Match>(bad);
    Bus(EEventKey::OnStartParkour2D);
    EXPECT_FALSE(Race()->BattleStartState());
    EXPECT_EQ(Race()->battleClient(), nullptr);
    EXPECT_TRUE(LogContains("no usable battle server"));
  }

  // Any start value other than 50 would do. It shows that the 50 found below was set by the race
  // start.
  E().Dev().quality.shadowDistance = 200;
  League()->ParkourMatchData = std::make_shared<Match>("127.0.0.1", battle->port());
  Bus(EEventKey::OnStartParkour2D);
  ASSERT_TRUE(Race()->BattleStartState());
  EXPECT_EQ(Race()->mSvrBattleHostport, battle->port());
  EXPECT_EQ(E().Dev().quality.shadowDistance, 50);
  ASSERT_EQ(made.size(), 1u);
  // The second start must neither make another client nor replace the one in use.
  Bus(EEventKey::OnStartParkour2D);  // while the race runs
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(Race()->battleClient(), made[0].get());
}

TEST_F(RunnerLeagueTest, LoadingPanelTakesOnlyRaceData) {
  StartLeague();
  // A plain number is not race data. The panel must still open, but with both of its arguments
  // nil.
  Bus(EEventKey::OnOpenParkour2DLoginUI, {Value(7)});
  ASSERT_TRUE(PumpUntil([&] { return Opened("loadingPanels").size() == 1; }));
  EXPECT_EQ(Opened("loadingPanels")[0], "nil nil");
  Bus(EEventKey::OnCloseParkour2DLoginUI);
  // The race data is empty, so its type alone decides that it is passed on to the panel.
  Bus(EEventKey::OnOpenParkour2DLoginUI, {Value::Boxed(std::make_shared<BattleGame::ParkourPlayerBattleData>())});
  ASSERT_TRUE(PumpUntil([&] { return Opened("loadingPanels").size() == 2; }));
  EXPECT_NE(Opened("loadingPanels")[1], "nil nil");
}

}  // namespace
}  // namespace yarv
