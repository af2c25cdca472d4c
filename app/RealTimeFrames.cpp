#include "app/RealTimeFrames.h"

#include <thread>

namespace yarv {

RealTimeFrames::Frame::~Frame() { std::this_thread::sleep_until(m_wake); }

RealTimeFrames::RealTimeFrames(engine::Engine& engine)
    : m_engine(engine),
      m_rate(engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60),
      m_interval(1.0 / m_rate) {}

RealTimeFrames::Frame RealTimeFrames::Begin() {
  const auto wake =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(m_interval);
  m_engine.Step(static_cast<float>(m_interval.count()));
  return Frame(wake);
}

void RealTimeFrames::Step() { const Frame frame = Begin(); }

bool RealTimeFrames::Until(int& frames, int maxFrames, const std::function<bool()>& done) {
  for (; frames < maxFrames; ++frames) {
    if (done()) return true;
    Step();
  }
  return false;
}

}  // namespace yarv
