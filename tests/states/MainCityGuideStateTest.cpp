// The hub and first-run guide states on a real game-run machine, window manager, message
// service and scene loader: the mode switch, the hub set-up once per visit, the loading panel's
// close, the leave with and without shutdown, the tutorial question and the visit's callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/TypeRegistry.h"
#include "engine/Json.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "session/ClientPlayerData.h"
#include "session/LevelManager.h"
#include "states/YarvGameStates.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using GameFramework::Fsm::FsmComponent;

// Runs the mode states on a machine that each test builds, drives through events and steps frame
// by frame. Two handlers write the order of hub set-up and loading-panel close into a shared
// trace, which the tests compare or search. Analytics are read back from the stored preference
// queue. Tests that need the hub open enter it through one helper, which supplies player data
// before the machine starts. A test that builds a second machine destroys the first one
// beforehand.
class MainCityGuideStateTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    std::vector<std::pair<std::string, std::string>> scripts{
        {"ui_UIBGEffect", "return {}"}, {"ui_MSGBox", "return {}"}, {"ui_Tips", "return {}"}, {"ui_maskUI", "return {}"}};
    std::vector<engine::PackedBundle> bundles = MessagePanelBundles();
    bundles.push_back(SceneBundle("maps/blankscene", "BlankScene"));
    bundles.push_back(SceneBundle("maps/maincity", "MainCity"));
    for (const char* name : {"MainUI", "DownLoadingWaitUI", "LevelUpgradeUI", "CreatePlayerNameUI", "BagUI"}) {
      scripts.emplace_back(std::string("ui_") + name, "return {}");
      bundles.push_back(PanelBundle(name));
    }
    UsePanelScripts(scripts);
    // The bundles and panel scripts must be complete before the manager starts on the next line.
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    YarvGame::LevelManager::Create(BootTransform());
    Scheduler::Create(BootTransform());
    YarvGame::ResourceLoadManager::Create();
    ui = UIManager::Instance();
    // Initialization takes frames, so it is stepped for at most 10 of them; the assertion below
    // stops the set-up if that was not enough.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    Message* box = Message::Create(BootTransform());
    for (int i = 0; i < 10 && !box->inited; ++i) Step();
    ASSERT_TRUE(box->inited);
    Global::SetupAnalytics();
    // The dungeon id is global and would otherwise carry over from an earlier test; -1 is the
    // value the tests expect while no dungeon is chosen.
    Global::curDungeonID = -1;
    for (EEventKey key : {EEventKey::OnCloseLoadingUI, EEventKey::GetActivityList}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values) {
        // Whether "MainUI" is open is sampled at the moment of the close event, so the entry reads
        // "close+main" or plain "close". A later check could not tell the two apart.
        trace.push_back(key == EEventKey::GetActivityList ? std::string("activities")
                                                          : std::string("close") + (ui->IsWinOpen("MainUI") ? "+main" : ""));
      });
      EventCenter::Instance()->Register(key, h);
    }
  }

  static engine::PackedBundle SceneBundle(std::string bundle, std::string scene) {
    return Bundle(std::move(bundle), {},
                  {engine::PackedAsset::Scene(scene, engine::JsonValue::array({engine::JsonValue{{"name", scene + "Root"}}}))});
  }

  // A fresh game-run machine (as on every game-run entry) started in state S.
  template <class S = YarvMainCityGameState>
  void BuildMachine() {
    auto* fsms = FsmComponent::Instance();
    fsms->CreateFsm<YarvGameRunState>(&m_owner, MakeGameRunStates());
    // The machine is published before it starts, because the next line and the other helpers reach
    // it through YarvFsm.
    YarvFsm::SetGameRunFsm(fsms->GetFsm<YarvGameRunState>());
    YarvFsm::GameRunFsm()->Start<S>();
  }
  // The machine destroyed, as when the main machine leaves its game-run state.
  void DestroyMachine() {
    FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
    // Clearing the published machine makes Current() answer "none" until the next build.
    YarvFsm::SetGameRunFsm(nullptr);
  }
  // Goes through the event rather than the machine itself, so the handling of the payload is under
  // test too.
  static void Switch(const Value& to) { EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {to}); }
  static std::string Current() {
    const auto& fsm = YarvFsm::GameRunFsm();
    if (!fsm || !fsm->CurrentState()) return "none";
    const auto& state = *fsm->CurrentState();
    return std::string(TypeRegistry::Of(typeid(state)).shortName);
  }
  static YarvMainCityGameState* City() { return YarvFsm::GameRunFsm()->GetState<YarvMainCityGameState>(); }
  static void GivePlayerData() { ClientPlayerData::Instance()->SetPlayerData(std::make_shared<Player>()); }
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 60) {
    // The condition is checked before each frame, so one that already holds costs no frame. It is
    // evaluated again for the result and must therefore have no side effects.
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  // Matches whole entries: "close" does not find "close+main".
  bool Traced(const std::string& what) const { return std::find(trace.begin(), trace.end(), what) != trace.end(); }
  // The analytics events queued so far, by name.
  std::vector<std::string> AnalyticsEvents() {
    std::vector<std::string> out;
    auto& prefs = E().Prefs();
    // The index preference serves as the number of queued entries, stored under the suffixes 0 to
    // count - 1.
    const int32_t count = prefs.GetInt("Analytics_Queue_Index");
    for (int32_t i = 0; i < count; ++i) {
      const std::string json = prefs.GetString("Analytics_Queue_" + std::to_string(i));
      const auto at = json.find("\"eventKey\":\"");
      if (at == std::string::npos) continue;
      // 12 is the length of the searched text "eventKey":" with its quotes and colon. In
      // {"eventKey":"CGbegin"} the match is at 1, the name starts at 13 and its closing quote is
      // at 20, which gives 7 characters.
      const auto from = at + 12;
      out.push_back(json.substr(from, json.find('"', from) - from));
    }
    return out;
  }
  // Counts over the whole queue, so the result adds up across several machines within one test.
  int CountEvent(const std::string& name) {
    const auto events = AnalyticsEvents();
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }
  // Main city entered with the player's data and run until its hub panel is open.
  void EnterHub() {
    GivePlayerData();
    BuildMachine();
    // Waits for the close event as well as the panel, so the loading phase is over when a test
    // goes on. A failed assertion here returns from this helper only, not from the calling test.
    ASSERT_TRUE(RunUntil([this] { return ui->IsWinOpen("MainUI") && Traced("close+main"); }));
  }

  UIManager* ui = nullptr;
  std::vector<std::string> trace;
  // Passed by address as the owner of each machine built, so it has to outlive them.
  YarvGameRunState m_owner;
};

TEST_F(MainCityGuideStateTest, TheModeSwitchIgnoresTheCurrentStateAndLeavesBadValuesToTheMachine) {
  EnterHub();
  ClearLog();
  Switch(Value(EYarvGameStateType::YarvMainCityGameState));
  Step();
  // Leaving the hub resets this flag, as the end of the test shows, so a true value here means the
  // state was kept.
  EXPECT_TRUE(City()->Initialized());  // not left and re-entered
  EXPECT_FALSE(ui->IsLoading("DownLoadingWaitUI") || ui->IsWinOpen("DownLoadingWaitUI"));

  Switch(Value(int32_t{3}));  // a number, not a state id
  EXPECT_TRUE(ErrorLogged("State enum is invalid."));
  // An empty argument list is reported with a different error from a value of the wrong type;
  // neither changes the current state.
  EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {});
  EXPECT_TRUE(ErrorLogged("Error userData"));
  EXPECT_EQ(Current(), "YarvMainCityGameState");

  Switch(Value(EYarvGameStateType::YarvArenaGameState));
  EXPECT_EQ(Current(), "YarvArenaGameState");
  EXPECT_FALSE(City()->Initialized());
}

TEST_F(MainCityGuideStateTest, LatePlayerDataSetsTheHubUpOnceOnTheFirstFrameAfterIt) {
  BuildMachine();
  Step(5);
  EXPECT_FALSE(City()->Initialized());
  // Without player data the state is current but has not even requested its scene.
  EXPECT_EQ(YarvGame::LevelManager::Instance()->CurrentRequest(), nullptr);
  GivePlayerData();
  Step();
  EXPECT_TRUE(City()->Initialized());
  ASSERT_TRUE(RunUntil([this] { return Traced("activities") && ui->IsWinOpen("MainUI"); }));
  // The extra frames give a repeated set-up the chance to show; the count must still be 1.
  Step(20);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "activities"), 1);
  EXPECT_EQ(E().ActiveSceneName(), "MainCity");
}

TEST_F(MainCityGuideStateTest, TheLoadingPanelClosesAfterTheReopenWhenMainUIIsCachedElseWhenItHasOpened) {
  // First visit: "MainUI" loads asynchronously, the close waits for it.
  EnterHub();
  EXPECT_EQ(trace, (std::vector<std::string>{"activities", "close+main"}));
  // Opening the panel does not cache it; the record is made on leaving.
  ASSERT_FALSE(ui->IsCached("MainCity", "MainUI"));

  // Leaving records the hub's open panels once the loading panel is open.
  Switch(Value(EYarvGameStateType::YarvArenaGameState));
  ASSERT_TRUE(RunUntil([this] { return ui->IsCached("MainCity", "MainUI"); }));

  // Second visit: "MainUI" is cached, the close comes right after the reopen, before the rest.
  trace.clear();
  Switch(Value(EYarvGameStateType::YarvMainCityGameState));
  ASSERT_TRUE(RunUntil([this] { return Traced("activities"); }));
  EXPECT_EQ(trace, (std::vector<std::string>{"close+main", "activities"}));
}

TEST_F(MainCityGuideStateTest, OnlyALeaveWithoutShutdownOpensTheLoadingPanelAndRecordsTheCache) {
  // The shutdown pass comes first, before any switch has recorded "MainUI", so its check for an
  // absent cache entry means something.
  for (bool shutdown : {true, false}) {
    SCOPED_TRACE(shutdown ? "shutdown" : "switch");
    EnterHub();
    if (shutdown)
      DestroyMachine();
    else
      Switch(Value(EYarvGameStateType::YarvArenaGameState));
    Step(10);
    EXPECT_EQ(ui->IsWinOpen("DownLoadingWaitUI"), !shutdown);
    EXPECT_EQ(ui->IsCached("MainCity", "MainUI"), !shutdown);
    if (!shutdown) DestroyMachine();
    // Open panels or old trace entries would satisfy the wait in EnterHub() at once on the next
    // pass.
    ui->ForceCloseAll();
    trace.clear();
  }
}

TEST_F(MainCityGuideStateTest, TheTutorialQuestionLeadsToTheDungeonOrTheHubAndTheNamingPanel) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    // The "yes" pass leaves the id at 1, while the "no" pass expects it to stay -1.
    Global::curDungeonID = -1;
    BuildMachine<YarvGuideGameState>();
    Message* box = Message::Instance();
    // Only the end of the movie "OP" raises the question; another name leaves the box empty.
    EventCenter::Instance()->SendNotify(EEventKey::CSE_MovieEnd, {Value(std::string("other"))});
    EXPECT_EQ(box->Current(), nullptr);
    EventCenter::Instance()->SendNotify(EEventKey::CSE_MovieEnd, {Value(std::string("OP"))});
    ASSERT_NE(box->Current(), nullptr);
    EXPECT_EQ(box->Current()->title, "NOTICE ");
    EXPECT_EQ(box->Current()->szContent,
              "We've prepared a Tutorial Dungeon for you to learn, would you like to join this virtual scene？");
    EXPECT_TRUE(box->showbg2);

    // The dungeon id is set before the switch: the dungeon state reads it on entering.
    int32_t idAtSwitch = 0;
    // Reads the id while the switch event is being sent. The handler refers to a local of this
    // pass, so it is unregistered before that local goes out of scope.
    auto seen = EventCenter::EventHandler::Lambda([&](Values) { idAtSwitch = Global::curDungeonID; });
    EventCenter::Instance()->Register(EEventKey::FsmChangeGameRunState, seen);
    EXPECT_TRUE(box->Answer(yes));
    EventCenter::Instance()->UnRegister(EEventKey::FsmChangeGameRunState, seen);
    EXPECT_TRUE(YarvFsm::GameRunFsm()->GetState<YarvGuideGameState>()->isPlayingCG);
    if (yes) {
      EXPECT_EQ(idAtSwitch, 1);
      EXPECT_EQ(Current(), "YarvDungeonGameState");
      EXPECT_EQ(CountEvent("ZerostageEnter"), 1);
    } else {
      EXPECT_EQ(Global::curDungeonID, -1);
      EXPECT_EQ(Current(), "YarvMainCityGameState");
      EXPECT_TRUE(RunUntil([this] { return ui->IsWinOpen("CreatePlayerNameUI"); }));
      EXPECT_EQ(CountEvent("ZerostageSkip"), 1);
    }
    DestroyMachine();
    ui->ForceCloseAll();
  }
}

TEST_F(MainCityGuideStateTest, CallbacksOfAVisitDoNothingOnceItIsOver) {
  // The guide's question answered after the guide was left.
  BuildMachine<YarvGuideGameState>();
  EventCenter::Instance()->SendNotify(EEventKey::CSE_MovieEnd, {Value(std::string("OP"))});
  Switch(Value(EYarvGameStateType::YarvArenaGameState));
  // The box outlives the guide state and still accepts the answer. During the visit, "yes" would
  // have set the id to 1 and entered the dungeon.
  ASSERT_TRUE(Message::Instance()->Answer(true));
  EXPECT_EQ(Current(), "YarvArenaGameState");
  EXPECT_EQ(Global::curDungeonID, -1);
  DestroyMachine();

  // The hub's scene arriving after the hub was left sets up no hub panels in the next mode.
  GivePlayerData();
  BuildMachine();
  ASSERT_TRUE(City()->Initialized());
  // No frame runs between entering and leaving, so the hub is left with its set-up begun but its
  // panels not yet open. The 30 frames that follow give the scene time to arrive.
  Switch(Value(EYarvGameStateType::YarvArenaGameState));
  Step(30);
  EXPECT_FALSE(Traced("activities"));
  EXPECT_FALSE(ui->IsWinOpen("MainUI") || ui->IsLoading("MainUI"));
  // Both spellings are checked because the search compares whole entries.
  EXPECT_FALSE(Traced("close") || Traced("close+main"));
}

TEST_F(MainCityGuideStateTest, AfterARebuiltMachineOneSwitchCausesOneChange) {
  BuildMachine();
  DestroyMachine();
  BuildMachine();
  Switch(Value(EYarvGameStateType::YarvGuideGameState));
  EXPECT_EQ(Current(), "YarvGuideGameState");
  // Had the destroyed machine kept its subscription, one switch event could be handled twice and
  // the guide's entry counted more than once.
  EXPECT_EQ(CountEvent("CGbegin"), 1);
  Switch(Value(EYarvGameStateType::YarvMainCityGameState));
  // A genuine second entry, by way of the hub, adds exactly one more event.
  Switch(Value(EYarvGameStateType::YarvGuideGameState));
  EXPECT_EQ(CountEvent("CGbegin"), 2);
}

TEST_F(MainCityGuideStateTest, AStepDownloadRequestWithoutAPositionIsLogged) {
  BuildMachine();
  EventCenter::Instance()->SendNotify(EEventKey::DownloadStepResourceInMainCity, {});
  EXPECT_TRUE(ErrorLogged("Error params~"));
  // The rejected request leaves no download update pending.
  EXPECT_FALSE(City()->NeedUpdate());
}

}  // namespace
}  // namespace yarv::testing
