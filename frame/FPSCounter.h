#pragma once
// Frames per second over half-second windows, optionally drawn in the top right corner.

#include <cstdint>
#include <string_view>

#include "engine/Gui.h"
#include "frame/Singleton.h"

namespace yarv {

class FPSCounter : public SingletonComponent<FPSCounter> {
 public:
  static constexpr std::string_view kTypeName = "FPSCounter";
  static constexpr float calcRate = 0.5f;  // window length, seconds

  int Priority() const override { return m_priority; }
  void SetPriority(int v) { m_priority = v; }
  int ShutDownPriority() const override { return m_shutDownPriority; }
  void SetShutDownPriority(int v) { m_shutDownPriority = v; }
  bool EnableUpdate() const override { return true; }

  // Counts one frame of `elapseSeconds` (scaled); a full window yields the figure and carries
  // the excess time into the next window.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;

  int32_t Fps() const { return fps; }
  int32_t FrameCount() const { return frameCount; }
  float RateDuration() const { return rateDuration; }

  void Initialize() override {}

  bool m_showFPS = false;

 protected:
  void OnStart() override;
  void OnGui() override;

 private:
  int m_priority = 0;
  int m_shutDownPriority = 0;
  int32_t frameCount = 0;
  float rateDuration = 0;
  int32_t fps = 0;
  engine::GuiStyle m_style;
};

}  // namespace yarv
