// Fight units, their data sources, the fight input records and the performance actions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "frame/CoroutineTool.h"
#include "net/messages/records.pb.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Optional;

// Fixture for the unit tests. Card 1001 gives units a name and a group, and its BodyParts of 0
// makes them heads. The skill rows cover SkillType 0 to 3, with two rows of kind 1, so the sorting
// test can check that several passives keep their order.
class FightUnitTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_cards",
              "return { [1001] = { ID = 1001, Group = 4, Name = 'Ember Warden', BodyParts = 0 },"
              " [9002] = { ID = 9002, Group = 90, Name = 'Left Arm', BodyParts = 1 } }");
    AddScript("luasettings_skills",
              "return { [10] = { ID = 10, SkillType = 0 }, [11] = { ID = 11, SkillType = 1 },"
              " [12] = { ID = 12, SkillType = 2 }, [13] = { ID = 13, SkillType = 3 }, [14] = { ID = 14, SkillType = 1 } }");
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without a
    // host.
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    // Cleared last, so the tests that compare Errors() see only what their own calls logged.
    ClearLog();
  }
};

TEST_F(FightUnitTest, NewUnitIsEmptyAndCountsAsFullPower) {
  FightUnit u;
  // Keys 0 to 23 are the stored attributes. One key past the range would answer -1 and write a log
  // line, which the last check of this test would also catch.
  for (int32_t a = 0; a <= 23; ++a) EXPECT_EQ(u.GetAttribute(static_cast<Attribute>(a)), 0) << a;
  // Power and maximum are both 0 here, and 0 of 0 passes as full.
  EXPECT_TRUE(u.IsPowerEnoughCastSkill());
  EXPECT_FALSE(u.passiveSkill.has_value());
  EXPECT_TRUE(u.core.expired());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FightUnitTest, CloneCopiesEverythingAndDropsEmptyLists) {
  // The unit refers to the engine weakly, so this local pointer is what keeps it alive until the
  // copy's core is locked and compared below.
  auto core = std::make_shared<FightCore>(1);
  FightUnit u;
  u.ID = 1001;
  // The ID has to be in place before this call: the row behind config, checked further down by its
  // name, is the one for card 1001.
  u.ImplementNonSerializedAttribute(core);
  u.index = 7;
  u.powerPool = 40;
  u.totalDamage = 900;
  u.getHurt = 3;
  u.isActionCompleted = true;
  u.isPowerSkillActionCompleted = true;
  u.isExecuted = true;
  // Three states of an optional list are set up: present but empty here, filled on the next line,
  // and SpecEquipSkills never set at all. After cloning, the first and the last can no longer be
  // told apart.
  u.passiveSkill = std::vector<int32_t>{};
  u.itemSpecEquips = std::vector<int32_t>{5, 6};
  auto copy = u.Clone();
  EXPECT_FALSE(copy->passiveSkill.has_value());  // present but empty -> absent
  EXPECT_THAT(copy->itemSpecEquips, Optional(ElementsAre(5, 6)));
  EXPECT_FALSE(copy->SpecEquipSkills.has_value());
  EXPECT_EQ(copy->powerPool, 40);
  EXPECT_EQ(copy->totalDamage, 900);
  EXPECT_EQ(copy->getHurt, 3);
  EXPECT_TRUE(copy->isActionCompleted && copy->isPowerSkillActionCompleted && copy->isExecuted);
  EXPECT_EQ(copy->core.lock(), core);
  // Pointer equality: the copy refers to the same table row as its source instead of duplicating
  // it.
  EXPECT_EQ(copy->config, u.config);
  ASSERT_NE(copy->config, nullptr);
  EXPECT_EQ(copy->config->Name, "Ember Warden");
  // Independent of the source.
  copy->itemSpecEquips->push_back(9);
  EXPECT_THAT(u.itemSpecEquips, Optional(ElementsAre(5, 6)));
}

TEST_F(FightUnitTest, BuffedAttributesAddTheStatesOfTheUnitsOwnFight) {
  auto core = std::make_shared<FightCore>(1);
  auto unit = std::make_shared<FightUnit>();
  unit->ImplementNonSerializedAttribute(core);
  unit->index = 3;
  unit->power = 20;
  unit->maxPower = 100;
  unit->maxLife = 500;
  auto* states = FightStateManager::Instance();
  // The fight's entry is created before GetStates is asked for a list in it.
  states->CreateStateDict(core->FightUniqueID());
  auto state = std::make_shared<FightState>();
  state->AddChangeAttribute(Attribute::Power, 50, 1);
  state->AddChangeAttribute(Attribute::MaxPower, 50, 1);
  // The float is cut, not rounded: 500 + 120.9 = 620.9 reads as 620.
  state->AddChangeAttribute(Attribute::MaxLife, 120.9f, 1);
  // MaxHurt has a base of 0, and the -300 leaves it at 0 instead of turning it negative.
  state->AddChangeAttribute(Attribute::MaxHurt, -300, 1);
  // The list is looked up by fight id 0 and unit index 3. It reaches the unit only because its
  // core reports id 0 and its index was set to 3 above. The push goes into the manager's own list,
  // so later reads see it.
  states->GetStates(0, 3)->push_back(state);

  // Power and MaxPower each have a state of +50 and still read 20 and 100, so those two ignore
  // buffs. PowerPool, Unknown and the undefined key 99 answer 0 here, whereas the unbuffed read
  // answers -1 for PowerPool.
  const struct {
    Attribute key;
    int32_t buffed;
  } cases[] = {{Attribute::Power, 20},   {Attribute::MaxPower, 100}, {Attribute::MaxLife, 620},
               {Attribute::MaxHurt, 0},  {Attribute::PowerPool, 0},  {Attribute::Unknown, 0},
               {static_cast<Attribute>(99), 0}};
  for (const auto& c : cases) EXPECT_EQ(unit->GetBuffedAttribute(c.key), c.buffed) << AttributeName(c.key);
  // The unbuffed read ignores states.
  EXPECT_EQ(unit->GetAttribute(Attribute::MaxLife), 500);
  // A copy that outlives its engine answers by fight id 0 without reaching the dead engine.
  auto copy = unit->Clone();
  // Both units hold the engine weakly, so dropping this pointer destroys it. The state list
  // belongs to the manager and survives, which is why the copy still reaches 500 + 120.9 and
  // answers 620.
  core.reset();
  EXPECT_TRUE(copy->core.expired());
  EXPECT_EQ(copy->GetBuffedAttribute(Attribute::MaxLife), 620);
}

// An unsupported key is reported through the log and a -1, not by an exception. The message joins
// the key's name straight onto the text, and a key without a name, such as 77, appears as its
// number.
TEST_F(FightUnitTest, GetAttributeOutsideTheStoredKeysLogsAndAnswersMinusOne) {
  FightUnit u;
  EXPECT_EQ(u.GetAttribute(Attribute::PowerPool), -1);
  EXPECT_EQ(u.GetAttribute(static_cast<Attribute>(77)), -1);
  EXPECT_THAT(Errors(), ElementsAre("Not definePowerPool", "Not define77"));
}

// Starts from a unit that meets all the conditions at 100 of 100 power, then breaks one condition
// at a time and restores it, so each refusal has a single cause.
TEST_F(FightUnitTest, PowerSkillNeedsFullPowerNoActionAndNoMirroredStun) {
  FightUnit u;
  u.index = 4;
  u.maxPower = 100;
  u.power = 100;
  EXPECT_TRUE(u.IsPowerSkillCanCast());
  u.isActionCompleted = true;
  EXPECT_FALSE(u.IsPowerSkillCanCast());
  u.isActionCompleted = false;
  auto stun = std::make_shared<FightState>();
  stun->isStateClient = true;
  // Must equal the unit's index of 4, since that is how the state is tied to the unit. The unique
  // id of 9 serves only to remove it again below.
  stun->FightUnitIndex = 4;
  stun->StateUniqueID = 9;
  stun->m_stateFlags = {static_cast<int32_t>(FightStateFlag::Stun)};
  FightStateManagerClient::Instance()->AddState(stun);
  EXPECT_FALSE(u.IsPowerSkillCanCast());  // the mirror decides, whatever the engine's states say
  FightStateManagerClient::Instance()->RemoveState(9);
  EXPECT_TRUE(u.IsPowerSkillCanCast());
}

TEST_F(FightUnitTest, DataSourceConstructorsAndTheUnitBuiltFromOne) {
  // This constructor fills in playable defaults, for example 1000 life and 100 maximum power,
  // while cardID stays 0.
  UnitDataSource byIndex(7, "ignored");
  EXPECT_EQ(byIndex.serverIndex, 7);
  EXPECT_EQ(byIndex.life, 1000);
  EXPECT_EQ(byIndex.maxLife, 1000);
  EXPECT_EQ(byIndex.attack, 1);
  EXPECT_EQ(byIndex.speed, 1);
  EXPECT_EQ(byIndex.maxPower, 100);
  EXPECT_EQ(byIndex.level, 1);
  EXPECT_EQ(byIndex.cardID, 0);
  int32_t offset = 5;
  // Nothing is taken from the bytes: the offset is still 5 afterwards, and life and maxPower are 0
  // rather than the 1000 and 100 of the index constructor.
  UnitDataSource fromBytes(std::vector<uint8_t>{1, 2, 3}, offset);
  EXPECT_EQ(offset, 5);
  EXPECT_EQ(fromBytes.life, 0);
  EXPECT_EQ(fromBytes.maxPower, 0);

  ActorData data;
  data.ID = 1001;
  data.serverIndex = 12;
  data.life = 300;
  data.maxLife = 800;
  data.power = 30;
  data.maxPower = 100;
  data.Spirituality = 9;
  data.Critical = 1500;
  data.pos = FightPosition::BackRow;
  data.passiveSkill = std::vector<int32_t>{};
  data.SpecEquipSkills = std::vector<int32_t>{601};
  UnitDataSource source(data, "player-1");
  EXPECT_EQ(source.mPlayerUUID, "player-1");
  EXPECT_THAT(source.passiveSkill, Optional(::testing::IsEmpty()));  // present and empty stays so
  EXPECT_FALSE(source.itemSpecEquips.has_value());
  EXPECT_EQ(source.skillID, 0);

  auto core = std::make_shared<FightCore>(1);
  // Three origins meet in the unit: the source gives index 12, the card row gives group 4, and the
  // last two arguments give PosIndex 2 and groupIndex -1. The name is built as card ID, server
  // index and row name, hence 1001:12:Ember Warden.
  auto unit = source.CreateUnit(core, DataBase::cards::Instance()->GetData(1001), 2, -1);
  EXPECT_EQ(unit->unitName, "1001:12:Ember Warden");
  EXPECT_EQ(unit->index, 12);
  EXPECT_EQ(unit->PosIndex, 2);
  EXPECT_EQ(unit->groupID, 4);
  EXPECT_EQ(unit->groupIndex, -1);
  EXPECT_EQ(unit->pos, FightPosition::BackRow);
  EXPECT_EQ(unit->Spirituality, 9);
  EXPECT_EQ(unit->Critical, 1500);
  EXPECT_FALSE(unit->passiveSkill.has_value());  // the unit drops the empty list
  EXPECT_THAT(unit->SpecEquipSkills, Optional(ElementsAre(601)));
  EXPECT_EQ(unit->bodyPart, GorunBody::HeadAndNeck);

  // The refresh copies the attributes but Spirituality, and leaves life and power alone.
  unit->life = 5;
  unit->power = 6;
  unit->Spirituality = 1;
  unit->maxLife = 1;
  unit->Critical = 0;
  // The fields were first moved away from the source's values, such as maxLife 1 against 800, so a
  // copied field and an untouched one cannot look alike.
  source.UpdateUnitAttribute(*unit);
  EXPECT_EQ(unit->life, 5);
  EXPECT_EQ(unit->power, 6);
  EXPECT_EQ(unit->Spirituality, 1);
  EXPECT_EQ(unit->maxLife, 800);
  EXPECT_EQ(unit->Critical, 1500);
}

TEST_F(FightUnitTest, ActorDataFromTheServerRecordSortsSkillsByKind) {
  gorun::protobuf::CardInfoForBattle info;
  info.set_id(1001);
  info.set_life(900);
  info.set_attack(80);
  info.set_defense(40);
  info.set_level(12);
  info.set_critical_rate(300);
  info.set_thorns_damage(7);
  info.set_execute_limit(2);
  // By the skill table, 10 is kind 0 and becomes the normal attack, 12 is kind 2 and becomes the
  // power skill, and 11 and 14 are kind 1 and join the passives in record order. 99 has no row,
  // and 13 has a kind that no field takes.
  for (int32_t s : {0, 10, 11, 99, 12, 13, 14, -4}) info.add_skills(s);
  info.add_items(50000001);
  info.add_extra_skill(601);
  ActorData data(3, info);
  EXPECT_EQ(data.serverIndex, 3);
  EXPECT_EQ(data.ID, 1001);
  EXPECT_EQ(data.life, 900);
  // The record sets one life value, and it fills both the current and the maximum life.
  EXPECT_EQ(data.maxLife, 900);
  EXPECT_EQ(data.attack, 80);
  EXPECT_EQ(data.defence, 40);
  EXPECT_EQ(data.level, 12);
  EXPECT_EQ(data.Critical, 300);
  EXPECT_EQ(data.FeedbackDamage, 7);
  EXPECT_EQ(data.ExecuteLimit, 2);
  EXPECT_EQ(data.normalAttack, 10);
  EXPECT_EQ(data.powerSkill, 12);
  EXPECT_THAT(data.passiveSkill, Optional(ElementsAre(11, 14)));  // 0, 99, -4 and kind 3 skipped
  EXPECT_THAT(data.itemSpecEquips, Optional(ElementsAre(50000001)));
  EXPECT_THAT(data.SpecEquipSkills, Optional(ElementsAre(601)));
  data.SetLife(1, 2);
  EXPECT_EQ(data.life, 1);
  EXPECT_EQ(data.maxLife, 2);
}

// The dead are given as a list of server indices. Only the head's index, 20, decides: the arm's 21
// alone leaves the giant alive, and unrelated entries such as 5 do no harm.
TEST_F(FightUnitTest, GiantDataFindsItsPartsAndItsDeathByTheHead) {
  GorunData giant;
  auto head = std::make_shared<ActorData>();
  head->serverIndex = 20;
  auto arm = std::make_shared<ActorData>();
  arm->serverIndex = 21;
  giant.bodys[GorunBody::LeftArm] = arm;
  EXPECT_FALSE(giant.CheckIsDeadState({20, 21}));  // no head: not dead
  giant.bodys[GorunBody::HeadAndNeck] = head;
  EXPECT_FALSE(giant.CheckIsDeadState({21}));
  EXPECT_TRUE(giant.CheckIsDeadState({5, 20}));
  // Compares pointers, so the lookup hands out the stored part itself and not a copy; an index
  // that no part carries gives null.
  EXPECT_EQ(giant.GetDataByIndex(21), arm);
  EXPECT_EQ(giant.GetDataByIndex(22), nullptr);
  Dungeon::DAFightArea area;
  EXPECT_EQ(area.Type, Dungeon::ActionType::AT_FightArea);
  EXPECT_EQ(Dungeon::DASupport().Type, Dungeon::ActionType::AT_Support);
}

// ---- performance actions ----

template <class T>
PerformanceActionPtr Make() {
  // Returned as the base pointer so that different action classes fit in one table and in one
  // child list.
  return std::make_shared<T>();
}

TEST_F(FightUnitTest, EveryActionNamesItsOwnClassWithItsMarks) {
  const struct {
    PerformanceActionPtr action;
    const char* name;
    bool serializable, root;
  } cases[] = {
      {Make<FPANewFight>(), "FPANewFight", false, false},
      {Make<FPAFightResult>(), "FPAFightResult", false, false},
      {Make<FPANewRound>(), "FPANewRound", false, false},
      {Make<FPANewPlayerRound>(), "FPANewPlayerRound", false, false},
      {Make<FPANewAnemyRound>(), "FPANewAnemyRound", false, false},
      {Make<FPASupportHero>(), "FPASupportHero", true, false},
      {Make<FPAPlayerEnter>(), "FPAPlayerEnter", true, false},
      {Make<FPAGorunEnter>(), "FPAGorunEnter", true, true},
      {Make<FPAActorLeave>(), "FPAActorLeave", true, true},
      {Make<FPAActorRevive>(), "FPAActorRevive", true, true},
      {Make<FPAActorTurn>(), "FPAActorTurn", true, false},
      {Make<FPACastSkill>(), "FPACastSkill", true, true},
      {Make<FPAChangeAttribute>(), "FPAChangeAttribute", true, false},
      {Make<FPAActionState>(), "FPAActionState", true, false},
      {Make<FPAPowerSkillActionState>(), "FPAPowerSkillActionState", true, false},
      {Make<FPAAddState>(), "FPAAddState", true, false},
      {Make<FPARemoveState>(), "FPARemoveState", true, false},
      {Make<FPAStateLifeCounterChange>(), "FPAStateLifeCounterChange", true, false},
      {Make<FPAStateSpecialAdd>(), "FPAStateSpecialAdd", true, false},
      {Make<FPAStateStarRatingAdd>(), "FPAStateStarRatingAdd", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.action->GetActionType(), c.name);
    EXPECT_EQ(c.action->IsSerializable(), c.serializable) << c.name;
    EXPECT_EQ(c.action->IsRootAction(), c.root) << c.name;
    const auto& action = *c.action;
    // typeid on a reference to a polymorphic object gives the class that Make created, not the
    // base. A new action class therefore needs its own registry entry under the FightModule
    // prefix.
    EXPECT_EQ(TypeRegistry::Of(typeid(action)).fullName, std::string("FightModule.") + c.name);
  }
  EXPECT_EQ(FPAChangeAttribute().attribute, Attribute::Unknown);
  EXPECT_EQ(FPASupportHero().cardID, -1);
  EXPECT_EQ(FPASupportHero().cardLevel, 1);
}

TEST_F(FightUnitTest, DescriptionsFillTheirPlaceholders) {
  auto caster = std::make_shared<FightPerformanceUnit>();
  caster->unitName = "A";
  auto t1 = std::make_shared<FightPerformanceUnit>();
  t1->unitName = "B";
  auto t2 = std::make_shared<FightPerformanceUnit>();
  t2->unitName = "C";
  FPACastSkill cast;
  cast.actionUnit = caster;
  cast.skillID = 102;
  cast.skillLevel = 2;
  // The text has three shapes, chosen by the number of targets. With none, a comma follows the
  // caster's name and a fixed phrase stands in for the target.
  EXPECT_EQ(cast.GetDesc(), "A,对[没有目标]释放技能:102 lv.2");
  cast.targets = {t1};
  EXPECT_EQ(cast.GetDesc(), "A对B释放技能:102 lv.2");
  cast.targets = {t1, t2};
  // Several targets are joined by commas, and a space then precedes the verb, unlike with a single
  // target.
  EXPECT_EQ(cast.GetDesc(), "A对B,C 释放技能:102 lv.2");

  FPAChangeAttribute change;
  // A missing target yields an error text instead of a null access.
  EXPECT_EQ(change.GetDesc(), "FPAChangeAttribute error, target is null");
  change.target = t1;
  change.attribute = Attribute::Life;
  change.value = -40;
  change.isCritical = true;
  EXPECT_EQ(change.GetDesc(), "B 受到伤害 <color=yellow>-40</color> isCritical:True");
  change.attribute = Attribute::Power;
  change.value = 25;
  // Gains carry an explicit plus sign. isCritical is still true from the damage case, yet it does
  // not show, because only the life wording mentions it.
  EXPECT_EQ(change.GetDesc(), "B 的 Power 被改变 <color=yellow>+25</color> ");
  FPAStateSpecialAdd special;
  special.stateID = 601;
  special.stateUniqueID = 4;
  special.flag = FightStateFlag::Stun;
  EXPECT_EQ(special.GetDesc(), "状态ID:601,UniqueID=4的状态:增加特效Stun");
  EXPECT_EQ(FPAAddState().GetDesc(), "Error:没有目标,怎么添加状态");
  EXPECT_EQ(FPAActionState().GetDesc(), "行动完毕:还可以继续行动");
}

TEST_F(FightUnitTest, FlatteningHoistsRootChildrenAfterTheirParent) {
  auto action = Make<FPACastSkill>();
  auto change1 = Make<FPAChangeAttribute>();
  auto castA = Make<FPACastSkill>();
  auto change2 = Make<FPAChangeAttribute>();
  auto death = Make<FPAActorLeave>();
  // Inside cast A: a change, a nested cast with a death of its own, then a revival.
  auto aChange = Make<FPAChangeAttribute>();
  auto nested = Make<FPACastSkill>();
  auto nestedDeath = Make<FPAActorLeave>();
  auto revive = Make<FPAActorRevive>();
  nested->AddChilcAction(nestedDeath);
  castA->AddChilcAction(aChange);
  castA->AddChilcAction(nested);
  castA->AddChilcAction(revive);
  // Of these four children, castA and death are root actions by the table above and get hoisted;
  // the two attribute changes are not and stay with the cast.
  for (const auto& c : {change1, castA, change2, death}) action->AddChilcAction(c);

  // The order is depth first: castA is followed by its own roots, nested with nestedDeath and then
  // revive, before the outer death comes up. The call also edits the tree, so the child lists
  // checked below are what remains after hoisting.
  EXPECT_THAT(FlattenPerformanceAction(action), ElementsAre(action, castA, nested, nestedDeath, revive, death));
  EXPECT_THAT(action->GetChildAction(), ElementsAre(change1, change2));
  EXPECT_THAT(castA->GetChildAction(), ElementsAre(aChange));
  EXPECT_TRUE(FlattenPerformanceAction(nullptr).empty());
}

TEST_F(FightUnitTest, DebugPrintingIsOffByDefaultAndNeverWritesErrors) {
  // The flag is static and so shared by all actions; a test that switched it on would have to
  // switch it back.
  EXPECT_FALSE(FightPerformanceAction::s_enableDebug);
  auto action = Make<FPANewAnemyRound>();
  action->AddChilcAction(Make<FPAStateStarRatingAdd>());
  action->PrintDebugInfo();
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv::testing
