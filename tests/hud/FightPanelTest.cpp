// The main fight panel: opening, button preparation, morale text, auto-fight cycle, execute,
// quick chat, target lock and damage numbers. The panel is built in code with the nodes its
// template would give it; the scheduler and the timed calls run on the test engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "fight/BattleManager.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "fightview/FightPerformance.h"
#include "fightview/QuickTimeEventDefine.h"
#include "hud/HudRefs.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "hud/FightGiantHpStateUI.h"
#include "hud/FightUI.h"
#include "modes/ClientDungeonData.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/TimeInvokeManager.h"
#include "social/ClientChatData.h"
#include "tests/hud/HudFixture.h"
#include "ui/framework/ClickListener.h"

namespace yarv::testing {
namespace {

using Panel = YarvGame::UI::FightUI;
using EState = ::yarv::FightUI::EState;

// Drives the panel as the game does, through EventCenter keys, and judges it by its nodes, its
// fields and the keys it sends back. A test sets the globals first, then calls Open, sends keys
// and steps the engine before it looks.
class FightPanelTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The boot object runs the modules' frame: the scheduler and the timed calls.
    YarvBaseSettings settings;
    settings.m_CreateGameEntry = false;
    // The boot object has to exist before the scheduler and the timed calls, since both are
    // created under its transform.
    auto* boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
    Scheduler::Create(boot->CachedTransform());
    YarvGame::TimeInvokeManager::Create(boot->CachedTransform());
    // These values are class-wide and would carry over from an earlier test. Dungeon 5 stands for
    // any later dungeon; tests of the first one set 1 before they call Open.
    Global::curDungeonID = 5;
    Global::SetmAutoFightState(false);
    Global::SetIsSpeedUpFight(false);
    Step();
  }
  void TearDown() override {
    // Replacements bound with hotfix::Bind, as in AutoFightOpen, are not tied to one fixture
    // object, so they are dropped here before the next test can meet them.
    hotfix::ClearAll();
    HudTest::TearDown();
  }

  // Names and nesting matter: paths such as "image/Text" and "ClickListen" are looked up later,
  // and the pause button sits in a group of its own because the execute state hides the group, not
  // the button. A node made with false starts hidden, so finding it active later proves that the
  // panel showed it.
  Panel* Make() {
    engine::SceneObject* root = Node("FightUI", nullptr);
    engine::Transform* t = root->GetTransform();
    Node("AllPanel", t);
    auto* p = root->AddComponent<Panel>();
    engine::Transform* pauseGroup = Node("PauseGroup", t)->GetTransform();
    p->pauseBtn = Node("Pause", pauseGroup)->GetTransform();
    p->starsBtn = Node("Stars", t)->GetTransform();
    p->fightPanels = Node("FightPanels", t)->GetTransform();
    engine::Transform* autoBtn = Node("Auto", t)->GetTransform();
    Node("SpeedText", autoBtn);
    Node("AutoGear", autoBtn);
    Node("SpeedGear", autoBtn);
    p->_AutoFightButton = autoBtn;
    engine::Transform* exec = Node("Execute", t)->GetTransform();
    Node("UI_ChiBangShiqi_01", exec, false);
    ImageNode("Progress", exec);
    TextNode("Text", Node("image", exec)->GetTransform());
    p->executeButton = exec;
    p->m_moraleEffect = Node("MoraleFx", t, false)->GetTransform();
    p->needHidePanle = {p->fightPanels};
    // Damage numbers: a plain text, and a critical and a parry text inside their parents.
    p->damageTextTemplate = TextNode("Damage", t);
    p->criticaTextlTemplate = TextNode("criticalTemplate", Node("Critical", t)->GetTransform());
    p->m_parryTextlTemplate = TextNode("parryTemplate", Node("Parry", t)->GetTransform());
    engine::Transform* head = Node("HeadTarget", t, false)->GetTransform();
    Node("Marker", Node("ClickListen", head)->GetTransform());
    p->headTarget = head;
    p->clickPanle = Node("ClickPanel", t)->GetTransform();
    return p;
  }
  Panel* Open() {
    Panel* p = Make();
    p->OpenWindow({});
    return p;
  }
  static void Bus(EEventKey key, std::initializer_list<Value> v = {}) { EventCenter::Instance()->SendNotify(key, v); }
  // The current morale fills the first two entries and the maximum the third, so Morale(40) sends
  // 40, 40, 100.
  static void Morale(int32_t cur, int32_t max = 100) {
    Bus(EEventKey::CSE_Fight_MoraleChange, {Value(cur), Value(cur), Value(max)});
  }
  static std::string MoraleText(Panel* p) {
    return p->executeButton->Find("image/Text")->Object()->GetComponent<engine::Text>()->text;
  }
  // Real seconds in frames of 0.1 s with the fight at half speed.
  void Unscaled(float seconds) {
    // At half speed a timer on scaled time would see 1.3 s pass in Unscaled(2.6f) and not reach
    // 2.5 s, so a reset seen here must run on unscaled time. Adding 0.5 rounds the frame count, as
    // 2.6f times 10 may fall just under 26 and would be cut to 25.
    E().Time().timeScale = 0.5f;
    Step(static_cast<int>(seconds * 10 + 0.5f), 0.1f);
    E().Time().timeScale = 1;
  }
  // Stand-in for the fight input: the two auto-fight keys change the flags as it does.
  void FightInputFlags() {
    // The clicks send keys, and these handlers turn them into the global flags. Without them the
    // flags would not follow the clicks and the cycle test could not move from one step to the
    // next.
    EventCenter::Instance()->Register(EEventKey::CSE_FromUI_ChangeAuthFightState,
                                      EventCenter::EventHandler::Lambda([](Values v) { Global::SetmAutoFightState(hud::BoolArg(v, 0)); }));
    EventCenter::Instance()->Register(EEventKey::CSE_FromUI_ChangeSpeedUpState, EventCenter::EventHandler::Lambda([](Values v) {
                                        auto n = v.empty() ? std::nullopt : v[0].AsNumber();
                                        // The button sends 2.0 for double speed and 1.0 for
                                        // normal, and 1.5 parts the two. A missing or non-numeric
                                        // entry counts as normal speed.
                                        Global::SetIsSpeedUpFight(n && *n > 1.5);
                                      }));
  }
  static void AutoFightOpen() {
    ClientDungeonData::Instance();
    // Answers true whichever dungeon is asked about, until TearDown clears the binding.
    hotfix::Bind("ClientDungeonData.IsOpenDungeonAotoFight", [](Values) { return Value(true); });
  }
  static void Click(engine::Transform* t) { ClickListener::Get(t)->ForceToRespondPointerDown(); }
  // Shown copies of a damage template under its parent's parent (the copies keep the parent).
  std::vector<engine::Transform*> Copies(engine::Transform* tmpl) {
    std::vector<engine::Transform*> out;
    engine::Transform* parent = tmpl->Parent();
    // Children are taken in sibling order, so with copies appended as they are made the result
    // runs from oldest to newest; the damage test counts on that when it reads copies[0] to
    // copies[2].
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
      engine::Transform* c = parent->Child(i);
      // A copy's name begins with its template's name, hence the prefix match. The template
      // itself, hidden nodes and nodes already destroyed but still listed are left out.
      if (c != tmpl && c->Object()->Name().rfind(tmpl->Object()->Name(), 0) == 0 && c->Object()->ActiveSelf() &&
          !c->Object()->IsDestroyed())
        out.push_back(c);
    }
    return out;
  }
};

TEST_F(FightPanelTest, FirstDungeonHidesPauseStarsAndAutoFight) {
  Global::curDungeonID = 1;
  Panel* p = Open();
  EXPECT_FALSE(p->pauseBtn->Object()->ActiveSelf());
  EXPECT_FALSE(p->starsBtn->Object()->ActiveSelf());
  EXPECT_EQ(::yarv::FightUI::currentState, static_cast<int32_t>(EState::Stage));
  // The auto-fight button is prepared after the loading screen closes, not in OpenWindow, so tests
  // of its state send this key and then let two frames pass.
  Bus(EEventKey::OnCloseLoadingUI, {});
  Step(2);
  EXPECT_EQ(p->_AutoFightFuncionState, Panel::AutoFightFunctionState::Invisible);
  EXPECT_FALSE(p->_AutoFightButton->Object()->ActiveSelf());
}

TEST_F(FightPanelTest, EveryOpeningPreparesItsOwnFightButtons) {
  Global::curDungeonID = 1;
  Panel* p = Open();
  Bus(EEventKey::OnCloseLoadingUI, {});
  Step(2);
  ASSERT_EQ(p->_AutoFightFuncionState, Panel::AutoFightFunctionState::Invisible);
  p->CloseWindow();
  // The cached panel opens for a later fight outside the first dungeon, with auto-fight open.
  Global::curDungeonID = 5;
  AutoFightOpen();
  // The first opening hid the button, so it is shown by hand. The check below then tells whether
  // the second preparation hides it again out of a stale Invisible state.
  p->_AutoFightButton->Object()->SetActive(true);
  p->OpenWindow({});
  Bus(EEventKey::OnCloseLoadingUI, {});
  Step(2);
  EXPECT_EQ(p->_AutoFightFuncionState, Panel::AutoFightFunctionState::NotAvaliable);
  EXPECT_TRUE(p->_AutoFightButton->Object()->ActiveSelf());
}

TEST_F(FightPanelTest, MoraleTextShowsTheChangeAndResetsOnUnscaledTime) {
  Panel* p = Open();
  Morale(40);
  // Lets the change from 0 to 40 run out, so that the next text starts from a settled 40.
  Unscaled(3);
  Morale(60);
  EXPECT_EQ(MoraleText(p), "40<color=#54B64CFF>+20</color>/100");
  EXPECT_TRUE(p->m_moraleEffect->Object()->ActiveSelf());
  // Just past the 2.5 s after which the coloured difference gives way to the plain value.
  Unscaled(2.6f);
  EXPECT_EQ(MoraleText(p), "60/100");
  Morale(40);
  EXPECT_EQ(MoraleText(p), "60<color=#DF2F2FFF>-20</color>/100");
  // A second change within 2.5 s pushes the reset back to 2.5 s after it.
  Unscaled(2);
  Morale(50);
  Unscaled(1);
  // This is 3 s after the drop to 40 and 1 s after the rise to 50. A reset still counted from the
  // drop would have come at 2.5 s and the difference would be gone.
  EXPECT_EQ(MoraleText(p), "40<color=#54B64CFF>+10</color>/100");
  Unscaled(1.6f);
  EXPECT_EQ(MoraleText(p), "50/100");
  // Full morale lights the effect; closing resets the class-wide values.
  Morale(100);
  EXPECT_TRUE(p->executeButton->Find("UI_ChiBangShiqi_01")->Object()->ActiveSelf());
  p->CloseWindow();
  // A value left here would make the next fight's first change show a difference from this fight's
  // morale.
  EXPECT_EQ(Panel::preValue, 0);
  EXPECT_EQ(::yarv::FightUI::tmpMaxMorale, 100);
}

TEST_F(FightPanelTest, FullMoraleSoundPlaysOncePerFilling) {
  Open();
  auto sounds = WatchSounds();
  Morale(100);
  // Falling to 90 and filling up again does not earn a second sound; entering the execute state
  // does, as the next steps show. That event carries a text in place of its list, and the sound
  // must be rearmed all the same.
  Morale(90);
  Morale(100);
  EXPECT_EQ(*sounds, std::vector<int32_t>{Panel::kMoraleFullSound});
  Bus(EEventKey::Fight_EnterExecuteState, {Value(std::string("not a list"))});
  Morale(100);
  EXPECT_EQ(sounds->size(), 2u);
}

TEST_F(FightPanelTest, AutoFightButtonCyclesOffOnDoubleSpeedOff) {
  AutoFightOpen();
  // Registered before the first click, because each click chooses its step from the flags these
  // handlers set.
  FightInputFlags();
  Panel* p = Open();
  Bus(EEventKey::OnCloseLoadingUI, {});
  Step(2);
  // The handlers stay registered after the test body ends, so they share ownership of the vectors
  // they write to.
  auto auth = std::make_shared<std::vector<bool>>();
  EventCenter::Instance()->Register(EEventKey::CSE_FromUI_ChangeAuthFightState,
                                    EventCenter::EventHandler::Lambda([auth](Values v) { auth->push_back(hud::BoolArg(v, 0)); }));
  auto speeds = std::make_shared<std::vector<double>>();
  EventCenter::Instance()->Register(EEventKey::CSE_FromUI_ChangeSpeedUpState, EventCenter::EventHandler::Lambda([speeds](Values v) {
                                      speeds->push_back(v.empty() ? -1 : v[0].AsNumber().value_or(-1));
                                    }));
  Click(p->_AutoFightButton.get());
  EXPECT_TRUE(Global::mAutoFightState());
  EXPECT_FALSE(Global::IsSpeedUpFight());
  Click(p->_AutoFightButton.get());
  EXPECT_TRUE(Global::IsSpeedUpFight());
  Click(p->_AutoFightButton.get());
  EXPECT_FALSE(Global::mAutoFightState());
  EXPECT_FALSE(Global::IsSpeedUpFight());
  // The first click sends auto-fight true, the second speed 2.0, and the third both auto-fight
  // false and speed 1.0. The second therefore adds nothing to this list.
  EXPECT_EQ(*auth, (std::vector<bool>{true, false}));
  EXPECT_EQ(*speeds, (std::vector<double>{2.0, 1.0}));
}

TEST_F(FightPanelTest, AutoFightButtonIsHiddenInABattleServerMatch) {
  AutoFightOpen();
  // Auto-fight is open for the dungeon, so the battle-server match alone must account for the
  // hidden button. The flag lives in a singleton and is put back at the end; the check before that
  // is an EXPECT so that a failure still reaches the reset.
  BattleManager::Instance()->BattleStartState = true;
  Panel* p = Open();
  Bus(EEventKey::OnCloseLoadingUI, {});
  Step(2);
  EXPECT_FALSE(p->_AutoFightButton->Object()->ActiveSelf());
  BattleManager::Instance()->BattleStartState = false;
}

TEST_F(FightPanelTest, ExecuteOnlyInLockTargetWithAutoFightOff) {
  Panel* p = Open();
  auto sent = Watch(EEventKey::CSE_FromUI_Excute);
  // The panel opens in the Stage state, so this call must send nothing although auto-fight is off.
  p->OnExecute(nullptr, Value());
  Bus(EEventKey::CSE_Fight_ChangeState, {Value(static_cast<int32_t>(EState::LockTarget))});
  EXPECT_EQ(::yarv::FightUI::currentState, static_cast<int32_t>(EState::LockTarget));
  EXPECT_TRUE(p->fightPanels->Object()->ActiveSelf());
  Global::SetmAutoFightState(true);
  p->OnExecute(nullptr, Value());
  // Covers both refusals at once: the call in the wrong state and the one in LockTarget with
  // auto-fight on.
  EXPECT_TRUE(sent->empty());
  Global::SetmAutoFightState(false);
  p->OnExecute(nullptr, Value());
  EXPECT_EQ(sent->size(), 1u);
  // Steps: CameraMove hides the controls; an array of two entries changes nothing.
  Bus(EEventKey::CSE_Fight_ChangeState, {Value(static_cast<int32_t>(EState::CameraMove))});
  EXPECT_FALSE(p->fightPanels->Object()->ActiveSelf());
  Bus(EEventKey::CSE_Fight_ChangeState, {Value(4), Value(1)});
  EXPECT_EQ(::yarv::FightUI::currentState, static_cast<int32_t>(EState::CameraMove));
}

TEST_F(FightPanelTest, ExecuteStateWithoutAListStillHidesAndShowsThePause) {
  Panel* p = Open();
  Bus(EEventKey::Fight_EnterExecuteState, {Value(7)});
  EXPECT_TRUE(p->_IsExecuteState);
  // Hiding takes effect within the next frames, hence the steps after both execute events.
  // Fight_ExecuteOver is checked without a step, so showing the controls again must happen while
  // the event is handled.
  Step(2);
  EXPECT_FALSE(p->pauseBtn->Parent()->Object()->ActiveSelf());
  Bus(EEventKey::Fight_GoExecuteState, {});
  Step(2);
  EXPECT_FALSE(p->fightPanels->Object()->ActiveSelf());
  Bus(EEventKey::Fight_ExecuteOver, {});
  EXPECT_FALSE(p->_IsExecuteState);
  EXPECT_TRUE(p->pauseBtn->Parent()->Object()->ActiveSelf());
  EXPECT_TRUE(p->fightPanels->Object()->ActiveSelf());
}

TEST_F(FightPanelTest, QuickChatSendsTenEntriesOnChannelThreeAndClosesTheList) {
  auto player = std::make_shared<Player>();
  player->UUID = "u-1";
  player->Name = "Rook";
  // The numbers differ from one another, so an entry that lands in the wrong position of the
  // message shows up as a wrong value.
  player->ServerId = 12;
  player->Avatar = 4;
  player->VipLevel = 2;
  ClientPlayerData::Instance()->SetPlayerData(player);
  ClientChatData::Instance()->GameId = 77;
  Panel* p = Open();
  p->chatContent = Node("ChatContent", p->GetTransform())->GetTransform();
  auto box = std::make_shared<std::vector<std::vector<Value>>>();
  EventCenter::Instance()->Register(EEventKey::SendChatInfo,
                                    EventCenter::EventHandler::Lambda([box](Values v) { box->emplace_back(v.begin(), v.end()); }));
  const auto& sent = *box;
  // The list is opened first, so that finding it hidden at the end means something.
  p->ShowChat();
  p->SendChat("Go!");
  p->HideChat();
  ASSERT_EQ(sent.size(), 1u);
  // The receiver reads by position: 0 is the game id, 1 the server, 2 the channel, 3 the player's
  // UUID, 7 the text and 9 the VIP level. Entry 5 must be present even though it is empty, or the
  // later ones would shift.
  ASSERT_EQ(sent[0].size(), 10u);
  EXPECT_EQ(sent[0][0].AsNumber(), 77);
  EXPECT_EQ(sent[0][1].AsNumber(), 12);
  EXPECT_EQ(sent[0][2].AsNumber(), 3);
  EXPECT_EQ(ToText(sent[0][3]), "u-1");
  EXPECT_EQ(ToText(sent[0][5]), "");
  EXPECT_EQ(ToText(sent[0][7]), "Go!");
  EXPECT_EQ(sent[0][9].AsNumber(), 2);
  EXPECT_FALSE(p->chatContent->Object()->ActiveSelf());
}

// --- target lock ---

class TargetLockTest : public FightPanelTest {
 protected:
  // One body part is one unit with a life of its own; setting life to 0 makes a dead limb for the
  // exposure rule.
  std::shared_ptr<FightUnit> Part(int32_t index, GorunBody part, int32_t life = 100) {
    auto u = Unit(index, 1001, life);
    u->bodyPart = part;
    return u;
  }
  // Sends the two-entry form, the giant's units and the index to lock, which acts without any
  // further word.
  static void Lock(const std::vector<std::shared_ptr<FightUnit>>& units, int32_t index) {
    Bus(EEventKey::CSE_Fight_LockGiant, {ToValue(units), Value(index)});
  }
};

TEST_F(TargetLockTest, OneUnitGiantShowsTheMarkerAndNamesIt) {
  Panel* p = Open();
  auto selected = Watch(EEventKey::CSE_FromUI_ClickSelectTarget);
  Lock({Part(11, GorunBody::HeadAndNeck)}, 11);
  EXPECT_TRUE(p->headTarget->Object()->ActiveSelf());
  // The marker node takes the locked unit's index as its name, so the name tells which unit is
  // locked.
  EXPECT_EQ(p->headTarget->Object()->Name(), "11");
  EXPECT_EQ(*selected, std::vector<int32_t>{11});
  // A lock array of three entries acts only with "fightbut" as its third.
  Bus(EEventKey::CSE_Fight_LockGiant, {ToValue(std::vector<std::shared_ptr<FightUnit>>{Part(12, GorunBody::HeadAndNeck)}), Value(12),
                                       Value(std::string("other"))});
  EXPECT_EQ(p->headTarget->Object()->Name(), "11");
}

TEST_F(TargetLockTest, ExposureRule) {
  auto head = Part(20, GorunBody::HeadAndNeck);
  auto arm = Part(21, GorunBody::LeftArm);
  using List = std::vector<std::shared_ptr<FightUnit>>;
  auto exposed = [](const List& l) {
    // The records are built anew on every call, so changes to life or flags made between two
    // checks are seen.
    auto records = Panel::Convert(l);
    return Panel::IsGorunNeckExposed(&records);
  };
  EXPECT_FALSE(Panel::IsGorunNeckExposed(nullptr));
  EXPECT_FALSE(exposed({head, arm})) << "head not exposed, a living limb";
  arm->life = 0;
  EXPECT_TRUE(exposed({head, arm})) << "all limbs dead";
  arm->life = 100;
  auto s = State(20, 7);
  ASSERT_TRUE(FightStateManagerClient::Instance()->GetStateByUniqueID(s->StateUniqueID));
  // The exposed flag comes from a state carrying Expose.
  s->AddFlag(FightStateFlag::Expose);
  EXPECT_TRUE(exposed({head, arm}));
  // The order of the list decides. With the head first its exposed flag settles the answer as
  // true; with the living arm first the answer is already false before the head counts. Sorting
  // the units would change the result.
  EXPECT_FALSE(exposed({arm, head})) << "a living limb listed before an exposed head";
}

TEST_F(TargetLockTest, StatureThreePlacesTheClickArea) {
  Panel* p = Open();
  auto tall = Unit(30, 3003);
  Lock({tall}, 30);
  EXPECT_EQ(p->headTarget->Find("ClickListen")->LocalPosition(), (engine::Vec3{0, -75, 0}));
  // An arbitrary position, neither the default nor the one for stature three. It must survive the
  // second lock, which shows that a giant of another stature leaves the click area where it was.
  p->headTarget->Find("ClickListen")->SetLocalPosition({1, 2, 3});
  Lock({Unit(31, 3005)}, 31);
  EXPECT_EQ(p->headTarget->Find("ClickListen")->LocalPosition(), (engine::Vec3{1, 2, 3}));
}

TEST_F(TargetLockTest, AutoFightSilencesTapsAndMarkerClicks) {
  Panel* p = Open();
  Lock({Part(11, GorunBody::HeadAndNeck)}, 11);
  auto taps = Watch(EEventKey::CSE_FromUI_ClickScreen);
  auto attacks = Watch(EEventKey::CSE_FromUI_ClickAttackTarget);
  // Set after the lock, so the target is in place and nothing but this flag can hold back the tap
  // and the marker click.
  Global::_CurFightAutoFightState = true;
  E().Inputs().SetTouch(0, {100, 100}, true);
  Step();
  p->OnSelectTarget(p->headTarget->Find("ClickListen")->Object(), Value());
  EXPECT_TRUE(taps->empty());
  EXPECT_TRUE(attacks->empty());
  // A tap is counted when a touch goes down, so the finger has to be lifted, and frames passed,
  // before the second press can count as new.
  E().Inputs().SetTouch(0, {100, 100}, false);
  Step(2);
  Global::_CurFightAutoFightState = false;
  E().Inputs().SetTouch(0, {100, 100}, true);
  Step();
  p->OnSelectTarget(p->headTarget->Find("ClickListen")->Object(), Value());
  EXPECT_EQ(taps->size(), 1u);
  EXPECT_EQ(attacks->size(), 1u);
}

// --- damage numbers ---

TEST_F(TargetLockTest, DamageNumbersFlyStaggeredAndSmallHitsAreDrawnAtRandom) {
  Panel* p = Open();
  engine::Transform* plain = p->damageTextTemplate->GetTransform();
  Damage(40, -120);
  Damage(40, -1);
  Damage(40, -3);
  Damage(40, 5);  // a heal: no number
  // A step of zero time lets the panel create the numbers without moving them along their paths.
  Step(1, 0.f);
  auto copies = Copies(plain);
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(copies[0]->Object()->GetComponent<engine::Text>()->text, "-120");
  // A hit of 1 is shown as a random number from -11 to -4, while the hit of 3 below keeps its own
  // value.
  const int32_t small = std::stoi(copies[1]->Object()->GetComponent<engine::Text>()->text);
  EXPECT_GE(small, -11);
  EXPECT_LE(small, -4);
  EXPECT_EQ(copies[2]->Object()->GetComponent<engine::Text>()->text, "-3");
  // Unscaled, 1.4 s each, 0.25 s apart, 25 + 20 k up and right: near their ends at 1.35 s.
  std::vector<engine::Ref<engine::Transform>> refs(copies.begin(), copies.end());
  const engine::Vec3 start = plain->LocalPosition();
  // With scaled time stopped, any movement from here on proves that the numbers fly on unscaled
  // time.
  E().Time().timeScale = 0.f;
  Step(27, 0.05f);
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(refs[k]) << k;
    // The three distances are 25, 45 and 65, so numbers shown together end apart and do not cover
    // one another.
    const float d = 25.f + 20.f * static_cast<float>(k);
    EXPECT_NEAR(refs[k]->LocalPosition().x - start.x, d, 1.5f) << k;
    EXPECT_NEAR(refs[k]->LocalPosition().y - start.y, d, 1.5f) << k;
  }
  // Flights end at 1.4, 1.65 and 1.9 s. The clock stands at 1.35 s, and the steps bring it to
  // 1.45, 1.7 and 1.95 s, each one frame past an end, while the next number must still be there.
  Step(2, 0.05f);
  EXPECT_FALSE(refs[0]) << "a landed number is destroyed";
  ASSERT_TRUE(refs[1]);
  Step(5, 0.05f);
  EXPECT_FALSE(refs[1]);
  ASSERT_TRUE(refs[2]);
  Step(5, 0.05f);
  EXPECT_FALSE(refs[2]);
  E().Time().timeScale = 1.f;
}

TEST_F(TargetLockTest, ParryFlagIsEntryTwo) {
  Panel* p = Open();
  // Entry 3 (damage over time) with the critical flag: a critical number, not a parry.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Damage,
                                      {Value(-50), Value(true), Value(false), Value(true), Value(40)});
  // Both the critical and the parry flag are set, and parry wins: the hit appears among the
  // parries and adds no second critical number.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Damage,
                                      {Value(-60), Value(true), Value(true), Value(false), Value(40)});
  Step(1, 0.f);
  // The text sits one level below the node that is copied, so the copies are siblings of the
  // parent and the text is then found by name inside each copy.
  engine::Transform* critParent = p->criticaTextlTemplate->GetTransform()->Parent();
  engine::Transform* parryParent = p->m_parryTextlTemplate->GetTransform()->Parent();
  auto crits = Copies(critParent);
  auto parries = Copies(parryParent);
  ASSERT_EQ(crits.size(), 1u);
  ASSERT_EQ(parries.size(), 1u);
  EXPECT_EQ(crits[0]->Find("criticalTemplate")->Object()->GetComponent<engine::Text>()->text, "-50");
  EXPECT_EQ(parries[0]->Find("parryTemplate")->Object()->GetComponent<engine::Text>()->text, "-60");
}

// --- quick-time counter-attack ---

// The presentation's counter-attack after a graded prompt, into the panel's damage numbers and
// the giant's bar.
class CounterAttackTest : public FightPanelTest {
 protected:
  static constexpr int32_t kHero = 0;
  static constexpr int32_t kGiant = 10;

  // The fight exists twice: the core holds the units the rules work on, and the presentation holds
  // copies that the HUD reads. Both start at 600 life with equal indices, so a test can check that
  // one hit reaches both.
  void SetUp() override {
    FightPanelTest::SetUp();
    for (int32_t index : {kHero, kGiant}) {
      auto unit = Unit(index, 1001, 600, 600);
      (index == kHero ? core->teamPlayer : core->teamEnemy).push_back(unit);
    }
    FightCoreManager::Instance()->Register(core->FightUniqueID(), core);
    // What the hero would deal the giant: the engine's damage rule is not what is tested here.
    hotfix::Bind("FightCore.CalculateDamage", [](Values) { return Value(int32_t{40}); });
    perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
    // The id is the one the core was registered under, so both sides speak of the same fight; it
    // is set before Rigister is called.
    perf->fightUniqueID = core->FightUniqueID();
    perf->Rigister();
    // The presentation's copies of the units, which the HUD's records read.
    for (int32_t index : {kHero, kGiant}) {
      auto copy = Unit(index, 1001, 600, 600);
      (index == kHero ? perf->teamPlayer : perf->teamEnemy).push_back(copy);
      // The same object goes into the team list and into sourceData, so a change of life is seen
      // through either.
      perf->sourceData.push_back(copy);
    }
  }
  void TearDown() override {
    // perf is still null if SetUp stopped before creating it. It is unregistered first, so that it
    // no longer listens while the core and the fixture are taken down.
    if (perf) perf->UnRegister();
    FightCoreManager::Instance()->UnRegister(core->FightUniqueID(), core);
    FightPanelTest::TearDown();
  }
  // The giant's bar with the nodes a hit drives.
  YarvGame::UI::FightGiantHpStateUI* Bar() {
    engine::SceneObject* root = Node("Bar", nullptr);
    engine::Transform* t = root->GetTransform();
    Node("Body", t);
    auto* b = root->AddComponent<YarvGame::UI::FightGiantHpStateUI>();
    b->hpDecLayer = ImageNode("HpDec", t);
    b->hpIncLayer = ImageNode("HpInc", t);
    b->hp = ImageNode("Hp", t);
    b->power = ImageNode("Power", t);
    // The effects start hidden, so an active hurtEffect later can be put down to the hit.
    for (auto* ref : {&b->DOTEffect, &b->hurtEffect, &b->deadFlag}) *ref = Node("fx", t, false);
    b->stateGrid = Node("States", t)->GetTransform();
    return b;
  }
  // The giant's skill on the hero, playing, and the prompt graded as the layer announces it.
  void CounterDuringTheGiantsSkill(PerformanceType grade) {
    auto cast = std::make_shared<FPACastSkill>();
    cast->actionUnit = std::make_shared<FightPerformanceUnit>();
    cast->actionUnit->index = kGiant;
    auto target = std::make_shared<FightPerformanceUnit>();
    target->index = kHero;
    cast->targets.push_back(target);
    cast->skillID = 999;
    // The action stays queued while the event is sent, so the giant's skill on the hero counts as
    // the one playing and the counter-attack has its two sides. It is popped by hand because
    // nothing here plays it to its end.
    perf->waitPlayEndActions.push(cast);
    Bus(EEventKey::BattleLogic_PlayPerformance,
        {Value(grade), Value(QuickTimeEventDefine::QTEHappenTimeType::PlayerRetaliation)});
    perf->waitPlayEndActions.pop();
  }

  FightPerformance* perf = nullptr;
};

TEST_F(CounterAttackTest, ACounterAttackShowsAsAHitOnTheGiant) {
  Panel* p = Open();
  auto* bar = Bar();
  // The bar is given the presentation's unit, not the core's, so its fill follows the copy that
  // the HUD is meant to show.
  bar->Attach_A(std::make_shared<ActorDataOfUI>(perf->GetUnitByIndex(kGiant)));
  Step();
  CounterDuringTheGiantsSkill(PerformanceType::Performance_Great);  // 0.6 of 40
  // A great grade gives 0.6 of the bound damage of 40, which is 24: 600 falls to 576 on both
  // sides, and the bar's fill is 576 / 600 = 0.96.
  EXPECT_EQ(core->GetUnit(kGiant)->life, 576);
  EXPECT_EQ(perf->GetUnitByIndex(kGiant)->life, 576);
  EXPECT_TRUE(bar->hurtEffect->ActiveSelf()) << "the bar plays its hurt effect";
  EXPECT_FLOAT_EQ(bar->hp->FillAmount(), 0.96f);
  Step(1, 0.f);
  auto copies = Copies(p->damageTextTemplate->GetTransform());
  ASSERT_EQ(copies.size(), 1u) << "the panel shows the number";
  EXPECT_EQ(copies[0]->Object()->GetComponent<engine::Text>()->text, "-24");
}

// The commands offered to controls and scripts, called by a script on the real bridge.
TEST_F(FightPanelTest, ScriptCommandsSendReplayAndExitAndHideThePanelForAWhile) {
  Panel* p = Open();
  std::vector<EEventKey> sent;
  for (EEventKey key : {EEventKey::CSE_FromUI_Replay, EEventKey::DungeonExitFromUI})
    EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([&sent, key](Values) { sent.push_back(key); }));
  engine::lua::Env env;
  // The classes must be exposed to the environment before the script runs, or its method calls on
  // the panel would not resolve. The panel itself arrives as the chunk's argument, read through
  // the three dots.
  YarvXLuaGenConfig::Expose(env);
  env.Load(R"(
    local ui = ...
    ui:OnReplay()
    ui:OnBackMaincity()
    ui:ShowOrHideUI(false)
  )", "fightui").Call(p);
  EXPECT_EQ(sent, (std::vector<EEventKey>{EEventKey::CSE_FromUI_Replay, EEventKey::DungeonExitFromUI}));
  EXPECT_FALSE(p->m_AllPanel->Object()->ActiveSelf());
  // Sixteen frames make 1.6 s, one frame beyond the delay.
  Step(16, 0.1f);  // 1.5 s of scaled time later it shows again
  EXPECT_TRUE(p->m_AllPanel->Object()->ActiveSelf());
}

}  // namespace
}  // namespace yarv::testing
