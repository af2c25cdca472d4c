#pragma once
// The giant challenge's reward window (window "SuperGiantDamageUI"), opened with no arguments
// by the challenge screen. The damage tab lists the damage thresholds of the current giant with
// their rewards and a claim button each (live once the total damage reaches the threshold,
// "Claimed" and grey when its bit of DamageReward is set); the rank tab lists the ranking bands
// with their rewards and the player's place. Everything drawn comes from
// ClientSuperGiantChallengeData::GiantInfo when a tab is drawn; without it the tab is left as it
// was (logged).
//
// A claim sends CS_GetSuperGiantReward [key]; its answer SC_GetSuperGiantReward [result] greys
// the row that the cached claim's Value names, when that Value is 1 to the rows drawn (else
// nothing changes, logged), asks for the giant info again and shows the rewards. Main thread
// only.
//
// Template children: "closeBtn", "Button", "Panel/Battle/MaxDanageDes/Damage",
// "Panel/Battle/Scroll View" with "ViewPoint/Grid/item" (rows: "Des/Text", "Btn" with "Text",
// "MyRewardScroll/Grid/Item"), "Panel/toggleGroup/toggleRank", "Panel/toggleGroup/toggleBattle",
// "Panel/Rank" with "CurrentRank/Text", "RankingAwards/GoldText", "RankingAwards/DiamondText"
// and "Scroll View/Viewport/Grid/item" (rows: "rewardGrid/Reward", "Text", "GoldText", "NO",
// "NoText"). Reward cells: "Icon", "Count", "Quality", "Effect", "Debris", "First".

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class SuperGiantDamageUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SuperGiantDamageUI";
  static constexpr std::string_view kWindowName = "SuperGiantDamageUI";
  static constexpr std::string_view kClaim = "Claim";
  static constexpr std::string_view kClaimed = "Claimed";

  // Draws the damage tab; the arguments are not read.
  void OpenWindow(Values args) override;
  // The base's (the handler dropped), then the images are released.
  void CloseWindow() override;

  // The damage rows of the last damage tab drawn, in order.
  [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& ItemList() const { return mItemList; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void CacheComponents();
  void ShowReward(engine::SceneObject* go, Value param);
  void ShowRank(engine::SceneObject* go, Value param);
  void SetRewardItem(engine::Transform* cell, int32_t type, int32_t value, bool showEffect);
  void GetReward(engine::SceneObject* go, Value key);
  void Close(engine::SceneObject* go, Value param);
  void onGetSuperGiantReward(Values values);
  static void GreyClaimed(engine::Transform* row);

  engine::Ref<engine::Transform> mClose, mBGClose, mDamage, mScrollView, mRewardItem, mRewardGrid, mRank, mBattle;
  engine::Ref<engine::Transform> mRankPanel, mBattlePanel, mCurrentRank, mRankingRewardGold, mRankingRewardDiamond;
  engine::Ref<engine::Transform> mRankItem, mRankGrid;
  std::vector<engine::Ref<engine::Transform>> mItemList;
  UIHelper m_uiHelper;
  bool mCached = false;
};

}  // namespace yarv
