#pragma once
// A simulated video player: nothing is decoded or drawn. It keeps the settings a caller makes
// and plays a clock over the movie's duration, which comes from a sidecar file next to the
// movie, its full file name with ".json" appended ("intro.mp4.json"), holding
// {"duration": seconds}.
//
// Frames (all events are raised from the player's own OnUpdate, so only while it is enabled on
// an active object):
// - Prepare (or Play of an unprepared player) resolves in the first update of a later frame:
//   the URL is read then. A missing movie, a missing or bad sidecar, or a source that is not a
//   URL raise errorReceived (and log a warning); otherwise the player is prepared and
//   prepareCompleted is raised. When Play was asked for, playback starts in that same update.
// - A playing player advances by each later frame's unscaled delta, from the frame after the
//   one in which it started. In the update where the time reaches the duration,
//   loopPointReached is raised: a looping player goes on from the start (time wraps), another
//   one stops and holds at the end (not playing, time = duration, still prepared).
// Pause holds the time; Stop also drops the preparation (time 0; the next Play prepares again).
// State changes come before the event, so a handler sees the new state.

#include <cstdint>
#include <map>
#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {

enum class VideoSource { VideoClip = 0, Url = 1 };
enum class VideoRenderMode { CameraFarPlane = 0, CameraNearPlane = 1, RenderTexture = 2, MaterialOverride = 3, APIOnly = 4 };
enum class VideoAudioOutputMode { None = 0, AudioSource = 1, Direct = 2, APIOnly = 3 };
enum class VideoAspectRatio { NoScaling = 0, FitVertically = 1, FitHorizontally = 2, FitInside = 3, FitOutside = 4, Stretch = 5 };

class VideoPlayer : public Cloneable<VideoPlayer> {
 public:
  VideoPlayer() = default;
  // A copy has the settings and the routed outputs; it starts unprepared, with no handlers.
  VideoPlayer(const VideoPlayer& other);

  // Recorded settings.
  VideoSource source = VideoSource::VideoClip;
  std::string url;  // a file path; a "file://" prefix is accepted
  VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
  Ref<Camera> targetCamera;
  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
  VideoAspectRatio aspectRatio = VideoAspectRatio::FitVertically;
  // Plays (preparing first) when the player is first enabled, when it has a URL.
  bool playOnAwake = false;
  bool isLooping = false;

  // The audio source that an audio track is routed to (with audioOutputMode AudioSource).
  void SetTargetAudioSource(uint16_t track, AudioSource* target);
  AudioSource* GetTargetAudioSource(uint16_t track) const;

  void Prepare();
  void Play();
  void Pause();
  void Stop();

  bool isPrepared() const { return m_prepared; }
  bool isPlaying() const { return m_prepared && m_playing; }
  double time() const { return m_time; }
  // The movie's duration in seconds once prepared, else 0.
  double length() const { return m_prepared ? m_duration : 0; }

  Event<VideoPlayer*> prepareCompleted;
  Event<VideoPlayer*> loopPointReached;
  Event<VideoPlayer*, const std::string&> errorReceived;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  int64_t FrameStamp() const;
  void Resolve();
  void Fail(const std::string& message);

  std::map<uint16_t, Ref<AudioSource>> m_audioTargets;
  bool m_preparing = false;
  bool m_prepared = false;
  bool m_playing = false;  // asked to play (plays once prepared)
  bool m_awoken = false;
  int64_t m_prepareFrame = 0;
  int64_t m_playFrame = 0;
  double m_duration = 0;
  double m_time = 0;
};

}  // namespace engine
