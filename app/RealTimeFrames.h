#pragma once
// The pace of the sample runs: the engine stepped one frame at a time in real time, at the
// application's target frame rate (60 when it sets none), each frame's step followed by a sleep
// to the end of its interval. Every frame asks first whether the run must stop (the watched
// budget, else a stop signal); once it must, Begin throws RunStopped instead of stepping, which
// ends the wait and the sample run around it, and RunStoppable turns that into the run's false.

#include <chrono>
#include <functional>

#include "app/RunBudget.h"
#include "engine/Engine.h"

namespace yarv {

// What Begin throws once the run must stop. No std::exception, so that no handler of ordinary
// failures swallows it on its way to RunStoppable.
struct RunStopped {};

class RealTimeFrames {
 public:
  // One frame in progress: made by Begin (the engine stepped), it sleeps to the end of the
  // frame's interval when it goes.
  class Frame {
   public:
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();

   private:
    friend class RealTimeFrames;
    explicit Frame(std::chrono::steady_clock::time_point wake) : m_wake(wake) {}
    std::chrono::steady_clock::time_point m_wake;
  };

  // While a watch lives, every frame checks `budget` (the latest watch counts; the budget must
  // outlive it). A frames budget counts a sample run's frames once the run returns: the run's
  // own frame limit, drawn from what is left, holds it meanwhile.
  class Watch {
   public:
    explicit Watch(const RunBudget& budget);
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    ~Watch();

   private:
    const RunBudget* m_previous;
  };
  // The run must stop now: the watched budget is stopped, or (with none watched) a stop signal
  // came.
  static bool Stopping();

  // What ends each frame instead of the sleep to the end of its interval (null: that sleep).
  // The frame-cost benchmarks, which walk these roads against in-process peers, end a frame
  // with a short wait instead: every frame still steps the engine by one interval, and a road
  // of thousands of frames takes seconds. Returns the previous one.
  using FrameEnd = std::function<void()>;
  static FrameEnd SetFrameEnd(FrameEnd end);

  explicit RealTimeFrames(engine::Engine& engine);

  int Rate() const { return m_rate; }
  // Steps the engine by one interval; the returned frame sleeps out the rest of it. Throws
  // RunStopped, stepping nothing, once the run must stop.
  [[nodiscard]] Frame Begin();
  // One whole frame: Begin and its sleep.
  void Step();
  // Steps frames until `done` holds, asked before each frame, while `frames` (counting every
  // frame stepped) is below `maxFrames`; false when the frames run out first.
  bool Until(int& frames, int maxFrames, const std::function<bool()>& done);

 private:
  engine::Engine& m_engine;
  int m_rate;
  std::chrono::duration<double> m_interval;
};

// Runs one sample run: its own answer, or false when a wait in it ended on RunStopped (the
// caller tells the two apart by the budget's Stopped).
[[nodiscard]] bool RunStoppable(const std::function<bool()>& run);

}  // namespace yarv
