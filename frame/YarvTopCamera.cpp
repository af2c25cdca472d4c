/*
 * Holds one shared camera component, the first created while none is held, and sizes the screen's
 * border bars through it. The rates come from ScreenAdapter, so they must be current before the
 * bars are sized.
 */
#include "frame/YarvTopCamera.h"

#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "frame/ScreenAdapter.h"

namespace yarv {

namespace {
const bool kYarvTopCameraRegistered = [] {
  RegisterStaticReset([] { YarvTopCamera::Reset(); });
  return true;
}();
}  // namespace

void YarvTopCamera::Reset() {
  (void)kYarvTopCameraRegistered;
  m_instance = nullptr;
}

void YarvTopCamera::OnCreate() {
  if (!m_instance) m_instance = engine::Ref<YarvTopCamera>(this);
}

void YarvTopCamera::SetScreenSize() {
  YarvTopCamera* top = Instance();
  if (!top) return;
  const auto& display = engine::Engine::Current().Dev().display;
  const float width = static_cast<float>(display.Width());
  const float height = static_cast<float>(display.Height());
  // Only the pair chosen here is resized; the other keeps its last size. With a height of 1000 and
  // a height rate of 0.8, each bar gets 1000 * 0.2 * 0.5 = 100.
  if (m_developRate <= ScreenAdapter::ScreenRate()) {
    const engine::Vec2 bar{0, height * (1 - ScreenAdapter::CameraRectHeightRate()) * 0.5f};
    if (top->m_rawImageT) top->m_rawImageT->SetSizeDelta(bar);
    if (top->m_rawImageD) top->m_rawImageD->SetSizeDelta(bar);
  } else {
    const engine::Vec2 bar{width * (1 - ScreenAdapter::CameraRectWidthRate()) * 0.5f, 0};
    if (top->m_rawImageL) top->m_rawImageL->SetSizeDelta(bar);
    if (top->m_rawImageR) top->m_rawImageR->SetSizeDelta(bar);
  }
}

}  // namespace yarv
