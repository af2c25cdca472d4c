#pragma once
// Shows one sprite of a fixed list (set on the template) on the image of its own object, by
// index: a state icon, a selected and an unselected dot. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class NewImageBank : public engine::Cloneable<NewImageBank, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewImageBank";

  std::vector<std::shared_ptr<engine::Sprite>> Sprites;
  bool needNativeSize = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Sprites", &NewImageBank::Sprites),
                           engine::TemplateField("needNativeSize", &NewImageBank::needNativeSize));
  }
  engine::Ref<engine::Image> selfImg;

  // Takes the object's image, added when missing; also run when the widget is created.
  void Init() override;
  // Shows Sprites[index] (resized to its native size when needNativeSize); an index outside
  // the list or a missing image changes nothing.
  void SetImageByIndex(int32_t index);

 protected:
  void OnCreate() override;
};

}  // namespace yarv
