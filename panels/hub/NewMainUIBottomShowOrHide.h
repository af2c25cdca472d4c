#pragma once
// The hub's bottom button bar, in the least form its width refresh needs: the background is as
// wide as the bar's visible buttons. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace yarv {

class NewMainUIBottomShowOrHide : public engine::Cloneable<NewMainUIBottomShowOrHide> {
 public:
  static constexpr std::string_view kTypeName = "NewMainUIBottomShowOrHide";

  engine::Ref<engine::RectTransform> mMoveBg;     // the background; only its width changes
  engine::Ref<engine::Transform> mButGrid;        // its active children are the visible buttons
  engine::Ref<engine::GridLayoutGroup> mGridGroup;  // its cell width enters the width
  int32_t mBgMinWidth = 200;
  int32_t mBgMaxWidth = 0;
  int32_t mAddWidth = 0;
  bool mIsOn = false;  // collapsing

  // mBgMinWidth + (mAddWidth + cell width, truncated) x the active children of mButGrid
  // (wrapping like an int); without mGridGroup the cell width is 0, without mButGrid there are
  // no buttons, and a sum no int holds counts 0.
  [[nodiscard]] int32_t CalculateBgWidth();
  // The background takes that width at once, keeping its height; mBgMaxWidth stays.
  void RefreshBgWidth();
  // The background's size; nothing without one.
  void SetBgWidth(engine::Vec2 size);

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv
