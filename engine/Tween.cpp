/*
 * Animates values over time. Each engine has one TweenRunner, stepped by an update hook; it moves
 * every running tween by the frame's time, through Advance() or a shortcut with the same
 * arithmetic. Goto() turns a time that includes the delay into a loop and a place within it,
 * RenderProgress() applies direction and ease, and Apply() writes the value. A Sequence is itself
 * a tween whose Render() moves its children with Goto(), so a child leaves the runner's list. The
 * DO functions build tweens that look up their transform again at each write.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
// The eases of a progress already in [0, 1] (or not a number), inlined into the runner's step.
[[gnu::always_inline]] inline float EasedInRange(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // Two parabolas that meet at 0.5: a progress of 0.25 gives 0.125, and both halves give 0.5 in
    // the middle.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutCubic: {
      const float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::OutElastic:
      // The ends are set apart because the decaying wave has not quite died out at 1. In between,
      // the result passes above 1, so setters must take values beyond the end.
      return t <= 0 ? 0.0f
             : t >= 1 ? 1.0f
                      : std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * std::numbers::pi_v<float> / 3)) + 1;
    // Rises to 1 twice, with a shallower dip between: 0 at the start, 1 at 0.25, 0.5 at 0.5, 1 at
    // 0.75, and 1 at the end.
    case Ease::Flash: return 1 - std::fabs(std::cos(2 * std::numbers::pi_v<float> * t)) * (1 - t);
  }
  return t;
}
[[gnu::always_inline]] inline float Eased(Ease ease, float t) { return EasedInRange(ease, std::clamp(t, 0.0f, 1.0f)); }
}  // namespace

float Evaluate(Ease ease, float t) { return Eased(ease, t); }

// ---- tween ----

inline float Tween::Total() const {
  // The delay is not part of this. A zero duration is tested first, so an endless tween without
  // length has a total of 0 and completes at once.
  if (m_duration <= 0) return 0;
  if (m_loops < 0) return std::numeric_limits<float>::infinity();
  return m_duration * static_cast<float>(m_loops);
}

void Tween::Render(float local, int loop) { RenderValue(local, loop); }

[[gnu::always_inline]] inline void Tween::RenderProgress(float linear, int loop) {
  // Odd loops of a yoyo run backwards. The progress is turned round before the ease, so the way
  // back retraces the same curve: a quarter into loop 1 is eased as 0.75.
  const bool back = m_loopType == LoopType::Yoyo && (loop & 1) != 0;
  const float p = back ? 1 - linear : linear;
  // The ends are exact whatever the ease.
  Apply(p >= 1 ? 1.0f : p <= 0 ? 0.0f : EasedInRange(m_ease, p));
}

[[gnu::always_inline]] inline void Tween::RenderValue(float local, int loop) {
  // A tween without duration shows its end value as soon as it is rendered.
  RenderProgress(m_duration > 0 ? local * m_inverse : 1.0f, loop);
}

// Moves to an absolute time, counted from the start of the delay. All state is derived from that
// time, so it serves steps forwards, steps backwards and jumps alike.
inline void Tween::Goto(float full) {
  if (full < m_delay) {
    if (!m_started) {
      m_full = full;
      return;
    }
    // Once started, going back into the delay stops at its end, so a rewind writes the start value
    // instead of leaving the last one.
    full = m_delay;
  }
  if (!m_started) {
    m_started = true;
    // The start value is read here, when the delay has passed, and not when the tween is made: a
    // tween that waits begins from wherever its target is by then.
    Capture(m_relative);
    if (m_more) {
      // Dropping the function releases what it holds. onStart follows the capture and comes before
      // the first value is written.
      m_more->capture = nullptr;
      if (m_more->onStart) m_more->onStart();
    }
  }
  const float total = Total();
  float time = std::min(full - m_delay, total);
  // Endless loops: keep the time small (an even number of loops keeps the yoyo's direction).
  if (m_loops < 0 && m_duration > 0 && time >= 4 * m_duration) {
    // Takes the time back into the range from 2 to 4 durations. With a duration of 1, a time of
    // 4.5 loses 2 and becomes 2.5, still in an even loop. Otherwise the growing float would lose
    // the precision of small steps.
    const float cut = std::floor(time / (2 * m_duration)) * 2 * m_duration - 2 * m_duration;
    time -= cut;
  }
  m_full = time + m_delay;
  m_time = time;
  int loop = 0;
  float local = 0;
  const bool done = time >= total;
  if (m_duration != m_inverseOf) {  // set by the runner or a sequence; divide once
    m_inverseOf = m_duration;
    m_inverse = m_duration > 0 ? 1 / m_duration : 0;
    // The kept loop start was computed from the old duration. -1 matches no time, since `at` is
    // not negative here.
    m_loopOf = -1;
  }
  if (m_duration <= 0) {
    local = 0;
  } else if (done) {
    // The end is the full length of the last loop, whichever way that runs: a yoyo of two loops
    // finishes in loop 1, backwards, and so on its start value.
    loop = m_loops - 1;
    local = m_duration;
  } else if (m_loops == 1) {
    local = time;
  } else {
    // The loop of the last step is kept with its start: while the time stays in it, the same
    // start is subtracted without converting to an integer and back (time >= 0 here).
    const float at = time * m_inverse;
    const int last = m_loops < 0 ? INT32_MAX : m_loops - 1;
    // With a duration of 2 and three loops, a time of 4.5 gives 2.25: loop 2, starting at 4, 0.5
    // into it. The cap is needed because rounding can lift `at` to the loop count just before the
    // end.
    if (!(at >= m_loopOf && at < m_loopOf + 1) || m_loopAt > last) {
      const int whole = static_cast<int>(at);
      m_loopAt = std::min(whole, last);
      m_loopStart = static_cast<float>(m_loopAt) * m_duration;
      m_loopOf = m_loopAt == whole ? static_cast<float>(whole) : -1;  // a capped loop is not kept
    }
    loop = m_loopAt;
    local = std::clamp(time - m_loopStart, 0.0f, m_duration);
  }
  // A plain tween's render is called directly; a sequence's drives its items.
  if (m_isSequence) {
    Render(local, loop);
  } else {
    RenderValue(local, loop);
  }
  if (m_more && m_more->onUpdate) m_more->onUpdate();
  if (done && !m_complete) {
    m_complete = true;
    // Cleared before onComplete runs, so the callback sees the tween as ended. A child of a
    // sequence stays active because the sequence may move it back and play it again.
    if (m_autoKill && !m_inSequence && !m_backwards) m_active = false;
    if (m_more && m_more->onComplete) m_more->onComplete();
  } else if (!done) {
    // Moving back from the end lets onComplete fire again on the next arrival.
    m_complete = false;
  }
}

inline void Tween::Advance(float dt) {
  if (!m_playing) return;
  if (m_backwards) {
    if (!m_started) return;
    const float full = std::max(m_full - dt, m_delay);
    Goto(full);
    // Playing backwards stops at the start without completing, and the tween stays active.
    if (full <= m_delay) m_playing = false;
    return;
  }
  if (m_complete) return;  // auto-kill off: waits at its end
  Goto(m_full + dt);
}

void Tween::Kill(bool complete) {
  // Killing twice is harmless: the callback cannot fire a second time from here.
  if (!m_active) return;
  if (complete && !m_complete && !TargetGone()) {
    // With m_backwards set, Goto() would not apply auto-kill at the end.
    m_backwards = false;
    const float total = Total();
    if (std::isinf(total)) {
      const float loopEnd = (std::floor(m_time / m_duration) + 1) * m_duration;
      Goto(m_delay + loopEnd);
      // Goto() never finds an infinite total reached, so completion is marked and announced here.
      m_complete = true;
      if (m_more && m_more->onComplete) m_more->onComplete();
    } else {
      Goto(m_delay + total);
    }
  }
  // Only the flag changes; the runner drops the tween from its list in a later Step().
  m_active = false;
}

// ---- sequence ----

bool Sequence::Accept(const std::shared_ptr<Tween>& tween) {
  // The order matters: the null test comes first, as the later ones read the tween. A refused
  // tween is left untouched and the sequence keeps its length.
  const char* why = !tween                        ? "no tween"
                    : tween.get() == this         ? "a sequence into itself"
                    : tween->m_inSequence         ? "a tween already in a sequence"
                    : !tween->m_active            ? "a killed tween"
                    : tween->m_started            ? "a tween that has started"
                                                  : nullptr;
  if (!why) return true;
  if (m_engine) m_engine->Log().Error(std::string("Sequence: refused ") + why);
  return false;
}

void Sequence::Place(float start, const std::shared_ptr<Tween>& tween) {
  // From here on the runner no longer steps the tween; only Drive() and Rewind() move it.
  tween->m_inSequence = true;
  tween->m_skipFrame = -1;
  // An endless child would make the sequence's length infinite, so it plays once.
  if (tween->m_loops < 0) tween->m_loops = 1;
  m_items.push_back({start, tween, nullptr, false});
  m_lastStart = start;
  // The child's length is read now, so set its delay, loops and duration before adding it.
  // Appending 1 s, then 2 s, then joining 3 s starts the last two at 1 and gives a length of 4.
  m_duration = std::max(m_duration, start + tween->m_delay + tween->Total());
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
  if (Accept(tween)) Place(m_duration, tween);
  return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
  if (Accept(tween)) Place(m_lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
  if (Accept(tween)) Place(std::isfinite(atTime) && atTime > 0 ? atTime : 0, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the length grows: the next Append() starts after the gap, while Join() still lines up
  // with the last tween placed.
  if (std::isfinite(seconds) && seconds > 0) m_duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(m_duration, std::move(fn));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  const float at = std::isfinite(atTime) && atTime > 0 ? atTime : 0;
  // m_lastStart is left alone, so a Join() after a callback goes with the last tween, not with the
  // callback.
  m_items.push_back({at, nullptr, std::move(fn), false});
  m_duration = std::max(m_duration, at);
  return *this;
}

// Brings each item from m_now to the time `to`. Going back walks the items in reverse, so where
// several write the same property the one added first has the last word.
void Sequence::Drive(float to) {
  const float from = m_now;
  m_now = to;
  const bool forward = to >= from;
  const size_t n = m_items.size();
  for (size_t k = 0; k < n; ++k) {
    Item& item = m_items[forward ? k : n - 1 - k];
    if (item.callback) {
      // `fired` keeps a callback from running on each later step. Moving back past its start arms
      // it again but does not call it.
      if (forward && !item.fired && item.start <= to) {
        item.fired = true;
        item.callback();
      } else if (!forward && to < item.start) {
        item.fired = false;
      }
      continue;
    }
    Tween& t = *item.tween;
    if (t.TargetGone() || !t.m_active) continue;
    const float span = t.m_delay + t.Total();
    // The child's own time, its delay included. An item at 1 with a delay of 0.5 and a duration of
    // 2 spans 2.5; at 2 its time is 1, half a second into the movement.
    const float local = std::clamp(to - item.start, 0.0f, span);
    if (forward) {
      // Skips children not reached yet or already at their end. Writing their final value again on
      // each step would override later children of the same target.
      if (to < item.start || (t.m_complete && local >= span)) continue;
    } else if (!t.m_started || (t.m_full <= t.m_delay && local <= t.m_delay)) {
      continue;
    }
    // Goto() ignores the child's own playing state: the sequence alone decides its time.
    t.Goto(local);
  }
}

void Sequence::Rewind() {
  for (size_t k = m_items.size(); k-- > 0;) {
    Item& item = m_items[k];
    item.fired = false;
    if (!item.tween) continue;
    Tween& t = *item.tween;
    // Goto(0) writes the start value again, since the time is held at the end of the delay.
    // Children that never started have written nothing to undo.
    if (t.m_started && !t.TargetGone() && t.m_active) t.Goto(0);
    // Cleared after Goto(), which leaves a child of zero length marked complete.
    t.m_complete = false;
  }
  m_now = 0;
}

void Sequence::Render(float local, int loop) {
  const bool yoyo = m_loopType == LoopType::Yoyo;
  if (loop != m_loop) {
    // Finish the loop left, then start the new one from its side.
    const bool leftWentBack = yoyo && (m_loop & 1) != 0;
    // Plays the rest of the loop being left, so callbacks and final values between the last step
    // and its end are not lost.
    Drive(leftWentBack ? 0 : m_duration);
    if (!yoyo) Rewind();
    m_loop = loop;
  }
  // In an odd yoyo loop the position runs down from the end: 1 s into a length of 4 is 3.
  Drive(yoyo && (loop & 1) != 0 ? m_duration - local : local);
}

// ---- runner ----

namespace {
// The weak pointer leaves ownership with the engine's hook; a strong one would keep each runner
// beyond its engine.
struct RunnerSlot {
  Engine* engine;
  std::weak_ptr<TweenRunner> runner;
};
std::vector<RunnerSlot>& Slots() {
  static std::vector<RunnerSlot> slots;
  return slots;
}

// k is not clamped, so an ease that passes 1 carries the value beyond b.
Color Mix(const Color& a, const Color& b, float k) {
  return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
Color Sum(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Mix(float a, float b, float k) { return a + (b - a) * k; }
float Sum(float a, float b) { return a + b; }
Vec3 Mix(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
Vec3 Sum(Vec3 a, Vec3 b) { return a + b; }

// A tween between two values: from (fixed, or read by `get` when it starts) to `to` (added to
// the start when relative). One allocation, none per frame.
template <class T, class Get, class Set>
class Between final : public Tween {
 public:
  Between(T from, Get get, T to, Set set) : m_from(from), m_end(to), m_set(std::move(set)), m_to(to), m_get(std::move(get)) {}

 protected:
  void Apply(float k) override { m_set(Mix(m_from, m_end, k)); }
  void Capture(bool relative) override {
    // Without a getter, the start given to the constructor is kept.
    if constexpr (!std::is_same_v<Get, std::nullptr_t>) m_from = m_get();
    // m_to stays as given and the end is derived from it: a relative tween from 5 with `to` 3 ends
    // at 8.
    m_end = relative ? Sum(m_from, m_to) : m_to;
  }

 private:
  // What a step reads (Apply) first, next to the tween's own fields.
  T m_from, m_end;
  Set m_set;
  T m_to;
  Get m_get;
};

template <class T, class Get, class Set>
std::shared_ptr<Tween> Make(TweenRunner& runner, EngineObject* target, T from, Get get, T to, float duration, Set set) {
  return runner.Adopt(std::make_shared<Between<T, Get, Set>>(from, std::move(get), to, std::move(set)), target,
                      duration);
}

float& AxisOf(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Quat Slerp(Quat a, Quat b, float k) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {  // the shortest way
    // A quaternion and its negation are the same rotation; flipping one avoids the long way round.
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1 - k, wb = k;
  // For nearly equal rotations the sine is close to 0 and dividing by it would be unstable. Plain
  // linear weights are used instead, and normalising below restores unit length.
  if (dot < 0.9995f) {
    const float theta = std::acos(std::min(dot, 1.0f));
    const float sinTheta = std::sin(theta);
    wa = std::sin((1 - k) * theta) / sinTheta;
    wb = std::sin(k * theta) / sinTheta;
  }
  Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0 ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

std::shared_ptr<Tween> Named(TweenRunner& runner, const char* kind, std::shared_ptr<Tween> tween) {
  // The tween is built as an argument, so it has been tracked by the time this runs.
  runner.NameLast(kind);
  return tween;
}

TweenRunner* RunnerOf(Transform* t) {
  // Null here makes the DO functions return null too, so a caller must test the result before
  // chaining on it when the transform may have no object.
  if (!t || !t->Object()) return nullptr;
  return &TweenRunner::Of(t->Object()->GetEngine());
}
}  // namespace

TweenRunner& TweenRunner::Of(Engine& engine) {
  auto& slots = Slots();
  // Expired slots go first: a new engine may be created at the address of one that is gone.
  std::erase_if(slots, [](const RunnerSlot& s) { return s.runner.expired(); });
  for (auto& s : slots)
    if (s.engine == &engine)
      if (auto r = s.runner.lock()) return *r;
  // The frame hook owns the runner: it lives and dies with the engine.
  auto runner = std::make_shared<TweenRunner>(engine);
  engine.AddUpdateHook([runner] { runner->Step(); });
  slots.push_back({&engine, runner});
  return *runner;
}

void TweenRunner::Track(const std::shared_ptr<Tween>& t) {
  t->m_engine = &m_engine;
  // A tween made during a frame sits out that frame's step, so its first movement comes with the
  // next frame's time. -1 means there is no frame to skip.
  t->m_skipFrame = m_engine.InFrame() ? m_engine.Time().frameCount : -1;
  m_tweens.push_back(t);
  if (recordMade) m_made.push_back({t->m_isSequence ? "Sequence" : "To", t->m_target, t->m_duration, t});
}

std::shared_ptr<Tween> TweenRunner::Add(EngineObject* target, float duration, std::function<void(float)> apply,
                                        std::function<void(bool)> capture) {
  auto t = std::make_shared<Tween>();
  t->More().apply = std::move(apply);
  t->More().capture = std::move(capture);
  return Adopt(std::move(t), target, duration);
}

std::shared_ptr<Tween> TweenRunner::Adopt(std::shared_ptr<Tween> t, EngineObject* target, float duration) {
  t->m_target = Ref<EngineObject>(target);
  t->m_duration = duration;
  Track(t);
  return t;
}

std::shared_ptr<Sequence> TweenRunner::MakeSequence() {
  auto s = std::make_shared<Sequence>();
  // A sequence writes nothing itself; Drive() tests the target of each child instead.
  s->m_hasTarget = false;
  s->m_isSequence = true;
  s->m_ease = Ease::Linear;
  // Comes after the flags, as Track() reads m_isSequence to label its record.
  Track(s);
  return s;
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, float from, float to, float duration,
                                       std::function<void(float)> setter) {
  return Make(*this, target, from, nullptr, to, duration, std::move(setter));
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, Vec3 from, Vec3 to, float duration,
                                       std::function<void(Vec3)> setter) {
  return Make(*this, target, from, nullptr, to, duration, std::move(setter));
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, std::function<Color()> from, Color to, float duration,
                                       std::function<void(Color)> setter) {
  // An empty getter means a fixed start, here a default Color.
  if (!from) return Make(*this, target, Color{}, nullptr, to, duration, std::move(setter));
  return Make(*this, target, Color{}, std::move(from), to, duration, std::move(setter));
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, std::function<Vec3()> from, Vec3 to, float duration,
                                       std::function<void(Vec3)> setter) {
  if (!from) return Make(*this, target, Vec3{}, nullptr, to, duration, std::move(setter));
  return Make(*this, target, Vec3{}, std::move(from), to, duration, std::move(setter));
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, std::function<float()> getter,
                                       std::function<void(float)> setter, float to, float duration) {
  // Unlike the overloads above, this one needs both functions and returns null without them.
  if (!getter || !setter) return nullptr;
  return Make(*this, target, 0.0f, std::move(getter), to, duration, std::move(setter));
}

int TweenRunner::Kill(const EngineObject* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  // A complete callback may add tweens: walk by index over those present now.
  const size_t count = m_tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // The copy keeps the tween alive and reachable while its callback may grow the list. Tweens in
    // a sequence are passed over: they end with the sequence.
    std::shared_ptr<Tween> t = m_tweens[i];
    if (!t->m_active || t->m_inSequence || t->m_target.get() != target) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

void TweenRunner::Step() {
  const Clock& clock = m_engine.Time();
  // Tweens added by a callback during this walk join the next one.
  const size_t count = m_tweens.size();
  bool ended = false;
  // The step of a plain tween that runs on inside the loop its last step ran in (started,
  // forwards, not complete, no callbacks, duration and loop kept): Goto's arithmetic for that
  // case alone, with the same results. False, with nothing changed, for any other step.
  const auto steady = [](Tween& t, float dt) __attribute__((always_inline)) {
    // Anything that could call back, start, finish or turn round goes to Advance() instead.
    if (!t.m_playing || t.m_backwards || t.m_complete || !t.m_started || t.m_isSequence || t.m_more) return false;
    const float duration = t.m_duration;
    if (!(duration > 0) || duration != t.m_inverseOf) return false;
    const float full = t.m_full + dt;
    // The tests are written negated so that a time that is not a number fails them and takes the
    // full path.
    if (!(full >= t.m_delay)) return false;
    const float time = full - t.m_delay;
    int loop = 0;
    float local = time;
    if (t.m_loops == 1) {
      if (!(time < duration)) return false;  // the end, or not a number
    } else {
      // Endless: below the point where Goto cuts the time back; counted: before the end.
      if (t.m_loops < 0 ? !(time < 4 * duration) : !(time < duration * static_cast<float>(t.m_loops))) return false;
      const float at = time * t.m_inverse;
      if (!(at >= t.m_loopOf && at < t.m_loopOf + 1) || (t.m_loops > 0 && t.m_loopAt >= t.m_loops)) return false;
      loop = t.m_loopAt;
      local = std::clamp(time - t.m_loopStart, 0.0f, duration);
    }
    // Summed from `time`, as in Goto(), rather than stored as `full`: rounding could otherwise
    // make the two paths drift apart.
    t.m_full = time + t.m_delay;
    t.m_time = time;
    t.RenderProgress(local * t.m_inverse, loop);  // RenderValue for a positive duration
    return true;
  };
  for (size_t i = 0; i < count; ++i) {
    // The raw pointer holds although a callback may add tweens: the list may move its shared
    // pointers, but nothing is erased until the walk is over.
    Tween* t = m_tweens[i].get();
    if (!t->m_active || t->m_inSequence || t->TargetGone()) {
      // A tween taken into a sequence stays active and only leaves this list; one whose target is
      // gone is ended.
      t->m_active = t->m_active && !t->TargetGone();
      ended = true;
      continue;
    }
    if (t->m_skipFrame == clock.frameCount) continue;
    try {
      const float dt = t->m_unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
      if (!steady(*t, dt)) t->Advance(dt);
    } catch (const std::exception& e) {
      // An exception ends the tween that threw it, and the walk goes on with the others.
      t->m_active = false;
      m_engine.Log().Exception("tween", e.what(), "at TweenRunner::Step");
    } catch (...) {
      t->m_active = false;
      m_engine.Log().Exception("tween", "non-standard exception", "at TweenRunner::Step");
    }
    ended |= !t->m_active;
  }
  // Removing is a second walk: only when something ended.
  if (ended)
    std::erase_if(m_tweens, [](const std::shared_ptr<Tween>& t) { return !t->m_active || t->m_inSequence; });
}

size_t TweenRunner::ActiveCount() const {
  return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) {
    // Filtered because ended tweens stay in the list until a step removes them.
    return t->m_active && !t->m_inSequence && !t->TargetGone();
  }));
}

// ---- transform tweens ----

std::shared_ptr<Tween> DOLocalMoveAxis(Transform* t, int axis, float to, float duration) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner || axis < 0 || axis > 2) return nullptr;
  Ref<Transform> ref(t);
  return Make(
      *runner, t, 0.0f,
      [ref, axis] {
        Vec3 p = ref ? ref->LocalPosition() : Vec3{};
        return AxisOf(p, axis);
      },
      to, duration,
      [ref, axis](float v) {
        if (Transform* tr = ref.get()) {
          // The position is read afresh and one axis replaced, so tweens on other axes of the same
          // transform can run at the same time.
          Vec3 q = tr->LocalPosition();
          AxisOf(q, axis) = v;
          tr->SetLocalPosition(q);
        }
      });
}

std::shared_ptr<Tween> DOLocalMove(Transform* t, Vec3 to, float duration) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  Ref<Transform> ref(t);
  return Make(
      *runner, t, Vec3{}, [ref] { return ref ? ref->LocalPosition() : Vec3{}; }, to, duration,
      [ref](Vec3 v) {
        if (Transform* tr = ref.get()) tr->SetLocalPosition(v);
      });
}

std::shared_ptr<Tween> DOMove(Transform* t, Vec3 to, float duration) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  Ref<Transform> ref(t);
  return Named(*runner, "DOMove",
               Make(
                   *runner, t, Vec3{}, [ref] { return ref ? ref->Position() : Vec3{}; }, to, duration,
                   [ref](Vec3 v) {
                     if (Transform* tr = ref.get()) tr->SetPosition(v);
                   }));
}

std::shared_ptr<Tween> DOMoveX(Transform* t, float to, float duration) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  Ref<Transform> ref(t);
  return Make(
      *runner, t, 0.0f, [ref] { return ref ? ref->Position().x : 0.0f; }, to, duration,
      [ref](float v) {
        if (Transform* tr = ref.get()) {
          // As with a single local axis, y and z keep whatever they have at this step, here in
          // world space.
          Vec3 p = tr->Position();
          p.x = v;
          tr->SetPosition(p);
        }
      });
}

std::shared_ptr<Tween> DOScale(Transform* t, Vec3 to, float duration) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  Ref<Transform> ref(t);
  return Make(
      *runner, t, Vec3{}, [ref] { return ref ? ref->LocalScale() : Vec3{}; }, to, duration,
      [ref](Vec3 v) {
        if (Transform* tr = ref.get()) tr->SetLocalScale(v);
      });
}

std::shared_ptr<Tween> DOLocalRotate(Transform* t, Vec3 to, float duration, RotateMode mode) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  Ref<Transform> ref(t);
  struct State {
    Quat from, end;
  };
  // Shared by the two functions below: the capture fills it when the tween starts and each step
  // reads it.
  auto s = std::make_shared<State>();
  auto capture = [s, ref, to](bool relative) {
    s->from = ref ? ref->LocalRotation() : Quat::Identity();
    s->end = relative ? s->from * Quat::Euler(to) : Quat::Euler(to);
  };
  if (mode == RotateMode::LocalAxisAdd)
    return runner->Add(
        t, duration,
        [s, ref, to](float k) {
          // Scales the angles instead of blending two rotations, so a full turn is really made:
          // with 360 degrees Slerp() would find start and end equal and not move.
          if (Transform* tr = ref.get()) tr->SetLocalRotation(s->from * Quat::Euler(to * k));
        },
        capture);
  return Named(*runner, "DOLocalRotate",
               runner->Add(
                   t, duration,
                   [s, ref](float k) {
                     if (Transform* tr = ref.get()) tr->SetLocalRotation(Slerp(s->from, s->end, k));
                   },
                   capture));
}

std::shared_ptr<Tween> DORotateQuaternion(Transform* t, Quat to, float duration) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  Ref<Transform> ref(t);
  // Holds the world rotation found at the start. The end is `to` itself, even for a relative
  // tween.
  auto from = std::make_shared<Quat>();
  return Named(*runner, "DORotateQuaternion",
               runner->Add(
                   t, duration,
                   [from, ref, to](float k) {
                     if (Transform* tr = ref.get()) tr->SetRotation(Slerp(*from, to, k));
                   },
                   [from, ref](bool) { *from = ref ? ref->Rotation() : Quat::Identity(); }));
}

std::shared_ptr<Tween> DORotate(Transform* t, Vec3 to, float duration) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  return Named(*runner, "DORotate", DORotateQuaternion(t, Quat::Euler(to), duration));
}

std::shared_ptr<Tween> DOShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                                       bool snapping, bool fadeOut, Random* random) {
  TweenRunner* runner = RunnerOf(t);
  if (!runner) return nullptr;
  Random& rng = random ? *random : Random::Shared();
  // Points of the path, the start and the end (offset 0) included; bounded for absurd input.
  constexpr int kMaxMoves = 1000;
  // vibrato counts moves per second: 10 over half a second gives 5. A negative count or an
  // unusable duration falls to the minimum of 2.
  const float wanted = std::isfinite(duration) && duration > 0 ? static_cast<float>(std::max(vibrato, 0)) * duration : 0;
  const int moves = std::clamp(static_cast<int>(wanted), 2, kMaxMoves);
  if (!std::isfinite(randomness)) randomness = 0;
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  struct State {
    Vec3 origin;
    std::vector<Vec3> offsets;
  };
  auto s = std::make_shared<State>();
  // Five moves need six points. Points 0 and 5 keep their zero offset, so the path leaves from the
  // origin and returns to it.
  s->offsets.assign(static_cast<size_t>(moves) + 1, Vec3{});
  constexpr float kDeg = std::numbers::pi_v<float> / 180;
  // All random draws happen in this call, so the path is settled before the tween starts and
  // looping repeats it.
  float yaw = rng.Value() * 360, pitch = rng.Value() * 180;
  for (int i = 1; i < moves; ++i) {
    if (i > 1) {
      // About half a turn from the last direction, give or take `randomness` degrees, which makes
      // the shake swing from side to side.
      yaw += 180 + (rng.Value() * 2 - 1) * randomness;
      pitch = std::clamp(pitch + (rng.Value() * 2 - 1) * randomness, 0.0f, 180.0f);
    }
    // With 5 moves the points shrink to 0.8, 0.6, 0.4 and 0.2 of the strength.
    const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(moves) : 1;
    const Vec3 dir{std::sin(pitch * kDeg) * std::cos(yaw * kDeg), std::sin(pitch * kDeg) * std::sin(yaw * kDeg),
                   std::cos(pitch * kDeg)};
    Vec3 o = Vec3::Scale(dir, strength) * fade;
    if (snapping) o = {std::round(o.x), std::round(o.y), std::round(o.z)};
    s->offsets[static_cast<size_t>(i)] = o;
  }
  Ref<Transform> ref(t);
  auto tween = runner->Add(
      t, duration,
      [s, ref, snapping](float k) {
        Transform* tr = ref.get();
        if (!tr) return;
        const float pos = k * static_cast<float>(s->offsets.size() - 1);
        // Halfway along 5 moves, pos is 2.5: between points 2 and 3 in equal parts. The cap
        // matters at the end, where pos is 5 and there is no point 6 to blend with.
        const size_t i = std::min(static_cast<size_t>(pos), s->offsets.size() - 2);
        const Vec3 o = Mix(s->offsets[i], s->offsets[i + 1], pos - static_cast<float>(i));
        Vec3 p = s->origin + o;
        if (snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        // The end is the exact origin, even when snapping would round it elsewhere.
        tr->SetLocalPosition(k >= 1 ? s->origin : p);
      },
      [s, ref](bool) { s->origin = ref ? ref->LocalPosition() : Vec3{}; });
  // Keeps the moves evenly spaced in time; the fading is already in the offsets.
  tween->SetEase(Ease::Linear);
  return tween;
}

int DOKill(EngineObject* target, bool complete) {
  if (!target) return 0;
  // The object serves only to find the engine. Kill() compares `target` itself, so tweens made on
  // a transform are ended by passing that transform.
  SceneObject* obj = dynamic_cast<SceneObject*>(target);
  if (auto* tr = dynamic_cast<Transform*>(target)) obj = tr->Object();
  if (auto* comp = dynamic_cast<Component*>(target)) obj = comp->Object();
  Engine* engine = obj ? &obj->GetEngine() : nullptr;
  return engine ? TweenRunner::Of(*engine).Kill(target, complete) : 0;
}

}  // namespace engine
