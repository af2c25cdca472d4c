#pragma once
// Widgets that read finger movement: the main city's parallax background, the swipe-direction
// detector and the on-screen joystick. Main thread only, inside the pointer events and the
// frame callbacks.

#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "frame/EventCenter.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

// A background of several layers dragged sideways with parallax. Layer 0 is the base layer; a
// layer i moves CurrentPos x factor i, the factor being how much wider than the screen it is
// against the base layer, so that no layer shows its edge.
//
// Set up at its first frame (the layers are template references, remapped only once the whole
// panel is copied): factors, the handler of EEventKey::OnMoveMainBG, the layers placed. The
// handler is removed when the widget is destroyed. A base layer not wider than the screen at the
// widget's scale gives no factors: that is logged, and the widget then moves nothing.
class NewFullScreenDrag : public engine::Cloneable<NewFullScreenDrag, BaseNewComponent>, public engine::IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "NewFullScreenDrag";

  float CurrentPos = 300;
  float ScreenWidth = 1334;  // canvas units; Global::screenWidth at set-up
  float _scale = 1;
  std::vector<engine::Ref<engine::RectTransform>> mBgTrans;
  std::vector<float> mBgMoveSpeen;

  NewFullScreenDrag() = default;
  NewFullScreenDrag(const NewFullScreenDrag& other)
      : Cloneable(other), CurrentPos(other.CurrentPos), ScreenWidth(other.ScreenWidth), mBgTrans(other.mBgTrans) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("CurrentPos", &NewFullScreenDrag::CurrentPos),
                           engine::TemplateField("mBgTrans", &NewFullScreenDrag::mBgTrans));
  }

  // Every layer to (CurrentPos x its factor, its own y).
  void SetBGPos();
  // values[0]'s text as a decimal number: CurrentPos glides there over 1 s (default ease),
  // placing the layers at every step, with no offset limit and no announcement. Nothing for no
  // values; a text that is no number is logged and ignored.
  void OnMoveMainBG(Values values);
  // Moves by the pointer's horizontal movement unless a layer would pass its allowed offset, then
  // announces CurrentPos on EEventKey::NotifyMainCityBGMovePosition.
  void OnDrag(const engine::PointerEventData& data) override;

  // False when the base layer gave no factors (see above); true before the set-up.
  [[nodiscard]] bool CanMove() const { return m_canMove; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  EventCenter::EventHandler m_onMove;
  bool m_registered = false;
  bool m_canMove = true;
};

// Reports the direction of a swipe by the angle of the movement from where the drag began,
// at every drag event and once more at its end. The zones are 45..145 degrees from straight up
// (left or right) and 145..180 (down) or 0..45 (up), the bounds themselves reporting nothing.
class NewFingerSlidingDirection : public engine::Cloneable<NewFingerSlidingDirection, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewFingerSlidingDirection";
  using OnSlidingDir = engine::Delegate<EnumCenter::FingerSlidingDirType>;

  engine::Vec2 mBeginPos;
  OnSlidingDir OnSlidingDirCallBack;

  NewFingerSlidingDirection() = default;
  // A copy has no callback.
  NewFingerSlidingDirection(const NewFingerSlidingDirection& other) : Cloneable(other) {}

  // Binds the object's drag listener (added when missing) to the three drag steps; every call
  // rebinds, replacing what was bound.
  void Init() override;
  // Replaces the direction callback (an empty one reports nothing).
  void InitData(OnSlidingDir callBack);
  // Degrees, 0 to 180, between straight up and target - cur; 0 when they are equal.
  [[nodiscard]] float VectorAngle(engine::Vec2 target, engine::Vec2 cur);

  // The drag listener's steps; `eventData` holds the pointer event (non-owning, valid during the
  // call). A value without one is ignored.
  void OnBeginDrag(Value eventData);
  void OnDrag(Value eventData);
  void OnEndDrag(Value eventData);

 private:
  void Report(engine::Vec2 position);
};

// A joystick: a scroll view whose content is the knob, kept within mRadius (half the width of
// its own rectangle, taken at start) of the centre. Its state is the knob's anchored position.
class NewRocker : public engine::Cloneable<NewRocker, engine::ScrollRect> {
 public:
  static constexpr std::string_view kTypeName = "NewRocker";

  float mRadius = 0;

  NewRocker() = default;
  NewRocker(const NewRocker& other) : Cloneable(other), mRadius(other.mRadius) {}

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("mRadius", &NewRocker::mRadius)); }

  // The scroll view's drag, then a knob beyond mRadius pulled back to mRadius in its direction.
  void OnDrag(const engine::PointerEventData& data) override;

 protected:
  void OnStart() override;
};

}  // namespace yarv
