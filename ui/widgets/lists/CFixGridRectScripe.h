#pragma once
// The snapper of a scroll view: when a drag ends it stops the view's inertia and tweens the
// content to a whole cell (0.2 s). It reads the content's local position and moves its anchored
// position, so that later layout passes and the next drag start from the snapped place.
// Horizontally the content may stop at cells minCount .. maxCount, but only while the view sits
// at an end (normalised position <= 0 or >= 1); between the ends the count is left as computed.
// Vertically nothing snaps at the ends. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"

namespace yarv {

class CFixGridRectScripe : public engine::Cloneable<CFixGridRectScripe>, public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "CFixGridRectScripe";

  enum class DragDirection : int32_t { Horizontal = 0, Vertical = 1 };

  // What the snapper works on; a new one starts Vertical, without margin.
  struct CUIContent {
    engine::Ref<engine::SceneObject> ScrollRectContent;
    engine::Ref<engine::ScrollRect> m_ScorllRect;
    float ItemSize = 0;
    float ItemSpaceLength = 0;
    float Margin = 0;
    DragDirection m_DragDirection = DragDirection::Vertical;
    int32_t CountPerPage = 0;
  };

  CUIContent m_uiContent;
  bool m_hasContent = false;
  engine::Ref<engine::RectTransform> contentRectTf;
  float halfItemLength = 0;
  bool m_bWidgetReady = false;
  // The cell counts the content may be snapped to at the two ends (minCount is 0 or negative).
  int32_t minCount = 0;
  int32_t maxCount = 0;

  CFixGridRectScripe() = default;
  // A copy starts without content and not ready.
  CFixGridRectScripe(const CFixGridRectScripe& other) : Cloneable(other) {}

  // Keeps the content; applies it at once when the object has started, else when it starts.
  void InitContent(const CUIContent& content);
  void OnEndDrag(const engine::PointerEventData& data) override;
  // count limited to [minCount, ...] while the view's horizontal position is <= 0, to
  // [..., maxCount] while it is >= 1; unchanged between the ends.
  [[nodiscard]] int32_t CheckCountLimit(int32_t count) const;

 protected:
  void OnStart() override;

 private:
  void _initContent();
  [[nodiscard]] float HorizontalPosition() const;
};

}  // namespace yarv
