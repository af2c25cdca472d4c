#pragma once
// The hero-giant binding panel (window "GorunInheritUI"): a hero tab listing every owned hero with
// its giant partner and a giant tab listing every owned giant with its hero partner, each a
// recycling list of pair rows, and for the selected row the two portraits, what the binding gives
// (the giant's attributes for the hero, the hero's scaled by server parameters for the giant) and
// the giant's binding skill. The plus image of an unbound row opens "GorunInheritSelectUI" with
// [card]; the close button of a bound row unbinds it (EEventKey::CS_SendBindingIndexPair
// [index, -1]) and asks for both cards again. A binding reported by the selection panel
// (EEventKey::GorunInheritSelectToGorunInherit) opens "BindingSuccessedUI".
//
// The lists are snapshots of the hero cache's lists holding the same Card objects, so partner
// indexes written here are seen everywhere; the local writes are provisional: the refetched
// cards replace them. "Bound" means a partner index other than -1. A partner index that names no
// owned card draws and details the row as unbound. The panel always opens on the hero tab with
// row 0, unless its first argument is the index of an owned card, whose tab and row it selects.
//
// Children: "left/panelgroup" (toggles "role" and "gorun", each with "RedDot"), "left/rolelist" and
// "left/gorunlist" (lists, each with "Viewport", "Viewport/Content", "Viewport/pairs" and the row
// template "Viewport/Item"), "right/rolevalues" (with "soldieraddition/Viewport/Content/<row>/value",
// "gorunaddition/Viewport/Content/<row>/value" and "valuename", "skill" with "icon" and "name",
// "noskill"), "nobinding", "heroItem", "heroItem2". Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "panels/herodev/BindingSuccessedUI.h"
#include "session/SystemConfig.h"
#include "tables/SkillTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

// On every list row: the row's own card index and its row number.
class GorunInheritPairsInfo : public engine::Cloneable<GorunInheritPairsInfo, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "GorunInheritPairsInfo";
  int32_t leftcardIndex = -1;
  int32_t loopIndex = -1;
  GorunInheritPairsInfo() = default;
  GorunInheritPairsInfo(const GorunInheritPairsInfo& other) : Cloneable(other) {}
};

class GorunInheritUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "GorunInheritUI";
  static constexpr std::string_view kWindowName = "GorunInheritUI";
  static constexpr std::string_view kSelectName = "GorunInheritSelectUI";
  static constexpr std::string_view kSuccessName = "BindingSuccessedUI";
  static constexpr std::string_view kSkillTipName = "SkillTip";
  static constexpr std::string_view kPlusImage = "ui/Common/jiahao2";
  static constexpr int32_t kNoHeroText = 431;
  static constexpr int32_t kNoGiantText = 432;
  static constexpr float kScrollSpeed = 1000;

  using CardList = std::vector<std::shared_ptr<Card>>;
  using Param = YarvGame::SystemConfig::ESystemParsType;

  // The click parameter of the binding skill's icon.
  struct SkillPair {
    static constexpr std::string_view kTypeName = "GorunInheritUI.SkillPair";
    std::shared_ptr<DataBase::CombineSkillConfig> config;
    engine::Ref<engine::Transform> obj;
  };

  // One row of the two addition columns: its name under Content, the card value it shows, and the
  // giant side's parameter (none for the plain rows).
  struct AdditionRow {
    std::string_view row;
    int32_t (Card::*value)() const;
    int32_t param;  // an ESystemParsType, or -1
  };
  static const std::array<AdditionRow, 16>& AdditionRows();

  // The latest instance, or null.
  static GorunInheritUI* GetInstance();

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Refresh() override;

  // Tab switch by the toggle's 1-based position (0 also the hero tab).
  void PanelType(int32_t t);
  void SetAddition(int32_t row, bool isRole);
  // The owned card of that index (heroes first, then giants); null for -1 or none.
  [[nodiscard]] static std::shared_ptr<Card> SerachIndexForCard(int32_t index);
  // Sets the partner index of the first owned card of that index; nothing for -1.
  static void SerachIndexForCard(int32_t index, int32_t brotherIndex);
  // The local partner write: the former partners of a and b lose theirs, then a and b pair.
  static void ResetBrotherIndex(int32_t a, int32_t b);
  void ResetPairRight(int32_t index);
  // Switches to the card's tab; the card's place in it raised to at least 1, or 0 when absent.
  int32_t FindCell(int32_t id);
  void CloseSelectLogo();
  [[nodiscard]] static int32_t SearchInInteamcards(const Card& card, const CardList& team);
  // The selection sort of a tab (partner, team, quality, battle point, name from last to first).
  void SortOwnCards(CardList& cards, bool isRole);
  void SetPanelRedDot();
  void ReSetPairsViewportRedDot();
  void SetRolePairsViewport();
  void SetGorunPairsViewport();
  // The scaled value of a giant-addition row (see the Part's rule); the "valuename" beside the
  // label gets the "(+N%)" suffix once when the parameter is above 10000.
  static void SetGorunAddtionText(engine::Transform* label, int32_t value, int32_t param);

  // Row fills and selection.
  void SetRolePairsInfo(int32_t row, engine::Transform* item);
  void SetGorunPairsInfo(int32_t row, engine::Transform* item);
  void SelectRolePairs(int32_t row, engine::Transform* item);
  void SelectGorunPairs(int32_t row, engine::Transform* item);

  // Click handlers.
  void OpenSelectUI(engine::SceneObject* go, Value card);
  void RemoveBinding(engine::SceneObject* go, Value index);
  void ShowSkillTips(engine::SceneObject* go, Value pair);

  // Bus handlers.
  void OnBindingSuccess(Values values);
  void OnCardRefresh(Values values);

  [[nodiscard]] int32_t CurPanelIndex() const { return mCurPanelIndex; }
  [[nodiscard]] int32_t CurRoleIndex() const { return mCurRoleIndex; }
  [[nodiscard]] int32_t CurGorunIndex() const { return mCurGorunIndex; }
  [[nodiscard]] const CardList& OwnHeros() const { return mOwnHeros; }
  [[nodiscard]] const CardList& OwnGoruns() const { return mOwnGoruns; }
  [[nodiscard]] LoopVerticalScrollRect* List(bool role) const { return (role ? mRoleLoop : mGorunLoop).get(); }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void BuildLists();
  void FillPairs(int32_t row, engine::Transform* item, bool isRole);
  void FillRight(engine::Transform* item, const Card& card, bool isRole);
  // The row object of the current tab whose card index is `index`; null when none is built.
  engine::Transform* RowOf(int32_t index) const;
  void SelectRowObject(engine::Transform* item, bool isRole);
  [[nodiscard]] bool PartnerFree(bool isRole) const;
  engine::Transform* At(std::string_view path) const;

  int32_t mCurPanelIndex = 0;
  int32_t mCurRoleIndex = 0;
  int32_t mCurGorunIndex = 0;
  CardList mOwnHeros, mOwnGoruns;
  int32_t isBindingGorunNum = 0;
  int32_t isBindingRoleNum = 0;
  UIHelper m_uiHelper;
  engine::Ref<LoopVerticalScrollRect> loopVerticalScrollRect, mRoleLoop, mGorunLoop;
  engine::Ref<engine::Transform> mRoleList, mGorunList, mRoleContent, mGorunContent, mRolePairs, mGorunPairs,
      mRoleValues, mNoBinding, mHeroItem, mHeroItem2, mPanelGroup;
  bool m_registered = false;
};

// The rows of the two tabs: fill themselves for the list and select on a tap.
class GorunInheritUIRoleItem : public engine::Cloneable<GorunInheritUIRoleItem, GameMonoBehaviour>,
                               public engine::IPointerClickHandler,
                               public IScrollCellIndex {
 public:
  static constexpr std::string_view kTypeName = "GorunInheritUIRoleItem";
  int32_t m_index = -1;
  UIHelper m_uiHelper;
  GorunInheritUIRoleItem() = default;
  GorunInheritUIRoleItem(const GorunInheritUIRoleItem& other) : Cloneable(other) {}
  void ScrollCellIndex(int32_t idx) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;

 protected:
  void OnDestroyed() override;
};

class GorunInheritUIGorunItem : public engine::Cloneable<GorunInheritUIGorunItem, GameMonoBehaviour>,
                                public engine::IPointerClickHandler,
                                public IScrollCellIndex {
 public:
  static constexpr std::string_view kTypeName = "GorunInheritUIGorunItem";
  int32_t m_index = -1;
  UIHelper m_uiHelper;
  GorunInheritUIGorunItem() = default;
  GorunInheritUIGorunItem(const GorunInheritUIGorunItem& other) : Cloneable(other) {}
  void ScrollCellIndex(int32_t idx) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;

 protected:
  void OnDestroyed() override;
};

}  // namespace yarv
