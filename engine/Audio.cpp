/*
 * Keeps the simulated playback state of audio sources and lets templates load them. Play leaves
 * the stopped state and, through Run, puts the source in its engine's m_running list;
 * AudioSystem::Advance then moves the clock of the listed sources and drops those that have
 * stopped. Stop and SetClip do not touch that list, so a stopped source may stay in it until the
 * next Advance. Both lists hold raw pointers, which OnDestroyed must take out.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

// Staging copy for LoadSource. An empty rolloffMode stands for "not given", so an explicit "" also
// keeps the current mode.
struct SourceFields {
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;
  float spatialBlend = 0;
  std::string rolloffMode;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("loop", &SourceFields::loop), JsonField("volume", &SourceFields::volume),
                           JsonField("playOnAwake", &SourceFields::playOnAwake),
                           JsonField("spatialBlend", &SourceFields::spatialBlend),
                           JsonField("rolloffMode", &SourceFields::rolloffMode));
  }
};

// The match is exact and case-sensitive ("linear" fails); on failure `out` keeps its value.
bool RolloffFromName(const std::string& name, AudioRolloffMode& out) {
  static constexpr std::pair<std::string_view, AudioRolloffMode> kNames[] = {
      {"Logarithmic", AudioRolloffMode::Logarithmic},
      {"Linear", AudioRolloffMode::Linear},
      {"Custom", AudioRolloffMode::Custom}};
  for (const auto& [n, mode] : kNames) {
    if (name == n) {
      out = mode;
      return true;
    }
  }
  return false;
}

// Template fields: every member is optional; a bad one fails the load and changes nothing.
bool LoadSource(Component& c, const JsonValue& fields, std::string& error) {
  auto& source = static_cast<AudioSource&>(c);
  // Seeded with the source's present values, so a member the JSON leaves out is written back
  // unchanged.
  SourceFields f{source.loop, source.volume, source.playOnAwake, source.spatialBlend, {}};
  if (!FromJsonValue(fields, f, error)) return false;
  // The negated form also refuses NaN, for which both comparisons are false.
  if (!(f.volume >= 0 && f.volume <= 1)) {
    error = "JSON member 'volume' should be from 0 to 1";
    return false;
  }
  if (!(f.spatialBlend >= 0 && f.spatialBlend <= 1)) {
    error = "JSON member 'spatialBlend' should be from 0 to 1";
    return false;
  }
  AudioRolloffMode rolloff = source.rolloffMode;
  if (!f.rolloffMode.empty() && !RolloffFromName(f.rolloffMode, rolloff)) {
    error = "JSON member 'rolloffMode' should be Logarithmic, Linear or Custom";
    return false;
  }
  std::shared_ptr<AudioClip> clip = source.clip();
  if (auto it = fields.find("clip"); it != fields.end()) {
    std::string why;
    if (!ReadTemplateAsset(*it, clip, why)) {
      error = "JSON member 'clip' should be " + why;
      return false;
    }
  }
  // Nothing below can fail, which is why the source is first written here. SetClip stops playback,
  // so loading settings with the same clip leaves a playing source running.
  if (clip != source.clip()) source.SetClip(std::move(clip));
  source.loop = f.loop;
  source.volume = f.volume;
  source.playOnAwake = f.playOnAwake;
  source.spatialBlend = f.spatialBlend;
  source.rolloffMode = rolloff;
  return true;
}

// Exists for its initializer, which registers the type during static initialization. The declared
// sample values differ from the defaults (volume 0.5 against 1), so a value that was read can be
// told from one left alone.
[[maybe_unused]] const bool g_audioRegistered = [] {
  ComponentFactory::Register("AudioSource", [] { return Component::Make<AudioSource>(); }, LoadSource);
  TemplateFieldRegistry::Declare(
      "AudioSource",
      {DeclaredField<AudioSource>("loop", true, [](const AudioSource& s) { return s.loop; }),
       DeclaredField<AudioSource>("volume", 0.5, [](const AudioSource& s) { return s.volume; }),
       DeclaredField<AudioSource>("playOnAwake", true, [](const AudioSource& s) { return s.playOnAwake; }),
       DeclaredField<AudioSource>("spatialBlend", 0.5, [](const AudioSource& s) { return s.spatialBlend; }),
       DeclaredField<AudioSource>("rolloffMode", "Linear",
                                  [](const AudioSource& s) {
                                    return s.rolloffMode == AudioRolloffMode::Linear ? "Linear"
                                           : s.rolloffMode == AudioRolloffMode::Custom ? "Custom"
                                                                                       : "Logarithmic";
                                  }),
       DeclaredField<AudioSource>("clip", JsonValue{{"bundle", kSampleBundle}, {"asset", kSampleAsset}},
                                  [](const AudioSource& s) {
                                    return s.clip() ? JsonValue{{"asset", s.clip()->Name()}} : JsonValue();
                                  })});
  return true;
}();

}  // namespace

// State, position, m_awoken and m_running are left at their initial values. Copying a true
// m_running would make Run return early, and the copy would never be advanced.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      rolloffMode(other.rolloffMode),
      m_clip(other.m_clip) {}

// A source played before it had an object could not join the list then; it joins here.
void AudioSource::OnCreate() {
  Object()->GetEngine().Audio().m_sources.push_back(this);
  if (m_state != State::Stopped) Run();
}

// The flag keeps a source from being listed twice, which would advance it twice a frame. After
// Stop and Play within one frame the old entry is simply reused.
void AudioSource::Run() {
  if (m_running || !Object()) return;  // one not attached yet joins at its creation
  Object()->GetEngine().Audio().m_running.push_back(this);
  m_running = true;
}

// m_awoken is set even when nothing plays, so a clip given later does not start by itself at the
// next enable. Testing HasClip first avoids the error Play would log.
void AudioSource::OnEnable() {
  if (m_awoken) return;
  m_awoken = true;
  if (playOnAwake && HasClip()) Play();
}

void AudioSource::OnDestroyed() {
  AudioSystem& audio = Object()->GetEngine().Audio();
  std::erase(audio.m_sources, this);
  if (m_running) std::erase(audio.m_running, this);
  m_running = false;
}

// Stops before the swap, so the position in the old clip is not carried into the new one. Setting
// the same clip again does not interrupt it.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == m_clip) return;
  Stop();
  m_clip = std::move(clip);
}

// Without a usable clip the state and position stay as they were; the error is logged only if an
// engine can be found.
void AudioSource::Play() {
  if (!HasClip()) {
    Engine* e = Object() ? &Object()->GetEngine() : Engine::TryCurrent();
    if (e) e->Log().Error("AudioSource '" + (Object() ? Object()->Name() : std::string()) + "': Play without a clip");
    return;
  }
  m_state = State::Playing;
  m_time = 0;
  Run();
}

void AudioSource::Pause() {
  if (m_state == State::Playing) m_state = State::Paused;
}

void AudioSource::UnPause() {
  if (m_state == State::Paused) m_state = State::Playing;
}

void AudioSource::Stop() {
  m_state = State::Stopped;
  m_time = 0;
}

bool AudioSource::isPlaying() const { return m_state == State::Playing && HasClip() && IsActiveAndEnabled(); }

void AudioSource::Advance(double dt) {
  if (!isPlaying()) {
    if (m_state != State::Stopped && !HasClip()) Stop();  // the clip was destroyed
    return;
  }
  // A negative length counts as 0, so such a clip ends at its first tick unless it loops.
  const double length = std::max(0.0, static_cast<double>(m_clip->length));
  m_time += dt;
  if (m_time < length) return;
  if (!loop) {
    Stop();
  } else {
    // Keeps the overshoot: with length 2, a position of 5 wraps to 1. Length 0 is handled apart
    // because fmod by 0 gives NaN.
    m_time = length > 0 ? std::fmod(m_time, length) : 0;
  }
}

void AudioSystem::Advance(float realDelta) {
  // Advancing calls nothing outside, so the list cannot change under the loop; the sources
  // that stopped leave it.
  size_t kept = 0;
  // Compacts in place, keeping the order: if B of [A, B, C] stopped, C moves to index 1 and the
  // resize cuts the list to two. `kept` never passes the reading position.
  for (AudioSource* s : m_running) {
    s->Advance(realDelta);
    if (s->m_state == AudioSource::State::Stopped) {
      s->m_running = false;
    } else {
      m_running[kept++] = s;
    }
  }
  m_running.resize(kept);
}

}  // namespace engine
