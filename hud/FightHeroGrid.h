#pragma once
// The fight card of one hero (see HeroGrid.h). The row panel creates six, attaches their view
// records and forwards the execute-state hint; the card listens on the event bus from its first
// UpdateActorInfo until it is destroyed (the cast highlight from creation).

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "frame/EventCenter.h"
#include "hud/HeroGrid.h"

namespace yarv {

class FightHeroGrid : public engine::Cloneable<FightHeroGrid, HeroGrid> {
 public:
  static constexpr std::string_view kTypeName = "FightHeroGrid";
  static constexpr int32_t kPowerFullSound = 10042;
  static constexpr int32_t kCastSound = 10029;
  static constexpr int32_t kLockedState = 901001;
  static constexpr int32_t kBesiegedState = 901003;
  static constexpr float kSwipeMinDistance = 150;

  FightHeroGrid() = default;
  // A copy has no record, no registrations and no queued fly-ins.
  FightHeroGrid(const FightHeroGrid& other);

  engine::Ref<NewImageBank> qualityShowInIcon, qualityShowInType;
  engine::Ref<engine::SceneObject> qualityShowText;
  engine::Ref<NewImageBank> type;
  // The node of the level digits (its ImageNumTextHelper draws them).
  engine::Ref<engine::Transform> lvValue;
  engine::Ref<engine::Image> hpDecLayer, hpIncLayer, hp, power, powerpool;
  float hpPercent = -1, powerPercent = -1, powerpoolPercent = -1;
  engine::Ref<engine::SceneObject> RestoreLifeEffect, DOTEffect, hurtEffect, reActionEffect, castSkillEffect;
  engine::Ref<engine::SceneObject> powerMaxEffect, powerMaxEffect2, comboSkillEffect, xuruoEffect, lowLifeEffect;
  engine::Ref<engine::SceneObject> buffEffect, debuffEffect, chaofengEffect, liuxueEffect, selectedArrow, deadFlag;
  engine::Ref<engine::SceneObject> locked, reseiged, hanhuaimg, mExecuteStateHintEffect, itemBg;
  engine::Ref<engine::Text> hanhuatxt;
  engine::Ref<engine::Transform> stateGrid;
  engine::Ref<YarvGame::UI::FightStateUI> stateTemplete, newStateTemplete;
  engine::Vec3 startPosition, endPosition;
  std::deque<int32_t> stateShowQueue;
  bool isCurStateShowFinish = true;
  bool isCurrent = false;
  std::map<int32_t, engine::Ref<YarvGame::UI::FightStateUI>> fightStateUIList;
  bool isRegEvent = false;
  bool isDead = false;

  static auto TemplateFields() {
    using G = FightHeroGrid;
    using engine::TemplateField;
    return std::tuple_cat(
        HeroGrid::TemplateFields(),
        std::make_tuple(TemplateField("qualityShowInIcon", &G::qualityShowInIcon),
                        TemplateField("qualityShowInType", &G::qualityShowInType),
                        TemplateField("qualityShowText", &G::qualityShowText), TemplateField("type", &G::type),
                        TemplateField("lvValue", &G::lvValue), TemplateField("hpDecLayer", &G::hpDecLayer),
                        TemplateField("hpIncLayer", &G::hpIncLayer), TemplateField("hp", &G::hp),
                        TemplateField("power", &G::power), TemplateField("powerpool", &G::powerpool),
                        TemplateField("RestoreLifeEffect", &G::RestoreLifeEffect),
                        TemplateField("DOTEffect", &G::DOTEffect), TemplateField("hurtEffect", &G::hurtEffect),
                        TemplateField("reActionEffect", &G::reActionEffect),
                        TemplateField("castSkillEffect", &G::castSkillEffect)),
        std::make_tuple(TemplateField("powerMaxEffect", &G::powerMaxEffect),
                        TemplateField("powerMaxEffect2", &G::powerMaxEffect2),
                        TemplateField("comboSkillEffect", &G::comboSkillEffect),
                        TemplateField("xuruoEffect", &G::xuruoEffect), TemplateField("lowLifeEffect", &G::lowLifeEffect),
                        TemplateField("buffEffect", &G::buffEffect), TemplateField("debuffEffect", &G::debuffEffect),
                        TemplateField("chaofengEffect", &G::chaofengEffect),
                        TemplateField("liuxueEffect", &G::liuxueEffect),
                        TemplateField("selectedArrow", &G::selectedArrow), TemplateField("deadFlag", &G::deadFlag),
                        TemplateField("locked", &G::locked), TemplateField("reseiged", &G::reseiged),
                        TemplateField("hanhuaimg", &G::hanhuaimg), TemplateField("hanhuatxt", &G::hanhuatxt)),
        std::make_tuple(TemplateField("mExecuteStateHintEffect", &G::mExecuteStateHintEffect),
                        TemplateField("itemBg", &G::itemBg), TemplateField("stateGrid", &G::stateGrid),
                        TemplateField("stateTemplete", &G::stateTemplete),
                        TemplateField("newStateTemplete", &G::newStateTemplete)));
  }

  void UpdateActorInfo() override;
  // Life bar with its decrease and increase layers; the first call after creation is a gain.
  void SetHp(int32_t life, int32_t maxLife, bool useEffect);
  // Sound 10042 when the fraction becomes exactly 1; the fill follows at once.
  void SetPower(int32_t cur, int32_t max);
  void SetPowerPool(int32_t cur, int32_t max);
  void SetQualityTextShow(int32_t q);
  void UpdateSelfFightStates();
  // Destroys the shown icons and builds them again from the unit's client-side states.
  void UpdateFightStates(const std::shared_ptr<ActorDataOfUI>& record);
  void ShowOrHideExecuteStateEffect(int32_t theState, const std::vector<int32_t>* targetHerosIndex);
  void PushToStateShowQueue(int32_t stateId);
  void PlayOnceEffect(engine::SceneObject* effect, float delay);
  void DoShake();
  void OnHurt(bool overTime);
  void OnHealth(bool overTime);
  void OnBuffEffect(YarvGame::UI::FightStateUI* icon, int32_t color);
  void OnDead();
  void Revive();
  void OnReActive();
  void OnStateTakeEffect(int32_t stateId);
  // Hooks for the hot-fix layer.
  engine::Vec2 GetStateIconPosition(int32_t stateId);
  void OnSpecialState(bool flag);
  void RegEvent();
  void UnRegEvent();
  // The tap: the description notice, or the normal attack in the execute state.
  void OnClickItem();
  void OnClickHero();
  // One frame's swipe check (the pointer's press and release).
  void CastSkillCheck();
  void DragCheck();
  void StateShowQueueUpdate();

  // Event handlers (public: panel scripts reach them).
  void onCastSkill(Values values);
  void OnGetHurt(Values values);
  void OnPowerChange(Values values);
  void OnPowerPoolChange(Values values);
  void OnStateEffect(Values values);
  void OnAddState(Values values);
  void OnFightStateChange(Values values);
  void OnFightHeroGridLongPressedNofity(Values values);
  void OnFighterDescClose(Values values);
  void FightNewRound(Values values);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void ApplyLowLife(float p);
  void UpdateActorState();
  void PlayNextFlyIn(int32_t stateId);
  // The card's whole-tree grey look (clicks off) or its restored colours.
  void SetGreyCard(bool grey);

  bool m_castRegistered = false;
};

}  // namespace yarv
