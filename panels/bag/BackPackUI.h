#pragma once
// The backpack panel (window "BackPackUI"): the bag's items under four tabs in a recycling list
// of item cells, and the selected item in a detail column with up to four actions (use, sell,
// where to get it, preview of a box's contents). Use and sale happen in the script panels
// "BackpackUseUI" and "BackpackSellUI"; the panel follows their report EEventKey_OnRefreshUseItemData
// [bag slot, amount left] and rebuilds its tab 0.01 s later on unscaled time (cancelled when it
// closes).
//
// Tabs (1-based, as the toggle group numbers them): 1 every type, 2 fragments, 3 materials, 4
// consumables and usable consumables; equipment and items not in the bag never show. The list is
// the bag cache's sorted list, filtered in order; every rebuild selects its first row. The `bag`
// row's Operation of an item decides its actions and its cell's red dot (ActionsOf).
//
// One live panel: its creation stores it for GetInstance(), through which the cells reach the
// list and the selection. Main thread only.
//
// Template children under "Panel/bg": "ToggleGroup" (the tab toggles); "ScrollRect" (the list)
// with "Viewport", "Viewport/Grid" (the content), "Viewport/Item" (the cell template: "Icon",
// "Quality", "Count", "Debris", "RedDot", "ssr", "Select/Select") and "NotItemTex"; "Right" with
// "TitleText", "HaveNum/Text", "TextScrollRect/Mask/Content/DescTex", "Item/Quality", "Item/Icon",
// "Item/Effect", "Item/Debris", "UseBut", "SellBut", "SourceBut", "PreviewBut".

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "heroes/Item.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

class BackPackUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "BackPackUI";
  static constexpr std::string_view kWindowName = "BackPackUI";
  static constexpr std::string_view kUseName = "BackpackUseUI";
  static constexpr std::string_view kSellName = "BackpackSellUI";
  static constexpr std::string_view kSourceName = "PropsGetUI";
  // The toast of an action without a selection.
  static constexpr int32_t kNoSelectionText = 178;
  static constexpr float kRefreshDelay = 0.01f;

  using ItemPtr = std::shared_ptr<Item>;

  // What an item's Operation allows: each button shown or hidden (none: left as it is), whether
  // the amount line shows the unlock level, and the cell's red dot.
  struct Actions {
    std::optional<bool> use, sell, source, preview;
    bool unlockLine = false;
    bool redDot = false;
  };
  // The Operation of the item's `bag` row; none (logged with the id and "_Error") without one.
  [[nodiscard]] static std::optional<int32_t> OperationOf(int32_t itemId);
  // The actions of an Operation (none: no `bag` row) for a player of `level` with those flags.
  [[nodiscard]] static Actions ActionsOf(std::optional<int32_t> operation, int32_t level, int32_t levelLimitation,
                                         bool haveMultiexp, bool havePerfectInfo);
  // The item types of a tab 1 to 4 ({-1 as IMT_Unknown} for every type); empty for another tab.
  [[nodiscard]] static std::vector<Item::Type> TypesOfTab(int32_t index);

  // The live panel, or null.
  static BackPackUI* GetInstance();

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  void Init();
  void OnChangeBackpack(int32_t index);
  void ChangeBackpack(const std::vector<Item::Type>& types);
  void UseBackpack(engine::SceneObject* go, Value param);
  void SellBackpack(engine::SceneObject* go, Value param);
  void SourceBackpack(engine::SceneObject* go, Value param);
  void PreviewBackpack(engine::SceneObject* go, Value param);
  void OnRefreshUseItemData(Values values);
  void OnDelayRefreshBagData();

  // A cell shows row `index` (a row beyond the list shows an empty frame).
  void OnSetBagItemInfo(int32_t index, engine::Transform* item);
  // Selects row `index` shown by `item`: nothing when it is selected already or beyond the list.
  void OnSetCurSelectItem(int32_t index, engine::Transform* item);
  void SetRightInfo(const Item& data);

  [[nodiscard]] const std::vector<ItemPtr>& CurBagItems() const { return mCurBagItems; }
  [[nodiscard]] int32_t CurToggleIndex() const { return mCurToggleIndex; }
  [[nodiscard]] int32_t CurSelectIndex() const { return mCurSelectItemToggleIndex; }
  [[nodiscard]] const ItemPtr& CurSelectItemData() const { return mCurSelectItemData; }
  [[nodiscard]] LoopVerticalScrollRect* List() const { return m_list.get(); }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  // The selection's item and row, or a toast of kNoSelectionText and false.
  bool HasSelection();
  // The recycling list on "ScrollRect", once the tree's rectangles are attached (the creation
  // hook runs before the children's components are).
  void BuildList();
  void SetScrollable(bool on);
  ItemPtr FindReported(int32_t index);

  bool m_inited = false;
  engine::Ref<engine::Transform> mPanel;
  engine::Ref<engine::Transform> mToggleGroup;
  engine::Ref<engine::Transform> mBagScrollRect;
  engine::Ref<engine::Transform> mBagScrollViewport;
  engine::Ref<engine::Transform> mBagScrollGrid;
  engine::Ref<engine::Transform> mBagItemTemplate;
  engine::Ref<engine::Transform> mBagNotItemTex;
  engine::Ref<engine::Transform> mRightPanel;
  engine::Ref<engine::Transform> mDetNameTex;
  engine::Ref<engine::Transform> mDetNumTex;
  engine::Ref<engine::Transform> mDetDescTex;
  engine::Ref<engine::Transform> mDetQuality;
  engine::Ref<engine::Transform> mDetIcon;
  engine::Ref<engine::Transform> mDetEffect;
  engine::Ref<engine::Transform> mDetDebris;
  engine::Ref<engine::Transform> mUseBut;
  engine::Ref<engine::Transform> mSellBut;
  engine::Ref<engine::Transform> mSourceBut;
  engine::Ref<engine::Transform> mPreviewBut;
  engine::Ref<LoopVerticalScrollRect> m_list;

  std::vector<ItemPtr> mCurBagItems;
  int32_t mCurToggleIndex = -1;
  int32_t mCurSelectItemToggleIndex = -1;
  ItemPtr mCurSelectItemData;
  engine::Ref<engine::Transform> mCurSelectItem;
  UIHelper m_uiHelper;
};

// A cell of the backpack's list: shows the row the list gives it and selects it when clicked.
// It releases its images before every fill and when it is destroyed.
class BackPackUIItem : public engine::Cloneable<BackPackUIItem>, public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "BackPackUIItem";

  int32_t m_index = -1;
  UIHelper m_uiHelper;

  BackPackUIItem() = default;
  BackPackUIItem(const BackPackUIItem& other) : Cloneable(other) {}

  void OnPointerClick(const engine::PointerEventData& eventData) override;
  virtual void ScrollCellIndex(int32_t _idx);

 protected:
  void OnDestroyed() override;
};

}  // namespace yarv
