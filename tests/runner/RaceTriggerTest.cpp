// The race's trigger objects and releases with two runners in the physics world: props and
// their effects, the weapons' side checks and the shield, the AI steering hints on a seeded
// generator, the scene's TriggerTransmit, and a scripted run that repeats exactly.
#include <gtest/gtest.h>

#include <any>
#include <sstream>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/ObjectTemplate.h"
#include "frame/XLuaManager.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AiParkourTriggerRelease.h"
#include "runner/TriggerScripts.h"
#include "tests/runner/RacePhysicsFixture.h"

namespace yarv {
namespace {

using testing::RacePhysicsTest;
using State = ParkerObject::ParkourState;
using Type = TriggerObject::TriggerType;
using Pass = TriggerObject::PassTriggerType;

// Tests drive props through the same bus event for both sides, and its last argument picks the
// runner: true for the opponent, false for the player. One physics step lasts 0.02 s, so Steps(10)
// is 0.2 s. Runners head towards negative x, and lanes lie 10 apart on z.
class RaceTriggerTest : public RacePhysicsTest {
 protected:
  // The opponent holds no slots, so the slot argument is -1 and nothing has to be stored before
  // the event.
  void UseAi(Type prop) { Bus(EEventKey::AIParkourUseProp, {Value(prop), Value(int32_t{-1}), Value(true)}); }
  // Fills the slot first, because a player's use of an empty slot is ignored. The event alone
  // would therefore test nothing.
  void UsePlayer(Type prop, int32_t slot = 0) {
    ClinetAIParkourData::Instance()->mMyPropPos[slot] =
        ClinetAIParkourData::PropPos{static_cast<int32_t>(prop), "", true};
    Bus(EEventKey::AIParkourUseProp, {Value(prop), Value(slot), Value(false)});
  }
  // The live trigger objects of the scene made without a template.
  std::vector<engine::SceneObject*> Shots() {
    std::vector<engine::SceneObject*> out;
    // Each trigger object is found through its TriggerScripts relay. Inactive objects are left
    // out, so a shot that has been switched off counts as gone.
    for (auto* relay : E().FindObjectsOfType<TriggerScripts>())
      if (relay->Object()->ActiveInHierarchy()) out.push_back(relay->Object());
    return out;
  }
};

// Uses fall at 0 s and 3 s, and the effect lasts five seconds. Had the first timer survived, the
// speed would drop at 5 s and the check at 6 s would see 30. With the restart the end moves to 8
// s.
TEST_F(RaceTriggerTest, SpeedUpDuringAnotherKeepsTheSpeedAndRestartsTheTimer) {
  ParkerObject* ai = MakeRunner(true, 0, 0, 30);
  UseAi(Type::AddSpeed);
  EXPECT_EQ(ai->speed, 40);  // 30 + 10
  Seconds(3);
  UseAi(Type::AddSpeed);
  EXPECT_EQ(ai->speed, 40);
  // A second use must neither stack the bonus (30 + 10 + 10) nor add a second state entry, or the
  // one expiry would leave a remainder behind.
  EXPECT_EQ(ai->CountState(State::AddSpeed), 1);
  Seconds(3);  // 6 s: the first timer was cancelled
  EXPECT_EQ(ai->speed, 40);
  Seconds(2.2f);  // 8.2 s: five seconds after the second use
  EXPECT_EQ(ai->speed, 30);
  EXPECT_FALSE(ai->HasState(State::AddSpeed));
}

TEST_F(RaceTriggerTest, PlayerPropUseSpendsTheSlotAndAnEmptySlotDoesNothing) {
  ParkerObject* player = MakeRunner(false, 0, 0, 30);
  Bus(EEventKey::AIParkourUseProp, {Value(Type::AddSpeed), Value(int32_t{1}), Value(false)});  // empty slot
  EXPECT_EQ(player->speed, 30);
  Bus(EEventKey::AIParkourUseProp, {Value(Type::AddSpeed), Value(int32_t{7}), Value(false)});  // no such slot
  EXPECT_EQ(Count(EEventKey::AIParkourUsePropSuccess), 0);
  // Slot 1 was refused while empty a few lines above and works once filled, so the slot's content
  // decides and not its index. The success event carries the slot index.
  UsePlayer(Type::AddSpeed, 1);
  EXPECT_EQ(player->speed, 40);
  EXPECT_FALSE(ClinetAIParkourData::Instance()->mMyPropPos[1]->have);
  ASSERT_EQ(Count(EEventKey::AIParkourUsePropSuccess), 1);
  EXPECT_EQ(ArgsOf(EEventKey::AIParkourUsePropSuccess)[0][0].Get<int32_t>(), 1);
  // The slot is filled this time, so the Ready state is the only thing left that can hold the
  // shield back.
  player->EnterReadyState();  // no prop use while Ready
  UsePlayer(Type::ProtectionCover);
  EXPECT_FALSE(player->HasState(State::ProtectionCover));
}

// whoSet tells who laid the mine: 1 is the player, 2 the opponent and 0 the road. A runner is hit
// only by the other racer's mine, so the two runners need opposite results in the first two cases.
TEST_F(RaceTriggerTest, LaidMinesIgnoreTheirOwnSide) {
  struct Case {
    int32_t whoSet;
    Type type;
    bool playerHit, aiHit;
  };
  const Case cases[] = {
      {1, Type::MineBoom, false, true},
      {2, Type::MineBoom, true, false},
      {0, Type::MineBoom, false, false},  // placed by the road: reacts to no runner
      {0, Type::ChainGun, false, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.whoSet);
    // Events of earlier cases would otherwise be counted again below, where the count has to be 0
    // or 1 for this case alone.
    keys.clear();
    // Both runners stand on the mine's spot, so both touch it and only the side check can tell
    // them apart.
    ParkerObject* player = MakeRunner(false, x, 0);
    ParkerObject* ai = MakeRunner(true, x, 0);
    auto mine = MakeTrigger(c.type, {x, 1, 0}, c.whoSet);
    Steps(2);
    EXPECT_EQ(player->die, c.playerHit);
    EXPECT_EQ(ai->die, c.aiHit);
    EXPECT_EQ(ai->HasState(State::Slow), false);
    EXPECT_EQ(mine->mTrigger.get() == nullptr, c.playerHit || c.aiHit);  // a hit removes the mine
    EXPECT_EQ(Count(EEventKey::AIParkourEnemyEnter), c.aiHit ? 1 : 0);
    // The next case is built 100 units further on, out of reach of the runners and road mines this
    // one leaves in the scene.
    x -= 100;
  }
}

TEST_F(RaceTriggerTest, APlayersMineIsLaidWhereItStandsAndStunsOnlyTheOpponent) {
  ParkerObject* player = MakeRunner(false, 0, 0);
  UsePlayer(Type::Mine);
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0]->GetTransform()->Position().x, player->Center().x);
  // The player stands on its own mine for these steps, so there is contact and surviving it proves
  // the side check.
  Steps(3);
  EXPECT_FALSE(player->die);
  ParkerObject* ai = MakeRunner(true, 6, 0, 30);  // runs into it
  // 20 steps are 0.4 s. At speed 30 that would carry the opponent 12 units, from x = 6 to -6, so
  // it has to cross the mine at 0.
  Steps(20);
  EXPECT_TRUE(ai->die);
  EXPECT_TRUE(ai->HasState(State::Vertigo));
  ASSERT_EQ(Count(EEventKey::ChangeActor), 1);
  EXPECT_TRUE(IsRunner(ArgsOf(EEventKey::ChangeActor)[0][0], ai));
  EXPECT_TRUE(Shots().empty());
}

// The shield starts at 0 s and lasts 4 s. The first bomb is used at about 0.1 s and goes off
// inside that time; the second is used at about 4.2 s, after the shield has ended, and blinds.
// Changing any wait here can move a bomb across the shield's end.
TEST_F(RaceTriggerTest, AShieldBlocksAMineAChainGunShotAndAFlashBomb) {
  ParkerObject* player = MakeRunner(false, 0, 0);
  ParkerObject* ai = MakeRunner(true, -3, 0);
  UseAi(Type::ProtectionCover);
  ASSERT_TRUE(ai->HasState(State::ProtectionCover));
  // The last argument 1 makes this the player's mine. With 0 or 2 it would ignore the opponent
  // even without a shield, and the test would show nothing.
  auto mine = MakeTrigger(Type::MineBoom, {-3, 1, 0}, 1);
  Steps(2);
  EXPECT_FALSE(ai->die);
  EXPECT_EQ(mine->mTrigger.get(), nullptr);  // spent on the shield
  auto shot = MakeTrigger(Type::ChainGun, {-3, 2, 0}, 1);
  Steps(2);
  EXPECT_FALSE(ai->HasState(State::Slow));
  EXPECT_EQ(shot->mTrigger.get(), nullptr);
  UsePlayer(Type::Flashbomb);
  // While a bomb is pending it is listed with both runners, the user included. Both lists must be
  // empty again once it has gone off, even when the shield blocked it.
  EXPECT_EQ(player->propFromAIlist.size(), 1u);
  EXPECT_EQ(ai->propFromAIlist.size(), 1u);
  Seconds(2.1f);
  EXPECT_FALSE(ai->HasState(State::Blindness));
  EXPECT_EQ(ai->mProbability, 0);
  EXPECT_TRUE(player->propFromAIlist.empty());
  EXPECT_TRUE(ai->propFromAIlist.empty());
  Seconds(2);  // the shield runs out after attribute 5 (4 s)
  EXPECT_FALSE(ai->HasState(State::ProtectionCover));
  UsePlayer(Type::Flashbomb);
  Seconds(2.1f);
  EXPECT_TRUE(ai->HasState(State::Blindness));
  // Blindness sets a penalty that is taken off the probability of steering hints, so a blinded
  // opponent misses more of them. It must return to 0 when the blindness ends.
  EXPECT_EQ(ai->mProbability, 5000);
  // The count covers the whole test: the mine, the shot and the first bomb, all blocked by the
  // shield, must not have raised this event. Only the second bomb did.
  EXPECT_EQ(Count(EEventKey::AIParkourEnemyEnter), 1);
  EXPECT_FALSE(player->HasState(State::Blindness));  // its own racer's bomb
  Seconds(3.1f);                                     // attribute 6
  EXPECT_FALSE(ai->HasState(State::Blindness));
  EXPECT_EQ(ai->mProbability, 0);
}

TEST_F(RaceTriggerTest, TheOpponentsFlashBombFlashesThePlayersScreenOnce) {
  ParkerObject* player = MakeRunner(false, 0, 0);
  MakeRunner(true, 0, -10);
  UseAi(Type::Flashbomb);
  // The warning is posted at the use itself, about two seconds before the bomb takes effect.
  ASSERT_EQ(Count(EEventKey::AIParkourPropWarning), 1);
  Seconds(2.1f);
  EXPECT_TRUE(player->HasState(State::Blindness));
  EXPECT_EQ(Count(EEventKey::AIParkourShowFlashBoom), 1);
  Seconds(3.1f);
  EXPECT_FALSE(player->HasState(State::Blindness));
  // Still one: the end of the blindness must not raise the flash event a second time.
  EXPECT_EQ(Count(EEventKey::AIParkourShowFlashBoom), 1);
}

TEST_F(RaceTriggerTest, AChainGunShotFliesForwardSlowsOnceAndVanishesAfterThreeSeconds) {
  ParkerObject* player = MakeRunner(false, 0, 0);
  UsePlayer(Type::ChainGun);
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  engine::SceneObject* shot = shots[0];
  EXPECT_FLOAT_EQ(shot->GetTransform()->Position().y, player->Center().y + 2);
  Steps(10);
  // The shot flies at 60 per second and 10 steps are 0.2 s, which gives 12 units. The sign is
  // negative because the runner faces negative x.
  EXPECT_NEAR(shot->GetTransform()->Position().x, -60 * 0.2f, 1e-3);  // attribute 8 along the runner's forward
  Seconds(3);
  EXPECT_TRUE(Shots().empty());

  // A shot that reaches the opponent slows it by attribute 10 for attribute 11 seconds, once.
  ParkerObject* ai = MakeRunner(true, -20, 0, 30);
  UsePlayer(Type::ChainGun);
  // The shot gains 60 - 30 = 30 units per second on the opponent, so a gap of 20 closes in about
  // 0.67 s. The 40 steps give it 0.8 s, well before the shot's three seconds are over.
  Steps(40);
  EXPECT_TRUE(ai->HasState(State::Slow));
  EXPECT_EQ(ai->speed, 18);
  EXPECT_EQ(Count(EEventKey::AIParkourEnemyEnter), 1);
  // This shot is placed right on the slowed opponent. It is used up like the first, yet the speed
  // stays at 18, so the later recovery brings back exactly 30.
  auto again = MakeTrigger(Type::ChainGun, ai->Center() + engine::Vec3{0, 2, 0}, 1);
  Steps(2);
  EXPECT_EQ(again->mTrigger.get(), nullptr);
  EXPECT_EQ(ai->speed, 18);  // already slowed: no second slow
  Seconds(2.1f);
  EXPECT_FALSE(ai->HasState(State::Slow));
  EXPECT_EQ(ai->speed, 30);
}

TEST_F(RaceTriggerTest, TheAiUsesAPropBeforeItsPickUpIsAnnounced) {
  ParkerObject* player = MakeRunner(false, 0, 0);
  ParkerObject* ai = MakeRunner(true, -50, 0);
  // The two pick-ups lie 50 units apart, so each runner touches only its own and the event order
  // can be traced to one runner at a time.
  MakeTrigger(Type::AddSpeed, {0, 1, 0});
  MakeTrigger(Type::AddSpeed, {-50, 1, 0});
  Steps(2);
  // Exactly three events: one for the player, whose prop waits in a slot, and two for the
  // opponent, which uses its prop during the pick-up.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], EEventKey::AIParkourGetProp);  // the player's: only the pick-up
  EXPECT_TRUE(IsRunner(ArgsOf(EEventKey::AIParkourGetProp)[0][1], player));
  EXPECT_EQ(keys[1], EEventKey::AIParkourUseProp);
  EXPECT_EQ(keys[2], EEventKey::AIParkourGetProp);
  EXPECT_TRUE(IsRunner(ArgsOf(EEventKey::AIParkourGetProp)[1][1], ai));
  EXPECT_EQ(ai->speed, 40);  // used at once
  EXPECT_TRUE(Shots().empty());
}

TEST_F(RaceTriggerTest, TheRandomPropAsksTheScriptWithTheRunnersRank) {
  ParkerObject* ai = MakeRunner(true, 0, 0);
  // The hook is static and captures a runner of this test, so it is reset to null below. Left in
  // place, it would carry a stale pointer into later tests.
  AiParkourTriggerReleaseSet::RankOf() = [ai](engine::SceneObject* obj) { return obj == ai->Object() ? 1 : 2; };
  MakeTrigger(Type::RandomProp, {0, 1, 0});
  Steps(2);
  AiParkourTriggerReleaseSet::RankOf() = nullptr;
  EXPECT_EQ(XLuaManager::Instance()->GlobalTable().TryGet<int32_t>("rankSeen"), 1);
  ASSERT_EQ(Count(EEventKey::AIParkourGetProp), 1);
  // The event names the prop the script chose, not RandomProp, so listeners see only the resolved
  // type.
  EXPECT_EQ(ArgsOf(EEventKey::AIParkourGetProp)[0][0].Get<Type>(), Type::Mine);
  EXPECT_EQ(Shots().size(), 1u);  // the AI laid the mine at once
}

// The chance is the hint's probability less the runner's penalty, out of 10000. 10000 - 5000
// leaves one half, about 200 of 400 draws, and the range 160 to 240 allows for the spread. 5000 -
// 5000 leaves nothing. StraightPass and None ask for no turn, so they do not fire even at 10000.
TEST_F(RaceTriggerTest, SteeringHintsFireByProbabilityLessTheBlindnessPenalty) {
  struct Case {
    Pass pass;
    int32_t probability;
    float penalty;
    int lo, hi;  // fires out of 400 draws
  };
  const Case cases[] = {
      {Pass::TurnRight, 10000, 0, 400, 400}, {Pass::TurnRight, 10000, 5000, 160, 240},
      {Pass::TurnRight, 5000, 5000, 0, 0},   {Pass::StraightPass, 10000, 0, 0, 0},
      {Pass::None, 10000, 0, 0, 0},
  };
  ParkerObject* ai = MakeRunner(true, 0, 0);
  ParkerObject* player = MakeRunner(false, 0, 10);
  int fired = 0;
  // The bound function runs in place of the real jump, so calls can be counted while the runner's
  // state stays the same through all 400 draws.
  hotfix::Bind("ParkerObject.OnAIJump", [&fired](Values) {
    ++fired;
    return Value();
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pass));
    // Seeding per case keeps each count repeatable and independent of the order of the cases.
    rng.Seed(11);
    fired = 0;
    ai->mProbability = c.penalty;
    // The hint stands far from both runners, so the physics world adds no contacts of its own to
    // the ones made by hand below.
    auto hint = MakeTrigger(Type::None, {-500, 0, 0});
    hint->mInitData.mPassTriggerType = c.pass;
    hint->mInitData.mProbability = c.probability;
    auto* collider = ai->Object()->GetComponent<engine::Collider>();
    for (int i = 0; i < 400; ++i) hint->OnContactEnter(collider);
    EXPECT_GE(fired, c.lo);
    EXPECT_LE(fired, c.hi);
    fired = 0;
    hint->OnContactEnter(player->Object()->GetComponent<engine::Collider>());  // the player's runner: never steered
    EXPECT_EQ(fired, 0);
    hint->UnInit();
    hint->UnInit();  // safe twice
  }
}

// One hint causes two lane changes, z from -10 to 0 and then to 10. The second waits in doubleJump
// until the end of the first jump is reported through HandlerEvent.
TEST_F(RaceTriggerTest, AHintMakesTheAiChangeLanesTwiceForADoubleTurn) {
  ParkerObject* ai = MakeRunner(true, 0, -10, 30);
  auto hint = MakeTrigger(Type::None, {-3, 1, -10}, 0, {});
  hint->mInitData.mPassTriggerType = Pass::TurnRightRight;
  hint->mInitData.mProbability = 10000;
  // 6 steps at speed 30 cover 3.6 units, enough to reach the hint at x = -3 and begin the first
  // change.
  Steps(6);
  EXPECT_TRUE(ai->HasState(State::MoveRight));
  EXPECT_EQ(ai->doubleJump, "right");
  Steps(13);
  EXPECT_EQ(ai->Center().z, 0.0f);
  ai->HandlerEvent("endParkourJumpR");
  Steps(13);
  EXPECT_EQ(ai->Center().z, 10.0f);
}

TEST_F(RaceTriggerTest, ABodyThatIsNoRunnerIsRecordedAndNothingElseHappens) {
  auto t = MakeTrigger(Type::Stone, {-100, 1, 0});
  auto* rock = E().CreateObject("rock");
  rock->GetTransform()->SetPosition({-100, 1, 0});
  rock->AddComponent<engine::Collider>();
  Steps(1);
  // The collider is recorded before it is known to be a runner, so code that reads the list must
  // expect entries without one.
  ASSERT_FALSE(t->mCacheData.mCurCollider.empty());
  EXPECT_EQ(t->mCacheData.collidedParkerObject.get(), nullptr);
  EXPECT_TRUE(keys.empty());
  t->ChangeActor();  // the oldest collider is no runner: ChangeActor without one
  EXPECT_EQ(Count(EEventKey::ChangeActor), 1);
}

TEST_F(RaceTriggerTest, TriggerTransmitPostsItsEntriesInOrderAfterItsEnterEvent) {
  auto* obj = E().CreateObject("gate");
  obj->GetTransform()->SetPosition({-200, 1, 0});
  auto* box = obj->AddComponent<engine::Collider>();
  box->isTrigger = true;
  auto* transmit = obj->AddComponent<TriggerTransmit>();
  std::vector<std::string> order;
  transmit->enterEvent = std::make_shared<ParkourEvent>();
  transmit->enterEvent->Add(ParkourEvent::Handler::Lambda([&](engine::SceneObject* o) {
    order.push_back("enter " + o->Name());
    // Clearing the record here proves the order: any key posted before the enter event would be
    // lost and missing from the check below.
    keys.clear();
  }));
  transmit->stayEvent = std::make_shared<ParkourEvent>();
  int stays = 0;
  transmit->stayEvent->Add(ParkourEvent::Handler::Lambda([&](engine::SceneObject*) { ++stays; }));
  // The entries cover a key given by name, an empty entry, a key given as a number and a name that
  // is not a key. The last is logged as an error and does not stop the others.
  for (const char* key : {"CSE_EVENT_TEST", "", "3", "CSE_Evnet_Test"}) {
    if (!*key) {
      transmit->onContactEnterEvents.emplace_back();  // an empty entry is skipped
      continue;
    }
    auto e = std::make_shared<TriggerTransmit::TriggerCommonEvent>();
    e->eventKey = key;
    transmit->onContactEnterEvents.push_back(e);
  }
  auto* mover = E().CreateObject("mover");
  mover->GetTransform()->SetPosition({-200, 1, 0});
  mover->AddComponent<engine::Collider>();
  Steps(3);
  EXPECT_EQ(order, (std::vector<std::string>{"enter gate"}));
  EXPECT_EQ(keys, (std::vector<EEventKey>{EEventKey::CSE_EVENT_TEST, EEventKey::CSE_MovieEnd}));  // "3" is CSE_MovieEnd
  ASSERT_EQ(ArgsOf(EEventKey::CSE_EVENT_TEST)[0].size(), 2u);
  EXPECT_TRUE(ArgsOf(EEventKey::CSE_EVENT_TEST)[0][1].Get<engine::Ref<engine::SceneObject>>()->get() == mover);
  // Of the three steps the first raises the enter event and the other two raise stay.
  EXPECT_EQ(stays, 2);
  auto misspelt = [&] {
    int n = 0;
    for (const auto& line : Errors()) n += line.find("CSE_Evnet_Test") != std::string::npos;
    return n;
  };
  EXPECT_EQ(misspelt(), 1);
  mover->GetTransform()->SetPosition({-300, 1, 0});
  Steps(1);  // leaving posts nothing
  EXPECT_EQ(keys.size(), 2u);
  mover->GetTransform()->SetPosition({-200, 1, 0});
  Steps(1);  // entering again: the enter event (which clears the record), then the two posts
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(keys, (std::vector<EEventKey>{EEventKey::CSE_EVENT_TEST, EEventKey::CSE_MovieEnd}));
  EXPECT_EQ(misspelt(), 1);  // parsed once: silent after the first contact
}

// A receiver of component messages that notes each one with the object it carries.
class MessageLog : public GameMonoBehaviour, public engine::MessageReceiver {
 public:
  std::vector<std::string> heard;
  bool OnMessage(const std::string&, const std::string&) override { return false; }
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // payload or a null object is noted as "?" and shows up in the comparison.
  bool OnObjectMessage(const std::string& method, const std::any& value) override {
    const auto* o = std::any_cast<engine::SceneObject*>(&value);
    heard.push_back(method + " " + (o && *o ? (*o)->Name() : std::string("?")));
    return true;
  }
};

// The same transmitter as a scene authors it: its enter event's listener and its keys come from
// the template; the exit event it leaves unset raises nothing.
TEST_F(RaceTriggerTest, TriggerTransmitTakesItsEventsAndKeysFromItsTemplate) {
  std::string error;
  // The keys stand in the opposite order to the test above, which shows that posts follow the list
  // and not the numbers of the keys. The null between them keeps its place in the list but posts
  // nothing.
  auto tpl = engine::ObjectTemplate::FromJson("gate", R"({"name": "gate", "position": [-200, 1, 0],
      "components": [{"type": "Collider", "fields": {"isTrigger": true}},
                     {"type": "TriggerTransmit",
                      "fields": {"enterEvent": {"listeners": [{"target": {"object": "Lamp"}, "message": "Lit"}]},
                                 "exitEvent": null,
                                 "onContactEnterEvents": [{"eventKey": "3"}, null, {"eventKey": "CSE_EVENT_TEST"}]}}],
      "children": [{"name": "Lamp"}]})", error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* gate = engine::Instantiate(*tpl);
  ASSERT_TRUE(gate);
  auto* transmit = gate->GetComponent<TriggerTransmit>();
  ASSERT_TRUE(transmit && transmit->enterEvent);
  EXPECT_FALSE(transmit->exitEvent);
  ASSERT_EQ(transmit->onContactEnterEvents.size(), 3u);
  EXPECT_FALSE(transmit->onContactEnterEvents[1]);
  // The receiver is added after the template was instantiated, so the listener has to look for
  // receivers when the event is raised. The message carries the gate, not the body that entered.
  auto* lamp = gate->GetTransform()->Find("Lamp")->Object()->AddComponent<MessageLog>();
  auto* mover = E().CreateObject("mover");
  mover->GetTransform()->SetPosition({-200, 1, 0});
  mover->AddComponent<engine::Collider>();
  Steps(2);
  EXPECT_EQ(lamp->heard, (std::vector<std::string>{"Lit " + gate->Name()}));
  EXPECT_EQ(keys, (std::vector<EEventKey>{EEventKey::CSE_MovieEnd, EEventKey::CSE_EVENT_TEST}));
  mover->GetTransform()->SetPosition({-300, 1, 0});
  Steps(1);
  EXPECT_EQ(lamp->heard.size(), 1u) << "leaving raises no enter event";
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(RaceTriggerTest, TriggerScriptsRelayInOrderAndIgnoreContactsWithoutDelegates) {
  auto* obj = E().CreateObject("relay");
  obj->GetTransform()->SetPosition({-400, 1, 0});
  obj->AddComponent<engine::Collider>()->isTrigger = true;
  auto* relay = obj->AddComponent<TriggerScripts>();
  auto* mover = E().CreateObject("mover");
  mover->GetTransform()->SetPosition({-400, 1, 0});
  mover->AddComponent<engine::Collider>();
  Steps(1);  // no delegates: nothing
  std::vector<std::string> seen;
  auto first = TriggerScripts::TriggerEventDelegate::Lambda([&](engine::Collider*) { seen.push_back("a"); });
  auto second = TriggerScripts::TriggerEventDelegate::Lambda([&](engine::Collider*) { seen.push_back("b"); });
  relay->ContactStayEvent.Add(first);
  relay->ContactStayEvent.Add(second);
  relay->ContactExitEvent.Remove(first);  // never added: nothing changes
  Steps(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  // Leaving and entering through their events; removed delegates no longer run.
  relay->ContactStayEvent.Remove(first);
  relay->ContactStayEvent.Remove(second);
  // The delegates change roles: "a" now marks leaving and "b" entering. The same expected list
  // therefore means exit first, then enter.
  relay->ContactExitEvent.Add(first);
  relay->ContactEnterEvent.Add(second);
  seen.clear();
  mover->GetTransform()->SetPosition({-500, 1, 0});
  Steps(1);
  mover->GetTransform()->SetPosition({-400, 1, 0});
  Steps(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  // An event's add and remove are script slots under the event's name.
  int bound = 0;
  // While a script is bound to the slot, the event's own add or remove does not run. Each list
  // keeps the one delegate it had, although both calls below were made.
  hotfix::Bind("TriggerScripts.add_ContactEnterEvent", [&](Values) {
    ++bound;
    return Value();
  });
  hotfix::Bind("TriggerScripts.remove_ContactExitEvent", [&](Values) {
    ++bound;
    return Value();
  });
  relay->ContactEnterEvent.Add(first);
  relay->ContactExitEvent.Remove(first);
  // Both bindings are dropped before the counts are read, so later adds and removes reach the real
  // bodies again.
  hotfix::ClearAll();
  EXPECT_EQ(bound, 2);
  EXPECT_EQ(relay->ContactEnter.Count(), 1u) << "the scripts' bodies ran instead";
  EXPECT_EQ(relay->ContactExit.Count(), 1u);
  auto* move = obj->AddComponent<TriggerObjectTransformChange>();
  Steps(2);  // speed 0: stays put
  EXPECT_FLOAT_EQ(obj->GetTransform()->Position().x, -400);
  move->SetMoveSpeed(10);
  move->SetMoveDir({1, 0, 0});
  // 5 steps are 0.1 s, so speed 10 along positive x moves the object one unit, from -400 to -399.
  Steps(5);
  EXPECT_NEAR(obj->GetTransform()->Position().x, -399, 1e-4);
}

TEST_F(RaceTriggerTest, AScriptedTwoRunnerRaceRepeatsExactlyWithOneSeed) {
  // A road of hints, stones, speed-ups and a finish; the player changes lanes on a schedule.
  const auto run = [this] {
    // Both runs must start from the same state. A different generator state would change which
    // hints fire, and a game-over flag left by the first run would stop the second before its
    // first step.
    rng.Seed(2024);
    Race()->isGameOver = false;
    keys.clear();
    std::vector<std::shared_ptr<TriggerObject>> road;
    // Hints stand every 16 units from x = -20 to -324, cycling through the lanes -10, 0 and 10.
    // Each is followed 8 units later by an object in the mirrored lane: a speed-up for i = 3, 7,
    // 11, 15 and 19, otherwise a stone.
    for (int i = 0; i < 20; ++i) {
      const float x = -20.0f - 16.0f * static_cast<float>(i);
      const float lane = static_cast<float>((i % 3) - 1) * 10;
      auto hint = MakeTrigger(Type::None, {x, 1, lane}, 0, {});
      hint->mInitData.mPassTriggerType = (i % 2) ? Pass::TurnLeft : Pass::TurnRight;
      hint->mInitData.mProbability = 6000;
      road.push_back(hint);
      road.push_back(MakeTrigger(i % 4 == 3 ? Type::AddSpeed : Type::Stone, {x - 8, 1, -lane}));
    }
    road.push_back(MakeTrigger(Type::End, {-330, 0, 0}));
    ParkerObject* player = MakeRunner(false, 0, 0, 30);
    ParkerObject* ai = MakeRunner(true, 0, -10, 32);
    std::ostringstream out;
    // The cap of 800 steps is 16 s. Undisturbed, the player at speed 30 needs about 11 s for the
    // 330 units to the finish, and the rest is room for delays.
    for (int step = 0; step < 800 && !Race()->isGameOver; ++step) {
      // The player jumps every 40 steps, right at 20, 100, 180 and left at 60, 140, 220. With each
      // jump the end of the opposite one, started 40 steps earlier, is reported.
      if (step % 40 == 20) {
        Bus(EEventKey::AIParkourJump, {Value(step % 80 == 20 ? "right" : "left")});
        player->HandlerEvent(step % 80 == 20 ? "endParkourJumpL" : "endParkourJumpR");
      }
      // The end of a jump is reported by hand for both sides every 13 steps, or 0.26 s, so that a
      // lane change the opponent has begun can be completed.
      if (step % 13 == 0) ai->HandlerEvent("endParkourJumpL"), ai->HandlerEvent("endParkourJumpR");
      Steps(1);
      // Positions are written with the stream's default six significant digits, so the two runs
      // are compared at that precision, step by step.
      out << step << ':' << ai->Center().x << ',' << ai->Center().z << ',' << player->Center().x << ','
          << player->Center().z << ';';
    }
    out << "events:";
    for (EEventKey k : keys) out << ' ' << static_cast<int>(k);
    // The road and both runners are removed and the world is stepped once, because the second run
    // builds the same things in the same places and leftovers would add contacts.
    for (auto& r : road) r->UnInit();
    E().Destroy(player->Object());
    E().Destroy(ai->Object());
    Steps(1);
    return out.str();
  };
  const std::string first = run();
  const std::string second = run();
  EXPECT_EQ(first, second);
  const std::string events = first.substr(first.find("events:"));
  // A single event with a three-digit number gives a text of exactly the compared length, so no
  // event, or just one like that, fails. Without this check two runs in which nothing happened
  // would also be equal.
  EXPECT_GT(events.size(), std::string("events: 618").size()) << events;  // contacts happened
}

}  // namespace
}  // namespace yarv
