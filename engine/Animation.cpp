#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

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

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0;
  if (std::isnan(time)) return m_keys.front().value;
  if (time <= m_keys.front().time) return m_keys.front().value;
  if (time >= m_keys.back().time) return m_keys.back().value;
  auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent) || !(span > 0)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (3 * s2 - 2 * s3) * b.value +
         (s3 - s2) * span * b.inTangent;
}

bool AnimationCurve::FromJson(const JsonValue& j, AnimationCurve& out, std::string& error) {
  if (!j.is_object()) {
    error = "a curve object";
    return false;
  }
  auto it = j.find("keys");
  if (it == j.end() || !it->is_array()) {
    error = "a curve with a keys array";
    return false;
  }
  if (it->size() > kMaxKeys) {
    error = "a curve of at most " + std::to_string(kMaxKeys) + " keys";
    return false;
  }
  std::vector<Keyframe> keys;
  keys.reserve(it->size());
  for (const JsonValue& k : *it) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      error = "curve keys of 2 or 4 numbers";
      return false;
    }
    float n[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < k.size(); ++i) {
      const double d = k[i].is_number() ? k[i].get<double>() : NAN;
      if (!std::isfinite(d) || std::fabs(d) > 1e30) {
        error = "curve keys of finite numbers";
        return false;
      }
      n[i] = static_cast<float>(d);
    }
    if (!keys.empty() && !(n[0] > keys.back().time)) {
      error = "curve keys in rising time order";
      return false;
    }
    keys.push_back({n[0], n[1], n[2], n[3]});
  }
  out.m_keys = std::move(keys);
  return true;
}

JsonValue AnimationCurve::ToJson(const AnimationCurve& curve) {
  JsonValue keys = JsonValue::array();
  for (const Keyframe& k : curve.m_keys) {
    JsonValue row = JsonValue::array();
    for (float f : {k.time, k.value, k.inTangent, k.outTangent}) row.push_back(detail::FloatAsDouble(f));
    keys.push_back(std::move(row));
  }
  return JsonValue{{"keys", std::move(keys)}};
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
