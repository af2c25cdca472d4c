/*
 * Reveals a row of stars from a coroutine, plays one animator state when a component starts, and
 * starts move and scale tweens on request. InitData stores a batch, stops the running routine and
 * starts Reveal, which walks its own copy of the list. For the animator component the order
 * matters: OnCreate finds the animator that OnStart then plays through PlayAnimator.
 */
#include "ui/widgets/animation/StarAndAnimatorTweens.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {

YARV_REGISTER_TYPE(YarvGame::UI::NewArenaStarScaleTween);
YARV_REGISTER_TEMPLATE_COMPONENT(YarvGame::UI::NewPlayAnimatorTween);

namespace YarvGame::UI {

namespace {
void Show(engine::Transform* star, const char* child, bool on) {
  if (engine::Transform* c = star->Find(child)) c->Object()->SetActive(on);
}
}  // namespace

void NewArenaStarScaleTween::Init() {
  YARV_HOTFIX_VOID("NewArenaStarScaleTween.Init", this);
  BaseNewComponent::Init();
  mTweenItems.clear();
}

void NewArenaStarScaleTween::InitData(std::vector<engine::Ref<engine::Transform>> items, float waitTime,
                                      bool isBackwards, TweenPlayEndCallBack callBack) {
  YARV_HOTFIX_VOID("NewArenaStarScaleTween.InitData", this, waitTime, isBackwards, callBack);
  OnTweenPlayEnd = callBack;
  mTweenItems = std::move(items);
  mWaitTime = waitTime;
  mIsBackwards = isBackwards;
  engine::RoutineScheduler& routines = Object()->GetEngine().Routines();
  // Stopping the earlier routine keeps two reveals from interleaving. Its callback was overwritten
  // above, so a replaced reveal never reports its end.
  if (m_running) routines.Stop(m_running);
  m_running = routines.Start(this, Reveal());
}

engine::Routine NewArenaStarScaleTween::Reveal() {
  // The routine is suspended between stars, and Init or InitData can change mTweenItems meanwhile,
  // so the loop must not iterate over the member itself. The wait, the direction and the callback
  // are still read live.
  const std::vector<engine::Ref<engine::Transform>> stars = mTweenItems;
  for (const auto& ref : stars) {
    co_yield engine::WaitForSeconds{mWaitTime};
    engine::Transform* star = ref.get();
    // A star destroyed during the wait is skipped, though its wait is already spent. Three stars
    // at 0.5 seconds appear at about 0.5, 1.0 and 1.5, with the callback right after the last.
    if (!star) continue;
    star->Object()->SetActive(true);
    Show(star, mIsBackwards ? "LessEffect" : "AddEffect", true);
    Show(star, "Bright", !mIsBackwards);
  }
  if (OnTweenPlayEnd) OnTweenPlayEnd();
}

void NewPlayAnimatorTween::OnCreate() {
  YARV_HOTFIX_VOID("NewPlayAnimatorTween.OnCreate", this);
  std::vector<engine::Animator*> animators = Object()->GetComponentsInChildren<engine::Animator>(true);
  mAnimator = animators.empty() ? nullptr : animators.front();
  engine::Transform* self = GetTransform();
  // The animator is already cached at this point, so an object without children loses only the
  // placement below.
  if (self->ChildCount() == 0) return;
  engine::Transform* first = self->Child(0);
  first->SetLocalPosition({0, 0, 0});
  ComponentExtention::SetLayer(first->Object(), Object()->Layer(), true);
}

void NewPlayAnimatorTween::OnStart() {
  YARV_HOTFIX_VOID("NewPlayAnimatorTween.OnStart", this);
  PlayAnimator(mActionName);
}

void NewPlayAnimatorTween::PlayAnimator(std::string actionNmae) {
  YARV_HOTFIX_VOID("NewPlayAnimatorTween.PlayAnimator", this, actionNmae);
  if (engine::Animator* animator = mAnimator.get()) animator->Play(actionNmae);
}

}  // namespace YarvGame::UI

void UITweenController::DoMove(engine::Transform* transform, float x, float y, float z, float duration) {
  if (transform) engine::DOMove(transform, {x, y, z}, duration);
}

void UITweenController::DoScale(engine::Transform* transform, float x, float y, float z, float duration) {
  if (transform) engine::DOScale(transform, {x, y, z}, duration);
}

}  // namespace yarv
