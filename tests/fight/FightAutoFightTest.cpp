// The auto-fight manager on a fake presentation: one decision on the frame after Execute, the
// ready-to-fight choice (pick, then the first ready power skill of the current player, else an
// attack), the execute choice, and the states in which a decision sends nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/fight/FightClientFixture.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using StateType = FightClientAutoFightManager::FightStateType;

// The requests an auto-fight decision can send. The recorder is given just these, so other traffic
// on the bus does not disturb the exact comparisons below.
const std::vector<EEventKey> kRequests = {EEventKey::CSE_FromUI_ClickAttackTarget, EEventKey::NotifyUINormalAttackEvent,
                                          EEventKey::CSE_FromUI_ClickOtherGorun, EEventKey::NotifyUICastSkillEvent};

class FightAutoFightTest : public FightClientTest {
 protected:
  // A hero whose power equals its maximum counts as ready to cast its power skill.
  void FullPower(FightUnit& u) { u.power = u.maxPower; }
  // Switches auto fight on as the panel does; the decision runs one frame later.
  void SwitchOn() { EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)}); }
};

// Each case runs a whole fight start of its own. The decision first picks a target and then sends
// one more request, a cast or an attack.
TEST_F(FightAutoFightTest, ReadyToFightPicksTheFirstLivingEnemyThenTheFirstReadyPowerSkillOfTheCurrentPlayerElseAttacks) {
  struct Case {
    const char* name;
    std::vector<int32_t> fullPower;  // hero slots
    int32_t deadEnemySlot;           // -1: none
    int32_t caster;                  // hero slot expected to cast, -1: an attack
  };
  const Case cases[] = {
      {"no power: attack", {}, -1, -1},
      {"another player's hero is skipped", {1, 2}, -1, 2},
      {"first ready in team order", {0, 2}, -1, 0},
      {"a dead first enemy is passed over", {}, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Hero slots 0 and 2 belong to the current player "me" and slot 1 to another player. With
    // slots 1 and 2 at full power, the cast must therefore come from slot 2.
    Start({{1, "me"}, {2, "other"}, {3, "me"}});
    for (int32_t slot : c.fullPower) FullPower(Hero(slot));
    if (c.deadEnemySlot >= 0) session->core->deadList.push_back(Enemy(c.deadEnemySlot).index);
    // The session's answers; the engine's own casting is tested with the session.
    int attacks = 0;
    // Stands in for the session's answer. Returning true accepts the request, which lets the
    // manager move on to its next state.
    hotfix::Bind("FightServe.OnUIAttackTarget", [&](Values) -> Value {
      ++attacks;
      return true;
    });
    std::vector<int32_t> released;
    hotfix::Bind("FightServe.OnUICastSkill", [&](Values a) -> Value {
      // The hero's index is the second argument. If it cannot be read as a number, -1 is noted and
      // the comparison below fails.
      released.push_back(ValueCast<int32_t>(a[1]).value_or(-1));
      return true;
    });
    // With enemy slot 0 on the dead list, the pick has to fall on slot 1.
    const FightUnit& target = Enemy(c.deadEnemySlot == 0 ? 1 : 0);
    Client().ForceToSetAuthFightStateAtReadytoFight();
    // The recorder starts before the switch, so it would also catch a request sent too early,
    // within the same call.
    BusRecorder bus(kRequests);
    SwitchOn();
    EXPECT_THAT(bus.sent, IsEmpty()) << "decides on a later frame only";
    Frames(2);
    const std::string pick = "CSE_FromUI_ClickOtherGorun " + std::to_string(target.groupIndex) + " " + std::to_string(target.index);
    if (c.caster >= 0) {
      // The order matters: the target is picked before the skill is cast, and no attack follows an
      // accepted cast.
      EXPECT_THAT(bus.sent, ElementsAre(pick, "NotifyUICastSkillEvent " + std::to_string(Hero(c.caster).index)));
      EXPECT_THAT(released, ElementsAre(Hero(c.caster).index));
      EXPECT_EQ(Manager()._FightStateType, StateType::FST_ImplementSkill);
    } else {
      EXPECT_THAT(bus.sent, ElementsAre(pick, "CSE_FromUI_ClickAttackTarget"));
      EXPECT_EQ(attacks, 1);
      EXPECT_EQ(Manager()._FightStateType, StateType::FST_Fighting);
      EXPECT_TRUE(Client().mHadNormalAttackGiant);
    }
    // Waits further frames to see that the decision does not repeat while auto fight is still on.
    Frames(3);
    EXPECT_EQ(bus.sent.size(), 2u) << "one decision per Execute";
    // The bound functions refer to locals of this loop round, so they are removed before those
    // locals go out of scope.
    hotfix::Clear("FightServe.OnUICastSkill");
    hotfix::Clear("FightServe.OnUIAttackTarget");
    // Ends the session before the next case starts its own.
    session.reset();
  }
}

TEST_F(FightAutoFightTest, ARefusedReleaseAttacksInstead) {
  Start();
  FullPower(Hero(0));
  int attacks = 0;
  hotfix::Bind("FightServe.OnUIAttackTarget", [&](Values) -> Value {
    ++attacks;
    return true;
  });
  // Returning false refuses the cast. The manager then falls back to an attack within the same
  // decision, so three requests are seen: the pick, the refused cast and the attack.
  hotfix::Bind("FightServe.OnUICastSkill", [](Values) -> Value { return false; });
  Client().ForceToSetAuthFightStateAtReadytoFight();
  BusRecorder bus(kRequests);
  SwitchOn();
  Frames(2);
  // Stops here if the number is wrong, because the lines below read entries 1 and 2.
  ASSERT_EQ(bus.sent.size(), 3u);
  EXPECT_EQ(bus.sent[1], "NotifyUICastSkillEvent " + std::to_string(Hero(0).index));
  EXPECT_EQ(bus.sent[2], "CSE_FromUI_ClickAttackTarget");
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(Manager()._FightStateType, StateType::FST_Fighting);
  hotfix::Clear("FightServe.OnUICastSkill");
  hotfix::Clear("FightServe.OnUIAttackTarget");
}

TEST_F(FightAutoFightTest, ADecisionSendsNothingOutsideReadyToFightWithoutAPlayerOrWithAutoFightOff) {
  struct Case {
    const char* name;
    StateType state;
    bool autoOn;
    bool clearPlayer;
  };
  const Case cases[] = {
      {"teammate round", StateType::FST_TeammateRound, true, false},
      {"fighting", StateType::FST_Fighting, true, false},
      {"unknown", StateType::FST_Unkown, true, false},
      {"auto fight off", StateType::FST_ReadyToFight, false, false},
      {"no current player", StateType::FST_ReadyToFight, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // A hero is ready to cast in every case, so silence must come from the case's own condition
    // and not from having nothing to do.
    FullPower(Hero(0));
    Manager()._FightStateType = c.state;
    if (c.clearPlayer) Manager().set_CurrentConsolePlayerUUID("");
    Global::SetmAutoFightState(c.autoOn);
    BusRecorder bus(kRequests);
    Manager().Execute();
    // A decision would run on the frame after Execute, so three frames are enough for one to show
    // up.
    Frames(3);
    EXPECT_THAT(bus.sent, IsEmpty());
    session.reset();
  }
}

TEST_F(FightAutoFightTest, TheCurrentPlayerComesFromTheNewPlayerTurn) {
  Start({{1, "me"}, {2, "me"}, {3, "me"}});
  EXPECT_EQ(Manager()._CurrentConsolePlayerUUID, "me");
  // Starting a fight does not by itself lead to the ready state, which is why the tests above
  // force it before they expect a decision.
  EXPECT_EQ(Manager()._FightStateType, StateType::FST_Unkown) << "a player turn with the authority";
}

// In the execute state the choice depends on who has acted, not on power. The last two cases both
// expect slot 1, once as the trigger hero and once as the first living hero after the dead slot 0.
TEST_F(FightAutoFightTest, ExecuteAttacksWhileAHeroHasNotActedElseNormalAttacksWithALivingHero) {
  struct Case {
    const char* name;
    std::vector<int32_t> acted;  // hero slots
    int32_t deadSlot;            // -1: none
    int32_t triggerSlot;
    std::string expected;  // "attack", or the slot of the hero that attacks
  };
  const Case cases[] = {
      {"a hero has not acted", {0, 1}, -1, 0, "attack"},
      {"all acted: the trigger hero", {0, 1, 2}, -1, 1, "1"},
      {"all acted, trigger dead: the first living", {0, 1, 2}, 0, 0, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    for (int32_t slot : c.acted) Hero(slot).isActionCompleted = true;
    if (c.deadSlot >= 0) session->core->deadList.push_back(Hero(c.deadSlot).index);
    Global::SetmAutoFightState(true);
    // The execute state and its trigger hero have to be set before Execute, since the decision
    // that reads them runs a frame later.
    Manager().set_IsExecuteState(true);
    Manager().set_ExecuteTriggerHeroIndex(Hero(c.triggerSlot).index);
    BusRecorder bus(kRequests);
    Manager().Execute();
    Frames(2);
    // An attack request carries no hero, while a normal attack names the hero by its index.
    if (c.expected == "attack") {
      EXPECT_THAT(bus.sent, ElementsAre("CSE_FromUI_ClickAttackTarget"));
    } else {
      EXPECT_THAT(bus.sent, ElementsAre("NotifyUINormalAttackEvent " + std::to_string(Hero(std::stoi(c.expected)).index)));
    }
    session.reset();
  }
}

TEST_F(FightAutoFightTest, ADecisionQueuedBeforeTheClientGoesDoesNothing) {
  Start();
  Global::SetmAutoFightState(true);
  Client().ForceToSetAuthFightStateAtReadytoFight();
  BusRecorder bus(kRequests);
  Manager().Execute();
  // The session goes while the decision is still waiting. The frames that follow must drop it
  // without reaching for the client that is gone.
  session.reset();
  Frames(3);
  EXPECT_THAT(bus.sent, IsEmpty());
}

}  // namespace
}  // namespace yarv::testing
