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

void AudioManager::StopTargetSoundType(PlaySoundType type) {
  YARV_HOTFIX_VOID("AudioManager.StopTargetSoundType", this, type);
  if (type != PlaySoundType::Music) return;
  m_musicSoundId = kNoAudio;
  m_musicAudioId = kNoAudio;
}

void AudioManager::SetAudioSourceValue(PlaySoundType type, float value) {
  YARV_HOTFIX_VOID("AudioManager.SetAudioSourceValue", this, type, value);
  const auto index = static_cast<size_t>(type);
  if (index >= m_volumes.size()) return;
  m_volumes[index] = value;
  if (type == PlaySoundType::Music) m_volumes[static_cast<size_t>(PlaySoundType::EffectMusic)] = value;
}

float AudioManager::AudioSourceValue(PlaySoundType type) const {
  YARV_HOTFIX("AudioManager.AudioSourceValue", this, type);
  const auto index = static_cast<size_t>(type);
  return index < m_volumes.size() ? m_volumes[index] : 0.0f;
}

}  // namespace yarv
