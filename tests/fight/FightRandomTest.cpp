// The seeded fight generator, the shared presentation generator and the engine's reset of both.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "fight/FightCore.h"
#include "fight/FightRandom.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAreArray;

std::vector<int32_t> Draws(FightRandom& r, int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.RandomInt10000());
  return out;
}

class FightRandomTest : public ClientTest {};

// The team battle depends on these exact numbers (splitmix64, high 32 bits, multiply-and-shift
// range; computed independently): a change to engine::Random or to the range reduction fails here.
TEST_F(FightRandomTest, GoldenVectorsPinTheAlgorithm) {
  FightRandom seed100(100);
  EXPECT_THAT(Draws(seed100, 8), ElementsAreArray<int32_t>({1372, 145, 2434, 2533, 6680, 138, 7019, 8280}));
  FightRandom seed0(0);
  EXPECT_THAT(Draws(seed0, 4), ElementsAreArray<int32_t>({8833, 4315, 264, 9708}));
  FightRandom negative(-7);
  std::vector<int32_t> ranges;
  for (int i = 0; i < 4; ++i) ranges.push_back(negative.RandomRange(-50, 50));
  EXPECT_THAT(ranges, ElementsAreArray<int32_t>({-8, -3, 40, -35}));
}

TEST_F(FightRandomTest, RangeEdgesDrawNothingOrTheOnlyValue) {
  const struct {
    int32_t min, max, expected;
  } cases[] = {{5, 5, 5}, {5, 3, 5}, {0, 1, 0}, {-3, -2, -3}};
  for (const auto& c : cases) {
    FightRandom r(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(r.RandomRange(c.min, c.max), c.expected) << c.min << ".." << c.max;
  }
  // An empty range takes no draw: the stream goes on as if it had not been asked.
  FightRandom a(9), b(9);
  a.RandomRange(5, 3);
  EXPECT_EQ(a.RandomInt10000(), b.RandomInt10000());
}

TEST_F(FightRandomTest, DrawsStayInRangeAcrossTheFullSpan) {
  FightRandom r(1234);
  for (int i = 0; i < 20000; ++i) {
    const int32_t v = r.RandomInt10000();
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10000);
  }
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = r.RandomRange(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
  }
}

TEST_F(FightRandomTest, EqualSeedsGiveEqualIndependentStreams) {
  FightRandom a(77), b(77);
  const auto first = Draws(a, 5);
  Draws(a, 100);  // drawing from one leaves the other where it was
  EXPECT_EQ(Draws(b, 5), first);
  b.SetSeed(77);
  EXPECT_EQ(Draws(b, 5), first);
}

TEST_F(FightRandomTest, EngineResetSeedsItsOwnAndThePresentationGeneratorAlike) {
  ASSERT_NE(FightGlobals::mFightRandom(), nullptr);  // clock-seeded before any fight
  auto core = std::make_shared<FightCore>(100);
  auto presentation = FightGlobals::mFightRandom();
  ASSERT_NE(presentation, core->Rand());
  const auto engineDraws = Draws(*core->Rand(), 5);
  EXPECT_EQ(Draws(*presentation, 5), engineDraws);
  // Presentation draws never shift the engine's sequence.
  core->ResetFightRandom(5);
  Draws(*FightGlobals::mFightRandom(), 50);
  FightRandom reference(5);
  EXPECT_EQ(core->RandomRange(0, 10000), reference.RandomInt10000());
}

}  // namespace
}  // namespace yarv::testing
