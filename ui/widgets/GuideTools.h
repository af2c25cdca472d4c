#pragma once
// The tutorial's guide tools: the button copy that follows a control, and the tip bubble.
//
// GuideButtonSynchronization is a plain object, not a component: a script makes it, calls
// SetTarget with the copy it placed in the tutorial's own layer and the control to follow (the
// target), then Update once per frame. Each Update is one step of the follow state machine:
//
//   any state      the copy is gone                 -> None, nothing else
//   None                                            nothing
//   Target_Active  target gone                      -> Target_Null
//                  target active in the hierarchy   synchronise
//                  target inactive                  -> Target_Hide, copy hidden
//   Target_Hide    target gone                      -> Target_Null
//                  target active                    -> Target_Active, copy shown
//                  target inactive                  synchronise, the copy staying hidden
//   Target_Null    an active object at the path     it becomes the target (its canvas and
//                                                   rectangle looked up again) -> Target_Active,
//                                                   copy shown
//                  nothing there                    copy hidden
//
// Synchronising places the copy (by world position, or in copy mode by rectangle, both moved by
// EffectOffset), scales it, puts it on the target's layer ("UI3D" and "UIMainBG" become "UI") and
// in copy mode mirrors the name, the texts, the pictures and the child rectangles; mismatched
// structures skip that part. Values already equal are not written again, and the lists of the
// walks are kept between frames: a frame that changes nothing allocates nothing and dirties no
// layout or mesh. Main thread only.
//
// NewGuideTipsInfo is the tip bubble: a fill places the bubble, sets its text and keeps it
// invisible (canvas-group alpha 0, no hits) for the delay of game time; then OnAutoHide, invoked
// by name, makes it visible and lets AutoHide deactivate it after the waiting time (fixed-step
// clock). A new fill cancels what the previous one still had pending.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/JavaBridge.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class GuideButtonSynchronization {
 public:
  enum class EState : int32_t { None = 0, Target_Active = 1, Target_Hide = 2, Target_Null = 3 };
  // Stored by SetTarget and released by OnDestroy; nothing here calls it.
  using TargetIsNullCallBack = engine::Delegate<const std::string&>;
  // (copy, target).
  using SyncCallBack = engine::Delegate<engine::SceneObject*, engine::SceneObject*>;

  // Looks up the layer numbers of "UI", "UI3D" and "UIMainBG".
  GuideButtonSynchronization();

  // Follows `target` with `self`: records the target's path from its root, the nearest canvases
  // above both, the nearest rectangle at or above the target and the copy's own; Target_Active.
  void SetTarget(engine::SceneObject* self, engine::SceneObject* target, TargetIsNullCallBack onTargetIsNullCallBack);
  // One step of the state machine (see the header).
  void Update();
  // None: Update does nothing until the next SetTarget.
  void StopUpdate();
  // Hands the target's click, press-and-hold and toggle handlers to the copy's matching objects
  // (recursively, pairing children by index where the counts match), clears the copy's own
  // press-and-hold callbacks before that, then calls `callback(copy, target)`. Without a copy
  // or a target nothing happens and the callback is not called.
  void SyncClickListener(SyncCallBack callback);
  // Releases the stored callback.
  void OnDestroy();

  engine::Vec3 EffectOffset() const { return m_effectOffset; }
  void SetEffectOffset(engine::Vec3 offset) { m_effectOffset = offset; }
  EState State() const { return _eState; }
  const std::string& TargetPath() const { return _targetPath; }
  engine::SceneObject* Target() const { return _target.get(); }

  bool IsTransparent = false;  // copied pictures get alpha 0.01
  bool IsCopyModle = false;    // full copy mode instead of position only
  const int32_t UILayer;
  const int32_t UI3DLayer;
  const int32_t UIMainBG;

 private:
  void Show();
  void Hide();
  void Synchronise();
  // Both canvases exist with cameras, and the cameras differ (and the copy has a rectangle).
  bool TwoCameras() const;
  void PlaceByWorldPosition();
  void PlaceByRect();
  void ApplyScale();
  void ApplyLayer();
  void SyncName();
  void SyncTexts();
  void SyncPictures(engine::SceneObject* self, engine::SceneObject* target);
  void SyncRects();
  void LookUpTarget(engine::SceneObject* target);

  engine::Ref<engine::SceneObject> _self;
  engine::Ref<engine::SceneObject> _target;
  std::string _targetPath;
  engine::Ref<engine::Canvas> _targetCanvas;
  engine::Ref<engine::Canvas> _selfCanvas;
  engine::Ref<engine::RectTransform> _targettransform;
  engine::Ref<engine::RectTransform> _selftransform;
  EState _eState = EState::None;
  engine::Vec3 m_effectOffset;
  TargetIsNullCallBack _onTargetIsNullCallBack;
  // The walks' lists, kept between frames.
  std::vector<engine::Text*> m_targetTexts, m_selfTexts;
  std::vector<engine::RectTransform*> m_targetRects, m_selfRects;
};

class NewGuideTipsInfo : public engine::Cloneable<NewGuideTipsInfo, BaseNewComponent>, public engine::MessageReceiver {
 public:
  static constexpr std::string_view kTypeName = "NewGuideTipsInfo";
  static constexpr std::string_view kAutoHideMethod = "OnAutoHide";

  engine::Ref<engine::Transform> mTrans;       // its own transform
  engine::Ref<engine::Transform> mNiodeTrans;  // "textInfoNiode", the bubble
  engine::Ref<engine::Transform> mAvatar;      // "textInfoNiode/girlBg/girl", the portrait
  engine::Ref<engine::Transform> mDesc;        // "textInfoNiode/textBg/Text", the text
  float mWaitTime = 0;

  NewGuideTipsInfo() = default;
  // A copy starts unfilled.
  NewGuideTipsInfo(const NewGuideTipsInfo& other) : Cloneable(other), engine::MessageReceiver() {}

  // Base Init, then on every fill: activates its object and finds the children (a missing one is
  // logged).
  void Init() override;
  // Places the bubble at (pos[0], pos[1]) (integer texts), shows `desc` (backslash-n becomes a
  // line break), hides the widget and invokes OnAutoHide after `delayTime` seconds of game time.
  // `id` is not read. A `pos` without two integer texts first is logged: the bubble stays where
  // it is and nothing is shown.
  void SetTipsInfo(const std::vector<std::string>& pos, float delayTime, float waitTime, int32_t id,
                   const std::string& desc);
  // Visible again; AutoHide (added when missing) deactivates the object mWaitTime seconds later.
  void OnAutoHide();

  bool OnMessage(const std::string& method, const std::string& text) override;
  bool OnObjectMessage(const std::string& method, const std::any& value) override;

 private:
  // The canvas group's alpha, and hits only while visible.
  void SetVisible(bool visible);
};

// The tip bubble's facade, which scripts reach as UIComponents.SetAutoHideTipsInfo: the object's
// NewGuideTipsInfo (added when missing) is initialised, then filled with SetTipsInfo. Nothing for
// no object.
void SetAutoHideTipsInfo(engine::Transform* trans, const std::vector<std::string>& pos, float delayTime, float waitTime,
                         int32_t id, const std::string& desc);

}  // namespace yarv
