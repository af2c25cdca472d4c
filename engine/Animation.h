#pragma once
// Animation stand-ins: curves with keys, clips with a length, and an animator component whose
// playing and next clips per layer are set by whoever drives it (tests, the timeline).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// Keys ordered by time; curves are shared by reference. Between two keys the value follows the
// cubic Hermite spline of their values and tangents (the first key's out tangent, the second's in
// tangent, in value per second); an infinite tangent holds the first key's value up to the next
// key. Before the first key and after the last the curve keeps their values; an empty curve is 0.
//
// Template field form: {"keys": [[time, value], [time, value, inTangent, outTangent], ...]} with
// finite numbers, times strictly rising, at most kMaxKeys keys.
class AnimationCurve {
 public:
  static constexpr size_t kMaxKeys = 4096;

  int length() const { return static_cast<int>(m_keys.size()); }
  const std::vector<Keyframe>& keys() const { return m_keys; }
  // Inserts the key in time order; -1 (nothing added) when a key has that time already.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
  // Nothing for an index out of range.
  void RemoveKey(int index);
  float Evaluate(float time) const;

  // The template field form (see above); false with `error`, `out` unchanged, on bad data.
  static bool FromJson(const JsonValue& j, AnimationCurve& out, std::string& error);
  static JsonValue ToJson(const AnimationCurve& curve);

 private:
  std::vector<Keyframe> m_keys;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
};

struct AnimatorClipInfo {
  std::shared_ptr<AnimationClip> clip;
  float weight = 1;
};

class Animator : public Cloneable<Animator> {
 public:
  // The clips playing on a layer, and those a transition on it is going to; empty for a layer
  // with nothing (or out of range).
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
  std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layerIndex) const;
  void SetCurrentClips(int layerIndex, std::vector<AnimatorClipInfo> clips);
  void SetNextClips(int layerIndex, std::vector<AnimatorClipInfo> clips);
  int layerCount() const { return static_cast<int>(m_layers.size()); }

 private:
  struct Layer {
    std::vector<AnimatorClipInfo> current, next;
  };
  Layer* LayerAt(int index, bool create);
  const Layer* LayerAt(int index) const;
  std::vector<Layer> m_layers;
};

}  // namespace engine
