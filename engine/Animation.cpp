#include "engine/Animation.h"

#include <algorithm>

namespace engine {

namespace {
// Layers beyond this are not created (a bad index from data must not allocate without bound).
constexpr int kMaxLayers = 64;
}  // namespace

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != m_keys.end() && it->time == key.time) return -1;
  it = m_keys.insert(it, key);
  return static_cast<int>(it - m_keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  m_keys.erase(m_keys.begin() + index);
}

Animator::Layer* Animator::LayerAt(int index, bool create) {
  if (index < 0 || index >= kMaxLayers) return nullptr;
  if (static_cast<size_t>(index) >= m_layers.size()) {
    if (!create) return nullptr;
    m_layers.resize(static_cast<size_t>(index) + 1);
  }
  return &m_layers[static_cast<size_t>(index)];
}

const Animator::Layer* Animator::LayerAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_layers.size()) return nullptr;
  return &m_layers[static_cast<size_t>(index)];
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
  const Layer* l = LayerAt(layerIndex);
  return l ? l->current : std::vector<AnimatorClipInfo>{};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layerIndex) const {
  const Layer* l = LayerAt(layerIndex);
  return l ? l->next : std::vector<AnimatorClipInfo>{};
}

void Animator::SetCurrentClips(int layerIndex, std::vector<AnimatorClipInfo> clips) {
  if (Layer* l = LayerAt(layerIndex, true)) l->current = std::move(clips);
}

void Animator::SetNextClips(int layerIndex, std::vector<AnimatorClipInfo> clips) {
  if (Layer* l = LayerAt(layerIndex, true)) l->next = std::move(clips);
}

}  // namespace engine
