#pragma once
// A minimal tween runner: animates a float or a 3-vector from a start to an end value over a
// duration, on scaled or unscaled time, stepped once per frame by the engine (after the
// components' OnUpdate). A tween belongs to a target engine object and stops silently once the
// target is destroyed.
//
// Default easing: Ease::OutQuad. A tween created during a frame first advances in the next
// frame; one created between frames advances in the next frame that runs. A duration of 0 (or
// less) reaches the end value at that first step, whether the game is paused or not.
//
// A delay (SetDelay) holds the tween for that much of its time base first; the time of the
// step that ends the delay beyond it already counts for the tween. A tween whose start value
// is read when it starts (the colour tween) reads it in the step that ends the delay.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;
class Transform;

enum class Ease : int32_t { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3 };

// The eased fraction of a linear progress t in [0, 1].
float Evaluate(Ease ease, float t);

class Tween {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  // Runs on unscaled (real) time, so it keeps running while the time scale is 0.
  Tween& SetUpdate(bool unscaled) {
    m_unscaled = unscaled;
    return *this;
  }
  Tween& SetEase(Ease ease) {
    m_ease = ease;
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    m_onComplete = std::move(fn);
    return *this;
  }
  // Seconds to wait before the tween starts (negative or not a number: none).
  Tween& SetDelay(float seconds) {
    m_delay = seconds > 0 ? seconds : 0;
    return *this;
  }
  float Delay() const { return m_delay; }
  // Stops the tween where it stands; its completion callback does not run.
  void Kill() { m_active = false; }
  bool IsActive() const { return m_active; }
  bool Unscaled() const { return m_unscaled; }
  float Duration() const { return m_duration; }
  // Time run since the start, the delay not counted.
  float Elapsed() const { return m_elapsed; }

 private:
  friend class TweenRunner;
  Ref<EngineObject> m_target;
  std::function<void(float)> m_apply;  // eased progress 0..1
  float m_duration = 0;
  float m_elapsed = 0;
  Ease m_ease = kDefaultEase;
  bool m_unscaled = false;
  bool m_active = true;
  int64_t m_skipFrame = -1;
  std::function<void()> m_onComplete;
  float m_delay = 0;
  float m_delayElapsed = 0;
  bool m_started = false;
  std::function<void()> m_onStart;  // once, when the delay is over, before the first value
};

class TweenRunner {
 public:
  // The runner of an engine, created (and hooked into its frames) on first use.
  static TweenRunner& Of(Engine& engine);

  explicit TweenRunner(Engine& engine) : m_engine(engine) {}

  std::shared_ptr<Tween> To(EngineObject* target, float from, float to, float duration,
                            std::function<void(float)> setter);
  std::shared_ptr<Tween> To(EngineObject* target, Vec3 from, Vec3 to, float duration,
                            std::function<void(Vec3)> setter);
  // A colour from the value `from` gives when the tween starts (after its delay) to `to`,
  // each channel alpha included.
  std::shared_ptr<Tween> To(EngineObject* target, std::function<Color()> from, Color to, float duration,
                            std::function<void(Color)> setter);

  // Advances every running tween by the current frame's time.
  void Step();
  size_t ActiveCount() const;

 private:
  std::shared_ptr<Tween> Add(EngineObject* target, float duration, std::function<void(float)> apply);
  Engine& m_engine;
  std::vector<std::shared_ptr<Tween>> m_tweens;
};

// Tweens of a transform's local values, starting from the current value.
// axis: 0 x, 1 y, 2 z.
std::shared_ptr<Tween> DOLocalMoveAxis(Transform* t, int axis, float to, float duration);
std::shared_ptr<Tween> DOLocalMove(Transform* t, Vec3 to, float duration);
std::shared_ptr<Tween> DOScale(Transform* t, Vec3 to, float duration);

}  // namespace engine
