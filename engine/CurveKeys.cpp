/*
 * Adds and removes keys through the curve's own AddKey and RemoveKey; a smooth add inserts a flat
 * key, then recomputes the tangents around it.
 */
#include "engine/CurveKeys.h"

#include <algorithm>

namespace engine::CurveKeys {

namespace {
// Re-inserts key `index` with the smoothed tangent; the key's time stays, so the index too.
void Smooth(AnimationCurve& curve, int index) {
  const auto& keys = curve.keys();
  const int n = static_cast<int>(keys.size());
  if (index < 0 || index >= n) return;
  Keyframe k = keys[static_cast<size_t>(index)];
  float slope = 0;
  if (index > 0 && index < n - 1) {
    const Keyframe& a = keys[static_cast<size_t>(index - 1)];
    const Keyframe& b = keys[static_cast<size_t>(index + 1)];
    // Neighbours (0, 0) and (2, 4) give slope 2.
    if (b.time > a.time) slope = (b.value - a.value) / (b.time - a.time);
  }
  k.inTangent = k.outTangent = slope;
  // Must precede AddKey, which refuses a time already present; `k` is a copy, so it survives the
  // removal.
  curve.RemoveKey(index);
  curve.AddKey(k);
}
}  // namespace

int AddFlatKey(AnimationCurve& curve, float time, float value) { return curve.AddKey(Keyframe{time, value, 0, 0}); }

int AddSmoothKey(AnimationCurve& curve, float time, float value) {
  const int index = curve.AddKey(Keyframe{time, value, 0, 0});
  if (index < 0) return index;
  // At either end of the curve a neighbour index is out of range, and Smooth ignores it.
  Smooth(curve, index - 1);
  Smooth(curve, index);
  Smooth(curve, index + 1);
  return index;
}

void RemoveRange(AnimationCurve& curve, int from, int count) {
  if (from < 0 || from >= curve.length() || count <= 0) return;
  const int n = std::min(curve.length() - from, count);
  // Later keys shift down after each removal, so the next one is again at `from`.
  for (int i = 0; i < n; ++i) curve.RemoveKey(from);
}

}  // namespace engine::CurveKeys
