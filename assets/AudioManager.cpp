#include "assets/AudioManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(AudioManager);

void AudioManager::Initialize() { YARV_HOTFIX_VOID("AudioManager.Initialize", this); }

bool AudioManager::EnableUpdate() const {
  YARV_HOTFIX("AudioManager.EnableUpdate", this);
  return true;
}

int32_t AudioManager::PlayMusic(int32_t soundId, bool fadeIn) {
  YARV_HOTFIX("AudioManager.PlayMusic", this, soundId, fadeIn);
  if (m_musicAudioId != kNoAudio && m_musicSoundId == soundId) return m_musicAudioId;
  m_musicSoundId = soundId;
  m_musicFadeIn = fadeIn;
  m_musicAudioId = m_nextAudioId++;
  return m_musicAudioId;
}

int32_t AudioManager::PlayingMusicId() const {
  YARV_HOTFIX("AudioManager.PlayingMusicId", this);
  return m_musicSoundId;
}

int32_t AudioManager::PlayingMusicAudioId() const {
  YARV_HOTFIX("AudioManager.PlayingMusicAudioId", this);
  return m_musicAudioId;
}

}  // namespace yarv
