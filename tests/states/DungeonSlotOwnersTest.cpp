// What the dungeon state and the hub reach above states/ through their slots, answered by the
// caches that own it: the dungeon cache's kinds, passed flags and detail, the random-dungeon
// flag and finish (its result window 2 s of unscaled time later, on a real window manager), and
// the activity cache's timers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/ActJson.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "fight/DungeonFightRecord.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonExtendInfo.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "profile/activities/SpActivitySystem.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/MainCitySlots.h"
#include "states/modes/RandomDungeonSlots.h"
#include "tables/DungeonTables.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using YarvGame::TimeInvokeManager;

class DungeonSlotOwnersTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The dungeons settings table is left empty, so a test that needs a dungeon row has to put it
    // into the cached table itself.
    std::vector<std::pair<std::string, std::string>> scripts{{"ui_UIBGEffect", "return {}"},
                                                             {"luasettings_dungeons", "return {}"}};
    std::vector<engine::PackedBundle> bundles;
    // A window needs both its ui_ script and its panel bundle here. A new window that a test
    // expects to open has to be added to this list.
    for (const char* name : {"DailyActivityFightResultUI", "AccountLoseUI", "FormationUI"}) {
      scripts.emplace_back(std::string("ui_") + name, "return {}");
      bundles.push_back(PanelBundle(name));
    }
    UsePanelScripts(scripts);
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    YarvGame::ResourceLoadManager::Create();
    TimeInvokeManager::Create(BootTransform());
    ui = UIManager::Instance();
    // The window manager finishes its setup over some frames. The wait is capped at ten so that a
    // failed setup ends in the assertion below instead of an endless loop.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    // The two values are flattened to one string, the number first and then the text, for example
    // 7 {"ActID":7,...}. The fallbacks -1 and ? turn a value of another type into a visible
    // mismatch instead of a crash.
    auto report = EventCenter::EventHandler::Lambda([this](Values values) {
      reports.push_back(std::to_string(values[0].Get<int32_t>().value_or(-1)) + " " +
                        values[1].Get<std::string>().value_or("?"));
    });
    EventCenter::Instance()->Register(EEventKey::DoSpActivityAction, report);
    // Setup may log on its own, so the log is emptied last. Tests can then read Errors() as the
    // result of their own calls.
    ClearLog();
  }
  // A random-dungeon fight of activity 7 on dungeon 1103 under way.
  static ClientRandomDungeonData* RandomFight() {
    // The key in m_diccfg, the entry's actID and curChallengeActID have to agree on 7: the finish
    // looks the running activity up by that id, and without an entry it logs an error and stops.
    // The singleton is returned so that a test can change single fields afterwards.
    auto* data = ClientRandomDungeonData::Instance();
    auto info = std::make_shared<RandomDungeonInfo>();
    info->actID = 7;
    info->DungeonID = 1103;
    data->m_diccfg[7] = info;
    data->isRandomDungeon = true;
    data->curChallengeActID = 7;
    return data;
  }
  // A window that was requested but is still loading counts as shown. That makes
  // EXPECT_FALSE(Shown(...)) the stricter check, since it also fails on a window that would open a
  // few frames later.
  bool Shown(const char* window) { return ui->IsLoading(window) || ui->IsWinOpen(window); }

  UIManager* ui = nullptr;
  // Filled by the handler registered in SetUp, in the order the events arrive.
  std::vector<std::string> reports;
};

// The body asks for no cache instance first, so the slots must be filled without the test creating
// their owners.
TEST_F(DungeonSlotOwnersTest, EverySlotOfTheDungeonAndHubIsFilledByItsOwner) {
  const auto& d = DungeonStateSlots::Get();
  EXPECT_TRUE(d.InitDungeonStarCondition && d.SaveFightStarRating && d.DungeonFightType && d.ActivityDungeonType &&
              d.DungeonPassed && d.ClearCurDetail && d.IsRandomDungeon && d.FinishRandomDungeon);
  const auto& m = MainCitySlots::Get();
  EXPECT_TRUE(m.ClearRandomDungeon && m.SurvivalFinishToShow && m.StopAllActivityTimer);
  const auto& r = RandomDungeonSlots::Get();
  EXPECT_TRUE(r.SetCurDungeonID && r.SetActivityDungeonType && r.SetCurRewards && r.StarNumByBit);
}

// Values that differ from the defaults are set before the owners are destroyed. A slot that still
// answered from old state would give Guild or a running random dungeon, and the checks below would
// catch it.
TEST_F(DungeonSlotOwnersTest, SlotsWhoseOwnersAreGoneAnswerTheirDefaults) {
  RandomFight();
  ClientDungeonData::Instance()->DungeonFightType = EnumCenter::FightEndType::Guild;
  ClientRandomDungeonData::DestroySingleton(true);
  ClientDungeonData::DestroySingleton(true);
  DungeonExtendInfo::DestroySingleton(true);
  // Instance() creates the singleton if it is not there yet, so the destroy on the next line has
  // something to remove. The activity data below is handled the same way.
  DungeonFightRecord::Instance();
  DungeonFightRecord::DestroySingleton(true);
  ClientActivityData::Instance();
  ClientActivityData::DestroySingleton(true);
  // Errors logged while the singletons go away are dropped here, so the last check covers the slot
  // calls alone.
  ClearLog();
  const auto& d = DungeonStateSlots::Get();
  d.InitDungeonStarCondition();
  EXPECT_EQ(d.SaveFightStarRating(), 0);
  EXPECT_EQ(d.DungeonFightType(), EnumCenter::FightEndType::Dungeon);
  EXPECT_EQ(d.ActivityDungeonType(), Dungeon::Type::T_Normal);
  // No answer is kept apart from false: nullopt means there is no data on the dungeon, false means
  // it is known and not passed.
  EXPECT_EQ(d.DungeonPassed(5, false), std::nullopt);
  d.ClearCurDetail();
  EXPECT_FALSE(d.IsRandomDungeon());
  // The void slots have no result to compare. They must simply do nothing, which the empty error
  // log at the end confirms.
  d.FinishRandomDungeon(FightResult::Win, 1);
  MainCitySlots::Get().ClearRandomDungeon();
  MainCitySlots::Get().StopAllActivityTimer();
  EXPECT_TRUE(Errors().empty());
}

// The slots are fetched once and the cache is changed afterwards, so they have to read the cache
// at call time and not keep an earlier answer.
TEST_F(DungeonSlotOwnersTest, TheDungeonCacheAnswersKindsPassedFlagsAndClearsItsDetail) {
  const auto& slots = DungeonStateSlots::Get();
  auto* cache = ClientDungeonData::Instance();
  cache->DungeonFightType = EnumCenter::FightEndType::ActiviDungeon;
  cache->ActivityDungeonType = Dungeon::Type::T_Activity;
  EXPECT_EQ(slots.DungeonFightType(), EnumCenter::FightEndType::ActiviDungeon);
  EXPECT_EQ(slots.ActivityDungeonType(), Dungeon::Type::T_Activity);

  // No lists yet: no data either way.
  EXPECT_EQ(slots.DungeonPassed(5, false), std::nullopt);
  // The second argument picks the list: false reads CurDungeons, true reads CurActivityDungeons.
  EXPECT_EQ(slots.DungeonPassed(5, true), std::nullopt);
  const auto meta = [](int32_t id, bool passed) {
    auto m = std::make_shared<Dungeon::MetaData>();
    m->ID = id;
    m->IsPassed = passed;
    return m;
  };
  // The null entry in front must be skipped. Id 5 appears twice with opposite flags, so the answer
  // true shows that the search stops at the first match.
  cache->CurDungeons = std::make_shared<ClientDungeonData::MetaDataList>(
      ClientDungeonData::MetaDataList{nullptr, meta(5, true), meta(5, false), meta(6, false)});
  cache->CurActivityDungeons = std::make_shared<ClientDungeonData::MetaDataList>(ClientDungeonData::MetaDataList{meta(5, false)});
  EXPECT_EQ(slots.DungeonPassed(5, false), true);  // the first entry of the id
  EXPECT_EQ(slots.DungeonPassed(6, false), false);
  EXPECT_EQ(slots.DungeonPassed(7, false), std::nullopt);
  EXPECT_EQ(slots.DungeonPassed(5, true), false);
  // Id 6 exists in the normal list but not in the activity list. The answer stays empty, so one
  // list does not fall back on the other.
  EXPECT_EQ(slots.DungeonPassed(6, true), std::nullopt);

  cache->CurDetail = std::make_shared<Dungeon::Detail>();
  slots.ClearCurDetail();
  EXPECT_EQ(cache->CurDetail, nullptr);
}

TEST_F(DungeonSlotOwnersTest, TheHubClearsTheRandomFlagAndStopsOnlyTheActivityTimers) {
  auto* data = RandomFight();
  EXPECT_TRUE(DungeonStateSlots::Get().IsRandomDungeon());
  // The hub's slot and the dungeon state's slot work on the same flag, so clearing it through one
  // is seen through the other.
  MainCitySlots::Get().ClearRandomDungeon();
  EXPECT_FALSE(DungeonStateSlots::Get().IsRandomDungeon());
  EXPECT_FALSE(data->isRandomDungeon);

  // Another owner's timed calls, with and without data, are left alone.
  int fired = 0;
  auto* timer = TimeInvokeManager::Instance();
  // Both forms of timed call are registered, one without data and one with a value, because
  // stopping the activity timers must spare either kind. Sixty frames later the count has to be 2,
  // one from each.
  timer->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([&] { ++fired; }), 1.0f);
  timer->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBack::Lambda([&](const Value&) { ++fired; }), 1.0f,
                        Value(1));
  MainCitySlots::Get().StopAllActivityTimer();
  Step(60);
  EXPECT_EQ(fired, 2);
}

// The cases share one window manager and run in sequence, so each has to leave time scale and
// windows as it found them. Inside the loop, reports is the fixture's record and c.reports the
// expected one.
TEST_F(DungeonSlotOwnersTest, ARandomFinishOpensItsResultTwoUnscaledSecondsLaterAndReportsOnlyAWin) {
  struct Case {
    FightResult result;
    const char* window;
    const char* other;
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {FightResult::Win, "DailyActivityFightResultUI", "AccountLoseUI",
       {R"(7 {"ActID":7,"Action":"finishdungeon","Param":1103,"IsWin":1})"}},
      {FightResult::Faild, "AccountLoseUI", "DailyActivityFightResultUI", {}},
      {FightResult::Draw, "AccountLoseUI", "DailyActivityFightResultUI", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    auto* data = RandomFight();
    reports.clear();
    E().Time().timeScale = 0;  // a paused game does not hold the result back
    // The second argument is a bit mask of stars. 0b101 has two bits set, which gives starNum 2
    // whatever their positions.
    DungeonStateSlots::Get().FinishRandomDungeon(c.result, 0b101);
    EXPECT_EQ(data->starNum, 2);  // the two stars of the bits
    // Nineteen steps of 0.1 s reach 1.9 s, just short of the delay, and the window may not even be
    // loading. The 0.15 s step that follows brings the total to 2.05 s, past the 2 s mark.
    for (int i = 0; i < 19; ++i) E().Step(0.1f);
    EXPECT_FALSE(Shown(c.window));
    E().Step(0.15f);
    // Once the delay is over the panel still has to load, so a few more frames are allowed before
    // the check.
    for (int i = 0; i < 10 && !ui->IsWinOpen(c.window); ++i) Step();
    EXPECT_TRUE(ui->IsWinOpen(c.window));
    EXPECT_FALSE(Shown(c.other));
    EXPECT_EQ(reports, c.reports);
    E().Time().timeScale = 1;
    // The second case expects the first case's window not to be shown, so open windows are closed
    // before the next round.
    ui->ForceCloseAll();
    Step();
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DungeonSlotOwnersTest, ARandomFinishWithoutItsActivityOnlyLogs) {
  auto* data = RandomFight();
  // curChallengeActID still says 7, but no entry answers to it. This is the state a finish meets
  // when the activity is gone from the configuration.
  data->m_diccfg.clear();
  data->starNum = 3;
  DungeonStateSlots::Get().FinishRandomDungeon(FightResult::Win, 0b111);
  EXPECT_EQ(Errors(), std::vector<std::string>{"OnFinishRandomDungeon----------------------curChallengeActID not find "});
  EXPECT_EQ(data->starNum, 3);
  // The test below gets its report within 150 frames of a finish, so 200 frames are enough for a
  // window or a report to show up if one had been scheduled.
  Step(200);
  EXPECT_FALSE(Shown("DailyActivityFightResultUI"));
  EXPECT_FALSE(Shown("AccountLoseUI"));
  EXPECT_TRUE(reports.empty());
}

// The test follows one fight the whole way: the start event stores the team's old values and
// switches the game state, the finish sends a report, and the reply to that report raises
// OnFinishDungeon with the stored values. The later checks therefore depend on the earlier steps.
TEST_F(DungeonSlotOwnersTest, ARandomFightStartsFromTheHubAndItsFinishReplyRaisesTheDungeonFinish) {
  auto* table = DataBase::dungeons::Instance();
  ASSERT_NE(table, nullptr);
  auto& rows = table->m_cachedDataTable;
  // The row map may not exist yet because the script table is empty. decay_t of the dereferenced
  // pointer names the map type without spelling it out.
  if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
  auto row = std::make_shared<DataBase::dungeons_LocalDataTable>();
  row->ID = 1103;
  row->StarInfoConditions = "1_3;2_50";
  (*rows)[1103] = row;
  auto* dungeons = ClientDungeonData::Instance();
  const auto card = [](int32_t exp, int32_t level) {
    auto c = std::make_shared<Card>();
    c->Experience = exp;
    c->Level = level;
    return c;
  };
  // The null card in the middle stands for an empty team place. It must be recorded as -1 and not
  // skipped, giving {120, -1, 340} and {5, -1, 9}, so that positions still match the team.
  dungeons->TeamCards()->assign({card(120, 5), nullptr, card(340, 9)});
  auto player = std::make_shared<Player>();
  player->Experience = 777;
  player->Level = 21;
  ClientPlayerData::Instance()->SetPlayerData(player);
  // The window is opened first so that its closing by the start event can be seen.
  ui->GetAsync("FormationUI", nullptr);
  for (int i = 0; i < 10 && !ui->IsWinOpen("FormationUI"); ++i) Step();
  ASSERT_TRUE(ui->IsWinOpen("FormationUI"));

  std::vector<Value> switched;
  std::vector<Value> finished;
  // The handlers write into locals by reference and are kept in variables, because they have to be
  // unregistered before the test returns and those locals end.
  auto onSwitch = EventCenter::EventHandler::Lambda([&](Values v) { switched.assign(v.begin(), v.end()); });
  auto onFinish = EventCenter::EventHandler::Lambda([&](Values v) { finished.assign(v.begin(), v.end()); });
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::FsmChangeGameRunState, onSwitch);
  bus->Register(EEventKey::OnFinishDungeon, onFinish);
  ClientActivityData::Instance()->StartNetwork();  // puts the start on its key
  auto entry = std::make_shared<RandomDungeonInfo>();
  entry->actID = 7;
  entry->DungeonID = 1103;
  ClientRandomDungeonData::Instance()->m_diccfg[7] = entry;
  bus->SendNotify(EEventKey::OnRequirStartRandomDungeon, {Value(entry)});
  Step();

  auto* data = ClientRandomDungeonData::Instance();
  EXPECT_FALSE(ui->IsWinOpen("FormationUI"));
  EXPECT_EQ(dungeons->CurDungeonID, 1103);
  // The id is held in two places, the dungeon cache and the global, and the start has to set both.
  EXPECT_EQ(Global::curDungeonID, 1103);
  EXPECT_EQ(dungeons->ActivityDungeonType, Dungeon::Type::T_Activity);
  // The cell 1_3;2_50 is split at the semicolon into two conditions.
  EXPECT_EQ(DungeonFightRecord::Instance()->StarConditions.size(), 2u);
  EXPECT_TRUE(DungeonFightRecord::Instance()->StarConditions.contains("1_3"));
  EXPECT_EQ(data->mOldExps, (std::vector<int32_t>{120, -1, 340}));
  EXPECT_EQ(data->mOldLevels, (std::vector<int32_t>{5, -1, 9}));
  EXPECT_EQ(data->mOldPlayerExp, 777);
  EXPECT_EQ(data->mOldPlayerLevel, 21);
  EXPECT_TRUE(data->isRandomDungeon);
  EXPECT_EQ(data->curChallengeActID, 7);
  EXPECT_EQ(switched, std::vector<Value>{Value(EYarvGameStateType::YarvDungeonGameState)});

  // The state's finish with two of three star bits, the report after the window, the reply.
  DungeonStateSlots::Get().FinishRandomDungeon(FightResult::Win, 0b110);
  // The report goes out after the delayed result window, so the frames must pass before reports is
  // read.
  Step(150);
  ASSERT_EQ(reports, std::vector<std::string>{R"(7 {"ActID":7,"Action":"finishdungeon","Param":1103,"IsWin":1})"});
  std::string error;
  const auto reply = ActJson::Parse(R"({"Result":0,"Action":"finishdungeon","ActID":7,"Param":1103,"Rewards":[[1,50],[4,2]]})", error);
  ASSERT_TRUE(reply.has_value()) << error;
  EXPECT_TRUE(SpActivitySystem::DeserializeBase(ActJson(*reply), 40));
  // The order of the seven values is fixed for the listeners: won, star count, old card
  // experience, old player experience, old card levels, old player level, dungeon id. The 2 comes
  // from the mask 0b110 passed to the finish above, not from the reply.
  ASSERT_EQ(finished.size(), 7u);
  EXPECT_EQ(finished[0], Value(true));
  EXPECT_EQ(finished[1], Value(2));
  EXPECT_EQ(finished[2].Get<std::vector<int32_t>>(), (std::vector<int32_t>{120, -1, 340}));
  EXPECT_EQ(finished[3], Value(777));
  EXPECT_EQ(finished[4].Get<std::vector<int32_t>>(), (std::vector<int32_t>{5, -1, 9}));
  EXPECT_EQ(finished[5], Value(21));
  EXPECT_EQ(finished[6], Value(1103));
  ASSERT_EQ(dungeons->CurRewards.size(), 2u);
  // Each reward pair in the reply becomes one entry in the same order, so [4,2] ends up at index
  // 1.
  EXPECT_EQ(dungeons->CurRewards[1].mReward, Reward(4, 2));
  EXPECT_FALSE(dungeons->CurRewards[0].mIsFirst || dungeons->CurRewards[1].mIsFirst);
  bus->UnRegister(EEventKey::FsmChangeGameRunState, onSwitch);
  bus->UnRegister(EEventKey::OnFinishDungeon, onFinish);
  ClientActivityData::Instance()->StopNetwork();
  for (const auto& e : Errors()) EXPECT_EQ(e, "gameRunFsm is null!");  // no game-run machine here
}

}  // namespace
}  // namespace yarv::testing
