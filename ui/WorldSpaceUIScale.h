#pragma once
// Fits a world-space canvas to the screen. Wide screens (more than 1.5 times as wide as high)
// match the design height, the others the design width: the canvas keeps the design size along
// the matched side, takes the screen's proportion along the other, and is scaled (and its
// camera moved) so that it fills the view. `toGlobalScreenScale` is then design units per pixel.

#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "frame/GameModule.h"

namespace yarv::YarvGame::UI {

class WorldSpaceUIScale : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.WorldSpaceUIScale";

  engine::Ref<engine::Canvas> root;
  engine::Vec2 bestResolution{1334, 750};
  engine::Vec2 curResolution{1334, 750};
  engine::Vec3 baseLocalScale = engine::Vec3::One();
  float matchWidthOrHeight = 0;
  float toGlobalScreenScale = 1;
  // Setting it re-runs the fit on the next frame.
  bool test = false;
  engine::Ref<engine::CanvasScaler> canvasScaler;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("root", &WorldSpaceUIScale::root),
                           engine::TemplateField("bestResolution", &WorldSpaceUIScale::bestResolution));
  }

  // Fits `root` to the screen in pixels `screen` (the engine's display when none is given).
  void SetScale();
  void SetScale(engine::Vec2 screen);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace yarv::YarvGame::UI
