// Callers that ask for a panel while its load is under way: the reward toasts and the story
// dialogue queue wait for that load and are answered when the panel is there, instead of being
// dropped by the window manager; a dialogue whose panel cannot be loaded ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "profile/StoryTrigger.h"
#include "states/story/StorylineManager.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/cells/CommonCells.h"

namespace yarv::testing {
namespace {

// Each test packs the bundles it names, boots the UI through Start, makes its requests and then
// advances frames with Step until the awaited effect shows. The wait loops have an upper bound, so
// a panel that does not arrive ends in a failed expectation and not in a hang. Outcomes are read
// from the panel's own queue, from events noted by handlers and from the error log. The packed
// bundles decide the path taken: leaving one out is how a failed load is produced.
class PanelLoadWaitersTest : public AssetsTest {
 protected:
  // Bundles and scripts have to be in place before StartManager, and the scheduler before the
  // first Step. Call this before touching ui. A failed ASSERT in here returns from Start alone, so
  // the test body goes on.
  void Start(std::vector<engine::PackedBundle> panels,
             std::vector<std::pair<std::string, std::string>> scripts = {{"ui_StoryUI", "return {}"}}) {
    Pack(WithUIRoots(std::move(panels)));
    UsePanelScripts(scripts);
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }

  // Null until Start has run.
  YarvGame::UIManager* ui = nullptr;
};

TEST_F(PanelLoadWaitersTest, TwoRewardToastsInOneFrameBothReachThePanel) {
  Start({RewardTipsBundle()});
  UIComponents::ShowTipsRewards("1,100");
  ASSERT_TRUE(ui->IsLoading("RewardTips"));
  UIComponents::ShowTipsRewards("10000001,2");  // the panel is still loading
  NewRewardTips* tips = nullptr;
  // Waits for both queue entries, not just for the panel, since the panel may exist with one of
  // them still missing. The panel is looked up again in each frame because it is null until the
  // load is done.
  for (int i = 0; i < 10 && !(tips && tips->mItemQueue.size() == 2); ++i) {
    Step();
    UIBase* panel = ui->GetExistsUI("RewardTips");
    tips = panel ? panel->Object()->GetComponent<NewRewardTips>() : nullptr;
  }
  ASSERT_TRUE(tips);
  // The queue keeps the order of the requests: "1,100" becomes Reward(1, 100) and stands before
  // the toast asked for during the load.
  EXPECT_EQ(std::vector<Reward>(tips->mItemQueue.begin(), tips->mItemQueue.end()),
            (std::vector<Reward>{Reward(1, 100), Reward(10000001, 2)}));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PanelLoadWaitersTest, ADialogueWhosePanelAnotherCallerIsLoadingStillPlaysAndEnds) {
  Start({PanelBundle("StoryUI")});
  StoryTrigger* story = StoryTrigger::Instance();
  std::vector<int32_t> shown;
  // Notes the dialogue id carried by the event, or -1 if the first value is no int32_t, so a
  // malformed event fails the comparison below.
  auto onShown = EventCenter::EventHandler::Lambda([&](Values v) { shown.push_back(v[0].Get<int32_t>().value_or(-1)); });
  EventCenter::Instance()->Register(EEventKey::OnStoryTigger, onShown);
  ui->GetAsync(std::string(StoryTrigger::kStoryUI), nullptr, true, true);  // a preload under way
  int ended = 0;
  StorylineManager::CheckStoryPoint()(41, [&] { ++ended; });
  for (int i = 0; i < 10 && shown.empty(); ++i) Step();
  EXPECT_EQ(shown, std::vector<int32_t>{41}) << "the dialogue is shown once its panel is there";
  EXPECT_TRUE(ui->IsWinOpen(std::string(StoryTrigger::kStoryUI)));

  // The StoryUI script is an empty table, so the test itself has to send the end of the dialogue.
  EventCenter::Instance()->SendNotify(EEventKey::On_Story_End);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(story->Playing()) << "the queue takes the next dialogue";
  // A dialogue may come without an end callback.
  StorylineManager::CheckStoryPoint()(42, nullptr);
  for (int i = 0; i < 10 && shown.size() < 2; ++i) Step();
  EXPECT_EQ(shown, (std::vector<int32_t>{41, 42}));
  // The handler refers to the local vector and must be gone before the test returns.
  EventCenter::Instance()->UnRegister(EEventKey::OnStoryTigger, onShown);
}

TEST_F(PanelLoadWaitersTest, ADialogueWithoutItsPanelEndsAndNeitherStorylinesNorFightResultsWait) {
  // Two dialogue storylines played by id; the dialogue panel's bundle is missing.
  Start({PanelBundle("Parkour2DFightResult")},
        {{"ui_Parkour2DFightResult", "return {}"},
         {"luasettings_storyline",
          "return { [1] = { ID = 1, TriggerType = 1, TriggerTypeDetail = 0, EventType = 1, EventParam = '101',"
          " TriggerRepeatableCount = -1, Next = -1 }, [2] = { ID = 2, TriggerType = 1, TriggerTypeDetail = 0,"
          " EventType = 1, EventParam = '102', TriggerRepeatableCount = -1, Next = -1 } }"}});
  StorylineManager* story = StorylineManager::Instance();
  std::vector<std::string> journal;
  const auto listen = [&](const char* prefix) {
    // An event without a row, or with a null one, is noted as "?", so it shows up in the journal
    // instead of crashing the handler. For row 1 the entry is "start 1" or "end 1".
    return EventCenter::EventHandler::Lambda([&journal, prefix](Values v) {
      const auto row = v.empty() ? std::nullopt : v[0].Get<StorylineManager::Row>();
      journal.push_back(prefix + (row && *row ? std::to_string((*row)->ID) : std::string("?")));
    });
  };
  const auto onStart = listen("start ");
  const auto onEnd = listen("end ");
  EventCenter::Instance()->Register(EEventKey::Storyline_PlayStart, onStart);
  EventCenter::Instance()->Register(EEventKey::Storyline_PlayEnd, onEnd);

  // A fight ends while the first storyline waits for its panel: the result window waits for it.
  auto* perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
  perf->OnFightPrepare();
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_Triggered, {Value(1)});
  ASSERT_TRUE(story->IsPlaying());
  EventCenter::Instance()->SendNotify(EEventKey::BattleOverData,
                                      {Value(FightPerformance::FightPerformanceType::FPT_Arena)});
  // No fight is played, so the result is set by hand before the finish is asked for.
  perf->_FightResult = FightResult::Win;
  perf->ImplementFinishFight();
  EXPECT_FALSE(perf->_ShowFinishUI) << "held by the storyline";

  for (int i = 0; i < 20 && story->IsPlaying(); ++i) Step();
  EXPECT_FALSE(story->IsPlaying());
  EXPECT_FALSE(StoryTrigger::Instance()->Playing());
  // 101 is the EventParam of row 1: the storyline hands it on as the dialogue id, and the error
  // names that id, not the row's.
  EXPECT_TRUE(ErrorContains("dialogue 101 ends unshown")) << (Errors().empty() ? "" : Errors().front());
  EXPECT_TRUE(perf->_ShowFinishUI);
  for (int i = 0; i < 20 && !ui->IsWinOpen("Parkour2DFightResult"); ++i) Step();
  EXPECT_TRUE(ui->IsWinOpen("Parkour2DFightResult")) << "the result window opens";

  // The next storyline is not refused, and ends the same way.
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_Triggered, {Value(2)});
  for (int i = 0; i < 20 && story->IsPlaying(); ++i) Step();
  // The exact list also proves that no start or end is raised twice and that the first storyline
  // is closed before the second begins.
  EXPECT_EQ(journal, (std::vector<std::string>{"start 1", "end 1", "start 2", "end 2"}));
  EXPECT_EQ(StoryTrigger::Instance()->Waiting(), 0);
  EventCenter::Instance()->UnRegister(EEventKey::Storyline_PlayStart, onStart);
  EventCenter::Instance()->UnRegister(EEventKey::Storyline_PlayEnd, onEnd);
}

}  // namespace
}  // namespace yarv::testing
