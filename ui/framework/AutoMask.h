#pragma once
// The fading mask panel "AutoMask": DoEffect makes its image opaque and fades it out over
// TimeDistance seconds of game time, then closes the panel by name.

#include <string_view>
#include <tuple>

#include "engine/Object.h"
#include "engine/TemplateRef.h"
#include "engine/Widgets.h"
#include "ui/framework/UIBase.h"

namespace yarv::YarvGame::UI {

class AutoMask : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.AutoMask";
  static constexpr std::string_view kPanelName = "AutoMask";

  float TimeDistance = 0.8f;
  engine::TemplateRef<engine::Image> Mask;  // set on the template

  static constexpr auto JsonFields() {
    return std::tuple_cat(UIBase::JsonFields(),
                          std::make_tuple(engine::JsonField("TimeDistance", &AutoMask::TimeDistance),
                                          engine::JsonField("Mask", &AutoMask::Mask)));
  }

  void DoEffect();

 private:
  void reset();
};

}  // namespace yarv::YarvGame::UI

namespace yarv {
using YarvGame::UI::AutoMask;
}  // namespace yarv
