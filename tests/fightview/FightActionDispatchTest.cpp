// Playing the performance actions: immediate actions in one frame and the drain notice, effects
// deferred under a running cast and popped by kind and step, the enemy banner, unknown types.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Animation.h"
#include "entity/Entity.h"
#include "fight/FightClient.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

// Its type name is one the dispatcher has no handler for, which is all the unknown-type test needs
// from it.
class FPAMystery : public FightPerformanceAction {
 public:
  std::string GetActionType() const override { return "FPAMystery"; }
};

// Drives a real FightPerformance frame by frame and observes it through two hooks and two events.
// Units 0 and 1 are the players, unit 2 the enemy, so an action's index decides which team it
// touches.
class FightActionDispatchTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    Scheduler::Create(BootTransform());
    // The type name is the first argument after the receiver, hence args[1]. Replacing the method
    // also keeps the fight client out of the test, so a drain leaves only an entry in this list.
    hotfix::Bind("FightClient.OnOneActionEnd", [this](Values args) {
      drained.push_back(*args[1].Get<std::string>());
      return Value();
    });
    // A cast's stage stands as still playing until a test ends it.
    hotfix::Bind("FightPerformance.CastSkillAction", [](Values) { return Value(); });
    perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
    perf->AttackController(&client);
    perf->Rigister();
    // The same shared unit goes into its team and into sourceData, so a change made through an
    // index lookup can be read back through teamPlayer or teamEnemy.
    for (int32_t i = 0; i < 3; ++i) {
      auto u = std::make_shared<FightUnit>();
      u->index = i;
      u->life = 100;
      (i < 2 ? perf->teamPlayer : perf->teamEnemy).push_back(u);
      perf->sourceData.push_back(u);
    }
    // The handlers are kept as members because UnRegister needs the same handler again. They
    // capture this, so they must not stay registered beyond the fixture.
    damage = EventCenter::EventHandler::Lambda([this](Values v) { shown.push_back(*v[0].Get<int32_t>()); });
    power = EventCenter::EventHandler::Lambda([this](Values v) { powers.push_back(*v[0].Get<int32_t>()); });
    EventCenter::Instance()->Register(EEventKey::CSE_Fight_Damage, damage);
    EventCenter::Instance()->Register(EEventKey::CSE_Fight_Power, power);
  }
  // Unregisters before the base teardown, while the event centre and the vectors the handlers
  // write to still exist.
  void TearDown() override {
    EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Damage, damage);
    EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Power, power);
    AssetsTest::TearDown();
  }
  // showValue is the number the damage or power event carries, while curValue is the absolute
  // value the unit ends with. The tests make the two disagree on purpose to tell them apart.
  static PerformanceActionPtr Change(int32_t index, Attribute attribute, int32_t showValue, int32_t curValue) {
    auto a = std::make_shared<FPAChangeAttribute>();
    a->target = std::make_shared<FightPerformanceUnit>();
    a->target->index = index;
    a->attribute = attribute;
    a->showValue = showValue;
    a->curValue = curValue;
    return a;
  }
  static PerformanceActionPtr Cast(int32_t caster) {
    auto a = std::make_shared<FPACastSkill>();
    a->actionUnit = std::make_shared<FightPerformanceUnit>();
    a->actionUnit->index = caster;
    return a;
  }
  // Sends the pop notice that releases effects held under a cast: kind chooses one or all, steps
  // is how many numbers one effect is split into.
  void Pop(Value kind, int32_t steps) { EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_PopDamage, {kind, Value(steps)}); }
  void Frame(float dt = 0.1f) { Step(1, dt); }

  FightClient client;
  FightPerformance* perf = nullptr;
  std::vector<std::string> drained;
  std::vector<int32_t> shown, powers;
  EventCenter::EventHandler damage, power;
};

TEST_F(FightActionDispatchTest, ImmediateActionsGoInOneFrameAndTheDrainNoticeFollowsOnce) {
  // The values run from 99 down to 91, so a life of 91 afterwards shows that the nine changes were
  // applied in order and within one frame.
  for (int i = 0; i < 9; ++i) perf->OnReciveAction(Change(2, Attribute::Life, -1, 99 - i));
  perf->OnReciveAction(Change(0, Attribute::Power, 5, 55));
  Frame();
  EXPECT_EQ(shown.size(), 9u);
  EXPECT_EQ(perf->teamEnemy[0]->life, 91);
  EXPECT_EQ(perf->teamPlayer[0]->power, 55);
  // The notice is not sent in the frame that empties the queue but in the next one, and the third
  // frame shows that it is not repeated while the queue stays empty.
  EXPECT_TRUE(drained.empty());
  Frame();
  EXPECT_EQ(drained, std::vector<std::string>{"FPAChangeAttribute"});
  Frame();
  EXPECT_EQ(drained.size(), 1u);
}

TEST_F(FightActionDispatchTest, AnUnknownTypeIsDroppedAndTheNextPlaysInTheSameFrame) {
  auto mystery = std::make_shared<FPAMystery>();
  perf->OnReciveAction(mystery);
  perf->OnReciveAction(Change(2, Attribute::Life, -7, 93));
  Frame();
  const std::vector<std::string> errors = Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "action no deal fuction"), 1);
  // A dropped action is not marked as read, unlike one that was played. The -7 below shows that
  // dropping it did not cost the next action its frame.
  EXPECT_FALSE(mystery->ReadFlag());
  EXPECT_EQ(shown, std::vector<int32_t>{-7});
}

TEST_F(FightActionDispatchTest, EffectsUnderACastWaitForThePopsAndTheEnd) {
  perf->OnReciveAction(Cast(0));
  Frame();
  ASSERT_TRUE(perf->isPlayAnimation);
  // With the cast still playing, these become its children instead of entries in the queue: three
  // life changes and one power change, held until a pop or the end of the cast.
  for (auto& a : {Change(2, Attribute::Life, 10, 90), Change(2, Attribute::Life, 20, 70), Change(0, Attribute::Power, 4, 4),
                  Change(2, Attribute::Life, 30, 40)})
    perf->OnReciveAction(a);
  auto removal = std::make_shared<FPARemoveState>();
  perf->OnReciveAction(removal);  // only changes and added states become children
  // The single entry is the removal. The four changes went to the cast, so none of them is counted
  // here.
  EXPECT_EQ(perf->actionQueue.size(), 1u);
  Frame();
  EXPECT_TRUE(shown.empty());

  Pop(Value(1), 3);  // the timeline's "show one", 10 in three steps
  // Integer division gives 10 / 3 = 3 for each step and the remainder is not shown. Life still
  // lands on 90, the action's curValue, and not on 100 - 9 = 91.
  EXPECT_EQ(shown, (std::vector<int32_t>{3, 3, 3}));
  EXPECT_EQ(perf->teamEnemy[0]->life, 90);
  EXPECT_EQ(powers, std::vector<int32_t>{4});  // the power change comes with the first pop
  Pop(Value(FightPerformance::PopupType::Pop_One), 1);  // an actor's "show one" means the same
  EXPECT_EQ(shown.size(), 4u);
  // With one step the whole 20 is shown as a single number, so the fourth entry is the second
  // pending life change.
  EXPECT_EQ(shown.back(), 20);

  // Ending the cast flushes what no pop has released, here the 30, so that the unit still reaches
  // its final life of 40. It also frees the queue for the removal.
  perf->OnPlayEnd();
  EXPECT_EQ(shown.back(), 30);
  EXPECT_EQ(perf->teamEnemy[0]->life, 40);
  EXPECT_FALSE(perf->isPlayAnimation);
  Frame();
  EXPECT_TRUE(removal->ReadFlag());  // the queued removal played after the cast
}

TEST_F(FightActionDispatchTest, PopAllShowsEverythingPending) {
  perf->OnReciveAction(Cast(0));
  Frame();
  perf->OnReciveAction(Change(2, Attribute::Life, 1, 99));
  perf->OnReciveAction(Change(2, Attribute::Life, 2, 97));
  // Kind 0 releases all pending effects at once, each shown whole even though the step count is 0.
  Pop(Value(0), 0);
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2}));
  Pop(Value(7), 1);  // another kind is ignored
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(FightActionDispatchTest, AnActorsDamageEventsPopOneOrAll) {
  auto* human = GameMonoBehaviour::New<Game::Human>("hero");
  engine::AnimationEvent one;
  one.functionName = "HandleShowDamage";
  // One step, so the first hit is shown undivided as 1. The second event needs no parameter
  // because it releases the hits that are left.
  one.intParameter = 1;
  engine::AnimationEvent all;
  all.functionName = "HandleShowAllDamage";
  perf->OnReciveAction(Cast(0));
  Frame();
  for (int32_t d : {1, 2, 3}) perf->OnReciveAction(Change(2, Attribute::Life, d, 100 - d));
  ASSERT_GE(engine::AnimationEvents::Send(*human->Object(), one), 1);
  EXPECT_EQ(shown, std::vector<int32_t>{1});
  ASSERT_GE(engine::AnimationEvents::Send(*human->Object(), all), 1);
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(FightActionDispatchTest, TheEnemyBannerHoldsDuringTheFightAndForGoodAfterAResult) {
  perf->OnReciveAction(std::make_shared<FPANewAnemyRound>());
  Frame();
  EXPECT_TRUE(perf->isPlayAnimation);
  // The banner still holds 1.2 s after the frame that dealt it and has let go by 1.4 s. The
  // margins on both sides keep the test clear of frame rounding.
  Step(12, 0.1f);
  EXPECT_TRUE(perf->isPlayAnimation);
  Step(2, 0.1f);
  EXPECT_FALSE(perf->isPlayAnimation);

  auto result = std::make_shared<FPAFightResult>();
  result->fightResult = static_cast<int32_t>(FightResult::Win);
  perf->OnReciveAction(result);
  std::vector<Value> rounds;
  // The lambda refers to a local vector, so it has to be unregistered at the end of the test body.
  auto onRound = EventCenter::EventHandler::Lambda([&rounds](Values v) { rounds.assign(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::CSE_Fight_Round_Change, onRound);
  perf->OnReciveAction(std::make_shared<FPANewRound>());
  perf->OnReciveAction(std::make_shared<FPANewAnemyRound>());
  Frame();
  EXPECT_EQ(perf->_FightResult, FightResult::Win);
  EXPECT_TRUE(rounds.empty());  // no round change after the result
  // Three seconds is more than twice the normal banner time. After a result the banner keeps the
  // queue and no timer releases it.
  Step(30, 0.1f);
  EXPECT_TRUE(perf->isPlayAnimation);
  EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Round_Change, onRound);
}

TEST_F(FightActionDispatchTest, AResultWaitsForARunningGiantDeath) {
  // The same actions run twice and only curDeadGiant differs. Without a dying giant the result
  // lets the change behind it play in the same frame; with one it holds the queue and nothing is
  // shown.
  for (bool dying : {false, true}) {
    SCOPED_TRACE(dying);
    shown.clear();
    // Both passes share one performance, so what the previous pass left in the flag and in the
    // list has to be reset first.
    perf->isPlayAnimation = false;
    perf->curDeadGiant = engine::Ref<GiantBattleController>(
        dying ? E().CreateObject("giant")->AddComponent<GiantBattleController>() : nullptr);
    auto result = std::make_shared<FPAFightResult>();
    result->fightResult = static_cast<int32_t>(FightResult::Faild);
    perf->OnReciveAction(result);
    perf->OnReciveAction(Change(2, Attribute::Life, -1, 50));
    Frame();
    EXPECT_EQ(perf->_FightResult, FightResult::Faild);
    EXPECT_EQ(perf->isPlayAnimation, dying);
    EXPECT_EQ(shown.size(), dying ? 0u : 1u);
  }
}

}  // namespace
}  // namespace yarv::testing
