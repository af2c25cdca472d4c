// The start-up walk of the main state machine on a headless engine: boot, update state, the six
// init queues, configuration and login states, the game-run machine and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "assets/GameInitSettingManager.h"
#include "assets/UpdateManager.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/AssetPacker.h"
#include "engine/Device.h"
#include "engine/Paths.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/LocalConfigManager.h"
#include "frame/YarvFsm.h"
#include "peers/WebCenterPeer.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/Player.h"
#include "startup/GameEntry.h"
#include "states/YarvGameStates.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIManager.h"
#include "panels/hub/AnnouncementManager.h"

namespace yarv {
namespace {

using GameFramework::Fsm::FsmComponent;

class StartupWalkTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    testing::AssetsTest::SetUp();
    std::vector<engine::PackedBundle> bundles = {Bundle("settings"), testing::PanelBundle("LoginUI")};
    for (auto& b : testing::MessagePanelBundles()) bundles.push_back(std::move(b));
    Pack(testing::WithUIRoots(std::move(bundles)));
  }

  void WriteStreaming(const std::string& name, const std::string& text) {
    std::string error;
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(StreamingFile(name), text, error)) << error;
  }
  // The settings and local configuration the walk reads; the web center refuses connections.
  void WriteStartupFiles(bool needUpdate) {
    WriteStreaming("GameInitSetting.config", std::string("{\"m_needUpdate\":") + (needUpdate ? "true" : "false") + "}");
    WriteStreaming("LocalConfig.json", R"({"GameID":"7","WebCenterUrl":"http://127.0.0.1:9/"})");
  }
  // Adds the start-up component to the boot object, as the boot component does when so set.
  void Boot() {
    E().Find("YarvBase")->AddComponent<GameEntry>();
  }
  // One frame; file and web requests finish on worker threads, so a frame may wait for them.
  void Frame() { E().Step(0.02f); }
  template <class P>
  int FramesUntil(P done, int maxFrames = 400) {
    for (int i = 1; i <= maxFrames; ++i) {
      Frame();
      if (done()) return i;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "condition not reached";
    return -1;
  }
  static std::string MainState() {
    const auto& fsm = YarvFsm::MainFsm();
    if (!fsm || !fsm->CurrentState()) return "none";
    const auto& state = *fsm->CurrentState();
    return std::string(TypeRegistry::Of(typeid(state)).shortName);
  }
  static std::string GameRunState() {
    const auto& fsm = YarvFsm::GameRunFsm();
    if (!fsm || !fsm->CurrentState()) return "none";
    const auto& state = *fsm->CurrentState();
    return std::string(TypeRegistry::Of(typeid(state)).shortName);
  }
  static YarvInitState* Init() { return YarvFsm::MainFsm()->GetState<YarvInitState>(); }
  static YarvUpdateState* Update() { return YarvFsm::MainFsm()->GetState<YarvUpdateState>(); }

  // Boots with updating off and walks to the login state.
  void WalkToLogin() {
    WriteStartupFiles(false);
    Boot();
    FramesUntil([] { return MainState() == "YarvLoginState"; });
  }
};

TEST_F(StartupWalkTest, FirstFrameBuildsTheMachineAndStartsAnalyticsAndCrashAgent) {
  WriteStartupFiles(false);
  Boot();
  Frame();
  ASSERT_TRUE(YarvFsm::MainFsm());
  EXPECT_EQ(YarvFsm::MainFsm()->FsmStateCount(), 5);
  EXPECT_EQ(MainState(), "YarvUpdateState");
  EXPECT_TRUE(E().Find("Analytics") != nullptr);
  const auto& crash = E().Dev().crashAgent;
  EXPECT_TRUE(crash.started);
  EXPECT_FALSE(crash.debugMode);
  EXPECT_TRUE(crash.exceptionHandler);
  EXPECT_EQ(crash.appId.size(), 10u);
  EXPECT_TRUE(E().Find("KvModule") != nullptr);
  EXPECT_TRUE(FsmComponent::Inited());
}

TEST_F(StartupWalkTest, UpdatingOffEntersInitInTheFirstFrameTheSettingsAreReadyWithoutReadingLocalConfig) {
  WriteStartupFiles(false);
  Boot();
  bool readyBefore = false;
  const int n = FramesUntil([&] {
    if (MainState() == "YarvInitState") return true;
    readyBefore = GameInitSettingManager::Init();
    return false;
  });
  ASSERT_GT(n, 0);
  // The settings were ready at the end of the frame before: the update state saw them first
  // in this frame and changed state in it.
  EXPECT_TRUE(readyBefore);
  EXPECT_FALSE(Update()->m_webRequest);
  EXPECT_FALSE(Update()->m_initLocalCfg);
}

TEST_F(StartupWalkTest, UpdatingOnReadsLocalConfigRunsTheVersionCheckAndEntersInit) {
  peer::WebCenterPeer web;  // accepts the build and lists nothing to fetch
  WriteStartupFiles(true);
  WriteStreaming("LocalConfig.json", R"({"GameID":"7","WebCenterUrl":")" + web.url() + R"("})");
  Boot();
  FramesUntil([] { return MainState() == "YarvInitState"; });
  EXPECT_TRUE(Update()->m_initLocalCfg);
  EXPECT_TRUE(Update()->m_updateFinish);
  EXPECT_EQ(UpdateManager::Instance()->LastDownLoadPos(), 0);
  EXPECT_EQ(LocalConfigManager::LocalCfgData().GameID, 7);
  EXPECT_EQ(LocalConfigManager::LocalCfgData().WebCenterUrl.value_or(""), web.url());
  EXPECT_EQ(web.requestsFor("/api/update/app/").size(), 1u);
  EXPECT_EQ(web.requestsFor("/api/update/res/").size(), 1u);
}

TEST_F(StartupWalkTest, AFinishSentBetweenFramesChangesStateInTheNextFrame) {
  WriteStreaming("GameInitSetting.config", "{\"m_needUpdate\":true}");
  Boot();  // no LocalConfig.json: the read fails and nothing else finishes the update
  FramesUntil([] { return Update() && Update()->m_initLocalCfg; });
  EXPECT_EQ(MainState(), "YarvUpdateState");
  EventCenter::Instance()->SendNotify(EEventKey::UPDATE_MGR_FINISH);
  EventCenter::Instance()->SendNotify(EEventKey::UPDATE_MGR_FINISH);  // a second one changes nothing
  EXPECT_EQ(MainState(), "YarvUpdateState");
  Frame();
  EXPECT_EQ(MainState(), "YarvInitState");
}

TEST_F(StartupWalkTest, EmptyOrFailedLocalConfigStopsVisiblyInsteadOfHanging) {
  WriteStreaming("GameInitSetting.config", "{\"m_needUpdate\":true}");
  WriteStreaming("LocalConfig.json", "");
  Boot();
  FramesUntil([] { return Update() && Update()->m_initLocalCfg; });
  Frame();
  EXPECT_EQ(MainState(), "YarvUpdateState");
  EXPECT_TRUE(ErrorLogged("PraseLocalCfg Failed!!!!!!!!!!"));
  EXPECT_TRUE(UpdateManager::Instance()->StartupFailedMsgShown());
}

// A downloaded bundle that cannot be read is not trusted again: the start-up stops with its
// failure box at once (no wait for a gate that never opens), and the file and its saved record
// are gone, so the next start fetches it; the other records stay. Here the bundle of the font,
// damaged in place (zeroed, same size), and the script bundle, cut short.
TEST_F(StartupWalkTest, ADamagedDownloadedBundleStopsTheStartUpAndIsForgotten) {
  for (const char* bundle : {"base", "luascripts"}) {
    SCOPED_TRACE(bundle);
    RestartEngine();
    SetUp();
    WriteStartupFiles(false);
    const std::string docs = E().App().persistentDataPath + "/Documents/";
    std::filesystem::create_directories(docs);
    std::string error;
    if (std::string(bundle) == "base") {
      std::string original;
      ASSERT_TRUE(engine::Paths::ReadAllBytes(StreamingFile("base"), original, error)) << error;
      ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(docs + "base", std::string(original.size(), '\0'), error));
    } else {
      // The script bundle in the manifest, and as downloaded, then cut short.
      std::vector<engine::PackedBundle> bundles = {Bundle("settings"), testing::PanelBundle("LoginUI"),
                                                   Bundle("luascripts")};
      for (auto& b : testing::MessagePanelBundles()) bundles.push_back(std::move(b));
      Pack(testing::WithUIRoots(std::move(bundles)));
      ASSERT_TRUE(engine::AssetPacker::WriteBundle(Bundle("luascripts"), docs + "luascripts", error)) << error;
      std::string whole;
      ASSERT_TRUE(engine::Paths::ReadAllBytes(docs + "luascripts", whole, error)) << error;
      ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(docs + "luascripts", whole.substr(0, whole.size() / 2), error));
    }
    SavedFileMap saved;
    CDownLoadFileInfo record;
    record.m_fileName = bundle;
    saved.Set(record.m_fileName, record);
    record.m_fileName = "other.bin";
    saved.Set(record.m_fileName, record);
    ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(docs + "fileList.cfg", saved.ToJson(), error)) << error;
    Boot();
    FramesUntil([] { return UpdateManager::Instance()->StartupFailedMsgShown(); });
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(MainState(), "YarvInitState");
    EXPECT_FALSE(std::filesystem::exists(docs + bundle)) << "the damaged file is deleted";
    std::string list;
    ASSERT_TRUE(engine::Paths::ReadAllBytes(docs + "fileList.cfg", list, error)) << error;
    SavedFileMap left;
    ASSERT_TRUE(left.FromJson(list, error)) << error;
    EXPECT_FALSE(left.ContainsKey(bundle));
    EXPECT_TRUE(left.ContainsKey("other.bin"));
    const auto errors = Errors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& e) {
                              return e.find(std::string("Start-up stopped: the downloaded ") + bundle +
                                            " cannot be read") != std::string::npos;
                            }),
              1)
        << "one box";
  }
}

// Without the toast panel the message service cannot finish its set-up.
class StartupNoTipsTest : public StartupWalkTest {
 protected:
  void SetUp() override {
    testing::AssetsTest::SetUp();
    std::vector<engine::PackedBundle> bundles = {Bundle("settings"), testing::PanelBundle("LoginUI")};
    for (auto& b : testing::MessagePanelBundles())
      if (b.name != "ui/tips") bundles.push_back(std::move(b));
    Pack(testing::WithUIRoots(std::move(bundles)));
  }
};

TEST_F(StartupNoTipsTest, AMessagePanelThatCannotLoadStopsVisiblyInsteadOfWaiting) {
  WriteStartupFiles(false);
  Boot();
  FramesUntil([] { return UpdateManager::Instance()->StartupFailedMsgShown(); });
  EXPECT_EQ(Init()->m_state, YarvInitState::EInitState::StartInitMessage);
  EXPECT_TRUE(ErrorContains("cannot load the message panel Tips"));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(MainState(), "YarvInitState");
  EXPECT_EQ(Init()->m_state, YarvInitState::EInitState::StartInitMessage);
}

class StartupMemoryTest : public StartupWalkTest, public ::testing::WithParamInterface<int> {};

TEST_P(StartupMemoryTest, LowMemoryWarningAtExactly2048MbButNotAt2049) {
  const int mb = GetParam();
  const bool low = mb <= YarvUpdateState::kLowMemoryMB;
  E().Dev().info.memoryMB = mb;
  WriteStartupFiles(false);
  Boot();
  for (int i = 0; i < 60 && MainState() != "YarvInitState"; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(UpdateManager::Instance()->LowMemoryMsgShown(), low);
  EXPECT_EQ(MainState(), low ? "YarvUpdateState" : "YarvInitState");
  bool logged = false;
  for (int q = 0; q < 4; ++q)
    if (E().Prefs().GetString("Analytics_Queue_" + std::to_string(q)).find("lowMemoryDevice") != std::string::npos)
      logged = true;
  EXPECT_EQ(logged, low);
  if (low) {
    // Confirming the warning lets the start-up go on.
    UpdateManager::Instance()->ConfirmLowMemoryMsg();
    FramesUntil([] { return MainState() == "YarvInitState"; });
  }
}
INSTANTIATE_TEST_SUITE_P(Memory, StartupMemoryTest, ::testing::Values(2048, 2049));

TEST_F(StartupWalkTest, QueuesRunOneActionPerFrameOnceTheirGatesOpen) {
  WriteStartupFiles(false);
  Boot();
  FramesUntil([] { return MainState() == "YarvInitState"; });
  // Per queue: the frame of its first action and the frame it was left.
  int frame = 0;
  int first[6] = {-1, -1, -1, -1, -1, -1};
  int left[6] = {-1, -1, -1, -1, -1, -1};
  int gameUpdateFrame = -1, loadCfgFrame = -1;
  for (int guard = 0; guard < 600 && MainState() == "YarvInitState"; ++guard) {
    YarvInitState* init = Init();
    const int q = static_cast<int>(init->m_state) - 1;
    const size_t before = init->CurrentQueue() ? init->CurrentQueue()->size() : 0;
    Frame();
    ++frame;
    if (!GameUpdate::Inited()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (gameUpdateFrame < 0 && GameUpdate::Inited()) gameUpdateFrame = frame;
    if (MainState() != "YarvInitState") {
      left[5] = frame;
      if (first[5] < 0) first[5] = frame;
      loadCfgFrame = frame;
      break;
    }
    if (q < 0 || q > 5) continue;
    if (init->CurrentQueue() && static_cast<int>(init->m_state) - 1 == q && init->CurrentQueue()->size() < before &&
        first[q] < 0)
      first[q] = frame;
    if (static_cast<int>(init->m_state) - 1 != q) left[q] = frame;
  }
  const int actions[6] = {6, 8, 1, 1, 18, 1};
  for (int q = 0; q < 5; ++q) {
    SCOPED_TRACE(q);
    ASSERT_GE(first[q], 0);
    EXPECT_EQ(left[q] - first[q] + 1, actions[q] + 1);
    // The next queue's gate is first tested in the frame after this one was left.
    EXPECT_GT(first[q + 1], left[q]);
  }
  EXPECT_EQ(loadCfgFrame - gameUpdateFrame, 2);
  // State 3 passes straight to state 4 in the same frame.
  EXPECT_EQ(MainState(), "YarvLoginState");
}

TEST_F(StartupWalkTest, LoginStateOpensThePanelAndClearsTheAccountCachesInOrder) {
  std::vector<std::string> calls;
  for (const char* slot : {"RedDotCheckManager.ClearAll", "ClientDungeonData.ClearDataOnLogout",
                           "ClientPlayerData.ClearDataOnLogout", "ClientCardsData.ClearDataOnLogout"})
    hotfix::Bind(slot, [&calls, slot](Values) {
      calls.push_back(slot);
      return Value();
    });
  WalkToLogin();
  EXPECT_EQ(calls, (std::vector<std::string>{"RedDotCheckManager.ClearAll", "ClientDungeonData.ClearDataOnLogout",
                                             "ClientPlayerData.ClearDataOnLogout",
                                             "ClientCardsData.ClearDataOnLogout"}));
  hotfix::ClearAll();
  int closedLoading = 0;
  auto handler = EventCenter::EventHandler::Lambda([&](Values) { ++closedLoading; });
  EventCenter::Instance()->Register(EEventKey::OnCloseLoadingUI, handler);
  FramesUntil([] { return UIManager::Instance()->IsWinOpen("LoginUI"); }, 20);
  Frame();
  EXPECT_EQ(closedLoading, 1);
}

TEST_F(StartupWalkTest, LoginSuccessLogoutAndTheGameRunMachine) {
  WalkToLogin();
  ClearLog();
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvArenaGameState);
  EXPECT_TRUE(ErrorLogged("gameRunFsm is null!"));
  EXPECT_EQ(GameRunState(), "none");

  // A request for the current state changes nothing.
  YarvFsm::ChangeMainFsmState(EYarvStateType::YarvLoginState);
  EXPECT_EQ(MainState(), "YarvLoginState");

  // The login panel's hand-over for an account without a role.
  YarvFsm::SetData(YarvFsm::MainFsm(), YarvFsm::kChange2GameRunData, Value(EYarvGameStateType::YarvGuideGameState));
  YarvFsm::ChangeMainFsmState(EYarvStateType::YarvGameRunState);
  EXPECT_EQ(MainState(), "YarvGameRunState");
  EXPECT_EQ(GameRunState(), "YarvGuideGameState");
  EXPECT_FALSE(YarvFsm::MainFsm()->HasData(YarvFsm::kChange2GameRunData));
  const auto* machine = YarvFsm::GameRunFsm().get();
  YarvFsm::ChangeMainFsmState(EYarvStateType::YarvGameRunState);
  EXPECT_EQ(YarvFsm::GameRunFsm().get(), machine);

  // A mode takes its input from its slot (a number is no ladder record: the state stays idle).
  YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kLadderAttackData, Value(int32_t{42}));
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvArenaGameState);
  EXPECT_EQ(GameRunState(), "YarvArenaGameState");
  EXPECT_FALSE(YarvFsm::GameRunFsm()->GetState<YarvArenaGameState>()->HasRecord());
  EXPECT_FALSE(YarvFsm::GameRunFsm()->HasData(YarvFsm::kLadderAttackData));

  // Logout: back to the login state, the game-run machine is gone.
  YarvFsm::ChangeMainFsmState(EYarvStateType::YarvLoginState);
  EXPECT_EQ(MainState(), "YarvLoginState");
  EXPECT_FALSE(YarvFsm::GameRunFsm());
  EXPECT_FALSE(FsmComponent::Instance()->HasFsm<YarvGameRunState>());
  ClearLog();
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvArenaGameState);
  EXPECT_TRUE(ErrorLogged("gameRunFsm is null!"));

  // The next login starts fresh in the main city.
  YarvFsm::ChangeMainFsmState(EYarvStateType::YarvGameRunState);
  EXPECT_EQ(GameRunState(), "YarvMainCityGameState");
}

TEST_F(StartupWalkTest, DataSlotsAndBadRequests) {
  WalkToLogin();
  const auto& fsm = YarvFsm::MainFsm();
  YarvFsm::SetData(fsm, "k", Value(std::string("v")));
  EXPECT_EQ(YarvFsm::GetData(fsm, "k", false), Value(std::string("v")));
  EXPECT_EQ(YarvFsm::GetData(fsm, "k", false), Value(std::string("v")));
  EXPECT_EQ((YarvFsm::GetData<GameEntry, int32_t>(fsm, "k", true)), 0);  // not an int: default, slot gone
  EXPECT_FALSE(fsm->HasData("k"));
  ClearLog();
  EXPECT_TRUE(YarvFsm::GetData(fsm, "k", true).IsNone());
  EXPECT_TRUE(ErrorLogged("Null value!"));

  ClearLog();
  EventCenter::Instance()->SendNotify(EEventKey::FsmChangeMainState);
  EXPECT_TRUE(ErrorLogged("Error userData"));
  EXPECT_EQ(MainState(), "YarvLoginState");
}

TEST_F(StartupWalkTest, ShutdownRunsTheModuleOrderAndClosesThePanels) {
  WalkToLogin();
  FramesUntil([] { return UIManager::Instance()->IsWinOpen("LoginUI"); }, 20);
  int closeAll = 0;
  hotfix::Bind("UIManager.CloseAll", [&](Values) {
    ++closeAll;
    return Value();
  });
  YarvBaseComponent::ShutdownGame();
  E().Step(0);
  hotfix::ClearAll();
  // The state machines go first, so the login state still finds the window manager.
  EXPECT_EQ(closeAll, 1);
  EXPECT_TRUE(YarvBaseComponent::Modules().empty());
  EXPECT_TRUE(E().App().quitRequested);
}

}  // namespace
}  // namespace yarv
