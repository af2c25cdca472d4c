#pragma once
// The carousel view: children copied from a template into its content, each carrying an
// EnhanceItem that fills it from one data value (see NewLayoutElement.h for the list contract).
// Cleared children wait hidden in one first-in first-out queue. Main thread only.

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

// One carousel child: its data callback, its value and its place in the carousel.
class EnhanceItem : public engine::Cloneable<EnhanceItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "EnhanceItem";
  // (the child's transform, its value); the value is valid only during the call.
  using DataSetting = engine::Delegate<engine::Transform*, Value>;

  DataSetting dataSetting;
  Value data;
  int32_t index = 0;

  EnhanceItem() = default;
  EnhanceItem(const EnhanceItem& other) : Cloneable(other) {}

  // Every call: the data callback with the child and its value, when there is one.
  void Init() override;
};

class EnhancelScrollView : public engine::Cloneable<EnhancelScrollView, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "EnhancelScrollView";
  using Children = std::vector<engine::Ref<engine::Transform>>;

  engine::Ref<engine::Transform> content;
  Children childItemList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  // The running carousel: the content is a grid with one fixed row of itemsPerPage cells, the
  // centre cell at index centerOffset and sideCount cells on each side of it.
  bool isRunning = false;
  int32_t itemsPerPage = 0;
  int32_t centerOffset = 0;
  int32_t sideCount = 0;

  EnhancelScrollView() = default;
  // A copy starts without children and stopped.
  EnhancelScrollView(const EnhancelScrollView& other) : Cloneable(other) {}

  // Once: the content is "Viewport/Content", else "Content", else the object itself.
  void Init() override;
  // The first child of the reuse queue, shown, else a copy of the template under the content;
  // it gets an EnhanceItem with (call, param) and its place, is named by its place ("0", "1",
  // ...), initialised (filled) and returned. A null template logs "this transform you want to
  // append is null"; null when no child can be had. The child lives until the widget destroys it.
  engine::Transform* AddChild(engine::Transform* childExampleItem, EnhanceItem::DataSetting call, Value param);
  // Stops the carousel and hides every child into the reuse queue.
  void Clear();
  // Starts the carousel over the active children: the content's grid (added when missing) gets
  // one fixed row of them, and the centre and side count follow from their number.
  void StartEffect();
};

}  // namespace yarv
