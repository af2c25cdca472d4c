#pragma once
// The progress drawing of a quick-time widget, as far as the fight's QTE layer uses it: the
// background image shows the time left and the mask image the taps left.

#include <string_view>

#include "engine/Widgets.h"
#include "frame/GameModule.h"

namespace yarv {

class QTEEffect : public engine::Cloneable<QTEEffect, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "QTEEffect";

  // Background fill 1 - timePersent, mask fill 1 - clickPersent; missing images are skipped.
  void SetTimeLimitPersent(float timePersent, float clickPersent);

  engine::Ref<engine::Image> imgBackGround;
  engine::Ref<engine::Image> imgMask;

  // A copy draws on the copied images.
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv
