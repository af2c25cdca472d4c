#pragma once
// The hero cell of the hero lists: portrait, quality frames, rarity badge, stars, level and stage
// digits, class icon, in-team mark, notification dot, attack cool-down mask and, while the recent
// team is the survival battle team, the hero's survival life, power and dead mark. It fills
// itself from a hero given directly (SetInfo), or from entry `idx` of the role calculator's
// sorted list when a recycling list calls ScrollCellIndex. Children are found by name when the
// object is created; the three bus handlers stay registered while the object lives, hidden or
// not. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "session/ServerTimeManager.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

class HeroItem : public engine::Cloneable<HeroItem, GameMonoBehaviour>, public IScrollCellIndex {
 public:
  static constexpr std::string_view kTypeName = "HeroItem";
  using CardList = std::vector<std::shared_ptr<Card>>;
  // The toasts of a selection during the cool-down ({0}: hours or minutes or seconds).
  static constexpr std::string_view kWaitHours = "The soldier can be assgined to battle in {0}h{1}m{2}s";
  static constexpr std::string_view kWaitMinutes = "The soldier can be assgined to battle in {0}m{1}s";
  static constexpr std::string_view kWaitSeconds = "The soldier can be assgined to battle in {0}s";
  // Power at which both power effects show.
  static constexpr int32_t kFullPower = 100;

  engine::Ref<engine::Transform> choice, quality, hero, qualityDi, qualityFlag, stars, lvGrid, lvItem, quality1, type,
      ssr, stage, stageItem, inteam, deadFlag, hp, power, redDot;
  engine::Ref<engine::Image> coolDownMaskImage;

  int32_t cardID = 0;
  CardList mCardList;
  bool showInTeam = true;
  bool showSsr = false;
  bool needtoggle = true;
  bool needCheckRedDot = false;
  bool needShowCoolDownMask = false;
  float CoolDownMaxTime = 3600;
  DateTime mColldonwDateTime;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("showInTeam", &HeroItem::showInTeam),
                           engine::TemplateField("showSsr", &HeroItem::showSsr),
                           engine::TemplateField("needtoggle", &HeroItem::needtoggle),
                           engine::TemplateField("needCheckRedDot", &HeroItem::needCheckRedDot),
                           engine::TemplateField("needShowCoolDownMask", &HeroItem::needShowCoolDownMask),
                           engine::TemplateField("CoolDownMaxTime", &HeroItem::CoolDownMaxTime));
  }

  HeroItem() = default;
  // A copy carries the options; it finds its own children and makes its own image loader.
  HeroItem(const HeroItem& other)
      : Cloneable(other),
        showInTeam(other.showInTeam),
        showSsr(other.showSsr),
        needtoggle(other.needtoggle),
        needCheckRedDot(other.needCheckRedDot),
        needShowCoolDownMask(other.needShowCoolDownMask),
        CoolDownMaxTime(other.CoolDownMaxTime) {}

  // Shows the hero; a cell filled this way is never a toggle, whatever `needToggle` says.
  void SetInfo(const std::shared_ptr<Card>& card, bool showInTeam, bool showSsr, bool needToggle);
  // Keeps the list, the shared image loader (null: the cell's own; it must outlive the cell) and
  // the two flags; shows nothing.
  void SetInfo(UIHelper* uiHelper, const CardList& list, bool showInTeam, bool showSsr);
  void ScrollCellIndex(int32_t idx) override;
  // The hero at `idx` of the sorted list; an index outside it leaves the cell unchanged.
  void ShowInfo(int32_t idx);
  // Fills every part from the hero and its `cards` row (a missing row: logged, a blank cell).
  void Show(const std::shared_ptr<Card>& card);
  void ShowChoice();
  // The toggle's callbacks; the parameter is the hero.
  void OnSelected(engine::Transform* cell, Value hero);
  void OnUnselected(engine::Transform* cell, Value hero);
  void CheckFormation(const Card& card);
  void CheckRedDot(const std::shared_ptr<Card>& card, bool isGorun);
  void SetCoolDownMask(const Card& card);
  // Seconds left of the cool-down against the local clock (with its fraction; may be negative).
  [[nodiscard]] double CoolDownRemaining() const;

  // Bus handlers: [hero] redraws when it is this cell's hero; the in-team check again; "choice"
  // hidden.
  void UpdateData(Values values);
  void OnCardCheckFormation(Values values);
  void UnSelectHeroItem(Values values);

  [[nodiscard]] UIHelper* Helper() { return m_uiHelper ? m_uiHelper : &m_ownHelper; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  void FindChildren();
  // The cool-down image, looked up on first use (null without one).
  engine::Image* MaskImage();
  engine::Ref<engine::Transform> m_coolDownMask;
  void ShowSurvival(const Card& card);
  UIHelper m_ownHelper;
  UIHelper* m_uiHelper = nullptr;
  EventCenter::EventHandler m_onRefresh, m_onFormation, m_onUnselect;
};

}  // namespace yarv
