// The task panel on the real task cache: the kind shown, the order and the buttons per state,
// the recycling rows, the daily progress bar and its markers, the preview and its receive
// callback; and the whole round against the connector peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "heroes/ClientRedDotData.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "panels/modes/TaskUI.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/TaskPanels.h"
#include "tests/support/UIPanels.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/DungeonGetRewardUI.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"

namespace yarv::testing {
namespace {

using Kind = Task::TaskType;
using Status = Task::TaskStatus;
using Single = Task::TaskSingleType;
using peer::Received;
using peer::ScriptedPeer;

// The name is always built as task followed by the id, and RowOf finds a row by exactly that
// title, so the two must change together.
std::shared_ptr<Task> MakeTask(int32_t id, Status status, int32_t levelLimit, bool canJump = false,
                               std::vector<Task::Condition> conditions = {}) {
  auto t = std::make_shared<Task>();
  t->ID = id;
  t->Status = status;
  t->LevelLimitation = levelLimit;
  t->CanJump = canJump;
  t->Name = "task " + std::to_string(id);
  t->Conditions = std::move(conditions);
  return t;
}

std::shared_ptr<Task::DailyInfo> DailyStep(int32_t point, bool got) {
  auto d = std::make_shared<Task::DailyInfo>();
  d->Point = point;
  d->HasGot = got;
  return d;
}

// A null object counts as not shown, and only the object's own flag is read: a child under a
// hidden parent can still report true.
bool Active(engine::Transform* t) { return t && t->Object()->ActiveSelf(); }
// Returns a marker text when the object or its Text component is absent, so that case cannot be
// mistaken for an empty label.
std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("(no text)");
}

// StartUI must come before OpenPanel: it packs the windows, creates the scheduler, waits for the
// window manager and sets a level 5 player. Tasks and daily steps are written straight into the
// shared ClientTaskData by each test, and the requests the panel raises end up in sent.
class TaskUITest : public AssetsTest {
 protected:
  void TearDown() override {
    // Bound replacements capture locals of the tests by reference, so they are dropped first. The
    // bus handlers capture this object and are taken off before the base class tears down.
    hotfix::ClearAll();
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
    AssetsTest::TearDown();
  }
  // The window manager on the two windows, with DailyPointMax `max` in globaltable.
  void StartUI(const std::string& max = "120") {
    Pack(WithUIRoots({TaskUIBundle(), DungeonGetRewardUIBundle()}));
    // The maximum is written into the script as a quoted string, the form in which the global
    // table holds its Param.
    UsePanelScripts({{"ui_TaskUI", "return {}"},
                     {"ui_DungeonGetRewardUI", "return {}"},
                     {"luasettings_globaltable", "return { DailyPointMax = { Index = 'DailyPointMax', Param = '" + max + "' } }"}});
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    // The manager finishes its setup over several frames. GetAsync is used only after inited is
    // true.
    for (int i = 0; i < 10 && !ui->inited; ++i) E().Step(0.02f);
    ASSERT_TRUE(ui->inited);
    // These three keys are the panel's outgoing requests. No service answers them here, so a test
    // decides itself when the daily info is there, by filling the cache and raising
    // OnDailyInfoGot.
    for (EEventKey key : {EEventKey::RequireDailyInfo, EEventKey::RequireFinishTask, EEventKey::RequireDailyRewards}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      m_handlers.emplace_back(key, h);
    }
    auto player = std::make_shared<Player>();
    // Every lock in these tests is judged against level 5: a limit of 9 locks a task and a limit
    // of 1 does not.
    player->Level = 5;
    ClientPlayerData::Instance()->SetPlayerData(player);
  }
  // Gives null if the window is not there after ten steps, so callers assert the result before
  // using it.
  TaskUI* OpenPanel(std::vector<Value> args) {
    TaskUI* panel = nullptr;
    ui->GetAsync(std::string(TaskUI::kWindowName), [&](UIBase* p) { panel = dynamic_cast<TaskUI*>(p); }, true, false,
                 std::move(args));
    for (int i = 0; i < 10 && !panel; ++i) E().Step(0.02f);
    return panel;
  }
  // All events of the key since StartUI, in the order heard. The list is never emptied, so counts
  // taken after a second opening include the first one.
  std::vector<std::vector<Value>> Sent(EEventKey key) const {
    std::vector<std::vector<Value>> out;
    for (const auto& [k, v] : sent)
      if (k == key) out.push_back(v);
    return out;
  }
  // Paths are relative to the child named Panel, not to the window's root.
  static engine::Transform* Find(TaskUI* p, const char* path) { return p->GetTransform()->Find(std::string("Panel/") + path); }
  // The shown row of task `id`, or null.
  static engine::Transform* RowOf(TaskUI* p, int32_t id) {
    // Looked up by title and not by index, because the cells are recycled and a cell can hold
    // another task after scrolling. Null means that no cell holds the task at present.
    for (engine::Transform* cell : p->List()->Cells())
      if (TextOf(cell->Find("title")) == "task " + std::to_string(id)) return cell;
    return nullptr;
  }

  YarvGame::UIManager* ui = nullptr;
  std::vector<std::pair<EEventKey, std::vector<Value>>> sent;

 private:
  // Copies of the registered handlers, kept so TearDown can take the very same ones off the bus.
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

TEST_F(TaskUITest, AKindWithoutTasksShowsNothingAndStillAsksForTheDailyInfo) {
  StartUI();
  // Only a main-line task is cached, so the daily kind finds an empty list and the second opening
  // finds one row.
  ClientTaskData::Instance()->Tasks[Kind::MT_Main] = {MakeTask(1, Status::Incomplete, 0)};
  TaskUI* panel = OpenPanel({Value(Kind::MT_Daily)});
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->CurrentTaskType(), Kind::MT_Daily);
  EXPECT_TRUE(Active(Find(panel, "nothing")));
  EXPECT_TRUE(panel->List()->Cells().empty());
  EXPECT_EQ(Sent(EEventKey::RequireDailyInfo).size(), 1u);
  EXPECT_FALSE(Active(Find(panel, "GetAllBut")));
  EXPECT_FALSE(Active(Find(panel, "ScrollRect/ScrollRect/Viewport/Item"))) << "the template is hidden again";
  auto* group = Find(panel, "TaskBar")->Object()->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->alpha, 0) << "the progress area waits for the daily info";

  // Opened again without arguments: the main-line tasks.
  ui->Close(std::string(TaskUI::kWindowName));
  panel = OpenPanel({});
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->CurrentTaskType(), Kind::MT_Main);
  EXPECT_FALSE(Active(Find(panel, "nothing")));
  EXPECT_EQ(panel->List()->Cells().size(), 1u);
  // The count covers both openings, so the second one asked for the daily info again and did not
  // rely on the first request.
  EXPECT_EQ(Sent(EEventKey::RequireDailyInfo).size(), 2u);
}

// Player level 5 gives the order 5, 3, 4, 2, 1. The completed task leads although its limit 10 is
// above the level, then come the unlocked tasks 3 and 4 in their cached order, then task 2, locked
// by limit 9, and the finished task 1 is last.
TEST_F(TaskUITest, RowsAreOrderedByStateThenLockAndShowTheButtonsOfTheirState) {
  StartUI();
  const Task::Condition level{Single::TYPE_LEVEL, 1, 3, ""};
  const Task::Condition login{Single::TYPE_LOGIN, 0, 1, ""};
  // Player level 5.
  ClientTaskData::Instance()->Tasks[Kind::MT_Growth] = {
      MakeTask(1, Status::Over, 0),
      MakeTask(2, Status::Incomplete, 9, true, {level}),  // locked
      MakeTask(3, Status::Incomplete, 1, true, {level}),  // unlocked, jumpable
      MakeTask(4, Status::Incomplete, 1, true, {login}),  // jumpable login task
      MakeTask(5, Status::Completed, 10),                 // completed above the level
  };
  TaskUI* panel = OpenPanel({Value(Kind::MT_Growth)});
  ASSERT_TRUE(panel);
  // Read from the panel's sorted list and not from the cells, since four cells cannot show five
  // tasks at once.
  std::vector<int32_t> order;
  for (const auto& t : panel->TaskList()) order.push_back(t->ID);
  EXPECT_EQ(order, (std::vector<int32_t>{5, 3, 4, 2, 1}));
  // The viewport holds 2.5 rows: three cells and a spare, not one per task.
  EXPECT_EQ(panel->List()->Cells().size(), 4u);

  // At most one of the four flags is true per task. Task 4 has none: it is unlocked and may jump,
  // but its only condition is a login, so the row offers no go button.
  struct Case {
    int32_t id;
    bool go, receive, levelLimit, over;
    const char* label;  // of the shown button, or the level text
  };
  const Case cases[] = {{5, false, true, false, false, "Desid_202"},
                        {3, true, false, false, false, "Desid_203"},
                        {4, false, false, false, false, ""},
                        {2, false, false, true, false, "Need Level 9"},
                        {1, false, false, false, true, ""}};
  panel->List()->ScrollToCell(0);
  // Two passes cover all five tasks: the first from the top of the list, the second after
  // scrolling one row down. Tasks seen in both are checked twice, which also covers cells that
  // were reused.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      engine::Transform* row = RowOf(panel, c.id);
      // A task without a cell in this pass is skipped. The assertion after the loop makes sure the
      // last task did come into view.
      if (!row) continue;  // not shown in this pass
      SCOPED_TRACE(c.id);
      EXPECT_EQ(Active(row->Find("receiveGoBtn")), c.go);
      EXPECT_EQ(Active(row->Find("receiveCompleteBtn")), c.receive);
      EXPECT_EQ(Active(row->Find("LevelLimit")), c.levelLimit);
      EXPECT_EQ(Active(row->Find("over")), c.over);
      if (c.go) {
        EXPECT_EQ(TextOf(row->Find("receiveGoBtn/Text")), c.label);
      }
      if (c.receive) {
        EXPECT_EQ(TextOf(row->Find("receiveCompleteBtn/Text")), c.label);
      }
      if (c.levelLimit) {
        EXPECT_EQ(TextOf(row->Find("LevelLimit")), c.label);
      }
    }
    panel->List()->ScrollToCell(1);  // the last row comes into a recycled cell
  }
  ASSERT_TRUE(RowOf(panel, 1));
  EXPECT_EQ(TextOf(RowOf(panel, 1)->Find("FinishPro/Num")), "0/0") << "no condition";
  // The numbers are the condition's second and third fields: task 2 was built with 1 and 3.
  EXPECT_EQ(TextOf(RowOf(panel, 2)->Find("FinishPro/Num")), "1/3");

  // Task 5 is first in the order, so the list goes back to the top to have its row in a cell
  // before the button is pressed.
  panel->List()->ScrollToCell(0);
  UIComponents::SimulationClick(RowOf(panel, 5)->Find("receiveCompleteBtn"));
  EXPECT_EQ(Sent(EEventKey::RequireFinishTask), (std::vector<std::vector<Value>>{{Value(5)}}));
  // The error check at the end is then about the jump alone.
  ClearLog();
  std::vector<Value> jumped;
  // Stands in for the real jump and records the second argument, the condition type.
  hotfix::Bind("UICommonHelperFunctions.RealJumpFunc", [&jumped](Values args) {
    jumped.push_back(args[1]);
    return Value();
  });
  UIComponents::SimulationClick(RowOf(panel, 3)->Find("receiveGoBtn"));
  // Unbound right after the click because the replacement holds a reference to the local vector,
  // and the assertion below can leave the test early.
  hotfix::Clear("UICommonHelperFunctions.RealJumpFunc");
  ASSERT_EQ(jumped.size(), 1u) << "the go button jumps for the first condition";
  EXPECT_EQ(jumped[0].Get<Single>(), Single::TYPE_LEVEL);
  EXPECT_TRUE(Errors().empty());
}

// Sorting needs a strict weak ordering, so every pair and triple of the six tasks is tried at
// level 10: no task comes before itself, no two tasks come before each other, and the order
// carries over from a to b to c. A limit of 50 means locked here, 0 and 1 mean unlocked.
TEST_F(TaskUITest, TheOrderIsAStrictWeakOrdering) {
  const auto completedLocked = MakeTask(1, Status::Completed, 50);
  const auto unlocked = MakeTask(2, Status::Incomplete, 1);
  const auto locked = MakeTask(3, Status::Incomplete, 50);
  const auto otherUnlocked = MakeTask(4, Status::Incomplete, 0);
  // A status outside the ones used elsewhere here. It must rank level with a finished task, in
  // both directions, so that a surprising server value cannot upset the sort.
  const auto odd = MakeTask(5, static_cast<Status>(7), 0);
  const auto over = MakeTask(6, Status::Over, 0);
  const std::vector<std::shared_ptr<Task>> all{completedLocked, unlocked, locked, otherUnlocked, odd, over};
  for (const auto& a : all) {
    EXPECT_FALSE(TaskUI::TaskBefore(*a, *a, 10)) << a->ID;
    for (const auto& b : all) {
      EXPECT_FALSE(TaskUI::TaskBefore(*a, *b, 10) && TaskUI::TaskBefore(*b, *a, 10)) << a->ID << " " << b->ID;
      for (const auto& c : all)
        if (TaskUI::TaskBefore(*a, *b, 10) && TaskUI::TaskBefore(*b, *c, 10)) {
          EXPECT_TRUE(TaskUI::TaskBefore(*a, *c, 10)) << a->ID << " " << b->ID << " " << c->ID;
        }
    }
  }
  EXPECT_TRUE(TaskUI::TaskBefore(*completedLocked, *unlocked, 10));
  EXPECT_TRUE(TaskUI::TaskBefore(*unlocked, *locked, 10));
  // Neither limits nor ids break the tie between unlocked tasks, so their order has to come from
  // the list itself.
  EXPECT_FALSE(TaskUI::TaskBefore(*unlocked, *otherUnlocked, 10)) << "two unlocked tasks are equal";
  EXPECT_FALSE(TaskUI::TaskBefore(*odd, *over, 10));
  EXPECT_FALSE(TaskUI::TaskBefore(*over, *odd, 10));
}

// With 60 points of 120 the bar is half full. Step 30 sits at 30/120 = 0.25, so x is -250, and
// step 60 at 0.5 gives 0. Steps 120 and 200 reach or pass the maximum and both take the last place
// 0.995, which gives 495.
TEST_F(TaskUITest, MarkersSitAlongTheBarShowTheirStateAndAreReused) {
  StartUI("120");
  // Keyed by the marker's object name. The image that is set is a child of the marker, so the name
  // is read from its parent, and the markers need distinct names for this to work.
  std::map<std::string, int32_t> images;
  hotfix::Bind("UIHelper.SetImageByIndex", [&images](Values a) {
    if (auto* t = a[1].Get<engine::Transform*>().value_or(nullptr)) images[t->Parent()->Object()->Name()] = a[2].Get<int32_t>().value_or(-1);
    return Value{};
  });
  auto* cache = ClientTaskData::Instance();
  cache->Tasks[Kind::MT_Main] = {MakeTask(1, Status::Incomplete, 0)};
  cache->CurDailyPoint = 60;
  cache->DailyInfos = {DailyStep(30, true), DailyStep(60, false), DailyStep(120, false), DailyStep(200, false)};
  TaskUI* panel = OpenPanel({});
  ASSERT_TRUE(panel);
  // Switched off beforehand, so that the dot found on later was set by the refresh.
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_Task, false);
  // Opening only asks for the daily info. The bar, the text and the markers are drawn when this
  // event arrives, so the cache must be filled before it is raised.
  EventCenter::Instance()->SendNotify(EEventKey::OnDailyInfoGot);

  EXPECT_FLOAT_EQ(Find(panel, "TaskBar/Reward/ExpBar/Bar")->Object()->GetComponent<engine::Image>()->FillAmount(), 0.5f);
  EXPECT_EQ(TextOf(Find(panel, "TaskBar/ProTex")), "60/120");
  EXPECT_EQ(Find(panel, "TaskBar")->Object()->GetComponent<engine::CanvasGroup>()->alpha, 1);
  const auto markers = panel->Markers();
  ASSERT_EQ(markers.size(), 4u);
  // The bar is 1000 wide around the grid's centre: a place f sits at (f - 0.5) x 1000.
  const float expected[] = {-250, 0, 495, 495};
  for (size_t i = 0; i < markers.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(markers[i]);
    EXPECT_EQ(markers[i]->Parent(), Find(panel, "TaskBar/Reward/Grid"));
    EXPECT_NEAR(markers[i]->LocalPosition().x, expected[i], 0.01f);
  }
  std::vector<int32_t> shown;
  for (engine::Transform* m : markers) shown.push_back(images[m->Object()->Name()]);
  // Image 2 is a step already taken, 1 a step whose points are reached but not yet taken, and 0 a
  // step still out of reach.
  EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 0, 0}));
  EXPECT_EQ(TextOf(markers[1]->Find("Text")), "60");
  EXPECT_FALSE(Active(markers[0]->Find("effect")));
  EXPECT_TRUE(Active(markers[1]->Find("effect"))) << "exactly the points needed: claimable";
  EXPECT_FALSE(Active(markers[2]->Find("effect")));
  EXPECT_TRUE(ClientRedDotData::Instance()->GetRedDotState(RedDotType::WCDT_Task)) << "with no completed task";

  EventCenter::Instance()->SendNotify(EEventKey::OnDailyInfoGot);
  // Equal pointers: a refresh with the same number of steps updates the existing markers and does
  // not build new ones.
  EXPECT_EQ(panel->Markers(), markers) << "as many steps: the markers stay";
  // Fewer steps shrink the marker list to two. Both are taken and the only task is incomplete, so
  // nothing is left to claim and the red dot goes out.
  cache->DailyInfos = {DailyStep(30, true), DailyStep(60, true)};
  EventCenter::Instance()->SendNotify(EEventKey::OnDailyInfoGot);
  EXPECT_EQ(panel->Markers().size(), 2u);
  EXPECT_FALSE(ClientRedDotData::Instance()->GetRedDotState(RedDotType::WCDT_Task));
}

// A maximum of 0 must not be divided by. The fill stays 0 although there are 10 points, the text
// shows 10/0, and each step goes to the last place whatever its points.
TEST_F(TaskUITest, AZeroMaximumDrawsAnEmptyBarAndPutsEveryMarkerAtTheEnd) {
  StartUI("0");
  auto* cache = ClientTaskData::Instance();
  cache->CurDailyPoint = 10;
  cache->DailyInfos = {DailyStep(0, false), DailyStep(30, false)};
  TaskUI* panel = OpenPanel({});
  ASSERT_TRUE(panel);
  EventCenter::Instance()->SendNotify(EEventKey::OnDailyInfoGot);
  EXPECT_EQ(Find(panel, "TaskBar/Reward/ExpBar/Bar")->Object()->GetComponent<engine::Image>()->FillAmount(), 0);
  EXPECT_EQ(TextOf(Find(panel, "TaskBar/ProTex")), "10/0");
  for (engine::Transform* m : panel->Markers()) EXPECT_NEAR(m->LocalPosition().x, 495, 0.01f);
  for (int32_t point : {-5, 0, 30}) EXPECT_EQ(TaskUI::MarkerPlace(point, 0), TaskUI::kLastPlace) << point;
  // The last place starts exactly at the maximum: 120 of 120 is held at it, while 119 of 120 is
  // still the plain fraction, about 0.992.
  EXPECT_EQ(TaskUI::MarkerPlace(120, 120), TaskUI::kLastPlace);
  EXPECT_EQ(TaskUI::MarkerPlace(121, 120), TaskUI::kLastPlace);
  EXPECT_FLOAT_EQ(TaskUI::MarkerPlace(119, 120), 119.0f / 120.0f);
}

// With 60 points, step 30 is already taken, step 60 can be claimed and step 90 cannot. Only the
// press on step 60, reported with type 2, may raise a request.
TEST_F(TaskUITest, ThePreviewClaimsOnlyAClaimableStepOfTheTaskType) {
  StartUI("120");
  auto* cache = ClientTaskData::Instance();
  cache->CurDailyPoint = 60;
  cache->DailyInfos = {DailyStep(30, true), DailyStep(60, false), DailyStep(90, false)};
  TaskUI* panel = OpenPanel({});
  ASSERT_TRUE(panel);
  EventCenter::Instance()->SendNotify(EEventKey::OnDailyInfoGot);
  // Clicks the marker's icon and waits for the pop-up to open. The marker index follows the order
  // of DailyInfos, so 1 is step 60.
  auto preview = [&](size_t marker) -> DungeonGetRewardUI* {
    UIComponents::SimulationClick(panel->Markers()[marker]->Find("Icon"));
    for (int i = 0; i < 10 && !ui->IsWinOpen(std::string(DungeonGetRewardUI::kWindowName)); ++i) E().Step(0.02f);
    return dynamic_cast<DungeonGetRewardUI*>(ui->GetExistsUI(std::string(DungeonGetRewardUI::kWindowName)));
  };
  auto take = [&](DungeonGetRewardUI* p) { UIComponents::SimulationClick(p->GetTransform()->Find("Panel/ReceivedBut")); };

  DungeonGetRewardUI* p = preview(1);
  ASSERT_TRUE(p);
  // Type 2 is what the task panel opens the pop-up with and what it expects back in
  // onStartReceiveReward.
  EXPECT_EQ(p->ReceiveType(), 2);
  EXPECT_EQ(p->ReceiveState(), static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardStateType::Receive));
  EXPECT_EQ(TextOf(p->GetTransform()->Find("Panel/NeedTrans/NeedNum")), "60/60");
  take(p);
  // The request names the step by its points and not by its index.
  EXPECT_EQ(Sent(EEventKey::RequireDailyRewards), (std::vector<std::vector<Value>>{{Value(60)}}));
  EXPECT_FALSE(ui->IsWinOpen(std::string(DungeonGetRewardUI::kWindowName)));

  p = preview(2);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ReceiveState(), static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardStateType::CanNot));
  EXPECT_EQ(TextOf(p->GetTransform()->Find("Panel/NeedTrans/NeedNum")), "60/90");
  ui->Close(std::string(DungeonGetRewardUI::kWindowName));

  // A claimed step, whatever type the pop-up reports, and a claimable one with another type.
  p = preview(0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ReceiveState(), static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardStateType::Finish));
  // Called directly, since the pop-up of a taken step is not the way to a claim. Step 30 is the
  // one being previewed, so neither type may send anything.
  panel->onStartReceiveReward(2);
  panel->onStartReceiveReward(1);
  ui->Close(std::string(DungeonGetRewardUI::kWindowName));
  preview(1);
  // Step 60 is still unclaimed in the cache because no reply has changed it, so here it is only
  // the wrong type that holds the request back.
  panel->onStartReceiveReward(1);
  EXPECT_EQ(Sent(EEventKey::RequireDailyRewards).size(), 1u);
}

// The logged-in client on the connector peer, with the task panel, the preview and the reward box.
class TaskPanelRoundTest : public ProfileTest {
 protected:
  // The maximum of 90 goes in before the client starts, together with the scripts of the two
  // windows.
  void BeforeBoot() override {
    UsePanelScripts({{"ui_TaskUI", "return {}"},
                     {"ui_DungeonGetRewardUI", "return {}"},
                     {"luasettings_globaltable", "return { DailyPointMax = { Index = 'DailyPointMax', Param = '90' } }"}});
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    std::vector<engine::PackedBundle> out{TaskUIBundle(), DungeonGetRewardUIBundle()};
    // The bundles are moved out of the temporary list, which lives until the loop ends.
    for (auto& b : RewardPanelBundles()) out.push_back(std::move(b));
    return out;
  }
  void TearDown() override {
    hotfix::ClearAll();
    ProfileTest::TearDown();
  }
  // The cells of the reward box that show.
  int RewardCells() {
    // Counts active cells only, as the box is filled twice and may keep hidden cells in its
    // content. A box without content gives 0.
    engine::Transform* content = Box()->rewardContent.get();
    int n = 0;
    for (size_t i = 0; content && i < content->ChildCount(); ++i) n += content->Child(i)->Object()->ActiveSelf() ? 1 : 0;
    return n;
  }
};

// The panel, the task cache and the connection all take part. A press becomes a request, the
// scripted server answers, and the reward box must come up exactly once per answer.
TEST_F(TaskPanelRoundTest, ATaskIsCompletedAndADailyStepClaimedEachShownOnceInTheRewardBox) {
  int boxes = 0;
  // The reward sound serves as the sign that a reward box was shown, so a box shown twice for one
  // reply would raise the count to 2. Other click sounds add nothing.
  hotfix::Bind("UIComponents.PlayClickSound", [&boxes](Values a) {
    boxes += a[0].Get<int32_t>().value_or(-1) == Message::kRewardSound ? 1 : 0;
    return Value{};
  });
  StartAndLogin();
  WaitForTasks();
  // The server completes task 102 and pays step 60 once the day has 60 points.
  peer->onProxy(static_cast<uint16_t>(C2SProtocol::C2S_CompleteTask), [](ScriptedPeer& p, const Received&) {
    gorun::protobuf::GSS2CCompleteTask reply;
    reply.set_result(0);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_CompleteTask), reply);
  });
  peer->onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetDailyInfo), [](ScriptedPeer& p, const Received&) {
    gorun::protobuf::GSS2CGetDailyInfo reply;
    reply.set_cur_point(60);
    // Step 30 is sent as taken and step 60 as open. With 60 points the second marker is the only
    // one that can be claimed.
    for (int32_t point : {30, 60}) {
      auto* step = reply.add_infos();
      step->set_point(point);
      step->set_has_got(point == 30);
      auto* r = step->add_rewards();
      r->set_type(1);
      r->set_value(point);
    }
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetDailyInfo), reply);
  });
  peer->onProxy(static_cast<uint16_t>(C2SProtocol::C2S_GetDailyReward), [](ScriptedPeer& p, const Received&) {
    gorun::protobuf::GSS2CGetDailyReward reply;
    reply.set_result(0);
    // The reply pays two rewards although the step itself lists one. The two cells counted later
    // therefore come from the reply and not from the preview.
    auto* r = reply.add_rewards();
    r->set_type(1);
    r->set_value(60);
    auto* r2 = reply.add_rewards();
    r2->set_type(0);
    r2->set_value(5);
    p.sendProxy(static_cast<uint16_t>(S2CProtocol::S2C_GetDailyReward), reply);
  });

  auto* ui = YarvGame::UIManager::Instance();
  TaskUI* panel = nullptr;
  ui->GetAsync(std::string(TaskUI::kWindowName), [&](UIBase* p) { panel = dynamic_cast<TaskUI*>(p); });
  // Two markers can only be there once the daily info reply has arrived, so this waits for the
  // panel and for its first round trip together.
  ASSERT_TRUE(PumpUntil([&] { return panel != nullptr && panel->Markers().size() == 2; }));
  engine::Transform* completed = nullptr;
  for (engine::Transform* cell : panel->List()->Cells())
    if (TextOf(cell->Find("title")) == "task 102") completed = cell;
  ASSERT_TRUE(completed);
  ASSERT_TRUE(Active(completed->Find("receiveCompleteBtn")));

  UIComponents::SimulationClick(completed->Find("receiveCompleteBtn"));
  ASSERT_TRUE(PumpUntil([&] { return Sent(EEventKey::OnFinishTask) == 1; }));
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(RewardCells(), 1) << "task 102 pays one reward";
  // Closed before the second claim, so the next box starts from a closed window.
  ui->Close(std::string(Message::kRewardName));

  UIComponents::SimulationClick(panel->Markers()[1]->Find("Icon"));
  ASSERT_TRUE(PumpUntil([&] { return ui->IsWinOpen(std::string(DungeonGetRewardUI::kWindowName)); }));
  auto* popup = dynamic_cast<DungeonGetRewardUI*>(ui->GetExistsUI(std::string(DungeonGetRewardUI::kWindowName)));
  ASSERT_TRUE(popup);
  // Checked before the press, because in any other state the received button would not lead to a
  // claim.
  ASSERT_EQ(popup->ReceiveState(), static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardStateType::Receive));
  UIComponents::SimulationClick(popup->GetTransform()->Find("Panel/ReceivedBut"));
  ASSERT_TRUE(PumpUntil([&] { return Sent(EEventKey::OnDailiRewardsGot) == 1; }));
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(RewardCells(), 2);
  Marker();
  // One request per press: neither a repeated event nor a redraw of the panel may send a second
  // one.
  EXPECT_EQ(Requests(static_cast<uint16_t>(C2SProtocol::C2S_CompleteTask)).size(), 1u);
  EXPECT_EQ(Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetDailyReward)).size(), 1u);
  EXPECT_EQ(boxes, 2) << "each shown once";
}

}  // namespace
}  // namespace yarv::testing
