#pragma once
// The skill tab of the hero detail screen, on "logicNode/right/skill", its skill items and the
// screen's skill tip.
//
// RoleUISkill lists the shown hero's skills in three groups: "Active skill" (the power skill),
// "Passive skill" (its own passives, when it has any) and "Unlock skill" (passives still to be
// granted by breakthroughs, then by stars). Titles and items come from two pools of hidden
// children ("[titlePool]", "[itemPool]") that are never destroyed: a rebuild returns every list
// object and takes them out again; an empty pool grows by 2 titles or 5 items.
//
// RoleSkillItem draws one skill: icon, name, level, a pip row (the hero's highest level at star
// 9 and at its own star, the lock and add marks), the unlock text of a locked skill, and a
// fold-out (heights 105 / 245, one open at a time through EEventKey::OnCardSkillCloseOther) with
// the next level's materials and a button sending EEventKey::UpgradeSkill [hero Index, skill id].
// The breakthrough and star-up tabs fill one item with slot -1 as their tip item.
//
// RoleSkillTip shows one skill's description and its next level's; EEventKey::ShowSkillTips
// [id, show] and EEventKey::UpdateSkillTips [id, ...] drive it; [-1, false] closes it. Main thread
// only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "panels/herodev/RoleUI.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class RoleSkillItem : public engine::Cloneable<RoleSkillItem, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "RoleSkillItem";
  static constexpr std::string_view kIconEffect = "UI_Jinengshengji_tubiao01";
  static constexpr std::string_view kPipEffect = "UI_Jinengshengji_Kedu01";
  static constexpr std::string_view kMax = "Max";
  static constexpr float kEffectTime = 1.0f;
  using SkillType = ClientRoleSyatemManeger::SkillType;

  int32_t AllShowSize = 245;
  int32_t BaseSize = 105;
  bool HideDetailFlag = false;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("HideDetailFlag", &RoleSkillItem::HideDetailFlag));
  }

  RoleSkillItem() = default;
  // A copy keeps the template's flags; it finds its own children and registers its own events.
  RoleSkillItem(const RoleSkillItem& other)
      : Cloneable(other), AllShowSize(other.AllShowSize), BaseSize(other.BaseSize), HideDetailFlag(other.HideDetailFlag) {}

  void SetSkillItemInfo(std::shared_ptr<Card> card, int32_t skillId, int32_t skillIndex, SkillType skilltype,
                        UIHelper* uiHelper);
  void CacheComponent();
  void SkillLevelUp(engine::SceneObject* go, Value param);
  void ShowOrHideDetail(engine::SceneObject* go, Value param);
  void ShowTips(engine::SceneObject* go, Value param);
  void CloseOther(Values values);
  void OnUpgradeSkill(Values values);
  // [skill id]: the item's own skill moves on to its next level and redraws.
  void UpdateInfo(Values values);
  [[nodiscard]] bool IsLockedSkill() const;

  [[nodiscard]] int32_t SkillId() const { return skillId; }
  [[nodiscard]] int32_t SkillIndex() const { return skillIndex; }
  [[nodiscard]] bool DetailOpen() const;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void SetLevel();
  // The fold-out's material cells from the skill's skillupgrade Need: "item,count" entries
  // separated by ";" (a malformed entry is logged and shown as item 0); a Need of one whole
  // number is an experience cost, spent in the skill level-up panel, and shows no cells.
  void SetMaterial();
  void OpenDetail();
  void CloseDetail();
  void SetHeight(int32_t height);
  void PlayerLevelEffect();
  void ClearEffects();
  void BindMain(bool tips);
  engine::Transform* Under(std::string_view path) const;

  engine::Ref<engine::Transform> icon, name, level, levelShow, levelShowItem, lockInfo, showDetail, btn, detailInfo,
      levelUpBtn, content, item;
  std::vector<engine::Ref<engine::Transform>> mEffectParents;
  std::shared_ptr<Card> mCurCard;
  int32_t skillId = 0;
  int32_t skillIndex = -1;
  SkillType type = SkillType::activeSkill;
  UIHelper* m_uiHelper = nullptr;
  bool m_cached = false;
  bool m_registered = false;
};

class RoleSkillTip : public engine::Cloneable<RoleSkillTip, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "RoleSkillTip";
  static constexpr std::string_view kMaxLevel = "Max Level";
  static constexpr float kMinDescHeight = 140;

  RoleSkillTip() = default;
  RoleSkillTip(const RoleSkillTip& other) : Cloneable(other) {}

  void ShowSkillTips(int32_t id, bool show);
  // [id, show]: only while the tip is active in the hierarchy; the id is read from its text.
  void ShowSkillTipsEvent(Values values);
  void UpdateSkillTips(Values values);
  void Close();
  void OnClose(engine::SceneObject* go, Value param);

  [[nodiscard]] int32_t SkillID() const { return skillID; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Fill();
  engine::Transform* Under(std::string_view path) const;

  int32_t skillID = -1;
  UIHelper m_uiHelper;
  bool m_registered = false;
};

class RoleUISkill : public engine::Cloneable<RoleUISkill, RoleUITab> {
 public:
  static constexpr std::string_view kTypeName = "RoleUISkill";
  static constexpr std::string_view kActiveTitle = "Active skill";
  static constexpr std::string_view kPassiveTitle = "Passive skill";
  static constexpr std::string_view kUnlockTitle = "Unlock skill";
  static constexpr std::string_view kTitlePool = "title";
  static constexpr std::string_view kSkillPool = "skill";
  static constexpr int32_t __OriginalTitlePoolSize = 2;
  static constexpr int32_t __OriginalSkillPoolSize = 5;
  static constexpr int32_t kUpgradeSound = 10049;

  RoleUISkill() = default;
  RoleUISkill(const RoleUISkill& other) : Cloneable(other) {}

  void CacheCompnents(std::shared_ptr<RoleUIShareData> data) override;
  void OpenWindow() override;
  void CloseWindow() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void refreshSelf(Values value) override;
  void OnChangeHeroShow(std::shared_ptr<Card> card) override;
  void Fill(bool isChangeRole) override;

  void SetSkillInfo();
  engine::Transform* GetOneItem(std::string_view pool);
  void ReturnToPool(engine::Transform* item);
  void AddPoolSize(std::string_view pool);
  void AddObjToContent(engine::Transform* item);
  void InitPool();
  // EEventKey::OnSkillUpgrade [hero index, skill id, experience]: marks the success, plays the
  // sound and asks for the reported hero again (EEventKey::RefreshCard [index, 1]; the shown
  // hero when the index does not read), whose refresh refills the tab with its new skill.
  void OnSkillUpgrade(Values values);

  [[nodiscard]] size_t FreeTitles() const { return _TitlePool.size(); }
  [[nodiscard]] size_t FreeSkills() const { return _SkillPool.size(); }
  [[nodiscard]] bool LevelUpSuccess() const { return mSkillLevelUpSuccess; }
  [[nodiscard]] engine::Transform* Content() const { return mSkillContent.get(); }

 private:
  engine::Transform* Under(std::string_view path) const;
  std::vector<engine::Ref<engine::Transform>>* PoolOf(std::string_view pool);
  void AddTitle(std::string_view text);
  void AddItem(int32_t skill, RoleSkillItem::SkillType skillType, const ClientRoleSyatemManeger::CardSkill& skills);

  UIHelper m_uiHelper;
  engine::Ref<engine::Transform> mSkillContent, mTitlePool, mTitleItem, mSkillPool, mSkillItem;
  std::vector<engine::Ref<engine::Transform>> _TitlePool, _SkillPool;
  bool mSkillLevelUpSuccess = false;
};

}  // namespace yarv
