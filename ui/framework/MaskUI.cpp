/*
 * Shows a busy image only after a delay, using a scheduler timer that starts when the panel is
 * enabled. OnCreate finds the image, and OnEnable hides it and arms the timer that leads to
 * ShowRoundImage. Disabling or destroying the panel goes through Withdraw, so m_roundTimer holds
 * at most one pending show.
 */
#include "ui/framework/MaskUI.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(MaskUI);

void MaskUI::ShowRoundImage() {
  YARV_HOTFIX_VOID("MaskUI.ShowRoundImage", this);
  m_roundTimer.reset();
  if (mRoundIma) mRoundIma->SetActive(true);
}

void MaskUI::OnCreate() {
  YARV_HOTFIX_VOID("MaskUI.OnCreate", this);
  UIBase::OnCreate();
  engine::Transform* round = GetTransform() ? GetTransform()->Find("bgmask/Round") : nullptr;
  mRoundIma = round ? round->Object() : nullptr;
}

void MaskUI::OnEnable() {
  YARV_HOTFIX_VOID("MaskUI.OnEnable", this);
  UIBase::OnEnable();
  if (mRoundIma && mRoundIma->ActiveSelf()) mRoundIma->SetActive(false);
  Withdraw();
  if (!Scheduler::Inited()) return;
  // The callback tests this Ref before using it, so it does nothing once the panel is gone.
  engine::Ref<MaskUI> self(this);
  m_roundTimer = Scheduler::Instance()->WaitTime(kRoundDelay, [self] {
    if (self) self->ShowRoundImage();
  });
}

void MaskUI::OnDisable() {
  YARV_HOTFIX_VOID("MaskUI.OnDisable", this);
  UIBase::OnDisable();
  Withdraw();
  if (mRoundIma) mRoundIma->SetActive(false);
}

void MaskUI::OnDestroyed() {
  YARV_HOTFIX_VOID("MaskUI.OnDestroyed", this);
  Withdraw();
  UIBase::OnDestroyed();
}

void MaskUI::Withdraw() {
  YARV_HOTFIX_VOID("MaskUI.Withdraw", this);
  if (m_roundTimer && Scheduler::Inited()) Scheduler::Instance()->StopTimer(m_roundTimer);
  m_roundTimer.reset();
}

}  // namespace yarv::YarvGame::UI
