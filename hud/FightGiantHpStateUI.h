#pragma once
// The bar of one enemy giant over the fight: portrait, quality and type marks, level digits, a
// life bar of three layers (in the giant challenge the share of the challenge giant's whole
// life), a power bar, state icons rebuilt from an inactive template, rage, stun, taunt and
// attacker marks, hit and death effects, and an entrance animation per newly added state. A
// click asks the fight input to lock the giant; the locked (or hit) giant's bar is lowered.
//
// The bar reads the fight through its view records and answers on the event bus only. Events
// are checked for their length and unit index first. Delays run in scaled time as tweens of
// the bar's nodes, so they stop with their node.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "hud/ActorDataOfUI.h"
#include "hud/FightStateUI.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/visuals/HoleMaskAndDigits.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv::YarvGame::UI {

class FightGiantHpStateUI : public engine::Cloneable<FightGiantHpStateUI, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightGiantHpStateUI";
  static constexpr int32_t kAttackerState = 901002;
  static constexpr float kHideAfterDeath = 0.9f;
  static constexpr float kSelectedY = -20;

  FightGiantHpStateUI() = default;
  // A copy shows no unit and holds no registrations.
  FightGiantHpStateUI(const FightGiantHpStateUI& other);

  engine::Ref<engine::SceneObject> close, icon;
  engine::Ref<NewImageBank> qualityShowInIcon, qualityShowInType, type;
  engine::Ref<engine::SceneObject> qualityShowText;
  // The node of the level digits (its ImageNumTextHelper draws them).
  engine::Ref<engine::Transform> lvValue;
  engine::Ref<engine::Image> hpDecLayer, hpIncLayer, hp, power;
  engine::Ref<engine::SceneObject> deadFlag, attacker, DOTEffect, powerMaxEffect, castSkillEffect, comboSkillEffect;
  engine::Ref<engine::SceneObject> hurtEffect, reActionEffect, lowLifeEffect, buffEffect, debuffEffect;
  engine::Ref<engine::SceneObject> mExecuteStateHintEffect, mDeadTouXiangPoSui, selectedArrow, baonueffect;
  engine::Ref<engine::SceneObject> chaofengeffect, xuanyuneffect, powerParent;
  engine::Ref<engine::Transform> stateGrid;
  engine::Ref<FightStateUI> stateTemplete, newStateTemplete;
  std::vector<std::shared_ptr<ActorDataOfUI>> units;

  static auto TemplateFields() {
    using B = FightGiantHpStateUI;
    using engine::TemplateField;
    return std::tuple_cat(
        std::make_tuple(TemplateField("close", &B::close), TemplateField("icon", &B::icon),
                        TemplateField("qualityShowInIcon", &B::qualityShowInIcon),
                        TemplateField("qualityShowInType", &B::qualityShowInType),
                        TemplateField("qualityShowText", &B::qualityShowText), TemplateField("type", &B::type),
                        TemplateField("lvValue", &B::lvValue), TemplateField("hpDecLayer", &B::hpDecLayer),
                        TemplateField("hpIncLayer", &B::hpIncLayer), TemplateField("hp", &B::hp),
                        TemplateField("power", &B::power), TemplateField("deadFlag", &B::deadFlag),
                        TemplateField("attacker", &B::attacker), TemplateField("DOTEffect", &B::DOTEffect)),
        std::make_tuple(TemplateField("powerMaxEffect", &B::powerMaxEffect),
                        TemplateField("castSkillEffect", &B::castSkillEffect),
                        TemplateField("comboSkillEffect", &B::comboSkillEffect),
                        TemplateField("hurtEffect", &B::hurtEffect), TemplateField("reActionEffect", &B::reActionEffect),
                        TemplateField("lowLifeEffect", &B::lowLifeEffect), TemplateField("buffEffect", &B::buffEffect),
                        TemplateField("debuffEffect", &B::debuffEffect),
                        TemplateField("mExecuteStateHintEffect", &B::mExecuteStateHintEffect),
                        TemplateField("mDeadTouXiangPoSui", &B::mDeadTouXiangPoSui),
                        TemplateField("selectedArrow", &B::selectedArrow), TemplateField("baonueffect", &B::baonueffect),
                        TemplateField("chaofengeffect", &B::chaofengeffect),
                        TemplateField("xuanyuneffect", &B::xuanyuneffect)),
        std::make_tuple(TemplateField("powerParent", &B::powerParent), TemplateField("stateGrid", &B::stateGrid),
                        TemplateField("stateTemplete", &B::stateTemplete),
                        TemplateField("newStateTemplete", &B::newStateTemplete)));
  }

  // A living record becomes the only unit and the bar shows (named after its index); otherwise
  // the bar hides as "NoGorun". A pending hide after death is cancelled first.
  void Attach_A(std::shared_ptr<ActorDataOfUI> record);
  void AttachOne(std::shared_ptr<ActorDataOfUI> record);
  // Lowers the bar (true) or raises it back (false) over 0.1 s.
  void SelectOn(bool on);
  [[nodiscard]] bool IsHaveUnit(int32_t index) const;
  [[nodiscard]] bool IsSaveGroup(int32_t group) const;
  // The click: asks to lock each living unit of the bar while the HUD is in Stage or LockTarget.
  void OnSelect();
  void OnClickItem();
  void UpdateSelfFightStates();
  void UpdateFightStates(const std::shared_ptr<ActorDataOfUI>& record);
  void SetInfo();
  // The shown life fraction: life over buffed maximum, or in the giant challenge the share of
  // the challenge giant's whole life.
  [[nodiscard]] float LifeFraction() const;
  void SetHp(bool animate);
  void SetPower();
  void OnHurt(bool persistent);
  void OnHealth(bool persistent);
  void PlayOnceEffect(engine::SceneObject* effect, float seconds);
  void DoShake();
  void PushToStateShowQueue(int32_t stateId);
  void StateShowQueueUpdate();
  void UpdateInfo();
  void BaonuChange();
  void XuanyunChange();
  void ChaofengChange();
  void AllDead();
  void OnStateTakeEffect(int32_t stateId);

  void onCastSkill(Values values);
  void OnAddState(Values values);
  void OnGetHurt(Values values);
  void OnPowerChange(Values values);

  // The death look is on.
  [[nodiscard]] bool CurDeadStatus() const;
  // State ids waiting for their entrance.
  [[nodiscard]] int32_t QueuedStates() const;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Register(bool on);

  float hpPercent = -1;
  float powerPercent = -1;
  std::deque<int32_t> stateShowQueue;
  bool isCurStateShowFinish = true;
  bool isCurrent = false;
  bool _CurDeadStatus = false;
  bool m_registered = false;
  // The power skill whose missing row was logged last, so the error shows once per skill.
  int32_t m_missingSkillLogged = 0;
  std::shared_ptr<UIHelper> m_uiHelper;
  std::shared_ptr<engine::Tween> mHideThisTimer;
};

}  // namespace yarv::YarvGame::UI
