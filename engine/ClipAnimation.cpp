#include "engine/ClipAnimation.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace engine {

bool Animation::Play() {
  if (!clip) return false;
  m_playing = true;
  m_time = 0;
  ++m_playCount;
  return true;
}

void Animation::Stop() {
  m_playing = false;
  m_time = 0;
}

void Animation::OnStart() {
  if (playAutomatically) Play();
}

void Animation::OnUpdate() {
  if (!m_playing || !clip) return;
  m_time += Object()->GetEngine().Time().deltaTime;
  if (!clip->IsLooping() && m_time >= clip->length) Stop();
}

}  // namespace engine
