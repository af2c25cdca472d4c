#pragma once
// Key edits on animation curves beyond AddKey and RemoveKey: keys whose tangents the curve
// smooths from their neighbours, keys with flat tangents, and removal of a key range.

#include "engine/Animation.h"

namespace engine::CurveKeys {

// Adds a key with zero tangents; -1 (nothing added) when a key has that time already.
int AddFlatKey(AnimationCurve& curve, float time, float value);
// Adds a key and smooths its tangents and those of its neighbours: an inner key takes the slope
// between the keys on either side, an end key a flat tangent. -1 when a key has that time already.
int AddSmoothKey(AnimationCurve& curve, float time, float value);
// Removes min(length - from, count) keys from index `from`; nothing when `from` is out of range
// or count is not positive.
void RemoveRange(AnimationCurve& curve, int from, int count);

}  // namespace engine::CurveKeys
