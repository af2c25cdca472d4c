/*
 * Tests the survey map from its data models up to whole attacks. A request normally starts as an
 * event on the bus, goes out through the service, and its reply updates ClientSurveyData before
 * the result event is raised. A reply is accepted only while a request for it is waiting, so tests
 * raise one request for each reply they want handled. Most tests push hand-made replies; the last
 * one talks to the peer's sample map. The fixture fixes the clock, records the survey events in
 * order and replaces the two panels with small scripts that note each opening.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RichTextEscape.h"
#include "fight/ModeFightRecords.h"
#include "fightview/FightPerformance.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "modes/ClientSurveyData.h"
#include "modes/Survey.h"
#include "modes/SurveyClient.h"
#include "modes/SurveyService.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/ServerTimeManager.h"
#include "ui/UIComponents.h"
#include "tables/RunnerTables.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/RequestCommonProtocolManater.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using FPT = FightPerformance::FightPerformanceType;
using K = EEventKey;

// A whole number of seconds, so the casts to int64_t in the expected times lose nothing.
constexpr double kNow = 1'700'000'000.0;

// Extends the dungeon fixture with a fixed time, an empty survey cache and a record of the events.
// Its static helpers swap in table rows for one test, as no real tables are loaded for them.
class SurveyServiceTest : public testing::DungeonTest {
 protected:
  // The result panel notes each opening: stronghold id, won, reward count.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // The three settings tables are empty, so a test that needs rows puts them in itself. The map
    // panel counts its openings in surveyOpened. The result panel writes its second and third
    // argument and the length of the argument list: "4 true 4" is stronghold 4, won, four
    // arguments.
    return {{"luasettings_fog", "return {}"},
            {"luasettings_occupiedtimereward", "return {}"},
            {"luasettings_specialprops", "return {}"},
            {"ui_SurveyUI", R"(
      local t = {}
      function t.OpenWindow(args) _G.surveyOpened = (_G.surveyOpened or 0) + 1 end
      function t.CloseWindow() end
      return t)"},
            {"ui_SurveyFightResultUI", R"(
      local t = {}
      function t.OpenWindow(args)
        _G.results = _G.results or {}
        table.insert(_G.results, string.format("%d %s %d", args[2], tostring(args[3]), #args))
      end
      function t.CloseWindow() end
      return t)"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    return {testing::PanelBundle("SurveyFightResultUI"), testing::PanelBundle("SurveyUI")};
  }

  void SetUp() override {
    DungeonTest::SetUp();
    // The clock is replaced after the base SetUp, and the zero offset makes local time equal UTC.
    // Cool-downs can then be compared exactly, with no tolerance.
    E().Wall().utcNow = [] { return kNow; };
    E().Wall().localOffset = [] { return int64_t{0}; };
    for (K key : {K::OnGetSearchInfoResult, K::OnUnlockStrongholdResult, K::OnUnlockSurveyFogResult,
                  K::OnGetStrongholdInfoResult, K::OnReceiveStrongholdResult, K::FinishAttackStronghold,
                  K::SearchCompleteEventPoint, K::OnGetSearchLogsResult, K::OnGetSearchAllStrongholdGorunTeamResult,
                  K::OnSearchGetOccupiedTimeInfosResult, K::OnSearchGetOccupiedTimeRewardResult,
                  K::OnSearchCompleteEventPointResult, K::OnSearchUnlockEventPointResult}) {
      // The arguments are copied into a vector, so a test can still read them long after the event
      // has returned. The order of the entries in heard is the order of the events.
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { heard.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      // Key and handler are kept together because TearDown needs both to unregister.
      m_survey.emplace_back(key, h);
    }
    // The hand-over record, read before the survey state takes it.
    auto peek = EventCenter::EventHandler::Lambda([this](Values v) {
      // State changes to other states carry no attack record, so they are passed over.
      if (v.empty() || v[0].Get<EYarvGameStateType>() != EYarvGameStateType::YarvSurveyGameState) return;
      // A missing record becomes null, which the tests check before they read from it.
      handedOver = YarvFsm::GetData(YarvFsm::GameRunFsm(), YarvFsm::kStartAttackStrongData, false)
                       .Get<std::shared_ptr<Survey::StartAttackStronghold>>()
                       .value_or(nullptr);
    });
    EventCenter::Instance()->Register(K::FsmChangeGameRunState, peek);
    m_survey.emplace_back(K::FsmChangeGameRunState, peek);
    auto* cache = ClientSurveyData::Instance();
    // The cache is a singleton and would otherwise still hold the data of an earlier test in the
    // same process.
    cache->ClearDataOfAccount();
  }
  // Undoes SetUp in reverse. The handlers capture this fixture, so they must be gone before it is
  // destroyed, and the clock functions are reset before the base class takes the rest down.
  void TearDown() override {
    if (EventCenter::Inited())
      for (auto& [key, h] : m_survey) EventCenter::Instance()->UnRegister(key, h);
    E().Wall().utcNow = nullptr;
    E().Wall().localOffset = nullptr;
    DungeonTest::TearDown();
  }

  ClientSurveyData* SurveyCache() { return ClientSurveyData::Instance(); }
  // Reads through the current client, so it may be called only between a start and the stop of the
  // network.
  SurveyClientEvents& SurveyWaits() { return SurveyEvents(*C()); }
  std::shared_ptr<Survey::StartAttackStronghold> handedOver;
  // The script creates the global list at the first opening. Until then the lookup finds nothing
  // and the result is an empty list, which lets PumpUntil poll it from the beginning.
  std::vector<std::string> Results() {
    return XLuaManager::Instance()->GlobalTable().TryGet<std::vector<std::string>>("results").value_or(
        std::vector<std::string>{});
  }
  // Puts a new map in place of the cached fog table, so rows of an earlier call are gone. The
  // map's type is taken from the pointer itself and need not be spelled out. Ids are stored as
  // their own keys.
  static void FogRows(std::vector<int32_t> ids) {
    auto& rows = DataBase::fog::Instance()->m_cachedDataTable;
    rows = std::make_shared<std::decay_t<decltype(*rows)>>();
    for (int32_t id : ids) {
      auto row = std::make_shared<DataBase::fog_LocalDataTable>();
      row->id = id;
      (*rows)[id] = row;
    }
  }
  // The ids run 10, 20, 30 and so on, so a row's id differs from its position. Code that used the
  // id as a bit number would give wrong chest flags.
  static void ChestRows(int32_t count) {
    auto& rows = DataBase::occupiedtimereward::Instance()->m_cachedDataTable;
    rows = std::make_shared<std::decay_t<decltype(*rows)>>();
    for (int32_t id = 1; id <= count; ++id) {
      auto row = std::make_shared<DataBase::occupiedtimereward_LocalDataTable>();
      row->id = id * 10;
      (*rows)[id * 10] = row;
    }
  }
  static pb::RewardInfo RewardRecord(int32_t type, int32_t value) {
    pb::RewardInfo r;
    r.set_type(type);
    r.set_value(value);
    return r;
  }
  // A value of another type turns into one reward of (-9, -9). That equals neither an empty list
  // nor an expected reward, so a wrong argument type fails the comparison instead of passing as
  // "no rewards".
  static std::vector<Reward> RewardsOf(const Value& v) {
    return v.Get<std::vector<Reward>>().value_or(std::vector<Reward>{Reward(-9, -9)});
  }
  // The search info of a reply that holds stronghold 1 for the player with open point 2.
  void PushSearchInfo(pb::GSS2CGetSearchInfo info = {}) {
    // The request comes first, since a reply nobody waits for is dropped.
    Bus(K::GetSearchInfo);
    Settle();
    Push(S2CProtocol::S2C_GetSearchInfo, info);
  }

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_survey;
};

// --- models ---

TEST_F(SurveyServiceTest, SearchInfoTakesItsFogsFromTheTableAndRefillsTheCoolDowns) {
  StartAndLogin();
  pb::GSS2CGetSearchInfo reply;
  reply.add_unlock_fogs(1);
  // With no fog rows the fog named in the reply isn't taken over: the list stays empty, nothing is
  // unlocked up to now (0), and fog 1 is the next one needed.
  FogRows({});
  Survey::GetSearchInfo none(reply);
  EXPECT_TRUE(none.UnlockFogs.empty());
  EXPECT_EQ(none.CurNeedUnlockFogId, 1);
  EXPECT_EQ(none.CurUnlockToFogId, 0);

  FogRows({1, 2, 3, 4, 5});
  // Card 7 comes twice, with 30 and then 60 seconds, to show which entry wins.
  for (auto [card, left] : {std::pair{7, 30}, std::pair{8, 5}, std::pair{7, 60}}) {
    auto* c = reply.add_cooldowncards();
    c->set_cardid(card);
    c->set_timeleft(left);
  }
  // Building the model also writes the cool-downs into the survey cache, so the object made here
  // changes state outside itself.
  Survey::GetSearchInfo all(reply);
  // The list runs from the highest fog down. The highest is 5, so the next one needed is 5 + 1 =
  // 6.
  EXPECT_EQ(all.UnlockFogs, (std::vector<int32_t>{5, 4, 3, 2, 1}));
  EXPECT_EQ(all.CurUnlockToFogId, 5);
  EXPECT_EQ(all.CurNeedUnlockFogId, 6);
  const Survey::CoolDownMap expected = {{7, DateTime::FromUnix(int64_t(kNow) + 60)},
                                        {8, DateTime::FromUnix(int64_t(kNow) + 5)}};
  EXPECT_EQ(SurveyCache()->AttackCoolDownCards, expected);  // the later entry for card 7 holds
  // A reply without cards empties the stored cool-downs; it doesn't leave the old ones in place.
  reply.clear_cooldowncards();
  Survey::GetSearchInfo cleared(reply);
  EXPECT_TRUE(SurveyCache()->AttackCoolDownCards.empty());
}

TEST_F(SurveyServiceTest, AttackRewardsChestFlagsAndOccupationFlags) {
  StartAndLogin();
  pb::GSS2CGetStrongholdInfo detail;
  // The flag is a number in the message. 2 reads as not occupied, while the tests below use 1 for
  // occupied.
  detail.set_is_occupied(2);
  *detail.add_output() = RewardRecord(1, 3);
  *detail.add_output() = RewardRecord(2, 1);
  Survey::GetStrongholdInfo info(detail);
  EXPECT_FALSE(info.IsOccupied);
  // The argument is a share in ten-thousandths, rounded down per reward: 3 * 5000 / 10000 gives 1,
  // and 1 * 5000 / 10000 gives 0, which is left out. The returned reference is to a list inside
  // the model.
  const auto& half = info.GetAttackReward(5000);
  EXPECT_EQ(half, (std::vector<Reward>{Reward(1, 1)}));  // 1.5 -> 1, 0.5 dropped
  const auto& again = info.GetAttackReward(0);
  // Both calls return the same list, refilled each time. Whatever an earlier call returned changes
  // with the next one, so a caller that needs it longer must copy it.
  EXPECT_EQ(&half, &again);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(info.GetAttackReward(10000), (std::vector<Reward>{Reward(1, 3), Reward(2, 1)}));

  // Null stands for "no plunder" and gives an empty reward list. The occupied value 2 counts as
  // not occupied here as well.
  const auto start = Survey::MakeStartAttackStronghold(3, 9, {}, {}, 2, nullptr);
  EXPECT_FALSE(start->IsOccupied);
  EXPECT_TRUE(start->AttackRewards.empty());
  const std::vector<pb::RewardInfo> plunder = {RewardRecord(4, 8)};
  EXPECT_EQ(Survey::MakeStartAttackStronghold(3, 9, {}, {}, 1, &plunder)->AttackRewards,
            (std::vector<Reward>{Reward(4, 8)}));

  ChestRows(3);
  // 5 is binary 101, so chests 0 and 2 are received and chest 1 is not. The length of the list
  // comes from the number of table rows.
  EXPECT_EQ(Survey::GetOccupiedTimeInfo(5, {}).IsReceiveReward, (std::vector<bool>{true, false, true}));
  ChestRows(40);
  const Survey::GetOccupiedTimeInfo many(5, {});
  ASSERT_EQ(many.IsReceiveReward.size(), 40u);
  // The mask has 32 bits, and positions past them wrap round: chest 32 reads bit 32 - 32 = 0, so
  // it equals chest 0.
  EXPECT_EQ(many.IsReceiveReward[32], many.IsReceiveReward[0]);
  // Bit 31 is the sign bit, so the mask is a negative number here and the chest must still read as
  // received.
  EXPECT_TRUE(Survey::GetOccupiedTimeInfo(int32_t(0x80000000u), {}).getChestState(31));
}

TEST_F(SurveyServiceTest, SpecialPropsSortByTimesAndStrongholdInfosReadInIdOrder) {
  StartAndLogin();
  auto* props = DataBase::specialprops::Instance();
  auto& rows = props->m_cachedDataTable;
  rows = std::make_shared<std::decay_t<decltype(*rows)>>();
  int32_t key = 0;
  // Three rows for one stronghold, put in out of order by times, so that the sorting below has
  // work to do.
  for (auto [times, reward] : {std::pair{5, "r5"}, std::pair{1, "r1"}, std::pair{3, "r3"}}) {
    auto row = std::make_shared<DataBase::specialprops_LocalDataTable>();
    row->ID = 1;
    row->times = times;
    row->reward = reward;
    (*rows)[++key] = row;
  }
  // Groups the rows by stronghold ID. It has to run again after the rows are replaced, or lookups
  // would go on using the old groups.
  props->InitSpecialPropsLocalDataTableDict();
  auto* cache = SurveyCache();
  EXPECT_EQ(cache->GetSpecialFirstReward(1), "r5");  // the table's first row
  const auto sorted = cache->GetSpecialPropsByStrongholdId(1);
  ASSERT_NE(sorted, nullptr);
  std::vector<int32_t> order;
  for (const auto& r : *sorted) order.push_back(r->times);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 5}));
  // The sort works on the shared list and not on a copy. Asking for the sorted rows therefore
  // changes which reward counts as first, from "r5" to "r1".
  EXPECT_EQ(cache->GetSpecialFirstReward(1), "r1");  // the table's own list was sorted
  EXPECT_EQ(cache->GetSpecialPropsByStrongholdId(2), nullptr);
  // An unknown stronghold gives an empty text here, where the sorted lookup gives null and logs an
  // error.
  EXPECT_EQ(cache->GetSpecialFirstReward(2), "");
  bool logged = false;
  for (const auto& e : Errors()) logged = logged || e.find("GetSpecialPropsByStrongholdId-->data is null!!!") != std::string::npos;
  EXPECT_TRUE(logged);

  // Entries go in as 3, 1, 2 and come out in id order on a later call of the accessor. It returns
  // the cache's own list, or the push_back calls would be lost.
  for (int32_t id : {3, 1, 2}) {
    auto s = std::make_shared<Survey::GetStrongholdInfo>();
    s->StrongholdId = id;
    cache->AllStrongholdInfoData().push_back(s);
  }
  std::vector<int32_t> ids;
  for (const auto& s : cache->AllStrongholdInfoData()) ids.push_back(s->StrongholdId);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
}

// --- service ---

TEST_F(SurveyServiceTest, SevenStrongholdInfosAreHandledOnceEachAndARefusalKeepsTheDetail) {
  StartAndLogin();
  // All seven requests are out before the first answer, so the service has to keep a count of
  // waiting calls and not a single flag.
  for (int32_t id = 1; id <= 7; ++id) Bus(K::GetStrongholdInfo, {Value(id)});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetStrongholdInfo), 7u);
  EXPECT_EQ(SurveyWaits().GetStrongholdInfoWait.pending(), 7u);
  // Answered in reverse, which shows that a reply need not match the order of the requests.
  for (int32_t id : {7, 6, 5, 4, 3, 2, 1}) {
    pb::GSS2CGetStrongholdInfo reply;
    reply.set_stronghold_id(id);
    reply.set_occupied_name("holder-" + std::to_string(id));
    Push(S2CProtocol::S2C_GetStrongholdInfo, reply);
  }
  EXPECT_EQ(Heard(K::OnGetStrongholdInfoResult), 7);
  EXPECT_EQ(SurveyWaits().GetStrongholdInfoWait.pending(), 0u);
  auto* cache = SurveyCache();
  ASSERT_EQ(cache->AllStrongholdInfoData().size(), 7u);
  EXPECT_EQ(cache->AllStrongholdInfoData().front()->StrongholdId, 1);
  // This field holds the detail handled last, which is stronghold 1 because of the reversed
  // replies. That it is also the first in the list is a coincidence of the order.
  EXPECT_EQ(cache->StrongholdInfoData->StrongholdId, 1);

  // A later detail of stronghold 3 replaces its entry; a refused one keeps it and shows a notice.
  Bus(K::GetStrongholdInfo, {Value(3)});
  // The id is accepted as text too. Together with the request before it this makes two waiting
  // calls, one for the fresh detail and one for the refusal.
  Bus(K::GetStrongholdInfo, {Value("3")});
  Settle();
  pb::GSS2CGetStrongholdInfo fresh;
  fresh.set_stronghold_id(3);
  fresh.set_occupied_name("new holder");
  Push(S2CProtocol::S2C_GetStrongholdInfo, fresh);
  pb::GSS2CGetStrongholdInfo refused;
  refused.set_stronghold_id(3);
  refused.set_result(94);
  const size_t notices = Box()->Notices().size();
  Push(S2CProtocol::S2C_GetStrongholdInfo, refused);
  // 7 + 2 = 9: the refusal raises the event as well, in addition to its notice.
  EXPECT_EQ(Heard(K::OnGetStrongholdInfoResult), 9);
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
  ASSERT_EQ(cache->AllStrongholdInfoData().size(), 7u);
  // Index 2 is stronghold 3 in the ordered list. The size is still 7, so the entry was replaced
  // and not added.
  EXPECT_EQ(cache->AllStrongholdInfoData()[2]->OccupiedName, "new holder");
  EXPECT_EQ(cache->StrongholdInfoData->OccupiedName, "new holder");
  // Nobody waits: parsed and dropped.
  Push(S2CProtocol::S2C_GetStrongholdInfo, fresh);
  EXPECT_EQ(Heard(K::OnGetStrongholdInfoResult), 9);
}

TEST_F(SurveyServiceTest, AttackStartsHandOverOrWinWithoutAFightAndTheFinishOpensTheResult) {
  StartAndLogin();
  auto* cache = SurveyCache();
  // One server answer and what should follow. fights means the state switches to the survey fight;
  // finishesAtOnce means the win is raised without one. A refused start does neither.
  struct Case {
    int32_t result;
    int32_t occupied;
    int defenders;
    bool fights;
    bool finishesAtOnce;
  };
  const auto attack = [&](const Case& c) {
    // Set to the other kind on purpose, so the check for Stronghold below proves that the reply
    // handling wrote it.
    cache->SurveyAttackType = EnumCenter::SurveyAttackType::EventPoint;
    // The lambda runs several times in one test, so each run compares with its own starting
    // counts.
    const int finishesBefore = Heard(K::FinishAttackStronghold);
    const int switchesBefore = Heard(K::FsmChangeGameRunState);
    const size_t noticesBefore = Box()->Notices().size();
    Bus(K::StartAttackStronghold, {Value(4)});
    Settle();
    EXPECT_EQ(LastRequest<pb::GSC2SStartAttackStronghold>(C2SProtocol::C2S_StartAttackStronghold).stronghold_id(), 4);
    pb::GSS2CStartAttackStronghold reply;
    reply.set_result(c.result);
    reply.set_stronghold_id(4);
    reply.set_dungeon_id(9001);
    reply.set_is_occupied(c.occupied);
    for (int i = 0; i < c.defenders; ++i) reply.add_defensive_side()->set_pos(i);
    *reply.add_plunder_rewards() = RewardRecord(2, 50);
    Push(S2CProtocol::S2C_StartAttackStronghold, reply);
    EXPECT_EQ(cache->SurveyAttackType, EnumCenter::SurveyAttackType::Stronghold);
    ASSERT_NE(cache->StartAttackStrongholdData, nullptr);
    // The plunder is stored for a refused start too: this check runs in every case.
    EXPECT_EQ(cache->StartAttackStrongholdData->AttackRewards, (std::vector<Reward>{Reward(2, 50)}));
    EXPECT_EQ(Box()->Notices().size(), noticesBefore + (c.result != 0 ? 1 : 0));
    EXPECT_EQ(Heard(K::FsmChangeGameRunState), switchesBefore + (c.fights ? 1 : 0));
    EXPECT_EQ(Heard(K::FinishAttackStronghold), finishesBefore + (c.finishesAtOnce ? 1 : 0));
    if (c.fights) {
      ASSERT_NE(handedOver, nullptr);
      EXPECT_EQ(handedOver, cache->StartAttackStrongholdData);
      EXPECT_EQ(handedOver->DungeonId, 9001);
      EXPECT_EQ(HeardArgs(K::FsmChangeGameRunState)[0].Get<EYarvGameStateType>(), EYarvGameStateType::YarvSurveyGameState);
      // Cleared so that the next case can't pass with the record of this one.
      handedOver = nullptr;
    }
  };
  attack({6, 0, 0, false, false});  // refused: the notice only
  // The id is still 0 after a refusal; the accepted start below sets it to 4.
  EXPECT_EQ(cache->id, 0);
  attack({0, 1, 0, false, true});  // held, nobody defending
  EXPECT_EQ(cache->id, 4);

  // The win without a fight went out with result 1; outside the survey state its reply opens
  // the result panel at once.
  Settle();
  const auto finish = LastRequest<pb::GSC2SFinishAttackStronghold>(C2SProtocol::C2S_FinishAttackStronghold);
  EXPECT_EQ(finish.stronghold_id(), 4);
  EXPECT_EQ(finish.result(), 1);
  EXPECT_TRUE(cache->IsWinAttackEventPoint);
  pb::GSS2CFinishAttackStronghold done;
  done.set_stronghold_id(4);
  done.set_resutl(1);
  *done.add_rewards() = RewardRecord(2, 50);
  // 600 seconds left are stored as a point in time, the fixed now plus 600, not as a remaining
  // duration.
  auto* cool = done.add_cooldowncards();
  cool->set_cardid(1001);
  cool->set_timeleft(600);
  Push(S2CProtocol::S2C_FinishAttackStronghold, done);
  // The panel may open only some updates after the reply, so the test pumps until its script has
  // written an entry.
  ASSERT_TRUE(PumpUntil([&] { return !Results().empty(); }));
  EXPECT_EQ(Results(), (std::vector<std::string>{"4 true 4"}));
  EXPECT_EQ(cache->FinishAttackStrongholdRewards, (std::vector<Reward>{Reward(2, 50)}));
  EXPECT_EQ(cache->AttackCoolDownCards.at(1001), DateTime::FromUnix(int64_t(kNow) + 600));
  // A stronghold's end goes to the result panel and doesn't raise the battle-over event that event
  // point fights use.
  EXPECT_EQ(Heard(K::BattleOverData), 0);

  attack({0, 0, 0, true, false});  // nobody holds it: the dungeon's monsters
  attack({0, 1, 1, true, false});  // held and defended

  // The fight state's result: Faild goes out as 0, Win as 1; INVALID only keeps the flag.
  for (auto [fight, sent] : {std::pair{-1, 0}, std::pair{1, 1}}) {
    Bus(K::FinishAttackStronghold, {Value(4), Value(fight)});
    Settle();
    EXPECT_EQ(LastRequest<pb::GSC2SFinishAttackStronghold>(C2SProtocol::C2S_FinishAttackStronghold).result(), sent);
    // The win flag follows the number sent, so it is true after the second round. That makes the
    // false at the end of this test a real change.
    EXPECT_EQ(cache->IsWinAttackEventPoint, sent == 1);
  }
  // The two finishes above were never answered. Cancelling them leaves no call waiting before the
  // next case.
  SurveyWaits().FinishAttackStrongholdWait.cancel();
  const size_t finishes = CountOf(C2SProtocol::C2S_FinishAttackStronghold);
  cache->SurveyAttackType = EnumCenter::SurveyAttackType::INVALID;
  Bus(K::FinishAttackStronghold, {Value(4), Value(0)});
  Settle();
  // With no attack kind set nothing goes out, yet the lost result still turns the win flag off.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_FinishAttackStronghold), finishes);
  EXPECT_FALSE(cache->IsWinAttackEventPoint);
}

TEST_F(SurveyServiceTest, EventPointFightsAndCompletions) {
  StartAndLogin();
  auto* cache = SurveyCache();
  cache->FinishEventPointType = Survey::FinishEventType::Fight;
  // An event point fight needs no start reply from the server. The record is handed over while the
  // event is being raised, so no Settle() is needed before it is checked.
  Bus(K::StartAttackStronghoEventPoint, {Value(5), Value(9002)});
  EXPECT_EQ(cache->SurveyAttackType, EnumCenter::SurveyAttackType::EventPoint);
  ASSERT_NE(handedOver, nullptr);
  EXPECT_EQ(handedOver->StrongholdId, 5);
  EXPECT_EQ(handedOver->DungeonId, 9002);
  EXPECT_FALSE(handedOver->IsOccupied);
  // Sides and rewards stay empty because no server reply supplied them. Only the two ids from the
  // event are filled in.
  EXPECT_TRUE(handedOver->OffensiveSide.empty() && handedOver->DefensiveSide.empty() && handedOver->AttackRewards.empty());

  // Lost: nothing to the server, the fight's own result.
  Bus(K::FinishAttackStronghold, {Value(5), Value(-1)});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_SearchCompleteEventPoint), 0u);
  auto over = HeardArgs(K::BattleOverData);
  // The arguments are the fight kind, an empty value, the event point, won or lost, and the
  // rewards. A loss is decided on the client, so its reward list is empty.
  ASSERT_EQ(over.size(), 5u);
  EXPECT_EQ(over[0].Get<FPT>(), FPT::FPT_SurveyAttackEventPoint);
  EXPECT_TRUE(over[1].IsNone());
  EXPECT_EQ(over[2].Get<int32_t>(), 5);
  EXPECT_EQ(over[3].Get<bool>(), false);
  EXPECT_TRUE(RewardsOf(over[4]).empty());

  // Won: the completion with 1, whose reply raises the won result with the server's rewards.
  Bus(K::FinishAttackStronghold, {Value(5), Value(1)});
  Settle();
  const auto complete = LastRequest<pb::GSC2SSearchCompleteEventPoint>(C2SProtocol::C2S_SearchCompleteEventPoint);
  EXPECT_EQ(complete.event_point_id(), 5);
  EXPECT_EQ(complete.result(), 1);
  pb::GSS2CSearchCompleteEventPoint reply;
  reply.set_event_point_id(5);
  *reply.add_rewards() = RewardRecord(3, 7);
  Push(S2CProtocol::S2C_SearchCompleteEventPoint, reply);
  over = HeardArgs(K::BattleOverData);
  EXPECT_EQ(over[3].Get<bool>(), true);
  EXPECT_EQ(RewardsOf(over[4]), (std::vector<Reward>{Reward(3, 7)}));
  // For the kind Fight the reply is reported through the battle-over event alone. The panel's own
  // result event belongs to the other kinds.
  EXPECT_EQ(Heard(K::OnSearchCompleteEventPointResult), 0);

  // A buff without search information is logged and kept nowhere; with it, once per id.
  cache->FinishEventPointType = Survey::FinishEventType::Buff;
  reply.set_buff_id(77);
  // Three requests, one for each of the three replies pushed below. With fewer, a later reply
  // would be dropped and the test would prove nothing about the buff list.
  for (int i = 0; i < 3; ++i) Bus(K::SearchCompleteEventPoint, {Value(6), Value(1)});
  Settle();
  // The first reply arrives while the cache holds no search information, so the buff has nowhere
  // to go and an error names it.
  Push(S2CProtocol::S2C_SearchCompleteEventPoint, reply);
  bool logged = false;
  for (const auto& e : Errors()) logged = logged || e.find("buff 77 of event point 5") != std::string::npos;
  EXPECT_TRUE(logged);
  PushSearchInfo();
  ASSERT_NE(cache->SearchInfoData, nullptr);
  Push(S2CProtocol::S2C_SearchCompleteEventPoint, reply);
  Push(S2CProtocol::S2C_SearchCompleteEventPoint, reply);
  // Two more replies bring buff 77 and the list has one entry: an id already present isn't added
  // again.
  ASSERT_EQ(cache->SearchInfoData->SearchBuff.size(), 1u);
  EXPECT_EQ(cache->SearchInfoData->SearchBuff[0].buff_id(), 77);
  const auto result = HeardArgs(K::OnSearchCompleteEventPointResult);
  ASSERT_EQ(result.size(), 4u);
  EXPECT_EQ(result[0].Get<int32_t>(), 77);
  // The last argument names the completion kind the panel had chosen, as text.
  EXPECT_EQ(result[3].Get<std::string>(), "Buff");
  // All three replies raised the event, including the one whose buff couldn't be stored and the
  // one whose buff was already listed.
  EXPECT_EQ(Heard(K::OnSearchCompleteEventPointResult), 3);

  // Before the panel wrote a kind: no key, only the notice of a refusal.
  cache->FinishEventPointType = static_cast<Survey::FinishEventType>(0);
  reply.set_result(96);
  Bus(K::SearchCompleteEventPoint, {Value(6), Value(1)});
  Settle();
  const size_t notices = Box()->Notices().size();
  Push(S2CProtocol::S2C_SearchCompleteEventPoint, reply);
  // Still 3: without a kind there is no result event to raise, and the refusal shows only as a
  // notice.
  EXPECT_EQ(Heard(K::OnSearchCompleteEventPointResult), 3);
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
}

TEST_F(SurveyServiceTest, LogTextIsByteExactAndEscapesOtherPlayersNames) {
  StartAndLogin();
  auto entry = [](int32_t type, const char* name, int32_t stronghold, std::vector<pb::RewardInfo> rewards) {
    pb::SearchLog log;
    log.set_type(type);
    log.set_dest_name(name);
    log.set_stronghold_id(stronghold);
    log.set_time(0);
    for (const auto& r : rewards) *log.add_rewards() = r;
    return log;
  };
  // Formatted by the same call the service's text is compared against, so the expected lines don't
  // depend on the exact time format.
  const std::string when = ServerTimeManager::Instance()->ConvertUinxToTimeFormat(0);
  // Three cases at once: a name with braces, which must not be taken for a placeholder; a log of
  // type 2, which gives no line; and a name with markup, which must come out escaped.
  const std::vector<pb::SearchLog> logs = {entry(1, "A{0}", 2, {}), entry(2, "skipped", 9, {}),
                                           entry(0, "<b>Bad</b>", 3, {})};
  // The numbers go 1 and 3. A skipped log still uses up its number, because numbering follows the
  // position in the reply.
  EXPECT_EQ(YarvGame::SurveyService::BuildSearchLogText(logs),
            "1.经过不懈战斗你在" + when + "占领了A{0}的据点2.\r\n" + "3." + EscapeRichText("<b>Bad</b>") + "在" + when +
                "占领了你的据点3.\r\n");
  EXPECT_EQ(YarvGame::SurveyService::BuildSearchLogText({}), "");

  Bus(K::GetSearchLogs);
  Settle();
  pb::GSS2CGetSearchLogs reply;
  *reply.add_logs() = entry(1, "Ann", 4, {RewardRecord(9999999, 1), RewardRecord(9999999, 2)});
  Push(S2CProtocol::S2C_GetSearchLogs, reply);
  const std::string text = HeardArgs(K::OnGetSearchLogsResult)[0].Get<std::string>().value_or("");
  const std::string piece = "x" + UIComponents::GetReward(9999999, 1).ToString();
  // The rewards are joined by a comma between them and none at the end, and each line closes with
  // \r\n. Without rewards the line ends after the stronghold's number, as in the first check.
  EXPECT_EQ(text, "1.经过不懈战斗你在" + when + "占领了Ann的据点4.获得物资" + piece + ",x" +
                      UIComponents::GetReward(9999999, 2).ToString() + "\r\n");
  EXPECT_EQ(SurveyCache()->SearchLogs.size(), 1u);
}

TEST_F(SurveyServiceTest, OccupiedTimesChestsAndTheOpenSequence) {
  peer::PeerOptions options;
  // The server sends the player on login. The test needs that data because the player's own record
  // is picked out by uuid.
  options.pushPlayer = true;
  Start(options);
  Login();
  EnterGameRun();
  ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  auto record = [](const char* uuid, int32_t time) {
    pb::OccupiedTimeInfo info;
    info.set_uuid(uuid);
    info.set_time(time);
    return info;
  };
  Bus(K::SearchGetOccupiedTimeInfos);
  // Two requests, since two replies are pushed below.
  Bus(K::SearchGetOccupiedTimeInfos);
  Settle();
  pb::GSS2CSearchGetOccupiedTimeInfos reply;
  *reply.add_infos() = record("other-a", 10);
  *reply.add_infos() = record("player-1", 99);
  *reply.add_infos() = record("other-b", 30);
  Push(S2CProtocol::S2C_SearchGetOccupiedTimeInfos, reply);
  auto* cache = SurveyCache();
  ASSERT_NE(cache->GetSurveyOccupiedTimeInfo, nullptr);
  ASSERT_TRUE(cache->GetSurveyOccupiedTimeInfo->FirstOccupiedTimeInfo.has_value());
  // The record with the player's uuid is taken out of the list and kept apart, although it came
  // second.
  EXPECT_EQ(cache->GetSurveyOccupiedTimeInfo->FirstOccupiedTimeInfo->time(), 99);
  std::vector<int32_t> times;
  for (const auto& e : cache->GetSurveyOccupiedTimeInfo->PointOccupiedTimeInfos) times.push_back(e.time());
  // The remaining records are sorted by time, longest first.
  EXPECT_EQ(times, (std::vector<int32_t>{30, 10}));
  // Renaming the own record leaves none for the player. The separate entry is then empty and not
  // left over from the first reply, and all three records stay in the list.
  reply.mutable_infos(1)->set_uuid("other-c");
  Push(S2CProtocol::S2C_SearchGetOccupiedTimeInfos, reply);
  EXPECT_FALSE(cache->GetSurveyOccupiedTimeInfo->FirstOccupiedTimeInfo.has_value());
  EXPECT_EQ(cache->GetSurveyOccupiedTimeInfo->PointOccupiedTimeInfos.size(), 3u);
  EXPECT_EQ(Heard(K::OnSearchGetOccupiedTimeInfosResult), 2);

  // A refused chest shows its notice only; a claimed one announces and clears dot 9.
  auto* dots = ClientRedDotData::Instance();
  dots->onNewNotifyRedDot(RedDotType::WCDT_Search, true);
  Bus(K::SearchGetOccupiedTimeReward, {Value(2)});
  // One request for the refused reply and one for the successful one.
  Bus(K::SearchGetOccupiedTimeReward, {Value(2)});
  Settle();
  pb::GSS2CSearchGetOccupiedTimeReward chest;
  chest.set_reward_id(2);
  chest.set_result(95);
  const size_t notices = Box()->Notices().size();
  Push(S2CProtocol::S2C_SearchGetOccupiedTimeReward, chest);
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
  EXPECT_EQ(Heard(K::OnSearchGetOccupiedTimeRewardResult), 0);
  // The refusal must leave the dot lit, because the chest is still waiting.
  EXPECT_TRUE(dots->GetRedDotState(RedDotType::WCDT_Search));
  chest.set_result(0);
  *chest.add_rewards() = RewardRecord(2, 5);
  Push(S2CProtocol::S2C_SearchGetOccupiedTimeReward, chest);
  EXPECT_EQ(RewardsOf(HeardArgs(K::OnSearchGetOccupiedTimeRewardResult)[1]), (std::vector<Reward>{Reward(2, 5)}));
  EXPECT_FALSE(dots->GetRedDotState(RedDotType::WCDT_Search));

  // The plain answers: each key with its own argument, the notice after it.
  struct Plain {
    // One row of the loop: the event that asks, the request that goes out, the reply's id and the
    // event that answers.
    K request;
    C2SProtocol sent;
    S2CProtocol replyId;
    K result;
  };
  for (const Plain& p : {Plain{K::UnlockStronghold, C2SProtocol::C2S_UnlockStronghold, S2CProtocol::S2C_UnlockStronghold,
                               K::OnUnlockStrongholdResult},
                         Plain{K::UnlockSurveyFog, C2SProtocol::C2S_SearchUnlockFog, S2CProtocol::S2C_SearchUnlockFog,
                               K::OnUnlockSurveyFogResult},
                         Plain{K::SearchUnlockEventPoint, C2SProtocol::C2S_SearchUnlockEventPoint,
                               S2CProtocol::S2C_SearchUnlockEventPoint, K::OnSearchUnlockEventPointResult}}) {
    Bus(p.request, {Value(12)});
    Bus(p.request, {Value("x")});  // not a number: nothing sent
    Settle();
    // One request from two events: the number 12 went out, the text "x" did not. Unlike "3"
    // further up, it can't be read as a number.
    EXPECT_EQ(CountOf(p.sent), 1u);
    pb::GSS2CUnlockStronghold body;  // the three replies share tags 1 and 2 only by kind
    const size_t before = Box()->Notices().size();
    // The replies are different message types, so each branch fills its own before pushing it
    // under its id.
    if (p.replyId == S2CProtocol::S2C_UnlockStronghold) {
      body.set_stronghold_id(12);
      body.set_result(92);
      Push(p.replyId, body);
    } else if (p.replyId == S2CProtocol::S2C_SearchUnlockFog) {
      pb::GSS2CSearchUnlockFog fog;
      fog.set_fog_id(12);
      fog.set_result(92);
      Push(p.replyId, fog);
    } else {
      pb::GSS2CSearchUnlockEventPoint point;
      point.set_event_point_id(12);
      point.set_result(92);
      Push(p.replyId, point);
    }
    // The event carries the id even though result 92 is a refusal, and the refusal adds one
    // notice.
    EXPECT_EQ(HeardArgs(p.result)[0].Get<int32_t>(), 12);
    EXPECT_EQ(Box()->Notices().size(), before + 1);
  }

  // The stronghold teams and the collect reply.
  Bus(K::GetSearchAllStrongholdGorunTeam);
  // Asked here so that the collect reply further down finds a waiting request.
  Bus(K::ReceiveStronghold, {Value(1)});
  Settle();
  pb::GSS2CGetSearchAllStrongholdGorunTeam teams;
  auto* team = teams.add_teams();
  team->set_stronghold_id(1);
  auto* pos = team->add_infos();
  pos->set_pos(2);
  pos->set_index(14);
  Push(S2CProtocol::S2C_GetSearchAllStrongholdGorunTeam, teams);
  ASSERT_EQ(cache->StrongholdGorunTeams.size(), 1u);
  EXPECT_EQ(cache->StrongholdGorunTeams[0].infos[0].index, 14);
  pb::GSS2CReceiveStronghold collect;
  *collect.add_rewards() = RewardRecord(2, 3);
  Push(S2CProtocol::S2C_ReceiveStronghold, collect);
  EXPECT_EQ(cache->ReceiveStrongholds.size(), 1u);
  // The collect event starts with the result code, which was never set and so is 0.
  EXPECT_EQ(HeardArgs(K::OnReceiveStrongholdResult)[0].Get<int32_t>(), 0);

  // Another account's login clears the cache; the same account's keeps it.
  EXPECT_NE(cache->SearchLogs.size() + cache->ReceiveStrongholds.size(), 0u);
  // Raises the account change directly instead of logging in a second time. The check before it
  // makes sure there was something to clear.
  ClientDataManager::AccountChanged().Invoke();
  EXPECT_TRUE(cache->ReceiveStrongholds.empty());
  EXPECT_EQ(cache->GetSurveyOccupiedTimeInfo, nullptr);
}

// --- against the sample map's server ---

TEST_F(SurveyServiceTest, TheSampleMapOpensIsAttackedAndItsEventPointsFought) {
  peer::PeerOptions options;
  options.pushPlayer = true;
  // Lets the peer answer survey requests from its own sample map, so the replies in this test
  // aren't pushed by hand.
  options.sampleSurvey = true;
  Start(options);
  Login();
  EnterGameRun();
  ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  auto opened = [] { return XLuaManager::Instance()->GlobalTable().TryGet<int32_t>("surveyOpened").value_or(0); };

  // The open sequence: seven stronghold infos, then the search info, then the map panel.
  RequestCommonProtocolManater::Instance()->StartRequestData(UINameType::SurveyUI, {});
  // The panel opens last, so once its counter is 1 the replies before it have been handled.
  ASSERT_TRUE(PumpUntil([&] { return opened() == 1; }));
  std::vector<K> order;
  for (const auto& [key, values] : heard)
    if (key == K::OnGetStrongholdInfoResult || key == K::OnGetSearchInfoResult) order.push_back(key);
  // Seven details followed by one search information. Comparing the whole list checks number and
  // order together.
  std::vector<K> expected(7, K::OnGetStrongholdInfoResult);
  expected.push_back(K::OnGetSearchInfoResult);
  EXPECT_EQ(order, expected);
  auto* cache = SurveyCache();
  EXPECT_EQ(cache->AllStrongholdInfoData().size(), 7u);
  ASSERT_NE(cache->SearchInfoData, nullptr);
  EXPECT_EQ(cache->GetCurStrongholdGoRunNum(1), 2);
  EXPECT_TRUE(cache->CheckStrongholdEventPoint(1));
  // Counting the requests shows that each stronghold was asked for once and none a second time.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetStrongholdInfo), 7u);
  // The panels read the cache through the script bridge.
  const auto read = XLuaManager::Instance()->DoString(
      "local c = yarv.ClientSurveyData.Instance()\n"
      "return c:GetCurStrongholdGoRunNum(1), c.SearchInfoData.CurNeedUnlockFogId, c.StrongholdInfoData.StrongholdId");
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].AsNumber(), 2.0);
  EXPECT_EQ(read[1].AsNumber(), 1.0);  // the test's fog table is empty
  // Compared with the cache instead of a fixed id: script and native code must see the same
  // object, whichever detail came last.
  EXPECT_EQ(read[2].AsNumber(), static_cast<double>(cache->StrongholdInfoData->StrongholdId));

  // Stronghold 4 is held and undefended: won without a fight, the server accepts the 1, and
  // the result panel opens at once.
  Bus(K::StartAttackStronghold, {Value(4)});
  ASSERT_TRUE(PumpUntil([&] { return !Results().empty(); }));
  EXPECT_EQ(Results().back(), "4 true 4");
  EXPECT_EQ(cache->FinishAttackStrongholdRewards, (std::vector<Reward>{Reward(2, 100)}));
  // The cool-down of card 1001 came with the server's finish reply.
  EXPECT_EQ(cache->AttackCoolDownCards.count(1001), 1u);
  EXPECT_EQ(Heard(K::FsmChangeGameRunState), 0);
  // Closed so that the next result opens the panel again and adds a second entry to the list.
  UIManager::Instance()->Close("SurveyFightResultUI");

  // A finish the server did not start is refused.
  Bus(K::FinishAttackStronghold, {Value(6), Value(1)});
  ASSERT_TRUE(PumpUntil([&] { return Results().size() == 2; }));
  // The client reported a win, but the panel shows false: the server's answer decides, not the
  // number that was sent.
  EXPECT_EQ(Results().back(), "6 false 4");

  // Stronghold 3 is defended: the fight goes to the survey state with the server's sides.
  Bus(K::StartAttackStronghold, {Value(3)});
  // The survey state is entered for the first time here, since the undefended stronghold above
  // caused no state change.
  ASSERT_TRUE(PumpUntil([&] { return Heard(K::FsmChangeGameRunState) == 1; }));
  ASSERT_NE(cache->StartAttackStrongholdData, nullptr);
  EXPECT_EQ(cache->StartAttackStrongholdData->DefensiveSide.size(), 1u);
  EXPECT_EQ(cache->StartAttackStrongholdData->OffensiveSide.size(), 2u);
  EXPECT_TRUE(cache->StartAttackStrongholdData->IsOccupied);
  EXPECT_EQ(HeardArgs(K::FsmChangeGameRunState)[0].Get<EYarvGameStateType>(), EYarvGameStateType::YarvSurveyGameState);

  // Event point 5 fought and lost: nothing goes out; then won: the server's completion.
  cache->FinishEventPointType = Survey::FinishEventType::Fight;
  Bus(K::StartAttackStronghoEventPoint, {Value(5), Value(1501)});
  Bus(K::FinishAttackStronghold, {Value(5), Value(-1)});
  Settle();
  // Nothing went out for the lost fight, and its result was raised with won set to false.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_SearchCompleteEventPoint), 0u);
  EXPECT_EQ(HeardArgs(K::BattleOverData)[3].Get<bool>(), false);
  // The loss has already raised the event, so the win is recognised by one more.
  const int overs = Heard(K::BattleOverData);
  Bus(K::FinishAttackStronghold, {Value(5), Value(1)});
  ASSERT_TRUE(PumpUntil([&] { return Heard(K::BattleOverData) == overs + 1; }));
  auto won = HeardArgs(K::BattleOverData);
  EXPECT_EQ(won[0].Get<FPT>(), FPT::FPT_SurveyAttackEventPoint);
  EXPECT_EQ(won[3].Get<bool>(), true);
  // The rewards come from the peer's completion reply, as the start of an event point fight
  // carries none.
  EXPECT_EQ(RewardsOf(won[4]), (std::vector<Reward>{Reward(2, 30)}));
}

}  // namespace
}  // namespace yarv
