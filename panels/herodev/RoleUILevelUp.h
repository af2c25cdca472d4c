#pragma once
// The level-up tab of the hero detail screen, on "logicNode/right/levelup": the experience bar
// towards the next level, the experience pool ("(Have:{0})", rewritten on
// EEventKey::OnPlayerDataGot), the three basic attributes with their per-level gains, the seven
// secondary attributes (value / 100 with "%") in a box that "btnDetial" flips, the hero's tags
// (a click opens "TagUI"), and two buttons: one level, or as many as the pool and the caps allow.
// Each press checks the caps, then sends EEventKey::AddCardExpByExpPool [hero Index, amount] or,
// with the pool short, asks the request-then-open service for the gem exchange. A zero result
// asks for the hero again (EEventKey::RefreshCard [hero Index, 1]); the hero cache's
// EEventKey::OnCardRefresh then runs the screen's refresh, which animates the bar over 0.75 s
// and writes the level number 0.75 s later on unscaled time (cancelled on close).
//
// Children below the tab: "exp/ProccessBar/Item", "exp/curLevel", "exp/ExpTex", "exp/des/Text",
// "LevelUp", "AutoLevelUp", "basic/attack", "basic/defense", "basic/life" (each with "icon",
// "num", "name", "Add/nextValue", "Add/nextIma"), "DetailPanel" (with
// "secondary/mask/content/AttributeItem", the hidden line template), "btnDetial",
// "Tag/mask/content" (with "tagTemp"); and the screen's "logicNode/left/levelupEffect".
// With no hero the tab fills nothing and its buttons send nothing. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "heroes/Card.h"
#include "panels/herodev/RoleUI.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class RoleUILevelUp : public engine::Cloneable<RoleUILevelUp, RoleUITab> {
 public:
  static constexpr std::string_view kTypeName = "RoleUILevelUp";
  static constexpr std::string_view kSummaryName = "CommonUpgradeUI";
  static constexpr std::string_view kTagName = "TagUI";
  static constexpr std::string_view kPoolFormat = "(Have:{0})";
  static constexpr std::string_view kMax = "MAX";
  static constexpr std::string_view kFeature = "SOFT_CardLevelUp";
  // Description rows of the refusals: locked feature (followed by its level), highest level,
  // the player's level reached, a breakthrough needed first.
  static constexpr int32_t kLockedText = 4;
  static constexpr int32_t kMaxLevelText = 93;
  static constexpr int32_t kPlayerLevelText = 129;
  static constexpr int32_t kBreakthroughText = 433;
  static constexpr int32_t kSuccessSound = 10036;
  // The level-up summary's kind.
  static constexpr int32_t kSummaryKind = 8;

  // The secondary lines in order: key and the base value each shows.
  struct Secondary {
    std::string_view key;
    int32_t (Card::*value)() const;
  };
  static constexpr std::array<Secondary, 7> kSecondary{{
      {"CriticalRate", &Card::Critical},
      {"AntiCriticalRate", &Card::AntiCriticalRate},
      {"CriticalDamage", &Card::CriticalDamage},
      {"Will", &Card::Will},
      {"Concentration", &Card::Concentration},
      {"HealingRate", &Card::HealingRate},
      {"Physique", &Card::Physique},
  }};

  RoleUILevelUp() = default;
  RoleUILevelUp(const RoleUILevelUp& other) : Cloneable(other) {}

  void CacheCompnents(std::shared_ptr<RoleUIShareData> data) override;
  void OpenWindow() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void CloseWindow() override;
  void refreshSelf(Values value) override;
  void OnChangeHeroShow(std::shared_ptr<Card> card) override;
  void Fill(bool isChangeRole) override;

  void SetLevelUpInfo(bool isChangeRole);
  void SetLevelUpExp(bool isChangeRole);
  void SetLevelUpBasicAttribute();
  void SetLevelUpSecondaryAttribute();
  void SetTag();
  // (Re)wire the buttons for a hero (captured now), replacing earlier clicks.
  void PressAddCardEXP(engine::Transform* trans, std::shared_ptr<Card> card);
  void ClickAutoAddCardEXP(engine::Transform* trans, std::shared_ptr<Card> card);
  // The presses, each through its check list.
  void OnPressAddCardEXP(const std::shared_ptr<Card>& card);
  void OnClickAutoAddCardEXP(const std::shared_ptr<Card>& card);
  // A copy of the hero in cacheCard.
  void SetCacheCard(const std::shared_ptr<Card>& info);
  void CheckRoleLevelUpData();
  void DelayUpdateLevel();
  void ShowHaveTheSameTagCards(engine::SceneObject* go, Value param);
  void ShowDetail(engine::SceneObject* go, Value param);

  // Bus handlers.
  void onAddCardExpByExpPoolResult(Values values);
  void onPlayerDataGot(Values values);

  // A secondary value as shown: value / 100 in the shortest form, then "%".
  [[nodiscard]] static std::string PercentText(int32_t value);
  // The breakthrough cap of a hero (cardupgrade UnlockLevel at its UpgradeLevel); none, logged,
  // without a row or with a text that is no integer.
  [[nodiscard]] static std::optional<int32_t> BreakthroughCap(const Card& card);

  [[nodiscard]] bool LevelUpSuccess() const { return mLevelUpSuccess; }
  [[nodiscard]] const std::shared_ptr<Card>& CacheCard() const { return cacheCard; }

 protected:
  void OnDestroyed() override;

 private:
  engine::Transform* Under(std::string_view path) const;
  // The shown hero; null when there is none.
  [[nodiscard]] const std::shared_ptr<Card>& Hero() const;
  void OpenGemExchange();

  UIHelper m_uiHelper;
  bool mLevelUpSuccess = false;
  std::shared_ptr<Card> cacheCard;
  engine::Ref<engine::Transform> mBar, mCurLevel, mExpText, mPoolText, mLevelUp, mAutoLevelUp, mDetailPanel,
      mAttributeItem, mBtnDetail, mTagContent, mTagTemp, mLevelUpEffect;
};

}  // namespace yarv
