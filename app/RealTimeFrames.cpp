/*
 * Paces engine steps against the steady clock. Begin checks for a stop, steps the engine and
 * returns a Frame whose destructor flushes the console and waits, so work done while the Frame
 * lives falls inside the interval. The watched budget and the frame-end hook are shared by all
 * instances.
 */
#include "app/RealTimeFrames.h"

#include <thread>
#include <utility>

#include "app/ConsoleLines.h"

namespace yarv {

namespace {

const RunBudget* g_watched = nullptr;
RealTimeFrames::FrameEnd g_frameEnd;

}  // namespace

RealTimeFrames::Frame::~Frame() {
  FlushConsoleLines();  // what the run printed after the frame's step, before the wait
  if (g_frameEnd)
    g_frameEnd();
  else
    std::this_thread::sleep_until(m_wake);
}

RealTimeFrames::FrameEnd RealTimeFrames::SetFrameEnd(FrameEnd end) { return std::exchange(g_frameEnd, std::move(end)); }

// Watches nest: each restores the one before it, so they must end in reverse order of creation.
RealTimeFrames::Watch::Watch(const RunBudget& budget) : m_previous(std::exchange(g_watched, &budget)) {}

RealTimeFrames::Watch::~Watch() { g_watched = m_previous; }

bool RealTimeFrames::Stopping() { return g_watched ? g_watched->Stopped() : RunBudget::Signal() != 0; }

RealTimeFrames::RealTimeFrames(engine::Engine& engine)
    : m_engine(engine),
      m_rate(engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60),
      m_interval(1.0 / m_rate) {}

RealTimeFrames::Frame RealTimeFrames::Begin() {
  if (Stopping()) throw RunStopped{};
  // Taken before the step, so the step's own time counts: at 60 frames a second, a 5 ms step
  // leaves about 11.7 ms to wait.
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

bool RunStoppable(const std::function<bool()>& run) {
  try {
    return run();
  } catch (const RunStopped&) {
    return false;
  }
}

}  // namespace yarv
