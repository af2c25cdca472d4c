#pragma once
// The choose-role window (window "SurTrainingChooseRoleUI"): one carousel cell per row of the
// `leader` table, owned heroes first by ascending card id; the cell standing in the carousel's
// centre is the chosen leader, and the start button asks for a run only when the player owns
// that leader's hero ("Locked!" otherwise; the leader is not passed on). The list is built when
// EEventKey_RefreshSurvivalChooseRoleUI is raised, not at opening. "Panel/Unlocks/Text" reads
// "Cards Unlock: {0}/{1}" with the owned leaders in {0}; "Panel/AttackNum/bg/Num" counts down to
// the season's end every real second while the window is shown. Main thread only.
//
// Template children under "Panel": "logicNode/heroList" (the carousel, with "Viewport/Content"
// and the cell template "heroItem"), "Unlocks/Text", "AttackNum/bg/Num", "StartBtn". A cell:
// "Name/name", "ssr", "mask/hero", "quality", "qualityDi", "bg", "fp", "des", "Lock",
// "quality0/text".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "tables/HeroTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/EnhancelScrollView.h"

namespace yarv::YarvGame {

class SurTrainingChooseRoleUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurTrainingChooseRoleUI";
  static constexpr std::string_view kWindowName = "SurTrainingChooseRoleUI";
  static constexpr std::array<std::string_view, 5> qualityBgArray = {
      "ui/suvivaltraining/baidi", "ui/suvivaltraining/lvdi", "ui/suvivaltraining/landi", "ui/suvivaltraining/zidi",
      "ui/suvivaltraining/chengdi"};
  static constexpr std::array<std::string_view, 5> qualityArray = {
      "ui/suvivaltraining/baiguang", "ui/suvivaltraining/lvguang", "ui/suvivaltraining/languang",
      "ui/suvivaltraining/ziguang", "ui/suvivaltraining/chengguang"};
  static constexpr std::array<std::string_view, 4> kRarity = {"ui/NewCard/N", "ui/NewCard/R", "ui/NewCard/SR",
                                                             "ui/NewCard/SSR"};

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  // Rebuilds the carousel; `values` is not read.
  void RefreshShowList(Values values);
  // The carousel's data callback: fills the cell from a leader row (anything else leaves it).
  void SetHeroItemInfo(engine::Transform* cell, Value data);
  // The leader order (a strict weak ordering): owned heroes first; within each part ascending
  // CardID.
  [[nodiscard]] static bool SortCard(const DataBase::leader::Row& left, const DataBase::leader::Row& right);
  void OnClickStart(engine::SceneObject* sender, Value param);
  void OnClickItem(engine::SceneObject* sender, Value param);

  [[nodiscard]] EnhancelScrollView* Scroll() const { return m_scroll.get(); }

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void Build();
  engine::Routine ITimeCheck();

  bool m_built = false;
  bool m_registered = false;
  engine::Ref<engine::Transform> myTransform, itemTemplate, heroList, labUnlock, labTimes;
  engine::Ref<EnhancelScrollView> m_scroll;
  UIHelper m_uiHelper;
  EventCenter::EventHandler m_onRefresh;
};

}  // namespace yarv::YarvGame
