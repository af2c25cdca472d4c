// The story-dungeon flow against the connector peer as the sample chapter's server: login, the
// group refresh, the chapter's dungeons, the detail, the start with the server's fresh battle
// uuid, the finish checked against it, and the guild variant. The fight between start and finish
// is the dungeon state's (tests/states, and the client run of tests/app); here the bus carries
// its result as the state sends it, after fight areas played by their presentations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/FightPerformanceAction.h"
#include "fight/FightServe.h"
#include "fightview/FightPerformance.h"
#include "frame/XLuaManager.h"
#include "modes/ClientDungeonData.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "social/guild/ClientGuildData.h"
#include "states/modes/FightReadyPerformance.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

class ChapterFlowTest : public testing::DungeonTest {
 protected:
  void StartAsChapterServer() {
    peer::PeerOptions options;
    options.samplePages = true;
    options.sampleDungeons = true;
    Start(options);
    Login();
    EnterGameRun();
  }
  bool Until(EEventKey key, int count) {
    return PumpUntil([&] { return Heard(key) >= count; });
  }
};

TEST_F(ChapterFlowTest, StoryDungeonFromLoginToBattleOverData) {
  StartAsChapterServer();
  auto* cache = Dungeons();
  // The login's group refresh and team slots.
  ASSERT_TRUE(Until(EEventKey::OnAllDungeonGroupsGot, 1));
  ASSERT_TRUE(PumpUntil([&] { return cache->TeamCards()->size() == 2; }));
  ASSERT_TRUE(cache->AllDungeonGroups && cache->AllDungeonGroups->count(0));
  const auto chapter = cache->AllDungeonGroups->at(0)->back();
  EXPECT_EQ(chapter->ID, 11);
  EXPECT_EQ(chapter->OpenNum, 2);
  const size_t groupsAsked = CountOf(C2SProtocol::C2S_GetDungeonGroups);
  Bus(EEventKey::RequireAllDungeonGroups, {Value(0)});  // 2 of 4 open: from the cache
  EXPECT_EQ(Heard(EEventKey::OnAllDungeonGroupsGot), 2);

  Bus(EEventKey::RequireDungeonsByID, {Value(11), Value(8)});
  ASSERT_TRUE(Until(EEventKey::OnDungeonsByIDGot, 1));
  std::vector<int32_t> ids;
  for (const auto& d : *cache->CurDungeons) ids.push_back(d->ID);
  EXPECT_EQ(ids, (std::vector<int32_t>{1101, 1102, 1103, 1104}));
  EXPECT_EQ(cache->ActivityDungeonType, Dungeon::Type::T_Story);
  Bus(EEventKey::RequireDungeonInfo, {Value(1101)});
  ASSERT_TRUE(Until(EEventKey::OnDungeonInfoGot, 1));
  EXPECT_EQ(cache->CurDetail->ID, 1101);

  // The formation panel's confirmation starts the dungeon.
  Bus(EEventKey::RequireStartDungeon, {Value(1101), Value("story")});
  ASSERT_TRUE(Until(EEventKey::OnStartDungeon, 1));
  EXPECT_EQ(Global::m_dungeonUUID, "battle-1");
  EXPECT_EQ(Heard(EEventKey::FsmChangeGameRunState), 1);
  const auto start = LastRequest<pb::GSC2SStartDungeon>(C2SProtocol::C2S_StartDungeon);
  EXPECT_EQ(start.dungeon_id(), 1101);
  EXPECT_EQ(start.cards_size(), 2);

  // A finish for a battle the server did not start is refused, and its reply is not this
  // client's battle: nothing happens.
  ASSERT_TRUE(C()->finishDungeon(1101, true, 3, "forged", 1, 1, false));
  Settle();
  Settle();
  EXPECT_EQ(Heard(EEventKey::OnFinishDungeon), 0);
  EXPECT_EQ(Global::m_dungeonUUID, "battle-1");

  Bus(EEventKey::Fight_Result_Victory, {Value(1101), Value(3), Value(false)});
  ASSERT_TRUE(Until(EEventKey::BattleOverData, 1));
  const auto finish = LastRequest<pb::GSC2SFinishDungeon>(C2SProtocol::C2S_FinishDungeon);
  EXPECT_EQ(finish.uuid(), "battle-1");
  EXPECT_TRUE(Global::m_dungeonUUID.empty());
  const auto over = HeardArgs(EEventKey::BattleOverData);
  ASSERT_EQ(over.size(), 8u);
  EXPECT_EQ(over[1].Get<bool>(), true);
  EXPECT_EQ(over[2].Get<int32_t>(), 3);
  EXPECT_EQ(over[7].Get<int32_t>(), 1101);
  ASSERT_EQ(cache->CurRewards.size(), 3u);  // first clear, then 60 + 40 merged, then 5
  EXPECT_TRUE(cache->CurRewards[0].mIsFirst);
  EXPECT_EQ(cache->CurRewards[1].mReward.Value, 100);
  EXPECT_EQ(chapter->OpenNum, 3);

  // Without a new start the server refuses the report: a toast, nothing more.
  const size_t notices = Box()->Notices().size();
  Bus(EEventKey::Fight_Result_Victory, {Value(1101), Value(3), Value(false)});
  ASSERT_TRUE(PumpUntil([&] { return Box()->Notices().size() > notices; }));
  EXPECT_EQ(Heard(EEventKey::BattleOverData), 1);
  EXPECT_EQ(chapter->OpenNum, 3);
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetDungeonGroups), groupsAsked);
}

TEST_F(ChapterFlowTest, GuildDungeonStartsAndFinishesWithTheGuildUuid) {
  StartAsChapterServer();
  ASSERT_TRUE(PumpUntil([&] { return Dungeons()->TeamCards()->size() == 2; }));
  Bus(EEventKey::RequireStartGuildDungeon, {Value(1102), Value("GuildDungeon")});
  ASSERT_TRUE(Until(EEventKey::OnStartDungeon, 1));
  ASSERT_NE(ClientGuildData::Instance()->GuildDungeonStartInfo, nullptr);
  EXPECT_EQ(ClientGuildData::Instance()->GuildDungeonStartInfo->UUID, "guild-1");
  EXPECT_EQ(Dungeons()->CurDungeonID, 1102);
  Bus(EEventKey::GuildDungeonFight_Result_Lose);
  ASSERT_TRUE(Until(EEventKey::BattleOverData, 1));
  const auto finish = LastRequest<pb::GSC2SFinishGuildDungeon>(C2SProtocol::C2S_FinishGuildDungeon);
  EXPECT_EQ(finish.uuid(), "guild-1");
  EXPECT_FALSE(finish.win());
  EXPECT_EQ(HeardArgs(EEventKey::OnFinishDungeon).at(0).Get<bool>(), false);
}

// Runs of two fight areas, each with its own presentation (made and bound by the fight-ready
// step, prepared and closed through its session), against the real chapter service: every
// presentation stays in the scene, and only the last area's takes the run's battle-over data,
// so the finish event and the tutorial notice go out once, with the last area's window.
class ChapterRunTest : public ChapterFlowTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string name : {"AccountUI", "AccountLoseUI"})
      out.emplace_back("ui_" + name, "local t = {} function t.OpenWindow() _G.opened = (_G.opened or '') .. '" + name +
                                         " ' end return t");
    return out;
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    return {testing::PanelBundle("AccountUI"), testing::PanelBundle("AccountLoseUI")};
  }
  // The result windows opened, in order, each name followed by a space.
  static std::string Opened() {
    return XLuaManager::Instance()->GlobalTable().TryGet<std::string>("opened").value_or("");
  }
  // One fight area: the presentation prepared, the area's result played, the session closed.
  static void PlayArea(int32_t areaId, FightResult result) {
    auto session = std::make_shared<DungeonFight>();
    session->Open();
    FightPerformance* performance = FightReadyPerformance::Create(session->fightClient.get(), areaId);
    ASSERT_NE(performance, nullptr);
    session->FightPrepare();
    auto played = std::make_shared<FPAFightResult>();
    played->fightResult = static_cast<int32_t>(result);
    (void)performance->DealAction(played);
    performance->fightClient = nullptr;
    session->Close();
  }
};

TEST_F(ChapterRunTest, ARunOfTwoAreasReportsItsFinishOnceWithOneWindow) {
  StartAsChapterServer();
  ASSERT_TRUE(PumpUntil([&] { return Dungeons()->TeamCards()->size() == 2; }));
  int notices = 0;
  auto notice = EventCenter::EventHandler::Lambda([&](Values v) {
    if (!v.empty() && v[0].Get<std::string>() == std::string("DungeonNoticeFinishDungeon")) ++notices;
  });
  EventCenter::Instance()->Register(EEventKey::GuideWaitForNotification, notice);
  // A lost run of a dungeon with a game type: the dungeon state opens the loss window itself
  // and reports the loss once it is open, so the window is open when the presentations' wait
  // ends. A won run's window is still loading then.
  struct Case {
    FightResult last;
    bool windowOpenFirst;
    const char* window;
  } cases[] = {{FightResult::Win, false, "AccountUI"}, {FightResult::Faild, true, "AccountLoseUI"}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("run " + std::to_string(++run));
    heard.clear();
    notices = 0;
    (void)XLuaManager::Instance()->DoString("_G.opened = nil");
    const size_t finishes = CountOf(C2SProtocol::C2S_FinishDungeon);
    Bus(EEventKey::RequireStartDungeon, {Value(1101), Value("story")});
    ASSERT_TRUE(Until(EEventKey::OnStartDungeon, 1));
    PlayArea(1, FightResult::Win);
    PlayArea(2, c.last);
    if (c.windowOpenFirst)
      YarvGame::UIManager::Instance()->GetAsync(c.window, [this](UIBase* p) {
        if (p) Bus(EEventKey::Fight_Result_Lose);
      });
    else
      Bus(EEventKey::Fight_Result_Victory, {Value(1101), Value(3), Value(false)});
    ASSERT_TRUE(Until(EEventKey::BattleOverData, 1));
    for (int i = 0; i < 25; ++i) Frame(0.1f);  // the presentations' 2 s wait
    ASSERT_TRUE(PumpUntil([&] { return YarvGame::UIManager::Instance()->IsWinOpen(c.window); }));
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    Settle();
    EXPECT_EQ(CountOf(C2SProtocol::C2S_FinishDungeon), finishes + 1);
    EXPECT_EQ(Opened(), std::string(c.window) + " ");
    EXPECT_EQ(Heard(EEventKey::OnFinishDungeon), 2) << "the service's, then the window's";
    EXPECT_EQ(notices, 1);
    YarvGame::UIManager::Instance()->Close(c.window);
  }
  EventCenter::Instance()->UnRegister(EEventKey::GuideWaitForNotification, notice);
}

}  // namespace
}  // namespace yarv
