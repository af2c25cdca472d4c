#pragma once
// The progress drawing of a quick-time widget, as far as the fight's QTE layer uses it: the
// background image shows the time left and the mask image the taps left. The template carries
// every field of the effect; the fight reads only the two images.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"

namespace yarv {

class QTEEffect : public engine::Cloneable<QTEEffect, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "QTEEffect";

  // Background fill 1 - timePersent, mask fill 1 - clickPersent; missing images are skipped.
  void SetTimeLimitPersent(float timePersent, float clickPersent);

  bool isSceneEffect = false;
  // The background's sprite for a perfect and for a non-perfect state.
  std::shared_ptr<engine::Sprite> green;
  std::shared_ptr<engine::Sprite> red;
  engine::Ref<engine::Image> imgBackGround;
  engine::Ref<engine::Image> imgMask;
  // A clock hand, the swipe arrow and the arrow's parts.
  engine::Ref<engine::SceneObject> hand;
  engine::Ref<engine::SceneObject> fingerDirection;
  std::vector<engine::Ref<engine::Image>> fingerDirectionImages;
  // An object holding particle systems, and the perfect mark.
  engine::Ref<engine::SceneObject> clickEffect;
  engine::Ref<engine::SceneObject> perfectFlagEffect;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("isSceneEffect", &QTEEffect::isSceneEffect),
                           engine::TemplateField("green", &QTEEffect::green),
                           engine::TemplateField("red", &QTEEffect::red),
                           engine::TemplateField("imgBackGround", &QTEEffect::imgBackGround),
                           engine::TemplateField("imgMask", &QTEEffect::imgMask),
                           engine::TemplateField("hand", &QTEEffect::hand),
                           engine::TemplateField("fingerDirection", &QTEEffect::fingerDirection),
                           engine::TemplateField("fingerDirectionImages", &QTEEffect::fingerDirectionImages),
                           engine::TemplateField("clickEffect", &QTEEffect::clickEffect),
                           engine::TemplateField("perfectFlagEffect", &QTEEffect::perfectFlagEffect));
  }

  // A copy draws on the copied images and objects.
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv
