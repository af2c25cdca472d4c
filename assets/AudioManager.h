#pragma once
// The sound player, created at start-up under the boot object. Music plays one track at a time;
// every track started gets a new audio id. Until the players exist, a channel's volume is the
// last value set for its sound type.

#include <array>
#include <cstdint>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class AudioManager : public SingletonComponent<AudioManager> {
 public:
  static constexpr std::string_view kTypeName = "AudioManager";
  static constexpr int32_t kNoAudio = -1;
  enum class PlaySoundType : int32_t { Music = 0, EffectMusic = 1, Sound = 2 };

  void Initialize() override;
  bool EnableUpdate() const override;
  // Starts the music of that sound id (with a fade-in when asked) unless it already plays;
  // gives the audio id of the playing track.
  int32_t PlayMusic(int32_t soundId, bool fadeIn);
  // The sound id of the playing music (kNoAudio when none) and its audio id.
  int32_t PlayingMusicId() const;
  int32_t PlayingMusicAudioId() const;
  // Stops every player of that sound type.
  void StopTargetSoundType(PlaySoundType type);
  // Sets the volume of the type's current player (for music also the effect-music player).
  void SetAudioSourceValue(PlaySoundType type, float value);
  // The volume last set for the type (1 until one is set).
  float AudioSourceValue(PlaySoundType type) const;

 private:
  std::array<float, 3> m_volumes{1.0f, 1.0f, 1.0f};
  int32_t m_musicSoundId = kNoAudio;
  int32_t m_musicAudioId = kNoAudio;
  bool m_musicFadeIn = false;
  int32_t m_nextAudioId = 1;
};

}  // namespace yarv
