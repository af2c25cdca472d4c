#pragma once
// The hero picker drawer at the bottom of a scripted screen. Closed, it shows the heroes in a
// strip; opened, the body slides up to a grid with four sort buttons over a dark backdrop. The
// cells are copies of one "HeroItem" template made when the drawer's object is created; the
// drawer sets the template's cell options (red dot, cool-down mask and its length), so cells
// made later carry them. Each cell shows entry i of the role calculator's sorted list; the drawer
// gives the lists their length and keeps the sort. Scripts call every operation but the click
// handlers. Main thread only.
//
// Heights of the body: closed -440; open (n / 8) x 120 - 365 (integer division) for n heroes
// below 24, else -125. A new opening or closing stops the tweens of the one before.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

class HeroItem;

class RoleSelectPanel : public engine::Cloneable<RoleSelectPanel, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "RoleSelectPanel";
  using CardList = std::vector<std::shared_ptr<Card>>;
  using CardSortType = ClientRoleSyatemManeger::CardSortType;
  static constexpr std::string_view kCellTemplate = "HeroItem";
  static constexpr float kClosedHeight = -440;
  static constexpr float kRotateSeconds = 0.3f;
  static constexpr float kMoveSeconds = 0.5f;

  CardList mCardList;
  CardSortType recentSortType = CardSortType::Default;
  engine::Ref<LoopVerticalScrollRect> mScrollRectHorizontal, mScrollRectVertical;
  engine::Ref<engine::Transform> mHeroItem;

  RoleSelectPanel() = default;
  RoleSelectPanel(const RoleSelectPanel& other) : Cloneable(other) {}

  // The open height for `heroes` heroes.
  [[nodiscard]] static float OpenHeight(size_t heroes);

  // mCardList = list; a first argument parsed as an integer sets the template's red-dot option
  // (not 0: on); then InitScrollViewPanel. Without arguments the option stays.
  void OpenWindow(const CardList& list, Values args);
  void SetHeroItemCheckRedDot(bool check);
  void SetCoolDownMaskShow(bool needCoolDownMask, int32_t maxCoolDownTime);
  // Fills the strip's cells again with the entries they show.
  void RefreshHeroItem();
  // True while the strip is shown (the drawer is closed).
  [[nodiscard]] bool IsShowHorizontalCardsPanel();
  // Both lists' length from mCardList; the arrow opens; the strip shown from its first cell.
  void InitScrollViewPanel();
  void ShowCardsPanle(engine::SceneObject* go, Value param);
  void HideCardsPanle(engine::SceneObject* go, Value param);
  // Re-sorts with recentSortType and refills both lists.
  void SortCards();
  // A sort button: the new order in the grid only.
  void ChangeSort(engine::SceneObject* go, Value sortType);

  // The template's cell, or null when it did not load.
  [[nodiscard]] HeroItem* TemplateCell() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void FindLists();
  engine::Transform* Child(std::string_view path) const;
  void SetListsLength();
  void ShowStrip(bool strip);
  void StartTweens(float rotationZ, float height, void (RoleSelectPanel::*then)());
  void OnOpened();
  void OnClosed();
  int m_pendingTweens = 0;
  uint32_t m_tweenRun = 0;
};

}  // namespace yarv
