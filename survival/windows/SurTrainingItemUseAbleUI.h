#pragma once
// The run's usable items (window "SurTrainingItemUseAbleUI") and the item atlas (window
// "SurTrainingItemAtlasUI"): a recycling grid of cells that fill themselves by list index
// (ScrollCellIndex) and a details panel of the chosen row. A usable-item cell opens the item
// tips with a use button (one piece through SurvivalTrainingManager::UseItem); the list is
// rebuilt whenever the cache reports changed items. The atlas lists every stitematlas row in
// table order, rows the player has not unlocked shown as an unknown item, and opens on its first
// row. Main thread only.
//
// Template children (both): "bg/ScrollRect" (the recycling list, added when missing) with
// "Viewport/Grid" (its content) and the cell template "bg/ScrollRect/Item"; "bg/ShowItem" with
// "qualitybg", "quality", "icon", "biaoti", "des"; "closeBtn". A cell has "Icon", "Quality",
// "Debris", "ssr", "suo" and "Select/Select".

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "heroes/Item.h"
#include "tables/DungeonTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

namespace SurvivalTraining {
class SurTrainingItemUseAbleUI;
}

namespace YarvGame::UI {

using STItemRow = DataBase::stitematlas::Row;

// What the two list cells share: their list index, row and selection mark.
class STListItemBase : public IScrollCellIndex, public engine::IPointerClickHandler {
 public:
  int32_t m_index = -1;
  STItemRow m_curInfo;
  // Shows the selection mark when m_index is `curSelectindex`; on a match the viewport gets a
  // particle mask and the result is true.
  bool SetSelect(int32_t curSelectindex, engine::Transform* viewport);

 protected:
  ~STListItemBase() = default;
  virtual engine::Transform* Self() = 0;
  // The corner badge of the row's id, hidden without a corner row (or when `allowed` is false).
  void SetCorner(UIHelper& helper, bool allowed);
};

class STUseableItem : public engine::Cloneable<STUseableItem>, public STListItemBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.STUseableItem";
  // The usable-item window set up last (the cells ask it for their rows); null when it is gone.
  static engine::Ref<SurvivalTraining::SurTrainingItemUseAbleUI>& parentui();

  STUseableItem() = default;
  STUseableItem(const STUseableItem& other) : Cloneable(other) {}

  void ScrollCellIndex(int32_t idx) override;
  void OnSetSTBagItemInfo(int32_t idx, engine::Transform* cell);
  // With a row: the window's ShowTips for this cell.
  void OnPointerClick(const engine::PointerEventData& data) override;
  [[nodiscard]] STItemRow DataConfig() const { return m_curInfo; }

 protected:
  engine::Transform* Self() override { return GetTransform(); }
  void OnDestroyed() override;

 private:
  UIHelper m_uiHelper;
};

class STAtlasItem : public engine::Cloneable<STAtlasItem>, public STListItemBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.STAtlasItem";

  STAtlasItem() = default;
  STAtlasItem(const STAtlasItem& other) : Cloneable(other) {}

  void ScrollCellIndex(int32_t idx) override;
  void OnSetSTBagItemInfo(int32_t idx, engine::Transform* cell);
  // SurvivalTrainAtlasItemClick [m_index, m_curInfo].
  void OnPointerClick(const engine::PointerEventData& data) override;
  [[nodiscard]] STItemRow DataConfig() const { return m_curInfo; }

 protected:
  engine::Transform* Self() override { return GetTransform(); }
  void OnDestroyed() override;

 private:
  UIHelper m_uiHelper;
};

// Every stitematlas row in table order (empty without the table).
std::vector<STItemRow> AtlasRows();

}  // namespace YarvGame::UI

namespace SurvivalTraining {

// What the two windows share: the widgets, the quality sprites and the details panel.
class STItemListWindow : public UIBase {
 public:
  static constexpr std::array<std::string_view, 5> qualityBgArray = {
      "ui/suvivaltraining/baidi", "ui/suvivaltraining/lvdi", "ui/suvivaltraining/landi", "ui/suvivaltraining/zidi",
      "ui/suvivaltraining/chengdi"};
  static constexpr std::array<std::string_view, 5> qualityArray = {
      "ui/suvivaltraining/baiguang", "ui/suvivaltraining/lvguang", "ui/suvivaltraining/languang",
      "ui/suvivaltraining/ziguang", "ui/suvivaltraining/chengguang"};
  static constexpr std::string_view kUnknownName = "Unknown";
  static constexpr std::string_view kUnknownDesc = "You don't know what it is, keep searching and you may find it.";
  static constexpr std::string_view kUnknownIcon = "ui/common/wenhao";

  // The quality class of a table quality: above 10 gives 4, 6 to 10 give 3, 2 to 5 give 2, 0
  // and 1 themselves (below 0 reads as 0).
  [[nodiscard]] static int32_t ChangeQuaTo(int32_t quality);

  void CloseWindow() override;

  int32_t m_curselectindex = 0;
  bool isInit = false;
  UIHelper m_uiHelper;

  [[nodiscard]] LoopVerticalScrollRect* List() const { return mAtlasScrollRect.get(); }
  [[nodiscard]] engine::Transform* Grid() const { return mAtlasScrollGrid.get(); }
  [[nodiscard]] engine::Transform* Viewport() const { return mAtlasScrollViewport.get(); }

 protected:
  // Once: the widgets, the list (its content, viewport and cell template, the cell component
  // `Cell` on the template).
  template <class Cell>
  void SetUpList();
  // The details of `row`: its name, description, icon and quality sprites when unlocked, else
  // the unknown item. Nothing for no row.
  void ShowRow(const YarvGame::UI::STItemRow& row);
  // The list with `count` cells, refilled from its first cell.
  void Refill(int32_t count);
  void WireClose(std::string_view window);

  engine::Ref<engine::Transform> mAtlasScrollGrid, mAtlasScrollViewport, quaBg, quality, icon, name, des;
  engine::Ref<LoopVerticalScrollRect> mAtlasScrollRect;
  bool m_registered = false;
};

class SurTrainingItemUseAbleUI : public STItemListWindow {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingItemUseAbleUI";
  static constexpr std::string_view kWindowName = "SurTrainingItemUseAbleUI";
  static constexpr int32_t kMinCells = 12;

  // 12 cells for up to 12 items, else n + 6 - (n mod 6).
  [[nodiscard]] static int32_t CellCount(int32_t n);

  void OpenWindow(Values args) override;
  // None outside m_listItems or for an item without a stuseableitem row.
  [[nodiscard]] YarvGame::UI::STItemRow GetItemDataByIndex(int32_t index) const;
  // Opens "ItemInfoUI" and fills it for the usable item in row `index`, with its use button.
  void ShowTips(engine::Transform* obj, int32_t index, const YarvGame::UI::STItemRow& config);
  void OnItemUse(Values values);
  void RefreshChooseInfo(Values values);
  void RefreshAllItem(Values values = {});
  void RefreshShow();
  void RefreshCurrentChooseInfo();

  std::vector<std::shared_ptr<Item>> m_listItems;

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void SetUp();
};

class SurTrainingItemAtlasUI : public STItemListWindow {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurTrainingItemAtlasUI";
  static constexpr std::string_view kWindowName = "SurTrainingItemAtlasUI";

  void OpenWindow(Values args) override;
  void RefreshChooseInfo(Values values);
  void RefreshShow();

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void SetUp();
};

}  // namespace SurvivalTraining
}  // namespace yarv
