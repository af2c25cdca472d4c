#pragma once
// The full-screen result effect of the hero detail screen, on "logicNode/UpgradeStar", shared
// by the star-up tab (kind 1) and the breakthrough tab (kind 6). SetCommonUpgradeStarPanel shows
// the hero's half portrait ("Head/Icon") and, when asked, the star layer ("StarEffect"), then
// after the delay on unscaled time (TimeInvokeManager, the kind as data) opens the summary
// "CommonUpgradeUI" with [empty, kind, old, new, old rows, new rows, hero id] from the snapshot
// the tab stored in the hero cache. Kind 6 shows stage numbers (breakthrough level + 1).
//
// One step is pending at a time: a new start replaces it. Disabling the effect object (the
// screen closing) cancels it; the snapshot then stays until the next press replaces it. A step
// that finds no snapshot hides the effect and opens nothing (logged). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "panels/herodev/RoleUI.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class RoleUIStartUpEffect : public engine::Cloneable<RoleUIStartUpEffect, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "RoleUIStartUpEffect";
  static constexpr std::string_view kSummaryName = "CommonUpgradeUI";
  static constexpr std::string_view kPortraitPrefix = "cardHalf/";
  // Summary kinds.
  static constexpr int32_t kStarUpKind = 1;
  static constexpr int32_t kBreachKind = 6;

  RoleUIStartUpEffect() = default;
  // A copy shares nothing with the original: no record, no pending step.
  RoleUIStartUpEffect(const RoleUIStartUpEffect& other) : Cloneable(other) {}

  // Once, when the screen is created: keeps the record, finds "StarEffect" and "Head", hides
  // the effect object and the star layer.
  void CacheCompnents(std::shared_ptr<RoleUIShareData> data);
  void OpenWindow();
  // Shows the effect for the shown hero and schedules the summary `delaytime` seconds later
  // (unscaled), replacing a step still pending.
  void SetCommonUpgradeStarPanel(bool StarUpEffect1Active, float delaytime, int32_t uptype);
  // The delayed step; `uptype` is the boxed kind.
  void OpenCommonUpgradeStarPanel(const Value& uptype);
  // "Life:", "Attack:", "Defense:" of the stored snapshot; empty when none is stored.
  [[nodiscard]] std::optional<std::vector<Card::UpAttr>> getStarUpCardPreData() const;

  // True while a summary step waits.
  [[nodiscard]] bool Pending() const { return m_pending; }

 protected:
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void CancelPending();
  void Hide();

  std::shared_ptr<RoleUIShareData> mShareData;
  UIHelper m_uiHelper;
  engine::Ref<engine::Transform> mStarUpEffect2;
  engine::Ref<engine::Transform> mEffectHead;
  bool m_pending = false;
};

}  // namespace yarv
