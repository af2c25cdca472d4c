/*
 * Counts frames and scaled time in ModuleUpdate until a window fills, then keeps the resulting
 * rate for OnGui to draw.
 */
#include "frame/FPSCounter.h"

#include <string>

namespace yarv {

YARV_REGISTER_TYPE(FPSCounter);

void FPSCounter::ModuleUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
  ++frameCount;
  rateDuration += elapseSeconds;
  if (rateDuration >= calcRate) {
    // Divides by the nominal window, not the time actually measured: 30 frames in a 0.5 second
    // window give 60.
    fps = static_cast<int32_t>(static_cast<float>(frameCount) / calcRate);
    frameCount = 0;
    rateDuration -= calcRate;
  }
}

void FPSCounter::OnStart() {
  fps = 0;
  frameCount = 0;
  rateDuration = 0;
  m_style = engine::GuiStyle{};
  m_style.fontSize = 40;
}

void FPSCounter::OnGui() {
  if (!m_showFPS) return;
  auto& eng = engine::Engine::Current();
  const float width = static_cast<float>(eng.Dev().display.Width());
  // "FPS" and a full-width colon.
  eng.GuiPass().Label({width - 200, 0, 140, 100}, "FPS\xEF\xBC\x9A" + std::to_string(fps), m_style);
}

}  // namespace yarv
