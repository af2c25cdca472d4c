#pragma once
// A step-by-step star reveal on scaled game time, a component that plays one animator state, and
// the small tween service that scripts use. Main thread only.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Animation.h"
#include "engine/Json.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/GameModule.h"
#include "frame/Singleton.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

namespace YarvGame::UI {

// Shows the stars one by one, mWaitTime seconds of scaled time apart (the first after one wait),
// each with its "AddEffect" child (its "LessEffect" child when mIsBackwards) and its "Bright" child
// shown exactly when not backwards; then OnTweenPlayEnd. A new InitData replaces a running reveal.
class NewArenaStarScaleTween : public engine::Cloneable<NewArenaStarScaleTween, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewArenaStarScaleTween";
  using TweenPlayEndCallBack = engine::Delegate<>;

  TweenPlayEndCallBack OnTweenPlayEnd;
  std::vector<engine::Ref<engine::Transform>> mTweenItems;
  float mWaitTime = 0;
  bool mIsBackwards = false;

  NewArenaStarScaleTween() = default;
  NewArenaStarScaleTween(const NewArenaStarScaleTween& other) : Cloneable(other) {}

  // Empties mTweenItems on every call.
  void Init() override;
  // With no stars the end callback runs inside the call.
  void InitData(std::vector<engine::Ref<engine::Transform>> items, float waitTime, bool isBackwards,
                TweenPlayEndCallBack callBack);

 private:
  engine::Routine Reveal();
  engine::Routine m_running;
};

// Plays mActionName on the first animator on its object or below when it starts.
class NewPlayAnimatorTween : public engine::Cloneable<NewPlayAnimatorTween, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewPlayAnimatorTween";

  engine::Ref<engine::Animator> mAnimator;
  std::string mActionName;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mActionName", &NewPlayAnimatorTween::mActionName));
  }

  // Nothing without an animator.
  void PlayAnimator(std::string actionNmae);

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace YarvGame::UI

// Tweens of a transform for scripts, with the default easing and without stopping earlier ones.
class UITweenController : public Singleton<UITweenController> {
 public:
  static constexpr std::string_view kTypeName = "UITweenController";

  void Initialize() override {}
  int Priority() const override { return 0; }
  int ShutDownPriority() const override { return 0; }
  bool EnableUpdate() const override { return false; }
  void ModuleUpdate(float, float) override {}
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}
  void Shutdown() override {}

  // World position to (x, y, z) over `duration` seconds.
  void DoMove(engine::Transform* transform, float x, float y, float z, float duration);
  // Local scale to (x, y, z) over `duration` seconds.
  void DoScale(engine::Transform* transform, float x, float y, float z, float duration);
};

}  // namespace yarv
