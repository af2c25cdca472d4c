// Unit filters on the engine's view: membership, the orders and their edge cases, the kind filter
// and the multi-filter rules text, and the allocation-free query on a reused list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/FightUnitFilter.h"
#include "tests/containers/AllocCounter.h"
#include "tests/fight/FightBoard.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class FightFilterTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The base fixture comes up first, then the state dictionary of id 0 is created, before a test
    // builds its board.
    FightStateManager::Instance()->CreateStateDict(0);
  }
};

// Heroes 1 (slot 0), 2 (slot 1, dead), 3 (slot 2, acted), 4 (slot 3, stunned, 0 life);
// a giant of group 5: head 10 (slot 0), left arm 11 (slot 1, dead), right leg 12 (slot 2).
struct Board : FightBoard {
  // Units are placed before the kills and the stun, which name them by index. Dead units stay in
  // their team, so the filters for the dead still find 2 and 11.
  Board() {
    // Same speed as leg 12, to make a tie: the expected 1, 12 keeps heroes ahead of enemies. Head
    // 10 stands before 12 in its team yet comes after it, so its speed is lower.
    Hero(1, 0).speed = 5;
    Hero(2, 1);
    Hero(3, 2).isActionCompleted = true;
    // Life 0 without a kill: the engine still counts 4 as living, which makes it the one match of
    // LifeIsZeroButLived and keeps it in WhoLived and PlayerLived.
    FightUnit& h4 = Hero(4, 3, 0);
    // The highest speed given here, so only the stun keeps 4 from leading SpeedFastest.
    h4.speed = 9;
    Enemy(10, 0, 5, GorunBody::HeadAndNeck).config = Card(3, 0, "boss");
    Enemy(11, 1, 5, GorunBody::LeftArm).config = Card(1, 1);
    FightUnit& e12 = Enemy(12, 2, 5, GorunBody::RightLeg, 40, 100);
    e12.config = Card(3, 4);
    e12.speed = 5;
    // 0 of 50 is not full, so 12 follows head 10, whose maximum of 0 counts as full.
    e12.power = 0;
    e12.maxPower = 50;
    Kill(2);
    Kill(11);
    flags[4] = {FightStateFlag::Stun};
  }
};

TEST_F(FightFilterTest, FamilyMembershipAndOrderOnOneBoard) {
  const struct {
    const char* name;
    std::shared_ptr<FightUnitFilterRule> filter;
    // Compared element by element, so a right set in the wrong order fails too.
    std::vector<int32_t> expected;
  } cases[] = {
      {"WhoLived", std::make_shared<WhoLived>(), {1, 3, 4, 10, 12}},
      {"PlayerIncludedDead", std::make_shared<PlayerIncludedDead>(), {1, 2, 3, 4}},
      {"PlayerLived", std::make_shared<PlayerLived>(), {1, 3, 4}},
      {"PlayerDied", std::make_shared<PlayerDied>(), {2}},
      {"LifeIsZeroButLived", std::make_shared<LifeIsZeroButLived>(), {4}},
      {"PlayerActionComplete", std::make_shared<PlayerActionComplete>(), {3}},
      {"PlayerCanAction", std::make_shared<PlayerCanAction>(), {1}},
      {"SpeedFastest", std::make_shared<SpeedFastest>(), {1, 12, 10}},  // 4 is stunned; equal speeds keep order
      {"EnemyIncludedDead", std::make_shared<EnemyIncludedDead>(), {10, 11, 12}},
      {"EnemyLived", std::make_shared<EnemyLived>(), {10, 12}},
      {"EnemyDied", std::make_shared<EnemyDied>(), {11}},
      {"EnemyHeadPartLived", std::make_shared<EnemyHeadPartLived>(), {10}},
      {"EnemyCanActionSortByPower", std::make_shared<EnemyCanActionSortByPower>(), {10, 12}},  // 10 is full (0/0)
      {"TypeFilter 3", std::make_shared<TypeFilter>(3), {10, 12}},
      {"BodyPartFilter RightLeg", std::make_shared<BodyPartFilter>(4), {12}},
      {"MutileBodyPartFilter arm or leg", std::make_shared<MutileBodyPartFilter>(std::vector<int32_t>{1, 4}), {12}},  // the arm is dead
      {"IntendedTargetIndex dead", std::make_shared<IntendedTargetIndex>(2), {2}},
      {"SameRow dead", std::make_shared<IntendedTargetIndexFileterSameRow>(11), {11}},
      {"SameColumn", std::make_shared<IntendedTargetIndexFileterSameColumn>(3), {3}},
      {"SameTeam of an enemy", std::make_shared<IntendedTargetIndexFileterSameTeam>(12), {10, 12}},
      {"SameTeam of a dead hero", std::make_shared<IntendedTargetIndexFileterSameTeam>(2), {1, 3, 4}},
      {"Dead of the team", std::make_shared<IntendedTargetIndexFileterDead>(10), {11}},
      {"Group of a hero: every living hero", std::make_shared<IntendedIndexFileterGroup>(3), {1, 3, 4}},
      {"Group of a part: head last", std::make_shared<IntendedIndexFileterGroup>(12), {12, 10}},
      {"Unknown index", std::make_shared<IntendedTargetIndexFileterSameTeam>(77), {10, 12}},  // 77 counts as not a hero
  };
  for (const auto& c : cases) {
    // A fresh board for each case, so no query can see what an earlier one left behind.
    Board b;
    EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByFilter(*c.filter)), ElementsAreArray(c.expected)) << c.name;
  }
  // Checked once for the whole table: an empty log also means that the unknown index 77 is
  // answered without an error.
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(FightFilterTest, OrderEdgeCases) {
  const struct {
    const char* name;
    std::function<void(FightBoard&)> place;
    // A factory instead of a finished rule: it runs after `place`, and the rule it returns lives
    // until the end of the query's full expression.
    std::function<std::shared_ptr<FightUnitFilterRule>()> filter;
    std::vector<int32_t> expected;
  } cases[] = {
      {"30/100 before 20/50",
       [](FightBoard& b) {
         // Shares decide, not raw life: 20/50 is 0.4 and 30/100 is 0.3, so hero 2 leads although
         // it has more life.
         b.Hero(1, 0, 20, 50);
         b.Hero(2, 1, 30, 100);
       },
       [] { return std::make_shared<IntendedTargetIndexFileterSameTeamAndSortByLifePercent>(1); }, {2, 1}},
      {"50/100 and 1/2 keep slot order",
       [](FightBoard& b) {
         // Both shares are 0.5, so slot order stands. The rule is given index 2, which picks the
         // team and does not move that unit forward.
         b.Hero(1, 0, 1, 2);
         b.Hero(2, 1, 50, 100);
       },
       [] { return std::make_shared<IntendedTargetIndexFileterSameTeamAndSortByLifePercent>(2); }, {1, 2}},
      {"a maximum of 0 is share 0",
       [](FightBoard& b) {
         // 1/10 is 0.1, while 5/0 and 0/-4 both count as 0. Heroes 2 and 3 therefore tie ahead of
         // hero 1 and keep their slot order.
         b.Hero(1, 0, 1, 10);
         b.Hero(2, 1, 5, 0);
         b.Hero(3, 2, 0, -4);
       },
       [] { return std::make_shared<IntendedTargetIndexFileterSameTeamAndSortByLifePercent>(1); }, {2, 3, 1}},
      {"shares exact beyond 32 bits",
       [](FightBoard& b) {
         // The first two shares differ by about 5e-10. In 32-bit floats both would round to 1 and
         // tie, putting 1 before 2; cross products of these values need 64 bits.
         b.Hero(1, 0, INT_MAX, INT_MAX);
         b.Hero(2, 1, INT_MAX - 1, INT_MAX);
         b.Hero(3, 2, 1, 2);
       },
       [] { return std::make_shared<IntendedTargetIndexFileterSameTeamAndSortByLifePercent>(1); }, {3, 2, 1}},
      {"equal life: heroes in slot order, never the giant",
       [](FightBoard& b) {
         // Placed first and in slot 0, yet absent from the result, because the rule asks for the
         // team of hero 2.
         b.Enemy(20, 0);
         b.Hero(1, 0);
         b.Hero(2, 1);
       },
       [] { return std::make_shared<IntendedTargetIndexFileterSameTeamAndSortByLife>(2); }, {1, 2}},
      {"lower life first",
       [](FightBoard& b) {
         b.Hero(1, 0, 70);
         b.Hero(2, 1, 10);
         b.Hero(3, 2, 70);
       },
       [] { return std::make_shared<IntendedTargetIndexFileterSameTeamAndSortByLife>(1); }, {2, 1, 3}},
      {"group: left arm, right leg, head",
       [](FightBoard& b) {
         b.Enemy(10, 0, 5, GorunBody::HeadAndNeck);
         b.Enemy(11, 1, 5, GorunBody::LeftArm);
         b.Enemy(12, 2, 5, GorunBody::RightLeg);
         // The same body part as 11 but in group 6, so only the group can keep 13 out.
         b.Enemy(13, 3, 6, GorunBody::LeftArm);
       },
       [] { return std::make_shared<IntendedGroupIndexFileterGroup>(5); }, {11, 12, 10}},
      {"position 4 and 5 over slots 0, 4, 2",
       [](FightBoard& b) {
         // Hero 2 stands in slot 4 and comes first. Heroes 1 and 3 are not dropped but follow in
         // slot order, and the enemy in its own slot 4 is left out.
         b.Hero(1, 0);
         b.Hero(2, 4);
         b.Hero(3, 2);
         b.Enemy(20, 4);
       },
       [] { return std::make_shared<PlayerPositionFilter>(std::vector<int32_t>{4, 5}); }, {2, 1, 3}},
      {"full power first, ties in slot order",
       [](FightBoard& b) {
         b.Hero(1, 0).maxPower = 100;
         // A maximum of 0 counts as full, so hero 2 ties with hero 4 at 100/100 and precedes it by
         // slot.
         b.Hero(2, 1).maxPower = 0;
         b.Hero(3, 2).maxPower = 100;
         FightUnit& full = b.Hero(4, 3);
         full.maxPower = 100;
         full.power = 100;
       },
       [] { return std::make_shared<PlayerCanActionSortByPower>(); }, {2, 4, 1, 3}},
  };
  for (const auto& c : cases) {
    FightBoard b;
    c.place(b);
    EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByFilter(*c.filter())), ElementsAreArray(c.expected)) << c.name;
  }
}

TEST_F(FightFilterTest, KindFilterParameters) {
  // Hero 1 (Type 3, 40/100), hero 2 (Type 0, 60/100, dead), enemy 10 (Type 3, tag "boss", 100/100).
  const auto place = [](FightBoard& b) {
    b.Hero(1, 0, 40).config = FightBoard::Card(3);
    b.Hero(2, 1, 60);
    b.Enemy(10, 0).config = FightBoard::Card(3, 0, "boss");
    b.Kill(2);
  };
  using P = std::optional<std::vector<Value>>;
  const struct {
    const char* name;
    // For `team`, 0 takes both sides, 1 the heroes and 2 the others; for `lived`, 0 takes all, 1
    // the living and 2 the dead.
    int32_t kind, team, lived;
    // The optional keeps a missing parameter apart from an empty list; the end of this test
    // expects the same error for both.
    P param;
    std::vector<int32_t> expected;
  } cases[] = {
      {"0 with text 3", 0, 0, 0, P{{Value("3")}}, {}},
      {"0 with the integer 3", 0, 0, 0, P{{Value(3)}}, {1, 10}},
      {"0 with a 64-bit integer", 0, 0, 0, P{{Value(int64_t{3})}}, {1, 10}},
      {"0 with a float", 0, 0, 0, P{{Value(3.0)}}, {}},
      {"1 with text 3", 1, 0, 0, P{{Value("3")}}, {1, 10}},
      {"1 with unreadable text is 0", 1, 0, 0, P{{Value("x3")}}, {2}},
      {"1 heroes only", 1, 1, 0, P{{Value("3")}}, {1}},
      {"1 others only", 1, 2, 0, P{{Value("3")}}, {10}},
      {"1 living", 1, 0, 1, P{{Value("0")}}, {}},
      {"1 not living", 1, 0, 2, P{{Value(" 0 ")}}, {2}},
      {"101 tag", 101, 0, 0, P{{Value("boss")}}, {10}},
      {"102 below half", 102, 0, 0, P{{Value("5000")}}, {1}},
      {"103 above half", 103, 0, 0, P{{Value("5000")}}, {2, 10}},
      {"102 unreadable is 0", 102, 0, 0, P{{Value("half")}}, {}},
  };
  for (const auto& c : cases) {
    FightBoard b;
    place(b);
    // Kind 0 matches integers of either width but neither text nor float. Kind 1 parses text: " 0
    // " reads as 0, and so does "x3", which finds hero 2 of type 0. Kinds 102 and 103 compare life
    // in ten-thousandths: 40/100 is 4000, below 5000, and 60/100 is 6000, above it. Unreadable
    // text gives 102 a limit of 0, and no share lies below that.
    UnitTypeAndTagFilter f(c.kind, c.team, c.lived, c.param);
    EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByFilter(f)), ElementsAreArray(c.expected)) << c.name;
  }
  EXPECT_THAT(Errors(), IsEmpty());

  FightBoard b;
  place(b);
  // The unknown kind is reported for each unit that passes the team check: both heroes, the dead
  // one included as `lived` is 0, but not enemy 10.
  EXPECT_THAT(b.core->GetSomeUnitsByFilter(UnitTypeAndTagFilter(7, 1, 0, P{{Value("3")}})), IsEmpty());
  EXPECT_THAT(Errors(), ElementsAre("筛选条件出错", "筛选条件出错"));  // once per hero
  ClearLog();
  // Team 2 leaves only enemy 10 to test, so each of these two calls logs one error.
  EXPECT_THAT(b.core->GetSomeUnitsByFilter(UnitTypeAndTagFilter(1, 2, 0, std::nullopt)), IsEmpty());
  EXPECT_THAT(b.core->GetSomeUnitsByFilter(UnitTypeAndTagFilter(1, 2, 0, P{std::vector<Value>{}})), IsEmpty());
  EXPECT_THAT(Errors(), ElementsAre("UnitTypeAndTagFilter kind 1 has no parameter", "UnitTypeAndTagFilter kind 1 has no parameter"));
}

TEST_F(FightFilterTest, MultiFilterKeepsUnitsMatchingEveryItemUnsorted) {
  FightBoard b;
  b.Hero(1, 0, 40).config = FightBoard::Card(3, 0, "boss");
  b.Hero(2, 1, 90).config = FightBoard::Card(3);
  // 10 is placed before 11 but in the higher slot, so the expected 10, 11 below is the order of
  // the list and not of the slots.
  b.Enemy(10, 1, 1, GorunBody::HeadAndNeck, 10).config = FightBoard::Card(3, 0, "boss");
  b.Enemy(11, 0, 1, GorunBody::HeadAndNeck, 20).config = FightBoard::Card(1, 0, "boss");
  const auto& core = *b.core;
  // Items are joined by "|" and must all match: hero 2 has type 3 but no tag, and 11 has the tag
  // but type 1.
  EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByMultiFilter(0, 1, "1:3|101:boss")), ElementsAre(1, 10));
  EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByMultiFilter(2, 0, "102:5000")), ElementsAre(10, 11));  // list order
  EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByMultiFilter(0, 0, "0:3")), IsEmpty());  // text never matches kind 0
  // Starts with hero 1 already in it. The result 1, 2 and not 1, 1, 2 shows that the query clears
  // the list before filling it.
  FightUnitList reused{core.teamPlayer[0]};
  EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByMultiFilter(1, 0, "1:3", reused)), ElementsAre(1, 2));
  EXPECT_THAT(Errors(), IsEmpty());

  // One malformed item rejects the whole text, even where "1:3" alone would match three units. The
  // error comes once per text, not once per unit.
  for (const char* bad : {"", "1:3|", "13", "x:3", "1:3||101:boss"}) {
    ClearLog();
    EXPECT_THAT(b.core->GetSomeUnitsByMultiFilter(0, 0, bad), IsEmpty()) << bad;
    EXPECT_EQ(Errors().size(), 1u) << bad;
  }
}

// A presentation-like view over copies: a unit lives while its life is above 0.
class CopyView : public FightCalculateInterface {
 public:
  FightUnitList heroes, enemies;
  // The first unit after sorting, or null when nothing matches.
  std::shared_ptr<FightUnit> GetOneUnitByFilter(const FightUnitFilterRule& filter) override {
    FightUnitList l;
    GetSomeUnitsByFilter(filter, l);
    return l.empty() ? nullptr : l.front();
  }
  using FightCalculateInterface::GetSomeUnitsByFilter;
  // Fills and returns the caller's list. This override would hide the base's other overloads of
  // the name, hence the using-declaration above it.
  FightUnitList& GetSomeUnitsByFilter(const FightUnitFilterRule& filter, FightUnitList& sortList) override {
    // Passing this view makes the filter put its questions about life, team and group to the
    // copies and not to the engine.
    CollectAndSort(*this, filter, heroes, enemies, sortList);
    return sortList;
  }
  // Skips empty slots and gives null for an unknown index, which callers must check.
  const FightUnit* Find(int32_t index) const {
    for (const auto* team : {&heroes, &enemies})
      for (const auto& u : *team)
        if (u && u->index == index) return u.get();
    return nullptr;
  }
  // An unknown index counts as not a hero, so IsSameTeam puts it with the enemies, as the engine
  // does for 77 in the first test.
  bool IsPlayerUnit(int32_t index) const override {
    return std::any_of(heroes.begin(), heroes.end(), [index](const auto& u) { return u && u->index == index; });
  }
  bool IsSameTeam(int32_t a, int32_t b) const override { return IsPlayerUnit(a) == IsPlayerUnit(b); }
  bool IsLived(int32_t index) const override {
    const FightUnit* u = Find(index);
    return u && u->life > 0;
  }
  // The order matters: IsLived is false for an unknown index, so the second Find is not
  // dereferenced when it would be null.
  bool IsLiveAndNotYetAction(int32_t index) const override { return IsLived(index) && !Find(index)->isActionCompleted; }
  bool IsSameGroup(int32_t a, int32_t b) const override {
    const FightUnit *ua = Find(a), *ub = Find(b);
    return ua && ub && ua->groupIndex == ub->groupIndex;
  }
  // The copies are asked for no rows or columns: the test below uses only LifeIsZeroButLived and
  // PlayerCanAction.
  bool IsSameColumn(int32_t, int32_t) const override { return false; }
  bool IsSameRow(int32_t, int32_t) const override { return false; }
};

TEST_F(FightFilterTest, FiltersRunOnAnotherViewWithTheEnginesStun) {
  FightBoard b;
  b.Hero(1, 0, 0);  // dying: living to the engine, not to the copies
  b.Hero(2, 1);
  b.Hero(3, 2);
  b.flags[2] = {FightStateFlag::Stun};
  CopyView view;
  for (const auto& u : b.core->teamPlayer) view.heroes.push_back(u->Clone());
  EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByFilter(LifeIsZeroButLived())), ElementsAre(1));
  // In this view life 0 already means dead, so no unit can have zero life and be living.
  EXPECT_THAT(view.GetSomeUnitsByFilter(LifeIsZeroButLived()), IsEmpty());
  // The copies share the engine, which answers the stun.
  EXPECT_THAT(FightBoard::Indices(view.GetSomeUnitsByFilter(PlayerCanAction())), ElementsAre(3));
  // The engine lets hero 1 act at life 0, while the view above drops it; both leave out the
  // stunned hero 2.
  EXPECT_THAT(FightBoard::Indices(b.core->GetSomeUnitsByFilter(PlayerCanAction())), ElementsAre(1, 3));
  // A copy without an engine is never stunned.
  view.heroes[1]->core.reset();
  // Hero 2 returns once its copy has no engine to report the stun; hero 1 stays out for its life
  // of 0.
  EXPECT_THAT(FightBoard::Indices(view.GetSomeUnitsByFilter(PlayerCanAction())), ElementsAre(2, 3));
}

TEST_F(FightFilterTest, QueriesOnAWarmListAllocateNothing) {
  FightBoard b;
  // Odd indices get a maximum of 0 and so count as full; even ones get 100 and are not full.
  for (int32_t i = 0; i < 6; ++i) b.Hero(i + 1, i).maxPower = i % 2 ? 100 : 0;
  for (int32_t i = 0; i < 5; ++i) b.Enemy(20 + i, i, 3, static_cast<GorunBody>(i));
  b.Kill(3);
  // The engine's own answers: no bound slot on the hot path.
  hotfix::ClearAll();
  const PlayerCanActionSortByPower byPower;
  const IntendedIndexFileterGroup group(22);
  FightUnitList reused;
  // Warm-up: each query of the loop runs once before counting starts, so first-time growth of
  // `reused` is not counted.
  b.core->GetOneUnitByFilter(byPower);
  b.core->GetSomeUnitsByFilter(group, reused);
  b.core->GetSomeUnitsByFilter(byPower, reused);

  AllocationCounter counter;
  std::shared_ptr<FightUnit> first;
  // Alternating two rules on one list covers refilling it with different results, not just
  // repeating the same one.
  for (int i = 0; i < 50; ++i) {
    first = b.core->GetOneUnitByFilter(byPower);
    b.core->GetSomeUnitsByFilter(group, reused);
    b.core->GetSomeUnitsByFilter(byPower, reused);
  }
  // Read before the checks below, since Indices and the matchers may allocate themselves.
  EXPECT_EQ(counter.Count(), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->index, 1);  // maxPower 0: full
  // The last query of the loop was by power: 1 and 5 are full and lead in slot order, 3 is dead,
  // and 2, 4, 6 follow.
  EXPECT_THAT(FightBoard::Indices(reused), ElementsAre(1, 5, 2, 4, 6));
}

}  // namespace
}  // namespace yarv::testing
