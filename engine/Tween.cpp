#include "engine/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

namespace {
struct RunnerSlot {
  Engine* engine;
  std::weak_ptr<TweenRunner> runner;
};
std::vector<RunnerSlot>& Slots() {
  static std::vector<RunnerSlot> slots;
  return slots;
}
}  // namespace

TweenRunner& TweenRunner::Of(Engine& engine) {
  auto& slots = Slots();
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

std::shared_ptr<Tween> TweenRunner::Add(EngineObject* target, float duration, std::function<void(float)> apply) {
  auto t = std::make_shared<Tween>();
  t->m_target = Ref<EngineObject>(target);
  t->m_duration = duration;
  t->m_apply = std::move(apply);
  t->m_skipFrame = m_engine.InFrame() ? m_engine.Time().frameCount : -1;
  m_tweens.push_back(t);
  return t;
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, float from, float to, float duration,
                                       std::function<void(float)> setter) {
  return Add(target, duration, [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); });
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, Vec3 from, Vec3 to, float duration,
                                       std::function<void(Vec3)> setter) {
  return Add(target, duration, [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); });
}

std::shared_ptr<Tween> TweenRunner::To(EngineObject* target, std::function<Color()> from, Color to, float duration,
                                       std::function<void(Color)> setter) {
  auto start = std::make_shared<Color>();
  auto t = Add(target, duration, [start, to, setter = std::move(setter)](float k) {
    const Color& a = *start;
    setter({a.r + (to.r - a.r) * k, a.g + (to.g - a.g) * k, a.b + (to.b - a.b) * k, a.a + (to.a - a.a) * k});
  });
  if (from) t->m_onStart = [start, from = std::move(from)] { *start = from(); };
  return t;
}

void TweenRunner::Step() {
  const Clock& clock = m_engine.Time();
  // Tweens added by a callback during this walk join the next one.
  const size_t count = m_tweens.size();
  for (size_t i = 0; i < count; ++i) {
    auto t = m_tweens[i];
    if (!t->m_active) continue;
    if (!t->m_target) {
      t->m_active = false;
      continue;
    }
    if (t->m_skipFrame == clock.frameCount) continue;
    float dt = t->m_unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
    if (t->m_delayElapsed < t->m_delay) {
      const float waited = t->m_delayElapsed + dt;
      if (waited < t->m_delay) {
        t->m_delayElapsed = waited;
        continue;
      }
      dt = waited - t->m_delay;
      t->m_delayElapsed = t->m_delay;
    }
    if (!t->m_started) {
      t->m_started = true;
      if (t->m_onStart) t->m_onStart();
    }
    t->m_elapsed += dt;
    const bool done = t->m_duration <= 0 || t->m_elapsed >= t->m_duration;
    const float linear = done ? 1.0f : t->m_elapsed / t->m_duration;
    t->m_apply(done ? 1.0f : Evaluate(t->m_ease, linear));
    if (done) {
      t->m_active = false;
      if (t->m_onComplete) t->m_onComplete();
    }
  }
  std::erase_if(m_tweens, [](const std::shared_ptr<Tween>& t) { return !t->m_active; });
}

size_t TweenRunner::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& t) { return t->m_active && t->m_target; }));
}

std::shared_ptr<Tween> DOLocalMoveAxis(Transform* t, int axis, float to, float duration) {
  if (!t || axis < 0 || axis > 2) return nullptr;
  const Vec3 p = t->LocalPosition();
  const float from = axis == 0 ? p.x : axis == 1 ? p.y : p.z;
  Ref<Transform> ref(t);
  return TweenRunner::Of(t->Object()->GetEngine()).To(t, from, to, duration, [ref, axis](float v) {
    Vec3 q = ref->LocalPosition();
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = v;
    ref->SetLocalPosition(q);
  });
}

std::shared_ptr<Tween> DOLocalMove(Transform* t, Vec3 to, float duration) {
  if (!t) return nullptr;
  Ref<Transform> ref(t);
  return TweenRunner::Of(t->Object()->GetEngine()).To(t, t->LocalPosition(), to, duration,
                                                      [ref](Vec3 v) { ref->SetLocalPosition(v); });
}

std::shared_ptr<Tween> DOScale(Transform* t, Vec3 to, float duration) {
  if (!t) return nullptr;
  Ref<Transform> ref(t);
  return TweenRunner::Of(t->Object()->GetEngine()).To(t, t->LocalScale(), to, duration,
                                                      [ref](Vec3 v) { ref->SetLocalScale(v); });
}

}  // namespace engine
