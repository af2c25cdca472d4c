#pragma once
// The ready page (window "SurvivalTrainingReadyPageUI") over the ready scene while no run is
// under way: the player's rank in the season's server-group ranking ("--" without one), the
// high score, the attempt count and the season countdown (both in "panel/ChallengeNum/Text": the
// countdown overwrites the count at every step), and the formation, start, back, ranking, tasks
// and help buttons. It keeps no data: it reads the survival cache and the player caches, and
// every action is a bus notification or another window. Every ranking result that arrives while
// the page is open opens the ranking window. Main thread only.
//
// Template children: "btnFormation", "btnReturnMainCiay", "btnRank", "btnRankReward" (with
// "RedDot"), "btnStart", "ExplainBut", "panel/Ranking/Text", "panel/HighScore/Text",
// "panel/ChallengeNum/Text".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "fight/FormationUIData.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "ui/framework/UIBase.h"

namespace yarv::YarvGame {

class SurvivalTrainingReadyPageUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurvivalTrainingReadyPageUI";
  static constexpr std::string_view kWindowName = "SurvivalTrainingReadyPageUI";
  static constexpr std::string_view kFormationWindow = "SurvivalTrainingTeamTransparentUI";
  static constexpr std::string_view kRankWindow = "SurvivalTrainingRankUI";
  static constexpr std::string_view kTaskWindow = "SurvivalTrainingTaskUI";
  static constexpr int32_t kHelpCall = 2073;

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void OnReconnect() override;

  // The rank of `uuid` in the first group whose level zone holds `enterLevel` ("--" when that
  // group, the only one searched, does not list it, or no group holds the level).
  [[nodiscard]] static std::string RankText(const std::vector<SurvivalTraining::STRankData>& groups,
                                            int32_t enterLevel, const std::string& uuid);
  // The countdown to `endDate` (seconds since 1970) at server time `now`: total hours, minutes
  // and seconds, each at least two digits; not clamped (negative parts after the end).
  [[nodiscard]] static std::string CountdownText(int64_t endDate, uint32_t now);
  // True when the team holds a hero; otherwise the toast "not enough member" and false.
  static bool CheckStartTeam(const FormationUIData::CardList& teamCards, const FormationUIData::PosList& teamPos);

  void UpdateText();
  void OnClickFormation();
  void OnClickStart();
  void OnClickBack();
  void OnClickRank();
  void OnClickTasks();
  void OnClickHelp();

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void Build();
  void OpenFormation(EEventKey callbackKey, FormationUIData::CheckFunction check);
  void OnGetRankDataResult(Values args);
  engine::Routine TimeCheck();
  void SetText(const engine::Ref<engine::Transform>& at, const std::string& text);

  bool m_built = false;
  engine::Ref<engine::Transform> mFormation, mReturn, mRank, mRankReward, mStart, mExplain;
  engine::Ref<engine::Transform> mRanking, mHighScore, mChallenges, taskRedDot;
  EventCenter::EventHandler m_onRank;
  bool m_registered = false;
};

}  // namespace yarv::YarvGame
