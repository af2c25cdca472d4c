#pragma once
// The click listener of every button: the engine's click relay with the client's rules. A click
// is taken when the button on the object (if any) is interactable, at least 0.3 s of unscaled
// time have passed since the last taken click (a tenth of a millisecond of clock rounding
// allowed), and exactly one touch is on the screen (a mouse
// pointer counts as one); the callbacks then run in the order added, each with (the object the
// pair belongs to, its parameter). A taken click that fails the touch check still restarts the
// 0.3 s interval. A press scales the object up (1.1 times its resting scale, tweened over
// 0.15 s); a release restores it while the button is interactable and one touch is down, and so
// does every enable.
//
// Callbacks are engine::Delegates, equal by identity; a delegate does not keep its target
// alive: remove it (RemoveAllListener) before the target goes. A callback may add or remove
// callbacks while they run: the walk goes by index and reads the length again at each step.
// A callback that throws is logged; the ones after it still run, and nothing reaches the
// event system.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Widgets.h"

namespace yarv {

class ClickListener : public engine::Cloneable<ClickListener, engine::ClickListener>,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "ClickListener";
  static constexpr double kClickInterval = 0.3;  // unscaled seconds between taken clicks
  static constexpr double kClockSlack = 1e-4;
  static constexpr float kPressScale = 1.1f;
  static constexpr float kScaleTime = 0.15f;

  // (clicked object, parameter).
  using VoidDelegate = engine::Delegate<engine::SceneObject*, Value>;

  struct OnClickPair {
    VoidDelegate onClick;
    Value parameter;
    engine::Ref<engine::SceneObject> belongTo;
    // onClick(belongTo, parameter) when onClick is set.
    void listener() const;
  };

  // Copies raise these; the listener itself never does.
  engine::Event<> Events;
  engine::Ref<engine::Button> btn;
  bool mIsScale = true;
  engine::Vec3 mBeginScale{0, 0, 0};
  engine::Vec3 mTargetScale{0, 0, 0};
  engine::Vec3 mCurScale{0, 0, 0};
  double lastClickTime = 0;  // unscaled seconds of the last taken click
  EnumCenter::ClickAudioType mClickAudioType = EnumCenter::ClickAudioType::ClikSound_Normal;
  std::vector<OnClickPair> callBackList;
  bool setScaleByOut = false;

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("mIsScale", &ClickListener::mIsScale)); }

  ClickListener() = default;
  // A copy keeps the template's settings but no callbacks, no button and no scales.
  ClickListener(const ClickListener& other);

  // The listener on the transform's object, added when missing; `btn` is set to the object's
  // button (or none) on every call. Null for no transform. The pointer stays valid while the
  // component lives; keep an engine::Ref to hold it safely.
  static ClickListener* Get(engine::Transform* _trans);

  void AddListener(VoidDelegate call, Value param);
  void RemoveAllListener();
  void OnListenerInvoke();
  // Runs the callbacks at once, without the interval and touch checks; nothing while the
  // button exists and is not interactable.
  void ForceToRespondPointerDown();
  // Tweens the local scale to `scale` when scaling is on and it differs from the last target.
  void SetButtonScale(engine::Vec3 scale);
  // Sets the resting and pressed scales; the first frame then leaves them.
  void SetScale(engine::Vec3 begin, engine::Vec3 target);
  // Takes over `oreginal`'s callbacks, each reporting this listener's object.
  void OnCopy(ClickListener* oreginal);
  // The same, each reporting `oreginal`'s object.
  void OnGuideCopy(ClickListener* oreginal);

  void OnPointerClick(const engine::PointerEventData& data) override;
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  // The button exists and is not interactable.
  bool Blocked() const;
  void CopyPairs(ClickListener* oreginal, engine::SceneObject* belongTo);
};

}  // namespace yarv
