// The fight client's request handlers and camera callbacks on a fake presentation: going back to
// the stage, entering the execute state, the stun refusal, screen taps cast at giant bodies,
// payloads that are short, mistyped or name no unit, and the script exposure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Physics.h"
#include "fight/FightClientSlots.h"
#include "ui/FightUI.h"
#include "tests/fight/FightClientFixture.h"

namespace yarv::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using StateType = FightClientAutoFightManager::FightStateType;

// Drives a fight client by raising its request events and by calling BackToStage and
// OnOneActionEnd directly, then checks the selected target and group, the manager's state, the
// camera calls kept by the fake view and the events on the bus in their order. A BusRecorder is
// made only after the session has started, so the events of the opening are left out. It also
// hears what the test itself sends, so tests that raise one of the request keys listed here record
// kNotifications instead. Hot-fix slots stand in for session methods where just the hand-over
// matters. Tests that run several cases build a new session for each.
const std::vector<EEventKey> kSent = {EEventKey::CSE_Fight_ChangeState,        EEventKey::CSE_Fight_LockGiant,
                                      EEventKey::CSE_FromUI_ClickOtherGorun,   EEventKey::CSE_FromUI_ClickAttackTarget,
                                      EEventKey::NotifyUICastSkillEvent,       EEventKey::NotifyUINormalAttackEvent,
                                      EEventKey::Fight_GoExecuteState,         EEventKey::Fight_ExecuteOver,
                                      EEventKey::GuideWaitForNotification};

// What the client announces, without the requests it answers.
const std::vector<EEventKey> kNotifications = {EEventKey::CSE_Fight_ChangeState, EEventKey::CSE_Fight_LockGiant,
                                               EEventKey::Fight_GoExecuteState, EEventKey::Fight_ExecuteOver,
                                               EEventKey::GuideWaitForNotification};

// Gives the exact text BusRecorder keeps for a panel change: the key's name, a space and the state
// as a number.
std::string State(FightUI::EState s) { return "CSE_Fight_ChangeState " + std::to_string(static_cast<int>(s)); }

class FightClientHandlersTest : public FightClientTest {
 protected:
  // The slots bound by the tests capture locals of the test body by reference, and those are gone
  // once TearDown runs. Both kinds of slot are therefore emptied before the base class destroys
  // the session, whose code could still call them.
  void TearDown() override {
    hotfix::ClearAll();
    FightClientSlots::SetGameBaseTimeScale() = nullptr;
    FightClientTest::TearDown();
  }
  // Builds the same text as BusRecorder makes of a unit list, such as "[10,11]", so the two can be
  // compared as strings. The order is that of teamEnemy, and dead enemies of the group are
  // included because only the group is compared. A size above 1 means something already follows
  // the bracket, so a comma is due.
  std::string Units(int32_t group) {
    std::string s = "[";
    for (const auto& u : session->core->teamEnemy)
      if (u && u->groupIndex == group) s += (s.size() > 1 ? "," : "") + std::to_string(u->index);
    return s + "]";
  }
  // Without values the key is raised with an empty payload. The tests check results straight after
  // this call, so they rely on the handlers having run when SendNotify returns.
  void Send(EEventKey key, std::vector<Value> values = {}) { EventCenter::Instance()->SendNotify(key, Values(values)); }
};

TEST_F(FightClientHandlersTest, BackToStageLocksTheTargetGiantAndAsksTheManagerUnlessTheSupportHintShows) {
  for (const bool hint : {false, true}) {
    SCOPED_TRACE(hint ? "hint showing" : "no hint");
    // The view outlives each session, so the giants of the previous pass must go first, or the
    // opening frames of the next session would already find one.
    view.giants.clear();
    Start();
    view.calls.clear();
    const FightUnit& giant = Enemy(0);
    view.giants = {giant.groupIndex};
    Global::SetmAutoFightState(true);
    Client().IsSupportHeroHintStatus = hint;
    // Set beforehand so that the false expected below can only come from BackToStage.
    Client().mHadNormalAttackGiant = true;
    BusRecorder bus(kSent);
    Client().BackToStage();
    EXPECT_EQ(Client().selectTargetIndex, giant.index);
    EXPECT_EQ(Client().selectGorunGroup, giant.groupIndex);
    EXPECT_FALSE(Client().mHadNormalAttackGiant);
    EXPECT_EQ(Manager()._FightStateType, StateType::FST_ReadyToFight);
    // Group -1 belongs to no giant, so the first call drops the old focus. The fake runs the
    // camera's callback at once, which is why the lock follows the move directly; with holdMoves
    // set it would not come until the test ran the held callback.
    EXPECT_THAT(view.calls, ElementsAre("Focus -1", "CameraMove", "Focus " + std::to_string(giant.groupIndex) + " lock"));
    const std::string lock = "CSE_Fight_LockGiant " + Units(giant.groupIndex) + " " + std::to_string(giant.index) + " fightbut";
    // The panel is told of the camera move first and of the locked target after it, and the lock
    // itself comes last with the group's units, the target index and the extra text.
    EXPECT_THAT(bus.sent, ElementsAre(State(FightUI::EState::CameraMove), State(FightUI::EState::LockTarget), lock));
    // No attack request is in the list checked above: the manager's answer arrives only with the
    // frames run here. With the hint showing, the count has to stay at those three entries.
    Frames(2);
    if (hint) {
      EXPECT_EQ(bus.sent.size(), 3u) << "the manager was not asked";
    } else {
      EXPECT_THAT(bus.sent, Contains("CSE_FromUI_ClickAttackTarget")) << "the manager attacked";
    }
    view.calls.clear();
    // Start builds the new session before its assignment would destroy the old one, so without
    // this reset two sessions would exist at once.
    session.reset();
  }
}

TEST_F(FightClientHandlersTest, WaitingForInputLocksTheGiantWithoutTouchingThePanelOrTheManager) {
  Start();
  const FightUnit& giant = Enemy(0);
  view.giants = {giant.groupIndex};
  ASSERT_TRUE(Client().SetTargetIndex(giant.index));
  // A marker: going back to the stage would change it to FST_ReadyToFight, so finding it untouched
  // at the end shows that the manager was left alone.
  Manager()._FightStateType = StateType::FST_Fighting;
  view.calls.clear();
  BusRecorder bus(kSent);
  // No cast was handed over before this end, so the client just waits for input. Compared with
  // BackToStage there is no panel change, no leading focus on -1, no lock flag for the view and no
  // extra text in the notification.
  Client().OnOneActionEnd("FPAChangeAttribute");
  EXPECT_THAT(bus.sent, ElementsAre("CSE_Fight_LockGiant " + Units(giant.groupIndex) + " " + std::to_string(giant.index)));
  EXPECT_THAT(view.calls, ElementsAre("CameraMove", "Focus " + std::to_string(giant.groupIndex)));
  EXPECT_EQ(Client().selectGorunGroup, giant.groupIndex);
  EXPECT_EQ(Manager()._FightStateType, StateType::FST_Fighting);
}

// The engine follows each cast with its action-state entry: the batch ends with that entry.
TEST_F(FightClientHandlersTest, AHandedCastGoesBackToTheStageWhateverEndsTheBatch) {
  Start();
  const FightUnit& giant = Enemy(0);
  view.giants = {giant.groupIndex};
  Manager()._FightStateType = StateType::FST_Fighting;
  auto cast = std::make_shared<FPACastSkill>();
  cast->skillID = 101;
  // The batch closes under the name of its last action, not of the cast, so the client has to
  // remember that a cast was among the actions handed to it.
  Client().OnReciveParseAction(cast);
  Client().OnReciveParseAction(std::make_shared<FPAActionState>());
  Client().OnOneActionEnd("FPAActionState");
  EXPECT_EQ(Manager()._FightStateType, StateType::FST_ReadyToFight) << "back at the stage";
  // The same end name again with no cast in between. The state set here must survive, which shows
  // that the first end used up the remembered cast.
  Manager()._FightStateType = StateType::FST_Fighting;
  Client().OnOneActionEnd("FPAActionState");
  EXPECT_EQ(Manager()._FightStateType, StateType::FST_Fighting) << "no cast handed since: waits for input";
}

TEST_F(FightClientHandlersTest, PickingAnotherGiantNeedsItsControllerAndALivingEnemy) {
  Start();
  const FightUnit& giant = Enemy(1);
  BusRecorder bus(kNotifications);
  // The identical payload is sent twice and only the view's answer to HasGiantOfGroup changes in
  // between, so that answer alone decides whether the pick is taken.
  Send(EEventKey::CSE_FromUI_ClickOtherGorun, {Value(giant.groupIndex), Value(giant.index)});
  EXPECT_THAT(bus.sent, IsEmpty()) << "no controller shown";
  view.giants = {giant.groupIndex};
  Send(EEventKey::CSE_FromUI_ClickOtherGorun, {Value(giant.groupIndex), Value(giant.index)});
  EXPECT_EQ(Client().selectTargetIndex, giant.index);
  EXPECT_EQ(Client().selectGorunGroup, giant.groupIndex);
  EXPECT_THAT(bus.sent, ElementsAre("CSE_Fight_LockGiant " + Units(giant.groupIndex) + " " + std::to_string(giant.index)));
}

TEST_F(FightClientHandlersTest, BackToStageWithoutTheGiantMovesNoCameraAndLogs) {
  Start();
  // Start ran without any giant in the view and may have logged too, so the log is emptied to
  // leave just what BackToStage writes. The view's calls are not cleared, so the check on them
  // covers the start as well.
  ClearLog();
  Client().BackToStage();
  EXPECT_THAT(view.calls, IsEmpty());
  EXPECT_THAT(Errors(), Contains("GiantBattleController giant is null"));
}

TEST_F(FightClientHandlersTest, EnteringTheExecuteStateHandsTheHeroToTheManagerOnlyWithTheAuthority) {
  for (const bool authority : {true, false}) {
    SCOPED_TRACE(authority ? "authority" : "another player's turn");
    Start();
    view.giants = {Enemy(0).groupIndex};
    // Start gave all three heroes to "me". Switching the local player afterwards to one who owns
    // none of them makes the running turn someone else's.
    if (!authority) {
      auto guest = std::make_shared<Player>();
      guest->UUID = "guest";
      ClientPlayerData::Instance()->SetPlayerData(guest);
    }
    BusRecorder bus(kSent);
    // The payload is the hero's index, the target's index and whether a normal attack led to the
    // execute. The flags are set in both passes; the hero reaches the manager only in the first,
    // and its index stays 0 in the second.
    Send(EEventKey::Fight_EnterExecuteState, {Value(Hero(1).index), Value(Enemy(0).index), Value(true)});
    EXPECT_TRUE(Global::_IsExecuteState);
    EXPECT_TRUE(Client().mIsNormalAttackTriggerExecute);
    EXPECT_EQ(Manager()._ExecuteTriggerHeroIndex, authority ? Hero(1).index : 0);
    // Later events may follow, so only the first two are compared, and the size is asserted
    // because they are read by position.
    ASSERT_GE(bus.sent.size(), 2u);
    EXPECT_EQ(bus.sent[0], State(FightUI::EState::CameraMove));
    EXPECT_EQ(bus.sent[1], State(authority ? FightUI::EState::LockTarget : FightUI::EState::Spectetor));
    // The player data and the global flag outlive the session, so both are put back to keep one
    // pass from shaping the next.
    auto me = std::make_shared<Player>();
    me->UUID = "me";
    ClientPlayerData::Instance()->SetPlayerData(me);
    Global::_IsExecuteState = false;
    session.reset();
  }
}

TEST_F(FightClientHandlersTest, TheExecuteGoesThroughTheSessionAndEndsWhenTheEngineLeftItsExecuteState) {
  Start();
  Global::_IsExecuteState = true;
  std::vector<std::string> asked;
  // The call's own arguments start at a[1], here the hero and then the target. The stub answers
  // true, so the client goes on as if the execute had been accepted.
  hotfix::Bind("FightServe.OnUIExecuteTarget", [&](Values a) -> Value {
    asked.push_back(ToText(a[1]) + " " + ToText(a[2]));
    return true;
  });
  ASSERT_TRUE(Client().SetTargetIndex(Enemy(0).index));
  BusRecorder bus(kNotifications);
  // This request carries the hero's index as text, whereas the skill request takes a number. While
  // the execute flag is set it turns into an execute on the selected target.
  Send(EEventKey::NotifyUINormalAttackEvent, {Value(std::to_string(Hero(2).index))});
  EXPECT_THAT(asked, ElementsAre(std::to_string(Hero(2).index) + " " + std::to_string(Enemy(0).index)));
  EXPECT_EQ(Manager()._FightStateType, StateType::FST_ImplementExecute);
  EXPECT_THAT(bus.sent, ElementsAre("Fight_GoExecuteState"));
  // Only the global flag was raised; the engine never entered its execute state because the
  // session call is replaced above. The next action end therefore finds the engine out of it,
  // clears the flag and announces the end.
  Client().OnOneActionEnd("FPACastSkill");
  EXPECT_FALSE(Global::_IsExecuteState);
  EXPECT_THAT(bus.sent, ElementsAre("Fight_GoExecuteState", "Fight_ExecuteOver"));
}

TEST_F(FightClientHandlersTest, AStunnedHeroIsRefusedWithTheNotice) {
  for (const bool stunned : {true, false}) {
    SCOPED_TRACE(stunned ? "stunned" : "free");
    Start();
    const int32_t hero = Hero(0).index;
    std::vector<std::string> notices;
    std::vector<int32_t> released;
    // Answers true for this one hero and the Stun flag alone, so a query with another unit or flag
    // would let the cast through and fail the stunned pass.
    hotfix::Bind("FightStateManagerClient.IsHaveState", [&](Values a) -> Value {
      return stunned && ValueCast<int32_t>(a[1]) == hero && ValueCast<FightStateFlag>(a[2]) == FightStateFlag::Stun;
    });
    hotfix::Bind("Message.sendNotice_Text", [&](Values a) -> Value {
      notices.push_back(ToText(a[1]));
      return Value();
    });
    hotfix::Bind("FightServe.OnUICastSkill", [&](Values a) -> Value {
      released.push_back(ValueCast<int32_t>(a[1]).value_or(-1));
      return true;
    });
    Send(EEventKey::NotifyUICastSkillEvent, {Value(hero)});
    if (stunned) {
      EXPECT_THAT(notices, ElementsAre("This soldier is STUN !"));
      EXPECT_THAT(released, IsEmpty());
    } else {
      EXPECT_THAT(notices, IsEmpty());
      EXPECT_THAT(released, ElementsAre(hero));
      EXPECT_EQ(Manager()._FightStateType, StateType::FST_ImplementSkill);
    }
    // The stubs refer to locals of this pass, so they have to go before the next pass and before
    // the session is destroyed.
    hotfix::ClearAll();
    session.reset();
  }
}

TEST_F(FightClientHandlersTest, AScreenTapSelectsTheGiantWhoseBodyTheRayMeetsWithin1000) {
  struct Case {
    const char* name;
    float distance;
    bool giantBody;
    bool selected;
  };
  // The body is 20 across and centred at 500 or 1500, so it lies clearly on one side of the limit
  // of 1000. The third case has a reachable collider that is no giant's.
  const Case cases[] = {
      {"body at 500", 500, true, true},
      {"body at 1500", 1500, true, false},
      {"another collider", 500, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const FightUnit& giant = Enemy(1);
    // Both groups are shown, so a refused tap cannot be put down to a missing giant.
    view.giants = {Enemy(0).groupIndex, giant.groupIndex};
    auto* camera = E().CreateObject("camera")->AddComponent<engine::Camera>();
    auto* bodyObject = E().CreateObject("body");
    bodyObject->GetTransform()->SetPosition({0, 0, c.distance});
    auto* body = bodyObject->AddComponent<engine::Collider>();
    body->size = {20, 20, 20};
    view.camera = camera;
    view.bodies.clear();
    // Left out of the map, the collider makes the view answer -1, the group of no giant.
    if (c.giantBody) view.bodies[body] = giant.groupIndex;
    const int32_t before = Client().selectTargetIndex;
    ASSERT_NE(before, giant.index);
    BusRecorder bus(kNotifications);
    // The tap position is worked out from the body's own place, so the ray back from the screen
    // runs through it whatever the camera's settings.
    Send(EEventKey::CSE_FromUI_ClickScreen, {Value::Boxed(camera->WorldToScreenPoint({0, 0, c.distance}))});
    if (c.selected) {
      EXPECT_EQ(Client().selectTargetIndex, giant.index);
      EXPECT_EQ(Client().selectGorunGroup, giant.groupIndex);
      EXPECT_THAT(bus.sent, ElementsAre("CSE_Fight_LockGiant " + Units(giant.groupIndex) + " " + std::to_string(giant.index)));
    } else {
      EXPECT_EQ(Client().selectTargetIndex, before);
      EXPECT_THAT(bus.sent, IsEmpty());
    }
    // Left standing, the body at 500 would stop the ray meant for the one at 1500, and the second
    // case would no longer test the distance. The view holds plain pointers to the camera and the
    // collider, so those are dropped along with the objects.
    E().DestroyImmediate(bodyObject);
    E().DestroyImmediate(camera->Object());
    view.camera = nullptr;
    view.bodies.clear();
    session.reset();
  }
}

TEST_F(FightClientHandlersTest, ShortMistypedOrUnknownPayloadsDoNothing) {
  Start();
  // With both giants shown, the payload is the only reason left for a refusal.
  view.giants = {Enemy(0).groupIndex, Enemy(1).groupIndex};
  Global::_IsExecuteState = false;
  const int32_t group = Enemy(0).groupIndex;
  struct Case {
    EEventKey key;
    std::vector<Value> values;
  };
  // Besides missing values and unknown units, the rows cover a hero given as the giant's target,
  // one value too many, 2.5 for a whole index, the number 1 for a switch, and values of the right
  // type but out of range: a speed of -2 and position -1.
  const Case cases[] = {
      {EEventKey::CSE_FromUI_ClickOtherGorun, {Value(group)}},
      {EEventKey::CSE_FromUI_ClickOtherGorun, {Value("1"), Value("10")}},
      {EEventKey::CSE_FromUI_ClickOtherGorun, {Value(group), Value(999)}},
      {EEventKey::CSE_FromUI_ClickOtherGorun, {Value(group), Value(Hero(0).index)}},
      {EEventKey::CSE_FromUI_ClickOtherGorun, {Value(group), Value(Enemy(0).index), Value(0)}},
      {EEventKey::CSE_FromUI_ClickSelectTarget, {}},
      {EEventKey::CSE_FromUI_ClickSelectTarget, {Value("10")}},
      {EEventKey::CSE_FromUI_ClickSelectTarget, {Value(999)}},
      {EEventKey::NotifyUICastSkillEvent, {}},
      {EEventKey::NotifyUICastSkillEvent, {Value(2.5)}},
      {EEventKey::NotifyUICastSkillEvent, {Value(999)}},
      {EEventKey::NotifyUINormalAttackEvent, {Value("x1")}},
      {EEventKey::CSE_FromUI_ChangeAuthFightState, {}},
      {EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(1)}},
      {EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value("fast")}},
      {EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value(-2.0f)}},
      {EEventKey::CSE_FromUI_ClickScreen, {Value(1)}},
      {EEventKey::Fight_HerosReFormantion, {Value(0)}},
      {EEventKey::Fight_HerosReFormantion, {Value(-1), Value(0)}},
      {EEventKey::Fight_ChoiceSupportTarget, {Value("0")}},
      {EEventKey::Fight_EnterExecuteState, {Value(Hero(0).index)}},
      {EEventKey::Fight_EnterExecuteState, {Value("a"), Value("b"), Value("c")}},
      {EEventKey::Fight_JumpDeadAnimation, {Value("7")}},
      {EEventKey::BattleUIEvent_PlayPerformance, {Value("Perfect")}},
  };
  int32_t released = 0;
  hotfix::Bind("FightServe.OnUICastSkill", [&](Values) -> Value {
    ++released;
    return true;
  });
  const float timeScale = E().Time().timeScale;
  const int32_t combo = session->core->GetTeamCombo(true);
  const int32_t target = Client().selectTargetIndex;
  const int32_t selectedGroup = Client().selectGorunGroup;
  view.calls.clear();
  BusRecorder bus(kNotifications);
  // The trace prints the row counted from zero, so 5 is the target selection with no payload.
  // Everything is compared after each request, which makes the first row that changes something
  // the one reported.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    Send(cases[i].key, cases[i].values);
    EXPECT_EQ(Client().selectTargetIndex, target);
    EXPECT_EQ(Client().selectGorunGroup, selectedGroup);
    EXPECT_THAT(bus.sent, IsEmpty());
    EXPECT_THAT(view.calls, IsEmpty());
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(Global::_CurFightAutoFightState);
    EXPECT_FALSE(Global::_IsExecuteState);
    EXPECT_EQ(E().Time().timeScale, timeScale);
    EXPECT_EQ(session->core->GetTeamCombo(true), combo);
  }
  // A refusal may log an error, since only exceptions are checked.
  EXPECT_THAT(Exceptions(), IsEmpty());
}

TEST_F(FightClientHandlersTest, WellTypedRequestsReachTheSessionAndThePresentation) {
  Start();
  float baseScale = 0;
  FightClientSlots::SetGameBaseTimeScale() = [&](float s) { baseScale = s; };
  // The session's answer is fixed to true, so the request goes on to the presentation and the
  // guide is told that it is over.
  hotfix::Bind("FightServe.OnImplementHeroReFormationFromUI", [](Values) -> Value { return true; });
  view.calls.clear();
  BusRecorder bus(kNotifications);

  Send(EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value(2.0f)});
  EXPECT_TRUE(Global::IsSpeedUpFight());
  EXPECT_EQ(baseScale, 2.0f);
  Send(EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value(1.0f)});
  EXPECT_FALSE(Global::IsSpeedUpFight());

  Send(EEventKey::Fight_HerosReFormantion, {Value(0), Value(2)});
  Send(EEventKey::Fight_JumpDeadAnimation, {Value(7)});
  EXPECT_THAT(view.calls, ElementsAre("ReFormation 0 2", "JumpDead 7"));
  EXPECT_THAT(bus.sent, ElementsAre("GuideWaitForNotification ImplementHerosReFormationOver"));

  const int32_t combo = session->core->GetTeamCombo(true);
  Send(EEventKey::BattleUIEvent_PlayPerformance, {Value(PerformanceType::Performance_Great)});
  // Compared as a difference, so the combo the session started with does not matter. The enum
  // value counts here, while the same request with a text is refused in the test above.
  EXPECT_EQ(session->core->GetTeamCombo(true) - combo, 10);

  ASSERT_TRUE(Client().SetTargetIndex(Enemy(0).index));
  Send(EEventKey::CSE_FromUI_ClickSelectTarget, {Value(Enemy(1).index)});
  EXPECT_EQ(Client().selectTargetIndex, Enemy(1).index);
  Global::_IsExecuteState = true;
  Send(EEventKey::CSE_FromUI_ClickSelectTarget, {Value(Enemy(0).index)});
  EXPECT_EQ(Client().selectTargetIndex, Enemy(1).index) << "kept in the execute state";
  Global::_IsExecuteState = false;
  Global::SetIsSpeedUpFight(false);
}

TEST_F(FightClientHandlersTest, ScriptsReachTheManagerAndTheCallbacks) {
  // The script builds a client of its own and gives it neither a session nor a presentation, and
  // BackToStage must still return without logging an error. The result joins the index written
  // through the setter with the manager's state as a number, so "3,2" shows that both can be read
  // from the script.
  const auto r = Host()->DoString(
      "local c = yarv.FightClient.New()\n"
      "c:FightPrepare()\n"
      "c:ForceToSetAuthFightStateAtReadytoFight()\n"
      "local m = c.AutoFightManager\n"
      "m:set_ExecuteTriggerHeroIndex(3)\n"
      "c:BackToStage()\n"
      "return tostring(m._ExecuteTriggerHeroIndex) .. ',' .. tostring(m._FightStateType)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Get<std::string>(), "3,2");
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace yarv::testing
