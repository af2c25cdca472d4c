#pragma once
// The option canvas "OptionsCanvas": an arrow at a point on screen and beside it a column of
// labelled buttons, one per option. The parameter array is the target point (a vector or its
// text), the horizontal and vertical offsets (numbers or decimal texts), then a label, a
// handler (a click delegate or a script function, called with the clicked object and the
// parameter) and a parameter per option; an incomplete last triple is dropped. Buttons are
// stacked 30 units apart from the top of the background and reused by later calls; the menu
// opens to the right when it fits the layout width and to the left, with a mirrored arrow,
// otherwise, and is kept on screen vertically. Any option click closes the menu.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateRef.h"
#include "engine/UI.h"
#include "frame/GameModule.h"

namespace yarv::YarvGame::UI {

class OptionCavasController : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.OptionCavasController";
  static constexpr std::string_view kPanelName = "OptionsCanvas";
  static constexpr float kGap = 30;
  static constexpr double kArrowScale = 1.3;

  // Set on the template.
  engine::TemplateRef<engine::RectTransform> mBGRectTrans;
  engine::TemplateRef<engine::RectTransform> mArrowImageTrans;
  engine::TemplateRef<engine::RectTransform> mButtonsGroupTrans;
  engine::TemplateRef<engine::RectTransform> mButtonTemplateTrans;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mBGRectTrans", &OptionCavasController::mBGRectTrans),
                           engine::JsonField("mArrowImageTrans", &OptionCavasController::mArrowImageTrans),
                           engine::JsonField("mButtonsGroupTrans", &OptionCavasController::mButtonsGroupTrans),
                           engine::JsonField("mButtonTemplateTrans", &OptionCavasController::mButtonTemplateTrans));
  }

  // Taken from the template's parts on first use.
  engine::Ref<engine::Transform> mtheTransform;
  engine::Ref<engine::RectTransform> mtheRectTransform;
  engine::Vec2 mArrowImageSize{0, 0};
  engine::Vec2 mButtonSize{0, 0};

  void ShowOptionCanvas(const std::vector<Value>& paramArray);
  void CloseClick();
  void HandlePosition(engine::Vec3 targetPosition, float positionOffsetValue_x, float positionOffsetValue_y,
                      engine::Vec2 BGImageSize);

 private:
  bool EnsureParts();
  engine::Transform* NextButton();
  bool m_sized = false;
};

}  // namespace yarv::YarvGame::UI

namespace yarv {
using YarvGame::UI::OptionCavasController;
}  // namespace yarv
