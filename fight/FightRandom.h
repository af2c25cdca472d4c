#pragma once
// The fight's seeded random source. It wraps the engine's seedable generator (engine::Random:
// splitmix64, the high 32 bits of each step; a range by multiply-and-shift over the 64-bit
// span), so the same seed and the same calls give the same numbers on every machine. The team
// battle depends on that: a change to engine::Random changes every fight.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/Value.h"
#include "engine/Physics.h"

namespace yarv {

class FightRandom : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightModule.FightRandom";

  // Seeded from the clock.
  FightRandom();
  // Seeded with `seed` (a negative seed is sign-extended to the generator's 64-bit state).
  explicit FightRandom(int32_t seed);

  // Replaces the generator with one seeded with `seed`.
  void SetSeed(int32_t seed);
  // minNum when maxNum <= minNum (no draw); else one draw in [minNum, maxNum).
  int32_t RandomRange(int32_t minNum, int32_t maxNum);
  // One draw in [0, 9999].
  int32_t RandomInt10000();

  engine::Random rand;
};

// Global.mFightRandom: the presentation's generator. Clock-seeded until the first fight;
// FightCore::ResetFightRandom replaces it with one seeded like the engine's own (scripts reach it
// as Global.mFightRandom through the accessors of startup/).
class FightGlobals {
 public:
  static constexpr std::string_view kTypeName = "FightGlobals";
  static std::shared_ptr<FightRandom>& mFightRandom();
};

}  // namespace yarv
