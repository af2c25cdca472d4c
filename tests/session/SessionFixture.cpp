/*
 * Boots the client on packed bundles up to its login state, then lets a test open a connection,
 * log in and enter the game run. SetUp packs the bundles and writes two config files before it
 * attaches GameEntry, then steps frames until the login state is reached. Bus handlers append to
 * keys and the OnLogin delegate appends to logins, which Count and Login read. Start has to come
 * before Login, since it brings up the peer and the client whose answer Login waits for. PumpUntil
 * is the wait loop that both share.
 */
#include "tests/session/SessionFixture.h"

#include <algorithm>

#include "core/TypeRegistry.h"
#include "tests/support/MessagePanels.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {

void SessionTest::BeforeBoot() {
  UsePanelScripts({{"ui_ReconnectUI",
                    "local t = {} function t.OnReconnect() _G.reconnects = (_G.reconnects or 0) + 1 end return t"}});
}

engine::PackedBundle SessionTest::LoginPanelBundle() { return PanelBundle("LoginUI"); }
engine::PackedBundle SessionTest::LoadingPanelBundle() { return PanelBundle("DownLoadingWaitUI"); }

void SessionTest::SetUp() {
  AssetsTest::SetUp();
  BeforeBoot();
  std::vector<engine::PackedBundle> bundles = {Bundle("settings"), LoginPanelBundle(), PanelBundle("ReconnectUI"),
                                                LoadingPanelBundle()};
  for (auto& b : MessagePanelBundles()) bundles.push_back(std::move(b));
  for (auto& b : ExtraBundles()) bundles.push_back(std::move(b));
  bundles = WithUIRoots(std::move(bundles));
  // The materials go into the bundle named "base", so the search runs on the list that WithUIRoots
  // returns and before Pack takes it. With no bundle of that name nothing is added.
  if (GrayMaterials())
    for (auto& b : bundles)
      if (b.name == "base") {
        b.assets.push_back(engine::PackedAsset::MaterialOf("UIGray", "UI/Gray"));
        b.assets.push_back(engine::PackedAsset::MaterialOf("UIGrayEtc", "UI/GrayEtc"));
      }
  Pack(std::move(bundles));
  std::string error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(StreamingFile("GameInitSetting.config"), R"({"m_needUpdate":false})",
                                                 error));
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(StreamingFile("LocalConfig.json"),
                                                 R"({"GameID":"7","WebCenterUrl":"http://127.0.0.1:9/"})", error));
  E().Find("YarvBase")->AddComponent<GameEntry>();
  // File and web requests of the walk finish on worker threads.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The ten-second limit turns a stuck boot into a failed assertion below instead of an endless
  // loop.
  while (MainState() != "YarvLoginState" && std::chrono::steady_clock::now() < end) {
    E().Step(0.02f);
    std::this_thread::yield();
  }
  ASSERT_EQ(MainState(), "YarvLoginState");
  // The handlers capture this, so each key and handler pair is kept in m_handlers for TearDown to
  // unregister.
  for (EEventKey key : {EEventKey::OnStartReconnect, EEventKey::RequireGorunTeam, EEventKey::RequireTeamSlotInfo,
                        EEventKey::DungeonExitFromUI, EEventKey::OnLogout, EEventKey::OnPlayerDataGot,
                        EEventKey::OnJoinGuildSuccess, EEventKey::OnGuildMemberExitResult, EEventKey::PauseGame,
                        EEventKey::ContinueGame}) {
    auto h = EventCenter::EventHandler::Lambda([this, key](Values) { Record(key); });
    EventCenter::Instance()->Register(key, h);
    m_handlers.emplace_back(key, h);
  }
  Global::CurrentServer = std::make_shared<ServerItem>();
  Global::CurrentServer->ID = 7;
  Global::CurrentServer->Name = "Seven";
  ClearLog();
}

// The handlers point into this fixture and have to leave the bus before it dies. The network stops
// before the peer it talks to is destroyed, and the base teardown comes last.
void SessionTest::TearDown() {
  if (EventCenter::Inited())
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
  if (GameUpdate::Inited()) GameUpdate::Instance()->StopNetwork();
  peer.reset();
  AssetsTest::TearDown();
}

void SessionTest::Record(EEventKey key) { keys.push_back(key); }

int SessionTest::Count(EEventKey key) const {
  return static_cast<int>(std::count(keys.begin(), keys.end(), key));
}

std::string SessionTest::MainState() {
  const auto& fsm = YarvFsm::MainFsm();
  if (!fsm || !fsm->CurrentState()) return "none";
  const auto& state = *fsm->CurrentState();
  // typeid on the dereferenced state gives its dynamic type, so the name is that of the concrete
  // state class.
  return std::string(TypeRegistry::Of(typeid(state)).shortName);
}

std::string SessionTest::BoxText() const {
  const sMessageBoxInfo* box = Message::Instance()->Current();
  return box ? box->title + "|" + box->szContent : std::string("(none)");
}

// A frame is stepped before the first check, so pred runs at least once even with a zero timeout,
// and it gets a last look after the final step before the deadline counts.
bool SessionTest::PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    E().Step(0);
    if (pred()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
}

// The peer is built first because the client needs its port. Clearing logins keeps answers of an
// earlier connection from satisfying the wait in Login.
void SessionTest::Start(peer::PeerOptions options) {
  logins.clear();
  peer = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Connector, options);
  GameUpdate::Instance()->StartNetwork("127.0.0.1", peer->port());
  ASSERT_NE(C(), nullptr);
  C()->OnLogin.Add(engine::Delegate<bool, bool, bool>::Lambda(
      [this](bool ok, bool created, bool forbidden) { logins.push_back({ok, created, forbidden}); }));
  ASSERT_TRUE(PumpUntil([&] { return C() && C()->isOk(); }));
}

// Waits for an answer of either kind: a refused login also fills logins, so a test that needs
// success has to look at the recorded flags.
void SessionTest::Login() {
  ASSERT_TRUE(C()->login("code-1", "chan", 7, "device"));
  ASSERT_TRUE(PumpUntil([&] { return !logins.empty(); }));
}

// No frame is stepped between the notice and the check, so the state has to change inside
// SendNotify itself.
void SessionTest::EnterGameRun() {
  EventCenter::Instance()->SendNotify(EEventKey::CSE_ON_LOGIN_SUCCESS);
  ASSERT_EQ(MainState(), "YarvGameRunState");
}

}  // namespace yarv::testing
