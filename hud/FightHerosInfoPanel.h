#pragma once
// The row of the player's six hero cards at the bottom of the fight HUD: it lays the cards out,
// attaches the player's units at the start of a fight, lets the player re-order heroes by
// dropping one card on another before the fight runs, forwards the execute-state hint and state
// refreshes, tells the tutorial at each new round which heroes can use their power skill, and now
// and then lets a besieged hero (state 901003) show a call-out bubble for 3 s of real time.
//
// Also here: FightHeroInstructionGrid, a reduced hero cell (portrait, life and power), and
// FightHeroHpUp, the heal and hurt numbers that pop up over a card.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "hud/FightHeroGrid.h"
#include "hud/HeroGrid.h"

namespace yarv {

class FightHerosInfoPanel : public engine::Cloneable<FightHerosInfoPanel, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "FightHerosInfoPanel";
  static constexpr size_t kSlots = 6;
  static constexpr std::string_view kDragGroup = "FightHerosGrid";
  static constexpr float kCallOutTime = 3;
  static constexpr int32_t kCallOutFirstText = 482;

  // The PosIndex values of the heroes carrying state 901003; the cards fill it. Main thread
  // only; emptied when a row panel goes, and between tests.
  static inline std::vector<int32_t> hasTDindex;

  FightHerosInfoPanel() = default;
  // A copy builds its own row when it is created.
  FightHerosInfoPanel(const FightHerosInfoPanel& other);

  std::array<engine::Vec3, kSlots> heroInfoLocalPos{{{403, -61, 0},
                                                     {536, -61, 0},
                                                     {87, -91, 0},
                                                     {220, -91, 0},
                                                     {719, -91, 0},
                                                     {851, -91, 0}}};
  engine::Ref<engine::SceneObject> _HeroBgTemplate;
  engine::Ref<FightHeroGrid> m_HeroTemplate;
  std::array<engine::Ref<FightHeroGrid>, kSlots> m_arrHeroes;
  bool hasTDhanhua = false;
  int32_t TDrandomindex = 0;
  bool _ForbidHerosReFormation = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("_HeroBgTemplate", &FightHerosInfoPanel::_HeroBgTemplate),
                           engine::TemplateField("m_HeroTemplate", &FightHerosInfoPanel::m_HeroTemplate));
  }

  // Attaches one record per slot from slot 0 (at most six; an entry may be empty) and, outside
  // a battle-server match and unless re-formation is off, makes the cards drag items.
  void InitFightInfo(const std::vector<std::shared_ptr<ActorDataOfUI>>& herosInfo);
  void ForbidHerosReFormation();
  void UdpateHerosFightStateInfo(int32_t targetIndex);
  void ShowOrHideExecuteStateEffect(int32_t theState, const std::vector<int32_t>* targetHerosIndex);
  // Next frame: the tutorial notice of every hero that can use its power skill.
  void DetectSkillGuide();
  [[nodiscard]] bool IsHero(int32_t index) const;
  void SetTDHanhua();
  void CloseTDhanhua();
  // The drop callback of a card: (receiving card's slot, dragged card's slot) as texts.
  void OnHerosReFormation(std::string receiving, std::string dragged);
  void FightNewRound(Values values);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  // Builds the row when the template was set after creation (code-built panels).
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void BuildRow();
  // The card that shows the current bubble; the timer closes that card's bubble even when the
  // besieged list changed meanwhile.
  engine::Ref<FightHeroGrid> m_callOutCard;
  std::shared_ptr<engine::Tween> m_callOutTimer;
  bool m_built = false;
  bool m_roundRegistered = false;
};

// A reduced hero cell: portrait, and life and power bars that tween to their fractions.
class FightHeroInstructionGrid : public engine::Cloneable<FightHeroInstructionGrid, HeroGrid> {
 public:
  static constexpr std::string_view kTypeName = "FightHeroInstructionGrid";
  engine::Ref<engine::Image> hp, power;
  static auto TemplateFields() {
    return std::tuple_cat(HeroGrid::TemplateFields(),
                          std::make_tuple(engine::TemplateField("hp", &FightHeroInstructionGrid::hp),
                                          engine::TemplateField("power", &FightHeroInstructionGrid::power)));
  }
  void UpdateActorInfo() override;
  void SetHp(float fraction);
  void SetPower(float fraction);
  void RemapReferences(const engine::CloneMap& map) override;
};

// The heal and hurt numbers over a hero card. Each pop-up rises 170 units over 1 s of real
// time, starting half a second after the one before it that is still flying.
class FightHeroHpUp : public engine::Cloneable<FightHeroHpUp, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "FightHeroHpUp";
  static constexpr float kRise = 170;
  static constexpr float kRiseTime = 1;
  static constexpr float kStagger = 0.5f;

  FightHeroHpUp() = default;
  FightHeroHpUp(const FightHeroHpUp& other);

  engine::Ref<HeroGrid> hero;
  engine::Ref<engine::Text> life, lifeDown, m_lifeCritical, m_lifePersisit;
  engine::Ref<engine::Image> m_lifeCriticalimage, m_lifePersisitimage;
  int32_t showCount = 0;
  bool isReg = false;

  static auto TemplateFields() {
    using H = FightHeroHpUp;
    return std::make_tuple(engine::TemplateField("hero", &H::hero), engine::TemplateField("life", &H::life),
                           engine::TemplateField("lifeDown", &H::lifeDown),
                           engine::TemplateField("m_lifeCritical", &H::m_lifeCritical),
                           engine::TemplateField("m_lifeCriticalimage", &H::m_lifeCriticalimage),
                           engine::TemplateField("m_lifePersisit", &H::m_lifePersisit),
                           engine::TemplateField("m_lifePersisitimage", &H::m_lifePersisitimage));
  }

  void ShowDamage(Values values);
  void POPLifeAdd(int32_t num);
  // A hurt of 1 or less shows a random number from 3 to 10.
  void PopLifeHurt(int32_t num, bool isCritical, bool isPersisit);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  // Copies the text template (and its image) and starts the rise.
  void Pop(engine::Text* text, engine::Image* image, int32_t num);
};

}  // namespace yarv
