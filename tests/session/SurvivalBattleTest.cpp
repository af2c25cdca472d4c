// A survival battle end to end against the survival peer on the sample tables: the event window
// sets the team and starts the battle, the survival manager switches to the survival battle state,
// which builds the fight from the start message, plays it in the fight engine with a survival
// session (its presentation answered at once; each hero attacks as soon as it may), writes the
// lives back and reports the finish; the peer's answer opens the battle result window, and the
// run end it pushes is shown once the battle has returned to the survival hub. Also the sweep,
// which the peer checks against the team's power.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Widgets.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightClient.h"
#include "fight/FightCore.h"
#include "fight/FightData.h"
#include "fight/FightModeSlots.h"
#include "fight/FightServe.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/ModeFightDataLoad.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "net/ProtocolIds.h"
#include "net/STClient.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/ScriptedPeer.h"
#include "states/GameRunStateSlots.h"
#include "states/modes/ActorReadyPrfabe.h"
#include "states/modes/FightExtraBuffSlots.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/YarvSTBattleGameState.h"
#include "survival/windows/SurTrainingResultUI.h"
#include "survival/windows/SurTrainingSearchEventUI.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "tests/tables/SampleModules.h"
#include "ui/Message.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::SurTrainingBattleResultUI;
using SurvivalTraining::SurTrainingSearchEventUI;
using SurvivalTraining::SurvivalTrainingFightDataLoad;
using Status = SurvivalTrainingManager::Status;

std::filesystem::path Root() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window's sample template from data/bundles-src/ui.
engine::PackedBundle SampleWindow(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  engine::JsonValue root;
  std::string error;
  if (!engine::ParseJson(ReadFile(Root() / "data" / "bundles-src" / "ui" / lower / (name + ".template.json")), root, error))
    root = engine::JsonValue::object();
  engine::PackedBundle b;
  b.name = "ui/" + lower;
  b.assets = {engine::PackedAsset::Template(name, root)};
  return b;
}

// Reports the end of playing what it was handed one frame later, as a presentation would.
class AutoPlayClient : public DungeonFightClient {
 public:
  void OnReciveParseAction(const PerformanceActionPtr& action) override {
    last = action->GetActionType();
    pending = true;
  }
  void Execute() override {
    if (!pending) return;
    pending = false;
    OnOneActionEnd(last);
  }
  std::string last;
  bool pending = false;
};

// The survival session with the auto-playing client in place of the presentation's.
class AutoPlaySession : public SurvivalTrainingFightServe {
 public:
  AutoPlaySession() { fightClient = std::make_shared<AutoPlayClient>(); }
};

// Model loads answered at once with none, as failed loads are.
class NoModels : public ActorReadyPrfabe {
 protected:
  void LoadActorResource(const std::string&, LoadCallback done) override { done(engine::AnyRef()); }
};

// The survival battle state with that session and without model loads.
class AutoPlayBattleState : public YarvSTBattleGameState {
 protected:
  std::unique_ptr<ActorReadyPrfabe> MakeActorReady() override { return std::make_unique<NoModels>(); }
  std::shared_ptr<FightServe> CreateSession() override { return std::make_shared<AutoPlaySession>(); }
};

class SurvivalBattleTest : public DungeonTest {
 protected:
  static const SampleModuleList& Modules() {
    static const SampleModuleList modules = ReadSampleModules(Root() / "data" / "luascripts-src");
    return modules;
  }
  std::string CardsScript() const override {
    for (const auto& [name, text] : Modules())
      if (name == "luasettings_cards") return text;
    return "return {}";
  }
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // Every sample module but those the fixture gives itself.
    static const std::set<std::string> own = {"LuaInit", "luasettings_itemtemplateset", "luasettings_itemspecequip",
                                              "luasettings_bag", "luasettings_dungeons", "luasettings_activitydungeons",
                                              "luasettings_cardrelations", "luasettings_equiprelations",
                                              "luasettings_cardlevelparam", "luasettings_cardlevelup", "luasettings_cardupgrade",
                                              "luasettings_cardwaken", "luasettings_equipwakened", "luasettings_skillunlock",
                                              "luasettings_skillupgrade", "luasettings_cards"};
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& m : Modules())
      if (!own.contains(m.first)) out.push_back(m);
    return out;
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    std::vector<engine::PackedBundle> bundles = {SampleWindow("SurTrainingSearchEventUI"), SampleWindow("SurTrainingBattleResultUI"),
                                                 SampleWindow("SurTrainingMapResultUI"), CommonRewardItemBundle(),
                                                 PanelBundle("UIWaitConnect"), PanelBundle("SurvivalTrainingTeamUI")};
    // What the battle and hub states open and load.
    for (const char* name : {"DialogUI", "FightUI", "FightNotifyUI", "SurvivalTrainingMainUI",
                             "SurvivalTrainingReadyPageUI"})
      bundles.push_back(PanelBundle(name));
    for (const char* scene : {"BlankScene", "MainCity", "map001", "map203"}) {
      std::string lower = scene;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      bundles.push_back(Bundle("maps/" + lower, {},
                               {engine::PackedAsset::Scene(scene, engine::JsonValue::array({engine::JsonValue{{"name", std::string(scene) + "Root"}}}))}));
    }
    return bundles;
  }
  void SetUp() override {
    savedBattle = GameRunStateSlots::Get().For(EYarvGameStateType::YarvSurvivalTrainGameState);
    GameRunStateSlots::Get().For(EYarvGameStateType::YarvSurvivalTrainGameState) = [] {
      return std::make_shared<AutoPlayBattleState>();
    };
    DungeonTest::SetUp();
    SurTrainingSearchEventUI::InstallHandOver();
    ST()->ClearDataOfAccount();
    CoroutineTool::Instance();
    // What the sample boot script sets: the fight scripts' entry points, then bound again.
    XLuaManager::Current()->DoString("fightstatemanager = require('fightstatemanager'); fightskillmanager = require('fightskillmanager')");
    FightStateManager::Instance()->Initialize();
    FightSkillManager::Instance()->Initialize();
    FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
    FightExtraBuffSlots::Install();  // the game-run states' answer, which a static reset empties
    DungeonFightRecord::Instance()->InitData();
  }
  void TearDown() override {
    hotfix::ClearAll();
    M()->StopNetwork();
    Global::SetmAutoFightState(false);
    DungeonTest::TearDown();
    GameRunStateSlots::Get().For(EYarvGameStateType::YarvSurvivalTrainGameState) = savedBattle;
  }
  static SurvivalTrainingManager* M() { return SurvivalTrainingManager::Instance(); }
  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }

  bool StepTo(Status s) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      Frame(0);
      if (M()->CurrentState() == s) return true;
      std::this_thread::yield();
    }
    return false;
  }
  void LogInToSurvival(peer::ScriptedPeer& st) {
    StartAndLoginWithPlayer(12);
    ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", st.port()));
    ASSERT_TRUE(StepTo(Status::Logined));
    ASSERT_TRUE(PumpUntil([] { return ST()->SurvivalAllcards && ST()->SurvivalAllcards->size() == 3 && !ST()->StTeamCards->empty(); }));
  }
  // The last request of that id the peer took.
  template <class M>
  static M Last(const peer::ScriptedPeer& p, STC2SProtocol id) {
    M m;
    const auto rs = p.received();
    for (auto it = rs.rbegin(); it != rs.rend(); ++it)
      if (it->pid == static_cast<uint8_t>(id)) {
        EXPECT_TRUE(m.ParseFromArray(it->body.data(), static_cast<int>(it->body.size())));
        break;
      }
    return m;
  }
  static std::vector<uint8_t> Pids(const peer::ScriptedPeer& p) {
    std::vector<uint8_t> out;
    for (const auto& r : p.received()) out.push_back(r.pid);
    return out;
  }
  SurTrainingSearchEventUI* OpenEvent(int32_t eventId, int32_t grid) {
    SurTrainingSearchEventUI* got = nullptr;
    UIManager::Instance()->GetAsync("SurTrainingSearchEventUI", [&](UIBase* p) { got = dynamic_cast<SurTrainingSearchEventUI*>(p); });
    for (int i = 0; i < 20 && !got; ++i) Frame(0.02f);
    if (got) got->SetData(ST()->GetEventBaseInfoByID(eventId), grid);
    return got;
  }
  static void Click(engine::Transform* t) {
    ASSERT_TRUE(t);
    auto* click = t->Object()->GetComponent<ClickListener>();
    ASSERT_TRUE(click);
    click->OnListenerInvoke();
  }

  static long Finishes(const peer::ScriptedPeer& p) {
    const auto pids = Pids(p);
    return std::count(pids.begin(), pids.end(), static_cast<uint8_t>(STC2SProtocol::C2S_FinishBattle));
  }
  static YarvSTBattleGameState* Battle() {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm ? dynamic_cast<YarvSTBattleGameState*>(fsm->CurrentState()) : nullptr;
  }
  static bool InState(EYarvGameStateType id) {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && fsm->CurrentState() && fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(id);
  }

  // The battle state's fight, from the start of Fighting to AllEnd: a tap as soon as a hero
  // waits for input (its attack). The fight's result.
  FightResult PlayTheStateFight() {
    YarvSTBattleGameState* battle = Battle();
    EXPECT_TRUE(battle);
    if (!battle) return FightResult::StillFight;
    Bus(EEventKey::FightFromUI);
    for (int frame = 0; frame < 20000 && battle->CurrentStep() != FightStep::AllEnd; ++frame) {
      E().Step(0.05f);
      const auto& session = battle->newFightcontroller;
      if (!session || session->isPerformance || !session->core || !Global::_IsFightingState) continue;
      for (const auto& u : session->core->teamPlayer)
        if (u && session->core->IsLiveAndNotYetAction(u->index)) {
          Bus(EEventKey::CSE_FromUI_ClickAttackTarget);
          break;
        }
    }
    EXPECT_EQ(battle->CurrentStep(), FightStep::AllEnd) << FightStepName(battle->CurrentStep()) << ::testing::PrintToString(Errors());
    return battle->MatchResult;
  }

  std::function<GameRunStateSlots::StatePtr()> savedBattle;
};

TEST_F(SurvivalBattleTest, AChallengedBattleIsFoughtFromTheStartMessageAndItsFinishOpensTheResult) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  LogInToSurvival(st);
  auto* w = OpenEvent(9002, 12);
  ASSERT_TRUE(w);
  Click(w->GetTransform()->Find("battlePal/OKBut"));
  // The sample team screen confirms at once: the team, then the battle, with eight slots.
  ASSERT_TRUE(PumpUntil([&] { return ST()->stBattleInfo.dungeon_id() == 3101; }));
  const auto pids = Pids(st);
  const auto setTeam = std::find(pids.begin(), pids.end(), static_cast<uint8_t>(STC2SProtocol::C2S_SetTeam));
  const auto start = std::find(pids.begin(), pids.end(), static_cast<uint8_t>(STC2SProtocol::C2S_StartBattle));
  ASSERT_NE(setTeam, pids.end());
  ASSERT_NE(start, pids.end());
  EXPECT_LT(setTeam, start);
  const auto req = Last<pb::SurvivalC2SStartBattle>(st, STC2SProtocol::C2S_StartBattle);
  EXPECT_EQ(req.grid_id(), 12);
  EXPECT_THAT(std::vector<int32_t>(req.indexs().begin(), req.indexs().end()), ::testing::ElementsAre(1, 2, 3, 0, 0, 0, 0, 0));
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("SurTrainingSearchEventUI"));

  // The manager switches to the battle state, which loads the start's map and reaches the fight.
  ASSERT_TRUE(PumpUntil([&] { return Battle() && Battle()->CurrentStep() == FightStep::FightPrepare; }));
  EXPECT_EQ(Global::curDungeonID, 3101);
  EXPECT_EQ(E().ActiveSceneName(), "map001");
  // The run's buff (the peer's state 503) is on every hero, and on no enemy.
  const auto& core = Battle()->newFightcontroller->core;
  ASSERT_TRUE(core);
  auto* registry = FightStateManager::Instance();
  for (const auto& u : core->teamPlayer)
    if (u) EXPECT_EQ(registry->GetStateCount(core->FightUniqueID(), u->index, 503), 1) << u->index;
  for (const auto& u : core->teamEnemy)
    if (u) EXPECT_EQ(registry->GetStateCount(core->FightUniqueID(), u->index, 503), 0) << u->index;
  const FightResult result = PlayTheStateFight();
  ASSERT_TRUE(PumpUntil([&] { return UIManager::Instance()->IsWinOpen("SurTrainingBattleResultUI"); }));
  const auto finish = Last<pb::SurvivalC2SFinishBattle>(st, STC2SProtocol::C2S_FinishBattle);
  EXPECT_EQ(finish.battle_result(), result == FightResult::Win ? 1 : 0);
  EXPECT_EQ(finish.grid_id(), 12);
  EXPECT_EQ(finish.dungeon_id(), 3101);
  EXPECT_GE(finish.a_cards_size(), 3);
  EXPECT_EQ(finish.b_cards_size(), 2);  // the parts of the two sample giants' groups as recorded
  for (const auto& card : finish.a_cards())
    if (card.id() != -1) EXPECT_EQ(ST()->GetCurLifeByIndex(card.index()), card.cur_life());
  EXPECT_EQ(Finishes(st), 1);

  auto* window = UIManager::Instance()->Get<SurTrainingBattleResultUI>("SurTrainingBattleResultUI", false);
  ASSERT_TRUE(window);
  ASSERT_TRUE(PumpUntil([&] { return window->GetTransform()->Find("left/effectwin")->Object()->ActiveSelf() ||
                                     window->GetTransform()->Find("left/effectlose")->Object()->ActiveSelf(); }));
  EXPECT_EQ(window->GetTransform()->Find("left/effectwin")->Object()->ActiveSelf(), result == FightResult::Win);

  // The run ends while the battle is current: kept for the hub, not shown over the battle.
  pb::SurvivalS2CSurvivalEnd end;
  end.set_score(40);
  st.sendReply(static_cast<uint8_t>(STS2CProtocol::S2C_SurvivalEnd), end);
  ASSERT_TRUE(PumpUntil([&] { return ST()->m_NeedToShowFinish != nullptr; }));
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("SurTrainingMapResultUI"));
  // The exit returns to the hub, which shows the run end.
  Bus(EEventKey::DungeonExitFromUI);
  EXPECT_TRUE(InState(EYarvGameStateType::YarvSurvivalTrainReadyState));
  ASSERT_TRUE(PumpUntil([&] { return UIManager::Instance()->IsWinOpen("SurTrainingMapResultUI"); }));
  EXPECT_TRUE(PumpUntil([&] { return E().ActiveSceneName() == "map203"; }));
  EXPECT_EQ(Finishes(st), 1) << "the exit sends nothing";
}

TEST_F(SurvivalBattleTest, ABaseInfoAnswerDuringTheBattleWaitsForItsLeaveAndTheReturnAsksAtOnce) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  LogInToSurvival(st);
  auto* w = OpenEvent(9002, 12);
  ASSERT_TRUE(w);
  Click(w->GetTransform()->Find("battlePal/OKBut"));
  ASSERT_TRUE(PumpUntil([&] { return Battle() && Battle()->CurrentStep() == FightStep::FightPrepare; }));
  (void)PlayTheStateFight();
  ASSERT_TRUE(PumpUntil([&] { return UIManager::Instance()->IsWinOpen("SurTrainingBattleResultUI"); }));
  auto* window = UIManager::Instance()->Get<SurTrainingBattleResultUI>("SurTrainingBattleResultUI", false);
  ASSERT_TRUE(window);

  // A base-info answer (of a run on floor 2) that arrives while the battle runs: stored, and its
  // change to the run's hub waits.
  size_t asked = CountOf(C2SProtocol::C2S_GetSurvivalBaseInfo);
  M()->OnRequirSurvivalBaseInfo(1);
  ASSERT_TRUE(PumpUntil([&] { return CountOf(C2SProtocol::C2S_GetSurvivalBaseInfo) == asked + 1; }));
  pb::GSS2CGetSurvivalBaseInfo info;
  info.set_floor(2);
  info.set_count(3);
  info.set_max_count(5);
  PushRaw(S2CProtocol::S2C_GetSurvivalBaseInfo, Bytes(info));
  EXPECT_EQ(ST()->Floor, 2);
  for (int i = 0; i < 10; ++i) Frame(0.02f);
  ASSERT_TRUE(Battle()) << "the battle still runs";

  // The return asks for the base info and, once the loading-wait window is open, leaves the
  // battle: the held change and the battle's own one both lead to the run's hub, which stays.
  asked = CountOf(C2SProtocol::C2S_GetSurvivalBaseInfo);
  Click(window->GetTransform()->Find("right/returnBtn"));
  ASSERT_TRUE(PumpUntil([&] { return InState(EYarvGameStateType::YarvSurvivalTrainReadyState); }));
  ASSERT_TRUE(PumpUntil([&] { return CountOf(C2SProtocol::C2S_GetSurvivalBaseInfo) == asked + 1; }));
  ASSERT_TRUE(PumpUntil([&] { return UIManager::Instance()->IsWinOpen("SurvivalTrainingMainUI"); }));
  for (int i = 0; i < 20; ++i) Frame(0.02f);
  EXPECT_TRUE(InState(EYarvGameStateType::YarvSurvivalTrainReadyState));
}

TEST_F(SurvivalBattleTest, ASweepReportsAWonBattleWithZeroedLivesThatThePeerChecks) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  LogInToSurvival(st);
  // The team's power 300 + 350 + 400 against 700 x 1.4.
  auto* w = OpenEvent(9002, 13);
  ASSERT_TRUE(w);
  engine::Transform* sweep = w->GetTransform()->Find("battlePal/SweepBtn");
  ASSERT_TRUE(sweep->Object()->ActiveSelf());
  Click(sweep);
  ASSERT_TRUE(Message::Inited());
  ASSERT_TRUE(Message::Instance()->Answer(true));
  ASSERT_TRUE(PumpUntil([&] { return UIManager::Instance()->IsWinOpen("SurTrainingBattleResultUI"); }));
  const auto finish = Last<pb::SurvivalC2SFinishBattle>(st, STC2SProtocol::C2S_FinishBattle);
  EXPECT_EQ(finish.battle_result(), 1);
  EXPECT_EQ(finish.grid_id(), 13);
  EXPECT_EQ(finish.dungeon_id(), 3101);
  ASSERT_EQ(finish.a_cards_size(), 3);
  for (const auto& c : finish.a_cards()) EXPECT_EQ(c.cur_life(), 0);
  ASSERT_EQ(finish.b_cards_size(), 2);
  EXPECT_EQ(finish.b_cards(0).index(), 91);
  EXPECT_EQ(finish.b_cards(1).index(), 92);

  // A team below the threshold: the peer refuses the claimed win.
  std::vector<std::string> toasts;
  hotfix::Bind("Message.sendNotice_Text", [&](Values v) {
    toasts.push_back(ToText(v.back()));
    return Value();
  });
  M()->RequirSTSetTeam({1, 0, 0, 0, 0, 0, 0, 0});
  M()->RequirSTBattleFinish(1, 14, 3101, {}, {});
  ASSERT_TRUE(PumpUntil([&] { return !toasts.empty(); }));
  EXPECT_EQ(toasts.front(), "E_InvalidBattle");
}

}  // namespace
}  // namespace yarv::testing
