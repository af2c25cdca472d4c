/*
 * Wraps engine::Random for the fight and holds the one shared generator of the presentation, which
 * starts clock-seeded and so differs between runs until it is replaced.
 */
#include "fight/FightRandom.h"

#include <chrono>

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"

namespace yarv {
namespace {

// Widening through int64_t keeps the sign: seed -1 becomes a state with all 64 bits set.
uint64_t SeedState(int32_t seed) { return static_cast<uint64_t>(static_cast<int64_t>(seed)); }

uint64_t ClockSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

YARV_REGISTER_TYPE(FightRandom);

FightRandom::FightRandom() : rand(ClockSeed()) {}

FightRandom::FightRandom(int32_t seed) : rand(SeedState(seed)) {}

void FightRandom::SetSeed(int32_t seed) {
  YARV_HOTFIX_VOID("FightRandom.SetSeed", this, seed);
  rand = engine::Random(SeedState(seed));
}

int32_t FightRandom::RandomRange(int32_t minNum, int32_t maxNum) {
  YARV_HOTFIX("FightRandom.RandomRange", this, minNum, maxNum);
  return rand.Range(minNum, maxNum);
}

int32_t FightRandom::RandomInt10000() {
  YARV_HOTFIX("FightRandom.RandomInt10000", this);
  // The upper bound is exclusive, so 10000 itself is not drawn.
  return rand.Range(0, 10000);
}

std::shared_ptr<FightRandom>& FightGlobals::mFightRandom() {
  static std::shared_ptr<FightRandom> shared = [] {
    // Registered once, on first use; the reset replaces the shared pointer, so a copy held
    // elsewhere keeps the old generator.
    RegisterStaticReset([] { mFightRandom() = std::make_shared<FightRandom>(); });
    return std::make_shared<FightRandom>();
  }();
  return shared;
}

}  // namespace yarv
