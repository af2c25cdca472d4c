/*
 * Stateless numeric helpers: power-of-two sizing, NaN and zero checks, colour text, clamps, box
 * union, interval tests and a clock reading. The power-of-two rounding all rests on one
 * bit-smearing routine, which the others shift or guard. Colours pass through a per-channel
 * rounding step before being formatted as hex, and the vector clamps apply the scalar one per
 * component. Only the clock reading depends on anything beyond its arguments.
 */
#include "containers/MathLib.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>

#include "core/Text.h"

namespace yarv {

bool MathHelp::CheckInt32Overflow(int64_t tValue) { return tValue < INT32_MIN || tValue > INT32_MAX; }

// Clearing the lowest set bit leaves zero only for a single-bit value: 8 & 7 is 0, 6 & 5 is 4. The
// first test rejects 0 and keeps INT32_MIN from overflowing in the subtraction.
bool MathLib::IsPowerOfTwo(int32_t value) { return value >= 1 && (value & (value - 1)) == 0; }

int32_t MathLib::CeilPowerOfTwo(int32_t value) {
  // Subtracting first lets an exact power map to itself: 8 becomes 7, smears to 7 and ends at 8,
  // while 9 becomes 8, smears to 15 and ends at 16.
  uint32_t v = static_cast<uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  ++v;
  // Zero and most negatives already wrap to 0, but INT32_MIN would come out as 2^31 without this
  // test.
  if (value < 1) return 0;
  return static_cast<int32_t>(v);  // 2^31 wraps to INT32_MIN: no 32-bit power of two above 2^30
}

int32_t MathLib::FloorPowerOfTwo(int32_t value) { return CeilPowerOfTwo(value) >> 1; }

int32_t MathLib::CloseToPreviouPowerOfTwo(int32_t value) {
  // Exact powers bypass the floor routine because it halves them (8 gives 4).
  return IsPowerOfTwo(value) ? value : FloorPowerOfTwo(value);
}

int32_t MathLib::NextPowerOfTwo(int32_t size) { return size < 3 ? 2 : CeilPowerOfTwo(size); }

bool MathLib::IsInValid(Vec3 v) { return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z); }

bool MathLib::IsInValid(engine::Quat q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }

void MathLib::NormalizeQuaternion(engine::Quat& q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  q.x /= n;
  q.y /= n;
  q.z /= n;
  q.w /= n;
}

namespace {
// Round to the nearest integer, halves to even; values outside the 32-bit range and NaN give
// INT32_MIN, as the platform's conversion does.
int32_t RoundChannel(float channel) {
  const float scaled = channel * 255.0f;
  const double r = std::nearbyint(static_cast<double>(scaled));
  // Written as a negated range test so that NaN, which fails both comparisons, also lands here.
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return INT32_MIN;
  return static_cast<int32_t>(r);
}
}  // namespace

std::string MathLib::ColorToHex(engine::Color c) {
  return Format("{0:X2}{1:X2}{2:X2}{3:X2}", RoundChannel(c.r), RoundChannel(c.g), RoundChannel(c.b),
                RoundChannel(c.a));
}

std::string MathLib::ColoredString(engine::Color color, std::string_view info) {
  return Format("<color=#{0}>{1}</color>", ColorToHex(color), info);
}

float MathLib::Clamp(float value, float min, float max) {
  // NaN fails both comparisons and is returned unchanged.
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

MathLib::Vec3 MathLib::Clamp(Vec3 v, float min, float max, int index) {
  switch (index) {
    case 0: v.x = Clamp(v.x, min, max); break;
    case 1: v.y = Clamp(v.y, min, max); break;
    case 2: v.z = Clamp(v.z, min, max); break;
    default: break;
  }
  return v;
}

MathLib::Vec3 MathLib::Clamp(Vec3 v, Vec3 min, Vec3 max) {
  return {Clamp(v.x, min.x, max.x), Clamp(v.y, min.y, max.y), Clamp(v.z, min.z, max.z)};
}

MathLib::Vec3 MathLib::Clamp(Vec3 v, Vec2 min, Vec2 max) {
  return {Clamp(v.x, min.x, max.x), Clamp(v.y, min.y, max.y), v.z};
}

engine::Box MathLib::CaculateMaxBounds(std::span<const engine::Box> bounds) {
  if (bounds.empty()) return {};
  Vec3 lo = bounds[0].center - bounds[0].extents;
  Vec3 hi = bounds[0].center + bounds[0].extents;
  for (size_t i = 1; i < bounds.size(); ++i) {
    const Vec3 blo = bounds[i].center - bounds[i].extents;
    const Vec3 bhi = bounds[i].center + bounds[i].extents;
    lo = {std::min(lo.x, blo.x), std::min(lo.y, blo.y), std::min(lo.z, blo.z)};
    hi = {std::max(hi.x, bhi.x), std::max(hi.y, bhi.y), std::max(hi.z, bhi.z)};
  }
  // A lone box is returned as given, avoiding rounding from the corner round trip.
  if (bounds.size() == 1) return bounds[0];
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool MathLib::TimeGap::Contains(float value) const {
  const bool head = withHead ? value >= from : value > from;
  const bool tail = withTail ? value <= to : value < to;
  return head && tail;
}

int64_t MathLib::ObsoluteTime::TimeNow_Ticks() {
  using namespace std::chrono;
  constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
  const auto now = system_clock::now();
  const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  // The offset is in seconds and includes daylight saving; UTC+1 adds 36,000,000,000 ticks.
  const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
  return kUnixEpochTicks + micros * 10 + offsetTicks;
}

}  // namespace yarv
