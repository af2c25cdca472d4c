#pragma once
// The survival battle's and the survival run's result windows. Main thread only.
//
// SurTrainingBattleResultUI (window "SurTrainingBattleResultUI"): opened empty by the manager on a
// battle finish, then filled by EEventKey_SurvivalTrainBattleFinish [SurvivalS2CFinishBattle]
// while open: the win or loss effect, one hero cell per card of the cache's battle team (as many
// as the template has cells), the lost heroes' line, the willpower before the change and the
// change, and the rewards. Its set-up hides "right", which shows once the window is filled. The
// return button closes the window in the survival ready state; in the survival battle state it
// opens the loading-wait window and, once that is open, leaves the battle (Go_To_Main_City);
// either way it asks at once for the base info with the window-opening variant (an answer that
// comes during the battle finds its change to the hub held until the battle is left).
//
// Template children: "left/effectwin", "left/effectlose", "right/team" with "HeroItem1",
// "HeroItem2", ... (each "quality", "quality1" with "lv/item" and "type", "hero", "ssr",
// "Dead", "hp", "stars"), "right/MyRewardScroll/Grid", "right/returnBtn",
// "right/loseTitle/Text", "right/loseInfo/text", "right/loseInfo/text1".
//
// SurTrainingMapResultUI (window "SurTrainingMapResultUI"): the pending run end of the cache
// (m_NeedToShowFinish): the score and one reward cell per reward of the run (types 24 to 26 are
// left as created); closing forgets the run end. The exit button closes, leaves the mode and asks
// the base info with the window-opening variant. Template children under "Panel/BG":
// "PanelVictory/Left/Bg/Level", "PanelVictory/Right/StarConditionGrid/Item", "Item2", "Item3",
// "PanelVictory/Right/MyRewardScroll/Viewport/Content", "ExitBut".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "heroes/Card.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace gorun::protobuf {
class SurvivalS2CFinishBattle;
}

namespace yarv::SurvivalTraining {

class SurTrainingBattleResultUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingBattleResultUI";
  static constexpr std::string_view kWindowName = "SurTrainingBattleResultUI";
  static constexpr std::string_view kWaitWindow = "DownLoadingWaitUI";
  static constexpr int32_t kWaitKind = 6;
  static constexpr int32_t kWillPower = 25;  // AT_WillPower

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  void Init();
  // Fills the window from args[0], a SurvivalS2CFinishBattle; anything else logs
  // "OnGetFinishBattle _info == null!!!!!" and changes nothing.
  void OnGetFinishBattle(Values args);
  // One hero cell from a battle-team card; a dead card greys the cell and counts in DeadCount.
  void SetTeamItem(engine::Transform* cell, const std::shared_ptr<Card>& card);
  void OnClickReturn(engine::SceneObject* sender, Value param);

  // The willpower before the battle's change: abs_value - value (abs_value is the value after).
  [[nodiscard]] static int32_t WillBefore(int32_t value, int32_t absValue);

  int32_t DeadCount = 0;
  std::vector<engine::Ref<engine::Transform>> lisHeroItem;

 protected:
  void OnCreate() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  bool isInit = false;
  bool m_registered = false;
  engine::Ref<engine::Transform> myTransform, winEffect, loseEffect, itemTrans, rewardScroll, rewardGrid, btnReturn,
      labLoseSoldier, labOrgWill, labLoseWill;
  UIHelper m_uiHelper;
  EventCenter::EventHandler m_onFinish;
};

class SurTrainingMapResultUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingMapResultUI";
  static constexpr std::string_view kWindowName = "SurTrainingMapResultUI";

  void OpenWindow(Values args) override;
  // The base's, then the cache's pending run end is forgotten.
  void CloseWindow() override;

  void Init();
  // From the cache's pending run end; without one "SurTrainingMapResultUI Error!!!!!!".
  void OnRefreshShow();
  void OnClickExit(engine::SceneObject* sender, Value param);

 protected:
  void OnCreate() override;

 private:
  bool isInit = false;
  engine::Ref<engine::Transform> myTransform, totalScore, condition1, condition2, condition3, rewardGrid, btnReturn;
  UIHelper m_uiHelper;
};

}  // namespace yarv::SurvivalTraining
