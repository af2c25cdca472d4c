// The story dungeon's state on a real game-run machine, window manager, scene loader and timers,
// with small dungeons rows of its own: the entry and the walk over the actions, the step chain of
// each action with its delays, the end of the run, the script results and the tutorial skip, and
// the exit. The movie player, the stage player and the fight session are recorded through their
// hot-fix slots, so each step's effect is seen without their content.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/Json.h"
#include "fightview/ActorManager.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/FightPerformance.h"
#include "fightview/SceneCamera.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "session/LevelManager.h"
#include "session/TimeInvokeManager.h"
#include "states/YarvGameStates.h"
#include "states/modes/ParkourStretch.h"
#include "states/story/StorylineManager.h"
#include "tables/DungeonTables.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using GameFramework::Fsm::FsmComponent;
using S = FightStep;

// Model loads that answer at once, or only when released.
class HeldReady : public ActorReadyPrfabe {
 public:
  // Whether to hold is fixed at construction, so a test must choose before the state creates its
  // loader.
  explicit HeldReady(bool hold) : m_hold(hold) {}
  // Moves the list out first: a callback that requests another model then adds to a fresh list and
  // not to the one being walked. The answers are empty references, which count as arrived.
  void Release() {
    auto pending = std::move(m_pending);
    for (auto& done : pending) done(engine::AnyRef());
  }

 protected:
  void LoadActorResource(const std::string& /*name*/, LoadCallback done) override {
    if (m_hold)
      m_pending.push_back(std::move(done));
    else
      done(engine::AnyRef());
  }

 private:
  bool m_hold;
  std::vector<LoadCallback> m_pending;
};

class FakeParkourScene : public ParkourSceneBase {
 public:
  int frames = 0;
  bool ended = false;
  // Counts frames only while the stretch is marked as started, so a growing number proves both the
  // flag and the frame updates.
  void OnFixedUpdate() override { frames += isStart ? 1 : 0; }
  void OnParkourEnd() override { ended = true; }
};

class FakeParkourMapBuild : public ParkourMapBuildBase {
 public:
  std::string level;
  // Reports the finished map from inside the load call by asking for the running step, so the
  // caller must cope with a step request that arrives before the load returns.
  void LoadParkourMapRunTime(const std::string& levelId) override {
    level = levelId;
    EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {Value(FightStep::Parkouring)});
  }
};

class DungeonGameStateTest : public AssetsTest {
 protected:
  // The order matters: scripts and bundles are packed before the manager starts, the services are
  // created on the boot object, and the UI manager and message box are stepped until ready. The
  // recorders come last, once the base services are up.
  void SetUp() override {
    AssetsTest::SetUp();
    // Rows kept as small as the tests allow. Dungeons 1 and 12 share scene 12, dungeon 20 uses
    // scene 1234, and the three new-function rows differ in their Type, which selects the panel.
    std::vector<std::pair<std::string, std::string>> scripts{
        {"ui_UIBGEffect", "return {}"}, {"ui_MSGBox", "return {}"}, {"ui_Tips", "return {}"}, {"ui_maskUI", "return {}"},
        {"luasettings_cards", "return { [5001] = { ID = 5001, ModelPath = 'BossModel' } }"},
        {"luasettings_storyline",
         "return { [11] = { ID = 11, TriggerType = 1, EventType = 2, EventParam = 'cg', TriggerRepeatableCount = -1,"
         " Next = -1 } }"},
        {"luasettings_newfunction",
         "return { [7] = { Index = 7, Type = 1, Route = 'r7' }, [8] = { Index = 8, Type = 0, Route = 'r8' },"
         " [9] = { Index = 9, Type = 2, Route = 'r9' } }"},
        {"luasettings_dungeons",
         "return { [1] = { ID = 1, SceneID = 12 }, [12] = { ID = 12, SceneID = 12 },"
         " [20] = { ID = 20, SceneID = 1234 } }"}};
    std::vector<engine::PackedBundle> bundles = MessagePanelBundles();
    bundles.push_back(SceneBundle("maps/blankscene", "BlankScene"));
    bundles.push_back(SceneBundle("maps/maincity", "MainCity"));
    bundles.push_back(SceneBundle("maps/map012", "map012"));
    bundles.push_back(SceneBundle("maps/map1234", "map1234"));
    bundles.push_back(Bundle("actors/parkourbase", {},
                             {engine::PackedAsset::Template(
                                 "ParkourBase", {{"name", "ParkourBase"}, {"components", {{{"type", "ActorPerformance"}}}}})}));
    // A panel needs a script and a bundle of the same name to open, so both lists grow together
    // here.
    for (const char* name : {"MainUI", "DownLoadingWaitUI", "DialogUI", "ParkourUI", "QuickTimeEventUI", "FightUI",
                             "FightNotifyUI", "AccountUI", "AccountLoseUI", "SkipZeroStage", "CreatePlayerNameUI",
                             "ShowBossUI", "DungeonInfoUI", "NewDungeonMethodUI", "GuideMonsterShow"}) {
      scripts.emplace_back(std::string("ui_") + name, "return {}");
      bundles.push_back(PanelBundle(name));
    }
    UsePanelScripts(scripts);
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    YarvGame::LevelManager::Create(BootTransform());
    Scheduler::Create(BootTransform());
    YarvGame::TimeInvokeManager::Create(BootTransform());
    YarvGame::ResourceLoadManager::Create();
    CoroutineTool::Instance();
    ActorManager::Instance();
    ui = UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    Message* box = Message::Create(BootTransform());
    for (int i = 0; i < 10 && !box->inited; ++i) Step();
    ASSERT_TRUE(box->inited);
    Global::SetupAnalytics();
    // A static value that would carry over between tests; -1 stands for no dungeon until Enter
    // sets one.
    Global::curDungeonID = -1;

    // The state owns the loader, and the fixture keeps a plain pointer just to release it. That
    // pointer is valid only while the state holds the loader, and holdModels is read when the
    // loader is made, so it must be set before entering.
    YarvDungeonGameState::MakeActorLoader = [this] {
      auto loader = std::make_unique<HeldReady>(holdModels);
      models = loader.get();
      return loader;
    };
    // The movie's name is argument 1, while the stage slot below has its name in argument 0.
    Record("MovieManager.PlayMovie", [this](Values a) { trace.push_back("movie " + a[1].Get<std::string>().value_or("")); });
    // Stands in for the stage player and writes what a stage would meet: its name, the origin's x
    // if one is given, the camera's far clip and whether fog is on. An x of -4000 prints as
    // "-4000.000000", the six decimals of to_string.
    hotfix::Bind("ActorTimeLineStage.GoToWrappedPlayStage", [this](Values a) {
      SceneCamera* cam = SceneCamera::sceneCamera();
      const auto origin = a[3].Get<std::optional<engine::Vec3>>().value_or(std::nullopt);
      trace.push_back("stage " + a[0].Get<std::string>().value_or("") + (origin ? " at " + std::to_string(origin->x) : "") +
                      (cam ? " clip " + std::to_string(static_cast<int>(cam->mCamera->farClipPlane)) : "") +
                      (E().Dev().scene.fog ? " fog" : ""));
      // The start and end callbacks are kept and not called, so a stage begins and ends exactly
      // when the test says so.
      stageStart = a[7].Get<ActorTimeLineStage::StageCallback>().value_or(nullptr);
      stageEnd = a[8].Get<ActorTimeLineStage::StageCallback>().value_or(nullptr);
      return Value();
    });
    Record("FightServe.OnGetFightData", [this](Values) { trace.push_back("fight data"); });
    Record("FightServe.FightPrepare", [this](Values) { trace.push_back("fight prepare"); });
    Record("FightServe.FightStartFighting", [this](Values) { trace.push_back("fight start"); });
    Record("FightServe.FightClose", [this](Values) { trace.push_back("fight close"); });
    Record("FightServe.Close", [this](Values) { trace.push_back("session close"); });
    Record("FightServe.Update", [this](Values) { ++sessionFrames; });
    // The result is read from the fixture at the time of the call, so a test can change it at any
    // point before the fight ends.
    hotfix::Bind("FightServe.GetFightResult", [this](Values) { return Value(fightResult); });
    Record("ResourceLoadManager.UnloadBundle", [this](Values a) {
      const std::string bundle = a[1].Get<std::string>().value_or("");
      // Keeps the names that begin with "actors/", so panel and map bundles do not disturb the
      // comparison.
      if (bundle.rfind("actors/", 0) == 0) unloaded.push_back(bundle);
    });

    for (EEventKey key : {EEventKey::Fight_Result_Victory, EEventKey::Fight_Result_Lose, EEventKey::GuideWaitForNotification,
                          EEventKey::Renzhi_ShowRenzhiTips, EEventKey::JianZhu_ShowJianZhuTips,
                          EEventKey::MaChe_ShowMaCheTips}) {
      // Each notification becomes one line: the key's name, then its values with a space before
      // each, as in "Fight_Result_Victory 12 0 False".
      auto h = EventCenter::EventHandler::Lambda([this, key](Values values) {
        std::string line(EEventKeyName(key));
        for (const Value& v : values) line += " " + ToText(v);
        events.push_back(line);
      });
      EventCenter::Instance()->Register(key, h);
    }
  }
  // The recorders and the loader factory point into this fixture but live in static places, so
  // they are removed before it is destroyed.
  void TearDown() override {
    hotfix::ClearAll();
    YarvDungeonGameState::MakeActorLoader = {};
    Global::curDungeonID = -1;
    AssetsTest::TearDown();
  }

  // Wraps a function without a result as a hot-fix slot, which has to return a Value; the empty
  // one is given.
  void Record(const char* slot, std::function<void(Values)> f) {
    hotfix::Bind(slot, [f = std::move(f)](Values a) {
      f(a);
      return Value();
    });
  }
  static engine::PackedBundle SceneBundle(std::string bundle, std::string scene) {
    return Bundle(std::move(bundle), {},
                  {engine::PackedAsset::Scene(scene, engine::JsonValue::array({engine::JsonValue{{"name", scene + "Root"}}}))});
  }
  static std::shared_ptr<DataBase::dungeons_LocalDataTable> Row(int32_t id) { return DataBase::dungeons::Instance()->GetData(id); }
  static YarvDungeonGameState* State() { return YarvFsm::GameRunFsm()->GetState<YarvDungeonGameState>(); }
  // Names the state by its dynamic type, and gives "none" when there is no machine or no current
  // state.
  static std::string Current() {
    const auto& fsm = YarvFsm::GameRunFsm();
    const auto* state = fsm ? fsm->CurrentState() : nullptr;
    if (!state) return "none";
    return std::string(TypeRegistry::Of(typeid(*state)).shortName);
  }
  static void Send(EEventKey key, std::vector<Value> values = {}) { EventCenter::Instance()->SendNotify(key, values); }
  static void Request(FightStep step) { Send(EEventKey::FightEvent_ChangeStepEvent, {Value(step)}); }
  // The condition is checked before each frame, so one that already holds costs no frame. With the
  // defaults it gives up after 200 frames, 4 s of game time.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 200, float dt = 0.02f) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step(1, dt);
    return done();
  }
  // How often the analytics event was queued.
  int CountAnalytics(const std::string& name) {
    // The queue lives in the preferences, one text per index. The search includes the closing
    // quote, so a longer event name that starts the same way is not counted.
    auto& prefs = E().Prefs();
    int n = 0;
    for (int32_t i = 0; i < prefs.GetInt("Analytics_Queue_Index"); ++i)
      if (prefs.GetString("Analytics_Queue_" + std::to_string(i)).find("\"eventKey\":\"" + name + "\"") != std::string::npos) ++n;
    return n;
  }
  bool Traced(const std::string& what) const { return std::find(trace.begin(), trace.end(), what) != trace.end(); }
  int CountEvents(const std::string& line) const { return static_cast<int>(std::count(events.begin(), events.end(), line)); }

  // A game-run machine in the main city, switched to dungeon `id` playing `script`; runs until
  // the map and the models are in (the walk starts on that frame).
  void Enter(int32_t id, const std::string& script, bool waitReady = true) {
    // Writes into the table's own row, so the state parses this script on entry. The change stays
    // until the next write, which is why tests with several cases set the row anew for each one.
    Row(id)->ActionScripts = script;
    auto* fsms = FsmComponent::Instance();
    fsms->CreateFsm<YarvGameRunState>(&m_owner, MakeGameRunStates());
    YarvFsm::SetGameRunFsm(fsms->GetFsm<YarvGameRunState>());
    // The machine starts in the main city and is switched by event, so entering takes the same
    // route as a change during play.
    YarvFsm::GameRunFsm()->Start<YarvMainCityGameState>();
    // Must be set before the event, because the state looks up its row from this value as it is
    // entered.
    Global::curDungeonID = id;
    Send(EEventKey::FsmChangeGameRunState, {Value(EYarvGameStateType::YarvDungeonGameState)});
    // A failed assertion leaves this helper but not the calling test, which then goes on to its
    // own checks.
    ASSERT_EQ(Current(), "YarvDungeonGameState");
    if (!waitReady) return;
    ASSERT_TRUE(RunUntil([] { return State()->m_isSceneReady && State()->m_isActorPrefabReady; }));
  }
  // Runs until the step is `step`.
  bool RunToStep(FightStep step, int maxFrames = 200) {
    return RunUntil([step] { return State()->CurrentStep() == step; }, maxFrames);
  }
  // An action leaves the list when the walk takes it, so this shows how far the walk has come. A
  // list that does not exist counts as 0 too.
  size_t ActionsLeft() { return State()->m_fightData->dungeonActions.value_or(std::vector<std::shared_ptr<Dungeon::Action>>{}).size(); }
  SceneCamera* MakeSceneCamera() {
    engine::SceneObject* obj = E().CreateObject("SceneCamera");
    obj->AddComponent<engine::Camera>();
    return obj->AddComponent<SceneCamera>();
  }
  UIManager* ui = nullptr;
  YarvGameRunState m_owner;
  bool holdModels = false;
  HeldReady* models = nullptr;
  std::vector<std::string> trace;
  std::vector<std::string> events;
  std::vector<std::string> unloaded;
  ActorTimeLineStage::StageCallback stageStart;
  ActorTimeLineStage::StageCallback stageEnd;
  FightResult fightResult = FightResult::Win;
  int sessionFrames = 0;
};

TEST_F(DungeonGameStateTest, TheWalkWaitsForMapModelsAndStorylineAndOpensTheDialogueOnce) {
  holdModels = true;
  Enter(12, "DAMovie(m)", false);
  // The map is in while the models are still held, so the ten frames that follow show that the map
  // alone does not start the walk.
  ASSERT_TRUE(RunUntil([] { return State()->m_isSceneReady; }));
  EXPECT_EQ(E().ActiveSceneName(), "map012");
  Step(10);
  EXPECT_EQ(ActionsLeft(), 1u);
  EXPECT_FALSE(State()->m_uiAccessed);

  // Started before the models are released, so that the storyline is already playing when the
  // other two conditions are met.
  Send(EEventKey::Storyline_PlayStart);
  models->Release();
  Step();
  // The dialogue depends on the map and the models alone: it is opened although the storyline
  // still holds the walk.
  EXPECT_TRUE(State()->m_uiAccessed);
  ASSERT_TRUE(RunUntil([this] { return ui->IsWinOpen("DialogUI"); }));
  // Closed by hand, so that an unwanted second opening would be seen in the frames after it.
  ui->Close("DialogUI");
  Step(10);
  EXPECT_EQ(ActionsLeft(), 1u);  // held while the storyline plays
  EXPECT_FALSE(ui->IsWinOpen("DialogUI") || ui->IsLoading("DialogUI"));

  Send(EEventKey::Storyline_PlayEnd);
  EXPECT_EQ(events.back(), "GuideWaitForNotification OnNoticeStorylineEnd");
  Step();
  EXPECT_EQ(ActionsLeft(), 0u);
  EXPECT_TRUE(RunToStep(S::Movie));
  EXPECT_FALSE(ui->IsWinOpen("DialogUI") || ui->IsLoading("DialogUI"));  // once per visit
}

TEST_F(DungeonGameStateTest, OneWalkPassesOverEveryActionItDoesNotPlay) {
  struct Case {
    const char* name;
    std::vector<int32_t> types;  // action types, in order
    FightStep requested;
  } cases[] = {
      {"empty list", {}, S::AllEnd},
      {"support, unknown, runner race, monster and 9 before a movie", {6, -1, 2, 3, 9, 6, 0}, S::MovieReady},
      {"nothing playable", {6, 3, -1}, S::AllEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    holdModels = true;
    Enter(12, "", false);
    ASSERT_TRUE(RunUntil([] { return State()->m_isSceneReady; }));
    // Replaces the parsed list while the walk is still held, which allows action types that a
    // script text might not produce. Type 0 becomes a real movie action; the others are plain
    // actions with just their type set.
    auto& actions = State()->m_fightData->dungeonActions.emplace();
    for (int32_t type : c.types) {
      auto action = type == 0 ? std::make_shared<Dungeon::DAMovie>() : std::make_shared<Dungeon::Action>();
      action->Type = static_cast<Dungeon::ActionType>(type);
      actions.push_back(action);
    }
    ClearLog();
    models->Release();
    Step();
    // A single frame empties the list: the walk runs over everything it does not play in one go
    // and does not spend a frame on each.
    EXPECT_EQ(ActionsLeft(), 0u);
    EXPECT_EQ(State()->m_existFightStep, false);
    EXPECT_TRUE(RunToStep(c.requested, 3));
    if (!c.types.empty()) {
      EXPECT_TRUE(ErrorContains("error dungeon action type"));
    }
    // The machine is destroyed so that the next case enters with a fresh visit.
    FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
  }
}

TEST_F(DungeonGameStateTest, AStorylineTriggerWaitsForTheStorylineAndWalksOnOnce) {
  // The map entry starts a storyline (a movie), as the storyline manager does for its rows.
  StorylineManager* stories = StorylineManager::Instance();
  std::vector<std::string> sent;
  // Starts the storyline from inside the notification, so it is already playing when the trigger
  // action gets control back.
  auto h = EventCenter::EventHandler::Lambda([&](Values v) {
    sent.push_back(v.empty() ? "" : ToText(v[0]));
    stories->DoStoryline(11, nullptr);
  });
  EventCenter::Instance()->Register(EEventKey::GameState_OnEnterBattleMap, h);
  holdModels = true;
  Enter(12, "DAStoryLineTrigger;DAMovie(a);DAMovie(b)", false);
  ASSERT_TRUE(RunUntil([] { return State()->m_isSceneReady; }));
  models->Release();
  Step();
  EXPECT_EQ(sent, std::vector<std::string>{"map012"});
  ASSERT_TRUE(stories->IsPlaying());
  Step(10);
  // Three actions were scripted and the trigger has been taken, so 2 are left, and the step has
  // not moved from Enter.
  EXPECT_EQ(ActionsLeft(), 2u);
  EXPECT_EQ(State()->CurrentStep(), S::Enter);

  // Once it is over the walk goes on by one action, not by one per waiting party.
  Send(EEventKey::CSE_MovieEnd);
  ASSERT_FALSE(stories->IsPlaying());
  ASSERT_TRUE(RunToStep(S::Movie, 10));
  // Five more frames give a second walk the chance to show: it would take movie b as well and
  // leave 0 instead of 1.
  Step(5);
  EXPECT_TRUE(Traced("movie a"));
  EXPECT_EQ(ActionsLeft(), 1u);
  // The handler refers to locals of this test and must not outlive them.
  EventCenter::Instance()->UnRegister(EEventKey::GameState_OnEnterBattleMap, h);
}

TEST_F(DungeonGameStateTest, ANewFeatureOpensItsIntroductionByItsTableRow) {
  struct Case {
    const char* newFunction;
    const char* panel;  // none: nothing opens
  } cases[] = {{"7", "GuideMonsterShow"}, {"8", "NewDungeonMethodUI"}, {"9", nullptr},
               {";;7;9", "NewDungeonMethodUI"}, {"", nullptr}, {"x", nullptr}, {"8;404", nullptr}};
  // A single id opens a panel by its row's Type: 1 gives GuideMonsterShow, 0 gives
  // NewDungeonMethodUI, and 2 gives none. In ";;7;9" the empty parts are dropped and two rows
  // remain, which open NewDungeonMethodUI although neither does so alone. In "8;404" the id
  // without a row keeps the whole list from opening.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newFunction);
    Row(12)->NewFunction = c.newFunction;
    holdModels = true;
    Enter(12, "", false);
    Send(EEventKey::NewDungeonMethod);
    Step(20);
    for (const char* panel : {"GuideMonsterShow", "NewDungeonMethodUI"})
      EXPECT_EQ(ui->IsWinOpen(panel), c.panel && std::string(c.panel) == panel) << panel;
    FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
    // Closes the panel of this case, or the next one would find it still open.
    ui->ForceCloseAll();
  }
}

// Scene 12 is padded to "map012", while 1234 already has enough digits and stays as it is. Dungeon
// 20 shows that the name follows the SceneID and not the dungeon's id.
TEST_F(DungeonGameStateTest, TheMapNameIsTheSceneIdOnAtLeastThreeDigits) {
  for (auto [id, map] : {std::pair{12, "map012"}, std::pair{20, "map1234"}}) {
    SCOPED_TRACE(map);
    Enter(id, "");
    EXPECT_EQ(State()->mCurrentDungeon->SceneUrl(), map);
    EXPECT_EQ(E().ActiveSceneName(), map);
    EXPECT_TRUE(E().Find("fightData") != nullptr);
    FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
  }
}

TEST_F(DungeonGameStateTest, MovieRunnerStageAndFightPlayInOrderWithTheirDelays) {
  Enter(12, "DAMovie(m);DAParkour(7);DATimeLineStage(Story01);DAFightArea(2,3)", false);
  ASSERT_TRUE(RunUntil([] { return State()->m_isSceneReady && State()->m_isActorPrefabReady; }));
  // The two fakes are added after the map is in and before the walk gets to the runner stretch,
  // which needs them.
  auto* start = E().CreateObject("StartPoint")->AddComponent<FakeParkourScene>();
  auto* build = E().CreateObject("ParkourMapBuild")->AddComponent<FakeParkourMapBuild>();

  // Movie: its end counts only in the movie step.
  ASSERT_TRUE(RunToStep(S::MovieReady, 3));
  // Sent one step too early on purpose. The movie still plays, and the empty queue checked below
  // shows that no step was left behind by it.
  Send(EEventKey::CSE_MovieEnd);
  ASSERT_TRUE(RunToStep(S::Movie, 3));
  EXPECT_TRUE(Traced("movie m"));
  EXPECT_EQ(State()->QueuedStepCount(), 0u);
  Send(EEventKey::CSE_MovieEnd);

  // Runner stretch: built from its level, pumped while it runs, 1 s of unscaled time after its end.
  ASSERT_TRUE(RunToStep(S::Parkouring, 5));
  EXPECT_EQ(build->level, "7");
  EXPECT_TRUE(std::find(events.begin(), events.end(), "GuideWaitForNotification DungeonNoticeParkourStart") != events.end());
  Step(3);
  EXPECT_TRUE(start->isStart);
  // Three frames were run; at least two must have reached the scene, which leaves room for the
  // frame in which it starts.
  EXPECT_GE(start->frames, 2);
  Request(S::ParkourEnd);
  Step();
  EXPECT_TRUE(start->ended);
  EXPECT_FALSE(start->isStart);
  // With the frame above, at most 0.92 s have passed, short of the 1 s delay. The ten frames
  // allowed next go up to 1.12 s.
  Step(45);  // 0.9 s
  EXPECT_EQ(State()->CurrentStep(), S::ParkourEnd);
  ASSERT_TRUE(RunToStep(S::TimeLineStage, 10));

  // Timeline stage: played with the action's battle type; its end walks on.
  EXPECT_TRUE(Traced("stage Story01"));
  ASSERT_TRUE(stageEnd);
  // Clears the stored callback before calling it, so it cannot run twice and a stage started by
  // the call could store its own.
  std::exchange(stageEnd, nullptr)(nullptr);

  // Fight: presentation made; the session prepares 0.4 s of game time later.
  ASSERT_TRUE(RunToStep(S::FightPrepare, 5));
  EXPECT_TRUE(E().Find("fightPerformance") != nullptr);
  EXPECT_TRUE(Traced("fight data"));
  EXPECT_TRUE(State()->m_existFightStep);
  Step(15);  // 0.3 s
  EXPECT_FALSE(Traced("fight prepare"));
  // 15 + 6 frames are 0.42 s, just past the 0.4 s delay.
  Step(6);
  EXPECT_TRUE(Traced("fight prepare"));
  Send(EEventKey::FightFromUI);
  ASSERT_TRUE(RunToStep(S::Fighting, 3));
  EXPECT_TRUE(Traced("fight start"));
  const int before = sessionFrames;
  Step(3);
  // The session is updated exactly once per frame during the fight.
  EXPECT_EQ(sessionFrames - before, 3);

  // The won last fight ends the run: a normal dungeon with a fight area sends its result only.
  Request(S::FightEnd);
  ASSERT_TRUE(RunToStep(S::AllEnd, 5));
  EXPECT_TRUE(Traced("session close"));
  // The presentation stays in the scene, detached from the client that went with the session.
  EXPECT_EQ(E().Find("fightPerformance")->GetComponent<FightPerformance>()->fightClient, nullptr);
  EXPECT_EQ(CountEvents("Fight_Result_Victory 12 0 False"), 1);
  // The extra frames make sure that no result window follows late.
  Step(10);
  EXPECT_FALSE(ui->IsWinOpen("AccountUI") || ui->IsLoading("AccountUI"));
  EXPECT_EQ(E().Find("fightData"), nullptr);
}

TEST_F(DungeonGameStateTest, AFightNotWonIsALossAndAWonFightWalksOn) {
  struct Case {
    FightResult result;
    FightStep next;
    int losses;
  } cases[] = {{FightResult::Win, S::MovieReady, 0},
               {FightResult::Draw, S::AllEnd, 1},
               {FightResult::StillFight, S::AllEnd, 1},
               {FightResult::Faild, S::AllEnd, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(FightResultName(c.result));
    fightResult = c.result;
    events.clear();
    trace.clear();
    Enter(12, "DAFightArea(2,3);DAMovie(m)");
    ASSERT_TRUE(RunToStep(S::FightPrepare, 5));
    Send(EEventKey::FightFromUI);
    ASSERT_TRUE(RunToStep(S::Fighting, 5));
    Request(S::FightEnd);
    ASSERT_TRUE(RunToStep(c.next, 5));
    EXPECT_EQ(State()->m_dungeonResult, c.result == FightResult::Win ? FightResult::Win : FightResult::Faild);
    EXPECT_EQ(CountEvents("Fight_Result_Lose"), c.losses);
    FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
  }
}

// The rows combine three facts. A game type of 3 sends the tips and, without a fight area, delays
// the panel; type 0 sends no tips and does not wait. A fight met during the run suppresses the
// panel, except for a loss with type 3.
TEST_F(DungeonGameStateTest, TheEndOfTheRunFollowsResultGameTypeAndFightArea) {
  struct Case {
    FightResult result;
    int32_t gameType;
    bool fightMet;
    const char* tips;   // "win", "lose" or none
    const char* panel;  // opened, or none
    bool delayed;       // 2 s of unscaled time later
    const char* event;  // sent (once the panel is open, when there is one)
    bool notice;        // "DungeonNoticeFinishDungeon" with it
  } cases[] = {
      {FightResult::Faild, 3, false, "lose", "AccountLoseUI", true, "Fight_Result_Lose", true},
      {FightResult::Faild, 3, true, "lose", "AccountLoseUI", false, "Fight_Result_Lose", false},
      {FightResult::Faild, 0, true, nullptr, nullptr, false, "Fight_Result_Lose", false},
      {FightResult::Faild, 0, false, nullptr, "AccountLoseUI", false, "Fight_Result_Lose", true},
      {FightResult::Win, 3, false, "win", "AccountUI", true, "Fight_Result_Victory 12 0 False", true},
      {FightResult::Win, 3, true, "win", nullptr, false, nullptr, false},
      {FightResult::Win, 0, true, nullptr, nullptr, false, "Fight_Result_Victory 12 0 False", false},
      {FightResult::Win, 0, false, nullptr, "AccountUI", false, "Fight_Result_Victory 12 0 False", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FightResultName(c.result)) + " type " + std::to_string(c.gameType) +
                 (c.fightMet ? " fight" : ""));
    Row(12)->GameType = c.gameType;
    // Holding the models keeps the walk from starting, so the result and the fight flag can be set
    // before the empty list leads to the end of the run.
    holdModels = true;
    Enter(12, "", false);
    ASSERT_TRUE(RunUntil([] { return State()->m_isSceneReady; }));
    State()->m_dungeonResult = c.result;
    State()->m_existFightStep = c.fightMet;
    // Cleared before the release, so the comparison covers just what the end itself sends.
    events.clear();
    models->Release();
    ASSERT_TRUE(RunToStep(S::AllEnd, 3));

    std::vector<std::string> tips;
    // The three tips events go out together in this order, each with the outcome and the game
    // type, for example "Renzhi_ShowRenzhiTips lose 3".
    if (c.tips)
      for (const char* key : {"Renzhi_ShowRenzhiTips", "JianZhu_ShowJianZhuTips", "MaChe_ShowMaCheTips"})
        tips.push_back(std::string(key) + " " + c.tips + " " + std::to_string(c.gameType));
    std::vector<std::string> expected = tips;
    // With a panel the result event waits until that panel is open, so it is not expected yet and
    // is added further down.
    if (c.event && !c.panel) expected.push_back(c.event);
    EXPECT_EQ(events, expected);
    if (c.panel) {
      // 90 frames are 1.8 s, still inside the 2 s delay. The 60 frames allowed afterwards reach 3
      // s.
      Step(c.delayed ? 90 : 0);  // 1.8 s
      if (c.delayed) {
        EXPECT_FALSE(ui->IsWinOpen(c.panel) || ui->IsLoading(c.panel));
      }
      ASSERT_TRUE(RunUntil([this, &c] { return ui->IsWinOpen(c.panel); }, 60));
      Step(2);
      if (c.event) expected.push_back(c.event);
      if (c.notice) expected.push_back("GuideWaitForNotification DungeonNoticeFinishDungeon");
      EXPECT_EQ(events, expected);
    }
    FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
    ui->ForceCloseAll();
  }
}

TEST_F(DungeonGameStateTest, ScriptResultsTakeOnlyZeroOrOne) {
  holdModels = true;
  Enter(12, "DAMovie(m)", false);
  // 2 is neither 0 nor 1, so the result stays at Win, but the event for the present result is sent
  // all the same.
  Send(EEventKey::ShowResult, {Value(int32_t{2})});
  EXPECT_EQ(State()->m_dungeonResult, FightResult::Win);
  EXPECT_EQ(CountEvents("Fight_Result_Victory 12 0 False"), 1);
  Send(EEventKey::ShowResult, {Value(int32_t{0})});
  EXPECT_EQ(State()->m_dungeonResult, FightResult::Faild);
  EXPECT_EQ(CountEvents("Fight_Result_Lose"), 1);

  // A won extra result walks on; a lost one asks for the fight's end.
  Send(EEventKey::ShowEXResult, {Value(int32_t{1})});
  EXPECT_EQ(State()->m_dungeonResult, FightResult::Win);
  // The won extra result walks on by itself, even though the models are still held, and so takes
  // the one movie off the list.
  EXPECT_EQ(ActionsLeft(), 0u);
}

// Dungeon 1 is the tutorial. A skip counts only between a stage's start callback and its end,
// which the test controls because the stage player is replaced by a recorder.
TEST_F(DungeonGameStateTest, TheTutorialSkipEndsTheRunOnlyWhileAStagePlays) {
  Enter(1, "DATimeLineStage(Story03);DAMovie(m)");
  ASSERT_TRUE(RunToStep(S::TimeLineStage, 5));
  Send(EEventKey::SkipZeroStage);  // no stage plays yet
  // The early skip changed nothing: the movie is still waiting and no step was queued.
  EXPECT_EQ(ActionsLeft(), 1u);
  EXPECT_EQ(State()->QueuedStepCount(), 0u);
  EXPECT_TRUE(RunUntil([this] { return ui->IsWinOpen("SkipZeroStage"); }, 30));
  EXPECT_EQ(CountAnalytics("ZerostagetoCreate"), 1);
  ASSERT_TRUE(stageStart);
  auto* stage = E().CreateObject("stage")->AddComponent<ActorTimeLineStage>();
  // Plays the part of the stage player and reports the start, which makes this the current stage.
  stageStart(stage);
  EXPECT_EQ(YarvDungeonGameState::curPlayingStage, stage);

  events.clear();
  Send(EEventKey::SkipZeroStage);
  EXPECT_EQ(YarvDungeonGameState::curPlayingStage, nullptr);
  // The skip drops the movie that was still to come and goes straight to the end of the run.
  EXPECT_EQ(ActionsLeft(), 0u);
  ASSERT_TRUE(RunToStep(S::AllEnd, 5));
  EXPECT_TRUE(RunUntil([this] { return ui->IsWinOpen("CreatePlayerNameUI"); }, 30));
  // The tutorial's end only closes the skip panel and cleans up: no result is reported.
  EXPECT_FALSE(ui->IsWinOpen("SkipZeroStage"));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(E().Find("fightData"), nullptr);
}

TEST_F(DungeonGameStateTest, ASpecialStageTurnsFogOffAndFarClipOutOrIsPassedOverWithoutCamera) {
  for (bool camera : {true, false}) {
    SCOPED_TRACE(camera ? "camera" : "no camera");
    trace.clear();
    // Fog is on before the visit, so its absence from the recorded stage text shows that it was
    // off while the stage played.
    E().Dev().scene.fog = true;
    Enter(12, "DATimeLineStage(Story02,1);DAMovie(m)");
    // Created once the map is in and before the stage step is reached, which is when the camera is
    // needed.
    SceneCamera* cam = camera ? MakeSceneCamera() : nullptr;
    if (camera) {
      ASSERT_TRUE(RunToStep(S::TimeLineStage, 5));
      EXPECT_TRUE(Traced("stage Story02 at -4000.000000 clip 4000"));
      std::exchange(stageEnd, nullptr)(nullptr);
      ASSERT_TRUE(RunToStep(S::MovieReady, 5));
      // When the stage ends, the fog is on again and the far clip goes from 4000 to 800.
      EXPECT_TRUE(E().Dev().scene.fog);
      EXPECT_EQ(cam->mCamera->farClipPlane, 800);
    } else {
      ClearLog();
      // Without a camera the stage is passed over with an error and the walk goes on to the movie,
      // so the run does not get stuck.
      ASSERT_TRUE(RunToStep(S::MovieReady, 8));
      EXPECT_TRUE(trace.empty());
      EXPECT_TRUE(ErrorContains("special stage without a scene camera"));
    }
    FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
    if (cam) E().Destroy(cam->Object());
    // Destroy takes effect with the frame, so this step is needed for the second pass to find no
    // camera.
    Step();
  }
}

TEST_F(DungeonGameStateTest, ExitDuringAFightClosesItBeforeTheHubLoadsAndReleasesEachBundleOnce) {
  Enter(12, "DAFightArea(2,3)");
  SceneCamera* cam = MakeSceneCamera();
  ASSERT_TRUE(RunToStep(S::FightPrepare, 5));
  Send(EEventKey::FightFromUI);
  ASSERT_TRUE(RunToStep(S::Fighting, 40));
  ui->GetAsync("FightUI", [](UIBase*) {});
  ASSERT_TRUE(RunUntil([this] { return ui->IsWinOpen("FightUI"); }, 30));
  // Fills an extra camera slot, so that the check after the exit can show the slots being emptied.
  cam->SetExCamera(E().CreateObject("extra")->GetTransform(), SceneCamera::ECameraSequence::Second, false);
  // A copy, because the exit clears the state's own list.
  const std::vector<std::string> loaded = State()->m_loadedList;
  ASSERT_FALSE(loaded.empty());

  Send(EEventKey::DungeonExitFromUI);
  EXPECT_EQ(Current(), "YarvMainCityGameState");
  // The old map is still the active scene here, which proves that the fight was closed before the
  // hub's load finished.
  EXPECT_EQ(E().ActiveSceneName(), "map012");  // the hub not loaded yet
  EXPECT_TRUE(Traced("fight close"));
  EXPECT_TRUE(Traced("session close"));
  EXPECT_EQ(State()->m_fightcontroller, nullptr);
  EXPECT_FALSE(ui->IsWinOpen("FightUI"));
  for (const auto& slot : cam->exCameras) EXPECT_EQ(slot.get(), nullptr);
  // Equal lists mean the same bundles in the same order, so none was skipped or released twice.
  EXPECT_EQ(unloaded, loaded);
  EXPECT_TRUE(State()->m_loadedList.empty());
  // Objects destroyed on exit disappear with the next frame, so the searches come after it.
  Step();
  EXPECT_EQ(E().Find("fightData"), nullptr);
  // The visit's presentation goes with it: none is left to open a result window in the hub.
  EXPECT_EQ(E().Find("fightPerformance"), nullptr);
}

TEST_F(DungeonGameStateTest, ATimerOfTheVisitDoesNothingInTheHub) {
  // A won fight with more to play: "FightUI" is closed 2 s later and a runner stretch follows.
  Enter(12, "DAFightArea(2,3);DAMovie(m)");
  ASSERT_TRUE(RunToStep(S::FightPrepare, 5));
  Send(EEventKey::FightFromUI);
  ASSERT_TRUE(RunToStep(S::Fighting, 40));
  Request(S::FightEnd);
  ASSERT_TRUE(RunToStep(S::FightEnd, 3));
  // Leaves within the 2 s before the timer is due, so it is still pending when the hub takes over.
  Send(EEventKey::DungeonExitFromUI);
  ASSERT_EQ(Current(), "YarvMainCityGameState");
  // Opens a new window under the name that the old timer would close. If it is still open after 3
  // s, the timer did nothing.
  ui->GetAsync("FightUI", [](UIBase*) {});
  ASSERT_TRUE(RunUntil([this] { return ui->IsWinOpen("FightUI"); }, 30));
  Step(150);  // 3 s
  EXPECT_TRUE(ui->IsWinOpen("FightUI"));
}

TEST_F(DungeonGameStateTest, WithoutADungeonRowTheStateStaysIdle) {
  // None of these ids has a row: zero, a negative one and a positive one outside the table.
  for (int32_t id : {0, -3, 77}) {
    SCOPED_TRACE(id);
    ClearLog();
    auto* fsms = FsmComponent::Instance();
    // The machine is built here and not through Enter, because Enter writes the script into the
    // dungeon's row and there is none.
    fsms->CreateFsm<YarvGameRunState>(&m_owner, MakeGameRunStates());
    YarvFsm::SetGameRunFsm(fsms->GetFsm<YarvGameRunState>());
    YarvFsm::GameRunFsm()->Start<YarvMainCityGameState>();
    Global::curDungeonID = id;
    Send(EEventKey::FsmChangeGameRunState, {Value(EYarvGameStateType::YarvDungeonGameState)});
    ASSERT_EQ(Current(), "YarvDungeonGameState");
    EXPECT_TRUE(ErrorContains("no dungeons row for Global.curDungeonID " + std::to_string(id)));
    Step(20);
    EXPECT_FALSE(State()->HasDungeon());
    EXPECT_EQ(E().Find("fightData"), nullptr);
    // No map load was requested, so the scene before stays as it was.
    EXPECT_EQ(YarvGame::LevelManager::Instance()->CurrentRequest(), nullptr);
    EXPECT_EQ(State()->CurrentStep(), S::Enter);
    // An idle visit must still be able to leave: the machine accepts the change to another state.
    Send(EEventKey::FsmChangeGameRunState, {Value(EYarvGameStateType::YarvArenaGameState)});
    EXPECT_EQ(Current(), "YarvArenaGameState");
    fsms->DestroyFsm<YarvGameRunState>();
  }
}

}  // namespace
}  // namespace yarv::testing
