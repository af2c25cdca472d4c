#pragma once
// Plays the particle systems of an effect's object tree under its own clock: a start delay, an
// alive time that includes it, looping, pause and resume, a playback speed and a finish
// notification. The systems advance only through Simulate calls made here, so the effect runs on
// scaled game time, on unscaled time times the game's base time scale, or on its owner's clock
// (`monoUpdate` cleared, `ManualUpdate` called by the owner).

#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "frame/GameModule.h"

namespace yarv::CommonEffect {

class ParticleEffectController : public engine::Cloneable<ParticleEffectController, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "CommonEffect.ParticleEffectController";

  ParticleEffectController() = default;
  // A copy has the settings and nothing of the play: stopped at 0, no finish handlers, and the
  // systems collected again from its own tree.
  ParticleEffectController(const ParticleEffectController& other);
  enum class PlayState : int { Stopping = 0, Pending = 1, Playing = 2, Pausing = 3 };

  // The game's base time scale for the unscaled clock; filled when the program loads by the
  // layer that owns it. Empty: 1 (logged once).
  static inline std::function<float()> gameBaseTimeScale;

  float DelayTime = 0;
  bool IsLooping = false;
  float AliveTime = 5;
  bool EffectByTimeScale = false;
  float m_playbackSpeed = 1;
  bool PlayOnLoaded = false;
  bool monoUpdate = true;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  float m_elapsedTime = 0;
  engine::Event<> FinishEvent;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("DelayTime", &ParticleEffectController::DelayTime),
                           engine::JsonField("IsLooping", &ParticleEffectController::IsLooping),
                           engine::JsonField("AliveTime", &ParticleEffectController::AliveTime),
                           engine::JsonField("EffectByTimeScale", &ParticleEffectController::EffectByTimeScale),
                           engine::JsonField("m_playbackSpeed", &ParticleEffectController::m_playbackSpeed),
                           engine::JsonField("PlayOnLoaded", &ParticleEffectController::PlayOnLoaded),
                           engine::JsonField("monoUpdate", &ParticleEffectController::monoUpdate));
  }

  // Collects the systems of the object's tree, inactive ones included, when none are cached or
  // when `reInit`.
  void Init(bool reInit = false);
  // Restarts from the delay (a playing effect is stopped with clearing first).
  void Play();
  void Stop(bool isClear);
  // Only while playing; Resume goes back to playing and the next tick continues.
  void Pause();
  void Resume();
  // Elapsed time 0 and state Stopping; the systems are left as they are.
  void Reset();
  void ClearEvent();
  // One tick of the clock by `deltaTime` seconds (see the state rules in the source).
  void ManualUpdate(float deltaTime);
  // Simulates every system by `delteTime`, from 0 when `restart` (after giving it the speed).
  void WrappedPlay(float delteTime, bool restart);
  // AliveTime = CalculateAliveTime of the cached systems.
  void AutoCaculateLifeTime();
  // 0 for none; the largest float once one existing system loops; else the longest duration.
  static float CalculateAliveTime(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);

  float PlaybackSpeed() const { return m_playbackSpeed; }
  void SetPlaybackSpeed(float speed);
  // The cached systems, collected first when none are.
  const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems();
  PlayState m_state() const { return _state; }
  bool IsPause() const { return _state == PlayState::Pausing; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  PlayState _state = PlayState::Stopping;
};

}  // namespace yarv::CommonEffect
