// The giant bars and their panel, driven through the real event bus.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fight/ModeFightRecords.h"
#include "frame/Fsm.h"
#include "frame/YarvFsm.h"
#include "hud/FightGiantHpStateUI.h"
#include "hud/FightGiantInfosPanel.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "states/YarvGameRunState.h"
#include "tests/hud/HudFixture.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::FightGiantHpStateUI;
using YarvGame::UI::FightGiantInfosPanel;

// A game-run state that reads as the giant challenge.
class SuperGiantStub : public GameFramework::Fsm::FsmState<YarvGameRunState> {
 public:
  // The state's enum value is all this stub supplies. It has no behaviour of its own, so a test
  // can run it without starting a real challenge.
  SuperGiantStub() : FsmState(GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState)) {}
};

// Builds bars by hand and feeds them units, so a test can drive one bar through attach, events and
// frames without a panel around it.
class GiantBarTest : public HudTest {
 protected:
  void TearDown() override {
    // The state machine set by the challenge test points at m_runState, a member of this fixture,
    // so the global must let go of it before the fixture is destroyed.
    YarvFsm::SetGameRunFsm(nullptr);
    HudTest::TearDown();
  }
  // A bar with every node the tests look at; `parent` may be null.
  FightGiantHpStateUI* Bar(engine::Transform* parent = nullptr) {
    engine::SceneObject* root = Node("Bar", parent);
    engine::Transform* t = root->GetTransform();
    Node("Body", t);
    auto* b = root->AddComponent<FightGiantHpStateUI>();
    b->hpDecLayer = ImageNode("HpDec", t);
    b->hpIncLayer = ImageNode("HpInc", t);
    b->hp = ImageNode("Hp", t);
    b->power = ImageNode("Power", t);
    // The effect nodes all start hidden, so one found active in a test was switched on by the bar
    // or by the test itself. They share a name because the bar is given them by reference.
    for (auto* ref : {&b->DOTEffect, &b->hurtEffect, &b->deadFlag, &b->attacker, &b->baonueffect, &b->powerMaxEffect,
                      &b->mDeadTouXiangPoSui, &b->xuanyuneffect, &b->chaofengeffect, &b->powerParent})
      *ref = Node("fx", t, false);
    b->stateGrid = Node("States", t)->GetTransform();
    // This template lies inside the grid that ShownIcons counts, and being hidden keeps it out of
    // the count. The template for new states is outside the grid.
    b->stateTemplete = StateIcon("StateTemplate", b->stateGrid.get(), false);
    b->newStateTemplete = StateIcon("NewStateTemplate", t, false);
    return b;
  }
  // A giant starts with full life, 600 of 600, and by default without a power skill (-1). The
  // index also serves as PosIndex, which lets the revival test expect giant 1 on bar 1.
  std::shared_ptr<FightUnit> Giant(int32_t index, int32_t skill = -1) {
    auto u = Unit(index, 1001, 600, 600);
    u->powerSkill = skill;
    u->PosIndex = index;
    return u;
  }
  static std::shared_ptr<ActorDataOfUI> View(std::shared_ptr<FightUnit> u) { return std::make_shared<ActorDataOfUI>(u); }
  // Owner of the state machine in the challenge test, passed by address; as a fixture member it
  // lives through the whole test.
  YarvGameRunState m_runState;
  // Counts the visible children of the grid, so a hidden template adds nothing.
  size_t ShownIcons(FightGiantHpStateUI* b) {
    size_t n = 0;
    for (size_t i = 0; i < b->stateGrid->ChildCount(); ++i)
      n += b->stateGrid->Child(i)->Object()->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(GiantBarTest, FirstAttachAnimatesAsAGainAndHitsRestartTheTrailingFill) {
  auto giant = Giant(7);
  FightGiantHpStateUI* b = Bar();
  b->Attach_A(View(giant));
  EXPECT_EQ(b->Object()->Name(), "7");
  EXPECT_FLOAT_EQ(b->hpIncLayer->FillAmount(), 1);
  // Both fills are set to 0 by hand so that their later move to 1 can be seen. After 0.9 s they
  // must not have moved, and after 1.6 s the wait and the animation are both over.
  b->hp->SetFillAmount(0);
  b->hpDecLayer->SetFillAmount(0);
  Step(9, 0.1f);
  EXPECT_FLOAT_EQ(b->hp->FillAmount(), 0) << "the fill waits 1 s";
  Step(7, 0.1f);
  EXPECT_FLOAT_EQ(b->hp->FillAmount(), 1);
  EXPECT_FLOAT_EQ(b->hpDecLayer->FillAmount(), 1);

  giant->life = 450;
  // The main fill follows the hit at once, 450 / 600 = 0.75, while the layer behind it waits
  // before it drops.
  Damage(7, -150);
  EXPECT_FLOAT_EQ(b->hp->FillAmount(), 0.75f);
  Step(6, 0.1f);
  giant->life = 300;
  Damage(7, -150);  // 0.6 s later
  // This is 1.5 s after the first hit but 0.9 s after the second. If the second hit had not
  // restarted the wait, the trailing layer would already have left 1. It then drops straight to
  // 300 / 600 = 0.5.
  Step(9, 0.1f);
  EXPECT_FLOAT_EQ(b->hpDecLayer->FillAmount(), 1) << "the second hit restarted the 1 s wait";
  Step(7, 0.1f);
  EXPECT_FLOAT_EQ(b->hpDecLayer->FillAmount(), 0.5f);
}

TEST_F(GiantBarTest, PersistentHitPlaysTheDotEffectAndOtherUnitsAreIgnored) {
  // The life falls by 10 in all four cases, so the choice of effect must come from the event: a
  // negative amount plays one of the two, depending on the persistent flag, while 10 and 0 play
  // neither.
  const struct {
    bool persistent;
    int32_t shown;
    bool dot, hurt;
  } cases[] = {{true, -10, true, false}, {false, -10, false, true}, {false, 10, false, false}, {false, 0, false, false}};
  for (const auto& c : cases) {
    auto giant = Giant(2);
    FightGiantHpStateUI* b = Bar();
    b->Attach_A(View(giant));
    giant->life -= 10;
    Damage(5, c.shown, c.persistent);  // another unit
    EXPECT_FALSE(b->DOTEffect->ActiveSelf() || b->hurtEffect->ActiveSelf());
    Damage(2, c.shown, c.persistent);
    EXPECT_EQ(b->DOTEffect->ActiveSelf(), c.dot) << c.shown << c.persistent;
    EXPECT_EQ(b->hurtEffect->ActiveSelf(), c.hurt) << c.shown << c.persistent;
    // Removes the bar and lets a frame pass, so that two bars for unit 2 do not listen to the same
    // events in the next case.
    E().Destroy(b->Object());
    Step();
  }
}

TEST_F(GiantBarTest, ChallengeFillIsTheShareOfTheWholeGiantLife) {
  auto info = std::make_shared<SuperGiantChallenge::GiantInfo>();
  // One whole life of three is left plus half of another: (1 + 500 / 1000) / 3 = 0.5. The attached
  // unit is at 600 of 600, so a bar that read the unit instead of the challenge data would give 1.
  info->TotalHPNum = 3;
  info->HpNum = 1;
  info->PerTotalHp = 1000;
  info->Hp = 500;
  ClientSuperGiantChallengeData::Instance()->GiantInfo = info;
  std::vector<std::shared_ptr<GameFramework::Fsm::FsmState<YarvGameRunState>>> states{std::make_shared<SuperGiantStub>()};
  auto fsm = GameFramework::Fsm::Fsm<YarvGameRunState>::Create("run", &m_runState, states);
  // The running state must be in place before the attach, since it is what makes the bar take its
  // life from the challenge data.
  YarvFsm::SetGameRunFsm(fsm);
  fsm->Start<SuperGiantStub>();
  FightGiantHpStateUI* b = Bar();
  b->Attach_A(View(Giant(1)));
  EXPECT_FLOAT_EQ(b->LifeFraction(), 1.f / 3 + 0.5f * (1.f / 3)) << ::testing::PrintToString(Errors());
  EXPECT_FLOAT_EQ(b->hpIncLayer->FillAmount(), 0.5f);
}

TEST_F(GiantBarTest, PassiveStatesGetNoIconButTheAttackerStateShowsItsMark) {
  auto giant = Giant(3);
  // Of the states below, 9 is passive and gets no icon, and the two 7s share one, which leaves a
  // single icon. The attacker state is passive too and not shown on the HUD, yet it must still
  // switch on its mark.
  giant->passiveSkill = std::vector<int32_t>{FightGiantHpStateUI::kAttackerState, 9};
  State(3, FightGiantHpStateUI::kAttackerState, false);
  State(3, 9);
  State(3, 7);
  State(3, 7);
  FightGiantHpStateUI* b = Bar();
  b->Attach_A(View(giant));
  EXPECT_TRUE(b->attacker->ActiveSelf());
  EXPECT_EQ(ShownIcons(b), 1u);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Add_State, {Value(3), Value(9), Value(true)});
  EXPECT_EQ(b->QueuedStates(), 0) << "a passive state has no entrance";
  // The same event with a state that is not passive does queue an entrance, which shows that the
  // zero above is due to state 9 and not to the event being missed.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Add_State, {Value(3), Value(7), Value(true)});
  EXPECT_EQ(b->QueuedStates(), 1);
}

TEST_F(GiantBarTest, RageMarkAtExactlyFullPowerOfAWarningSkillOrThroughAWarningState) {
  const struct {
    int32_t skill, power;
    bool shown;
  } cases[] = {{501, 100, true}, {501, 99, false}, {502, 100, false}, {-1, 100, false}};
  for (const auto& c : cases) {
    auto giant = Giant(4, c.skill);
    giant->power = c.power;
    FightGiantHpStateUI* b = Bar();
    b->Attach_A(View(giant));
    Step();
    EXPECT_EQ(b->baonueffect->ActiveSelf(), c.shown) << c.skill << " at " << c.power;
    E().Destroy(b->Object());
    Step();
  }
  // Having no power skill (-1) must not be logged as a missing row, unlike the unknown id in the
  // next test.
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(GiantBarTest, MissingPowerSkillRowIsLoggedOnceAndLeavesTheRageMark) {
  auto giant = Giant(4, 777);
  FightGiantHpStateUI* b = Bar();
  // The mark is switched on beforehand so the test can tell "left alone" from "hidden": with no
  // row for the skill, the bar must not touch it.
  b->baonueffect->SetActive(true);
  b->Attach_A(View(giant));
  // Ten frames give the bar ten chances to log the same missing row, and one entry is expected.
  Step(10);
  size_t logged = 0;
  for (const auto& e : Errors()) logged += e.find("PowerSkill_Error:777") != std::string::npos ? 1 : 0;
  EXPECT_EQ(logged, 1u);
  EXPECT_TRUE(b->baonueffect->ActiveSelf());
}

TEST_F(GiantBarTest, DeathHidesTheBarLaterUnlessARevivalComesFirst) {
  auto giant = Giant(2);
  FightGiantHpStateUI* b = Bar();
  b->Attach_A(View(giant));
  // No event is sent; the bar has to notice the zero life during its next frame.
  giant->life = 0;
  Step(1, 0.1f);
  EXPECT_TRUE(b->CurDeadStatus());
  EXPECT_TRUE(b->deadFlag->ActiveSelf());
  Step(7, 0.1f);
  EXPECT_TRUE(b->Object()->ActiveSelf()) << "0.8 s after the death";
  Step(3, 0.1f);
  EXPECT_FALSE(b->Object()->ActiveSelf()) << "hidden 0.9 s after";

  auto other = Giant(3);
  FightGiantHpStateUI* c = Bar();
  c->Attach_A(View(other));
  other->life = 0;
  Step(5, 0.1f);
  other->life = 300;
  // The revival comes 0.5 s into the wait, before the bar is hidden. The next 1 s runs past the
  // moment when the hide would have happened, so a bar that is still active proves it was stopped.
  c->Attach_A(View(other));
  Step(10, 0.1f);
  EXPECT_TRUE(c->Object()->ActiveSelf()) << "the revival stopped the hide";
  EXPECT_FALSE(c->CurDeadStatus());
}

TEST_F(GiantBarTest, ClickAsksForTheLockOnlyInStageOrLockTarget) {
  auto giant = Giant(6);
  // The group index differs from the unit index 6, so the expected 2 shows which of them the click
  // sends. Two clicks leave one entry, because the state set between them decides whether a click
  // is passed on.
  giant->groupIndex = 2;
  FightGiantHpStateUI* b = Bar();
  b->Attach_A(View(giant));
  auto clicks = Watch(EEventKey::CSE_FromUI_ClickOtherGorun);
  b->OnSelect();
  FightUI::currentState = static_cast<int32_t>(FightUI::EState::Fight);
  b->OnSelect();
  EXPECT_EQ(*clicks, std::vector<int32_t>{2});
}

class GiantPanelTest : public GiantBarTest {
 protected:
  // The template bar is a child of the panel's own root and must be assigned before the first
  // frame runs.
  FightGiantInfosPanel* Panel() {
    engine::SceneObject* root = Node("Giants", nullptr);
    FightGiantHpStateUI* tmpl = Bar(root->GetTransform());
    panel = root->AddComponent<FightGiantInfosPanel>();
    panel->m_GiantHpStateTemplate = tmpl;
    Step();  // the bars are made before the panel's first frame
    return panel;
  }
  FightGiantInfosPanel* panel = nullptr;
};

TEST_F(GiantPanelTest, TeamListsAttachBarsByPositionAndShorterListsKeepTheRest) {
  FightGiantInfosPanel* made = Panel();
  made->RegsiterEventListener();
  made->RegsiterEventListener();
  std::vector<std::shared_ptr<FightUnit>> five;
  for (int32_t i = 0; i < 5; ++i) five.push_back(Giant(10 + i));
  // The whole list travels as one boxed value. The units are numbered from 10, so a giant's place
  // in the list, and not its index, decides which bar it gets.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(five)});
  for (size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(made->_FightGiantHpStateUIs[i]);
    EXPECT_TRUE(made->_FightGiantHpStateUIs[i]->IsHaveUnit(10 + static_cast<int32_t>(i)));
  }
  EXPECT_FALSE(made->_FightGiantHpStateUIs[5]->Object()->ActiveSelf() &&
               !made->_FightGiantHpStateUIs[5]->units.empty());
  // A shorter list with a gap tests three rules at once: entries replace the giants on their bars,
  // a null hides its bar, and bars 3 and 4, past the end of the list, are left alone.
  std::vector<std::shared_ptr<FightUnit>> three{Giant(20), nullptr, Giant(22)};
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(three)});
  EXPECT_TRUE(made->_FightGiantHpStateUIs[0]->IsHaveUnit(20));
  EXPECT_FALSE(made->_FightGiantHpStateUIs[1]->Object()->ActiveSelf()) << "an empty entry hides its bar";
  EXPECT_TRUE(made->_FightGiantHpStateUIs[2]->IsHaveUnit(22));
  EXPECT_TRUE(made->_FightGiantHpStateUIs[3]->IsHaveUnit(13)) << "bars beyond the list keep their giants";
  EXPECT_TRUE(made->_FightGiantHpStateUIs[4]->IsHaveUnit(14));
  EXPECT_EQ(made->GetUunitSkillCountDown(20), 0);
  // Giant 13 is still on its bar, yet the answer is -1, so the lookup goes by the last list
  // received and not by the bars. A giant in that list with no countdown gives 0.
  EXPECT_EQ(made->GetUunitSkillCountDown(13), -1) << "not in the last team list";
  EXPECT_EQ(made->GetUunitSkillCountDown(99), -1);
  // Registered once although asked twice: one send fills the records once.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(three)});
  // Lists of five, three and three were sent and three records remain, so a new list replaces the
  // old records instead of adding to them.
  EXPECT_EQ(made->enemyInfos.size(), 3u);
}

TEST_F(GiantPanelTest, RevivalReattachesTheBarOfItsPositionAndLockLowersOneBar) {
  FightGiantInfosPanel* p = Panel();
  p->RegsiterEventListener();
  auto a = Giant(0), b = Giant(1);
  std::vector<std::shared_ptr<FightUnit>> team{a, b};
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(team)});
  b->life = 0;
  // After 0.3 s the bar counts as dead but has not been hidden yet, so the revival arrives while
  // the hide is still pending.
  Step(3, 0.1f);
  ASSERT_TRUE(p->_FightGiantHpStateUIs[1]->CurDeadStatus());
  b->life = 200;
  // A revival needs two values, the unit and a list, even when the list is empty.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Revive, {Value(b), Value::Boxed(std::vector<int32_t>{})});
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Revive, {Value(a)});  // one value: ignored
  Step(10, 0.1f);
  EXPECT_TRUE(p->_FightGiantHpStateUIs[1]->Object()->ActiveSelf());
  EXPECT_FALSE(p->_FightGiantHpStateUIs[1]->CurDeadStatus());

  // Locking moves the bar of position 1 down by 20 within 0.3 s, and its neighbour must stay at 0.
  p->OnGorunLock(1);
  Step(3, 0.1f);
  EXPECT_NEAR(p->_FightGiantHpStateUIs[1]->GetTransform()->LocalPosition().y, -20, 1e-3);
  EXPECT_NEAR(p->_FightGiantHpStateUIs[0]->GetTransform()->LocalPosition().y, 0, 1e-3);
}

TEST_F(GiantPanelTest, HudOpenedAgainAfterClearGetsFreshBars) {
  FightGiantInfosPanel* p = Panel();
  p->RegsiterEventListener();
  // The order matters: the panel stops listening before its bars are cleared, and a frame passes
  // before the check that they are gone.
  p->UnRegsiterEventListener();
  p->Clear();
  Step();
  EXPECT_FALSE(p->_FightGiantHpStateUIs[0]);
  // Registering again is what brings the bars back, so they must all exist right after this call,
  // before a team list arrives.
  p->RegsiterEventListener();
  for (const auto& bar : p->_FightGiantHpStateUIs) ASSERT_TRUE(bar);
  std::vector<std::shared_ptr<FightUnit>> team{Giant(4)};
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_MonsterInfo, {Value::Boxed(team)});
  EXPECT_TRUE(p->_FightGiantHpStateUIs[0]->IsHaveUnit(4));
  EXPECT_TRUE(p->_FightGiantHpStateUIs[0]->Object()->ActiveSelf());
}

}  // namespace
}  // namespace yarv::testing
