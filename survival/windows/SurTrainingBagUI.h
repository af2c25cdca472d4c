#pragma once
// The run's bag (window "SurTrainingBagUI"): a grid of the bag's equipment items and one of its
// relics, the six equipment slots, and a details panel of the selected item with an equip or
// an unequip button. An item is worn by the equip button (the first free slot), by a tap on an
// empty slot, by the replace button of the item tips (EEventKey::SurvivalTrainBagEquipTipsClick)
// or by dropping a drag carrier (STItemDrag) on a slot; every equip and unequip goes to the
// survival-training manager, and the window redraws on its reply (SurvivalTrainBagEquipSuc with
// the reply). The client sends whatever item is selected: the server decides what may be worn.
//
// Every opening builds both grids afresh: the cells of an earlier opening go back to the grids'
// buffers and the old selection is dropped, so a window kept in memory shows the bag as it is.
// Main thread only.
//
// Template children: "ScrollRect/Viewport/Grid", "ScrollRect/Item" (the bag cell template,
// hidden at set-up), "ScrollRect/NotItemTex", "ScrollRectPassive/Viewport/Grid", "Itemdes",
// "ItemInfoPanel" with "Item/Icon", "Item/Quality", "Item/title/name", "desc", "btnEquip",
// "btnRemoveEquip"; "Equips/Equip1" to "Equips/Equip6" (slot p is "Equip" p + 1, each with
// "icon"); "closeBtn". A bag cell has "Icon", "Quality", "Count", "Debris", "RedDot", "ssr",
// "EquipMark" and "Select/Select".

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "heroes/Item.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

namespace YarvGame::UI {

// A bag cell: one item of the bag (or none, an empty cell).
class STBagUIItem : public engine::Cloneable<STBagUIItem>, public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.STBagUIItem";

  STBagUIItem() = default;
  // A copy holds no item and finds its own children at its first fill.
  STBagUIItem(const STBagUIItem& other) : Cloneable(other) {}

  // Gives back the previous images, keeps `data`, shows the cell and draws it (null: an empty
  // cell with the default frame).
  void SetSTBagItemInfo(const std::shared_ptr<Item>& data);
  // False without an item; otherwise whether its Index is `index`, which the selection mark
  // shows; the worn mark is drawn again.
  bool SetSelect(int32_t index);
  [[nodiscard]] std::shared_ptr<Item> GetItemInfo() const { return m_CurInfo; }
  // With an item: SurvivalTrainBagItemClick [Index], then the cell selects itself.
  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  void OnDestroyed() override;

 private:
  std::shared_ptr<Item> m_CurInfo;
  UIHelper m_uiHelper;
};

// One of the six equipment slots.
class STBagEquipItem : public engine::Cloneable<STBagEquipItem>, public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.STBagEquipItem";

  int32_t m_pos = 0;
  int32_t m_index = -1;
  std::shared_ptr<Item> m_itemInfo;

  STBagEquipItem() = default;
  STBagEquipItem(const STBagEquipItem& other) : Cloneable(other), m_pos(other.m_pos) {}

  // Slot `pos` with the bag item of index `index` (none when the bag has no such item).
  void OnSetSTBagItemInfo(int32_t index, int32_t pos);
  // The slot with `info` (null: empty): the press tips with remove and replace for a worn item,
  // the drop target and the carrier of the worn item (STItemDrag) on the icon or the slot.
  void OnSetSTBagItemInfo(const std::shared_ptr<Item>& info);
  // Only on an empty slot: SurvivalTrainBagEquipClick [none, m_pos].
  void OnPointerClick(const engine::PointerEventData& data) override;
  [[nodiscard]] engine::Transform* Icon() const { return icon.get(); }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::Ref<engine::Transform> icon;
  UIHelper m_uiHelper;
};

// Drag and drop of an item onto a slot. A movable carrier (isEquipOn false, index an item's bag
// index) follows the pointer above the lists and, dropped on an object that carries an
// STItemDrag with a slot (pos not -1), asks for that item in that slot ("Has been equipped!"
// when it is worn already); it always returns to its place. Slots carry the component as drop
// targets with isEquipOn true, so a worn item never moves. The event system's own threshold
// decides when a drag begins.
class STItemDrag : public engine::Cloneable<STItemDrag>,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.STItemDrag";
  // How far up the carrier is lifted while dragged.
  static constexpr int kLiftAncestors = 4;

  bool isEquipOn = false;
  int32_t pos = -1;
  int32_t index = -1;
  // Recorded when the component is created.
  size_t SiblingIndex = 0;
  engine::Ref<engine::Transform> oldParent;
  engine::Vec3 oldPosition;
  engine::Ref<engine::CanvasGroup> cg;
  engine::Ref<engine::RectTransform> rt;
  engine::Vec3 newPosition;

  STItemDrag() = default;
  STItemDrag(const STItemDrag& other)
      : Cloneable(other), isEquipOn(other.isEquipOn), pos(other.pos), index(other.index) {}

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 protected:
  void OnCreate() override;

 private:
  [[nodiscard]] bool Movable() const { return index != -1 && !isEquipOn; }
};

}  // namespace YarvGame::UI

namespace SurvivalTraining {

class SurTrainingBagUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingBagUI";
  static constexpr std::string_view kWindowName = "SurTrainingBagUI";
  static constexpr int32_t kSlots = 6;
  static constexpr int32_t kMinEquipCells = 12;
  static constexpr int32_t kMinRelicCells = 8;
  static constexpr std::string_view kWornNotice = "Has been equipped!";
  static constexpr std::string_view kWornNoticeTips = "Has been equiped!";

  // The cells for n items: n + 4 - (n mod 4), at least `least`.
  [[nodiscard]] static int32_t CellCount(int32_t n, int32_t least);

  void OpenWindow(Values args) override;
  void CloseWindow() override;

  // The grids' fill: the cell's bag-cell component (added when missing) draws `item`.
  void SetBagItem(engine::Transform* cell, Value item);
  void OnClickEquipBtn();
  void OnClickEquipRemoveBtn();
  void OnClickBagItem(Values values);
  void OnClickEquipItem(Values values);
  void OnClickEquipTipsReplace(Values values);
  void OnEquipSuc(Values values);
  void FirstCreateGrid();
  void RefreshBag();
  void RefreshSelectedItem();

  // --- state ---
  int32_t m_curselectindex = -1;
  std::shared_ptr<Item> m_curItem;
  bool isInit = false;
  UIHelper m_uiHelper;
  [[nodiscard]] engine::Transform* EquipGrid() const { return mBagScrollGrid.get(); }
  [[nodiscard]] engine::Transform* RelicGrid() const { return mBagPassiveScrollGrid.get(); }
  // Slot p (0 .. 5), or null.
  [[nodiscard]] engine::Transform* Slot(int32_t p) const;

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void SetUp();
  // The active cells of a grid that carry a bag-cell component.
  static std::vector<YarvGame::UI::STBagUIItem*> CellsOf(engine::Transform* grid);
  void FillGrid(engine::Transform* grid, const std::vector<std::shared_ptr<Item>>& items, int32_t least);
  void Equip(int32_t slot, std::string_view wornNotice);

  engine::Ref<engine::Transform> mBagScrollGrid, mBagPassiveScrollGrid, mBagScrollViewport, mBagItemTempelte,
      mBagNotItemTex, labItemDes, SelectedItemIcon, SelectedItemIconQuality, SelectedItemName, SelectedItemDesc,
      btnEquipSelectItem, btnEquipRemove, heroImage, heroName, heroSubName, roleDes;
  std::vector<engine::Ref<engine::Transform>> m_lisEquips;
  bool m_registered = false;
};

}  // namespace SurvivalTraining
}  // namespace yarv
