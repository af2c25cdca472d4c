// The engine's rules on a small board: team building and its refusals, power and life changes,
// morale, the command queue at a new round, a replaced rules module and the dungeon fight record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkill.h"
#include "ui/FightUI.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "tests/fight/FightBoard.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The largest 32-bit value. It is used where adding once more, or casting a wider answer down,
// would overflow unless the engine clamps first.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Fixture that puts small script tables under the engine and swaps two of its calls for recorders.
// A test can then read which triggers and states were asked for without any state running.
class FightEngineTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // Cards 1 and 2 are the only rows, so a card such as 99 counts as missing.
    AddScript("luasettings_cards", "return { [1] = { ID = 1, Name = 'Hero' }, [2] = { ID = 2, Name = 'Head' } }");
    // SkillType decides the road a cast takes and LuaScript is the key handed to the skill
    // manager. Skill 1 is the normal attack, 2 the power skill, 3 the combo skill, and 5 a type-5
    // skill that is cast through CastNormalAttack.
    AddScript("luasettings_skills",
              "return { [1] = { ID = 1, SkillType = 0, LuaScript = 'hit' }, [2] = { ID = 2, SkillType = 2, LuaScript = 'power' },"
              " [5] = { ID = 5, SkillType = 5, LuaScript = 'aoe' }, [3] = { ID = 3, SkillType = 3, LuaScript = 'combo' } }");
    AddScript("luasettings_dungeons", "return { [5] = { ID = 5, Anger = 1 }, [6] = { ID = 6, Anger = 0 } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    FightStateManager::Instance()->CreateStateDict(0);
    // Both slots read the fixture's members when they are called, not now, so a test may set
    // dungeon or extraBuffs at any time before the engine asks.
    FightModeSlots::ActivityDungeonId() = [this] { return dungeon; };
    FightModeSlots::ExtraBuff() = [this](bool isPlayer) { return isPlayer ? extraBuffs : std::vector<int32_t>{}; };
    // Argument 1 is the unit's index and argument 2 the trigger key. Since this replaces the real
    // call, triggers are noted in order but have no effect; a test that needs the effect clears
    // the binding first.
    hotfix::Bind("FightCore.TriggerStateWithParams", [this](Values a) -> Value {
      triggers.emplace_back(ValueCast<int32_t>(a[1]).value_or(-1), ValueCast<FightStateTriggerKey>(a[2]).value_or(FightStateTriggerKey::Refresh));
      return true;
    });
    // Argument 2 is the state id. The answer 1 stands in for the real call's result, and no state
    // is attached to the unit.
    hotfix::Bind("FightCore.AddState", [this](Values a) -> Value {
      addedStates.push_back(ValueCast<int32_t>(a[2]).value_or(0));
      return 1;
    });
    // Drops whatever set-up logged, so that Errors() holds just what the test itself causes.
    ClearLog();
  }
  // The bound lambdas capture this fixture or a test's locals, so they have to go before those
  // objects do. GetBuffAttribute is bound by one test alone but is cleared here for all of them.
  void TearDown() override {
    hotfix::Clear("FightCore.TriggerStateWithParams");
    hotfix::Clear("FightCore.AddState");
    hotfix::Clear("FightStateManager.GetBuffAttribute");
    XLuaTest::TearDown();
  }
  // Every queued top-level action, in order.
  static std::vector<PerformanceActionPtr> Take(FightCore& core) {
    // Taking is destructive: the loop runs until the queue answers null, so a second call returns
    // just what was queued after the first.
    std::vector<PerformanceActionPtr> out;
    while (auto a = core.DequeuePerformanceAction()) out.push_back(a);
    return out;
  }
  static std::vector<std::string> Types(const std::vector<PerformanceActionPtr>& actions) {
    std::vector<std::string> out;
    for (const auto& a : actions) out.push_back(a->GetActionType());
    return out;
  }
  // The handler keeps a reference into the map. That stays valid when other keys are watched
  // later, because std::map does not move its elements. Watching one key twice would record each
  // event twice.
  std::vector<std::vector<Value>>& Watch(EEventKey key) {
    auto& seen = raised[static_cast<int>(key)];
    EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([&seen](Values v) { seen.emplace_back(v.begin(), v.end()); }));
    return seen;
  }
  // Builds a source actor with life 100 of 100 and power 10 of 100. The serverIndex becomes the
  // unit's index in the fight, so it must be unique on the board.
  static std::shared_ptr<ActorData> Actor(int32_t card, int32_t serverIndex) {
    auto a = std::make_shared<ActorData>();
    a->ID = card;
    a->serverIndex = serverIndex;
    a->life = a->maxLife = 100;
    a->power = 10;
    a->maxPower = 100;
    return a;
  }

  // Empty means no activity dungeon; 5 and 6 select the rows with Anger 1 and Anger 0.
  std::optional<int32_t> dungeon;
  // Handed out for the player side alone; the enemy side gets an empty list.
  std::vector<int32_t> extraBuffs;
  // Unit index and key of each trigger, in the order fired. Tests clear it between steps to look
  // at one step at a time.
  std::vector<std::pair<int32_t, FightStateTriggerKey>> triggers;
  std::vector<int32_t> addedStates;
  // Events seen by Watch, keyed by the event's number; each entry is one event's argument list.
  std::map<int, std::vector<std::vector<Value>>> raised;
};

TEST_F(FightEngineTest, InitByDataBuildsBothTeamsAndOpensWithCopies) {
  // Set to true beforehand so that the false expected below can only come from InitByData.
  Global::_CurFightAutoFightState = true;
  auto core = std::make_shared<FightCore>(1);
  auto hero = Actor(1, 1);
  // Just 7 is a usable id here. The 0 and the -3 must be dropped without reaching AddState, as
  // must the 0 in extraBuffs.
  hero->passiveSkill = std::vector<int32_t>{7, 0, -3};
  hero->SpecEquipSkills = std::vector<int32_t>{8};
  extraBuffs = {9, 0};
  auto area = std::make_shared<Dungeon::DAFightArea>();
  for (int32_t group : {40, 41}) {
    auto gorun = std::make_shared<GorunData>();
    gorun->GroupID = group;
    // Giant 41 has an arm but no head.
    gorun->bodys[group == 40 ? GorunBody::HeadAndNeck : GorunBody::LeftArm] = Actor(2, group);
    auto info = std::make_shared<Dungeon::MonsterInfo>();
    info->Monster = gorun;
    area->mMonsterInfos.push_back(info);
  }
  auto support = std::make_shared<Dungeon::SupportActor>();
  support->Round = 2;
  support->TargetActorData = Actor(1, 9);
  area->mSupportActors.push_back(support);

  // The null hero tests that an empty place survives. The last three numbers are the round limit,
  // the victory round and the survivors needed; -1 leaves the victory rule out.
  core->InitByData({hero, nullptr}, area, std::map<int32_t, std::string>{{1, "ally"}}, 30, -1, -1);
  EXPECT_FALSE(Global::_CurFightAutoFightState);
  EXPECT_EQ(core->Round(), 1);
  // The null entry keeps its slot, so the positions of later heroes would not shift.
  ASSERT_EQ(core->teamPlayer.size(), 2u);
  EXPECT_EQ(core->teamPlayer[0]->mPlayerUUID, "ally");
  EXPECT_EQ(core->teamPlayer[1], nullptr);
  ASSERT_EQ(core->teamEnemy.size(), 2u);
  EXPECT_EQ(core->teamEnemy[0]->index, 40);
  // A giant without a head is refused with one error, and its slot stays as a null entry instead
  // of closing up.
  EXPECT_EQ(core->teamEnemy[1], nullptr);
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("GroupID:41 is not have Head")));
  // Passive, special-equipment, then extra states; ids of 0 or less skipped.
  EXPECT_THAT(addedStates, ElementsAre(7, 8, 9));
  ASSERT_EQ(core->mSupportActors.size(), 1u);
  // The engine keeps its own copy of the support entry, so the pointer differs from the one in the
  // area.
  EXPECT_NE(core->mSupportActors[0], support);
  // FightReady on every unit, heroes first.
  EXPECT_THAT(triggers, ElementsAre(std::pair(1, FightStateTriggerKey::FightReady), std::pair(40, FightStateTriggerKey::FightReady)));
  const auto actions = Take(*core);
  ASSERT_FALSE(actions.empty());
  // The opening action must come first, ahead of anything the set-up queued. It carries copies
  // with the same indices, so later changes to the live units do not alter what the presentation
  // was given.
  auto newFight = std::dynamic_pointer_cast<FPANewFight>(actions.front());
  ASSERT_TRUE(newFight);
  ASSERT_EQ(newFight->player.size(), 2u);
  EXPECT_NE(newFight->player[0], core->teamPlayer[0]);
  EXPECT_EQ(newFight->player[0]->index, 1);
  EXPECT_EQ(newFight->player[1], nullptr);
  EXPECT_EQ(newFight->MaxRound, 30);
}

// The presentation finds a giant's controller by the number the engine gave the giant.
TEST_F(FightEngineTest, PlacedGiantsCarryTheirGroupNumber) {
  auto core = std::make_shared<FightCore>(1);
  auto area = std::make_shared<Dungeon::DAFightArea>();
  auto Giant = [](int32_t index) {
    auto gorun = std::make_shared<GorunData>();
    gorun->GroupID = index;
    // Starts at -1 so that a correct number afterwards must have been written by the engine into
    // the caller's own data.
    gorun->GorunGroupIndex = -1;
    gorun->bodys[GorunBody::HeadAndNeck] = Actor(2, index);
    return gorun;
  };
  std::vector<std::shared_ptr<GorunData>> giants = {Giant(40), Giant(41)};
  for (const auto& gorun : giants) {
    auto info = std::make_shared<Dungeon::MonsterInfo>();
    info->Monster = gorun;
    area->mMonsterInfos.push_back(info);
  }
  core->InitByData({Actor(1, 1)}, area, std::nullopt, 30, -1, -1);
  EXPECT_EQ(giants[0]->GorunGroupIndex, 0);
  EXPECT_EQ(giants[1]->GorunGroupIndex, 1);
  auto summoned = Giant(50);
  // The giant is added with 3 but receives number 2, the next after 0 and 1. The number follows
  // the giants already placed, not the value passed here, and it has to match the unit's
  // groupIndex.
  ASSERT_TRUE(core->AddEnemyMember(3, summoned, true));
  EXPECT_EQ(summoned->GorunGroupIndex, 2);
  ASSERT_TRUE(core->GetUnit(50));
  EXPECT_EQ(core->GetUnit(50)->groupIndex, summoned->GorunGroupIndex);
}

// The cases share one core, so what an earlier step placed matters to the later ones: unit 1 must
// exist before the duplicate case can be refused.
TEST_F(FightEngineTest, CreateFightUnitRefusalsAndTheAngerRule) {
  auto core = std::make_shared<FightCore>(1);
  const auto source = [](int32_t card, int32_t index) { return std::make_shared<UnitDataSource>(*Actor(card, index), "u"); };
  ASSERT_TRUE(core->CreateFightUnit(0, source(1, 1), -1, true));
  EXPECT_EQ(core->teamPlayer[0]->power, 10);
  struct Case {
    const char* name;
    int32_t slot, card, index;
    // Tells both whether a unit is returned and whether the log stays empty: a refusal has to log
    // an error, a success must not.
    bool made;
  } cases[] = {{"duplicate serverIndex", 1, 1, 1, false},
               {"no cards row", 1, 99, 2, false},
               {"negative slot", -1, 1, 3, false},
               {"slot past the limit", 1 << 20, 1, 4, false},
               {"a fresh unit", 2, 1, 5, true}};
  for (const auto& c : cases) {
    ClearLog();
    EXPECT_EQ(core->CreateFightUnit(c.slot, source(c.card, c.index), -1, true) != nullptr, c.made) << c.name;
    EXPECT_EQ(Errors().empty(), c.made) << c.name;
  }
  // Placing a unit in slot 2 grows the list to 3, with slot 1 empty between. The refused slot 1 <<
  // 20 must not have grown it.
  EXPECT_EQ(core->teamPlayer.size(), 3u);
  // No source empties the slot.
  EXPECT_EQ(core->CreateFightUnit(2, nullptr, -1, true), nullptr);
  EXPECT_EQ(core->teamPlayer[2], nullptr);
  // An activity dungeon whose row has Anger 1 starts heroes with full power; enemies keep theirs.
  dungeon = 5;
  // Full power means maxPower, so 10 becomes 100. Each call below uses a new index, because an
  // index already on the board would be refused.
  EXPECT_EQ(core->CreateFightUnit(3, source(1, 6), -1, true)->power, 100);
  EXPECT_EQ(core->CreateFightUnit(3, source(2, 7), 0, false)->power, 10);
  dungeon = 6;
  // Row 6 exists but has Anger 0, so the hero keeps the 10 it came with.
  EXPECT_EQ(core->CreateFightUnit(4, source(1, 8), -1, true)->power, 10);
}

// Power above the maximum goes to a pool that holds at most one more bar, and a loss draws it back
// at two pool points for one power. With power 100, pool 60 and a change of -100, power falls to 0
// and the pool gives 30. With pool 5 and a change of -10, power falls to 90, gains 2 for 4 points,
// and 1 point stays.
TEST_F(FightEngineTest, PowerChangesGoThroughThePool) {
  struct Case {
    const char* name;
    int32_t power, pool, change;
    bool feared;
    int32_t powerSkill;
    int32_t wantPower, wantPool;
    size_t actions;
  } cases[] = {
      {"gain below full", 30, 0, 50, false, 0, 80, 0, 1},
      {"gain past full fills the pool", 90, 0, 30, false, 0, 100, 20, 2},
      {"gain while full", 100, 0, 30, false, 0, 100, 30, 2},
      {"pool holds one bar", 100, 90, 50, false, 0, 100, 100, 2},
      {"loss refills from the pool at half value", 100, 60, -100, false, 0, 30, 0, 2},
      {"loss with a small pool", 100, 5, -10, false, 0, 92, 1, 2},
      {"loss without a pool", 50, 0, -20, false, 0, 30, 0, 1},
      {"loss below zero", 10, 0, -50, false, 0, 0, 0, 1},
      {"feared gains nothing", 30, 0, 50, true, 0, 30, 0, 0},
      {"feared still loses", 30, 0, -10, true, 0, 20, 0, 1},
      {"no power skill: no change", 30, 0, 50, false, -1, 30, 0, 0},
      {"huge gain clamps", 0, 0, kMax, false, 0, 100, 100, 2},
  };
  for (const auto& c : cases) {
    // A new board for each row, so that no flag, pool or queued action leaks into the next.
    FightBoard board;
    FightUnit& u = board.Hero(1, 0);
    u.maxPower = 100;
    u.power = c.power;
    u.powerPool = c.pool;
    // A value of 0 lets power change, while -1 marks a unit without a power skill, whose power
    // must stay as it is and queue nothing.
    u.powerSkill = c.powerSkill;
    if (c.feared) board.flags[1].insert(FightStateFlag::Feared);
    board.core->ChangeAttribute(1, Attribute::Power, c.change, false, false, false);
    EXPECT_EQ(u.power, c.wantPower) << c.name;
    EXPECT_EQ(u.powerPool, c.wantPool) << c.name;
    const auto actions = Take(*board.core);
    EXPECT_EQ(actions.size(), c.actions) << c.name;
    if (!actions.empty()) {
      auto first = std::dynamic_pointer_cast<FPAChangeAttribute>(actions[0]);
      ASSERT_TRUE(first) << c.name;
      EXPECT_EQ(first->attribute, Attribute::Power);
      EXPECT_EQ(first->curValue, c.wantPower) << c.name;
      // The action reports the net change after clamping and refilling, not the amount asked for.
      // The row that loses 100 and regains 30 reports -70, and a gain while already full reports 0
      // but is still queued.
      EXPECT_EQ(first->value, c.wantPower - c.power) << c.name;
    }
    // The pool's action follows the power action, and comes just in the rows where the pool was
    // touched.
    if (actions.size() == 2) {
      auto pool = std::dynamic_pointer_cast<FPAChangeAttribute>(actions[1]);
      ASSERT_TRUE(pool);
      EXPECT_EQ(pool->attribute, Attribute::PowerPool);
      EXPECT_EQ(pool->curValue, c.wantPool) << c.name;
    }
  }
}

// A loss passes through Invincible and the MaxHurt cap, then life is held between 0 and the
// maximum. MaxHurt is a negative sum: with -300, a loss of 500 becomes 300 and leaves 700 of 1000,
// while a loss of 200 is unchanged.
TEST_F(FightEngineTest, LifeChangesHonourInvincibleMaxHurtAndTheBuffedMaximum) {
  int32_t maxHurt = 0;
  // Answers the running row's sum for MaxHurt and 0 for other attributes, so the maximum life gets
  // no bonus. The capture is by reference, which lets the loop change the answer without binding
  // again.
  hotfix::Bind("FightStateManager.GetBuffAttribute", [&maxHurt](Values a) -> Value {
    return ValueCast<Attribute>(a[3]).value_or(Attribute::Unknown) == Attribute::MaxHurt ? maxHurt : 0;
  });
  struct Case {
    const char* name;
    // The last two rows test the arithmetic: 1 + kMax does not fit in 32 bits, and the least
    // int32_t has no positive counterpart, so negating it would overflow.
    int32_t life, maxLife, change, maxHurtSum;
    bool invincible;
    int32_t wantLife;
    bool capped;
  } cases[] = {
      {"MaxHurt caps a larger loss", 1000, 1000, -500, -300, false, 700, true},
      {"MaxHurt leaves a smaller loss", 1000, 1000, -200, -300, false, 800, false},
      {"no MaxHurt state", 1000, 1000, -500, 0, false, 500, false},
      {"Invincible turns a loss into 0", 1000, 1000, -500, 0, true, 1000, false},
      {"Invincible still heals", 500, 1000, 100, 0, true, 600, false},
      {"gain capped by the maximum", 900, 1000, 500, 0, false, 1000, false},
      {"loss stops at 0", 100, 1000, -500, 0, false, 0, false},
      {"64-bit sum", 1, kMax, kMax, 0, false, kMax, false},
      {"least loss", 5, 10, std::numeric_limits<int32_t>::min(), 0, false, 0, false},
  };
  for (const auto& c : cases) {
    FightBoard board;
    FightUnit& u = board.Hero(1, 0, c.life, c.maxLife);
    if (c.invincible) board.flags[1].insert(FightStateFlag::Invincible);
    maxHurt = c.maxHurtSum;
    triggers.clear();
    // The first of the three flags comes back as isCritical in the action. The return value is
    // what really changed: a gain of 500 at 900 of 1000 returns 100.
    const int32_t applied = board.core->ChangeAttribute(1, Attribute::Life, c.change, true, false, false);
    EXPECT_EQ(u.life, c.wantLife) << c.name;
    EXPECT_EQ(applied, c.wantLife - c.life) << c.name;
    // The cap announces itself with a trigger just when it cuts the loss, so having a MaxHurt sum
    // is not enough.
    EXPECT_EQ(!triggers.empty() && triggers[0].second == FightStateTriggerKey::MaxHurtTrigger, c.capped) << c.name;
    const auto actions = Take(*board.core);
    // One action is queued even when the life does not move, as with a loss under Invincible.
    ASSERT_EQ(actions.size(), 1u) << c.name;
    auto a = std::dynamic_pointer_cast<FPAChangeAttribute>(actions[0]);
    EXPECT_EQ(a->curValue, c.wantLife) << c.name;
    EXPECT_TRUE(a->isCritical);
  }
  FightBoard board;
  // No unit has index 42. The change answers 0 instead of failing, for life and for another
  // attribute alike.
  EXPECT_EQ(board.core->ChangeAttribute(42, Attribute::Life, -5, false, false, false), 0);
  EXPECT_EQ(board.core->ChangeAttribute(42, Attribute::Attack, -5, false, false, false), 0);
}

TEST_F(FightEngineTest, MoraleClampsAndAnnouncesOnlyChanges) {
  auto& seen = Watch(EEventKey::CSE_Fight_MoraleChange);
  FightBoard board;
  auto& core = *board.core;
  // The panel's value is static and may hold something from before; -1 makes the write visible.
  FightUI::tmpCurMorale = -1;
  core.SetcurMorale(0);  // no change: no event, the panel's values still written
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(FightUI::tmpCurMorale, 0);
  EXPECT_EQ(FightUI::tmpMaxMorale, 100);
  // 150 is clamped to 100 and raises an event. Setting 100 again changes nothing and raises none,
  // and -5 is clamped to 0 and raises the second, hence two events for three calls.
  core.SetcurMorale(150);
  core.SetcurMorale(100);
  core.SetcurMorale(-5);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(ValueCast<int32_t>(seen[0][0]), 100);
  EXPECT_EQ(ValueCast<int32_t>(seen[0][1]), 100);
  EXPECT_EQ(ValueCast<int32_t>(seen[0][2]), 100);
  EXPECT_EQ(ValueCast<int32_t>(seen[1][0]), 0);
  EXPECT_EQ(core.curMorale(), 0);

  // A hero's normal attack graded Good, Great or Perfect: +5, +10, +25; nothing else counts.
  DungeonFightRecord::Instance()->InitData();
  board.Hero(1, 0);
  board.Enemy(10, 0);
  // Builds a cast action by hand, without queuing it, since OnQteResult needs just the acting unit
  // and the skill.
  const auto cast = [&](int32_t index, int32_t skill) {
    auto a = std::make_shared<FPACastSkill>();
    a->actionUnit = core.GetUnit(index)->CreatePerformanceInfo();
    a->skillID = skill;
    return a;
  };
  // Grades -1 and 0 add nothing; 1, 2 and 3 add 5 + 10 + 25 = 40.
  for (int32_t grade : {-1, 0, 1, 2, 3}) core.OnQteResult(cast(1, 1), grade);
  EXPECT_EQ(core.curMorale(), 40);
  core.OnQteResult(cast(1, 2), 3);   // a power skill
  core.OnQteResult(cast(10, 1), 3);  // an enemy
  // A null cast is ignored altogether. The record below has seven grades, five from the loop and
  // two from the casts that earned no morale, and none from this call.
  core.OnQteResult(nullptr, 3);
  EXPECT_EQ(core.curMorale(), 40);
  // The record keeps every grade the engine took.
  EXPECT_THAT(DungeonFightRecord::Instance()->QTEResultsInTheBattle, ElementsAre(-1, 0, 1, 2, 3, 3, 3));
}

// What counts is the command at the front: with a normal attack there the whole queue goes, with
// an execute there both commands stay, even though a normal attack waits behind it.
TEST_F(FightEngineTest, TheCommandQueueEmptiesAtANewRoundOnlyBehindANormalAttack) {
  FightBoard board;
  auto& core = *board.core;
  board.Hero(1, 0).isActionCompleted = true;
  core.EnqueueNextCommand(FightCore::NextCommand::CreateNormalAttack());
  core.EnqueueNextCommand(FightCore::NextCommand::CreateExecute(1, 2, false, std::nullopt));
  core.CheckRound();
  EXPECT_TRUE(core.mNextCommandQueue.empty());
  EXPECT_FALSE(core.GetUnit(1)->isActionCompleted);
  core.EnqueueNextCommand(FightCore::NextCommand::CreateExecute(1, 2, false, std::nullopt));
  core.EnqueueNextCommand(FightCore::NextCommand::CreateNormalAttack());
  core.CheckRound();
  EXPECT_EQ(core.mNextCommandQueue.size(), 2u);
  // Each of the two calls queues the same three actions, with the unit's reset action states ahead
  // of the new round.
  EXPECT_THAT(Types(Take(core)), ElementsAre("FPAActionState", "FPAPowerSkillActionState", "FPANewRound", "FPAActionState",
                                             "FPAPowerSkillActionState", "FPANewRound"));
}

// A module that answers everything its own way, to show the engine acts only on its answers.
class TestRules : public FightRules {
 public:
  int64_t Damage(const FightCore&, const FightUnit&, const FightUnit&, float) const override { return 77; }
  // 2 to the power 40 does not fit in 32 bits, so the engine must clamp the answer before using it
  // as a heal.
  int64_t Heal(const FightCore&, const FightUnit&, const FightUnit&, float) const override { return int64_t{1} << 40; }
  // Far above the top rate of 10000, as the parry rate is far below 0, to make the engine's clamp
  // show in the draw.
  int64_t CriticalRate(const FightUnit&, const FightUnit&, bool) const override { return 50000; }
  int64_t ParryRate(const FightUnit&, const FightUnit&) const override { return -50000; }
  int32_t MoraleFromCombo(const FightCore&, int32_t added) const override { return added * 2; }
  bool OfferExecute(const FightCore&) const override { return offerExecute; }
  FightResult DecideResult(const FightCore&) const override { return FightResult::Faild; }
  bool OfferSupport(const FightCore&, const Dungeon::SupportActor&) const override { return false; }
  bool AllowSummon(const FightCore&, int32_t) const override { return false; }
  bool AllowReFormation(const FightCore&, int32_t, int32_t) const override { return false; }
  int32_t CarriedLife(const FightUnit&) const override { return 1; }
  int32_t CarriedPower(const FightUnit&) const override { return 0; }
  // Switched by the test while the core already holds the module, to show that the engine asks
  // again at each attempt.
  bool offerExecute = false;
};

TEST_F(FightEngineTest, AReplacedRulesModuleDecides) {
  FightBoard board;
  auto& core = *board.core;
  // Kept as TestRules so that the test can still reach offerExecute after the core has taken the
  // module.
  auto rules = std::make_shared<TestRules>();
  core.SetRules(rules);
  board.Hero(1, 0);
  board.Hero(2, 1);
  board.Enemy(10, 0);
  EXPECT_EQ(core.CalculateDamage(1, 10, 1.5f), 77);
  // Both units are told before the module is asked and again after, the source ahead of the target
  // each time.
  EXPECT_THAT(triggers, ElementsAre(std::pair(1, FightStateTriggerKey::OnSourceUnitBeforeCalculateDamage),
                                    std::pair(10, FightStateTriggerKey::OnTargetUnitBeforeCalculateDamage),
                                    std::pair(1, FightStateTriggerKey::OnSourceUnitAfterCalculateDamage),
                                    std::pair(10, FightStateTriggerKey::OnTargetUnitAfterCalculateDamage)));
  EXPECT_EQ(core.CalculateHeal(1, 2, 1.0f), kMax);  // clamped to 32 bits
  // Rates are clamped to 0..10000 before the draw.
  FightCoreManager::Instance()->Register(0, board.core);
  // The next two draws. The critical rate is clamped to 10000, so even 9999 falls below it; the
  // parry rate is clamped to 0, so even 0 does not.
  board.script = {9999, 0};
  EXPECT_TRUE(core.IsAttackCritical(1, 10));
  EXPECT_FALSE(core.IsParry(1, 10));
  // Both checks draw, even with a rate that already settles the outcome, so the count of draws
  // stays the same whatever the rate.
  EXPECT_EQ(board.draws, 2);
  FightCoreManager::Instance()->UnRegister(0, board.core);
  // Five combo hits pass through MoraleFromCombo, which doubles them, so morale rises by 10.
  core.ChangeCombo(true, 5);
  EXPECT_EQ(core.GetTeamCombo(true), 5);
  EXPECT_EQ(core.curMorale(), 10);
  // Full morale alone is not enough. The module must also offer the execute, and the refused
  // attempt comes first so that success can be put down to offerExecute. The accepted attempt then
  // spends all the morale.
  core.SetcurMorale(100);
  EXPECT_FALSE(core.ImplementExecute());
  rules->offerExecute = true;
  EXPECT_TRUE(core.ImplementExecute());
  EXPECT_EQ(core.curMorale(), 0);
  EXPECT_TRUE(core.IsExecuteState());
  // Both moves are refused by the module's own answers, which reach the caller as a plain false.
  EXPECT_FALSE(core.ImplementHeroReFormation(0, 1));
  EXPECT_FALSE(core.AddGorun(3, std::make_shared<GorunData>()));
  core.CheckOnActionEnd();  // an enemy head lives: the module's Faild stands
  EXPECT_EQ(core.GetFightResult(), FightResult::Faild);
  const auto actions = Take(core);
  ASSERT_FALSE(actions.empty());
  auto result = std::dynamic_pointer_cast<FPAFightResult>(actions.back());
  ASSERT_TRUE(result);
  // Faild goes to the presentation as -1, in the last action queued.
  EXPECT_EQ(result->fightResult, -1);
}

// The defaults look at deaths, the round limit and the optional victory round. With a limit of 2,
// one finished round leaves round 2 to play and the fight goes on; a second one ends it in a Draw.
// With victory round 1 and one living hero, needing 1 survivor wins and needing 2 fails.
TEST_F(FightEngineTest, DefaultRulesEndTheFight) {
  struct Case {
    const char* name;
    bool heroLives, headLives;
    int32_t maxRound, victoryRound, survivors, roundsPlayed;
    FightResult want;
  } cases[] = {
      {"the last head fell", true, false, 30, -1, -1, 0, FightResult::Win},
      {"no hero lives", false, true, 30, -1, -1, 0, FightResult::Faild},
      {"rounds left", true, true, 2, -1, -1, 1, FightResult::StillFight},
      {"the last round ended", true, true, 2, -1, -1, 2, FightResult::Draw},
      {"the victory round ended with the survivors", true, true, 30, 1, 1, 1, FightResult::Win},
      {"the victory round ended without them", true, true, 30, 1, 2, 1, FightResult::Faild},
  };
  for (const auto& c : cases) {
    FightBoard board;
    auto& core = *board.core;
    board.Hero(1, 0);
    board.Enemy(10, 0);
    // An arm of a giant, not a head. It is not killed in the first row, which is still a Win, so
    // living parts other than heads do not hold up the victory.
    board.Enemy(11, 1, 1, GorunBody::LeftArm);
    if (!c.heroLives) board.Kill(1);
    if (!c.headLives) board.Kill(10);
    // With no heroes and no area the call leaves the board's units in place and just sets the
    // limits.
    core.InitByData({}, nullptr, std::nullopt, c.maxRound, c.victoryRound, c.survivors);
    for (int32_t r = 0; r < c.roundsPlayed; ++r) {
      // The braces copy the two lists, but the entries are pointers, so the flags land on the
      // core's own units.
      for (const auto& team : {core.teamPlayer, core.teamEnemy})
        for (const auto& u : team) u->isActionCompleted = true;
      core.ForceCheckROund();
    }
    EXPECT_EQ(core.CheckResult(), c.want) << c.name;
  }
}

TEST_F(FightEngineTest, CastsFillTheirDataAndFireTheirTriggers) {
  // The cast data is read into plain values at the moment of the call, so later changes to it
  // cannot alter what is checked.
  struct Seen {
    std::string key;
    int32_t count;
    bool trigger;
  };
  std::vector<Seen> casts;
  bool answer = true;
  // Stands in for the skill scripts: argument 1 is the script key, argument 2 the cast data. A
  // count of -1 would mean that no data arrived. The answer is read by reference, so the end of
  // the test can make the script refuse.
  hotfix::Bind("FightSkillManager.CastSkill", [&](Values a) -> Value {
    const auto data = ValueCast<std::shared_ptr<DataForCastSkill>>(a[2]).value_or(nullptr);
    casts.push_back({ValueCast<std::string>(a[1]).value_or(""), data ? data->normalAttackCountOfRound : -1,
                     data && data->mIsNormalAttackTrigger});
    return answer;
  });
  FightBoard board;
  auto& core = *board.core;
  board.Hero(1, 0);
  board.Hero(2, 1);
  board.Enemy(10, 0);
  // Returns the keys fired so far and clears them, so each check sees just the cast before it.
  const auto keys = [&] {
    std::vector<FightStateTriggerKey> out;
    for (const auto& t : triggers) out.push_back(t.second);
    triggers.clear();
    return out;
  };
  using K = FightStateTriggerKey;
  // Skill 1 fires nothing but the two action triggers; the CastSkill pair stays away from a plain
  // attack.
  EXPECT_TRUE(core.CastNormalAttack(core.GetUnit(1), core.GetUnit(10), 1));
  EXPECT_THAT(keys(), ElementsAre(K::DoAction_Before, K::DoAction_After));
  EXPECT_TRUE(core.GetUnit(1)->isActionCompleted);
  EXPECT_FALSE(core.CastNormalAttack(core.GetUnit(1), core.GetUnit(10), 1));  // acted already
  // A kind-5 skill on the normal-attack road gets the cast triggers, on every unit for the hero.
  EXPECT_TRUE(core.CastNormalAttack(core.GetUnit(2), core.GetUnit(10), 5));
  // OnHeroCastSkill appears three times, once for each unit on the board: 1, 2 and 10.
  EXPECT_THAT(keys(), ElementsAre(K::DoAction_Before, K::CastSkill_Before, K::CastSkill_After, K::OnHeroCastSkill,
                                  K::OnHeroCastSkill, K::OnHeroCastSkill, K::DoAction_After));
  core.GetUnit(1)->isActionCompleted = false;
  // A power skill uses up its own flag and leaves isActionCompleted alone, so casting it does not
  // cost the hero its normal action.
  EXPECT_TRUE(core.HandleCastNormalSkill(core.GetUnit(1), core.GetUnit(10), 2, true));
  EXPECT_TRUE(core.GetUnit(1)->isPowerSkillActionCompleted);
  EXPECT_FALSE(core.GetUnit(1)->isActionCompleted);
  EXPECT_FALSE(core.CastNormalSkill(core.GetUnit(1), core.GetUnit(10), 2));  // once a round
  // Throws away the triggers of the power skill, so that the next check holds the combo cast
  // alone.
  keys();
  EXPECT_TRUE(core.CastComboSkill(core.GetUnit(10), core.GetUnit(1), 3));
  // The caster is an enemy now, so the three units get OnGorunCastSkill in place of the hero's
  // key.
  EXPECT_THAT(keys(), ElementsAre(K::DoAction_Before, K::CastSkill_Before, K::CastSkill_After, K::OnGorunCastSkill,
                                  K::OnGorunCastSkill, K::OnGorunCastSkill, K::DoAction_After));
  // Four casts reached the script. The two refused ones, a hero that had acted and a second power
  // skill, were stopped before it.
  ASSERT_EQ(casts.size(), 4u);
  EXPECT_EQ(casts[0].key, "hit");
  // The count runs over the whole team's round, not per hero: hero 1's attack is number 1 and hero
  // 2's is number 2. A power skill carries 0.
  EXPECT_EQ(casts[0].count, 1);
  EXPECT_EQ(casts[1].count, 2);
  EXPECT_EQ(casts[2].key, "power");
  EXPECT_EQ(casts[2].count, 0);
  EXPECT_TRUE(casts[2].trigger);
  // Refused before the script: a dead target, no row, a missing unit.
  board.Kill(10);
  EXPECT_FALSE(core.HandleCastPassiveSkill(core.GetUnit(2), core.GetUnit(10), 1));
  EXPECT_FALSE(core.HandleCastPassiveSkill(core.GetUnit(2), core.GetUnit(2), 99));
  EXPECT_FALSE(core.HandleCastPassiveSkill(nullptr, core.GetUnit(2), 1));
  EXPECT_EQ(casts.size(), 4u);
  // A cast the script refuses leaves no cast action behind and passes the caster's action, so
  // that nothing waits on a cast that cannot happen.
  Take(core);
  answer = false;
  // Hero 2 has acted already. Without this reset the cast would be refused for that reason and
  // would never get to the script's answer.
  core.GetUnit(2)->isActionCompleted = false;
  EXPECT_FALSE(core.CastNormalAttack(core.GetUnit(2), core.GetUnit(2), 1));
  EXPECT_TRUE(core.GetUnit(2)->isActionCompleted);
  for (const auto& action : Take(core)) EXPECT_FALSE(std::dynamic_pointer_cast<FPACastSkill>(action));
  // The binding refers to locals of this test and TearDown does not clear it, so it must go here.
  hotfix::Clear("FightSkillManager.CastSkill");
}

TEST_F(FightEngineTest, TheExecuteFinisher) {
  hotfix::Bind("FightSkillManager.CastSkill", [](Values) -> Value { return true; });
  auto& entered = Watch(EEventKey::Fight_EnterExecuteState);
  FightBoard board;
  auto& core = *board.core;
  board.Hero(1, 0).mPlayerUUID = "me";
  board.Hero(2, 1).mPlayerUUID = "other";
  board.Enemy(10, 0);
  // Makes the first hero's owner the current player. The execute below then offers just that
  // owner's units, which is why the event lists unit 1 and not unit 2.
  core.CheckNewPlayerRound();
  EXPECT_EQ(core.CurrentPlayerUUID(), "me");
  // 99 is one short of the threshold, so the attempt fails; at 100 it works and empties the bar.
  core.SetcurMorale(99);
  EXPECT_FALSE(core.ImplementExecute());
  core.SetcurMorale(100);
  EXPECT_TRUE(core.ImplementExecute());
  EXPECT_EQ(core.curMorale(), 0);
  ASSERT_EQ(entered.size(), 1u);
  EXPECT_EQ(ToText(entered[0][0]), ToText(ToValue(std::vector<int32_t>{1})));
  // The execute leaves the execute state through Execute_After (the states' real trigger here).
  hotfix::Clear("FightCore.TriggerStateWithParams");
  EXPECT_TRUE(core.CastCastNormalSkillNoNeedCheckAction(1, 10, 1, false));
  EXPECT_FALSE(core.IsExecuteState());
  // The finisher marks the hero as executed, but the normal attack further down is still accepted
  // from it.
  EXPECT_TRUE(core.GetUnit(1)->isExecuted);
  // A normal attack cast in the execute state ends it and drops the pending commands.
  core.EnterExecuteState(1, 10, true);
  EXPECT_TRUE(core.IsExecuteState());
  // Entering the state this way queues one execute command, which gives the normal attack below
  // something to drop.
  ASSERT_EQ(core.mNextCommandQueue.size(), 1u);
  EXPECT_EQ(core.mNextCommandQueue[0]->CommandType(), FightCore::NextCommand::NextStepCommandType::NSCT_Execute);
  EXPECT_TRUE(core.CastNormalAttack(core.GetUnit(1), core.GetUnit(10), 1));
  EXPECT_FALSE(core.IsExecuteState());
  EXPECT_TRUE(core.mNextCommandQueue.empty());
  hotfix::Clear("FightSkillManager.CastSkill");
}

TEST_F(FightEngineTest, TurnsPassBetweenOwnersAndRegenerateLife) {
  FightBoard board;
  auto& core = *board.core;
  auto& a = board.Hero(1, 0, 50, 100);
  a.mPlayerUUID = "me";
  a.LifeResponse = 20;
  auto& b = board.Hero(2, 1, 50, 100);
  b.mPlayerUUID = "other";
  b.LifeResponse = 20;
  board.Enemy(10, 0);
  core.CheckNewPlayerRound();
  // The owner's turn starts by adding LifeResponse: 50 + 20 = 70. Hero 2 has to wait for its own
  // owner's turn.
  EXPECT_EQ(a.life, 70);  // only the owner's units regenerate
  EXPECT_EQ(b.life, 50);
  EXPECT_TRUE(core.CheckCurrentPlayerCanConsoleUnitAtIndex(1));
  EXPECT_FALSE(core.CheckCurrentPlayerCanConsoleUnitAtIndex(2));
  // The check refuses another owner's hero, but not an enemy's index.
  EXPECT_TRUE(core.CheckCurrentPlayerCanConsoleUnitAtIndex(10));
  core.CheckNewPlayerRound();  // same owner: nothing new
  // Once the only hero of "me" has acted, the next check passes the turn on to "other".
  core.SetUnitActionState(1, true);
  core.CheckNewPlayerRound();
  EXPECT_EQ(core.CurrentPlayerUUID(), "other");
  EXPECT_EQ(b.life, 70);
  // The enemies' turn has no player, so the current owner becomes empty.
  core.AnemyRoundFightAction();
  EXPECT_EQ(core.CurrentPlayerUUID(), "");
  std::vector<std::string> types = Types(Take(core));
  // Each owner's turn gives a round action and one life change. The single FPAActionState between
  // them comes from SetUnitActionState, and the repeated check for the same owner left nothing.
  EXPECT_THAT(types, ElementsAre("FPANewPlayerRound", "FPAChangeAttribute", "FPAActionState", "FPANewPlayerRound",
                                 "FPAChangeAttribute", "FPANewAnemyRound"));
  EXPECT_THAT(triggers, ::testing::Contains(std::pair(1, FightStateTriggerKey::OnPlayerRoundStart)));
  EXPECT_THAT(triggers, ::testing::Contains(std::pair(10, FightStateTriggerKey::OnEnemyRoundStart)));
}

TEST_F(FightEngineTest, PlayerCommandsSupportReviveSummonAndCarry) {
  FightBoard board;
  auto& core = *board.core;
  board.Hero(1, 0).isActionCompleted = false;
  board.Enemy(10, 0);
  auto support = std::make_shared<Dungeon::SupportActor>();
  support->Round = 1;
  support->TargetActorData = Actor(1, 9);
  // Brings the fight to round 1, which is the support's round, while keeping the board's units.
  core.InitByData({}, nullptr, std::nullopt, 30, -1, -1);
  // InitByData takes this list from the area, which is null here, so the test fills it directly
  // afterwards.
  core.mSupportActors = {support};
  // Slots run from 0 to 5, so 6 is out of range. The two refusals do not use up the offer, since
  // slot 2 is still accepted next.
  EXPECT_FALSE(core.SetCurRoundHeroSupportData(6));
  EXPECT_FALSE(core.SetCurRoundHeroSupportData(0));  // a living hero holds slot 0
  EXPECT_TRUE(core.SetCurRoundHeroSupportData(2));
  EXPECT_EQ(core.GetPlayerUnitByPosIndex(2)->index, 9);
  EXPECT_FALSE(core.SetCurRoundHeroSupportData(3));  // offered once
  // Re-formation: a living hero that has not acted moves to another slot 0..5.
  EXPECT_TRUE(core.ImplementHeroReFormation(0, 4));
  EXPECT_EQ(core.GetPlayerUnitByPosIndex(4)->index, 1);
  EXPECT_FALSE(core.ImplementHeroReFormation(0, 1));  // slot 0 is empty now
  EXPECT_FALSE(core.ImplementHeroReFormation(4, 9));
  // Revive only the dead.
  EXPECT_FALSE(core.Revive(1, 10, 0));
  board.Kill(1);
  // The life asked for is 1000 but the hero returns with its maximum of 100.
  EXPECT_TRUE(core.Revive(1, 1000, 5));
  EXPECT_EQ(core.GetUnit(1)->life, 100);
  // A summon holds its slot's check until released.
  auto gorun = std::make_shared<GorunData>();
  gorun->bodys[GorunBody::HeadAndNeck] = Actor(2, 30);
  gorun->bodys[GorunBody::LeftArm] = Actor(2, 31);
  EXPECT_TRUE(core.AddGorun(3, gorun));
  EXPECT_FALSE(core.AddGorun(3, gorun));
  core.ReleaseSummonCheckPosIndex(3);
  // The slot's check is free again, so this refusal has another cause: units 30 and 31 already
  // exist.
  EXPECT_FALSE(core.AddGorun(3, gorun));  // its parts' indices are taken
  const auto actions = Take(core);
  // Other actions were queued by the earlier steps, so the first giant entry is searched for
  // instead of being taken by position.
  std::shared_ptr<FPAGorunEnter> enter;
  for (const auto& x : actions)
    if (!enter) enter = std::dynamic_pointer_cast<FPAGorunEnter>(x);
  ASSERT_TRUE(enter);
  EXPECT_TRUE(enter->m_isSummon);
  EXPECT_EQ(enter->bodys.size(), 2u);
  // Parts of one giant share a group number, which ties the arm to its head.
  EXPECT_EQ(core.GetUnit(31)->groupIndex, core.GetUnit(30)->groupIndex);
  // Carried life and power reach the next fight's heroes of the same card.
  core.GetUnit(9)->life = 37;
  // Unit 9 was made from card 1, and the next fight's hero is card 1 with index 1, so the match
  // goes by card and not by index. An Actor starts with 100 life and 10 power, so 37 and 60 can
  // only be carried values.
  core.GetUnit(9)->power = 60;
  core.KeepHpToNextFight();
  core.KeepPowerToNextFight();
  auto next = std::make_shared<FightCore>(1);
  next->InitByData({Actor(1, 1)}, nullptr, std::nullopt, 30, -1, -1);
  EXPECT_EQ(next->GetUnit(1)->life, 37);
  EXPECT_EQ(next->GetUnit(1)->power, 60);
  auto after = std::make_shared<FightCore>(1);
  after->InitByData({Actor(1, 1)}, nullptr, std::nullopt, 30, -1, -1);
  // The first fight that takes the carried life uses it up, so a third one starts from the actor's
  // own 100.
  EXPECT_EQ(after->GetUnit(1)->life, 100);  // carried once
}

TEST_F(FightEngineTest, RecordCreditsDamageToTheLastActingHeroElseToTheSharedCounter) {
  auto* record = DungeonFightRecord::Instance();
  // The record is a singleton that outlives each test, so it has to be reset before anything is
  // counted.
  record->InitData();
  FightBoard board;
  board.Hero(1, 0);
  board.Enemy(10, 0, 1, GorunBody::HeadAndNeck, 100, 100);
  auto& core = *board.core;
  // The record learns the teams from this action. It gets clones, so that its own figures are
  // separate from the live units.
  auto newFight = std::make_shared<FPANewFight>();
  newFight->player = {core.GetUnit(1)->Clone()};
  newFight->enemy = {core.GetUnit(10)->Clone()};
  core.EnqueuePerformanceAction(newFight);
  // Opens a cast as the parent action. Changes made until EndParentAction belong to that cast,
  // which is how the record knows whom to credit; each call therefore needs its matching end.
  const auto castBy = [&](int32_t index, int32_t skill) {
    auto a = std::make_shared<FPACastSkill>();
    a->actionUnit = core.GetUnit(index)->CreatePerformanceInfo();
    a->skillID = skill;
    core.BeginParentAction(a);
  };
  castBy(1, 2);  // a hero's power skill
  core.ChangeAttribute(10, Attribute::Life, -30, false, false, false);
  core.EndParentAction();
  castBy(10, 2);  // the enemy's own cast: its losses go to the shared counter
  core.ChangeAttribute(10, Attribute::Life, -20, false, false, false);
  core.EndParentAction();
  castBy(1, 1);
  // The enemy has 100 - 30 - 20 = 50 life left, so a loss of 500 counts as 50. The hero's total is
  // 30 + 50, and the 20 lost during the enemy's own cast stays apart in SharedDamage.
  core.ChangeAttribute(10, Attribute::Life, -500, false, false, false);
  core.EndParentAction();
  core.CheckDeath();
  Take(core);
  EXPECT_EQ(record->TeamPlayers[0]->totalDamage, 30 + 50);
  EXPECT_EQ(record->SharedDamage, 20);
  EXPECT_EQ(record->GetTeamPlayerTotalDamage(), 80);
  EXPECT_TRUE(record->IsActiveSkill);
  EXPECT_FALSE(record->NoDkillDamage);
  // One, although three casts were made: the enemy's cast of skill 2 and the hero's normal attack
  // do not count.
  EXPECT_EQ(record->SkillLimit, 1);
  EXPECT_FALSE(record->IsInstantKill);  // 50 of 100: the loss is what the life could give
  EXPECT_EQ(record->MultiKill, 1);
  EXPECT_FALSE(record->IsSelfHeroDead);
  EXPECT_EQ(record->CreateRecord().totalDamage, 80);
  EXPECT_EQ(record->CreateRecord().totalRound, 1);

  // Star queries.
  EXPECT_TRUE(record->AllCharacterLifeRamainNotLess(100));
  // A maximum of 0 leaves no share of life to work out, and the query answers false even for a
  // limit of 0.
  record->TeamPlayers[0]->maxLife = 0;
  EXPECT_FALSE(record->AllCharacterLifeRamainNotLess(0));
  record->AddParkourQTEResult(2);
  record->AddParkourQTEResult(3);
  // Counts exact matches, so of the grades 2 and 3 one fits. The query after it treats its
  // argument as a floor: 2 passes, and 3 fails because of the grade 2.
  EXPECT_EQ(record->GetTargetQTEPerformanceNumInParkour(3), 1);
  EXPECT_TRUE(record->AllQTEResultsNotBelowTargetTypeParkour(2));
  EXPECT_FALSE(record->AllQTEResultsNotBelowTargetTypeParkour(3));
  EXPECT_FALSE(record->AllQTEResultsNotBelowTargetTypeBattle(0));  // nothing recorded
  EXPECT_TRUE(record->OnlyTargetTypeGoIntoBattle(1, 0));
  EXPECT_FALSE(record->OnlyTargetTypeGoIntoBattle(1, 3));
  EXPECT_TRUE(record->OnlyTargetTypeGoIntoBattle(7, 3));
  ClearLog();
  // The first call is silent. The second still answers true but logs an error, so the log and not
  // the result shows a repeat.
  EXPECT_TRUE(record->SignFinishDungeon());
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_TRUE(record->SignFinishDungeon());
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Repeat finish dungeon")));
  // After a reset there is no team, so the query that was true above turns false instead of
  // holding for an empty list.
  record->InitData();
  EXPECT_TRUE(record->TeamPlayers.empty());
  EXPECT_FALSE(record->OnlyTargetTypeGoIntoBattle(7, 3));
}

}  // namespace
}  // namespace yarv::testing
