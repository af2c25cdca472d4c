#pragma once
// Particle system stand-in. Nothing is emitted headless; the system keeps the state a caller can
// observe: playing, paused or stopped, its clock (`time`, seconds into the current cycle), whether
// it holds particles, its speed, duration and looping.
//
// A playing system that is not paused advances in its own OnUpdate by the frame's scaled time
// times `simulationSpeed`; past `duration` it wraps when looping, else it stops (its particles
// stay until cleared). `Simulate` advances it at once and leaves it paused (a playing system
// simulated without restart keeps playing), so a caller that restarts it through Simulate owns
// its clock from then on.

#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"

namespace engine {

class ParticleSystemRenderer;

// A start value of new particles: a constant, scaled by a multiplier (1 unless set).
struct ParticleValue {
  float constant = 0;
  float multiplier = 1;
  float Value() const { return constant * multiplier; }
};

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  float duration = 5;         // seconds of one cycle
  bool loop = true;
  float simulationSpeed = 1;  // scales every advance
  // Start values of new particles (kept state: nothing is emitted), rotation in radians.
  ParticleValue startSize{1};
  ParticleValue startSpeed{5};
  ParticleValue startRotation{0};
  ParticleValue startLifetime{5};
  float gravityModifier = 0;

  // Template fields (component type "ParticleSystem"): duration, loop, simulationSpeed and the
  // constants startSize, startSpeed, startRotation and gravityModifier (finite; a size and a
  // duration not below 0).
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("duration", &ParticleSystem::duration), JsonField("loop", &ParticleSystem::loop),
                           JsonField("simulationSpeed", &ParticleSystem::simulationSpeed));
  }

  // Sets the start lifetime (seconds) of every system on `root` and under it, inactive ones
  // included; a null root or a non-finite value changes nothing.
  static void SetStartLifetime(SceneObject* root, float seconds);

  // The renderer on the system's object; null without one.
  ParticleSystemRenderer* GetRenderer() const;

  bool isPlaying() const { return m_playing && !m_paused; }
  bool isPaused() const { return m_paused; }
  bool isStopped() const { return !m_playing && !m_paused; }
  bool isEmitting() const { return m_playing; }
  float time() const { return m_time; }
  // Headless: 1 while the system has emitted since it was last cleared, else 0.
  int particleCount() const { return m_hasParticles ? 1 : 0; }

  // Each call with `withChildren` also applies to the systems of the object's children,
  // inactive ones included.
  void Play(bool withChildren = true);
  // Stops emitting; the clock goes back to 0. Particles stay unless `clear`.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Keeps the clock; a later Play resumes from it.
  void Pause(bool withChildren = true);
  // Advances by `t` seconds (times the speed) at once, from 0 when `restart`, and leaves the
  // system paused, unless it was playing and is not restarted. A negative or non-finite `t` counts as 0. `fixedTimeStep` is recorded only.
  void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

  // How many Simulate calls ran on this system, and whether the last asked for fixed steps.
  int simulateCalls() const { return m_simulateCalls; }
  bool lastFixedTimeStep() const { return m_lastFixed; }

 protected:
  void OnUpdate() override;

 private:
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void Advance(float t);

  bool m_playing = false;
  bool m_paused = false;
  bool m_hasParticles = false;
  float m_time = 0;
  int m_simulateCalls = 0;
  bool m_lastFixed = true;
};

}  // namespace engine
