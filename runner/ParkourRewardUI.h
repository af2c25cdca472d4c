#pragma once
// The runner league's reward table ("ParkourRewardUI") and the result panel class
// ("ParkourResultUI", the panel base only: its script shows everything).
//
// The reward table opens on the per-match tab ("Single": the best score and one row per score
// bracket, with win and loss rewards) and switches to the season tab ("Season": the best rank,
// the season's count-down "{0}D {1}:{2}:{3}" from the time left when the tab is shown, and one
// row per rank bracket). A bracket shows "100" when it starts and ends at 100, else "100-199".
// Each list's first reward is shown as gold and the second as arena coins; a bracket with fewer
// rewards shows the ones it has and hides the other texts. The data is the league cache's
// ParkourData; without it the tabs show "0" and no rows.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/animation/Countdowns.h"

namespace yarv {

class ParkourRewardUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "ParkourRewardUI";
  static constexpr std::string_view kSeasonFormat = "{0}D {1}:{2}:{3}";

  engine::Ref<engine::Transform> mClose, mBGClose, mSingleScrollView, mSingleRewardItem, mSingleRewardGrid;
  engine::Ref<engine::Transform> mSeason, mSingle, mSeasonPanel, mSinglePanel, mHighestRank, mHighestScore;
  engine::Ref<YarvGame::UI::UITimeCountDown> mSeasonLeft;
  engine::Ref<engine::Transform> mSeasonItem, mSeasonGrid;
  std::vector<engine::Ref<engine::Transform>> mItemList;
  std::shared_ptr<UIHelper> m_uiHelper;
  float seasonleft = 0;

  // Every field is bound from the child paths when the panel is first opened.
  static auto TemplateFields() { return std::make_tuple(); }

  // Binds the children and the clicks (once; the children exist only after the panel's own
  // creation step).
  void Init();
  // The panel base, then the per-match tab.
  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void ShowSingleReward(engine::SceneObject* obj, Value param);
  void ShowSeason(engine::SceneObject* obj, Value param);
  void SetSeasonTimeLeft();
  void Close(engine::SceneObject* obj, Value param);
  // "100" or "100-199".
  static std::string Bracket(int32_t start, int32_t end);

 protected:
  void OnCreate() override;

 private:
  bool m_bound = false;
};

class ParkourResultUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "ParkourResultUI";
  static auto TemplateFields() { return std::make_tuple(); }
};

}  // namespace yarv
