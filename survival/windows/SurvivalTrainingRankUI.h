#pragma once
// The survival rankings: the ranking window "SurvivalTrainingRankUI" (one season, one level zone
// per page, the player's own row in the current season, the season switch and the rank-reward
// button), its row component SurvivalTrainingRankItem, and the rank-reward table
// "SurTrainingRankRewardUI" of one level zone. The data come from the survival cache (the
// ranking cache of social/ hands it the boards 16 and 17); only the reward button asks the game
// server itself. Other players' names are escaped before they reach a text. Main thread only.
//
// Ranking template children: "ScrollRect" (the recycling list, with "Viewport/Content" and the
// row template "ScrollRect/Item"), "ScrollRect/RankText", "SelfItem", "BtnRecive", "LeftArrow",
// "RightArrow", "BtnToHistoryRank", "BtnToCurrentRank", "pagegrid", "Toggle" (a page mark),
// "closeBtn", "bg/bg0/CommonBg/text". A row has "IconBG/Icon", "name", "point", "R1" to "R3",
// "after3" with "rank".
//
// Reward template children: "closeBtn", "Panel/Rank" with "Scroll View/Viewport/Grid" and its
// row template "Grid/item" ("BG", "NO", "NoText", "Text", "rewardGrid" with the reward cell
// "rewardGrid/Reward": "Icon", "Count", "Quality", "Effect", "Debris", "First"),
// "bg/bg0/RankText".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Controls.h"
#include "net/messages/replies_b.pb.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv::YarvGame {

// One ranking row (list cells and the own row).
class SurvivalTrainingRankItem : public engine::Cloneable<SurvivalTrainingRankItem>, public IScrollCellIndex {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurvivalTrainingRankItem";

  SurvivalTrainingRankItem() = default;
  SurvivalTrainingRankItem(const SurvivalTrainingRankItem& other) : Cloneable(other) {}

  // The entry idx of the shown zone (nothing outside it or without a zone).
  void ScrollCellIndex(int32_t idx) override;
  // Null: the player's own row when the player is not ranked.
  void Refresh(const gorun::protobuf::RankInfo* entry);
  // "{name}_S{values[1] mod 1000}" with the name escaped.
  [[nodiscard]] static std::string RowName(const gorun::protobuf::RankInfo& entry);

 protected:
  void OnDestroyed() override;

 private:
  UIHelper m_uiHelper;
};

class SurvivalTrainingRankUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurvivalTrainingRankUI";
  static constexpr std::string_view kWindowName = "SurvivalTrainingRankUI";
  static constexpr std::string_view kRewardWindow = "SurTrainingRankRewardUI";
  static constexpr float kHeightWithSelf = 380;
  static constexpr float kHeightWithoutSelf = 500;

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  void InitRankInfo();
  void Refresh() override;
  void SetArrowAndPage();
  [[nodiscard]] bool NeedShowSelf() const;
  [[nodiscard]] int32_t GetGroupLength() const;
  void SetNewCacheData(int32_t index);
  void ToNext();
  void ToPrevious();
  void SwitchModel();
  // The reward button: asks the game server for the reward table.
  void OnClickReward();
  // Opens the reward table of the zone on screen; without one nothing (logged).
  void onGetSurvivalRankRewardInfo(Values values);

  int32_t mRankType = 0;
  int32_t mRankIndexOfGroup = -1;
  std::vector<engine::Ref<engine::Toggle>> mPageFlagList;

  [[nodiscard]] LoopVerticalScrollRect* List() const { return m_list.get(); }

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void SetUp();
  // The type's zones (null for a type other than 16 or 17).
  [[nodiscard]] const std::vector<SurvivalTraining::STRankData>* Groups() const;

  bool m_setUp = false;
  bool m_registered = false;
  engine::Ref<engine::Transform> mScroll, mSelf, mReward, mZoneText, mLeft, mRight, mToHistory, mToCurrent, mPageGrid,
      mToggle, mTitle;
  engine::Ref<LoopVerticalScrollRect> m_list;
};

class SurTrainingRankRewardUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurTrainingRankRewardUI";
  static constexpr std::string_view kWindowName = "SurTrainingRankRewardUI";

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Close();
  void ShowRank();
  // The last group after the first whose level zone holds mShowLevel, else the first; null for
  // no group (logged).
  [[nodiscard]] const gorun::protobuf::SurvivalRankRewardGroup* GetShowRewardGroup() const;
  void SetRewardItem(engine::Transform* cell, const gorun::protobuf::RewardInfo& reward, bool showEffect);

  int32_t mShowLevel = 0;

 private:
  UIHelper m_uiHelper;
};

}  // namespace yarv::YarvGame
