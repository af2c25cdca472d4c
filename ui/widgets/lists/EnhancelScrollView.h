#pragma once
// The carousel view: children copied from a template into its content (a grid, "Viewport/Content"),
// each carrying an EnhanceItem that fills it from one data value (see NewLayoutElement.h for the
// list contract). Cleared children wait hidden in one first-in first-out queue. While the
// carousel runs, each frame gives every child the scale and offset its three curves read at the
// child's distance from the centre cell (in cell widths, positive left of the centre); the
// children glide there by frame time x 8. The scroll view on the widget scrolls horizontally
// only, and its CFixGridRectScripe snaps the content to whole cells when a drag ends. Main
// thread only.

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
#include "engine/ScrollRect.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/lists/CFixGridRectScripe.h"

namespace yarv {

// One carousel child: its data callback, its value and its place in the carousel.
class EnhanceItem : public engine::Cloneable<EnhanceItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "EnhanceItem";
  // (the child's transform, its value); the value is valid only during the call.
  using DataSetting = engine::Delegate<engine::Transform*, Value>;

  DataSetting OnSetData;
  Value data;
  // The child's place in the carousel, from 1.
  int32_t scrollViewItemIndex = 0;
  // Only x and y follow the carousel's scale.
  engine::Vec3 targetScale{1, 1, 1};
  engine::Vec2 m_CellSize;
  // The home anchored position: the centre of cell `index` of a row starting at the left edge.
  engine::Vec3 m_OrgPos;

  EnhanceItem() = default;
  EnhanceItem(const EnhanceItem& other) : Cloneable(other) {}

  // Every call: the data callback with the child and its value, when there is one.
  void Init() override;
  void SetData() { Init(); }
  // The cell size and the home position that follows from it and the child's place:
  // (w x place - w / 2, -h / 2, 0); the grid's spacing does not enter it.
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
  engine::Ref<engine::GridLayoutGroup> layoutGroup;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<CFixGridRectScripe> _rectBase;
  Children childItemList;
  std::vector<engine::Ref<EnhanceItem>> childsList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  // Set by StartEffect; the per-frame layout runs only then.
  bool isStart = false;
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

  // Once (also when the object starts): the content is "Viewport/Content", else "Content",
  // else the object itself; its grid layout, the scroll view (horizontal only; one added here
  // moves without edges, the snapper's limits bounding it) and the snapper on the widget are
  // taken or added; the cell width comes from the grid.
  void Init() override;
  // The first child of the reuse queue, shown, else a copy of the template under the content;
  // it gets an EnhanceItem with (call, param), its place from 1 as sibling order, index and name
  // ("1", "2", ...), is filled, given its home position and returned. A null template logs
  // "this transform you want to append is null"; null when no child can be had. The child lives
  // until the widget destroys it.
  engine::Transform* AddChild(engine::Transform* childExampleItem, EnhanceItem::DataSetting call, Value param);
  // Stops the carousel and hides every child into the reuse queue.
  void Clear();
  // Stops the carousel, destroys every child and the reuse queue's.
  void ClearAndDestroy();
  // Sizes the content to the grid's columns (when its width differs, it is also put back at
  // anchored position (0, 0) at the end of the frame), hands the snapper its content (cells per
  // view: the widget's width / the cell width, truncated), places the centre cell and starts
  // the per-frame layout.
  void StartEffect();
  // The width the content needs: columns x (cell width + spacing), with columns the ceiling of
  // the children over the grid's constraint count.
  [[nodiscard]] float getWidth() const;
  // Tweens the content so that the cell stands at the centre, over 0.2 s: its anchored x, so that
  // the local x the rectangle gives reaches centerOfsset - the cell's local x (the local x itself
  // without a rectangle). A tween of the local x alone would be undone whenever the rectangle
  // places its transform again.
  void CenterTheItem(engine::SceneObject* cell);
  // The CardID of the leader row of the first child whose distance from the centre rounds
  // (halves to even) to 0; 0 without one or when its data is no leader row.
  [[nodiscard]] int32_t GetCenterItemLeaderID() const;
  // The curves at the child's distance from the centre for content x `contentX` and child x
  // `itemX` (no keys: scale 1, offsets 0; no cell width: distance 0).
  [[nodiscard]] float CalculateScaleValue(float contentX, float itemX) const;
  [[nodiscard]] float CalculateOffsetXValue(float contentX, float itemX) const;
  [[nodiscard]] float CalculateOffsetYValue(float contentX, float itemX) const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  [[nodiscard]] float DistanceFromCentre(float contentX, float itemX) const;
  void resetRect();
};

}  // namespace yarv
