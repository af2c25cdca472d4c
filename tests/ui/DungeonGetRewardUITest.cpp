// The reward preview pop-up: drawing by type and state, the receive callback (at most once,
// cleared by every close, from a script with the pop-up and the type), and the tower buff toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"
#include "tests/support/TaskPanels.h"
#include "tests/support/UIPanels.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/DungeonGetRewardUI.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/modes/EndlessTowerBuffsItem.h"

namespace yarv::testing {
namespace {

using Popup = DungeonGetRewardUI;
using State = DungeonGetRewardUI::ReceiveRewardStateType;
using Type = DungeonGetRewardUI::ReceiveRewardType;

// Opens the real pop-up through the UI manager, presses its button or background, and checks what
// was drawn, which callback ran and whether the window is still open. Setup must pack the bundles
// and panel script before the manager starts, and must wait for the UI manager before a window is
// requested. Open passes the values and installs the callback while loading completes, and Record
// gives a callback that adds the type to `calls`. Tests keep using the pop-up pointer after a
// close, so they rely on the window object outliving it.
class DungeonGetRewardUITest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The bundles have to be packed before StartManager, which reads what is there when it starts.
    Pack(WithUIRoots({DungeonGetRewardUIBundle()}));
    UsePanelScripts({{"ui_DungeonGetRewardUI", "return {}"}});
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    // The manager becomes ready over several steps. The limit of ten turns a start that never
    // finishes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  // Opens the pop-up with the five values, and sets `call` in the load callback as an opener does.
  Popup* Open(Type type, State state, std::vector<Reward> rewards = {}, const std::string& need = "3/5",
              Popup::ReceiveCall call = {}) {
    Popup* shown = nullptr;
    // The values are, in order: an unused empty one, the type as a number, the state as text
    // holding its number, the boxed rewards and the need text. The state's form matters, as a text
    // that is not a number is refused.
    ui->GetAsync(std::string(Popup::kWindowName),
                 [&](UIBase* panel) {
                   shown = dynamic_cast<Popup*>(panel);
                   // An empty call is not passed on, so a test can play an opener that never sets
                   // a callback.
                   if (shown && call) shown->SetReceiveFunc(call);
                 },
                 true, false,
                 {Value(), Value(static_cast<int32_t>(type)), Value(std::to_string(static_cast<int32_t>(state))),
                  Value::Boxed(std::move(rewards)), Value(need)});
    // The load may finish in a later step, and the lambda writes to the local `shown`, so the wait
    // happens here. If ten steps are not enough the result is null, which callers assert on.
    for (int i = 0; i < 10 && !shown; ++i) Step();
    return shown;
  }
  engine::Transform* Find(Popup* p, const char* path) { return p->GetTransform()->Find(path); }
  std::string TextOf(Popup* p, const char* path) {
    // The path must exist in the pop-up; an object without a Text gives an empty string.
    auto* t = Find(p, path)->Object()->GetComponent<engine::Text>();
    return t ? t->text : std::string();
  }
  bool Open() const { return ui->IsWinOpen(std::string(Popup::kWindowName)); }
  void Take(Popup* p) { UIComponents::SimulationClick(Find(p, "Panel/ReceivedBut")); }

  YarvGame::UIManager* ui = nullptr;
  std::vector<int32_t> calls;
  Popup::ReceiveCall Record() {
    return Popup::ReceiveCall::Lambda([this](int32_t type) { calls.push_back(type); });
  }
};

TEST_F(DungeonGetRewardUITest, ConfirmCallsTheCallbackOnceWithTheTypeAndCloses) {
  // The callback is built before Open returns, so it captures this variable by reference and sees
  // the pop-up once it is assigned below, ahead of the first press.
  Popup* p = nullptr;
  // The callback presses again while the first press is still being handled.
  Popup* shown = Open(Type::Dungeon, State::Receive, {Reward{1, 50}, Reward{2, 7}}, "3/5",
                      Popup::ReceiveCall::Lambda([&](int32_t type) {
                        calls.push_back(type);
                        Take(p);
                      }));
  p = shown;
  ASSERT_TRUE(p);
  EXPECT_EQ(TextOf(p, "Panel/ReceivedBut/Text"), "CONFIRM");
  EXPECT_EQ(TextOf(p, "Panel/NeedTrans/NeedNum"), "3/5");
  EXPECT_EQ(Find(p, "Panel/NeedTrans/NeedNum")->Object()->GetComponent<engine::Text>()->color,
            UIComponents::HexToColor("7BDCB2FF"));
  EXPECT_TRUE(Find(p, "Panel/NeedTrans/StarIcon")->Object()->ActiveSelf()) << "a dungeon shows the star";
  // Only active children are counted, since the grid may also hold hidden cells.
  int cells = 0;
  engine::Transform* grid = Find(p, "Panel/MyReward");
  for (size_t i = 0; i < grid->ChildCount(); ++i) cells += grid->Child(i)->Object()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(cells, 2);
  EXPECT_EQ(p->ReceiveRewards().size(), 2u);

  Take(p);
  // The nested press finds no callback, so the list holds one entry, 1 for the dungeon type. This
  // requires the pop-up to drop the callback before running it; the other order would recurse
  // without end.
  EXPECT_EQ(calls, std::vector<int32_t>{1});
  EXPECT_FALSE(Open());
  EXPECT_FALSE(p->ReceiveFunc);
}

TEST_F(DungeonGetRewardUITest, RefusedAndClaimedPackagesAreGreyAndDoNotReact) {
  Popup* p = Open(Type::Task, State::CanNot, {}, "10/60", Record());
  ASSERT_TRUE(p);
  EXPECT_EQ(TextOf(p, "Panel/ReceivedBut/Text"), "CAN'T RECEIVE");
  EXPECT_EQ(Find(p, "Panel/NeedTrans/NeedNum")->Object()->GetComponent<engine::Text>()->color,
            UIComponents::HexToColor("DF2F2FFF"));
  EXPECT_FALSE(Find(p, "Panel/NeedTrans/StarIcon")->Object()->ActiveSelf()) << "a task shows no star";
  auto* listener = Find(p, "Panel/ReceivedBut")->Object()->GetComponent<ClickListener>();
  // Either form is accepted: no listener at all, or one that is switched off.
  EXPECT_TRUE(!listener || !listener->Enabled()) << "the grey button ignores clicks";
  // The callback is set here, so an empty `calls` proves that the state blocks the press.
  Take(p);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Open());

  ui->Close(std::string(Popup::kWindowName));
  p = Open(Type::Task, State::Finish, {}, "60/60", Record());
  ASSERT_TRUE(p);
  EXPECT_EQ(TextOf(p, "Panel/ReceivedBut/Text"), "Claimed");
  Take(p);
  EXPECT_TRUE(calls.empty());

  // Fewer than five values change nothing; so does a state of the wrong form (logged).
  ui->Close(std::string(Popup::kWindowName));
  // Three values instead of five: the pop-up must keep its last drawing, so the text and state of
  // the claimed package from the previous opening are still there.
  ui->GetAsync(std::string(Popup::kWindowName), nullptr, true, false, {Value(), Value(1), Value(1)});
  Step();
  EXPECT_EQ(TextOf(p, "Panel/ReceivedBut/Text"), "Claimed");
  EXPECT_EQ(p->ReceiveState(), static_cast<int32_t>(State::Finish));
  ui->Close(std::string(Popup::kWindowName));
  // Here there are five values and only the state is bad, "first" not being a number. The old
  // state must survive whole, and this time an error must be logged.
  ui->GetAsync(std::string(Popup::kWindowName), nullptr, true, false,
               {Value(), Value(1), Value("first"), Value::Boxed(std::vector<Reward>{}), Value("x")});
  Step();
  EXPECT_EQ(p->ReceiveState(), static_cast<int32_t>(State::Finish));
  EXPECT_FALSE(Errors().empty());
}

TEST_F(DungeonGetRewardUITest, EveryCloseDropsTheCallbackAndAFailingOneStillCloses) {
  Popup* p = Open(Type::Task, State::Receive, {}, "60/60", Record());
  ASSERT_TRUE(p);
  UIComponents::SimulationClick(Find(p, "bg"));
  EXPECT_FALSE(Open());
  EXPECT_TRUE(calls.empty()) << "the background never calls";

  // Opened again by an opener that sets no callback: the take does nothing and stays open.
  p = Open(Type::Task, State::Receive);
  ASSERT_TRUE(p);
  Take(p);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Open());

  ui->Close(std::string(Popup::kWindowName));
  // The exception must not reach the click or leave the window stuck open: the pop-up closes and
  // the message appears in the error log.
  p = Open(Type::Task, State::Receive, {}, "60/60",
           Popup::ReceiveCall::Lambda([](int32_t) { throw std::runtime_error("claim failed"); }));
  ASSERT_TRUE(p);
  Take(p);
  EXPECT_FALSE(Open());
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("claim failed") != std::string::npos; }));
}

TEST_F(DungeonGetRewardUITest, AScriptCallbackGetsThePopupThenTheType) {
  Popup* p = Open(Type::Dungeon, State::Receive);
  ASSERT_TRUE(p);
  auto* host = XLuaManager::Instance();
  // The script function stores its arguments in a global table, because the call comes back
  // through the pop-up and its results can be read only from the script side afterwards.
  host->DoString("received = {}; function onTake(popup, t) received.popup = popup; received.type = t end");
  p->SetReceiveFuncFromLua(host->GlobalTable().Get<engine::lua::Function>("onTake"));
  Take(p);
  EXPECT_EQ(host->GlobalTable().GetInPath<int32_t>("received.type"), 1);
  // The script callback takes the pop-up as an extra first argument, where the native callback
  // takes the type alone.
  EXPECT_EQ(host->GlobalTable().GetInPath<Popup*>("received.popup"), p);
  EXPECT_FALSE(Open());

  // An empty script function still counts as a callback, so the press closes the window. That
  // differs from an opener that sets none, where the press leaves it open.
  p = Open(Type::Task, State::Receive);
  p->SetReceiveFuncFromLua(engine::lua::Function());  // no function: a callback that does nothing
  Take(p);
  EXPECT_FALSE(Open());
}

TEST_F(DungeonGetRewardUITest, TheTowerBuffToggleReportsItsIndexAndState) {
  std::vector<std::vector<Value>> sent;
  // Copies the values out, as the handler's argument need not outlive the call.
  auto h = EventCenter::EventHandler::Lambda([&](Values v) { sent.emplace_back(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::EndlessTowerBuffChoose, h);
  engine::SceneObject* obj = E().CreateObject("Buff");
  auto* toggle = obj->AddComponent<engine::Toggle>();
  auto* item = obj->AddComponent<EndlessTowerBuffsItem>();
  EXPECT_EQ(item->index, -1);
  item->index = 2;
  // The state is set without notifying, so the two explicit OnSelect calls are the sole source of
  // the events and the count of two is exact.
  toggle->SetIsOnWithoutNotify(true);
  item->OnSelect();
  toggle->SetIsOnWithoutNotify(false);
  item->OnSelect();
  // The handler refers to the local `sent`, so it must be removed before the test returns.
  EventCenter::Instance()->UnRegister(EEventKey::EndlessTowerBuffChoose, h);
  EXPECT_EQ(sent, (std::vector<std::vector<Value>>{{Value(2), Value(true)}, {Value(2), Value(false)}}));
}

}  // namespace
}  // namespace yarv::testing
