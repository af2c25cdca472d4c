// The fight session on the sample teams and scripts, with a client that records what it is handed
// and reports the end of playing one frame later: the per-frame step's order, the automatic round,
// target choice, panel commands, QTE combo, closing and the registry, and the fight data and
// result-service companions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightData.h"
#include "fight/FightModeSlots.h"
#include "fight/FightPanel.h"
#include "fight/FightResultService.h"
#include "fight/FightServe.h"
#include "fight/FightSkillManager.h"
#include "fight/FightUnit.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "net/messages/records.pb.h"
#include "session/TimeInvokeManager.h"
#include "startup/GorunTools.h"
#include "states/modes/YarvBaseGameState.h"
#include "tests/fight/FightPlay.h"
#include "tests/fight/FightSessionFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

bool BeginsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Records each handed entry with the frame it came in; reports the end of playing in the next
// frame's Execute.
class RecordingClient : public FightClient {
 public:
  void OnReciveParseAction(const PerformanceActionPtr& action) override {
    received.push_back(Describe(*action));
    frames.push_back(frame);
    last = action->GetActionType();
    pending = true;
  }
  void Execute() override {
    if (!pending || !report) return;
    pending = false;
    OnOneActionEnd(last);
  }
  std::vector<std::string> received;
  std::vector<int> frames;
  std::string last;
  bool pending = false;
  bool report = true;
  int frame = 0;
};

class RecordingSession : public FightServe {
 public:
  RecordingSession() : FightServe(DeferClient{}) { CreateClient(); }
  void CreateClient() override { fightClient = std::make_shared<RecordingClient>(); }
  RecordingClient& Client() { return static_cast<RecordingClient&>(*fightClient); }
  // One frame of the mode state's pump.
  void Frame() {
    ++Client().frame;
    Update();
  }
};

class FightServeTest : public FightSessionTest {
 protected:
  void SetUp() override {
    FightSessionTest::SetUp();
    if (HasFatalFailure()) return;
    end = EventCenter::EventHandler::Lambda([this](Values v) { steps.push_back(v.empty() ? Value() : v[0]); });
    EventCenter::Instance()->Register(EEventKey::FightEvent_ChangeStepEvent, end);
    DungeonFightRecord::Instance()->InitData();
    ClearLog();
  }
  void TearDown() override {
    EventCenter::Instance()->UnRegister(EEventKey::FightEvent_ChangeStepEvent, end);
    session.reset();
    XLuaTest::TearDown();
  }

  // A loaded, prepared and started session on `area` (the sample giants by default).
  RecordingSession& Start(std::shared_ptr<Dungeon::DAFightArea> area = SampleArea(), bool prepare = true,
                          std::vector<std::shared_ptr<ActorData>> heroes = SampleHeroes()) {
    session = std::make_unique<RecordingSession>();
    session->Open();
    session->OnGetFightData(std::move(heroes), area, std::nullopt, 30, -1, -1);
    if (prepare) {
      session->FightPrepare();
      session->FightStartFighting();
    }
    return *session;
  }
  // Frames until the client has played everything and the session has nothing queued.
  void Settle(RecordingSession& s, int frames = 4) {
    for (int i = 0; i < frames; ++i) s.Frame();
  }
  bool IsEnemyCast(const std::string& d) {
    if (!BeginsWith(d, "FPACastSkill ")) return false;
    return !session->core->IsPlayerUnit(std::stoi(d.substr(13)));
  }

  std::unique_ptr<RecordingSession> session;
  EventCenter::EventHandler end;
  std::vector<Value> steps;
};

TEST_F(FightServeTest, NoWorkBeforePrepareThenOpeningActionsAndTheFirstRoundAfterTheReport) {
  auto& s = Start(SampleArea(), false);
  EXPECT_TRUE(s.isLoadData);
  EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), s.core);
  s.Frame();
  s.Frame();
  EXPECT_TRUE(s.Client().received.empty());

  s.FightPrepare();
  EXPECT_EQ(s.Client().fightServer, &s);
  EXPECT_TRUE(s.Client().AutoFightManager);
  s.FightStartFighting();
  EXPECT_EQ(s._State, FightServe::FightState::fighting);
  EXPECT_TRUE(Global::_IsFightingState);
  s.Frame();
  // Every opening action (with the turn hand-over) in this frame, none played yet.
  ASSERT_FALSE(s.Client().received.empty());
  EXPECT_TRUE(BeginsWith(s.Client().received.front(), "FPANewFight"));
  EXPECT_THAT(s.Client().frames, ::testing::Each(s.Client().frame));
  EXPECT_TRUE(s.isPerformance);
  EXPECT_EQ(s.currentRound, 0);
  // The next frame the client reports; only then does round 1 open for the session.
  s.Frame();
  EXPECT_FALSE(s.isPerformance);
  EXPECT_EQ(s.currentRound, 1);
  EXPECT_EQ(s.autoFightRound, -1);
}

TEST_F(FightServeTest, ActionsOfOneCallArriveInOneFrameInOrderAndAResultWaitsForThem) {
  auto& s = Start();
  Settle(s);
  s.Client().received.clear();
  s.Client().frames.clear();
  for (int round : {7, 8, 9}) {
    auto a = std::make_shared<FPANewRound>();
    a->round = round;
    s.core->EnqueuePerformanceAction(a);
  }
  s.core->SetFightResult(FightResult::Win);
  s.Client().report = false;
  const int frame = s.Client().frame + 1;
  s.Frame();
  EXPECT_THAT(s.Client().received, ElementsAre("FPANewRound 7", "FPANewRound 8", "FPANewRound 9"));
  EXPECT_THAT(s.Client().frames, ::testing::Each(frame));
  // Not played yet: no end, however many frames pass.
  Settle(s);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(s._State, FightServe::FightState::fighting);
  s.Client().report = true;
  s.Frame();
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Get<FightStep>(), FightStep::FightEnd);
  EXPECT_EQ(s._State, FightServe::FightState::end);
  EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), nullptr);
}

TEST_F(FightServeTest, TheAutomaticRoundPlaysHeroesThenEnemiesAfterTheEnemyRoundAction) {
  auto& s = Start();
  Settle(s);
  s.Client().received.clear();
  s.SetAutoFightOneRound();
  // Commands are refused while the round plays automatically.
  EXPECT_FALSE(s.OnUIAttackTarget());
  EXPECT_FALSE(s.OnUISelectTarget(10));
  EXPECT_FALSE(s.OnUICastSkill(1, -1));
  EXPECT_FALSE(s.OnUIExecuteTarget(1, 10, false));
  for (int i = 0; i < 40 && s.currentRound == 1; ++i) s.Frame();
  const auto& got = s.Client().received;
  std::vector<std::string> casts;
  for (const auto& d : got)
    if (BeginsWith(d, "FPACastSkill") || BeginsWith(d, "FPANewAnemyRound")) casts.push_back(d.substr(0, d.find(" skill")));
  ASSERT_GE(casts.size(), 4u) << ::testing::PrintToString(got);
  EXPECT_THAT(std::vector<std::string>(casts.begin(), casts.begin() + 4),
              ElementsAre("FPACastSkill 1", "FPACastSkill 2", "FPACastSkill 3", "FPANewAnemyRound"));
  EXPECT_EQ(std::count(casts.begin(), casts.end(), "FPANewAnemyRound"), 1);
  // Every giant then acts (or is marked as having acted) after the enemy-round action.
  const auto banner = std::find(got.begin(), got.end(), "FPANewAnemyRound");
  EXPECT_NE(std::find(banner, got.end(), "FPAActionState 10 done"), got.end());
  EXPECT_NE(std::find(banner, got.end(), "FPAActionState 20 done"), got.end());
  EXPECT_TRUE(std::any_of(banner, got.end(), [&](const std::string& d) { return IsEnemyCast(d); }));
  EXPECT_EQ(s.currentRound, 2);
}

// A hero from the server's battle record whose skills hold no power skill (and whose record
// gives no power bar, so its bar always reads full) attacks with its normal attack on auto.
TEST_F(FightServeTest, AutoFightGivesAHeroWithoutAPowerSkillItsNormalAttack) {
  gorun::protobuf::CardInfoForBattle info;
  info.set_id(1001);
  info.set_life(1200);
  info.set_attack(180);
  info.set_defense(90);
  info.set_level(1);
  info.add_skills(101);
  auto heroes = SampleHeroes();
  heroes[0] = std::make_shared<ActorData>(1, info);
  auto& s = Start(SampleArea(), true, heroes);
  Settle(s);
  s.Client().received.clear();
  s.SetAutoFightOneRound();
  for (int i = 0; i < 40 && s.currentRound == 1; ++i) s.Frame();
  const auto& got = s.Client().received;
  const auto cast = std::find_if(got.begin(), got.end(), [](const std::string& d) { return BeginsWith(d, "FPACastSkill 1 "); });
  ASSERT_NE(cast, got.end()) << ::testing::PrintToString(got);
  EXPECT_EQ(*cast, "FPACastSkill 1 skill=101");
}

TEST_F(FightServeTest, EnemiesStayStillWhenTheyMayNotFightAndAFailedEnemyCastCountsAsActed) {
  {
    auto& s = Start();
    s._EnemyCanFight = false;
    Settle(s);
    s.SetAutoFightOneRound();
    for (int i = 0; i < 40; ++i) s.Frame();
    EXPECT_EQ(std::count_if(s.Client().received.begin(), s.Client().received.end(), [&](const std::string& d) { return IsEnemyCast(d); }), 0);
    EXPECT_EQ(s.currentRound, 1);
    s.FightClose();
  }
  // Giants whose normal attack has no skill row: each failed cast marks the giant as having acted,
  // so the round ends.
  auto area = SampleArea();
  for (auto& info : area->mMonsterInfos) info->Monster->bodys[GorunBody::HeadAndNeck]->normalAttack = 99999;
  auto& s = Start(area);
  Settle(s);
  s.SetAutoFightOneRound();
  for (int i = 0; i < 40 && s.currentRound == 1; ++i) s.Frame();
  EXPECT_THAT(s.Client().received, ::testing::Contains("FPAActionState 10 done"));
  EXPECT_THAT(s.Client().received, ::testing::Contains("FPAActionState 20 done"));
  EXPECT_EQ(s.currentRound, 2);
}

TEST_F(FightServeTest, AutomaticTargetPrefersALivingLimbOfTheGiant) {
  auto& s = Start(nullptr);
  Settle(s);
  // Two giants: head 10 with limbs 11 and 12, head 20 with limb 21.
  const auto giant = [](std::vector<std::pair<GorunBody, std::shared_ptr<ActorData>>> parts) {
    auto g = std::make_shared<GorunData>();
    for (auto& [part, data] : parts) g->bodys[part] = data;
    return g;
  };
  ASSERT_TRUE(s.core->AddEnemyMember(0, giant({{GorunBody::HeadAndNeck, SampleActor(2001, 10, 900, 100, 10, 901, -1)},
                                                {GorunBody::LeftArm, SampleActor(9002, 11, 300, 50, 10, 901, -1)},
                                                {GorunBody::RightArm, SampleActor(9002, 12, 300, 50, 10, 901, -1)}})));
  ASSERT_TRUE(s.core->AddEnemyMember(1, giant({{GorunBody::HeadAndNeck, SampleActor(2002, 20, 900, 100, 10, 902, -1)},
                                                {GorunBody::LeftArm, SampleActor(9002, 21, 300, 50, 10, 902, -1)}})));
  const auto target = [&] {
    auto t = s.PlayerAutoSelectTarget();
    return t ? t->index : -1;
  };
  const auto kill = [&](int32_t index) { s.core->deadList.push_back(index); };
  struct Case {
    int32_t pick;
    std::vector<int32_t> dead;
    int32_t expected;
  };
  // Dead lists accumulate from case to case.
  const std::vector<Case> cases = {
      {-1, {}, 11},      // no pick: a limb of the first living head
      {20, {}, 20},      // a living pick is the target
      {12, {12}, 11},    // a dead pick: a living limb of its giant
      {12, {11}, 10},    // no limb left: the head
      {12, {10}, 21},    // the picked giant is gone: a limb of the next head
      {-1, {10}, 21},    // the first giant is gone: a limb of the next head
      {-1, {21}, 20},    // the head only when no limb is left
      {12, {20}, -1},    // nothing of the picked giant lives
  };
  for (const auto& c : cases) {
    for (int32_t d : c.dead) kill(d);
    s.selectTargetIndex = c.pick;
    EXPECT_EQ(target(), c.expected) << "pick " << c.pick;
    EXPECT_EQ(s.selectTargetIndex, c.pick);
  }
  s.selectTargetIndex = -1;
  EXPECT_EQ(s.EnemyAtuoSelectTarget()->index, 1);
}

TEST_F(FightServeTest, PanelCommandsAndQteCombo) {
  auto& s = Start();
  Settle(s);
  EXPECT_FALSE(s.OnUISelectTarget(1));   // a player unit
  EXPECT_FALSE(s.OnUISelectTarget(77));  // no such unit
  EXPECT_TRUE(s.OnUISelectTarget(20));
  EXPECT_EQ(s.selectTargetIndex, 20);
  EXPECT_TRUE(s.Client().SetTargetIndex(10));
  EXPECT_EQ(s.Client().selectTargetIndex, 10);
  EXPECT_FALSE(s.OnImplementSupportHeroFromUI(6));

  // Another player's unit first: the turn passes and the command is refused.
  for (auto& u : s.core->teamPlayer) u->mPlayerUUID = "B";
  s.core->teamPlayer[0]->mPlayerUUID = "A";
  s.core->CheckNewPlayerRound();
  ASSERT_EQ(s.core->CurrentPlayerUUID(), "A");
  s.core->teamPlayer[0]->mPlayerUUID = "B";
  EXPECT_FALSE(s.OnUIAttackTarget());
  EXPECT_EQ(s.core->CurrentPlayerUUID(), "B");
  for (auto& u : s.core->teamPlayer) u->mPlayerUUID.clear();

  struct Qte {
    int32_t type;
    int32_t add;
  };
  for (const Qte q : {Qte{-1, 0}, Qte{0, 0}, Qte{1, 5}, Qte{2, 10}, Qte{3, 25}}) {
    const int32_t before = s.core->GetTeamCombo(true);
    EXPECT_EQ(s.OnFightQTEResult(q.type), q.add != 0) << q.type;
    EXPECT_EQ(s.core->GetTeamCombo(true) - before, q.add) << q.type;
  }
}

TEST_F(FightServeTest, StartingTheFightForbidsSwappingHeroesOnThePanelThroughTheWindowManager) {
  // The rules' slot as the window manager filled it: the fight panel, opened if need be.
  std::vector<std::pair<std::string, bool>> asked;
  hotfix::Bind("UIManager.Get", [&](Values args) {
    if (args.size() == 3) asked.emplace_back(args[1].Get<std::string>().value_or("?"), args[2].Get<bool>().value_or(false));
    return Value();
  });
  Start();
  EXPECT_THAT(asked, ElementsAre(std::make_pair(std::string("FightUI"), true)));

  // Empty, it logs once and does nothing.
  const auto filled = std::exchange(FightPanelSlots::ForbidHerosReFormation(), nullptr);
  asked.clear();
  ClearLog();
  session->FightStartFighting();
  session->FightStartFighting();
  FightPanelSlots::ForbidHerosReFormation() = filled;
  EXPECT_TRUE(asked.empty());
  const auto errors = Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("FightPanelSlots.ForbidHerosReFormation") != std::string::npos; }),
            1);
}

TEST_F(FightServeTest, CloseResetsTimeScalesClosesThePanelLaterAndFreesTheRegistry) {
  auto& s = Start();
  Settle(s);
  std::vector<std::string> closed;
  hotfix::Bind("UIManager.Close", [&](Values args) {
    if (args.size() == 2) closed.push_back(args[1].Get<std::string>().value_or("?"));
    return Value();
  });
  GorunTools::SetGameBaseTimeScale(0.5f);
  GorunTools::SetTimelineTimeScale(2.0f);
  Global::_CurFightAutoFightState = true;
  s.OnEndFight();
  EXPECT_FALSE(Global::_CurFightAutoFightState);
  EXPECT_EQ(GorunTools::GameBaseTimeScale(), 1.0f);
  EXPECT_EQ(E().Time().timeScale, 1.0f);
  EXPECT_EQ(s._State, FightServe::FightState::end);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Get<FightStep>(), FightStep::FightEnd);
  EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), nullptr);

  // "FightUI" closes 2 s of unscaled time later, also while the game is paused.
  E().Time().timeScale = 0;
  for (int i = 0; i < 19; ++i) E().Step(0.1f);
  EXPECT_TRUE(closed.empty());
  E().Step(0.15f);
  EXPECT_THAT(closed, ElementsAre("FightUI"));
  E().Time().timeScale = 1;

  // A close that comes due after the next fight has started leaves that fight's panel open.
  {
    RecordingSession first;
    first.OnGetFightData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
    first.FightClose();
    E().Step(1.0f);
    RecordingSession second;
    second.OnGetFightData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
    for (int i = 0; i < 30; ++i) E().Step(0.1f);
    EXPECT_EQ(closed.size(), 1u);
    second.FightClose();
    for (int i = 0; i < 30; ++i) E().Step(0.1f);
    EXPECT_EQ(closed.size(), 2u);
    closed.pop_back();
  }

  // Closed: a second close does nothing, commands and QTE results are refused, the step idles.
  s.FightClose();
  EXPECT_FALSE(s.OnFightQTEResult(3));
  EXPECT_FALSE(s.OnUIAttackTarget());
  EXPECT_FALSE(s.OnUISelectTarget(10));
  s.OnTryExecute();
  s.Frame();
  for (int i = 0; i < 30; ++i) E().Step(0.1f);
  EXPECT_EQ(closed.size(), 1u);
  hotfix::Clear("UIManager.Close");

  // The successor registers; one left open blocks its successor until it is destroyed.
  RecordingSession next;
  next.OnGetFightData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
  EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), next.core);
  // Seeded with the UTC seconds of the wall clock: a minute later the same stream, a second
  // later another.
  const auto firstDraw = [&](double utc) {
    E().Wall().utcNow = [utc] { return utc; };
    auto other = std::make_unique<RecordingSession>();
    other->OnGetFightData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
    return other->core->Rand()->RandomInt10000();
  };
  const int32_t drawn = next.core->Rand()->RandomInt10000();
  EXPECT_EQ(firstDraw(1'700'000'077.0), drawn);
  EXPECT_NE(firstDraw(1'700'000'018.0), drawn);
  {
    RecordingSession blocked;
    blocked.OnGetFightData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
    EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), next.core);
  }
  next.FightClose();
  {
    auto later = std::make_unique<RecordingSession>();
    later->OnGetFightData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
    EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), later->core);
  }
  EXPECT_EQ(FightCoreManager::Instance()->GetCore(0), nullptr);
}

TEST_F(FightServeTest, WithoutAnEngineCommandsAreRefused) {
  RecordingSession s;
  EXPECT_EQ(s.GetFightResult(), FightResult::StillFight);
  s.SetFightResult(FightResult::Win);
  EXPECT_FALSE(s.OnUIAttackTarget());
  EXPECT_FALSE(s.OnUICastSkill(1, 0));
  EXPECT_FALSE(s.OnFightQTEResult(1));
  EXPECT_FALSE(s.OnImplementHeroReFormationFromUI(0, 1));
  EXPECT_EQ(s.PlayerAutoSelectTarget(), nullptr);
  s.OnTryExecute();
  s.NoticeStagePerformanceFinish();
  s.FightPrepare();
  s.Frame();
  EXPECT_TRUE(s.Client().received.empty());
}

TEST_F(FightServeTest, EachModeMakesItsOwnClient) {
  EXPECT_TRUE(dynamic_cast<DungeonFightClient*>(DungeonFight().fightClient.get()));
  EXPECT_TRUE(dynamic_cast<DungeonFightClient*>(SurvivalTrainingFightServe().fightClient.get()));
  EXPECT_TRUE(dynamic_cast<SurveyFightClient*>(SurveyFightServe().fightClient.get()));
  EXPECT_TRUE(dynamic_cast<SuperGiantFightClient*>(SuperGiantFightServe().fightClient.get()));
  EXPECT_TRUE(dynamic_cast<SuperGiantFightClient*>(AIParkourFightServe().fightClient.get()));  // the race's serve uses the giant's
  const std::vector<std::shared_ptr<FightServe>> plain = {std::make_shared<ArenaFightServe>(), std::make_shared<GuildFightServe>(),
                                                          std::make_shared<EndlessTowerFightServe>()};
  for (const auto& session : plain) {
    const FightClient& client = *session->fightClient;
    EXPECT_EQ(typeid(client), typeid(FightClient));
  }

  // The dungeon client announces the start with the current dungeon.
  std::vector<std::vector<Value>> starts;
  auto h = EventCenter::EventHandler::Lambda([&](Values v) { starts.emplace_back(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::Battle_Start, h);
  Global::curDungeonID = 3;
  DungeonFight dungeon;
  dungeon.FightStartFighting();
  EventCenter::Instance()->UnRegister(EEventKey::Battle_Start, h);
  Global::curDungeonID = -1;
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0][0].Get<int32_t>(), 3);
}

TEST_F(FightServeTest, SurvivalEndCarriesTheBuffedShareOfLifeToTheRecord) {
  struct Case {
    int32_t life, buffedMax, max, recorded;
  };
  for (const Case& c : std::vector<Case>{{500, 1000, 800, 400},
                                        {333, 1000, 100, 33},
                                        {0, 1000, 800, 0},
                                        {500, 0, 800, 0},
                                        {500, -20, 800, 0},
                                        {2'000'000'000, 1, 2'000'000'000, 2'147'483'647}}) {
    SCOPED_TRACE(c.life);
    EXPECT_EQ(SurvivalTrainingFightServe::CarriedLife(c.life, c.buffedMax, c.max), c.recorded);
  }

  SurvivalTrainingFightServe s;
  s.Open();
  s.OnGetFightData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
  ASSERT_TRUE(s.core);
  auto* record = DungeonFightRecord::Instance();
  const auto& heroes = s.core->_TeamPlayer();
  const auto& enemies = s.core->_TeamEnemy();
  ASSERT_FALSE(heroes.empty());
  ASSERT_FALSE(enemies.empty());
  heroes[0]->life = 123;  // no buffs: the buffed maximum is the maximum
  enemies[0]->life = 7;
  auto stranger = heroes[0]->Clone();
  stranger->ID = 424242;
  stranger->life = 55;
  record->TeamPlayers = {nullptr, heroes[0]->Clone(), stranger};
  record->TeamPlayers[1]->life = 999;
  record->TeamEnemy = {enemies[0]->Clone()};
  record->TeamEnemy[0]->life = 1;
  s.OnEndFight();
  EXPECT_EQ(record->TeamPlayers[1]->life, 123);
  EXPECT_EQ(record->TeamPlayers[2]->life, 55);
  EXPECT_EQ(record->TeamEnemy[0]->life, 7);
  EXPECT_TRUE(s.IsClosed());
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].Get<FightStep>(), FightStep::FightEnd);
}

TEST_F(FightServeTest, FixActionsAppendsEachSupportActorOnceToTheLastFightArea) {
  auto* data = E().CreateObject(std::string(FightData::kObjectName))->AddComponent<FightData>();
  data->FixActions();
  EXPECT_THAT(Errors(), ::testing::Contains(HasSubstr("dungeonActions == null")));

  auto a = std::make_shared<Dungeon::SupportActor>();
  auto b = std::make_shared<Dungeon::SupportActor>();
  const auto support = [](std::shared_ptr<Dungeon::SupportActor> s) {
    auto d = std::make_shared<Dungeon::DASupport>();
    d->SupportActorInfo = std::move(s);
    return d;
  };
  auto first = std::make_shared<Dungeon::DAFightArea>();
  auto last = std::make_shared<Dungeon::DAFightArea>();
  data->dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{support(a), first, support(b), support(a), last};
  data->FixActions();
  EXPECT_TRUE(first->mSupportActors.empty());
  EXPECT_THAT(last->mSupportActors, ElementsAre(a, b));

  auto lone = std::make_shared<Dungeon::SupportActor>();
  data->dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{support(lone)};
  data->FixActions();  // no fight area: nothing changes
  EXPECT_THAT(last->mSupportActors, ElementsAre(a, b));
}

TEST_F(FightServeTest, ResultServiceTurnsExitsIntoModeExitEvents) {
  YarvGame::FightResultService service;
  std::vector<std::string> got;
  auto dungeonExit = EventCenter::EventHandler::Lambda([&](Values v) { got.push_back("exit:" + std::to_string(v.size())); });
  auto arenaExit = EventCenter::EventHandler::Lambda([&](Values v) { got.push_back("arena:" + std::to_string(v.size())); });
  EventCenter::Instance()->Register(EEventKey::DungeonExitFromUI, dungeonExit);
  EventCenter::Instance()->Register(EEventKey::OnExitArenaMatchFight, arenaExit);
  service.initEvent();
  EventCenter::Instance()->SendNotify(EEventKey::Go_To_Main_City, {Value(1)});
  EventCenter::Instance()->SendNotify(EEventKey::OnArenaMatchGoToMainCity);
  service.deleteEvent();
  EventCenter::Instance()->SendNotify(EEventKey::Go_To_Main_City);
  EventCenter::Instance()->UnRegister(EEventKey::DungeonExitFromUI, dungeonExit);
  EventCenter::Instance()->UnRegister(EEventKey::OnExitArenaMatchFight, arenaExit);
  EXPECT_THAT(got, ElementsAre("exit:0", "arena:0"));
}

TEST_F(FightServeTest, ScriptsDriveASession) {
  const auto r = Host()->DoString(
      "local s = yarv.DungeonFight.New()\n"
      "local before = tostring(s:OnFightQTEResult(1))\n"
      "local d = yarv.SurveyFightClient.New()\n"
      "return before .. ',' .. tostring(s._State) .. ',' .. tostring(s.fightClient ~= nil) .. ',' .. tostring(d ~= nil)");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Get<std::string>(), "false,2,true,true");
  EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace yarv::testing
