#pragma once
// The script-driven loop lists: LoopListInit builds a LoopListGrid of LoopListItem cells over
// the entries "0" .. "count - 1"; each cell announces the entry it shows with
// EEventKey::OnSetLoopListItem [cell transform, kind name, index] and the panel script fills it.
// Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class LoopListGrid;

// The cell renderer of script-built lists.
class LoopListItem : public engine::Cloneable<LoopListItem, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "LoopListItem";

  int32_t mIndex = 0;
  EnumCenter::LoopListType mType = EnumCenter::LoopListType::Invalid;

  LoopListItem() = default;
  LoopListItem(const LoopListItem& other) : Cloneable(other) {}

  void Awake() override;
  // Entry 0 as a decimal index, entry 1 as a kind name; anything else is logged and ignored.
  void OnSetData(const std::vector<Value>& datas) override;
  using BaseLoopListItem::SetData;
  void SetData(int32_t index, EnumCenter::LoopListType type);
};

class LoopListInit : public engine::Cloneable<LoopListInit, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "LoopListInit";

  engine::Ref<engine::SceneObject> mScrollRectObj;
  engine::Ref<engine::SceneObject> mItem;
  engine::Ref<LoopListGrid> mLoopListGrid;
  int32_t mItemCount = 0;
  EnumCenter::LoopListType mLoopType = EnumCenter::LoopListType::Invalid;
  engine::Vec3 mBeginPos;
  bool mIsInit = true;

  LoopListInit() = default;
  LoopListInit(const LoopListInit& other) : Cloneable(other) {}

  // Does nothing.
  void Init() override;
  // Hides every cell of the kind; with a positive count, puts the content back at its first
  // position and builds the list (Show).
  void Init(engine::SceneObject* rectTrans, engine::SceneObject* content, engine::SceneObject* item, int32_t count,
            EnumCenter::LoopListType type);
  // Replaces the grid on the scroll view's object and binds the entries.
  void Show();
};

}  // namespace yarv
