// Nodes that show dialogue lines and status banners through their windows, and the two windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "fightview/ActorWindowTasks.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "tests/fightview/StageFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/ActorStatusUI.h"
#include "ui/DialogUI.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using Queue = DialogUI::DialogQueue;

// Builds one banner template as JSON: an inactive node at x = 5 with two text children and an
// image child. The info test depends on these details. It finds the children by name, expects the
// shown banner at x = 5, and sees from ActiveSelf that the banner was switched on, since the
// template itself is off.
JsonValue Banner(const std::string& name) {
  return {{"name", name},
          {"active", false},
          {"position", {5, 0, 0}},
          {"children",
           {{{"name", "title"}, {"components", {{{"type", "engine.Text"}}}}},
            {{"name", "desc"}, {"components", {{{"type", "engine.Text"}}}}},
            {{"name", "icon"}, {"components", {{{"type", "engine.Image"}}}}}}}};
}

// Each test gets a stage from SetUp, but the window manager starts only when the test calls
// StartWindows. That split lets one test run the nodes with no window manager at all.
class ActorWindowTasksTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    stage = Stage(10);
  }
  // Starts the window manager on the two windows; the status window without its skill column
  // when `skillColumn` is false.
  void StartWindows(bool skillColumn = true) {
    // Each panel script returns an empty table, so the scripts add no behaviour and the windows'
    // C++ side is what the tests see.
    UsePanelScripts({{"ui_UIBGEffect", "return {}"}, {"ui_DialogUI", "return {}"}, {"ui_ActorStatusUI", "return {}"}});
    JsonValue dialogChildren = {{{"name", "One"}}, {{"name", "Splash"}}, {{"name", "Splash2"}}};
    // An "object" entry refers to a child node by its name, so each of these values has to match a
    // name in the children list.
    JsonValue dialogFields = {{"isFullScreenUI", false},
                              {"dialogOne", {{"object", "One"}}},
                              {"splashDialog", {{"object", "Splash"}}},
                              {"splashDialog2", {{"object", "Splash2"}}}};
    JsonValue statusChildren = {{{"name", "StatusColumn"}}, {{"name", "SkillColumn"}}, Banner("StatusTag"),
                                Banner("SkillTag")};
    JsonValue statusFields = {{"isFullScreenUI", false},
                              {"statusRoot", {{"object", "StatusColumn"}}},
                              {"statusTemplate", {{"object", "StatusTag"}}}};
    // Only the two fields are left out. The SkillColumn and SkillTag nodes stay in the template,
    // so the window is tested with unset skill fields and not with missing nodes.
    if (skillColumn) {
      statusFields["skillRoot"] = {{"object", "SkillColumn"}};
      statusFields["skillTemplate"] = {{"object", "SkillTag"}};
    }
    std::vector<engine::PackedBundle> bundles{
        Bundle("ui/dialogui", {},
               {engine::PackedAsset::Template(
                   "DialogUI", PanelTemplate("DialogUI", dialogFields, dialogChildren, "DialogUI"))}),
        Bundle("ui/actorstatusui", {},
               {engine::PackedAsset::Template("ActorStatusUI", PanelTemplate("ActorStatusUI", statusFields, statusChildren,
                                                                             "ActorStatusUI"))})};
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    // The manager becomes ready over some frames. The loop ends as soon as it is, and after ten
    // frames at the latest, so a manager that never gets ready fails the check below and does not
    // hang the test.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  // Adds a node of type T to the stage, starting at 0. The stage pointer is set by hand, and the
  // tests then call Enter, Execute and Exit themselves; the stage is not played.
  template <class T>
  T* Node(float playTime = 3) {
    T* node = Child<T>(stage, false, 0, playTime, "node");
    node->stage = stage;
    return node;
  }

  ActorTimeLineStage* stage = nullptr;
  // Null until StartWindows has run, so a test has to call that before it uses this pointer.
  YarvGame::UIManager* ui = nullptr;
};

TEST_F(ActorWindowTasksTest, BothNodesRefuseEntryBeforeTheWindowManagerIsReady) {
  EXPECT_FALSE(Node<ActorDialogTask>()->Enter());
  EXPECT_FALSE(Node<ActorInfoShowTask>()->Enter());
  // Asks the static Inited() because ui is null here, and because Instance() could itself bring
  // the manager into being.
  EXPECT_FALSE(YarvGame::UIManager::Inited()) << "a refused node creates no window manager";
}

TEST_F(ActorWindowTasksTest, DialogLinesQueueInOrderAndTheWindowClosesAtExit) {
  StartWindows();
  auto* node = Node<ActorDialogTask>();
  // The hold times fit the step below. The first line takes 0.2 s in, 0.5 s held and 0.1 s out,
  // 0.8 s in all, so after 0.9 s the second is up and still has most of its 2 s left.
  node->mDialogContentInfo = {{"first", nullptr, 0.5f}, {"second", nullptr, 2}};
  ASSERT_TRUE(node->Enter());
  // With false the call looks up the window that Enter has opened. Tests that have run no node
  // pass true to get the window opened for them.
  auto* dialog = ui->Get<DialogUI>("DialogUI", false);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(ui->IsWinOpen("DialogUI"));
  const DialogUI::DialogInfo* line = dialog->CurrentDialog(Queue::OneLine);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->description, "first");
  EXPECT_EQ(line->type, DialogUI::DialogType::DialogOne);
  // The line on show is not counted as queued: of two lines, one is current and one waits.
  EXPECT_EQ(dialog->QueuedCount(Queue::OneLine), 1);
  EXPECT_FALSE(dialog->CurrentDialog(Queue::Splash));

  Step(45, 0.02f);  // 0.9 s: the first line has slid in, held 0.5 s and slid out
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine));
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->description, "second");
  EXPECT_EQ(node->Execute(0.033f), TaskState::Running);

  // Exit closes the window and also clears the node's own pointer to it. The window object is not
  // destroyed within the call, which is why its queue can still be read here.
  node->Exit();
  EXPECT_FALSE(ui->IsWinOpen("DialogUI"));
  EXPECT_FALSE(dialog->CurrentDialog(Queue::OneLine)) << "closing drops the lines";
  EXPECT_FALSE(node->m_dialogUI);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ActorWindowTasksTest, DialogWindowKeepsSplashLinesApartAndDropsOtherTypes) {
  StartWindows();
  auto* dialog = ui->Get<DialogUI>("DialogUI", true);
  ASSERT_TRUE(dialog);
  // Four lines of three types go in. The two DialogOne lines share one queue, the splash line has
  // its own, and the cut-scene line is dropped. A count of 2 below would mean that it had slipped
  // in among the others.
  dialog->SetDialogInfo(DialogUI::DialogType::DialogOne, nullptr, "one", 1, "", nullptr, false);
  dialog->SetDialogInfo(DialogUI::DialogType::SplashDialog, nullptr, "splash", 1, "", nullptr, true);
  dialog->SetDialogInfo(DialogUI::DialogType::CutSceneDialog, nullptr, "cut", 5, "", nullptr, false);
  dialog->SetDialogInfo(DialogUI::DialogType::DialogOne, nullptr, "two", 1, "", nullptr, false);
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->description, "one");
  EXPECT_EQ(dialog->CurrentDialog(Queue::Splash)->description, "splash");
  EXPECT_EQ(dialog->QueuedCount(Queue::OneLine), 1) << "a narration line joins no queue";
  Step(70, 0.02f);  // 1.4 s: both first lines have had 0.2 + 1 + 0.1 s
  // The two queues run side by side. Had the splash line waited for "one" to end at 1.3 s, it
  // would still be showing at 1.4 s.
  EXPECT_FALSE(dialog->CurrentDialog(Queue::Splash));
  ASSERT_TRUE(dialog->CurrentDialog(Queue::OneLine));
  EXPECT_EQ(dialog->CurrentDialog(Queue::OneLine)->description, "two");
}

TEST_F(ActorWindowTasksTest, InfoNodeShowsItsBannerAndCountsItsRequest) {
  StartWindows();
  // showType is left at its default, which the check on the SkillColumn parent shows to be the
  // skill kind.
  auto* skill = Node<ActorInfoShowTask>();
  skill->showTitle = "Slash";
  skill->showDesc = "hits hard";
  skill->slideInTime = 0.2f;
  ASSERT_TRUE(skill->Enter());
  auto* status = ui->Get<ActorStatusUI>("ActorStatusUI", false);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->m_requestCount, 1);
  ASSERT_TRUE(skill->m_showTag);
  // A Ref and not a raw pointer, because it reads as empty once the transform is destroyed. The
  // check at the end of the test needs that.
  engine::Ref<engine::Transform> banner = skill->m_showTag->rectTrans;
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->Parent()->Object()->Name(), "SkillColumn");
  EXPECT_TRUE(banner->Object()->ActiveSelf());
  EXPECT_EQ(banner->Find("title")->Object()->GetComponent<engine::Text>()->text, "Slash");
  EXPECT_EQ(banner->Find("desc")->Object()->GetComponent<engine::Text>()->text, "hits hard");
  EXPECT_FALSE(banner->Find("icon")->Object()->GetComponent<engine::Image>()->Enabled()) << "no icon: image off";
  EXPECT_NEAR(banner->LocalPosition().x, 5, 1e-3f) << "at the template's place at once";
  // IDs start at 0, so 0 is a valid tag and cannot be used to mean "no banner".
  EXPECT_EQ(skill->m_showTag->ID, 0);

  // A second node on the same window: one more request; the window stays until both are done.
  auto* stat = Node<ActorInfoShowTask>();
  stat->showType = ActorInfoShowTask::ShowType::Status;
  ASSERT_TRUE(stat->Enter());
  EXPECT_EQ(status->m_requestCount, 2);
  EXPECT_EQ(stat->m_showTag->rectTrans->Parent()->Object()->Name(), "StatusColumn");
  EXPECT_EQ(stat->m_showTag->ID, 1) << "one counter for both kinds";
  EXPECT_EQ(status->m_showingTags.size(), 2u);

  // Each Exit takes away its own tag and one request. The first brings the count from 2 to 1 and
  // leaves the window open; the second brings it to 0, and that closes the window.
  skill->Exit();
  EXPECT_EQ(status->m_requestCount, 1);
  EXPECT_EQ(status->m_showingTags.size(), 1u);
  EXPECT_TRUE(ui->IsWinOpen("ActorStatusUI"));
  EXPECT_FALSE(skill->m_showTag);
  stat->Exit();
  EXPECT_EQ(status->m_requestCount, 0);
  EXPECT_FALSE(ui->IsWinOpen("ActorStatusUI"));
  // A frame is stepped before the check, since the banner's object need not be gone in the same
  // frame as Exit.
  Step();
  EXPECT_FALSE(banner) << "the banner is gone";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ActorWindowTasksTest, InfoNodeWithoutABannerStillRaisesAndLowersTheRequest) {
  StartWindows(false);
  auto* other = Node<ActorInfoShowTask>();
  // This value matches no kind that has a column, so Enter succeeds but makes no tag.
  other->showType = static_cast<ActorInfoShowTask::ShowType>(5);
  auto* noColumn = Node<ActorInfoShowTask>();  // Skill, but the window has no skill column
  // Both nodes must keep the count in balance though they have no tag to close. The second pass
  // expects exactly 1 again, so it would also show a request left behind by the first.
  for (ActorInfoShowTask* node : {other, noColumn}) {
    ASSERT_TRUE(node->Enter());
    auto* status = ui->Get<ActorStatusUI>("ActorStatusUI", false);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->m_requestCount, 1);
    EXPECT_FALSE(node->m_showTag);
    EXPECT_EQ(node->Execute(0.033f), TaskState::Running);
    node->Exit();
    EXPECT_EQ(status->m_requestCount, 0);
    EXPECT_FALSE(ui->IsWinOpen("ActorStatusUI"));
  }

  // The window's own rules: a null handle is ignored, and the count never goes below 0.
  auto* status = ui->Get<ActorStatusUI>("ActorStatusUI", true);
  status->CloseTag(nullptr);
  // Lowering 0 by 3 has to give 0. A stored -3 would swallow the next three requests before the
  // count rose above 0.
  status->IncreaseRequest(-3);
  EXPECT_EQ(status->m_requestCount, 0);

  // A tween moves in from an offset on unscaled time and ends exactly at the origin. The window,
  // without requests, closes on a later frame: nothing reads it after the steps.
  EXPECT_FALSE(status->ComponentTween(nullptr, {}, {}, 1));
  engine::Transform* moved = E().CreateObject("moved")->GetTransform();
  // With the time scale at 0, scaled time stands still, so any movement in the frames below comes
  // from unscaled time.
  E().Time().timeScale = 0;
  ASSERT_TRUE(status->ComponentTween(moved, {1, 2, 0}, ActorStatusUI::ms_statusOffset, 0.2f));
  // The call itself puts the transform at its start, before any frame: 1 from the origin plus the
  // offset's x of -500 gives -499.
  EXPECT_EQ(moved->LocalPosition().x, -499);
  // Twelve steps of 0.02 s make 0.24 s, just past the 0.2 s tween. The exact comparison below
  // holds only if the end sets the origin itself and does not stop near it.
  Step(12, 0.02f);
  EXPECT_EQ(moved->LocalPosition(), (engine::Vec3{1, 2, 0}));
}

// Scripts set the banner node up and queue lines and requests on the windows themselves.
TEST_F(ActorWindowTasksTest, ScriptsReachTheNodesAndTheWindows) {
  StartWindows();
  auto* node = Node<ActorInfoShowTask>();
  auto* dialog = ui->Get<DialogUI>("DialogUI", true);
  auto* status = ui->Get<ActorStatusUI>("ActorStatusUI", true);
  engine::lua::Env env;
  // The script reads its types through the yarv table, so this has to run before DoString.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("node"), node);
  env.Global().Set(std::string("dialog"), dialog);
  env.Global().Set(std::string("status"), status);
  auto got = env.DoString<Value>(R"(
      node.showType = yarv.ActorInfoShowTask.ShowType.Status
      node.showTitle = "Stunned"
      dialog:SetDialogInfo(yarv.DialogUI.DialogType.SplashDialog, nil, "from a script", 1, "", nil, false)
      status:IncreaseRequest(2)
      local tag = status:SetStatusShow("t", "d", nil, 0)
      return status.m_requestCount, tag.ID
  )", "windows");
  ASSERT_EQ(got.size(), 2u);
  // Two requests were added and the count is still 2 after SetStatusShow: making a banner directly
  // does not raise a request, as entering a node does.
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 2);
  EXPECT_EQ(got[1].AsNumber().value_or(-1), 0);
  EXPECT_EQ(node->showType, ActorInfoShowTask::ShowType::Status);
  EXPECT_EQ(node->showTitle, "Stunned");
  ASSERT_TRUE(dialog->CurrentDialog(Queue::Splash));
  EXPECT_EQ(dialog->CurrentDialog(Queue::Splash)->description, "from a script");
}

}  // namespace
}  // namespace yarv::testing
