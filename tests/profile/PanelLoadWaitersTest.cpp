// Callers that ask for a panel while its load is under way: the reward toasts and the story
// dialogue queue wait for that load and are answered when the panel is there, instead of being
// dropped by the window manager.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

class PanelLoadWaitersTest : public AssetsTest {
 protected:
  void Start(std::vector<engine::PackedBundle> panels) {
    Pack(WithUIRoots(std::move(panels)));
    UsePanelScripts({{"ui_StoryUI", "return {}"}});
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    ui = YarvGame::UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }

  YarvGame::UIManager* ui = nullptr;
};

TEST_F(PanelLoadWaitersTest, TwoRewardToastsInOneFrameBothReachThePanel) {
  Start({RewardTipsBundle()});
  UIComponents::ShowTipsRewards("1,100");
  ASSERT_TRUE(ui->IsLoading("RewardTips"));
  UIComponents::ShowTipsRewards("10000001,2");  // the panel is still loading
  NewRewardTips* tips = nullptr;
  for (int i = 0; i < 10 && !(tips && tips->mItemQueue.size() == 2); ++i) {
    Step();
    UIBase* panel = ui->GetExistsUI("RewardTips");
    tips = panel ? panel->Object()->GetComponent<NewRewardTips>() : nullptr;
  }
  ASSERT_TRUE(tips);
  EXPECT_EQ(std::vector<Reward>(tips->mItemQueue.begin(), tips->mItemQueue.end()),
            (std::vector<Reward>{Reward(1, 100), Reward(10000001, 2)}));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(PanelLoadWaitersTest, ADialogueWhosePanelAnotherCallerIsLoadingStillPlaysAndEnds) {
  Start({PanelBundle("StoryUI")});
  StoryTrigger* story = StoryTrigger::Instance();
  std::vector<int32_t> shown;
  auto onShown = EventCenter::EventHandler::Lambda([&](Values v) { shown.push_back(v[0].Get<int32_t>().value_or(-1)); });
  EventCenter::Instance()->Register(EEventKey::OnStoryTigger, onShown);
  ui->GetAsync(std::string(StoryTrigger::kStoryUI), nullptr, true, true);  // a preload under way
  int ended = 0;
  StorylineManager::CheckStoryPoint()(41, [&] { ++ended; });
  for (int i = 0; i < 10 && shown.empty(); ++i) Step();
  EXPECT_EQ(shown, std::vector<int32_t>{41}) << "the dialogue is shown once its panel is there";
  EXPECT_TRUE(ui->IsWinOpen(std::string(StoryTrigger::kStoryUI)));

  EventCenter::Instance()->SendNotify(EEventKey::On_Story_End);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(story->Playing()) << "the queue takes the next dialogue";
  StorylineManager::CheckStoryPoint()(42, nullptr);
  for (int i = 0; i < 10 && shown.size() < 2; ++i) Step();
  EXPECT_EQ(shown, (std::vector<int32_t>{41, 42}));
  EventCenter::Instance()->UnRegister(EEventKey::OnStoryTigger, onShown);
}

}  // namespace
}  // namespace yarv::testing
