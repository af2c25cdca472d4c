// What the dungeon state and the hub reach above states/ through their slots, answered by the
// caches that own it: the dungeon cache's kinds, passed flags and detail, the random-dungeon
// flag and finish (its result window 2 s of unscaled time later, on a real window manager), and
// the activity cache's timers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "fight/DungeonFightRecord.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonExtendInfo.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/MainCitySlots.h"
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
    std::vector<std::pair<std::string, std::string>> scripts{{"ui_UIBGEffect", "return {}"}};
    std::vector<engine::PackedBundle> bundles;
    for (const char* name : {"DailyActivityFightResultUI", "AccountLoseUI"}) {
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
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    auto report = EventCenter::EventHandler::Lambda([this](Values values) {
      reports.push_back(std::to_string(values[0].Get<int32_t>().value_or(-1)) + " " +
                        values[1].Get<std::string>().value_or("?"));
    });
    EventCenter::Instance()->Register(EEventKey::DoSpActivityAction, report);
    ClearLog();
  }
  // A random-dungeon fight of activity 7 on dungeon 1103 under way.
  static ClientRandomDungeonData* RandomFight() {
    auto* data = ClientRandomDungeonData::Instance();
    auto info = std::make_shared<RandomDungeonInfo>();
    info->actID = 7;
    info->DungeonID = 1103;
    data->m_diccfg[7] = info;
    data->isRandomDungeon = true;
    data->curChallengeActID = 7;
    return data;
  }
  bool Shown(const char* window) { return ui->IsLoading(window) || ui->IsWinOpen(window); }

  UIManager* ui = nullptr;
  std::vector<std::string> reports;
};

TEST_F(DungeonSlotOwnersTest, EverySlotOfTheDungeonAndHubIsFilledByItsOwner) {
  const auto& d = DungeonStateSlots::Get();
  EXPECT_TRUE(d.InitDungeonStarCondition && d.SaveFightStarRating && d.DungeonFightType && d.ActivityDungeonType &&
              d.DungeonPassed && d.ClearCurDetail && d.IsRandomDungeon && d.FinishRandomDungeon);
  const auto& m = MainCitySlots::Get();
  EXPECT_TRUE(m.ClearRandomDungeon && m.SurvivalFinishToShow && m.StopAllActivityTimer);
}

TEST_F(DungeonSlotOwnersTest, SlotsWhoseOwnersAreGoneAnswerTheirDefaults) {
  RandomFight();
  ClientDungeonData::Instance()->DungeonFightType = EnumCenter::FightEndType::Guild;
  ClientRandomDungeonData::DestroySingleton(true);
  ClientDungeonData::DestroySingleton(true);
  DungeonExtendInfo::DestroySingleton(true);
  DungeonFightRecord::Instance();
  DungeonFightRecord::DestroySingleton(true);
  ClientActivityData::Instance();
  ClientActivityData::DestroySingleton(true);
  ClearLog();
  const auto& d = DungeonStateSlots::Get();
  d.InitDungeonStarCondition();
  EXPECT_EQ(d.SaveFightStarRating(), 0);
  EXPECT_EQ(d.DungeonFightType(), EnumCenter::FightEndType::Dungeon);
  EXPECT_EQ(d.ActivityDungeonType(), Dungeon::Type::T_Normal);
  EXPECT_EQ(d.DungeonPassed(5, false), std::nullopt);
  d.ClearCurDetail();
  EXPECT_FALSE(d.IsRandomDungeon());
  d.FinishRandomDungeon(FightResult::Win, 1);
  MainCitySlots::Get().ClearRandomDungeon();
  MainCitySlots::Get().StopAllActivityTimer();
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DungeonSlotOwnersTest, TheDungeonCacheAnswersKindsPassedFlagsAndClearsItsDetail) {
  const auto& slots = DungeonStateSlots::Get();
  auto* cache = ClientDungeonData::Instance();
  cache->DungeonFightType = EnumCenter::FightEndType::ActiviDungeon;
  cache->ActivityDungeonType = Dungeon::Type::T_Activity;
  EXPECT_EQ(slots.DungeonFightType(), EnumCenter::FightEndType::ActiviDungeon);
  EXPECT_EQ(slots.ActivityDungeonType(), Dungeon::Type::T_Activity);

  // No lists yet: no data either way.
  EXPECT_EQ(slots.DungeonPassed(5, false), std::nullopt);
  EXPECT_EQ(slots.DungeonPassed(5, true), std::nullopt);
  const auto meta = [](int32_t id, bool passed) {
    auto m = std::make_shared<Dungeon::MetaData>();
    m->ID = id;
    m->IsPassed = passed;
    return m;
  };
  cache->CurDungeons = std::make_shared<ClientDungeonData::MetaDataList>(
      ClientDungeonData::MetaDataList{nullptr, meta(5, true), meta(5, false), meta(6, false)});
  cache->CurActivityDungeons = std::make_shared<ClientDungeonData::MetaDataList>(ClientDungeonData::MetaDataList{meta(5, false)});
  EXPECT_EQ(slots.DungeonPassed(5, false), true);  // the first entry of the id
  EXPECT_EQ(slots.DungeonPassed(6, false), false);
  EXPECT_EQ(slots.DungeonPassed(7, false), std::nullopt);
  EXPECT_EQ(slots.DungeonPassed(5, true), false);
  EXPECT_EQ(slots.DungeonPassed(6, true), std::nullopt);

  cache->CurDetail = std::make_shared<Dungeon::Detail>();
  slots.ClearCurDetail();
  EXPECT_EQ(cache->CurDetail, nullptr);
}

TEST_F(DungeonSlotOwnersTest, TheHubClearsTheRandomFlagAndStopsOnlyTheActivityTimers) {
  auto* data = RandomFight();
  EXPECT_TRUE(DungeonStateSlots::Get().IsRandomDungeon());
  MainCitySlots::Get().ClearRandomDungeon();
  EXPECT_FALSE(DungeonStateSlots::Get().IsRandomDungeon());
  EXPECT_FALSE(data->isRandomDungeon);

  // Another owner's timed calls, with and without data, are left alone.
  int fired = 0;
  auto* timer = TimeInvokeManager::Instance();
  timer->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([&] { ++fired; }), 1.0f);
  timer->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBack::Lambda([&](const Value&) { ++fired; }), 1.0f,
                        Value(1));
  MainCitySlots::Get().StopAllActivityTimer();
  Step(60);
  EXPECT_EQ(fired, 2);
}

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
    DungeonStateSlots::Get().FinishRandomDungeon(c.result, 0b101);
    EXPECT_EQ(data->starNum, 2);  // the two stars of the bits
    for (int i = 0; i < 19; ++i) E().Step(0.1f);
    EXPECT_FALSE(Shown(c.window));
    E().Step(0.15f);
    for (int i = 0; i < 10 && !ui->IsWinOpen(c.window); ++i) Step();
    EXPECT_TRUE(ui->IsWinOpen(c.window));
    EXPECT_FALSE(Shown(c.other));
    EXPECT_EQ(reports, c.reports);
    E().Time().timeScale = 1;
    ui->ForceCloseAll();
    Step();
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(DungeonSlotOwnersTest, ARandomFinishWithoutItsActivityOnlyLogs) {
  auto* data = RandomFight();
  data->m_diccfg.clear();
  data->starNum = 3;
  DungeonStateSlots::Get().FinishRandomDungeon(FightResult::Win, 0b111);
  EXPECT_EQ(Errors(), std::vector<std::string>{"OnFinishRandomDungeon----------------------curChallengeActID not find "});
  EXPECT_EQ(data->starNum, 3);
  Step(200);
  EXPECT_FALSE(Shown("DailyActivityFightResultUI"));
  EXPECT_FALSE(Shown("AccountLoseUI"));
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace yarv::testing
