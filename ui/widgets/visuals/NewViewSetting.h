#pragma once
// Moves a model between preset views: view i is the local rotation ModelEulers[i] (degrees)
// and the local position ModelPositions[i], both set on the template. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class NewViewSetting : public engine::Cloneable<NewViewSetting, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewViewSetting";
  static constexpr float kTweenSeconds = 0.5f;

  std::vector<engine::Vec3> ModelEulers;
  std::vector<engine::Vec3> ModelPositions;
  engine::Ref<engine::Transform> ModelTrans;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("ModelEulers", &NewViewSetting::ModelEulers),
                           engine::TemplateField("ModelPositions", &NewViewSetting::ModelPositions),
                           engine::TemplateField("ModelTrans", &NewViewSetting::ModelTrans));
  }

  // Once per widget: logs "please set parameters correct" when there are no views or the two
  // lists differ in length, and "please set referense correct" without a model. Also run when
  // the widget is created.
  void Init() override;
  // Tweens the model to view `index` over 0.5 s (rotation the shortest way, and position,
  // together). An index outside the views, a view missing from either list or no model does
  // nothing.
  void SetByIndex(int32_t index);

 protected:
  void OnCreate() override;
};

}  // namespace yarv
