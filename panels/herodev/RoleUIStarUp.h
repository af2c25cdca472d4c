#pragma once
// The star-up tab of the hero detail screen, on "logicNode/right/star": the cardwaken row of the
// next star (the current one at the highest), its material as a common reward cell with owned /
// needed, the stars, the three per-level gains now and at the next star (increment + current),
// the skill the next star unlocks (underlined name, press tip) and the icons of the skills whose
// level cap the next star raises (grey for the upgrade and star kinds; a press fills the shared
// RoleSkillItem with slot -1, a release hides it).
//
// StarUP checks, in order: a pending request (nothing), the "SOFT_CardWaken" open level (toast 4
// and the level), no next row (nothing), the material (96); then the snapshot for the summary,
// EEventKey::RequireCardUpStar [hero UUID] and clickLock. A refused reply (EEventKey::OnCardUpStar
// with a non-zero SysError) unlocks; an accepted one plays sound 10051 and asks for the hero again
// (EEventKey::RefreshCard [Index, 1]); the refresh that follows unlocks and starts the result
// effect (kind 1, 4 s).
//
// clickLock never outlives a lost answer: it is also released when the shown hero changes, when
// the tab is filled for another hero, when the screen unregisters its events, and kLockWait
// seconds of unscaled time after the request or the accepted reply. A hero change also drops a
// pending success, so no effect starts for the wrong hero. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/Value.h"
#include "engine/Object.h"
#include "heroes/Card.h"
#include "panels/herodev/RoleUI.h"
#include "tables/HeroTables.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class RoleSkillItem;

class RoleUIStarUp : public engine::Cloneable<RoleUIStarUp, RoleUITab> {
 public:
  static constexpr std::string_view kTypeName = "RoleUIStarUp";
  static constexpr std::string_view kFeature = "SOFT_CardWaken";
  static constexpr int32_t kLockedText = 4;
  static constexpr int32_t kMaterialText = 96;
  static constexpr int32_t kSuccessSound = 10051;
  static constexpr float kTipHold = 0.05f;
  // Seconds of unscaled time after which a request or an accepted reply whose refresh never came
  // no longer locks the button.
  static constexpr float kLockWait = 10.0f;
  // Seconds of the result effect before the summary.
  static constexpr float kEffectDelay = 4.0f;

  RoleUIStarUp() = default;
  RoleUIStarUp(const RoleUIStarUp& other) : Cloneable(other) {}

  void CacheCompnents(std::shared_ptr<RoleUIShareData> data) override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void refreshSelf(Values value) override;
  void OnChangeHeroShow(std::shared_ptr<Card> card) override;
  void Fill(bool isChangeRole) override;

  void SetStarInfo();
  void StarUP(engine::SceneObject* go, Value param);
  void ShowAttrOrMax(bool showAttr);
  void SetWillUpSkill();
  [[nodiscard]] bool CheckSkillWillUpMaxLevel(int32_t skillId);
  void AddSkillUpMaxLevelIcon(int32_t skillid, int32_t skilltype);
  void SetTips(int32_t skillid, int32_t skilltype);
  void onCardUpStar(Values values);

  [[nodiscard]] bool ClickLock() const { return clickLock; }
  [[nodiscard]] bool StarUpSuccess() const { return mStarUpSuccess; }

  // The "id,count" of a Material text (the first entry before any ';'); empty when it does not
  // read, logged with the row's hero and star.
  using MaterialEntry = std::optional<std::pair<int32_t, int32_t>>;
  [[nodiscard]] static MaterialEntry MaterialOf(const DataBase::cardwaken_LocalDataTable& row);

 private:
  engine::Transform* Under(std::string_view path) const;
  [[nodiscard]] const std::shared_ptr<Card>& Hero() const;
  void Lock(int32_t heroIndex);
  void ReleaseClickLock();
  void FillCapIcon(engine::Transform* icon, Value skill);
  void OnIconDown(engine::Transform* icon, Value skill);
  void OnIconUp(engine::Transform* icon, Value param);

  UIHelper m_uiHelper;
  bool mStarUpSuccess = false;
  bool clickLock = false;
  int32_t m_lockedIndex = -1;  // the hero whose request holds clickLock
  engine::Ref<RoleSkillItem> mUpStarSkillTips;
  engine::Ref<engine::Transform> mUpSkillIconTemplete;
};

}  // namespace yarv
