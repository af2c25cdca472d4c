#pragma once
// The progress drawing of a quick-time widget: timing images, a clock hand, the swipe arrow,
// the particle lifetime of a tap effect and the perfect mark. The fight's QTE layer uses only
// SetTimeLimitPersent (background: time left, mask: taps left); the runner's widgets the rest.
// A field the template leaves unset is skipped.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/GameModule.h"

namespace yarv {

class QTEEffect : public engine::Cloneable<QTEEffect, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "QTEEffect";

  // The background's sprite `green` when perfect (then the perfect mark, for a scene effect),
  // else `red`; the mask's fill 1 - percent.
  virtual void SetOnceClickPersent(float percent, bool isperfect);
  // Activates `clickEffect` and sets the start lifetime of every particle system under it to
  // `duration` (`perfectPercent` is not read).
  virtual void SetOnceClickEffectTime(float duration, float perfectPercent);
  // Activates `perfectFlagEffect` when it is inactive.
  void ShowPerfectFlag();
  // As SetOnceClickPersent, and the hand turned about z to percent x 360 degrees.
  void SetOnceClickTimePersent(float percent, bool isperfect);
  // Background fill 1 - timePersent, mask fill 1 - clickPersent; missing images are skipped.
  void SetTimeLimitPersent(float timePersent, float clickPersent);
  // The arrow mirrored for Left, plain for Right, turned +90 / -90 degrees about z for Forward /
  // Backward (another value leaves it); its images gold when perfect, else blue.
  void SetFingerDirection(QuickTimeEventDefine::EDirection direction, bool isperfect);
  // Marks a scene effect; activates `clickEffect` with that particle start lifetime.
  void SetSceneEffectTime(float second);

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

// The timing-bar form: a slider for the time left and an image marking the perfect window.
class QTEOnceClickEffect : public engine::Cloneable<QTEOnceClickEffect, QTEEffect> {
 public:
  static constexpr std::string_view kTypeName = "QTEOnceClickEffect";

  engine::Ref<engine::Image> perfectZone;
  engine::Ref<engine::Slider> proprogressBar;

  static auto TemplateFields() {
    return std::tuple_cat(QTEEffect::TemplateFields(),
                          std::make_tuple(engine::TemplateField("perfectZone", &QTEOnceClickEffect::perfectZone),
                                          engine::TemplateField("proprogressBar", &QTEOnceClickEffect::proprogressBar)));
  }

  // Only the bar: its value 1 - percent.
  void SetOnceClickPersent(float percent, bool isperfect) override;
  // The perfect window's width becomes perfectTime / duration of its current width (a duration
  // not above 0 leaves it).
  void SetOnceClickEffectTime(float duration, float perfectTime) override;
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv
