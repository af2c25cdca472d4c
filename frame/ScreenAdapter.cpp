/*
 * Chooses a display resolution from the device's quality level and fits cameras to the design
 * proportions. SetDesignContentScale goes from quality to target height to resolution and keeps
 * the result. The camera side works separately: EnsureScreen reads the screen once, and the rate
 * getters and FitCamera rely on its cached numbers. Reset empties both caches, so the next call
 * computes them again.
 */
#include "frame/ScreenAdapter.h"

#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "frame/YarvTopCamera.h"

namespace yarv {

namespace {
const bool kScreenAdapterRegistered = [] {
  RegisterStaticReset([] { ScreenAdapter::Reset(); });
  return true;
}();
}  // namespace

// The zeros are markers as well as values: SetDesignContentScale takes a zero size as not yet
// computed. The quality slot keeps its functions.
void ScreenAdapter::Reset() {
  (void)kScreenAdapterRegistered;
  s_emptySlotLogged = false;
  m_originalWidth = m_originalHeight = m_scaleWidth = m_scaleHeight = 0;
  s_screenRead = false;
  m_curScreenWidth = m_curScreenHeight = 0;
  m_screenRate = m_cameraRectHeightRate = m_cameraRectWidthRate = 0;
}

// One slot for the whole program, handed out by reference so that its read and store functions can
// be filled in.
ScreenAdapter::QualitySlot& ScreenAdapter::StoredQuality() {
  static QualitySlot slot;
  return slot;
}

ScreenAdapter::GameQuality ScreenAdapter::GetMachineGameQuality() {
  const QualitySlot& slot = StoredQuality();
  // Both functions are needed; with only one of them the slot counts as missing.
  const bool linked = slot.read && slot.store;
  if (linked) {
    const int32_t stored = slot.read();
    // A stored 0 means no level has been saved yet. Other numbers are cast unchecked, and
    // GetHeight gives unknown ones the middle height.
    if (stored != 0) return static_cast<GameQuality>(stored);
  } else if (!s_emptySlotLogged) {
    s_emptySlotLogged = true;
    LogUtils::LogError("ScreenAdapter", "no quality store: the device level is used and not stored");
  }
  const int32_t memory = engine::Engine::Current().Dev().info.memoryMB;
  GameQuality q = GameQuality::Medium;
  // Both limits are exclusive: 8192 gives High, 2048 gives Low, and exactly 6144 or 3072 stays
  // Medium. Perfect is never picked here; it can only come from the store.
  if (memory > 6144) {
    q = GameQuality::High;
  } else if (memory < 3072) {
    q = GameQuality::Low;
  } else {
    LogUtils::Log("默认设置.");
  }
  // Once saved, the level is read back on later calls and memory is not consulted again.
  if (linked) slot.store(static_cast<int32_t>(q));
  return q;
}

int32_t ScreenAdapter::GetHeight(GameQuality quality) {
  switch (quality) {
    case GameQuality::Perfect: return m_perfectHeight;
    case GameQuality::High: return m_highHeight;
    case GameQuality::Low: return m_lowHeight;
    default: return m_middleHeight;
  }
}

engine::Vec2 ScreenAdapter::CalculateResolution(int32_t width, int32_t height, int32_t designHeight) {
  if (width <= 0 || height <= 0) {
    LogUtils::LogError("ScreenAdapter", "CalculateResolution: no screen size");
    // A zero size fails the last check in SetDesignContentScale, so the display is left as it is.
    return {0, 0};
  }
  // The height is never raised above the screen's own. A 2000x1000 screen with a design height of
  // 500 gives h = 500 and, from the ratio 2, w = 1000.
  float h = static_cast<float>(designHeight < height ? designHeight : height);
  float w = static_cast<float>(width) / static_cast<float>(height) * h;
  if (w > static_cast<float>(width)) {
    w = static_cast<float>(width);
    h = static_cast<float>(width) * static_cast<float>(height) / static_cast<float>(width);
  }
  int32_t wi = static_cast<int32_t>(w);
  wi = wi % 2 == 0 ? wi + 1 : wi - 1;
  return {static_cast<float>(wi), static_cast<float>(static_cast<int32_t>(h))};
}

void ScreenAdapter::SetDesignContentScale(bool force) {
  auto& display = engine::Engine::Current().Dev().display;
  if ((m_scaleWidth == 0 && m_scaleHeight == 0) || force) {
    // Remembers the size seen first. A forced run starts from it again, so its result does not
    // depend on what the display reports after an earlier SetResolution.
    if (m_originalWidth == 0 && m_originalHeight == 0) {
      m_originalWidth = display.CurrentResolution().width;
      m_originalHeight = display.CurrentResolution().height;
    }
    int32_t width = display.CurrentResolution().width;
    int32_t height = display.CurrentResolution().height;
    if (force && m_originalWidth != 0 && m_originalHeight != 0) {
      width = m_originalWidth;
      height = m_originalHeight;
    }
    const engine::Vec2 r = CalculateResolution(width, height, GetHeight(GetMachineGameQuality()));
    m_scaleWidth = static_cast<int32_t>(r.x);
    m_scaleHeight = static_cast<int32_t>(r.y);
  }
  // Runs on every call, so a call without force applies the kept size again.
  if (m_scaleWidth >= 1 && m_scaleHeight > 0) display.SetResolution(m_scaleWidth, m_scaleHeight, true);
}

void ScreenAdapter::EnsureScreen() {
  // Later changes of the screen size go unnoticed until Reset.
  if (s_screenRead) return;
  s_screenRead = true;
  auto& display = engine::Engine::Current().Dev().display;
  m_curScreenWidth = display.Width();
  m_curScreenHeight = display.Height();
  // The divisions below need sizes above zero.
  if (m_curScreenWidth <= 0 || m_curScreenHeight <= 0) {
    LogUtils::LogError("ScreenAdapter", "no screen size; the design screen is used");
    m_curScreenWidth = static_cast<int32_t>(m_developWidth);
    m_curScreenHeight = static_cast<int32_t>(m_developHeigh);
  }
  const float w = static_cast<float>(m_curScreenWidth);
  const float h = static_cast<float>(m_curScreenHeight);
  m_screenRate = h / w;
  // The two rates are reciprocals. For a design of 1000x500 on a 1000x1000 screen, the height rate
  // is 500 / 1000 = 0.5 and the width rate 1000 / 500 = 2.
  m_cameraRectHeightRate = m_developHeigh / (m_developWidth / w * h);
  m_cameraRectWidthRate = m_developWidth / (m_developHeigh / h * w);
}

float ScreenAdapter::ScreenRate() {
  EnsureScreen();
  return m_screenRate;
}
float ScreenAdapter::CameraRectHeightRate() {
  EnsureScreen();
  return m_cameraRectHeightRate;
}
float ScreenAdapter::CameraRectWidthRate() {
  EnsureScreen();
  return m_cameraRectWidthRate;
}

void ScreenAdapter::FitCamera(engine::Camera* camera, bool fitYarvTop) {
  if (!camera) return;
  EnsureScreen();
  // Picks the axis to shrink; the other keeps the full screen. A height rate of 0.5 gives y =
  // 0.25, which leaves equal bands above and below. The offset is computed from the size, so the
  // size must be set first.
  if (m_developRate <= m_screenRate) {
    camera->rect.x = 0;
    camera->rect.width = 1;
    camera->rect.height = m_cameraRectHeightRate;
    camera->rect.y = (1 - camera->rect.height) * 0.5f;
  } else {
    camera->rect.y = 0;
    camera->rect.height = 1;
    camera->rect.width = m_cameraRectWidthRate;
    camera->rect.x = (1 - camera->rect.width) * 0.5f;
  }
  if (fitYarvTop && YarvTopCamera::Instance()) YarvTopCamera::SetScreenSize();
}

}  // namespace yarv
