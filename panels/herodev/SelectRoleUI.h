#pragma once
// The handbook panel (window "SelectRoleUI"), opened with [none, kind]: every entry of the hero
// (kind 0, `handbookcards`), giant (kind 1, `handbookgoruns`) or special-equipment (kind 2, the
// suits of `itemsuit`) handbook in a recycling list, filtered by a row of type toggles, behind
// the blank cells of `handbookblack` (row 1, 2 or 3 by kind).
//
// Heroes and giants are classed by ownership into HandBookManager's lists (the handbook module,
// filled while the panel is open and destroyed when it closes): not owned with enough fragments
// in the bag (CanCompose), in the dungeon team (InTeam, heroes only), owned otherwise
// (OtherHave), not owned and short of fragments (UnActive); the list shows them in that order,
// each class by `Qualifications` highest first (stable for equal keys), the team by quality and
// then battle point. A cell's assemble button sends EEventKey::CardCombine under the input mask
// "CardCombine"; a success toasts Description 128, rebuilds the filter shown 0.5 s later
// (unscaled) and opens "CardDrawGetUI" once no hero record is awaited (polled each frame); a
// record still awaited after kCardInfoWait (unscaled) ends the wait, logged, without the panel.
//
// Special-equipment suits come from a cache of suit ids by part quality (11, 6, 2, 1, 0, and -1
// for all of them in that order), built the first time a panel is created and shared by every
// panel of the process.
//
// Data that breaks the tables' contract is left out with a logged error naming the table and id:
// a handbook id without a `cards` row, a missing `cardcombines` row for an entry that is not
// owned, a `Combine` cell that is not two whole numbers, a suit part quality outside the five.
//
// Children: "topToggleGroup/toggleGroup" (the type toggles, each with a child "light"; "toggle5"
// hidden for kind 2), "logicNode/heroList" (the list) with the cell templates "heroItem" and
// "speItem", "logicNode/infos/changeArray" (team overview), "logicNode/infos/title" with "Text"
// (the collected count), "logicNode/infos/getCards" with "RedDot" (card draw). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "heroes/HandBookManager.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv::YarvGame::UI {

class SelectRoleUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.SelectRoleUI";
  static constexpr std::string_view kWindowName = "SelectRoleUI";
  static constexpr std::string_view kHeader = "Cards Collected: {0}/{1}";
  static constexpr std::string_view kCombineMask = "CardCombine";
  static constexpr std::string_view kGorunTeamMask = "RequireGorunTeam";
  static constexpr int32_t kHeroTitle = 264;
  static constexpr int32_t kGorunTitle = 265;
  static constexpr int32_t kSpecialEquipTitle = 266;
  static constexpr int32_t kCombineToast = 128;
  static constexpr float kRebuildDelay = 0.5f;
  // The longest wait, in seconds of unscaled time, for the hero records an assembly awaits.
  static constexpr float kCardInfoWait = 10.0f;
  // The part qualities of the suit cache, in the order the list of -1 joins them.
  static constexpr int32_t kSuitQualities[] = {11, 6, 2, 1, 0};

  using OwnType = HandBookManager::OwnType;
  using IdList = std::vector<int32_t>;

  // What assembling a handbook entry takes.
  struct CombineNeed {
    int32_t item = 0;
    int32_t count = 0;
  };
  // The fragment item and count of the id's `cardcombines` row; none (logged, naming the table
  // and the id) without a row or when its Combine cell is not two whole numbers.
  [[nodiscard]] static std::optional<CombineNeed> ReadCombine(int32_t id);
  // The `cards` row's Qualifications of an id; none without a row.
  [[nodiscard]] static std::optional<int32_t> QualityOf(int32_t id);
  // The blank cells behind a kind's entries (`handbookblack` row kind + 1); 0 (logged) without
  // that row.
  [[nodiscard]] static int32_t BlankCount(int32_t kind);

  // Builds the suit cache when it is not built yet; later calls change nothing.
  static void BuildSpecialEquipCache();
  // The suits of a special-equipment type index 0 to 5 (qualities -1, 11, 6, 2, 1, 0); empty for
  // another index or before the cache is built.
  [[nodiscard]] static IdList GetSpecialEquipWithType(int32_t type);
  // The cache: quality key -> suit ids; empty before it is built.
  [[nodiscard]] static const std::map<int32_t, IdList>& SpecialEquipCache() { return m_cachedSpecialEquipByQuality; }
  [[nodiscard]] static bool SpecialEquipCached() { return m_cached; }

  void OpenWindow(Values args) override;
  // Base close, the pending rebuild and the giant-team wait dropped, then the handbook module
  // destroyed.
  void CloseWindow() override;

  // The title notice, the card-draw dot and, while the panel is active, the classification and
  // the header; the list is rebuilt only after a successful assembly.
  void RefreshData();
  // Classes the handbook entries of the kind (not for kind 2).
  void InitData();
  // The toggle row's callback: a 1-based position (0 stays 0).
  void SelectType(int32_t position);
  void SetHeroList(int32_t type);
  void SetSpecialEquipList(int32_t type);
  // The list's fill of a special-equipment cell: a suit, or the card back past the last suit.
  void SetSpecialEquipItem(engine::Transform* cell, int32_t index);

  // Button and bus handlers.
  void OnClickChangeArray(engine::SceneObject* go, Value param);
  void OnClickGetCards(engine::SceneObject* go, Value param);
  void OnChangeTeamSlotIndex(Values values);
  void OnTeamSlotInfoGot(Values values);
  void OnSetGorunTeam(Values values);
  void OnCardCombineResult(Values values);
  void OnGorunTeamGot(Values values);

  [[nodiscard]] LoopVerticalScrollRect* List() const { return m_list.get(); }
  [[nodiscard]] bool WaitingForGorunTeam() const { return m_waitGorunTeam; }

  // The suit cache of the process and whether it is built.
  static inline std::map<int32_t, IdList> m_cachedSpecialEquipByQuality;
  static inline bool m_cached = false;

  int32_t roleCardType = -1;
  int32_t titleNameId = kHeroTitle;
  int32_t mCurToggleIndex = 0;
  int32_t mTotalCardsNum = 0;
  IdList mCanComposeTab;
  IdList mUnactives;
  IdList mSpecialEquipList;
  bool isFirstOpen = true;
  bool m_forceUpdateUI = false;
  int32_t mShowCardId = -1;
  bool mShowIsShard = false;
  int32_t mShowCurCardDrawType = -1;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  // The class lists of a type filter into HandBookManager::mAllCard.
  void FillClassLists(HandBookManager& book, int32_t type);
  // The recycling list on "logicNode/heroList", once the tree's rectangles are attached (the
  // creation hook runs before the children's components are).
  void BuildList();
  // The list on `cellTemplate` with `total` rows: cells of another template are dropped first.
  void RebuildList(engine::Transform* cellTemplate, int32_t total, LoopVerticalScrollRect::FillCall fill);
  void StopWaitingForGorunTeam();
  void ShowToggleLights();

  engine::Ref<engine::Transform> mToggleGroup, mToggle5, mHeroList, mHeroItem, mSpeItem, mChangeArray, mTitle,
      mTitleText, mGetCards, mRedDot;
  engine::Ref<LoopVerticalScrollRect> m_list;
  engine::Ref<engine::Transform> m_listTemplate;
  bool m_registered = false;
  bool m_waitGorunTeam = false;
};

}  // namespace yarv::YarvGame::UI
