#pragma once
// The loading panel (window "DownLoadingWaitUI"): a random built-in picture "UpdateImages/0" to
// "UpdateImages/7", a random tip of the table Loadingtips, and a progress bar that follows the
// scene loader (OnLoadScenesProgress: ratio and percentage) and only ever moves forward; the end
// event (OnCloseLoadingUI) fills it and closes the panel. A second bar with its text
// ("Panel/ProgressDownLoading", "DownLoadingText") serves a background download driven by the
// scripts (UILOADING_SETDOWNLOADSLIDER, UILOADING_SETDOWNLOADTEXT).
//
// The callers pass three arguments (the kind second); the panel uses none. An opening while the
// panel is open changes nothing. Each opening starts the bar from zero, so a kept instance moves
// its bar again; every tip row can be drawn. Main thread only.
//
// Children: "bg" below the root; below "Panel": "ProgressBg", "ProgressBg/Progress" (a
// NewProgressBar), "ProgressText", "GameversionText", "LoadingIma", "bg2", "PortraitIma",
// "PortraitIma1", "rawImage" (an Image), "TipsTex", "skillNode", "heroInfo",
// "ProgressDownLoading" (a Slider) with "DownLoadingText". The hero-card view ("bg", "bg2", the
// portraits, "heroInfo", "skillNode") is the script's: the panel only hides it on opening and
// fills its skill cells when asked.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Asset.h"
#include "frame/EventCenter.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

using LoadScenesType = EnumCenter::LoadScenesType;

class LoadingUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "LoadingUI";
  static constexpr std::string_view kWindowName = "DownLoadingWaitUI";
  static constexpr std::string_view kPictureFormat = "UpdateImages/{0}";
  static constexpr int32_t kPictureCount = 8;
  static constexpr std::array<std::string_view, 4> cardSsrArray = {"ui/NewCard/N", "ui/NewCard/R", "ui/NewCard/SR",
                                                                   "ui/NewCard/SSR"};

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  // Moves the bar to `ratio` (0 to 1) and the text to `value` percent when both are above what
  // was shown; anything else is ignored.
  void LoadScenesProgress(float ratio, float value);
  // A simulated climb to about 90 % over one or two seconds of scaled time, for the script.
  void UpdateLoadProgress();
  void CloseSelf();
  // The hero-card view's skill cells (children of "skillNode", in order): the first shows the
  // card's PowerSkill row of `skills`, the second its PassiveState row of `states`, each when its
  // id is 0 or more; a cell whose id is negative or names no row, and every further cell, is
  // hidden.
  void SetCardSkillItem(const DataBase::cards_LocalDataTable& card);
  // One skill cell: "icon" shows the row's Icon, "name" its Name and "des" the description of its
  // ID. A null cell does nothing.
  void SetSkillItemInfo(engine::Transform* cell, const DataBase::skills_LocalDataTable& row);
  void SetSkillItemInfo(engine::Transform* cell, const DataBase::states_LocalDataTable& row);

  // -1 created, 1 open, 2 closed itself.
  [[nodiscard]] int32_t IsLogin() const { return isLogin; }
  [[nodiscard]] float LastBarValue() const { return lastBarValue; }
  [[nodiscard]] float LastValue() const { return lastValue; }
  // The tip key and the picture number drawn at the last opening.
  [[nodiscard]] int32_t TipKey() const { return m_tipKey; }
  [[nodiscard]] int32_t PictureIndex() const { return m_picture; }
  [[nodiscard]] LoadScenesType ScenesType() const { return m_loadScenesType; }

 protected:
  void OnDestroyed() override;

 private:
  engine::Transform* Part(std::string_view path) const;
  void Register();
  void Unregister();
  void ShowPicture();
  void ReleasePicture();
  void FillSkillCell(engine::Transform* cell, const std::string& icon, const std::string& name, int32_t id);

  int32_t isLogin = -1;
  float curLoadingTime = 0, totalLoadingTime = 0, pauseLoadingTime = 0;
  float lastBarValue = 0, lastValue = 0;
  LoadScenesType m_loadScenesType = LoadScenesType::Default;
  int32_t m_tipKey = 0;
  int32_t m_picture = -1;
  bool m_registered = false;
  std::shared_ptr<engine::Texture2D> m_texture;
  UIHelper m_uiHelper;  // the skill icons; released on close
  EventCenter::EventHandler m_onProgress, m_onEnd, m_onSlider, m_onText;
};

}  // namespace yarv
