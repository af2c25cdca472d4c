#pragma once
// Audio stand-ins: nothing is heard; a source keeps the state a caller can observe (its clip,
// whether it plays and where in the clip it is) on a simulated playback clock.
//
// The playback clock is the unscaled (real) frame time: at the start of every frame, before any
// component runs, the engine advances each playing source by the frame's real delta, so the
// time scale (0 included) neither slows nor stops audio. A source advances only while it is
// playing and enabled on an active object; otherwise it holds its position (and reads as not
// playing) and goes on when enabled again. A non-looping clip ends when its position reaches
// the clip's length: the source stops (not playing, position 0). A looping one wraps.
//
// With playOnAwake (off unless set), the first OnEnable of a source (its object active, the
// source enabled) plays its clip from the beginning; a source without a clip then stays stopped,
// without an error. A copy counts as a new source and plays when it is first enabled.

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {

// How a 3D source's volume falls with distance (recorded).
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy has the clip and the settings; it starts stopped.
  AudioSource(const AudioSource& other);

  // Settings (recorded; nothing is mixed).
  bool loop = false;
  float volume = 1;  // 0..1
  bool playOnAwake = false;
  float spatialBlend = 0;  // 0 fully 2D .. 1 fully 3D
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
  // Changing the clip stops the source.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // Starts the clip from the beginning (also when playing or paused); without a clip (or with a
  // destroyed one) logs an error and does nothing.
  void Play();
  // Holds a playing source at its position.
  void Pause();
  // Goes on from where a paused source was; nothing for a source that is not paused.
  void UnPause();
  // Stops playing or paused playback; the position goes back to 0.
  void Stop();

  // Playing (not paused, not stopped, not ended) and enabled on an active object.
  bool isPlaying() const;
  // The playback position in seconds, from 0 to the clip's length.
  float time() const { return static_cast<float>(m_time); }

 protected:
  void OnCreate() final;
  void OnEnable() final;
  void OnDestroyed() final;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  // One tick of the playback clock.
  void Advance(double dt);
  bool HasClip() const { return m_clip && !m_clip->IsDestroyed(); }
  // Joins its engine's list of sources to advance, once it has left the stopped state.
  void Run();

  std::shared_ptr<AudioClip> m_clip;
  State m_state = State::Stopped;
  double m_time = 0;
  bool m_awoken = false;  // the first OnEnable has run
  bool m_running = false;  // in AudioSystem::m_running
};

// The audio sources of one engine (Engine::Audio).
class AudioSystem {
 public:
  AudioSystem() = default;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Advances every playing source by `realDelta` seconds (the engine calls it once a frame).
  void Advance(float realDelta);

 private:
  friend class AudioSource;
  std::vector<AudioSource*> m_sources;  // live sources, creation order
  // The live sources not stopped (playing or paused): only these have a clock to advance, so a
  // frame reads none of the stopped ones.
  std::vector<AudioSource*> m_running;
};

}  // namespace engine
