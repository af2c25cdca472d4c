#pragma once
// The breakthrough tab of the hero detail screen, on "logicNode/right/breach": the cardupgrade
// row of the next breakthrough level (the current one at the highest), the hero cell, the level
// against the row's NeedLevel (red when short), the materials of Material01 with owned / needed,
// the level caps now and after as digit images, the skill the breakthrough unlocks with its
// press tip, and the button. Its checks (no next row: nothing; level 434; player level 435; each
// material 96) come before the snapshot for the summary and EEventKey::RequireCardUpGrade
// [hero Index]; the accepted reply (EEventKey::OnCardUpgrade) plays sound 10041 and asks for the
// hero again (EEventKey::RefreshCard [Index, 1]); the refresh that follows starts the result
// effect (kind 6, 4 s). A Material01 entry that is not "id,count" is
// left out, and a SkillChange that is no integer hides the unlock box, both logged. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "heroes/Card.h"
#include "panels/herodev/RoleUI.h"
#include "tables/HeroTables.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class RoleSkillItem;

class RoleUIBreach : public engine::Cloneable<RoleUIBreach, RoleUITab> {
 public:
  static constexpr std::string_view kTypeName = "RoleUIBreach";
  static constexpr std::string_view kDigits = "ui/NewCard/";
  static constexpr int32_t kLevelText = 434;
  static constexpr int32_t kPlayerLevelText = 435;
  static constexpr int32_t kMaterialText = 96;
  static constexpr int32_t kSuccessSound = 10041;
  // Seconds of the result effect before the summary.
  static constexpr float kEffectDelay = 4.0f;

  RoleUIBreach() = default;
  RoleUIBreach(const RoleUIBreach& other) : Cloneable(other) {}

  void CacheCompnents(std::shared_ptr<RoleUIShareData> data) override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void refreshSelf(Values value) override;
  void OnChangeHeroShow(std::shared_ptr<Card> card) override;
  void Fill(bool isChangeRole) override;

  void SetStageInfo();
  void StageUp(engine::SceneObject* go, Value param);
  void AddUnlockSkillIcon(int32_t skillid, int32_t skilltype);
  void SetTips(int32_t skillid, int32_t skilltype);
  // Fills an icon the group handed over (new or pooled) for the boxed skill id.
  void FillUnlockIcon(engine::Transform* icon, Value skill);
  void onBreach(Values values);

  [[nodiscard]] bool BreachUpSuccess() const { return mBreachUpSuccess; }
  // The "id,count" pairs of a Material01 text; an entry that does not read is left out, logged
  // with the hero and level of its row.
  using MaterialList = std::vector<std::pair<int32_t, int32_t>>;
  [[nodiscard]] static MaterialList Materials(const DataBase::cardupgrade_LocalDataTable& row);

 private:
  engine::Transform* Under(std::string_view path) const;
  [[nodiscard]] const std::shared_ptr<Card>& Hero() const;

  UIHelper m_uiHelper;
  bool mBreachUpSuccess = false;
  engine::Ref<RoleSkillItem> mUpStarSkillTips;
  engine::Ref<engine::Transform> mUpSkillIconTemplete;
};

}  // namespace yarv
