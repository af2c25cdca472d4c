#pragma once
// The legacy clip animation: one default clip played on request (or once at start with the
// automatic-play flag). Headless it keeps the clock of the playing clip; a clip that does not
// loop (by the animation's wrap mode, else the clip's) stops at its end.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Component.h"

namespace engine {

class Animation : public Cloneable<Animation> {
 public:
  std::shared_ptr<const AnimationClip> clip;  // the default clip
  bool playAutomatically = true;
  // Default: the clip's own wrap mode; any other value overrides it (Loop and PingPong loop).
  WrapMode wrapMode = WrapMode::Default;

  // Plays the default clip from its start; false when there is none.
  bool Play();
  void Stop();
  bool isPlaying() const { return m_playing; }
  float time() const { return m_time; }
  // How many times Play started the clip.
  int32_t playCount() const { return m_playCount; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool m_playing = false;
  float m_time = 0;
  int32_t m_playCount = 0;
};

}  // namespace engine
