/*
 * Runs a small state machine over a cached list of particle systems. Play only arms the Pending
 * state; the ticks do the rest. OnUpdate picks the time source and passes the step to
 * ManualUpdate, which compares m_elapsedTime with the delay and the alive time and drives the
 * systems through WrappedPlay. Cached references can go null, so the loops test them before use.
 */
#include "assets/ParticleEffectController.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace yarv::CommonEffect {

YARV_REGISTER_TEMPLATE_COMPONENT(ParticleEffectController);

namespace {

float BaseTimeScale() {
  if (ParticleEffectController::gameBaseTimeScale) return ParticleEffectController::gameBaseTimeScale();
  static bool logged = false;
  if (!logged) {
    logged = true;
    LogUtils::LogWarning("ParticleEffectController: no base time scale installed, using 1");
  }
  return 1;
}

}  // namespace

// The settings are listed by hand: one added to the class but not here reaches a clone with its
// default value.
ParticleEffectController::ParticleEffectController(const ParticleEffectController& other)
    : Cloneable(other),
      DelayTime(other.DelayTime),
      IsLooping(other.IsLooping),
      AliveTime(other.AliveTime),
      EffectByTimeScale(other.EffectByTimeScale),
      m_playbackSpeed(other.m_playbackSpeed),
      PlayOnLoaded(other.PlayOnLoaded),
      monoUpdate(other.monoUpdate) {}

void ParticleEffectController::OnCreate() {
  GameMonoBehaviour::OnCreate();
  // The cache has to be filled first because Stop walks it; with an empty one no system would be
  // stopped or cleared.
  Init();
  if (PlayOnLoaded) {
    Play();
  } else {
    Stop(true);
  }
}

void ParticleEffectController::Init(bool reInit) {
  YARV_HOTFIX_VOID("ParticleEffectController.Init", this, reInit);
  if (!particleSystems.empty() && !reInit) return;
  particleSystems.clear();
  if (!Object()) return;
  for (engine::ParticleSystem* p : Object()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particleSystems.emplace_back(p);
}

void ParticleEffectController::Play() {
  YARV_HOTFIX_VOID("ParticleEffectController.Play", this);
  if (_state == PlayState::Playing) Stop(true);
  m_elapsedTime = 0;
  _state = PlayState::Pending;
}

void ParticleEffectController::Stop(bool isClear) {
  YARV_HOTFIX_VOID("ParticleEffectController.Stop", this, isClear);
  _state = PlayState::Stopping;
  for (auto& ref : particleSystems) {
    if (engine::ParticleSystem* p = ref.get()) {
      p->Stop(false);
      if (isClear) p->Clear(false);
    }
  }
  m_elapsedTime = 0;
}

void ParticleEffectController::Pause() {
  YARV_HOTFIX_VOID("ParticleEffectController.Pause", this);
  if (_state != PlayState::Playing) return;
  for (auto& ref : particleSystems)
    if (engine::ParticleSystem* p = ref.get()) p->Pause(false);
  _state = PlayState::Pausing;
}

void ParticleEffectController::Resume() {
  YARV_HOTFIX_VOID("ParticleEffectController.Resume", this);
  if (_state == PlayState::Pausing) _state = PlayState::Playing;
}

void ParticleEffectController::Reset() {
  YARV_HOTFIX_VOID("ParticleEffectController.Reset", this);
  m_elapsedTime = 0;
  _state = PlayState::Stopping;
}

void ParticleEffectController::ClearEvent() {
  YARV_HOTFIX_VOID("ParticleEffectController.ClearEvent", this);
  FinishEvent.Clear();
}

void ParticleEffectController::OnUpdate() {
  if (!monoUpdate || !Object()) return;
  const engine::Clock& clock = Object()->GetEngine().Time();
  ManualUpdate(EffectByTimeScale ? clock.deltaTime : clock.unscaledDeltaTime * BaseTimeScale());
}

// Stopping and Pausing hold the clock. Pending starts every system at 0 once the delay is over.
// Playing advances the systems until the alive time, then loops back to Pending or finishes.
void ParticleEffectController::ManualUpdate(float deltaTime) {
  YARV_HOTFIX_VOID("ParticleEffectController.ManualUpdate", this, deltaTime);
  // A NaN in m_elapsedTime would fail both comparisons below: Pending would never start and
  // Playing would end at once. A bad step counts as 0 instead, and a negative one can't turn the
  // clock back.
  if (!std::isfinite(deltaTime) || deltaTime < 0) deltaTime = 0;
  switch (_state) {
    case PlayState::Stopping:
    case PlayState::Pausing:
      return;
    case PlayState::Pending:
      // With DelayTime 1 and ticks of 0.5, two ticks count up to 1.0 and the third starts the
      // systems at 0; its own 0.5 goes to the clock only.
      if (m_elapsedTime >= DelayTime) {
        WrappedPlay(0, true);
        _state = PlayState::Playing;
      }
      break;
    case PlayState::Playing:
      if (m_elapsedTime < AliveTime) {
        WrappedPlay(deltaTime, false);
      } else if (IsLooping) {
        // Stop sets the state to Stopping and the time to 0, so Pending has to follow it. The
        // delay runs again on each loop.
        Stop(true);
        _state = PlayState::Pending;
        return;
      } else {
        // Stopping comes before the handlers, so one that calls Play leaves the effect Pending; in
        // the other order Stop would cancel that. The return skips the final addition, so such a
        // play begins at 0.
        Stop(true);
        FinishEvent.Invoke();
        return;
      }
      break;
  }
  m_elapsedTime += deltaTime;
}

void ParticleEffectController::WrappedPlay(float delteTime, bool restart) {
  YARV_HOTFIX_VOID("ParticleEffectController.WrappedPlay", this, delteTime, restart);
  for (auto& ref : particleSystems) {
    engine::ParticleSystem* p = ref.get();
    if (!p) continue;
    // Reaches systems that SetPlaybackSpeed did not, such as those of a clone or ones collected
    // later.
    if (restart) p->simulationSpeed = m_playbackSpeed;
    p->Simulate(delteTime, false, restart, false);
  }
}

void ParticleEffectController::AutoCaculateLifeTime() {
  YARV_HOTFIX_VOID("ParticleEffectController.AutoCaculateLifeTime", this);
  // Reads the cache as it stands and does not call Init, so an empty cache gives 0 and the next
  // Playing tick ends the play.
  AliveTime = CalculateAliveTime(particleSystems);
}

float ParticleEffectController::CalculateAliveTime(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
  YARV_HOTFIX("ParticleEffectController.CalculateAliveTime", systems);
  float longest = 0;
  for (const auto& ref : systems) {
    const engine::ParticleSystem* p = ref.get();
    if (!p) continue;
    if (p->loop) return std::numeric_limits<float>::max();
    longest = std::max(longest, p->duration);
  }
  return longest;
}

void ParticleEffectController::SetPlaybackSpeed(float speed) {
  YARV_HOTFIX_VOID("ParticleEffectController.SetPlaybackSpeed", this, speed);
  m_playbackSpeed = speed;
  for (auto& ref : particleSystems)
    if (engine::ParticleSystem* p = ref.get()) p->simulationSpeed = speed;
}

const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleEffectController::ParticleSystems() {
  Init();
  return particleSystems;
}

}  // namespace yarv::CommonEffect
