#pragma once
// The star-condition row (FightStarRatingUI) and the pause menu (window
// "FightDungeonFunctionUI") of the fight HUD.
//
// The row shows one item per star condition of the current fight (DungeonExtendInfo,
// modes/) and greys an item once its condition has failed, checked once per second of scaled
// time, so nothing greys while the game is paused. A greyed item stays grey while the row lives.
//
// The pause menu pauses the game while it is open (HudSlots::PauseGame) and continues it when
// it closes; it offers the battle music and sound switches, the star row, the environmental
// states of the fight and the give-up button.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/Value.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv::YarvGame::UI {

class FightStarRatingUI : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightStarRatingUI";

  engine::Ref<engine::Transform> mStarGrid;
  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("mStarGrid", &FightStarRatingUI::mStarGrid)); }

  std::vector<engine::Ref<engine::Transform>> mGridItmes;
  bool mIsNeedShow = false;
  bool mOpen = false;
  float time = 0;
  // Items already greyed, by the item's instance id.
  std::unordered_map<int64_t, int32_t> mRatingRecord;

  [[nodiscard]] bool IsNeedShow() const;
  // [wanted] (read as a boolean from its text) when given; shows the row, counts the stars and
  // fills the items.
  void OpenWindow(Values args);
  void CloseWindow(Values args);
  // One item per condition; the row closes itself when there is none.
  void SetStarConditions();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Collect();
  void Refresh();
};

class FightDungeonFunctionUI : public ::yarv::UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightDungeonFunctionUI";
  static constexpr std::string_view kWindowName = "FightDungeonFunctionUI";
  static constexpr std::string_view kNoStates = "Here is NO Environmental States!";
  // Only the panel base's fields; the nodes are found by path.
  static auto TemplateFields() { return std::make_tuple(); }

  engine::Ref<engine::Transform> mMusicOnOffButton, mAudioEffectOnOffButton, mContinueButton, mGiveUpButton;
  engine::Ref<FightStarRatingUI> mStarRating;
  engine::Ref<engine::Transform> mSeetingBut, mBuffBut, mSeetingPanel, mBuffPanel;
  engine::Ref<engine::Transform> buffGroupContent, buffTemplate;
  engine::Ref<engine::Text> buffDesc, buffName;

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void ShowSettingPanel(engine::SceneObject* obj = nullptr, Value param = Value());
  void ShowBuffPanel(engine::SceneObject* obj = nullptr, Value param = Value());
  void RefreshMusicStateButton();
  void RefreshAudioEffectStateButton();
  void OnMusicStateClick(engine::SceneObject* obj = nullptr, Value param = Value());
  void OnAudioEffectStateClick(engine::SceneObject* obj = nullptr, Value param = Value());
  void OnContinueClick(engine::SceneObject* obj = nullptr, Value param = Value());
  void OnGiveUpClick(engine::SceneObject* obj = nullptr, Value param = Value());
  // The environmental states of the fight, by game-run state.
  void SetBuffPanel();

 protected:
  void OnCreate() override;

 private:
  // The state ids of the page; empty with `stop` set for a dungeon below 2 (page left empty).
  std::vector<int32_t> StateIds(bool& stop) const;
  // The star row and the two texts of the state page (their components come after creation).
  void FindComponents();

  UIHelper m_uiHelper;
};

}  // namespace yarv::YarvGame::UI
