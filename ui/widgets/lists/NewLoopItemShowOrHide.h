#pragma once
// Hides a list item without taking it out of its list: the object stays active, its layout
// element is ignored, its alpha group goes to 0, and the graphics that were ray-cast targets when
// first collected stop taking rays; showing undoes exactly that. UIElementsArray holds objects
// for panel scripts. Main thread only.

#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class NewLoopItemShowOrHide : public engine::Cloneable<NewLoopItemShowOrHide, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewLoopItemShowOrHide";

  engine::Ref<engine::LayoutElement> mLayoutElement;
  engine::Ref<engine::CanvasGroup> mCanvasGroup;
  // The graphics of the object and its descendants (inactive ones too) that were ray-cast
  // targets at the first Init.
  std::vector<engine::Ref<engine::Graphic>> mGraphics;
  bool mInit = false;

  NewLoopItemShowOrHide() = default;
  // A copy collects its own graphics.
  NewLoopItemShowOrHide(const NewLoopItemShowOrHide& other) : Cloneable(other) {}

  // Adds the layout element and the alpha group when missing; collects the graphics once.
  void Init() override;
  void SetItemShowOrHide(bool enable);
};

// Objects set on the template for panel scripts; no behaviour.
class UIElementsArray : public engine::Cloneable<UIElementsArray> {
 public:
  static constexpr std::string_view kTypeName = "UIElementsArray";
  std::vector<engine::Ref<engine::SceneObject>> uielementforlua;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("uielementforlua", &UIElementsArray::uielementforlua));
  }
};

}  // namespace yarv
