#pragma once
// The tween runner: animates values of a target engine object from a start to an end value over
// a duration, on scaled or unscaled time, stepped once per frame by the engine (after the
// components' OnUpdate). A tween belongs to a target engine object and stops silently once the
// target is destroyed.
//
// Default easing: Ease::OutQuad. A tween created during a frame first advances in the next
// frame; one created between frames advances in the next frame that runs. A duration of 0 (or
// less) reaches the end value at that first step, whether the game is paused or not.
//
// A delay (SetDelay) holds the tween for that much of its time base first; the time of the
// step that ends the delay beyond it already counts for the tween. The start value of a tween
// made by the DO* functions or from a getter is read when the tween starts (in the step that
// ends the delay), so a tween that follows another in a sequence starts where that one ended.
//
// Order within a step: the start callback (once, before the first value), the value, the update
// callback, then the complete callback when the last loop ends. A throwing setter or callback is
// logged as an exception and ends its tween (or its whole sequence); the other tweens run on.
//
// Loops: a count (1 by default) or -1 for endless; Restart runs each loop from the start value,
// Yoyo runs every second loop back from the end value. A finished tween is removed unless
// auto-kill is off; then it stays at its end and PlayBackwards runs it back to its start.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;
class Random;
class Transform;

// Values are stored (template fields), so existing ones never change.
enum class Ease : int32_t {
  Linear = 0,
  InQuad = 1,
  OutQuad = 2,
  InOutQuad = 3,
  OutCubic = 4,
  // Overshoots and rings about the end value, settling at it: 2^(-10t) sin((10t - 0.75) 2pi/3) + 1.
  OutElastic = 5,
  // Flashes to the end value at the quarter points, back to half way at the middle, and
  // settles at the end: 1 - |cos(2 pi t)| (1 - t).
  Flash = 32,
};

// The eased fraction of a linear progress t in [0, 1] (t is clamped; an unknown ease is linear).
float Evaluate(Ease ease, float t);

enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };

// Fast: the shortest way to the end rotation. LocalAxisAdd: the end value is added to the start
// rotation about the local axes, whole turns included (-1080 about z spins three times).
enum class RotateMode : int32_t { Fast = 0, LocalAxisAdd = 1 };

class Tween {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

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
    More().onComplete = std::move(fn);
    return *this;
  }
  // Once, when the delay is over, before the first value is set.
  Tween& OnStart(std::function<void()> fn) {
    More().onStart = std::move(fn);
    return *this;
  }
  // After every value set.
  Tween& OnUpdate(std::function<void()> fn) {
    More().onUpdate = std::move(fn);
    return *this;
  }
  // Seconds to wait before the tween starts (negative or not a number: none).
  Tween& SetDelay(float seconds) {
    m_delay = seconds > 0 ? seconds : 0;
    return *this;
  }
  // Loops: -1 (or less) endless, 0 and 1 one run.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    m_loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    m_loopType = type;
    return *this;
  }
  // The end value is added to the start value (read when the tween starts).
  Tween& SetRelative(bool relative = true) {
    m_relative = relative;
    return *this;
  }
  // Off: a finished tween stays (at its end) instead of being removed; kill it when done.
  Tween& SetAutoKill(bool autoKill) {
    m_autoKill = autoKill;
    return *this;
  }

  // Freezes the tween where it stands; Play resumes it in its current direction.
  void Pause() { m_playing = false; }
  void Play() { m_playing = true; }
  // Runs time forwards (the default) or back towards the start, where it pauses.
  void PlayForward() {
    m_backwards = false;
    m_playing = true;
  }
  void PlayBackwards() {
    m_backwards = true;
    m_playing = true;
  }
  // Ends the tween. With `complete`, first sets its end value (the end of the current loop for
  // endless loops) and calls the complete callback, unless it has already completed. A tween
  // inside a sequence is driven by it: kill the sequence instead.
  void Kill(bool complete = false);

  float Delay() const { return m_delay; }
  bool IsActive() const { return m_active; }
  bool IsPlaying() const { return m_active && m_playing; }
  // True once the last loop has ended (until played backwards).
  bool IsComplete() const { return m_complete; }
  bool Unscaled() const { return m_unscaled; }
  // Seconds of one loop.
  float Duration() const { return m_duration; }
  int Loops() const { return m_loops; }
  // Time run since the start, the delay not counted (all loops together).
  float Elapsed() const { return m_time; }

 protected:
  // Sets the value of time `local` in loop `loop` (local in [0, Duration()]).
  virtual void Render(float local, int loop);
  // Sets the value of eased progress k (0 start, 1 end).
  virtual void Apply(float k) {
    if (m_more && m_more->apply) m_more->apply(k);
  }
  // Reads the start values, once, when the tween starts.
  virtual void Capture(bool relative) {
    if (m_more && m_more->capture) m_more->capture(relative);
  }
  float m_duration = 0;
  LoopType m_loopType = LoopType::Restart;

 private:
  friend class TweenRunner;
  friend class Sequence;
  // The time of all loops (infinite for endless loops, 0 for a zero duration).
  float Total() const;
  void RenderValue(float local, int loop);
  // Applies the eased value of `linear` (the loop's progress, 0 to 1) in loop `loop`.
  void RenderProgress(float linear, int loop);
  // Moves to `full` seconds of the tween's own time (delay included), running callbacks.
  void Goto(float full);
  void Advance(float dt);
  bool TargetGone() const { return m_hasTarget && !m_target; }

  // The fields a step reads come first.
  bool m_hasTarget = true;
  Ease m_ease = kDefaultEase;
  bool m_unscaled = false;
  bool m_active = true;
  bool m_playing = true;
  bool m_backwards = false;
  bool m_relative = false;
  bool m_autoKill = true;
  bool m_started = false;
  bool m_complete = false;
  bool m_inSequence = false;
  bool m_isSequence = false;
  int m_loops = 1;
  float m_inverse = 0, m_inverseOf = 0;  // 1 / m_duration, and the duration it is of
  // The loop index of the last step, as a float (-1: none kept), and that loop's start time.
  int m_loopAt = 0;
  float m_loopOf = -1, m_loopStart = 0;
  int64_t m_skipFrame = -1;
  float m_delay = 0;
  float m_full = 0;  // own time, delay included
  float m_time = 0;  // own time after the delay, up to Total()
  Ref<EngineObject> m_target;
  Engine* m_engine = nullptr;
  // Callbacks, apart so that a running tween's step reads few cache lines.
  struct Callbacks {
    std::function<void()> onUpdate, onComplete, onStart;
    std::function<void(float)> apply;   // eased progress 0..1, unless Apply is overridden
    std::function<void(bool)> capture;  // reads start values (relative flag) once
  };
  Callbacks& More() {
    if (!m_more) m_more = std::make_unique<Callbacks>();
    return *m_more;
  }
  std::unique_ptr<Callbacks> m_more;
};

// Tweens, intervals and callbacks on one time line, stepped, paused and killed as one. Set a
// tween's delay, loops and duration before adding it; an endless child runs one loop. A tween
// belongs to at most one sequence and leaves the runner's own list when added. The sequence's
// ease is not applied: its children keep theirs.
class Sequence : public Tween {
 public:
  // At the end of the time line so far.
  Sequence& Append(const std::shared_ptr<Tween>& tween);
  // At the start of the item appended last (at 0 when none).
  Sequence& Join(const std::shared_ptr<Tween>& tween);
  // At `atTime` seconds of the sequence.
  Sequence& Insert(float atTime, const std::shared_ptr<Tween>& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

 protected:
  void Render(float local, int loop) override;

 private:
  struct Item {
    float start = 0;
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  bool Accept(const std::shared_ptr<Tween>& tween);
  void Place(float start, const std::shared_ptr<Tween>& tween);
  // Moves every item to sequence time `to`.
  void Drive(float to);
  void Rewind();
  std::vector<Item> m_items;
  float m_lastStart = 0;
  float m_now = 0;
  int m_loop = 0;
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
  // A 3-vector from the value `from` gives when the tween starts to `to`.
  std::shared_ptr<Tween> To(EngineObject* target, std::function<Vec3()> from, Vec3 to, float duration,
                            std::function<void(Vec3)> setter);
  // Any float through a getter (read when the tween starts) and a setter.
  std::shared_ptr<Tween> To(EngineObject* target, std::function<float()> getter,
                            std::function<void(float)> setter, float to, float duration);
  // An empty sequence, owned by no object (it ends when killed or done).
  std::shared_ptr<Sequence> MakeSequence();

  // Kills every tween and sequence of the runner whose target is `target`; the number killed.
  int Kill(const EngineObject* target, bool complete = false);

  // Advances every running tween by the current frame's time.
  void Step();
  size_t ActiveCount() const;

  // A record of made tweens, for tests: off by default (nothing is kept); while on, every tween
  // and sequence made through the runner is listed with what made it ("DOMove", "To", ...),
  // its target and its duration; the tween itself is held weakly (read its ease, time base and
  // state while it lives).
  struct Made {
    const char* kind = "";
    Ref<EngineObject> target;
    float duration = 0;
    std::weak_ptr<Tween> tween;
  };
  bool recordMade = false;
  const std::vector<Made>& MadeTweens() const { return m_made; }
  void ClearMadeTweens() { m_made.clear(); }
  // Internal: names what made the tween last registered (the DO* functions call it).
  void NameLast(const char* kind) {
    if (recordMade && !m_made.empty()) m_made.back().kind = kind;
  }

  // Internal: registers a tween made by a DO* function (a Tween, or a class of the engine's own
  // that overrides Apply and Capture).
  std::shared_ptr<Tween> Add(EngineObject* target, float duration, std::function<void(float)> apply,
                             std::function<void(bool)> capture);
  std::shared_ptr<Tween> Adopt(std::shared_ptr<Tween> tween, EngineObject* target, float duration);

 private:
  void Track(const std::shared_ptr<Tween>& t);
  Engine& m_engine;
  std::vector<std::shared_ptr<Tween>> m_tweens;
  std::vector<Made> m_made;
};

// Tweens of a transform, starting from the value it has when the tween starts. Null for no
// transform. axis: 0 x, 1 y, 2 z.
std::shared_ptr<Tween> DOLocalMoveAxis(Transform* t, int axis, float to, float duration);
std::shared_ptr<Tween> DOLocalMove(Transform* t, Vec3 to, float duration);
std::shared_ptr<Tween> DOMove(Transform* t, Vec3 to, float duration);
// The world x coordinate only.
std::shared_ptr<Tween> DOMoveX(Transform* t, float to, float duration);
std::shared_ptr<Tween> DOScale(Transform* t, Vec3 to, float duration);
// Euler angles in degrees (see RotateMode).
std::shared_ptr<Tween> DOLocalRotate(Transform* t, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
// The world rotation, along the shortest path to `to` (given as a rotation or Euler angles).
std::shared_ptr<Tween> DORotateQuaternion(Transform* t, Quat to, float duration);
std::shared_ptr<Tween> DORotate(Transform* t, Vec3 to, float duration);
// Shakes the local position about its start and returns to it: `vibrato` moves a second, each
// to a point at most `strength` away (per axis), turning from the last direction by up to
// `randomness` degrees; with `fadeOut` the strength falls to 0 at the end; with `snapping` the
// values are whole numbers. Draws from `random` when the tween is made (the shared generator
// when null), so a seed repeats a shake exactly. Linear ease.
std::shared_ptr<Tween> DOShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10,
                                       float randomness = 90, bool snapping = false, bool fadeOut = true,
                                       Random* random = nullptr);
// Kills the tweens of an object (see TweenRunner::Kill); 0 for none.
int DOKill(EngineObject* target, bool complete = false);

}  // namespace engine
