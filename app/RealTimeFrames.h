#pragma once
// The pace of the sample runs: the engine stepped one frame at a time in real time, at the
// application's target frame rate (60 when it sets none), each frame's step followed by a sleep
// to the end of its interval.

#include <chrono>
#include <functional>

#include "engine/Engine.h"

namespace yarv {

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

  explicit RealTimeFrames(engine::Engine& engine);

  int Rate() const { return m_rate; }
  // Steps the engine by one interval; the returned frame sleeps out the rest of it.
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

}  // namespace yarv
