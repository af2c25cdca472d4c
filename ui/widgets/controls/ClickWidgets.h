#pragma once
// Click feedback: ActiveClick shows or hides a configured object on a click; NewButtonScale
// shrinks its object while pressed; NewMainUIButClickEffect pulses a highlight image while
// pressed. Tweens run on the scaled clock. Main thread only.

#include <memory>
#include <string_view>
#include <tuple>

#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {
namespace UIUtilities {

class ActiveClick : public engine::Cloneable<ActiveClick, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "UIUtilities.ActiveClick";

  engine::Ref<engine::SceneObject> setActiveNode;
  bool setActive = true;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("setActiveNode", &ActiveClick::setActiveNode),
                           engine::TemplateField("setActive", &ActiveClick::setActive));
  }

  // Gives setActiveNode (when set) the active flag setActive.
  void OnClicked(engine::SceneObject* obj);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // Listens to the clicks of the own object's event-trigger listener (added when missing).
  void OnCreate() override;
};

}  // namespace UIUtilities

namespace YarvGame::UI {

// Pointer down tweens the local scale to 0.8 over 0.15 s, pointer up back to 1; a tween
// already running is not stopped.
class NewButtonScale : public engine::Cloneable<NewButtonScale, BaseNewComponent>,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewButtonScale";
  static constexpr float kPressedScale = 0.8f;
  static constexpr float kScaleTime = 0.15f;

  void Init() override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 protected:
  void OnStart() override;
};

// While pressed, mEffectIma's alpha fades to mEndVlaue and back to 0 and so on, mDailyTime
// seconds per fade; a release stops the pulse and hides the image.
class NewMainUIButClickEffect : public engine::Cloneable<NewMainUIButClickEffect>,
                                public engine::IPointerDownHandler,
                                public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewMainUIButClickEffect";

  engine::Ref<engine::Image> mEffectIma;
  float mEndVlaue = 0;
  float mDailyTime = 0;
  bool mIsDown = false;
  std::shared_ptr<engine::Tween> mTween;
  int32_t index = 1;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mEffectIma", &NewMainUIButClickEffect::mEffectIma),
                           engine::TemplateField("mEndVlaue", &NewMainUIButClickEffect::mEndVlaue),
                           engine::TemplateField("mDailyTime", &NewMainUIButClickEffect::mDailyTime));
  }

  NewMainUIButClickEffect() = default;
  NewMainUIButClickEffect(const NewMainUIButClickEffect& other)
      : Cloneable(other), mEffectIma(other.mEffectIma), mEndVlaue(other.mEndVlaue), mDailyTime(other.mDailyTime) {}

  // Fades the image's alpha to endValue; when done, the next fade (0 after an odd count,
  // mEndVlaue after an even one) starts and the count goes up.
  void PlayTween(float endValue);
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;

 private:
  void Hide();
};

}  // namespace YarvGame::UI
}  // namespace yarv
