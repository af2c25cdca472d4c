// Skill target resolution on a small engine: every selection type with its draws, the zones, the
// Hide rule, the trim, the taunt, the overrides, the utility operations and the cast check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/FightSkill.h"
#include "frame/CoroutineTool.h"
#include "tests/fight/FightBoard.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Gives the target resolution a skills table of three rows and the state dictionary of fight 0.
// The units themselves come from the Board each test builds, so a test can change flags, states
// and lives without touching another's.
class FightSkillTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // 1 and 3: aimed at the other team; 2 at the caster's own; 3 resolves OneTarget for one unit.
    AddScript("luasettings_skills",
              "return { [1] = { ID = 1, TargetGroup = 2 }, [2] = { ID = 2, TargetGroup = 1 },"
              " [3] = { ID = 3, HowGetTarget = 4, TargetGroup = 2, MaxTarget = 2 } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    FightStateManager::Instance()->CreateStateDict(0);
    ClearLog();
  }
};

// Heroes 1 (slot 0, Type 3), 2 (slot 1, Type 1), 3 (slot 4, Type 2, 20 life), 4 (slot 2, dead).
// Giant 5: head 10 (Type 3), left arm 11 (30/100), right leg 12 (60/200), right arm 13 (dead);
// giant 6: left leg 14 (70/100). State 20401 on 12, 20701 on 14.
struct Board : FightBoard {
  // Lives, types, slots and states are picked so that the selection types give lists that can be
  // told apart. Units 11 and 12 share the same life fraction, 30/100 and 60/200, while their
  // absolute lives differ. The two dead units, 4 and 13, must stay out of every list unless one of
  // them is the target itself.
  Board() {
    const struct {
      int32_t index, slot, type, life;
    } heroes[] = {{1, 0, 3, 50}, {2, 1, 1, 90}, {3, 4, 2, 20}, {4, 2, 0, 100}};
    for (const auto& h : heroes) Hero(h.index, h.slot, h.life).config = Card(h.type, static_cast<int32_t>(GorunBody::BodyCount));
    Enemy(10, 0, 5, GorunBody::HeadAndNeck).config = Card(3, 0);
    Enemy(11, 1, 5, GorunBody::LeftArm, 30).config = Card(0, 1);
    Enemy(12, 2, 5, GorunBody::RightLeg, 60, 200).config = Card(0, 4);
    Enemy(13, 3, 5, GorunBody::RightArm).config = Card(0, 2);
    Enemy(14, 4, 6, GorunBody::LeftLeg, 70).config = Card(0, 3);
    Kill(4);
    Kill(13);
    states[12] = {20401};
    states[14] = {20701};
    // With each draw 1, units a, b, c, d shuffle to a, d, c, b: b goes to place 1 mod 2 = 1, c to
    // 1 mod 3 = 1 and d to 1 mod 4 = 1, each pushing the earlier ones back.
    fallback = 1;  // a shuffle appends the second unit and puts every later one second; a pair draw swaps
  }
  // Cast data by unit index. Skill 0 has no row in the table above, so callers that need a row's
  // TargetGroup pass a skill id of their own.
  DataForCastSkill Data(int32_t caster, int32_t target, int32_t skill = 0) {
    DataForCastSkill d;
    d.core = core;
    d.source = core->GetUnit(caster);
    d.target = core->GetUnit(target);
    d.SkillID = skill;
    return d;
  }
  // Resolves with explicit type, zone and limit instead of the row's values, and returns the unit
  // indices in result order.
  std::vector<int32_t> Resolve(int32_t caster, int32_t target, int32_t type, int32_t zone, int32_t max, int32_t skill = 0) {
    return Indices(FightSkill::TryGetRealTargets(Data(caster, target, skill), type, zone, max));
  }
};

// Caster 1 aims at enemy 11 with zone 0 and a limit of 10, more than the board holds, so neither
// zone nor trim hides part of a list.
TEST_F(FightSkillTest, EverySelectionTypeWithItsDraws) {
  const struct {
    int32_t type;
    std::vector<int32_t> expected;
    // A shuffle of n units costs n - 1 draws, as the first is placed without one. Type 10 shuffles
    // the seven living units with six draws: 1, 2, 3, 10, 11, 12, 14 becomes 1, 14, 12, 11, 10, 3,
    // 2. Type 1 shuffles 10, 11, 12 to 10, 12, 11 with two draws and then moves the target 11 to
    // the front.
    int draws;
  } cases[] = {
      {0, {11, 10, 12, 14}, 0},      {1, {11, 10, 12}, 2},          {2, {1}, 0},
      {3, {2, 3}, 1},                {4, {10, 14, 12}, 2},          {5, {10, 14, 12}, 2},
      {6, {2, 1}, 1},                {7, {11}, 0},                  {8, {11}, 0},
      {9, {11}, 0},                  {10, {1, 14, 12, 11, 10, 3, 2}, 6},
      {11, {1, 10}, 1},              {12, {2}, 0},                  {13, {3}, 0},
      {14, {10}, 0},                 {15, {11}, 0},                 {16, {}, 0},
      {17, {14}, 0},                 {18, {12}, 0},                 {19, {11}, 0},
      {20, {12, 14}, 1},             {21, {2, 1, 3}, 1},            {22, {1, 2, 3}, 0},
      {23, {3, 1, 2}, 0},            {24, {11, 12, 14, 10}, 0},     {25, {11, 12, 14, 10}, 0},
      {26, {2, 3}, 0},               {27, {2, 3}, 0},               {28, {3, 2}, 0},
      {29, {11}, 0},                 {30, {1, 2}, 0},               {31, {12, 10, 11, 14}, 0},
      {32, {14, 10, 11, 12}, 0},     {33, {10, 11, 12, 14}, 0},     {34, {1, 2, 3}, 0},
      {35, {11}, 0},                 {-1, {11}, 0},
  };
  for (const auto& c : cases) {
    // A new board for each case starts the draw count at zero.
    Board b;
    EXPECT_THAT(b.Resolve(1, 11, c.type, 0, 10), ElementsAreArray(c.expected)) << "type " << c.type;
    // The count matters as much as the list: one draw more or less would shift the outcome of each
    // later chance check that uses the same random sequence.
    EXPECT_EQ(b.draws, c.draws) << "type " << c.type;
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

// The zone filters a list that is already ordered, and the trim comes last. Type 10 gives 1, 14,
// 12, 11, 10, 3, 2; zone 1 leaves 1, 3, 2, zone 2 leaves 14, 12, 11, 10, and zone 3 also drops 14,
// which belongs to giant 6 while the target belongs to giant 5.
TEST_F(FightSkillTest, ZonesHideRuleAndTrim) {
  Board b;
  EXPECT_THAT(b.Resolve(1, 11, 0, 1, 10), IsEmpty());  // the target's team only: none on the caster's
  EXPECT_THAT(b.Resolve(1, 11, 10, 1, 10), ElementsAre(1, 3, 2));
  EXPECT_THAT(b.Resolve(1, 11, 10, 2, 10), ElementsAre(14, 12, 11, 10));
  EXPECT_THAT(b.Resolve(1, 11, 10, 3, 10), ElementsAre(12, 11, 10));  // the target's group
  EXPECT_THAT(b.Resolve(1, 11, 0, 2, 2), ElementsAre(11, 10));
  // A limit of 0 is a valid request for nobody and logs nothing; a negative limit gives the same
  // empty list but logs an error with the skill id.
  EXPECT_THAT(b.Resolve(1, 11, 0, 2, 0), IsEmpty());
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_THAT(b.Resolve(1, 11, 0, 2, -3), IsEmpty());
  EXPECT_THAT(Errors(), ElementsAre("FightSkill maxTarget -3 of skill 0 is below 0"));

  // Zone 2 with one target: hidden units give way, unless every one is hidden.
  const struct {
    // Type 0 lists 11, 10, 12, 14. With 11 hidden and one target wanted, the next visible unit,
    // 10, is taken; with all four hidden the rule has nobody to give way to and 11 stays.
    std::vector<int32_t> hidden;
    int32_t max;
    std::vector<int32_t> expected;
  } hide[] = {
      {{11}, 1, {10}},
      {{11, 10, 12, 14}, 1, {11}},
      {{11}, 2, {11, 10}},  // the rule is for one target only
      {{}, 1, {11}},
  };
  for (const auto& c : hide) {
    Board h;
    for (int32_t i : c.hidden) h.flags[i].insert(FightStateFlag::Hide);
    EXPECT_THAT(h.Resolve(1, 11, 0, 2, c.max), ElementsAreArray(c.expected)) << c.hidden.size() << " hidden, max " << c.max;
  }
  // The smallest case of the rule: the chosen target itself is hidden, and the one other enemy
  // takes its place.
  FightBoard two;
  two.Hero(1, 0);
  two.Enemy(10, 0);  // A
  two.Enemy(11, 1);  // B
  two.flags[10] = {FightStateFlag::Hide};
  DataForCastSkill d{};
  d.core = two.core;
  d.source = two.core->GetUnit(1);
  d.target = two.core->GetUnit(10);
  EXPECT_THAT(FightBoard::Indices(FightSkill::TryGetRealTargets(d, 0, 2, 1)), ElementsAre(11));
}

// A living taunter replaces the whole result for a skill whose row has TargetGroup 2, even where
// the zone had removed it or emptied the list, and one unit comes back although the limit is 2.
// For TargetGroup 1 the list stays as the zone left it, here empty.
TEST_F(FightSkillTest, TauntOverridesOnlyForTheOtherTeam) {
  const struct {
    const char* name;
    int32_t skill, zone;
    bool taunterDead;
    std::vector<int32_t> expected;
  } cases[] = {
      {"TargetGroup 2, zone removed the taunter", 1, 1, false, {14}},
      {"TargetGroup 2, no zone", 1, 0, false, {14}},
      {"TargetGroup 1 ignores it", 2, 1, false, {}},
      {"a dead taunter is ignored", 1, 0, true, {11, 10}},
  };
  for (const auto& c : cases) {
    Board b;
    b.flags[1] = {FightStateFlag::Taunt};
    b.core->GetUnit(1)->TauntTargetIndex = 14;
    if (c.taunterDead) b.Kill(14);
    EXPECT_THAT(b.Resolve(1, 11, 0, c.zone, 2, c.skill), ElementsAreArray(c.expected)) << c.name;
  }
  EXPECT_THAT(Errors(), IsEmpty());
  // A skill without a row cannot say which team it aims at, so the taunt is passed over with an
  // error and the ordinary result, 11, stands.
  Board b;
  b.flags[1] = {FightStateFlag::Taunt};
  b.core->GetUnit(1)->TauntTargetIndex = 14;
  EXPECT_THAT(b.Resolve(1, 11, 0, 0, 1, 99), ElementsAre(11));
  EXPECT_THAT(Errors(), ElementsAre("FightSkill taunt: no skills row 99"));
}

// Type 2 alone would give just the caster, so a longer list in the first three blocks shows that a
// flag has replaced the requested type.
TEST_F(FightSkillTest, OverridesAndPlacements) {
  {
    Board b;  // chaos: a shuffle of every living unit, cut to the zone
    b.flags[1] = {FightStateFlag::Chaos};
    EXPECT_THAT(b.Resolve(1, 11, 2, 2, 10), ElementsAre(14, 12, 11, 10));
    EXPECT_EQ(b.draws, 6);
  }
  {
    Board b;  // with AttackTiny as well: the target's team by life share, no draw
    b.flags[1] = {FightStateFlag::Chaos, FightStateFlag::AttackTiny, FightStateFlag::AttackRight};
    // The life shares are 11 at 30/100, 12 at 60/200, 14 at 70/100 and 10 full. The first two tie
    // at 0.3 and keep their board order. AttackTiny wins over both other flags, and the zero draws
    // show that the chaos shuffle was not run first.
    EXPECT_THAT(b.Resolve(1, 11, 2, 0, 10), ElementsAre(11, 12, 14, 10));
    EXPECT_EQ(b.draws, 0);
  }
  {
    Board b;  // AttackRight over Chaos: the back pair first
    b.flags[1] = {FightStateFlag::Chaos, FightStateFlag::AttackRight};
    // Hero 3 stands in slot 4 and so leads, with the heroes of slots 0 and 1 after it in order;
    // type 23 gives the same list.
    EXPECT_THAT(b.Resolve(1, 11, 2, 0, 10), ElementsAre(3, 1, 2));
  }
  {
    Board b;  // a dead target still comes first
    EXPECT_THAT(b.Resolve(1, 13, 0, 0, 10), ElementsAre(13, 10, 11, 12, 14));
  }
  {
    FightBoard b;  // heroes in slots 1 and 4 only
    b.Hero(1, 1);
    b.Hero(2, 4);
    DataForCastSkill d;
    d.core = b.core;
    d.source = d.target = b.core->GetUnit(1);
    // With one of slots 0 and 1 filled there is no pair to swap, so no draw is spent and the unit
    // in the back follows.
    EXPECT_THAT(FightBoard::Indices(FightSkill::TryGetRealTargets(d, 21, 0, 2)), ElementsAre(1, 2));
    EXPECT_EQ(b.draws, 0);
  }
  {
    FightBoard b;  // one hero in slot 3
    b.Hero(1, 3);
    b.Hero(2, 5);
    b.Enemy(10, 0);
    DataForCastSkill d;
    d.core = b.core;
    d.source = b.core->GetUnit(10);
    d.target = b.core->GetUnit(2);
    // Hero 2 is the target but stands in slot 5, and type 6 leaves it out. The lone unit in slot 3
    // needs no draw.
    EXPECT_THAT(FightBoard::Indices(FightSkill::TryGetRealTargets(d, 6, 0, 3)), ElementsAre(1));
    EXPECT_EQ(b.draws, 0);
  }
}

// Fixes both how many draws are taken and what each one decides, using scripted values in the
// first part and the board's fallback of 1 after that.
TEST_F(FightSkillTest, DrawsTakenInTheStatedNumberAndOrder) {
  Board b;
  const FightUnitList three{b.core->GetUnit(10), b.core->GetUnit(11), b.core->GetUnit(12)};
  // Unit 10 is placed first without a draw, 11 goes behind it, and 12 goes to the front, which
  // gives 12, 10, 11.
  b.script = {7, 9999};  // 7 mod 2 = 1: append; 9999 mod 3 = 0: to the front
  EXPECT_THAT(FightBoard::Indices(FightSkill::RandomTargetList(*b.core, three)), ElementsAre(12, 10, 11));
  EXPECT_EQ(b.draws, 2);
  EXPECT_THAT(FightSkill::RandomTargetList(*b.core, {}), IsEmpty());
  EXPECT_EQ(b.draws, 2);

  // The swap needs a unit in each of the two named slots. Without both, the list comes back in its
  // given order and no draw is taken; units in other slots keep their place either way.
  const struct {
    std::vector<int32_t> units;
    std::vector<int32_t> expected;
    int draws;
  } pairs[] = {
      {{1, 2, 3}, {2, 1, 3}, 1},  // slots 0 and 1
      {{1, 3}, {1, 3}, 0},        // the second is in slot 4
      {{3, 1}, {3, 1}, 0},
      {{1}, {1}, 0},
  };
  for (const auto& c : pairs) {
    Board p;
    FightUnitList list;
    for (int32_t i : c.units) list.push_back(p.core->GetUnit(i));
    EXPECT_THAT(FightBoard::Indices(FightSkill::RandomTargetListByPosition(*p.core, list, {0, 1})), ElementsAreArray(c.expected));
    EXPECT_EQ(p.draws, c.draws);
  }

  // The cast check resolves with the row's values and draws as the resolution does.
  int castDraws = 0;
  {
    Board cast;
    EXPECT_TRUE(cast.core->CanCastSkill(cast.core->GetUnit(1), cast.core->GetUnit(11), 3));
    castDraws = cast.draws;
    EXPECT_FALSE(cast.core->CanCastSkill(cast.core->GetUnit(1), cast.core->GetUnit(13), 3));  // dead target
    EXPECT_FALSE(cast.core->CanCastSkill(cast.core->GetUnit(1), cast.core->GetUnit(11), 99));  // no row
    EXPECT_FALSE(cast.core->CanCastSkill(cast.core->GetUnit(1), cast.core->GetUnit(11), 2));  // nothing in zone 1
    // None of the three refusals took a draw, so a failed check does not disturb the random
    // sequence.
    EXPECT_EQ(cast.draws, castDraws);
  }
  Board plain;
  // Row 3 asks for type 4 with group 2 and two targets. The other enemies 10, 12, 14 shuffle to
  // 10, 14, 12 with two draws, and the trim then keeps 10 and 14.
  EXPECT_THAT(plain.Resolve(1, 11, 4, 2, 2, 3), ElementsAre(10, 14));
  EXPECT_EQ(plain.draws, 2);
  EXPECT_EQ(castDraws, plain.draws);
}

// The list holds unit 10 twice, so removal shows that one call takes out the first entry and
// leaves the second. An index the core does not know changes nothing in either removal or
// addition, and nothing is logged.
TEST_F(FightSkillTest, ListOperationsAndDataCheck) {
  Board b;
  FightCore& core = *b.core;
  const FightUnitList list{core.GetUnit(10), core.GetUnit(12), core.GetUnit(10), core.GetUnit(14)};
  EXPECT_THAT(FightBoard::Indices(FightSkill::ListRemoveUnit(core, list, 10)), ElementsAre(12, 10, 14));
  EXPECT_THAT(FightBoard::Indices(FightSkill::ListRemoveUnit(core, list, 77)), ElementsAre(10, 12, 10, 14));
  EXPECT_THAT(FightBoard::Indices(FightSkill::ListAddUnit(core, list, 1)), ElementsAre(10, 12, 10, 14, 1));
  EXPECT_THAT(FightBoard::Indices(FightSkill::ListAddUnit(core, list, 77)), ElementsAre(10, 12, 10, 14));
  // Unit 14 carries state 20701 and moves to the front; the others keep their order, the repeated
  // 10 included.
  EXPECT_THAT(FightBoard::Indices(FightSkill::TargetStateFirst(core, list, 20701)), ElementsAre(14, 10, 12, 10));
  EXPECT_THAT(FightSkill::CreatFightUnitList(), IsEmpty());
  // No list stays no list instead of turning into an empty one.
  EXPECT_FALSE(FightSkill::convertFightUnitList(std::nullopt).has_value());
  const auto performance = FightSkill::convertFightUnitList(FightUnitList{core.GetUnit(12), core.GetUnit(1)});
  ASSERT_TRUE(performance.has_value());
  ASSERT_EQ(performance->size(), 2u);
  EXPECT_EQ(performance->at(0)->index, 12);
  EXPECT_EQ(performance->at(1)->index, 1);
  EXPECT_THAT(Errors(), IsEmpty());

  // The check looks at core, caster and target in that order and stops at the first one missing,
  // so each call logs one message. TryGetRealTargets runs the same check, which accounts for the
  // second message about the target.
  DataForCastSkill d;
  EXPECT_FALSE(FightSkill::DataCheck(d));
  d.core = b.core;
  EXPECT_FALSE(FightSkill::DataCheck(d));
  d.source = core.GetUnit(1);
  EXPECT_FALSE(FightSkill::DataCheck(d));
  EXPECT_THAT(FightSkill::TryGetRealTargets(d, 2, 0, 1), IsEmpty());
  d.target = core.GetUnit(11);
  EXPECT_TRUE(FightSkill::DataCheck(d));
  FightSkill skill;
  // The base class casts nothing and answers false even for complete data.
  EXPECT_FALSE(skill.CastSkill(d));
  EXPECT_THAT(skill.GetRealTargets(d, 2, 0, 1), ElementsAre(core.GetUnit(1)));
  EXPECT_THAT(Errors(), ElementsAre("FightSkill param core is null", "FightSkill param caster is null",
                                    "FightSkill param target is null", "FightSkill param target is null"));
}

}  // namespace
}  // namespace yarv::testing
