#pragma once
// The client's grid layout group: the engine's grid as a component of its own type, so that
// panels and scripts name it as yarv::GridLayoutGroup. Its rectangle is the object's
// engine::RectTransform.

#include <string_view>
#include <tuple>

#include "engine/UI.h"

namespace yarv {

class GridLayoutGroup : public engine::Cloneable<GridLayoutGroup, engine::GridLayoutGroup> {
 public:
  static constexpr std::string_view kTypeName = "GridLayoutGroup";
  // A template component with engine.GridLayoutGroup's fields and none of its own.
  static auto TemplateFields() { return std::tuple<>(); }
};

}  // namespace yarv
