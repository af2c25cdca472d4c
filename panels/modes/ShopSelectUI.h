#pragma once
// The shop selection (window "ShopSelectUI"): one fixed entry per shop, open or locked at the
// player's level, each open entry's two buttons opening the shop panel "ShopUI" with [none, the
// shop number], and two arrows paging the list's scroll bar by one entry's share. The entries
// are prepared once, when the panel is created, with the player's level of that moment; a
// reopened cached panel shows them as they were. The creation hook runs before the children's
// components are attached, so the prepared texts and visibility are put on the entries at the
// start step or the first opening, whichever comes first. The panel registers no bus key. Main
// thread only.
//
// Template children: "AllPanel/ScrollRect" (the scroll view) with "Scrollbar" (a scroll bar) and
// "Mask/Grid" (child i, from 1, is shop i: "Title/Text", "open" with the buttons
// "open/Mask/But" and "open/Mask/MaxBut", and "Mask" with the text "Mask/Explain");
// "AllPanel/Left" and "AllPanel/Right" (the arrows).
//
// Shops: 1 "SOFT_Shop" title 75, 2 "SOFT_Guild" 77, 3 "SOFT_Shop" 440, 4 "SOFT_EndlessTower" 78,
// 5 "SOFT_Arena" 76 (description ids; the feature's open level applies); any other number is
// always open and titled with the description of id -1. A locked entry shows the description 3
// as its title and the description 4 followed by the open level as its explanation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class ShopSelectUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "ShopSelectUI";
  static constexpr std::string_view kWindowName = "ShopSelectUI";
  static constexpr std::string_view kShopWindow = "ShopUI";
  static constexpr int32_t kLockedTitleText = 3;
  static constexpr int32_t kOpenLevelText = 4;

  // Finds the children and prepares every entry (its state, and the clicks of its buttons); once.
  void Init();
  // The base's, then the prepared entries are shown (once).
  void OpenWindow(Values args) override;
  // Whether shop `index` is open at the player's level (no player record: level 0); `explain`
  // becomes the description 4 followed by the shop's open level.
  bool GetHideShopNmae(int32_t index, std::string& explain);
  // The title of open shop `index`.
  std::string GetCurShopName(int32_t index);

  // Click callbacks; `param` is the shop number (must read as an integer, else logged and
  // nothing opens).
  void OnOpenShopUI(engine::SceneObject* go, Value param);
  // Back and forward by mRatio, only while the bar is above 0 (back) or below 1 (forward).
  void OnLeftChangePage(engine::SceneObject* go, Value param);
  void OnRightChangePage(engine::SceneObject* go, Value param);

  // The page step: 1 divided by the number of entries (0 without entries).
  float mRatio = 0;

  [[nodiscard]] engine::Transform* ScrollBar() const { return mScrollbar.get(); }
  [[nodiscard]] engine::Transform* Grid() const { return mScrollGrid.get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  struct EntryView {
    engine::Ref<engine::Transform> entry;
    bool open = true;
    std::string explain;
    std::string title;
  };
  void PrepareEntry(engine::Transform* entry, int32_t index);
  // Puts the prepared states on the entries; once.
  void ShowEntries();

  bool m_inited = false;
  bool m_shown = false;
  std::vector<EntryView> m_entries;
  engine::Ref<engine::Transform> mScrollRect;
  engine::Ref<engine::Transform> mScrollbar;
  engine::Ref<engine::Transform> mScrollGrid;
  engine::Ref<engine::Transform> mLeftBut;
  engine::Ref<engine::Transform> mRightBut;
};

// The cell of a box-choice list: the recycling list gives it its row; the script layer draws it.
class BoxChooseUIItem : public engine::Cloneable<BoxChooseUIItem>, public engine::IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "BoxChooseUIItem";

  bool m_init = false;
  int32_t m_index = 0;

  BoxChooseUIItem() = default;
  BoxChooseUIItem(const BoxChooseUIItem& other) : Cloneable(other) {}

  // Sets m_init; the creation hook calls it.
  void Init();
  // Does nothing.
  void OnPointerClick(const engine::PointerEventData& eventData) override;
  // Keeps the row, then Init.
  virtual void ScrollCellIndex(int32_t _idx);

 protected:
  void OnCreate() override;
};

}  // namespace yarv
