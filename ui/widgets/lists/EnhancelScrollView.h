#pragma once
// The carousel view: children copied from a template into its content, each carrying an
// EnhanceItem that fills it from one data value (see NewLayoutElement.h for the list contract).
// Cleared children wait hidden in one first-in first-out queue. While the carousel runs, each
// frame gives every child the scale and offset its three curves read at the child's distance
// from the centre cell (in cell widths, positive left of the centre); the children glide there
// by frame time x 8. Main thread only.

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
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
  // Only x and y follow the carousel's scale.
  engine::Vec3 targetScale{1, 1, 1};
  engine::Vec2 m_CellSize;
  // The home anchored position: the centre of cell `index` of a row starting at the left edge.
  engine::Vec3 m_OrgPos;

  EnhanceItem() = default;
  EnhanceItem(const EnhanceItem& other) : Cloneable(other) {}

  // Every call: the data callback with the child and its value, when there is one.
  void Init() override;
  // The cell size and the home position that follows from it and the child's place.
  void Init(engine::Vec2 cellSize);
  // One frame's glide of the local scale towards (scale, scale, 1) and of the anchored position
  // towards the home position plus the offsets, by frame time x 8 (at most all the way).
  void UpdateScrollViewItems(float scale, float offsetX, float offsetY);
};

class EnhancelScrollView : public engine::Cloneable<EnhancelScrollView, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "EnhancelScrollView";
  using Children = std::vector<engine::Ref<engine::Transform>>;

  // Read at a child's distance from the centre: its scale (1 without keys), x and y offset (0).
  engine::AnimationCurve scaleCurve;
  engine::AnimationCurve PosXCurve;
  engine::AnimationCurve PosYCurve;
  engine::Ref<engine::Transform> content;
  Children childItemList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  // The running carousel: the content is a grid with one fixed row of itemsPerPage cells, the
  // centre cell at index centerOffset and sideCount cells on each side of it.
  bool isRunning = false;
  int32_t itemsPerPage = 0;
  int32_t centerOffset = 0;
  int32_t sideCount = 0;
  // The grid's cell width, and the content x of the view's centre cell at content position 0.
  float itemSize = 0;
  float centerOfsset = 0;

  EnhancelScrollView() = default;
  // A copy keeps the curves, starts without children and stopped.
  EnhancelScrollView(const EnhancelScrollView& other)
      : Cloneable(other), scaleCurve(other.scaleCurve), PosXCurve(other.PosXCurve), PosYCurve(other.PosYCurve) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("scaleCurve", &EnhancelScrollView::scaleCurve),
                           engine::TemplateField("PosXCurve", &EnhancelScrollView::PosXCurve),
                           engine::TemplateField("PosYCurve", &EnhancelScrollView::PosYCurve));
  }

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
  // one fixed row of them, and the centre and side count follow from their number; the cell
  // width and the view's own width (whole cells per view) place the centre cell.
  void StartEffect();
  // The curves at the child's distance from the centre for content x `contentX` and child x
  // `itemX` (no keys: scale 1, offsets 0; no cell width: distance 0).
  [[nodiscard]] float CalculateScaleValue(float contentX, float itemX) const;
  [[nodiscard]] float CalculateOffsetXValue(float contentX, float itemX) const;
  [[nodiscard]] float CalculateOffsetYValue(float contentX, float itemX) const;

 protected:
  void OnUpdate() override;

 private:
  [[nodiscard]] float DistanceFromCentre(float contentX, float itemX) const;
};

}  // namespace yarv
