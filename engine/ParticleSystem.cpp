/*
 * Turns template JSON into particle systems and renderers, and keeps the playback state of a
 * particle system. An initializer at namespace scope hands the loaders to ComponentFactory and
 * describes the same fields to TemplateFieldRegistry, so the member names in both places have to
 * agree. At run time Play, Stop, Clear, Pause and Simulate pick their systems through Targets and
 * change the flags and clock of each. The clock moves forward in Advance alone, reached from
 * OnUpdate once a frame or from Simulate at once.
 */
#include "engine/ParticleSystem.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

// Collects and checks everything in `f` and `start` before touching the component, so a bad member
// leaves `ps` as it was. Both start from the values `ps` already has.
bool LoadSystem(Component& c, const JsonValue& fields, std::string& error) {
  auto& ps = static_cast<ParticleSystem&>(c);
  ParticleSystem f;
  f.duration = ps.duration;
  f.loop = ps.loop;
  f.simulationSpeed = ps.simulationSpeed;
  if (!detail::FromValue(fields, f, error, std::string())) return false;
  if (!std::isfinite(f.duration) || f.duration < 0 || !std::isfinite(f.simulationSpeed)) {
    error = "JSON members 'duration' and 'simulationSpeed' should be finite, 'duration' not below 0";
    return false;
  }
  float start[4] = {ps.startSize.constant, ps.startSpeed.constant, ps.startRotation.constant, ps.gravityModifier};
  static constexpr const char* kStart[4] = {"startSize", "startSpeed", "startRotation", "gravityModifier"};
  for (int i = 0; i < 4; ++i) {
    const auto it = fields.is_object() ? fields.find(kStart[i]) : fields.end();
    if (it == fields.end()) continue;
    // A member of the wrong type becomes NAN, so one isfinite test rejects it along with
    // non-finite numbers. Index 0 is startSize, the one start value with a lower bound: a
    // gravityModifier of -1 loads, a startSize of -1 fails.
    const float v = it->is_number() ? static_cast<float>(it->get<double>()) : NAN;
    if (!std::isfinite(v) || (i == 0 && v < 0)) {
      error = std::string("JSON member '") + kStart[i] + "' should be a finite number" + (i == 0 ? ", not below 0" : "");
      return false;
    }
    start[i] = v;
  }
  ps.duration = f.duration;
  ps.loop = f.loop;
  ps.simulationSpeed = f.simulationSpeed;
  ps.startSize.constant = start[0];
  ps.startSpeed.constant = start[1];
  ps.startRotation.constant = start[2];
  ps.gravityModifier = start[3];
  return true;
}

// Serves three renderer types through their common base. A missing member keeps the present order;
// 7.0 is refused because JSON holds it as a floating number.
bool LoadRenderer(Component& c, const JsonValue& fields, std::string& error) {
  auto& r = static_cast<Renderer&>(c);
  if (!fields.is_object()) return true;
  auto it = fields.find("sortingOrder");
  if (it == fields.end()) return true;
  if (!it->is_number_integer()) {
    error = "JSON member 'sortingOrder' should be an integer";
    return false;
  }
  // Range-checked as 64 bits before the cast to int, so 40000 gives an error instead of a changed
  // value.
  const auto v = it->get<int64_t>();
  if (v < -32768 || v > 32767) {
    error = "JSON member 'sortingOrder' should be within -32768..32767";
    return false;
  }
  r.sortingOrder = static_cast<int>(v);
  return true;
}

// The bool exists for its initializer, which runs the registration during static initialization.
[[maybe_unused]] const bool g_particleSystemRegistered = [] {
  ComponentFactory::Register("ParticleSystem", [] { return Component::Make<ParticleSystem>(); }, LoadSystem);
  ComponentFactory::Register("MeshRenderer", [] { return Component::Make<MeshRenderer>(); }, LoadRenderer);
  ComponentFactory::Register("SkinnedMeshRenderer", [] { return Component::Make<SkinnedMeshRenderer>(); }, LoadRenderer);
  ComponentFactory::Register("ParticleSystemRenderer", [] { return Component::Make<ParticleSystemRenderer>(); },
                             LoadRenderer);
  // Every sample value differs from the member's default (duration 2.5 against 5, loop negated),
  // so the getter can tell a loaded field from an untouched one.
  TemplateFieldRegistry::Declare(
      "ParticleSystem",
      {DeclaredField<ParticleSystem>("duration", 2.5, [](const ParticleSystem& p) { return p.duration; }),
       DeclaredField<ParticleSystem>("loop", !ParticleSystem().loop, [](const ParticleSystem& p) { return p.loop; }),
       DeclaredField<ParticleSystem>("simulationSpeed", 1.5, [](const ParticleSystem& p) { return p.simulationSpeed; }),
       DeclaredField<ParticleSystem>("startSize", 2.5, [](const ParticleSystem& p) { return p.startSize.constant; }),
       DeclaredField<ParticleSystem>("startSpeed", 3.5, [](const ParticleSystem& p) { return p.startSpeed.constant; }),
       DeclaredField<ParticleSystem>("startRotation", 0.5, [](const ParticleSystem& p) { return p.startRotation.constant; }),
       DeclaredField<ParticleSystem>("gravityModifier", 0.25, [](const ParticleSystem& p) { return p.gravityModifier; })});
  for (const char* renderer : {"MeshRenderer", "SkinnedMeshRenderer", "ParticleSystemRenderer"})
    TemplateFieldRegistry::Declare(renderer, {DeclaredField<Renderer>("sortingOrder", 7, [](const Renderer& r) { return r.sortingOrder; })});
  return true;
}();

}  // namespace

void ParticleSystem::SetStartLifetime(SceneObject* root, float seconds) {
  if (!root || !std::isfinite(seconds)) return;
  for (ParticleSystem* p : root->GetComponentsInChildren<ParticleSystem>(true)) p->startLifetime.constant = seconds;
}

ParticleSystemRenderer* ParticleSystem::GetRenderer() const {
  return Object() ? Object()->GetComponent<ParticleSystemRenderer>() : nullptr;
}

// A component without an object has no tree to search and stands for itself.
std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren || !Object()) return {this};
  return Object()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) {
    p->m_playing = true;
    p->m_paused = false;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* p : Targets(withChildren)) {
    p->m_playing = false;
    p->m_paused = false;
    p->m_time = 0;
    if (clear) p->m_hasParticles = false;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) p->m_hasParticles = false;
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) {
    // A system that neither plays nor holds particles stays stopped instead of becoming paused.
    if (p->m_playing || p->m_hasParticles) p->m_paused = true;
  }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
  if (!std::isfinite(t) || t < 0) t = 0;
  for (ParticleSystem* p : Targets(withChildren)) {
    ++p->m_simulateCalls;
    p->m_lastFixed = fixedTimeStep;
    // Taken before the restart branch sets m_playing, which would otherwise make a stopped system
    // look as if it had been running.
    const bool keepPlaying = !restart && p->m_playing && !p->m_paused;
    if (restart) {
      p->m_time = 0;
      p->m_hasParticles = false;
      p->m_playing = true;
    }
    // Set before Advance, which ignores the pause flag but clears it when a cycle ends. A
    // non-looping system of duration 5 simulated by 6 therefore ends stopped at time 5, not
    // paused.
    p->m_paused = !keepPlaying;
    p->Advance(t);
  }
}

void ParticleSystem::Advance(float t) {
  if (!m_playing) return;
  float step = t * simulationSpeed;
  // A negative speed holds the clock still instead of running it backwards, and an overflowing
  // product cannot put infinity into m_time.
  if (!std::isfinite(step) || step < 0) step = 0;
  m_hasParticles = true;
  m_time += step;
  if (m_time < duration) return;
  // With duration 5, time 4 and a step of 7.5 the clock reaches 11.5 and wraps to 1.5. A zero
  // duration takes the other branch even when looping, since fmod by 0 gives NaN.
  if (loop && duration > 0) {
    m_time = std::fmod(m_time, duration);
  } else {
    m_time = duration > 0 ? duration : 0;
    m_playing = false;
    m_paused = false;
  }
}

void ParticleSystem::OnUpdate() {
  if (!m_playing || m_paused || !Object()) return;
  Advance(Object()->GetEngine().Time().deltaTime);
}

}  // namespace engine
