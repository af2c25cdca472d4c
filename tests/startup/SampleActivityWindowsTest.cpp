// The activity windows of the sample data, opened by their caches: the random dungeon's victory
// window after a won fight (the finish report sent once it is open, the paid rewards shown, its
// button back to the main city) and the time-limited gifts window for a new group (its gifts in
// rows, a row's button buying that gift).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ActJson.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "profile/activities/ClientTimeLimitRewardsData.h"
#include "profile/activities/SpActivitySystem.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/Reward.h"
#include "states/modes/DungeonStateSlots.h"
#include "tests/startup/SampleGameFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv::testing {
namespace {

// Plays two activity flows of the sample game from cached data to the window and back out through
// its buttons. Each test fills a cache, triggers the code that opens a window, steps frames until
// it is up, then reads its labels and simulates clicks. What the windows send is caught by two
// event handlers, which record activity actions as text and count returns to the main city. The
// handlers live in the fixture, so they are registered after the base setup and removed before the
// base teardown.
class SampleActivityWindowsTest : public SampleGameTest {
 protected:
  void SetUp() override {
    SampleGameTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the code
    // below would run with no sample data loaded.
    if (IsSkipped()) return;
    ui = YarvGame::UIManager::Instance();
    EventCenter::Instance()->Register(EEventKey::DoSpActivityAction, onAction);
    EventCenter::Instance()->Register(EEventKey::Go_To_Main_City, onHome);
  }
  void TearDown() override {
    // Asking a destroyed singleton for its instance is an error, hence the check. The handlers
    // capture this fixture and must not stay registered after it is gone.
    if (!EventCenter::Destroyed()) {
      EventCenter::Instance()->UnRegister(EEventKey::DoSpActivityAction, onAction);
      EventCenter::Instance()->UnRegister(EEventKey::Go_To_Main_City, onHome);
    }
    SampleGameTest::TearDown();
  }
  // Gives null both when the window does not exist and when the path is not found in it.
  engine::Transform* Part(const char* window, const char* path) const {
    engine::Transform* root = ui->GetUITransByName(window);
    return root ? root->Find(path) : nullptr;
  }
  // The fallback text makes a missing label show up as a readable mismatch in the comparison.
  std::string Label(const char* window, const char* path) const {
    const engine::Text* text = UIComponents::GetTranComponent(Part(window, path));
    return text ? text->text : std::string("(no label)");
  }
  // False for a part that is hidden and also for one that is absent. Only the object's own active
  // flag counts, not that of its parents.
  bool Shows(const char* window, const char* path) const {
    engine::Transform* t = Part(window, path);
    return t && t->Object()->ActiveSelf();
  }
  // Gives up after 20 steps without failing, so callers assert that the window is open.
  void StepUntilOpen(const char* window) {
    for (int i = 0; i < 20 && !ui->IsWinOpen(window); ++i) Step();
  }

  YarvGame::UIManager* ui = nullptr;
  std::vector<std::string> actions;
  int home = 0;
  // Joins the first two event values with a space: the activity id, then the request, as in "40
  // {...}".
  EventCenter::EventHandler onAction = EventCenter::EventHandler::Lambda([this](Values v) {
    actions.push_back(ToText(v[0]) + " " + ToText(v[1]));
  });
  EventCenter::EventHandler onHome = EventCenter::EventHandler::Lambda([this](Values) { ++home; });
};

TEST_F(SampleActivityWindowsTest, AWonRandomDungeonReportsItsFinishFromTheVictoryWindow) {
  auto* data = ClientRandomDungeonData::Instance();
  auto info = std::make_shared<RandomDungeonInfo>();
  info->actID = 40;
  info->DungeonID = 1401;
  // The key matches curChallengeActID below; through this entry the finish report gets its dungeon
  // id, 1401.
  data->m_diccfg[40] = info;
  data->isRandomDungeon = true;
  data->curChallengeActID = 40;

  DungeonStateSlots::Get().FinishRandomDungeon(FightResult::Win, 0b011);
  // 90 steps of 0.02 s make 1.8 s; the 30 further ones bring it to 2.4 s, past the wait. Any
  // frames the window still needs to open are left to StepUntilOpen.
  Step(90, 0.02f);  // under the 2 s the window waits for
  EXPECT_FALSE(ui->IsWinOpen("DailyActivityFightResultUI"));
  EXPECT_TRUE(actions.empty()) << "reported before the window was open";
  Step(30, 0.02f);
  StepUntilOpen("DailyActivityFightResultUI");
  ASSERT_TRUE(ui->IsWinOpen("DailyActivityFightResultUI")) << "the sample data has no such window";
  // Comparing the whole list also proves that the report went out once. Param carries the
  // DungeonID set above.
  EXPECT_EQ(actions, std::vector<std::string>{R"(40 {"ActID":40,"Action":"finishdungeon","Param":1401,"IsWin":1})"});
  EXPECT_EQ(Label("DailyActivityFightResultUI", "Root/Title"), "Victory");
  std::optional<engine::lua::Table> opened;
  ui->GetExistsUI("DailyActivityFightResultUI")->GetFunc("opened", opened);
  ASSERT_TRUE(opened.has_value());
  // Lua counts from 1, so this is the first entry the window's script kept in "opened".
  const auto first = opened->TryGet<engine::lua::Table>(1);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->TryGet<std::string>("kind").value_or("(none)"), "ActiviDungeon");

  // The server pays: the window shows the rewards the finish stored.
  std::string error;
  const auto reply = ActJson::Parse(R"({"Result":0,"Action":"finishdungeon","ActID":40,"Param":1401,"Rewards":[[1,200],[4,2]]})", error);
  ASSERT_TRUE(reply.has_value()) << error;
  // The reply goes straight into the activity system while the window is open. The label is read
  // with no frame in between, and each reward pair [1,200] shows as "1 x200".
  EXPECT_TRUE(SpActivitySystem::DeserializeBase(ActJson(*reply), 40));
  EXPECT_EQ(Label("DailyActivityFightResultUI", "Root/Rewards"), "1 x200, 4 x2");

  UIComponents::SimulationClick(Part("DailyActivityFightResultUI", "Root/OkButton"));
  Step(5);
  EXPECT_FALSE(ui->IsWinOpen("DailyActivityFightResultUI"));
  EXPECT_EQ(home, 1);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SampleActivityWindowsTest, ANewTimedGiftGroupOpensTheGiftWindowWhoseRowsBuy) {
  auto player = std::make_shared<Player>();
  player->AllRewards.push_back(Reward(1, 100));  // 100 gems, what the gifts cost
  // Set before the window opens and the click: the 100 held cover the 60 that the second gift
  // costs.
  ClientPlayerData::Instance()->SetPlayerData(player);
  auto* cache = ClientTimeLimitRewardsData::Instance();
  std::string error;
  const auto reply = ActJson::Parse(
      R"({"Result":0,"Action":"state","ActID":34,"States":[{"groupid":3,"timeleft":7200,"state":[)"
      R"({"id":1,"rewards":[[2,30]],"costs":[[1,30]],"tag":"new","timeslimit":1,"curtimes":0},)"
      R"({"id":2,"rewards":[[6,300],[2,60]],"costs":[[1,60]],"tag":"","timeslimit":2,"curtimes":1}]}]})",
      error);
  ASSERT_TRUE(reply.has_value()) << error;
  // This only stores the group; the window opens on the CheckIsNewComing call that follows.
  ASSERT_EQ(cache->Deserialize(ActJson(*reply)), ActivityCache::ReplyResult::Handled);

  cache->CheckIsNewComing();
  StepUntilOpen("TimeLimitRewardsUI");
  ASSERT_TRUE(ui->IsWinOpen("TimeLimitRewardsUI")) << "the sample data has no such window";
  EXPECT_EQ(Label("TimeLimitRewardsUI", "Root/Title"), "Timed gifts 3");
  // A row reads rewards, "for", costs, then curtimes/timeslimit: gift 1 has 0 of 1 used, gift 2
  // has 1 of 2.
  EXPECT_EQ(Label("TimeLimitRewardsUI", "Root/Gifts/Gift0/Label"), "2 x30 for 1 x30 (0/1)");
  EXPECT_EQ(Label("TimeLimitRewardsUI", "Root/Gifts/Gift1/Label"), "6 x300, 2 x60 for 1 x60 (1/2)");
  EXPECT_FALSE(Shows("TimeLimitRewardsUI", "Root/Gifts/Gift2")) << "a row without a gift is hidden";

  UIComponents::SimulationClick(Part("TimeLimitRewardsUI", "Root/Gifts/Gift1/BuyButton"));
  // Rows count from 0 but the request carries the gift's own id, so row Gift1 asks for ID 2. The
  // action is raised within the click, with no frame needed.
  EXPECT_EQ(actions, std::vector<std::string>{R"(34 {"ActID":34,"Action":"buyGift","ID":2})"});
  UIComponents::SimulationClick(Part("TimeLimitRewardsUI", "Root/CloseButton"));
  Step(5);
  EXPECT_FALSE(ui->IsWinOpen("TimeLimitRewardsUI"));
  cache->CheckIsNewComing();  // the group was presented
  Step(5);
  EXPECT_FALSE(ui->IsWinOpen("TimeLimitRewardsUI"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
