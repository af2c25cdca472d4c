/*
 * Runs a movie as a clock: it counts time against a duration read from a JSON file beside the
 * movie, and no picture or sound is decoded here. Prepare and Play only record a request with a
 * frame stamp; a later OnUpdate resolves it, and time advances in the frames after that. Success,
 * failure and reaching the end are raised as events once the state has been updated.
 */
#include "engine/Video.h"

#include <cmath>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {

constexpr size_t kMaxSidecarBytes = 64 * 1024;

std::string PathOf(const std::string& url) {
  std::string_view v = url;
  if (v.starts_with("file:///")) {
    v.remove_prefix(7);  // keeps the leading '/'
  } else if (v.starts_with("file://")) {
    v.remove_prefix(7);
  }
  return std::string(v);
}

// The movie's duration from "<path>.json", or false with `error`.
bool ReadDuration(const std::string& path, double& duration, std::string& error) {
  const std::string sidecar = path + ".json";
  std::string text;
  if (!Paths::ReadAllBytes(sidecar, text, error, kMaxSidecarBytes)) {
    error = "cannot read the movie's sidecar '" + sidecar + "': " + error;
    return false;
  }
  JsonValue j;
  if (!ParseJson(text, j, error)) {
    error = "bad sidecar '" + sidecar + "': " + error;
    return false;
  }
  // A root that is not an object counts as one without the key, and the type test must come before
  // get<double>.
  auto it = j.is_object() ? j.find("duration") : j.end();
  if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
    error = "bad sidecar '" + sidecar + "': 'duration' should be a number of seconds, 0 or more";
    return false;
  }
  duration = it->get<double>();
  return true;
}

}  // namespace

// Copies settings and audio targets only; playback progress, m_awoken and event listeners stay
// with the original.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Cloneable<VideoPlayer>(other),
      source(other.source),
      url(other.url),
      renderMode(other.renderMode),
      targetCamera(other.targetCamera),
      audioOutputMode(other.audioOutputMode),
      aspectRatio(other.aspectRatio),
      playOnAwake(other.playOnAwake),
      isLooping(other.isLooping),
      m_audioTargets(other.m_audioTargets) {}

void VideoPlayer::SetTargetAudioSource(uint16_t track, AudioSource* target) {
  if (target) {
    m_audioTargets[track] = Ref<AudioSource>(target);
  } else {
    m_audioTargets.erase(track);
  }
}

AudioSource* VideoPlayer::GetTargetAudioSource(uint16_t track) const {
  auto it = m_audioTargets.find(track);
  return it == m_audioTargets.end() ? nullptr : it->second.get();
}

// A request made during frame 10 is stamped 10 and acted on in frame 11. One made between frames,
// with the counter already at 10, is stamped 9, so frame 10 can act on it.
int64_t VideoPlayer::FrameStamp() const {
  Engine* e = Object() ? &Object()->GetEngine() : Engine::TryCurrent();
  if (!e) return 0;
  // Between frames the counter already names the coming frame.
  return e->InFrame() ? e->Time().frameCount : e->Time().frameCount - 1;
}

void VideoPlayer::Prepare() {
  if (m_prepared || m_preparing) return;
  m_preparing = true;
  m_prepareFrame = FrameStamp();
}

void VideoPlayer::Play() {
  if (m_prepared && m_playing) return;
  // Set before Prepare, so that Resolve finds playback wanted and stamps its start afresh.
  m_playing = true;
  m_playFrame = FrameStamp();
  if (m_prepared && m_time >= m_duration) m_time = 0;  // an ended movie starts again
  if (!m_prepared) Prepare();
}

void VideoPlayer::Pause() { m_playing = false; }

void VideoPlayer::Stop() {
  m_playing = false;
  m_preparing = false;
  m_prepared = false;
  m_time = 0;
  m_duration = 0;
}

void VideoPlayer::OnEnable() {
  // Automatic playback is tried on the first enable only; enabling again neither starts nor
  // restarts the movie.
  if (m_awoken) return;
  m_awoken = true;
  if (playOnAwake && !url.empty()) Play();
}

// The flags are cleared before listeners run, so a handler that calls Play makes a new request
// that is not wiped afterwards.
void VideoPlayer::Fail(const std::string& message) {
  m_preparing = false;
  m_playing = false;
  Object()->GetEngine().Log().Warning("VideoPlayer '" + Object()->Name() + "': " + message);
  errorReceived.Invoke(this, message);
}

void VideoPlayer::Resolve() {
  if (source != VideoSource::Url) return Fail("no video clip is set");
  if (url.empty()) return Fail("no URL is set");
  const std::string path = PathOf(url);
  if (!Paths::FileExists(path)) return Fail("cannot read the movie '" + url + "'");
  double duration = 0;
  std::string error;
  if (!ReadDuration(path, duration, error)) return Fail(error);
  m_preparing = false;
  m_prepared = true;
  m_duration = duration;
  m_time = 0;
  const int64_t frame = FrameStamp();
  if (m_playing) m_playFrame = frame;
  prepareCompleted.Invoke(this);
}

void VideoPlayer::OnUpdate() {
  const Clock& clock = Object()->GetEngine().Time();
  if (m_preparing && clock.frameCount > m_prepareFrame) {
    Resolve();
    return;  // playback starts counting from the next frame
  }
  if (!m_prepared || !m_playing || clock.frameCount <= m_playFrame) return;
  m_time += clock.unscaledDeltaTime;
  if (m_time < m_duration) return;
  if (isLooping) {
    // Keeps the overshoot: 10.5 seconds into a 10 second movie continues at 0.5. A zero duration
    // skips fmod, which would give NaN. A step spanning several loops still raises one event.
    m_time = m_duration > 0 ? std::fmod(m_time, m_duration) : 0;
  } else {
    m_time = m_duration;
    m_playing = false;
  }
  loopPointReached.Invoke(this);
}

}  // namespace engine
