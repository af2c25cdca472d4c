#pragma once
// The recycling loop grid: on a scroll view whose content carries a grid layout, only the
// visible rows plus one or two margin rows have cell objects; the layout's lead and trail
// padding stand in for the others. Cells come from UIItemPool by list kind and are bound again
// as the first visible row changes. Scripts build such lists through LoopListInit and fill each
// cell when its LoopListItem sends EEventKey::OnSetLoopListItem. Main thread only.
//
// Entries are compared by value (the script build's entries are distinct decimal texts).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class LoopListGrid : public engine::Cloneable<LoopListGrid> {
 public:
  static constexpr std::string_view kTypeName = "LoopListGrid";
  using LoopListType = EnumCenter::LoopListType;
  // Gets or adds the renderer of a cell object; empty: no renderer kind.
  using RenderKind = std::function<BaseLoopListItem*(engine::SceneObject*)>;

  bool mUseLoopItems = false;
  bool mUseClickEvent = true;
  bool mAutoSelectFirst = true;
  engine::Ref<engine::RectTransform> mGridCenter;
  std::vector<Value> mDatas;
  engine::Ref<engine::SceneObject> mItem;
  RenderKind mItemRenderType;
  std::vector<engine::Ref<BaseLoopListItem>> mItemList;
  engine::Ref<engine::LayoutGroup> mLayoutGroup;
  engine::RectOffset mGroupPadding;
  engine::Ref<engine::ScrollRect> mScrollRect;
  engine::Ref<engine::RectTransform> mRectTrans;
  engine::Ref<engine::ToggleGroup> mToggleGroup;
  Value mSelectedData;
  int32_t mSingleItemSpace = 0;
  int32_t mViewItemCount = 0;
  bool mIsVertical = true;
  int32_t mStartIndex = 0;
  LoopListType mLoopType = LoopListType::Invalid;
  int32_t mNormalToggleIndex = 0;
  bool m_inif = false;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mUseLoopItems", &LoopListGrid::mUseLoopItems),
                           engine::JsonField("mUseClickEvent", &LoopListGrid::mUseClickEvent),
                           engine::JsonField("mAutoSelectFirst", &LoopListGrid::mAutoSelectFirst));
  }

  LoopListGrid() = default;
  // A copy keeps the three flags; it sets itself up again.
  LoopListGrid(const LoopListGrid& other)
      : Cloneable(other), mUseLoopItems(other.mUseLoopItems), mUseClickEvent(other.mUseClickEvent),
        mAutoSelectFirst(other.mAutoSelectFirst) {}

  // The renderer kind of T; none unless T derives from BaseLoopListItem.
  template <class T>
  static RenderKind KindOf() {
    if constexpr (std::is_base_of_v<BaseLoopListItem, T>) {
      return [](engine::SceneObject* obj) -> BaseLoopListItem* {
        T* r = obj->GetComponent<T>();
        return r ? r : obj->AddComponent<T>();
      };
    } else {
      return {};
    }
  }

  // Stores the kind and the template (deactivated) and the renderer kind.
  void SetItemRender(engine::SceneObject* goItemRender, RenderKind itemRenderType, LoopListType loopType);
  [[nodiscard]] const std::vector<Value>& Data();
  // Binds a new entry array, with the default selection of the content's NewNeedNormalSelectItem.
  void set_Data(std::vector<Value> value);
  // Set-up, then the window and the bound slots.
  void RefreshView();
  // The scroll listener: `data` is the normalised position (x, y in 0..1; y 1 is the top).
  void OnDragScrollRect(engine::Vec2 data);
  // Both forget the bound renderers; the objects stay in the pool and the content.
  void ClearItemList();
  void Destroy();
  // Sends EEventKey::OnCurClickLoopListItem with [index, kind name, the bound cell or none, true].
  void SelectItem(Value renderData);
  // Every bound LoopListItem's toggle on exactly when it shows `index`; `value` is not used.
  void InitSetToggle(int32_t index, bool value);
  void SetToggle(int32_t index, bool value);
  void OnItemClick(const std::vector<Value>& datas);
  // Once; a failed set-up is logged and not tried again.
  void Init();

  [[nodiscard]] float ContentSpace();
  [[nodiscard]] float ViewSpace();
  [[nodiscard]] int32_t ConstraintCount();
  [[nodiscard]] int32_t DataCount();
  [[nodiscard]] int32_t CacheCount();
  [[nodiscard]] int32_t CacheUnitCount();
  [[nodiscard]] int32_t DataUnitCount();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void BindNew(int32_t slot, const Value& entry, engine::SceneObject* obj);
  engine::UIEvent<engine::Vec2>::Listener m_scrollListener;
};

}  // namespace yarv
