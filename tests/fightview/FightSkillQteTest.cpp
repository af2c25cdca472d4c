// Quick-time grades of a running skill: the per-skill answer count reaching the skill script, the
// counter-attack and behead taken from the engine's and the presentation's units (held inside the
// 32-bit range), malformed payloads, the skipped death animations, the giant lock and the smoke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "fight/FightCore.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformance.h"
#include "fightview/MonsterEx.h"
#include "fightview/QuickTimeEventDefine.h"
#include "frame/CommonGlobal.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "tables/SkillTables.h"
#include "tests/fight/FightBoard.h"
#include "tests/frame/XLuaTest.h"
#include "tests/entity/ActorFixture.h"

namespace yarv::testing {
namespace {

using Moment = QuickTimeEventDefine::QTEHappenTimeType;
using Layers = CommonGlobal::UnitySetting;

// Sends quick-time grades and beheads through the event center and checks what they do to a fight
// that exists twice: as the engine's units on the board and as the presentation's own copies. A
// grade applies to the cast on top of the presentation's wait stack, so a test first puts a cast
// there with Play and pops it before the next one where that matters. Bound hooks stand in for the
// script and engine calls and record their arguments in the fixture, where the tests read them.
// The last three tests call the presentation directly for the death list, the giant lock and the
// smoke.
constexpr int32_t kHero = 0;
constexpr int32_t kGiant = 10;
constexpr int32_t kSkill = 301;

// Holds both sides of the fight and the records that the hooks append to. The hooks and the damage
// handler capture this fixture, so what they write belongs to a single test, and a test that loops
// over cases has to clear the records itself.
class FightSkillQteTest : public ActorTest {
 protected:
  // Builds the script manager first, then the engine's board, then the hooks, and last the
  // presentation with its unit copies.
  void SetUp() override {
    ActorTest::SetUp();
    IXLuaScriptBundle::TextAssets scripts = {{"LuaInit", Signed("")}, {"luasettings_skills", Signed("return {}")}};
    // The key and the opener go in before Instance() is asked for, so that the manager can check
    // and load these signed scripts from memory.
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    XLuaManager::BundleOpener = [scripts](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(scripts);
    };
    ASSERT_TRUE(XLuaManager::Instance());
    auto row = std::make_shared<DataBase::skills_LocalDataTable>();
    // The skills script returns an empty table, so this row is the one skill the tests know. An id
    // such as 999 therefore has no row.
    row->ID = kSkill;
    row->LuaScript = "skills/Cleave";
    (*DataBase::skills::Instance()->m_cachedDataTable)[kSkill] = row;
    // Drops what the setup itself logged, so that a test starts with an empty log.
    ClearLog();

    board.Hero(kHero, 0);
    // The giant has 250 life here and 300 in the presentation's copy below. The gap is deliberate:
    // a change applied to one side, or copied from one to the other, shows up in the numbers.
    board.Enemy(kGiant, 0, 1, GorunBody::HeadAndNeck, 250);
    FightCoreManager::Instance()->Register(0, board.core);
    // Records the script key and the answer count, the two arguments that tell which script was
    // told and how often this cast has been answered.
    hotfix::Bind("FightSkillManager.OnQteResult", [this](Values a) {
      scripted.push_back({*a[1].Get<std::string>(), *a[6].Get<int32_t>()});
      return Value();
    });
    hotfix::Bind("FightStateManager.Trigger", [this](Values a) {
      triggers.emplace_back(*a[2].Get<int32_t>(), *a[3].Get<FightStateTriggerKey>());
      return Value();
    });
    hotfix::Bind("FightCore.OnQteResult", [this](Values a) {
      coreGrades.push_back(*a[2].Get<int32_t>());
      return Value();
    });
    hotfix::Bind("FightCore.CheckOnActionEnd", [this](Values) {
      ++actionEnds;
      return Value();
    });
    // Reads counterDamage at the time of the call, so a test can change the damage between two
    // grades. The recorded pair shows who was asked to hit whom.
    hotfix::Bind("FightCore.CalculateDamage", [this](Values a) {
      damageAsked.emplace_back(*a[1].Get<int32_t>(), *a[2].Get<int32_t>());
      return Value(counterDamage);
    });

    perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
    // Subscribes the presentation to the grade and behead events; without it the notifications
    // would reach nobody.
    perf->Rigister();
    for (int32_t index : {kHero, kGiant}) {
      auto copy = std::make_shared<FightUnit>();
      copy->index = index;
      copy->life = index == kGiant ? 300 : 100;
      (index == kHero ? perf->teamPlayer : perf->teamEnemy).push_back(copy);
      // The team list and sourceData share the same unit object, so a life changed through one is
      // seen through the other.
      perf->sourceData.push_back(copy);
    }
    // Kept in a member because UnRegister in TearDown needs the same handler that was registered.
    damage = EventCenter::EventHandler::Lambda([this](Values v) { shown.emplace_back(v.begin(), v.end()); });
    EventCenter::Instance()->Register(EEventKey::CSE_Fight_Damage, damage);
  }
  void TearDown() override {
    // The handler captures this fixture and must not outlive it. Inited() is asked first, so that
    // teardown also works once the event center is gone.
    if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Damage, damage);
    // The board is a member and dies with the fixture, so the manager has to let go of its core
    // before that.
    FightCoreManager::Instance()->UnRegister(0, board.core);
    XLuaManager::BundleOpener = nullptr;
    ActorTest::TearDown();
  }

  // A cast by `caster` on `target` of `skill`, put on top of the wait stack as a playing stage.
  std::shared_ptr<FPACastSkill> Play(int32_t caster, int32_t target, int32_t skill = kSkill) {
    auto cast = std::make_shared<FPACastSkill>();
    cast->actionUnit = std::make_shared<FightPerformanceUnit>();
    cast->actionUnit->index = caster;
    auto t = std::make_shared<FightPerformanceUnit>();
    t->index = target;
    cast->targets.push_back(t);
    cast->skillID = skill;
    // The stack's top counts as the skill being played. Nothing here pops it again; that is left
    // to the test.
    perf->waitPlayEndActions.push(cast);
    return cast;
  }
  // Takes raw values so that a test can send wrong types; the typed overload below wraps the enums
  // and comes through here.
  static void Grade(Value grade, Value moment) {
    EventCenter::Instance()->SendNotify(EEventKey::BattleLogic_PlayPerformance, {std::move(grade), std::move(moment)});
  }
  static void Grade(PerformanceType grade, Moment moment) { Grade(Value(grade), Value(moment)); }
  static void Behead() { EventCenter::Instance()->SendNotify(EEventKey::BattleLogic_Behead); }
  int32_t CoreLife(int32_t index) const { return board.core->GetUnit(index)->life; }
  int32_t ShownLife(int32_t index) const { return perf->GetUnitByIndex(index)->life; }

  FightBoard board;
  FightPerformance* perf = nullptr;
  int32_t counterDamage = 7;
  std::vector<std::pair<std::string, int32_t>> scripted;  // script key, answer count
  std::vector<std::pair<int32_t, FightStateTriggerKey>> triggers;
  std::vector<int32_t> coreGrades;
  std::vector<std::pair<int32_t, int32_t>> damageAsked;
  int actionEnds = 0;
  std::vector<std::vector<Value>> shown;
  EventCenter::EventHandler damage;
};

// The answer count goes 1, 2 for two grades on one cast and starts again at 1 once the skill is
// cast anew.
TEST_F(FightSkillQteTest, AnswersAreCountedPerSkillAndReachScriptStatesAndEngine) {
  Play(kHero, kGiant);
  Grade(PerformanceType::Performance_Good, Moment::PlayerAttack);
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerAttack);
  perf->waitPlayEndActions.pop();
  Play(kHero, kGiant);
  Grade(Value(0), Value(0));  // scripts send the numbers

  const std::vector<std::pair<std::string, int32_t>> expected = {{"skills/Cleave", 1}, {"skills/Cleave", 2}, {"skills/Cleave", 1}};
  EXPECT_EQ(scripted, expected);
  // The engine receives the grade as its number: Good is 1, Perfect is 3, and the raw 0 arrives
  // unchanged.
  EXPECT_EQ(coreGrades, (std::vector<int32_t>{1, 3, 0}));
  EXPECT_EQ(actionEnds, 3);
  // Of the three grades just the perfect one triggers a state, and it names the caster.
  EXPECT_EQ(triggers, (std::vector<std::pair<int32_t, FightStateTriggerKey>>{{kHero, FightStateTriggerKey::OnPerfect}}));
  EXPECT_TRUE(shown.empty());

  // A skill without a row still counts and reaches the engine; its script is not told.
  perf->waitPlayEndActions.pop();
  Play(kHero, kGiant, 999);
  Grade(PerformanceType::Performance_Great, Moment::PlayerAttack);
  EXPECT_EQ(scripted.size(), 3u);
  EXPECT_EQ(perf->qteResultCount, 1);
  EXPECT_EQ(coreGrades.size(), 4u);

  perf->UnRegister();  // the fight closed: grades and beheads no longer arrive
  Grade(PerformanceType::Performance_Great, Moment::PlayerAttack);
  Behead();
  EXPECT_EQ(coreGrades.size(), 4u);
  EXPECT_EQ(CoreLife(kGiant), 250);
}

// In a counter prompt the giant casts and the hero answers, so the life comes off the caster. A
// grade scales the damage before it is truncated: Great turns 7 into 4.2 and takes 4.
TEST_F(FightSkillQteTest, CounterAttackTakesTheScaledDamageFromCoreAndPresentation) {
  struct Case {
    PerformanceType grade;
    int32_t taken;
  };
  // 7 in single precision: 7.0, 4.2 and 2.1 (0.3f is a little above 0.3), truncated.
  const Case cases[] = {{PerformanceType::Performance_Perfect, 7},
                        {PerformanceType::Performance_Great, 4},
                        {PerformanceType::Performance_Good, 2},
                        {PerformanceType::Performance_Bad, 0},
                        {PerformanceType::Performance_None, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.grade));
    // Both lives are put back, so that each case is measured from 250 and 300 and not from what
    // the case before left.
    board.core->GetUnit(kGiant)->life = 250;
    perf->GetUnitByIndex(kGiant)->life = 300;
    shown.clear();
    damageAsked.clear();
    Play(kGiant, kHero);
    Grade(c.grade, Moment::PlayerRetaliation);
    perf->waitPlayEndActions.pop();
    EXPECT_EQ(CoreLife(kGiant), 250 - c.taken);
    EXPECT_EQ(ShownLife(kGiant), 300 - c.taken);
    EXPECT_EQ(CoreLife(kHero), 100);
    // A grade that earns nothing stops early: the damage is not even asked for, and no number is
    // shown.
    if (c.taken == 0) {
      EXPECT_TRUE(shown.empty());
      EXPECT_TRUE(damageAsked.empty());
      continue;
    }
    // The roles are the reverse of the cast's: the hero, who was the target, is now the attacker.
    EXPECT_EQ(damageAsked, (std::vector<std::pair<int32_t, int32_t>>{{kHero, kGiant}}));
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 5u);
    EXPECT_EQ(shown[0][0].Get<int32_t>(), -c.taken) << "a loss is sent negative";
    EXPECT_EQ(shown[0][1].Get<bool>(), false);
    EXPECT_EQ(shown[0][2].Get<bool>(), false);
    EXPECT_EQ(shown[0][3].Get<bool>(), false);
    EXPECT_EQ(shown[0][4].Get<int32_t>(), kGiant);
  }
  EXPECT_EQ(coreGrades.size(), std::size(cases));  // every grade reached the engine
}

// A counter needs both an enemy caster and the retaliation moment. Each half of the test breaks
// one of the two, while the grade itself still reaches the engine both times.
TEST_F(FightSkillQteTest, CounterPromptsOutsideAnEnemySkillChangeNoLife) {
  Play(kHero, kGiant);  // the hero's own skill
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerRetaliation);
  perf->waitPlayEndActions.pop();
  Play(kGiant, kHero);  // an enemy's skill, but not a counter prompt
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerDoge);
  EXPECT_EQ(CoreLife(kGiant), 250);
  EXPECT_EQ(ShownLife(kGiant), 300);
  EXPECT_EQ(CoreLife(kHero), 100);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(coreGrades.size(), 2u);
}

TEST_F(FightSkillQteTest, MalformedOrUntimelyPayloadsDoNothing) {
  // The wait stack is empty here, so the handlers have to look before they read its top.
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerRetaliation);  // no skill playing
  Behead();
  Play(kGiant, kHero);
  // One value, then three: a payload that is not exactly a grade and a moment is dropped, even
  // though a giant's cast is now playing.
  EventCenter::Instance()->SendNotify(EEventKey::BattleLogic_PlayPerformance, {Value(3)});
  EventCenter::Instance()->SendNotify(EEventKey::BattleLogic_PlayPerformance, {Value(3), Value(2), Value(1)});
  // Wrong types with the right count. Text is not parsed as a grade, and a bool is not accepted as
  // a moment.
  Grade(Value("Perfect"), Value(2));
  Grade(Value(3), Value(true));
  auto attribute = std::make_shared<FPAChangeAttribute>();
  // A giant's cast still lies underneath. The grade must not reach past the top to find it.
  perf->waitPlayEndActions.push(attribute);  // the top is not a cast
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerRetaliation);
  Behead();
  EXPECT_TRUE(scripted.empty());
  EXPECT_TRUE(coreGrades.empty());
  EXPECT_EQ(actionEnds, 0);
  EXPECT_EQ(CoreLife(kGiant), 250);
  EXPECT_EQ(CoreLife(kHero), 100);
  EXPECT_TRUE(shown.empty());

  // A caster the engine does not know is refused after the grade was handed on.
  perf->waitPlayEndActions.pop();
  // Index 77 is on neither side. The engine gets the grade first and the caster is looked up after
  // that, hence one recorded grade but no damage shown.
  Play(77, kHero);
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerRetaliation);
  EXPECT_EQ(coreGrades.size(), 1u);
  EXPECT_TRUE(shown.empty());
}

// A behead sets the target's engine life to 0 and subtracts the amount lost, not the whole shown
// life, from the presentation. It also ends the action once and sends no damage number.
TEST_F(FightSkillQteTest, BeheadEmptiesTheCoreLifeAndTakesTheSameFromThePresentation) {
  Play(kHero, kGiant);
  Behead();
  EXPECT_EQ(CoreLife(kGiant), 0);
  EXPECT_EQ(ShownLife(kGiant), 50);  // 300 shown, 250 taken: the pending changes set the rest
  EXPECT_EQ(actionEnds, 1);
  EXPECT_TRUE(shown.empty());

  perf->waitPlayEndActions.pop();
  Play(kGiant, kHero);  // a player unit as the first target keeps its life
  Behead();
  EXPECT_EQ(CoreLife(kHero), 100);
  // Still 1 from the first behead: a refused one does not end an action either.
  EXPECT_EQ(actionEnds, 1);
}

TEST_F(FightSkillQteTest, LifeStaysInsideThe32BitRange) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // A counter-damage of the largest int taken from a life already at the bottom.
  counterDamage = kMax;
  // kMin + 5 less kMax lies far below the 32-bit range, so both lives have to stop at kMin.
  board.core->GetUnit(kGiant)->life = kMin + 5;
  perf->GetUnitByIndex(kGiant)->life = kMin + 5;
  Play(kGiant, kHero);
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerRetaliation);
  EXPECT_EQ(CoreLife(kGiant), kMin);
  EXPECT_EQ(ShownLife(kGiant), kMin);

  // A negative counter-damage (a script's rule) heals but does not wrap past the top.
  counterDamage = kMin;
  // Taking kMin away adds 2147483648 to a life 5 below the top, so it stops at kMax. The giant's
  // cast from above is still on the stack and serves this grade too.
  board.core->GetUnit(kGiant)->life = kMax - 5;
  perf->GetUnitByIndex(kGiant)->life = kMax - 5;
  Grade(PerformanceType::Performance_Perfect, Moment::PlayerRetaliation);
  EXPECT_EQ(CoreLife(kGiant), kMax);
  EXPECT_EQ(ShownLife(kGiant), kMax);
  ASSERT_FALSE(shown.empty());
  // Negating kMin gives 2147483648, one more than an int32 holds, so the value sent is capped as
  // well.
  EXPECT_EQ(shown.back()[0].Get<int32_t>(), kMax) << "the gain is sent positive without wrapping";

  // A behead of a unit whose core life is far below what the presentation holds.
  perf->waitPlayEndActions.pop();
  Play(kHero, kGiant);
  // The amount lost is kMin, a negative number. Subtracting it from kMax would go past the top, so
  // the shown life stays at kMax while the engine's goes up to 0.
  board.core->GetUnit(kGiant)->life = kMin;
  perf->GetUnitByIndex(kGiant)->life = kMax;
  Behead();
  EXPECT_EQ(CoreLife(kGiant), 0);
  EXPECT_EQ(ShownLife(kGiant), kMax);
}

TEST_F(FightSkillQteTest, JumpDeadAnimationKeepsEachIndexOnce) {
  // The repeated 12 and 10 are dropped and the rest keep the order in which they were first added.
  for (int32_t index : {12, 10, 12, 10, 3}) perf->AddTargetIndexToJumpDeadAnimation(index);
  EXPECT_EQ(perf->jumpDeadAnimation, (std::vector<int32_t>{12, 10, 3}));
}

TEST_F(FightSkillQteTest, LockingHidesTheOtherGiantsAndUnlockingShowsAll) {
  std::vector<GiantBattleController*> giants;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* model = Model("giant" + std::to_string(i));
    auto* giant = model->AddComponent<GiantBattleController>();
    perf->gorunControllerList.emplace_back(giant);
    giants.push_back(giant);
  }
  // Reads the layers afresh on each call, in the order of creation, so one line compares all three
  // giants.
  auto layers = [&] {
    std::vector<int> out;
    for (auto* g : giants) out.push_back(g->Object()->Layer());
    return out;
  };
  std::vector<int32_t> highlighted;
  // Collects the index carried by the interface event, to tell a lock, which sends none, from an
  // unlock, which sends -1.
  auto highlight = EventCenter::EventHandler::Lambda([&](Values v) { highlighted.push_back(*v[0].Get<int32_t>()); });
  EventCenter::Instance()->Register(EEventKey::CSE_Fight_CastSkillForUI, highlight);
  const int c = Layers::Layer_Character, s = Layers::Layer_StealthCharacter;

  perf->LockGiant(giants[0]);
  EXPECT_EQ(layers(), (std::vector<int>{c, s, s}));
  EXPECT_EQ(perf->currentLockGiant.get(), giants[0]);
  // A second lock without an unlock shows the newly locked giant.
  perf->LockGiant(giants[1]);
  EXPECT_EQ(layers(), (std::vector<int>{s, c, s}));
  // The layer has to reach the child objects too; setting it on the root alone would leave the
  // rest of the model as it was.
  EXPECT_EQ(giants[1]->Object()->GetTransform()->Child(0)->Object()->Layer(), c);  // descendants follow
  EXPECT_EQ(giants[0]->Object()->GetTransform()->Child(0)->Object()->Layer(), s);
  EXPECT_TRUE(highlighted.empty());

  perf->LockGiant(nullptr);
  EXPECT_EQ(layers(), (std::vector<int>{c, c, c}));
  EXPECT_EQ(perf->currentLockGiant.get(), nullptr);
  EXPECT_EQ(highlighted, std::vector<int32_t>{-1});
  // The handler captures local variables by reference, so it must be gone before they are.
  EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_CastSkillForUI, highlight);
}

TEST_F(FightSkillQteTest, SmokeOnlyOn15MGiantsAndAllStopsAtClose) {
  CommonEffect::CommonEffectManager::Create(BootTransform());
  int played = 0;
  std::vector<int32_t> stopped;
  // Hands out ids from 1 and counts the calls, so a smoke started by mistake would show both in
  // the count and in the dictionary.
  hotfix::Bind("CommonEffectManager.PlayEffect", [&](Values) { return Value(++played); });
  hotfix::Bind("CommonEffectManager.StopEffect", [&](Values a) {
    stopped.push_back(*a[1].Get<int32_t>());
    return Value(true);
  });
  for (EGorunSize size : {EGorunSize::TS_10M, EGorunSize::TS_5M, EGorunSize::TS_60M}) {
    engine::SceneObject* model = Model("giant");
    auto* giant = model->AddComponent<GiantBattleController>();
    // The size comes from exInfo, so each giant gets its own before a part is broken.
    giant->exInfo = MonsterEx::Create(model, size, std::make_shared<GorunData>());
    for (GorunBody part : {GorunBody::LeftArm, GorunBody::LeftLeg}) perf->SetBrokenEffect(giant, part);
    EXPECT_FALSE(perf->dictBrokenEffect.contains(giant)) << static_cast<int>(size);
  }
  EXPECT_EQ(played, 0);

  auto* a = Model("a")->AddComponent<GiantBattleController>();
  auto* b = Model("b")->AddComponent<GiantBattleController>();
  // Ids are written in directly, since no smoke was played above. Two giants, one with two parts,
  // check that closing walks both levels of the dictionary.
  perf->dictBrokenEffect[a] = {{GorunBody::LeftArm, 4}, {GorunBody::RightLeg, 5}};
  perf->dictBrokenEffect[b] = {{GorunBody::LeftLeg, 6}};
  perf->OnFightClose();
  // Sorted because the order in which the effects are stopped does not matter, just that each is
  // stopped once.
  std::sort(stopped.begin(), stopped.end());
  EXPECT_EQ(stopped, (std::vector<int32_t>{4, 5, 6}));
  EXPECT_TRUE(perf->dictBrokenEffect.empty());
}

}  // namespace
}  // namespace yarv::testing
