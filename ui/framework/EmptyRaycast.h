#pragma once
// Graphics of the client's own: EmptyRaycast draws nothing (its mesh is empty) but still
// catches pointer rays; Gradient recolours the vertices of the graphic on its object (a text)
// from bottomColor to topColor along y (x when bVertical is off): without bmiiddle from the
// lowest vertex to the highest, with bmiiddle from the middle line (bottomColor) out to both
// edges (topColor). A mesh without extent takes bottomColor. Switching the gradient off and on
// rebuilds the mesh, and with it the colours.

#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UIVertex.h"
#include "engine/Widgets.h"

namespace yarv {

class EmptyRaycast : public engine::Cloneable<EmptyRaycast, engine::Graphic> {
 public:
  static constexpr std::string_view kTypeName = "EmptyRaycast";

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class Gradient : public engine::Cloneable<Gradient, engine::BaseMeshEffect> {
 public:
  static constexpr std::string_view kTypeName = "Gradient";

  bool bVertical = true;
  bool bmiiddle = true;
  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};

  // All four set in the template.
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("bVertical", &Gradient::bVertical),
                           engine::TemplateField("bmiiddle", &Gradient::bmiiddle),
                           engine::TemplateField("topColor", &Gradient::topColor),
                           engine::TemplateField("bottomColor", &Gradient::bottomColor));
  }

  void ModifyMesh(engine::VertexHelper& vh) override;

 private:
  std::vector<engine::UIVertex> m_stream;
};

}  // namespace yarv
