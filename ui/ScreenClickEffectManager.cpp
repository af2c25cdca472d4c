/*
 * Moves one preloaded effect around the screen instead of creating one per touch. LoadEffect hangs
 * it under a holder of the UI root and hides that holder; ModuleUpdate then follows the pointer,
 * and OnPointerClick places and shows the holder at the point GetUiPos works out. The pointer
 * positions pass between these methods through mDownPos and mUpPos.
 */
#include "ui/ScreenClickEffectManager.h"

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "frame/YarvFsm.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ScreenClickEffectManager);

void ScreenClickEffectManager::Initialize() {
  YARV_HOTFIX_VOID("ScreenClickEffectManager.Initialize", this);
  LoadEffect();
}

bool ScreenClickEffectManager::EnableUpdate() const {
  YARV_HOTFIX("ScreenClickEffectManager.EnableUpdate", this);
  return true;
}

void ScreenClickEffectManager::LoadEffect() {
  YARV_HOTFIX_VOID("ScreenClickEffectManager.LoadEffect", this);
  engine::SceneObject* root = UIManager::Inited() ? UIManager::Instance()->uiRoot() : nullptr;
  // Without a UI root mParent is not set here, and OnPointerClick does nothing while it is null.
  if (!root) return;
  mCanvas = root->GetComponent<engine::Canvas>();
  mParent = root->GetTransform()->Find(kHolderName);
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  engine::SceneObject* effect =
      loader ? loader->LoadResource(std::string(mEffectPath), true, std::string()).As<engine::SceneObject>().get()
             : nullptr;
  if (!effect) {
    LogUtils::LogError("特效加载失败!");
  } else {
    mEffect = effect->GetTransform();
    // Attached before the local values are set, since those count relative to the parent.
    if (mParent) mEffect->SetParent(mParent.get(), false);
    mEffect->SetLocalPosition({0, 0, 0});
    mEffect->SetLocalScale(engine::Vec3::One());
    mEffect->SetLocalRotation(engine::Quat::Identity());
    effect->SetActive(true);
  }
  if (mParent) mParent->Object()->SetActive(false);
}

void ScreenClickEffectManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ScreenClickEffectManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  const engine::Input& input = engine::Engine::Current().Inputs();
  const engine::Vec2 p = input.PointerPosition();
  if (input.GetButtonDown(0)) {
    // Hidden at the press so that showing it again in OnPointerClick is a real change from off to
    // on.
    if (mParent) mParent->Object()->SetActive(false);
    mDownPos = {p.x, p.y, 0};
  }
  if (input.GetButton(0)) {
    mUpPos = {p.x, p.y, 0};
    const float dx = mUpPos.x - mDownPos.x, dy = mUpPos.y - mDownPos.y;
    // Compares squares to avoid a root. With mDis at 0.5 the limit is 0.25: an offset of (0.3,
    // 0.3) gives 0.18 and places the effect, (0.5, 0) gives exactly 0.25 and does not.
    if (dx * dx + dy * dy < mDis * mDis) OnPointerClick();
  }
}

void ScreenClickEffectManager::OnPointerClick() {
  YARV_HOTFIX_VOID("ScreenClickEffectManager.OnPointerClick", this);
  const auto& fsm = YarvFsm::MainFsm();
  // In the login state the press has already hidden the holder, and returning here leaves it
  // hidden.
  if (fsm && fsm->CurrentState() &&
      fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(EYarvStateType::YarvLoginState))
    return;
  if (!mParent) return;
  mParent->SetLocalPosition(GetUiPos(mUpPos));
  mParent->SetRotation(engine::Quat::Identity());
  mParent->SetLocalScale(engine::Vec3::One());
  mParent->Object()->SetActive(true);
}

engine::Vec3 ScreenClickEffectManager::GetUiPos(engine::Vec3 mousePos) {
  YARV_HOTFIX("ScreenClickEffectManager.GetUiPos", this, mousePos);
  engine::Vec2 local{0, 0};
  if (mCanvas)
    if (auto* rect = mCanvas->Object()->GetComponent<engine::RectTransform>())
      engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {mousePos.x, mousePos.y},
                                                                        mCanvas->worldCamera.get(), local);
  // With no canvas or rectangle `local` keeps its start value, so the result is (0, 0, -1).
  return {local.x, local.y, -1};
}

}  // namespace yarv
