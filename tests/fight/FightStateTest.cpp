// Fight states with the sample state scripts (data/luascripts-src/fightstatemanager.lua and
// fightstates/), the registry's triggers, buff sums and round records, and the presentation's
// mirror.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "fight/FightCore.h"
#include "fight/FightStateManager.h"
#include "frame/CoroutineTool.h"
#include "tables/FightTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Builds fight 0 with heroes 1 and 2 and enemy 20, and runs the sample state scripts on it. A test
// adds states through the core, then looks at three things: the state objects in the manager, the
// queue of performance actions, and the script side's own count of live states.
class FightStateTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    const char* root = std::getenv("YARV_TEST_DATA");
    // The sources are found from the test data folder, two levels up and down into
    // data/luascripts-src. The directory check below stops set-up with the path in the message
    // when the tests run from the wrong place.
    const std::filesystem::path src = std::filesystem::path(root ? root : "tests/data") / "../../data/luascripts-src";
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    for (auto& [name, text] : ReadSampleModules(src)) AddScript(name, text);
    // Called after the samples, so that a subclass can put its own module in place of a sample
    // one, and before the host opens, so that the scripts are there when it starts.
    ExtraScripts();
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    states = FightStateManager::Instance();  // binds the script functions of the running host
    core = std::make_shared<FightCore>(100);
    // The manager calls below use fight id 0, which is the id this core registers under.
    FightCoreManager::Instance()->Register(core->FightUniqueID(), core);
    for (int32_t i : {1, 2}) core->teamPlayer.push_back(Unit(i));
    core->teamEnemy.push_back(Unit(20));
    // A fight without a state dictionary answers lookups with null and an error, so this has to
    // come before any AddState.
    states->CreateStateDict(0);
    ClearLog();
  }
  virtual void ExtraScripts() {}

  // A bare unit with an index and a name; a test that needs life or attack sets them itself.
  static std::shared_ptr<FightUnit> Unit(int32_t index) {
    auto u = std::make_shared<FightUnit>();
    u->index = index;
    u->unitName = "u" + std::to_string(index);
    return u;
  }
  FightStatePtr State(int32_t unit, int32_t uniqueId) { return states->GetStatesByUniqueID(0, unit, uniqueId); }
  // Empties the action queue and returns the type names in order. Tests also call it just to throw
  // away the actions of their own set-up, so that the next call shows what one step queued.
  std::vector<std::string> Drain() {
    std::vector<std::string> types;
    while (auto a = core->DequeuePerformanceAction()) types.push_back(a->GetActionType());
    return types;
  }
  // The number of states the script side still holds. A result that is not an integer gives -1,
  // which no real count can equal.
  int LiveScriptStates() { return Host()->DoString("return fightstatemanager.LiveCount()").at(0).Get<int32_t>().value_or(-1); }

  FightStateManager* states = nullptr;
  std::shared_ptr<FightCore> core;
};

// The presentation has to receive these actions in this order: counter first, then the state
// itself, then the special addition. Unique ids start at 1 and run on across units, so the first
// state on unit 2 gets id 2.
TEST_F(FightStateTest, AddStateQueuesTheCounterChangeBeforeTheAddition) {
  const int32_t id = core->AddState(1, 601, -1);
  EXPECT_EQ(id, 1);
  EXPECT_THAT(Drain(), ElementsAre("FPAStateLifeCounterChange", "FPAAddState", "FPAStateSpecialAdd"));
  auto stun = State(1, id);
  ASSERT_NE(stun, nullptr);
  EXPECT_EQ(stun->ScriptName, "StateStun");
  EXPECT_EQ(stun->SrcIndex, 1);  // -1: the unit itself
  EXPECT_EQ(stun->LifeCounter(), 1);
  EXPECT_TRUE(stun->IsDisplayOnUI);
  EXPECT_TRUE(core->IsHaveFlag(1, FightStateFlag::Stun));
  EXPECT_TRUE(core->IsHaveState(1, 601));
  EXPECT_EQ(core->AddState(2, 503, 20), 2);
  EXPECT_EQ(State(2, 2)->SrcIndex, 20);
  // An unknown state id gives -1 and logs nothing, so a caller has to look at the return value.
  EXPECT_EQ(core->AddState(2, 999, -1), -1);  // no row
  EXPECT_TRUE(Errors().empty());
}

// The resisting states go on first, because AddFlag tests the unit's resistance at the moment a
// flag is added. A refused flag is dropped without a message, and so is a refused state.
TEST_F(FightStateTest, ResistanceDropsDebuffFlagsAndResistibleStates) {
  ASSERT_GT(core->AddState(1, 701, -1), 0);  // Resistance_Debuff
  ASSERT_GT(core->AddState(20, 702, -1), 0);  // Resistance_Debuff01
  auto onHero = State(1, core->AddState(1, 501, -1));
  auto onEnemy = State(20, core->AddState(20, 501, -1));
  ASSERT_TRUE(onHero && onEnemy);

  const struct {
    FightStatePtr state;
    FightStateFlag flag;
    bool kept;
  } cases[] = {
      {onHero, FightStateFlag::Hide, true},          // not a debuff flag
      {onHero, FightStateFlag::Invincible, false},   // counted among the debuffs
      {onHero, FightStateFlag::Stun, false},
      {onEnemy, FightStateFlag::Stun, false},        // stun resisted
      {onEnemy, FightStateFlag::Taunt, true},        // other debuffs are not
      {State(1, 1), FightStateFlag::Chaos, false},   // the resisting state itself counts
  };
  for (const auto& c : cases) {
    c.state->AddFlag(c.flag);
    EXPECT_EQ(c.state->IsHaveStateFlag(c.flag), c.kept) << c.state->FightUnitIndex << " " << FightStateFlagName(c.flag);
  }
  // The stun row is marked resistible by both: not created on either unit, nothing logged.
  EXPECT_EQ(core->AddState(1, 601, -1), -1);
  EXPECT_EQ(core->AddState(20, 601, -1), -1);
  // Four states exist by now, with ids 1 to 4. The two refused additions used up no id, so this
  // one gets 5.
  EXPECT_EQ(core->AddState(2, 601, -1), 3 + 2);  // unresisted elsewhere
  EXPECT_TRUE(Errors().empty());
}

// State 703 starts at 2. The first round end takes it to 1 and queues one change; the second takes
// it to 0, and the same call runs StateEnd_Before, queues the removal after the change and takes
// the state off the unit. The shared pointer held here keeps the object readable after that.
TEST_F(FightStateTest, TriggerEndsASpentStateWithinTheSameCall) {
  const int32_t id = core->AddState(1, 703, -1);  // counter 2, one less per round end
  auto countdown = State(1, id);
  Drain();
  ASSERT_EQ(LiveScriptStates(), 1);
  core->TriggerStateWithParams(1, FightStateTriggerKey::OnRoundEnd, Value());
  EXPECT_EQ(countdown->LifeCounter(), 1);
  EXPECT_THAT(Drain(), ElementsAre("FPAStateLifeCounterChange"));
  core->TriggerStateWithParams(1, FightStateTriggerKey::OnRoundEnd, Value());
  EXPECT_EQ(countdown->ExData1, 1);  // StateEnd_Before reached the script
  EXPECT_EQ(states->GetStateCount(0, 1, 703), 0);
  EXPECT_THAT(Drain(), ElementsAre("FPAStateLifeCounterChange", "FPARemoveState"));
  EXPECT_EQ(LiveScriptStates(), 0);  // the script was told
  EXPECT_FALSE(countdown->LuaModule);  // and its table released
}

// Both counters go from 2 to 1, so neither state ends and each queues one change. The order of
// these changes in the queue shows which team was reached first.
TEST_F(FightStateTest, StateTriggerReachesThePlayerTeamThenTheEnemies) {
  auto hero = State(2, core->AddState(2, 703, -1));
  auto enemy = State(20, core->AddState(20, 703, -1));
  Drain();
  core->StateTrigger(FightStateTriggerKey::OnRoundEnd, Value());
  EXPECT_EQ(hero->LifeCounter(), 1);
  EXPECT_EQ(enemy->LifeCounter(), 1);
  std::vector<int32_t> order;
  while (auto a = core->DequeuePerformanceAction())
    if (auto c = std::dynamic_pointer_cast<FPAStateLifeCounterChange>(a)) order.push_back(c->stateUniqueID);
  EXPECT_THAT(order, ElementsAre(hero->StateUniqueID, enemy->StateUniqueID));
}

// Removal happens in two steps: this call marks the matching states and the next trigger on the
// unit takes them out. Code that asks for the flag in between still gets true. The trigger need
// not be a round end, and state 503, which lacks the flag, stays.
TEST_F(FightStateTest, RemoveOneTypeStateEndsFlaggedStatesAtTheNextTrigger) {
  core->AddState(2, 601, -1);
  core->AddState(2, 503, -1);
  EXPECT_TRUE(core->RemoveOneTypeState(2, FightStateFlag::Stun));
  EXPECT_TRUE(core->IsHaveFlag(2, FightStateFlag::Stun));  // still listed until the next trigger
  core->TriggerStateWithParams(2, FightStateTriggerKey::DoAction_Before, Value());
  EXPECT_FALSE(core->IsHaveFlag(2, FightStateFlag::Stun));
  EXPECT_TRUE(core->IsHaveState(2, 503));
}

// The same state id can sit on a unit twice, as two objects with their own counters. With 3 and 2
// the second wins; at 2 and 2 the one added earlier does.
TEST_F(FightStateTest, FirstStatesPickTheSmallestCounterAndTheEarlierOnATie) {
  auto a = State(1, core->AddState(1, 503, -1));
  auto b = State(1, core->AddState(1, 503, -1));
  a->ForceToSetLifeCounter(3);
  b->ForceToSetLifeCounter(2);
  EXPECT_EQ(states->GetFirstStates(0, 1, 503), b);
  a->ForceToSetLifeCounter(2);
  EXPECT_EQ(states->GetFirstStates(0, 1, 503), a);
  EXPECT_EQ(states->GetFirstStates(0, 9, 503), nullptr);
  // The lookup must not create an empty list as a side effect, since each listed unit gets an
  // entry in a round record.
  EXPECT_EQ(states->GetFightStates(0)->count(9), 0u);  // no list made
  EXPECT_EQ(states->GetFirstStates(4, 1, 503), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("FightStateManager GetStates : FightUniqueID error"));
}

// Each state's change is cut toward zero before the sum: 1.9 and 2.9 give 1 + 2 = 3, not 4, and
// -1.5 and 0.7 give -1 + 0 = -1. Summing first would turn 0.6 and 0.6 into 1.
TEST_F(FightStateTest, BuffSumsTruncateEachStateOnItsOwn) {
  core->teamPlayer[0]->attack = 100;
  core->teamPlayer[0]->ImplementNonSerializedAttribute(core);
  core->AddState(1, 501, -1);  // attack +10 from its script
  EXPECT_EQ(core->teamPlayer[0]->GetBuffedAttribute(Attribute::Attack), 110);
  const struct {
    float a, b;
    int32_t sum;
  } cases[] = {{0.6f, 0.6f, 0}, {-0.6f, -0.6f, 0}, {1.9f, 2.9f, 3}, {-1.5f, 0.7f, -1}};
  for (const auto& c : cases) {
    // Empties the unit's list so that each case sums just its own two states. These are pushed in
    // directly, with no table row or script behind them.
    states->GetStates(0, 2)->clear();
    for (float v : {c.a, c.b}) {
      auto s = std::make_shared<FightState>();
      s->AddChangeAttribute(Attribute::Will, v, 1);
      states->GetStates(0, 2)->push_back(s);
    }
    EXPECT_EQ(states->GetBuffAttribute(0, 2, Attribute::Will), c.sum) << c.a << " + " << c.b;
  }
  EXPECT_EQ(states->GetBuffAttribute(0, 7, Attribute::Will), 0);
  auto s = std::make_shared<FightState>();
  s->AddChangeAttribute(Attribute::Will, 5, 1);
  s->AddChangeAttribute(Attribute::Will, 7, 2);
  s->AddChangeAttribute(Attribute::Will, 11, 1);
  // The last argument is the key a change was added under. Removing key 1 takes out both 5 and 11
  // and leaves the 7 of key 2.
  s->RemoveChangeAttribute(Attribute::Will, 1);
  EXPECT_FLOAT_EQ(s->GetTotalChangeAttribute(Attribute::Will), 7);
  s->RemoveChangeAttribute(Attribute::Attack, 1);  // no queue: nothing
  EXPECT_EQ(s->GetChangeAttributes(Attribute::Attack), nullptr);
}

// Restoring a record onto a fight that still holds the same states must update them in place. The
// test spoils a counter, an extra value and the flags, then checks that the old values return on
// the same objects.
TEST_F(FightStateTest, RoundRecordRoundTripChangesOnlyCountersExtrasAndFlags) {
  core->AddState(1, 503, -1);
  core->AddState(1, 601, -1);
  core->AddState(20, 502, -1);
  states->GetStates(0, 2);  // a unit with an empty list still gets an entry
  const StateRecordMap record = states->GetDungeonRecordData(0);
  // Units 1, 2 and 20. The GetStates call above is what gives unit 2 its empty list.
  ASSERT_EQ(record.size(), 3u);
  EXPECT_THAT(record.at(2), IsEmpty());
  ASSERT_EQ(record.at(1).size(), 2u);
  EXPECT_THAT(record.at(1)[1].stateFlags, ElementsAre(static_cast<int32_t>(FightStateFlag::Stun)));

  auto stone = State(1, 1);
  auto stun = State(1, 2);
  stone->ForceToSetLifeCounter(9);
  stone->ExData2 = 44;
  stun->m_stateFlags.clear();
  const int liveBefore = LiveScriptStates();
  // Throws away what the additions and the forced counter queued, so that the empty queue checked
  // below speaks for the refresh alone.
  Drain();
  states->RefreshTeamDungeonRoundFightStateData(0, record);
  EXPECT_EQ(State(1, 1), stone);  // the same objects
  EXPECT_EQ(State(1, 2), stun);
  EXPECT_EQ(stone->LifeCounter(), 3);
  EXPECT_EQ(stone->ExData2, 0);
  EXPECT_TRUE(stun->IsHaveStateFlag(FightStateFlag::Stun));
  // An unchanged count shows that no script state was made or dropped for a state that was merely
  // updated.
  EXPECT_EQ(LiveScriptStates(), liveBefore);
  EXPECT_THAT(Drain(), IsEmpty());
  EXPECT_TRUE(Errors().empty());
}

// The opposite case: the record has nothing for unit 1 and holds a state on unit 20 that the fight
// lacks, so the refresh has to end two states and build one.
TEST_F(FightStateTest, RoundRecordDropsAndRebuildsStates) {
  core->AddState(1, 503, -1);
  core->AddState(1, 501, -1);
  auto dropped = State(1, 1);
  Drain();
  StateRecordMap record;
  FightStateTeamDungeonRecord rebuilt;
  rebuilt.FightUnitIndex = 20;
  rebuilt.StateUniqueID = 40;
  rebuilt.StateID = 702;
  rebuilt.LifeCounter = 5;
  rebuilt.ExData3 = 8;
  rebuilt.stateFlags = {static_cast<int32_t>(FightStateFlag::Resistance_Debuff01)};
  // Same unit, different unique id, and a state id with no row in the table.
  FightStateTeamDungeonRecord unknownRow = rebuilt;
  unknownRow.StateUniqueID = 41;
  unknownRow.StateID = 999;
  record[20] = {rebuilt, unknownRow};
  states->RefreshTeamDungeonRoundFightStateData(0, record);
  // Unit 1 has no entry: every state goes, its script told and its table released.
  EXPECT_THAT(*states->GetStates(0, 1), IsEmpty());
  EXPECT_EQ(dropped->LifeCounter(), 0);
  EXPECT_FALSE(dropped->LuaModule);
  // Two states are dropped, each by setting its counter to 0, which queues one change apiece.
  EXPECT_THAT(Drain(), ElementsAre("FPAStateLifeCounterChange", "FPAStateLifeCounterChange"));  // no removal action
  auto made = State(20, 40);
  ASSERT_NE(made, nullptr);
  // The counter, the extra value and the flags come from the record, while the script name comes
  // from the table row of state 702.
  EXPECT_EQ(made->LifeCounter(), 5);
  EXPECT_EQ(made->ExData3, 8);
  EXPECT_EQ(made->SrcIndex, 0);
  EXPECT_EQ(made->ScriptName, "StateSteadyFeet");
  EXPECT_TRUE(made->LuaModule);
  EXPECT_TRUE(core->IsHaveFlag(20, FightStateFlag::Resistance_Debuff01));
  EXPECT_EQ(State(20, 41), nullptr);  // a record without a row is skipped
  // The two dropped states were reported to the script side and the rebuilt one was added, so one
  // is left.
  EXPECT_EQ(LiveScriptStates(), 1);

  // Fight 7 has no dictionary: the refresh logs and does nothing else.
  states->RefreshTeamDungeonRoundFightStateData(7, record);
  EXPECT_THAT(Errors(), ElementsAre("FightStateManager GetStates : Refresh Data FightUniqueID error"));
}

// Ending a fight differs from ending a state. The Lua table is released, but the script side still
// counts one live state and no action is queued.
TEST_F(FightStateTest, ClearReleasesEveryTableWithoutTellingTheScripts) {
  auto s = State(1, core->AddState(1, 503, -1));
  Drain();
  core->ClearFightData();
  EXPECT_FALSE(s->LuaModule);
  EXPECT_EQ(states->GetFightStates(0), nullptr);
  EXPECT_EQ(LiveScriptStates(), 1);
  EXPECT_THAT(Drain(), IsEmpty());
  // GetFightStates above returns null without a message for a cleared fight, whereas GetStates
  // also logs.
  EXPECT_EQ(states->GetStates(0, 1), nullptr);
  EXPECT_THAT(Errors(), ElementsAre("FightStateManager GetStates : FightUniqueID 0 error"));
}

// After ReleaseData the table must load again on the next access. The false cases include the
// neighbours of the true ones, such as 11 and 13 around 12, so a range test in place of the exact
// set would fail.
TEST_F(FightStateTest, StatesTableClassifiesDebuffTypesAfterReleaseToo) {
  auto* table = DataBase::states::Instance();
  table->ReleaseData();
  ASSERT_NE(table->GetData(601), nullptr);
  for (int32_t t : {1, 12, 14, 15, 16}) EXPECT_TRUE(table->IsDeBuff(t)) << t;
  for (int32_t t : {0, 2, 11, 13, 17, -1}) EXPECT_FALSE(table->IsDeBuff(t)) << t;
}

// Reads the C++ side from Lua: the random generator, an enum value, an action object, the
// registered core and a table query. A range given backwards, 5 to 3, returns its first bound, and
// the enum arrives as the integer 16.
TEST_F(FightStateTest, ScriptsReachTheFightClassesAndTheSharedGenerator) {
  const auto r = Host()->DoString(
      "local f = yarv.FightModule\n"
      "local a = f.FPANewAnemyRound.New()\n"
      "return yarv.Global.mFightRandom:RandomRange(5, 3), f.FightStateFlag.Resistance_Debuff01,"
      " a:GetActionType(), f.FightCoreManager.Instance():GetCore(0).FightUniqueID,"
      " yarv.DataBase.states.Instance():IsDeBuff(12)");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0], Value(5));
  EXPECT_EQ(r[1], Value(16));
  EXPECT_EQ(r[2], Value(std::string("FPANewAnemyRound")));
  EXPECT_EQ(r[3], Value(0));
  EXPECT_EQ(r[4], Value(true));
}

// A state script that raises: logged with the script's message and the state id; the fight goes on.
class FightStateScriptErrorTest : public FightStateTest {
 protected:
  // Takes the place of the module behind state 501 with one whose handler raises on each trigger.
  void ExtraScripts() override {
    AddScript("fightstates_StateKilnHeat", "local M = {} function M:OnTrigger(state, key) error('kiln cracked') end return M");
  }
};

// The one error carries the state id, the script's own text and the module name. The state stays
// in the fight in spite of the failure, and the next one gets the following id.
TEST_F(FightStateScriptErrorTest, ARaisingScriptIsLoggedAndTheFightGoesOn) {
  const int32_t id = core->AddState(1, 501, -1);
  EXPECT_GT(id, 0);  // the state exists; its WhenAdd failed
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("Trigger state 501"));
  EXPECT_THAT(Errors()[0], HasSubstr("kiln cracked"));
  EXPECT_THAT(Errors()[0], HasSubstr("StateKilnHeat"));
  EXPECT_EQ(core->AddState(1, 503, -1), id + 1);
}

// A state script that writes down each trigger it gets: "unit key param".
class FightStateRecordTest : public FightStateTest {
 protected:
  // The list is a Lua global so that Heard can read it from outside the module. A two-element
  // table is written as "a,b" and a nil parameter as nothing, which leaves a trailing space after
  // the key.
  void ExtraScripts() override {
    AddScript("fightstates_StateKilnHeat", R"(seen = {}
      local M = {}
      function M:OnTrigger(state, key, param)
        local p = ''
        if type(param) == 'table' then p = param[1] .. ',' .. param[2] elseif param ~= nil then p = tostring(param) end
        seen[#seen + 1] = state.FightUnitIndex .. ' ' .. key .. ' ' .. p
      end
      return M)");
  }
  // What the states heard of one key since the last Forget, in order: "unit param".
  std::vector<std::string> Heard(FightStateTriggerKey key) {
    std::vector<std::string> out;
    const std::string k = " " + std::to_string(static_cast<int32_t>(key)) + " ";
    const int n = Host()->DoString("return #seen").at(0).Get<int32_t>().value_or(0);
    for (int i = 1; i <= n; ++i) {
      const std::string line = Host()->DoString("return seen[" + std::to_string(i) + "]").at(0).Get<std::string>().value_or("");
      const size_t at = line.find(k);
      if (at != std::string::npos) out.push_back(line.substr(0, at) + " " + line.substr(at + k.size()));
    }
    return out;
  }
  // Empties the same table in place, so #seen is 0 again and the next line is written at index 1.
  void Forget() { Host()->DoString("for k in pairs(seen) do seen[k] = nil end"); }
};

// Who hears each trigger: the living units for the round end, deaths and casts, one side's living
// units for its round start, the hero alone for its execute, and [other unit, damage] after a
// damage.
TEST_F(FightStateRecordTest, TriggersReachTheUnitsTheirTableNames) {
  using Key = FightStateTriggerKey;
  core->teamEnemy.push_back(Unit(21));
  core->teamEnemy.push_back(Unit(22));
  for (auto& team : {core->teamPlayer, core->teamEnemy})
    for (auto& u : team) {
      u->life = u->maxLife = 100;
      u->attack = 10;
      const int32_t id = core->AddState(u->index, 501, -1);
      ASSERT_GT(id, 0);
      // Round ends count states down, and a state that ran out would stop recording.
      State(u->index, id)->ForceToSetLifeCounter(99);  // lasts the whole test
    }
  // Leaves 1, 20 and 22 as the living, until the death check below takes 22 as well.
  core->deadList = {2, 21};  // one dead on each side
  core->GetUnit(22)->life = 0;  // dies at the next death check
  Forget();

  core->CheckDeath();
  // The parameter is the unit that died. Unit 22 does not hear of its own death, nor do the two
  // already dead.
  EXPECT_THAT(Heard(Key::OnGorunDead), ElementsAre("1 22", "20 22"));
  Forget();
  core->AnemyRoundFightAction();
  EXPECT_THAT(Heard(Key::OnEnemyRoundStart), ElementsAre("20 "));
  EXPECT_THAT(Heard(Key::OnPlayerRoundStart), IsEmpty());
  Forget();
  core->CheckNewPlayerRound();
  EXPECT_THAT(Heard(Key::OnPlayerRoundStart), ElementsAre("1 "));
  EXPECT_THAT(Heard(Key::OnEnemyRoundStart), IsEmpty());
  Forget();

  const int32_t damage = core->CalculateDamage(1, 20, 1.0f);
  // Each side is told the other unit's index and the damage: the source hears about 20, the target
  // about 1.
  EXPECT_THAT(Heard(Key::OnSourceUnitAfterCalculateDamage), ElementsAre("1 20," + std::to_string(damage)));
  EXPECT_THAT(Heard(Key::OnTargetUnitAfterCalculateDamage), ElementsAre("20 1," + std::to_string(damage)));
  Forget();

  ASSERT_TRUE(core->CastCastNormalSkillNoNeedCheckAction(1, 20, 101, false));
  EXPECT_THAT(Heard(Key::OnHeroCastSkill), ElementsAre("1 1", "20 1"));
  EXPECT_THAT(Heard(Key::OnExecuteHappen), ElementsAre("1 1"));
  Forget();

  // Every unit is marked as having acted before the round is checked, the dead ones included.
  for (auto& team : {core->teamPlayer, core->teamEnemy})
    for (auto& u : team) u->isActionCompleted = true;
  core->ForceCheckROund();
  // Just the unit part is compared, as the parameter of a round end is not what this test is
  // about.
  EXPECT_THAT(Heard(Key::OnRoundEnd), ElementsAre(StartsWith("1 "), StartsWith("20 ")));
}

// The execute command's tutorial key reaches the tutorial scripts through the guide bridge.
class GuideTriggerTest : public XLuaTest {};

// The first command carries a hero list and reaches Trigger with key 7 and an empty argument
// table, recorded as "7:0". The second carries no list and must not fire, so one entry is expected
// after both.
TEST_F(GuideTriggerTest, ExecuteWithAHeroListFiresTheBeheadKeyInTheTutorialScript) {
  AddScript("LuaInit",
            "seen = {} GuideMgr = { Trigger = function(key, args) seen[#seen + 1] = key .. ':' .. #args end }");
  ASSERT_TRUE(Host());
  ClearLog();
  FightCore::NextCommand::CreateExecute(1, 2, true, std::vector<int32_t>{1})->ExecuteCommand();
  FightCore::NextCommand::CreateExecute(1, 2, true, std::nullopt)->ExecuteCommand();
  const auto r = Host()->DoString("return #seen, seen[1]");
  EXPECT_EQ(r.at(0), Value(1));
  EXPECT_EQ(r.at(1), Value(std::string("7:0")));
  EXPECT_TRUE(Errors().empty());
}

// ---- the presentation's mirror ----

class FightStateMirrorTest : public FightStateTest {
 protected:
  // The base set-up comes first, because the mirror is fetched once the host and the state tables
  // are ready.
  void SetUp() override {
    FightStateTest::SetUp();
    mirror = FightStateManagerClient::Instance();
  }
  // Makes a state from its table row and marks it as belonging to the presentation, which the
  // mirror demands before it accepts one. It is not added yet, and an unknown state id gives null.
  FightStatePtr Mirrored(int32_t stateId, int32_t unit, int32_t uniqueId) {
    auto s = mirror->CreateFightStateByScriptName(stateId);
    if (!s) return s;
    s->FightUnitIndex = unit;
    s->StateUniqueID = uniqueId;
    s->isStateClient = true;
    return s;
  }
  FightStateManagerClient* mirror = nullptr;
};

// Adding a second state under unique id 5 is ignored without a message, while a state not marked
// for the presentation is refused with an error. Removing an unknown id does nothing.
TEST_F(FightStateMirrorTest, KeepsTheFirstOfAUniqueIdAndRefusesEngineStates) {
  auto first = Mirrored(601, 1, 5);
  auto second = Mirrored(503, 1, 5);
  mirror->AddState(first);
  mirror->AddState(second);
  EXPECT_EQ(mirror->GetStateByUniqueID(5), first);
  auto engineState = Mirrored(501, 1, 6);
  engineState->isStateClient = false;
  mirror->AddState(engineState);
  EXPECT_THAT(Errors(), ElementsAre("FightStateManagerClient can only AddState which isStateClient == true"));
  EXPECT_EQ(mirror->GetStateByUniqueID(6), nullptr);
  mirror->RemoveState(77);  // unknown: nothing
  EXPECT_EQ(mirror->CreateFightStateByScriptName(999), nullptr);
  // A created state that was never added is seen by no reader.
  auto loose = Mirrored(703, 3, 8);
  EXPECT_THAT(mirror->GetStateByUnitIndex(3), IsEmpty());
  EXPECT_EQ(mirror->GetCastSkillCountdown(3), 0);
}

// The flag is found on unit 1 and not on unit 2, and setting it leaves the engine's action queue
// empty.
TEST_F(FightStateMirrorTest, FlagsCountOnlyForTheirUnitAndTheCountdownReadsTheFirstCounter) {
  auto stun = Mirrored(601, 1, 5);
  stun->AddFlag(FightStateFlag::Stun);  // no script table: tells no engine
  mirror->AddState(stun);
  EXPECT_TRUE(mirror->IsHaveState(1, FightStateFlag::Stun));
  EXPECT_FALSE(mirror->IsHaveState(2, FightStateFlag::Stun));
  EXPECT_THAT(Drain(), IsEmpty());

  EXPECT_EQ(mirror->GetCastSkillCountdown(1), 0);
  mirror->AddState(Mirrored(703, 1, 6));  // counter 2 from the row
  auto later = Mirrored(703, 1, 7);
  later->ForceToSetLifeCounter(9);
  mirror->AddState(later);
  // The stun does not count as a countdown, and the second state's 9 does not replace the first
  // one's 2.
  EXPECT_EQ(mirror->GetCastSkillCountdown(1), 2);
  // A removal frees a slot that the next addition takes: storage order follows it.
  mirror->RemoveState(5);
  auto refill = Mirrored(501, 1, 8);
  mirror->AddState(refill);
  const auto listed = mirror->GetStateByUnitIndex(1);
  ASSERT_EQ(listed.size(), 3u);
  // State 8 was added last but is listed first, because it took the place freed by state 5.
  // Readers must not take the list order for the order of addition.
  EXPECT_EQ(listed[0], refill);
  mirror->Clear();
  EXPECT_THAT(mirror->GetStateByUnitIndex(1), IsEmpty());
}

}  // namespace
}  // namespace yarv::testing
