// The login road on the real window manager, network pump and game-server client: the login
// panel against a web center and a connector peer on loopback (sign-in, server choice, Play,
// every answer of the connector and the game server, the time-out), the role-name panel's
// checks and results, and the loading panel's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/lua/Lua.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/session.pb.h"
#include "peers/SampleReplies.h"
#include "peers/WebCenterPeer.h"
#include "panels/hub/CreatePlayerName.h"
#include "panels/hub/LoadingUI.h"
#include "panels/hub/LoginUI.h"
#include "session/ClientLoginData.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "states/modes/YarvGuideGameState.h"
#include "states/modes/YarvMainCityGameState.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using engine::JsonValue;

// Builds small panel templates as JSON, opens the real login, role-name and loading panels from
// them and drives these with clicks, events and peers on loopback. A sign-in goes to the web
// center peer, whose answer fills Global::IdentifyCode; the server list then fills
// Global::CurrentServer, and Play connects to the scripted connector peer at that address. Replies
// and faults must be set before the click that needs them, and the connector peer must exist
// before its port can be listed. Frames are pumped until a condition holds, since answers arrive
// over later frames. The identify code, current server, preferences and configuration outlive a
// panel, so tests reset or set them on purpose.
JsonValue N(const std::string& name, std::vector<JsonValue> components = {}, std::vector<JsonValue> children = {}) {
  // The RectTransform goes first on each node, before the components the caller adds, so a node
  // given no components can still be laid out and found by path.
  JsonValue comps = JsonValue::array();
  comps.push_back({{"type", "engine.RectTransform"}});
  for (auto& c : components) comps.push_back(std::move(c));
  JsonValue n = {{"name", name}, {"components", comps}};
  // The children key is left out for a leaf.
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}
JsonValue Comp(const std::string& type) { return {{"type", type}}; }
JsonValue Children(std::vector<JsonValue> nodes) {
  JsonValue a = JsonValue::array();
  for (auto& n : nodes) a.push_back(std::move(n));
  return a;
}

// Wraps a single template as a bundle with one asset. The bundle's name and the asset's name are
// separate: "ui/loginui" holds "LoginUI".
engine::PackedBundle One(const std::string& bundle, const std::string& name, JsonValue t) {
  engine::PackedBundle b;
  b.name = bundle;
  b.assets = {engine::PackedAsset::Template(name, std::move(t))};
  return b;
}

// A null transform counts as inactive, so a false result does not prove that the node exists. A
// node under a hidden parent is inactive too.
bool Active(engine::Transform* t) { return t && t->Object()->ActiveInHierarchy(); }

// Puts a web center peer beside the session fixture and supplies the login and loading panels. The
// helpers below take the login panel from sign-in to a sent connector login, so that a test can
// start at the stage it is about.
class LoginRoadTest : public SessionTest {
 protected:
  engine::PackedBundle LoginPanelBundle() override {
    // The two SDK nodes differ just in their middle button, so one builder makes both.
    auto sdkNode = [](const std::string& name, const std::string& third) {
      return N(name, {}, {N("facebook"), N(third), N("guest")});
    };
    // These names are a contract with the tests as well as the panel: Part looks nodes up by path,
    // and a renamed node would give a null transform.
    JsonValue children = Children(
        {N("loginNode", {},
              {N("userName", {Comp("engine.InputField")}), N("passWord", {Comp("engine.InputField")}), N("loginBtn")}),
         sdkNode("loginNode_Android", "googleplay"), sdkNode("loginNode_Holvenko", "holvenko"), N("loginNode_iOS"),
         N("defaultServerNode", {},
              {N("server", {}, {N("serverName", {Comp("engine.Text")})}), N("playBtn"), N("btnSwitch")}),
         N("createRoleNode"), N("WaitText")});
    return One("ui/loginui", "LoginUI", PanelTemplate("LoginUI", {{"uiLayer", 1}}, children, "LoginUI"));
  }
  // One skill cell with the icon, name and description nodes. The loading panel gets three of
  // them, one more than a card fills, so that hiding the surplus cell can be checked.
  static JsonValue SkillCell(const std::string& name) {
    return N(name, {}, {N("icon", {Comp("engine.Image")}), N("name", {Comp("engine.Text")}), N("des", {Comp("engine.Text")})});
  }
  engine::PackedBundle LoadingPanelBundle() override {
    JsonValue panel = N("Panel", {},
                           {N("ProgressBg", {}, {N("Progress", {Comp("YarvGame.UI.NewProgressBar")})}),
                            N("ProgressText", {Comp("engine.Text")}), N("GameversionText"), N("LoadingIma"),
                            N("bg2"), N("PortraitIma"), N("PortraitIma1"), N("rawImage", {Comp("engine.Image")}),
                            N("TipsTex", {Comp("engine.Text")}), N("skillNode", {}, {SkillCell("a"), SkillCell("b"), SkillCell("c")}),
                            N("heroInfo"),
                            N("ProgressDownLoading", {Comp("engine.Slider")}, {N("DownLoadingText", {Comp("engine.Text")})})});
    // Kept in memory: a closed instance is opened again.
    return One("ui/downloadingwaitui", "DownLoadingWaitUI",
               PanelTemplate("DownLoadingWaitUI", {{"uiLayer", 6}, {"isFullScreenUI", false}, {"needAlwaysInMemery", true}},
                             Children({N("bg"), panel}), "LoadingUI"));
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    return {PanelBundle("UIAnnouncement", {{"isFullScreenUI", false}})};
  }

  // The address can be set only after the peer is up, since it comes from the peer itself. Game id
  // 7 returns in the sign-in query as gid=7. A leftover identify code would open the login panel
  // on the server node, so it is cleared.
  void SetUp() override {
    SessionTest::SetUp();
    web = std::make_unique<peer::WebCenterPeer>();
    LocalConfigManager::LocalCfgData().WebCenterUrl = web->url();
    LocalConfigManager::LocalCfgData().GameID = 7;
    Global::IdentifyCode.clear();
  }
  // The code is cleared again for whatever test runs next, because Global outlives the fixture.
  void TearDown() override {
    web.reset();
    Global::IdentifyCode.clear();
    SessionTest::TearDown();
  }

  // The login panel as the login state opened it.
  LoginUI* Panel() {
    auto* ui = UIManager::Instance();
    PumpUntil([&] { return ui->IsWinOpen("LoginUI"); });
    // Null when the window did not open in time or is of another type, which is why the tests
    // assert on the result.
    return dynamic_cast<LoginUI*>(ui->GetExistsUI("LoginUI"));
  }
  engine::Transform* Part(LoginUI* p, const std::string& path) { return p->GetTransform()->Find(path); }
  // The node has to exist under loginNode; the lookup is dereferenced without a check.
  engine::InputField* Field(LoginUI* p, const std::string& name) {
    return Part(p, "loginNode/" + name)->Object()->GetComponent<engine::InputField>();
  }
  void Click(LoginUI* p, const std::string& path) { UIComponents::SimulationClick(Part(p, path)); }
  // Which of the four nodes shows: "login", "server", "wait", or a mix.
  std::string Node_(LoginUI* p) {
    // The names of the visible nodes are joined, so comparing with "login" also proves that the
    // server and wait nodes are hidden. Sign-in and wait text together would give "loginwait", and
    // none of them an empty string.
    std::string out;
    if (Active(Part(p, "loginNode"))) out += "login";
    if (Active(Part(p, "defaultServerNode"))) out += "server";
    if (Active(Part(p, "WaitText"))) out += "wait";
    return out;
  }
  void ListServers(const std::string& entries) {
    // An empty argument gives {"data":[]}, a readable list without servers.
    web->setReply("/api/svr/lists/", peer::WebReply{200, R"({"data":[)" + entries + "]}"});
  }
  std::string Entry(int id, const std::string& host, int port, int status, const std::string& name) {
    // Numbers are written as JSON strings too, so port 4000 becomes "4000". The tests use status 1
    // for an open server and 0 for a closed one.
    return R"({"id":")" + std::to_string(id) + R"(","ip":")" + host + R"(","port":")" + std::to_string(port) +
           R"(","status":")" + std::to_string(status) + R"(","name":")" + name + R"("})";
  }
  // Types the account and presses the sign-in button.
  void SignIn(LoginUI* p, const std::string& user, const std::string& password = "secret") {
    // The text goes in exactly as given, spaces included, so trimming is left to the panel. The
    // click comes last because it reads both fields.
    Field(p, "userName")->SetText(user);
    Field(p, "passWord")->SetText(password);
    Click(p, "loginNode/loginBtn");
  }
  // Signed in with the identify code "code-9" on a list whose one server is the connector peer.
  void ToServerNode(LoginUI* p, peer::PeerOptions options = {}) {
    // The peer is created first, since its port goes into the server entry. It replaces a peer
    // from an earlier round, whose session should be stopped by then.
    peer = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Connector, options);
    ListServers(Entry(5, "127.0.0.1", peer->port(), 1, "Five"));
    web->setReply("/api/auth/", peer::WebReply{200, R"({"data":{"Account":"code-9"}})"});
    SignIn(p, "alice");
    // A fatal assert in a helper returns from the helper alone, not from the test that called it.
    ASSERT_TRUE(PumpUntil([&] { return Node_(p) == "server"; }));
  }
  // Play, then frames until the connector login has been sent (the panel may have closed on
  // its answer already).
  void Play(LoginUI* p) {
    // The reference notices when the panel is destroyed. A quick answer can close the panel while
    // frames are still being pumped, and the raw pointer must not be read after that.
    engine::Ref<LoginUI> panel(p);
    Click(p, "defaultServerNode/playBtn");
    EXPECT_EQ(p->CurrentStatus(), LoginUI::Status::Connecting);
    ASSERT_TRUE(PumpUntil([&] {
      // Three outcomes end the wait: the panel is gone, it reports that the login was sent, or the
      // peer has received message 1. The last one covers a status that moved on between two looks.
      if (!panel.get() || panel->CurrentStatus() == LoginUI::Status::LoginToConnector) return true;
      // The messages are copied once, so begin and end belong to the same snapshot.
      const auto got = peer->received();
      return std::any_of(got.begin(), got.end(), [](const peer::Received& r) { return r.pid == 1; });
    }));
  }

  std::unique_ptr<peer::WebCenterPeer> web;
};

TEST_F(LoginRoadTest, ParsersAndAddresses) {
  struct Case {
    const char* body;
    LoginUI::SignInReply want;
    const char* code;
  };
  // An empty object and an empty array both mean that there is no account. An object holding other
  // keys, a missing data member and a body that is no JSON count as unreadable. The code stays
  // empty in each case but the first.
  const Case cases[] = {
      {R"({"data":{"Account":"id-1"}})", LoginUI::SignInReply::Account, "id-1"},
      {R"({"data":{}})", LoginUI::SignInReply::NoAccount, ""},
      {R"({"data":[]})", LoginUI::SignInReply::NoAccount, ""},
      {R"({"data":{"Other":1}})", LoginUI::SignInReply::Unreadable, ""},
      {R"({"nodata":1})", LoginUI::SignInReply::Unreadable, ""},
      {"<html>secret-token</html>", LoginUI::SignInReply::Unreadable, ""},
  };
  for (const auto& c : cases) {
    std::string code, error;
    EXPECT_EQ(LoginUI::ParseSignInReply(c.body, code, error), c.want) << c.body;
    EXPECT_EQ(code, c.code) << c.body;
    EXPECT_EQ(error.find("secret-token"), std::string::npos) << "the parser's message quotes no body";
  }
  // The ends are trimmed and the rest is percent-encoded: the inner space becomes %20, & becomes
  // %26 and = becomes %3D. Unencoded, "&x=1" would add a parameter of its own to the query.
  EXPECT_EQ(LoginUI::SignInUrl("http://w/", 7, "internal", "  al ice&x=1 "),
            "http://w/api/auth/?gid=7&cid=internal&c=al%20ice%26x%3D1");
  EXPECT_EQ(LoginUI::SdkLoginOptions("Google"), R"({"Platform":"Google","AuthType":""})");
  ServerItem s;
  s.Hostname = "h";
  // Usable ports run from 1 to 65535; the loop takes the values just outside and one negative, and
  // 65535 itself is accepted below.
  for (int port : {0, -1, 65536}) {
    s.Hostport = port;
    EXPECT_FALSE(LoginUI::IsConnectable(s)) << port;
  }
  s.Hostport = 65535;
  EXPECT_TRUE(LoginUI::IsConnectable(s));
  // A host of blanks counts as empty, even with a valid port.
  s.Hostname = " ";
  EXPECT_FALSE(LoginUI::IsConnectable(s));
}

TEST_F(LoginRoadTest, SignInSendsTheTrimmedNameAndNoPassword) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Node_(p), "login");
  EXPECT_EQ(Field(p, "passWord")->text(), "") << "the password field opens empty";

  // An empty password is refused in the panel itself: the box appears and the web center sees no
  // request.
  SignIn(p, "alice", "");
  EXPECT_EQ(BoxText(), "Login failed|Username or Password is empty!");
  ASSERT_TRUE(Box()->Answer(true));
  EXPECT_EQ(web->requestsFor("/api/auth/").size(), 0u);

  // A remembered server that is no longer listed falls back to the first listed one.
  E().Prefs().SetInt("serID", 99);
  ListServers(Entry(3, "127.0.0.1", 4000, 1, "Three") + "," + Entry(4, "127.0.0.1", 4001, 1, "Four"));
  web->setReply("/api/auth/", peer::WebReply{200, R"({"data":{"Account":"code-secret-1"}})"});
  SignIn(p, "  al ice  ", "pw-secret");
  // Checked without pumping a frame: the click itself switches to the wait text.
  EXPECT_EQ(Node_(p), "wait");
  ASSERT_TRUE(PumpUntil([&] { return Node_(p) == "server"; }));
  const auto auth = web->requestsFor("/api/auth/");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0].query.at("gid"), "7");
  EXPECT_EQ(auth[0].query.at("cid"), "internal");
  // The web center gets the name without its outer spaces but with the inner one, while the
  // preference below keeps the text as typed.
  EXPECT_EQ(auth[0].query.at("c"), "al ice");
  // Three parameters, gid, cid and c, are the whole query, so a fourth one carrying the password
  // would be noticed.
  EXPECT_EQ(auth[0].query.size(), 3u) << "no password travels";
  EXPECT_EQ(E().Prefs().GetString("UserName"), "  al ice  ") << "remembered as typed";
  for (const char* key : {"UserName", "passWord", "PassWord", "password"})
    EXPECT_EQ(E().Prefs().GetString(key).find("pw-secret"), std::string::npos) << key;
  EXPECT_EQ(Global::IdentifyCode, "code-secret-1");
  ASSERT_TRUE(Global::CurrentServer);
  EXPECT_EQ(Global::CurrentServer->ID, 3);
  EXPECT_EQ(Part(p, "defaultServerNode/server/serverName")->Object()->GetComponent<engine::Text>()->text, "Three");
  // The identify code works as a credential, so the error log must not contain it.
  for (const auto& line : E().Log().Texts(engine::LogLevel::Error)) EXPECT_EQ(line.find("code-secret-1"), std::string::npos);

  // Switching accounts leads back to the sign-in node.
  Click(p, "defaultServerNode/btnSwitch");
  EXPECT_EQ(Node_(p), "login");
}

// Plain http is warned of, once a run, for a web center that is reached over a network: not for
// one on this machine's loopback (the address 0.0.0.0 reaches this machine too, but is no
// loopback address, so it stands for a remote one).
TEST_F(LoginRoadTest, PlainHttpIsWarnedOfOnceForAWebCenterOffTheLoopback) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  ListServers(Entry(3, "127.0.0.1", 4000, 1, "Three"));
  web->setReply("/api/auth/", peer::WebReply{200, R"({"data":{"Account":"code-1"}})"});
  // Cuts at the last colon, so the port and the trailing slash stay and another host can be put in
  // front. The peer and its port are the same for each case.
  const std::string port = web->url().substr(web->url().rfind(':'));  // ":PORT/"
  const std::pair<const char*, long> cases[] = {
      {"127.0.0.1", 0}, {"127.0.0.9", 0}, {"[::1]", 0}, {"0.0.0.0", 1}, {"0.0.0.0", 1}};
  for (const auto& [host, warned] : cases) {
    SCOPED_TRACE(host);
    LocalConfigManager::LocalCfgData().WebCenterUrl = std::string("http://") + host + port;
    SignIn(p, "alice");
    // Where the sign-in ends does not matter here: a host the peer does not answer on goes back to
    // the sign-in node, possibly with a box. Both endings are brought back to the sign-in node
    // before the next case.
    ASSERT_TRUE(PumpUntil([&] { return Node_(p) != "wait"; }));
    if (Box()->Current()) ASSERT_TRUE(Box()->Answer(true));
    if (Node_(p) == "server") Click(p, "defaultServerNode/btnSwitch");
    ASSERT_EQ(Node_(p), "login");
    const auto warnings = E().Log().Texts(engine::LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("plain http") != std::string::npos; }),
              warned);
  }
}

TEST_F(LoginRoadTest, EveryFailedSignInReturnsToTheSignInNode) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  struct Case {
    peer::WebReply reply;
    peer::WebFault fault;
    const char* box;  // "" for none
    bool logged;
  };
  // The first case is a readable refusal, so it shows a box and logs nothing. A failed request
  // shows the network box and logs. A body that cannot be used is logged without a box.
  const Case cases[] = {
      {{200, R"({"data":{}})"}, peer::WebFault::None, "Login center failed|Username or Password is wrong.", false},
      {{200, ""}, peer::WebFault::Refuse, "Login center failed|Someting is wrong, check network, try again.", true},
      {{200, ""}, peer::WebFault::HttpError, "Login center failed|Someting is wrong, check network, try again.", true},
      {{200, ""}, peer::WebFault::NotJson, "", true},
      {{200, ""}, peer::WebFault::Oversized, "", true},
  };
  for (const auto& c : cases) {
    ClearLog();
    // The previous case's fault is removed first; otherwise it would still act on a case that sets
    // none.
    web->clearFaults();
    web->setReply("/api/auth/", c.reply);
    if (c.fault != peer::WebFault::None) web->setFault("/api/auth/", peer::WebFaultSpec{c.fault});
    SignIn(p, "bob");
    ASSERT_TRUE(PumpUntil([&] { return Node_(p) == "login"; })) << c.box;
    // BoxText gives "(none)" when no box is open, so an empty expectation is turned into that
    // text.
    EXPECT_EQ(std::string(c.box).empty() ? "(none)" : std::string(c.box), BoxText());
    if (Box()->Current()) ASSERT_TRUE(Box()->Answer(true));
    EXPECT_EQ(!Errors().empty(), c.logged) << c.box;
    // The message may say what failed but must not quote the page that was received.
    for (const auto& e : Errors()) EXPECT_EQ(e.find("<html"), std::string::npos) << "no body in the log: " << e;
    EXPECT_TRUE(Global::IdentifyCode.empty());
  }
  // The server list that fails to load.
  ClearLog();
  web->clearFaults();
  web->setReply("/api/auth/", peer::WebReply{200, R"({"data":{"Account":"c"}})"});
  web->setFault("/api/svr/lists/", peer::WebFaultSpec{peer::WebFault::Refuse});
  // Here the sign-in itself succeeds and the list request fails. The box then has the title "Login
  // failed", not "Login center failed", and the panel still returns to the sign-in node.
  SignIn(p, "bob");
  ASSERT_TRUE(PumpUntil([&] { return Node_(p) == "login"; }));
  EXPECT_EQ(BoxText(), "Login failed|Someting is wrong, try again.");
}

// The sign-in and the server list over https: a trusted web center signs in and lists its
// servers without the plain-http warning; one whose certificate has expired is refused before
// anything is sent, with its reason logged, and the panel stays on the sign-in node.
TEST_F(LoginRoadTest, SignInAndTheServerListOverHttps) {
  const auto& certs = Certificates();
  ASSERT_EQ(certs.error, "");
  std::string error;
  // The test root must be trusted before the first https request. The expired certificate is then
  // refused for its date and not for an unknown issuer, as the logged reason below confirms.
  ASSERT_TRUE(engine::WebRequest::SetTrustedRoots({certs.root, true}, error)) << error;
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  for (const std::string& cert : {certs.server, certs.expired}) {
    SCOPED_TRACE(cert);
    const bool trusted = cert == certs.server;
    ClearLog();
    Global::IdentifyCode.clear();
    // Each round gets its own peer with another certificate, so the address, list and reply are
    // set anew after it. Clearing the identify code keeps the first round's value from passing as
    // the second round's result.
    web = std::make_unique<peer::WebCenterPeer>(0, peer::WebCenterTls{cert, certs.key});
    LocalConfigManager::LocalCfgData().WebCenterUrl = web->url();
    ListServers(Entry(3, "127.0.0.1", 4000, 1, "Three"));
    web->setReply("/api/auth/", peer::WebReply{200, R"({"data":{"Account":"code-tls"}})"});
    SignIn(p, "alice");
    ASSERT_TRUE(PumpUntil([&] { return Node_(p) == (trusted ? "server" : "login"); }));
    if (trusted) {
      EXPECT_EQ(web->requestsFor("/api/auth/").size(), 1u);
      EXPECT_EQ(web->requestsFor("/api/svr/lists/").size(), 1u);
      EXPECT_EQ(Global::IdentifyCode, "code-tls");
      ASSERT_TRUE(Global::CurrentServer);
      EXPECT_EQ(Global::CurrentServer->ID, 3);
      const auto warnings = E().Log().Texts(engine::LogLevel::Warning);
      EXPECT_TRUE(std::none_of(warnings.begin(), warnings.end(),
                               [](const std::string& w) { return w.find("plain http") != std::string::npos; }));
      // Back to the sign-in node, where the second round starts typing.
      Click(p, "defaultServerNode/btnSwitch");
      ASSERT_EQ(Node_(p), "login");
    } else {
      // The certificate is checked during the handshake, before the request is sent, so the peer
      // counts none.
      EXPECT_EQ(web->requestCount(), 0u);
      EXPECT_TRUE(Global::IdentifyCode.empty());
      const auto errors = Errors();
      EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("web-center sign-in failed: Server certificate verification failed") != std::string::npos &&
               e.find("certificate has expired") != std::string::npos;
      }));
      if (Box()->Current()) ASSERT_TRUE(Box()->Answer(true));
    }
  }
}

// The shutdown that a stop signal starts cuts a sign-in short (the web center stops with the same
// signal): nothing is logged or shown for it.
TEST_F(LoginRoadTest, ASignInThatTheShutdownCutsShortLogsNothing) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  ListServers(Entry(3, "127.0.0.1", 4000, 1, "Three"));
  // The fault keeps the request unanswered, which leaves the sign-in open long enough to be cut
  // short.
  web->setFault("/api/auth/", peer::WebFaultSpec{peer::WebFault::Timeout});
  ClearLog();
  SignIn(p, "alice");
  // The request must have reached the web center first; a shutdown before that would test a
  // sign-in that had not started.
  ASSERT_TRUE(PumpUntil([&] { return web->requestsFor("/api/auth/").size() == 1u; }));
  // The shutdown begins before the web center goes away. In the other order the broken connection
  // could be taken for an ordinary network failure, which is logged and shown.
  YarvBaseComponent::ShutdownGame();
  web.reset();
  // Waits until the sign-in has ended. Without this the log could be empty merely because the
  // failure had not arrived yet.
  ASSERT_TRUE(PumpUntil([&] { return !p->SigningIn(); }));
  const auto errors = Errors();
  EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                           [](const std::string& e) { return e.find("sign-in") != std::string::npos; }));
  EXPECT_EQ(Box()->Current(), nullptr);
}

TEST_F(LoginRoadTest, PlayRefusesWhatItCannotConnectTo) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  // An empty list: the server node has no server.
  ListServers("");
  web->setReply("/api/auth/", peer::WebReply{200, R"({"data":{"Account":"c"}})"});
  SignIn(p, "bob");
  ASSERT_TRUE(PumpUntil([&] { return Node_(p) == "server"; }));
  EXPECT_FALSE(Global::CurrentServer);
  Click(p, "defaultServerNode/playBtn");
  ASSERT_FALSE(Box()->Notices().empty());
  EXPECT_EQ(Box()->Notices().back(), UIComponents::GetDescription(LoginUI::kNoServerText));

  // The fields are id, name, host, port and status. Status 0 is a closed server, and Play stops
  // there with a box although the address is usable.
  Global::CurrentServer = std::make_shared<ServerItem>(ServerItem{1, "Closed", "127.0.0.1", 4000, 0});
  Click(p, "defaultServerNode/playBtn");
  EXPECT_EQ(BoxText(), "Notice|" + UIComponents::GetDescription(LoginUI::kServerClosedText));
  ASSERT_TRUE(Box()->Answer(true));

  // The server is open, but port 70000 lies above 65535. Play has to refuse before a network
  // session is made, so the status stays Disconnected and the reason goes to the log.
  Global::CurrentServer = std::make_shared<ServerItem>(ServerItem{2, "Bad", "127.0.0.1", 70000, 1});
  Click(p, "defaultServerNode/playBtn");
  EXPECT_EQ(C(), nullptr) << "no network for a port out of range";
  EXPECT_EQ(p->CurrentStatus(), LoginUI::Status::Disconnected);
  EXPECT_TRUE(ErrorContains("no usable address"));
}

TEST_F(LoginRoadTest, PlayLogsInAndHandsOverToTheGameRun) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  int helperStarts = 0, loginSuccesses = 0;
  auto helper = EventCenter::EventHandler::Lambda([&](Values) { ++helperStarts; });
  auto success = EventCenter::EventHandler::Lambda([&](Values) { ++loginSuccesses; });
  EventCenter::Instance()->Register(EEventKey::StartGetHelperInfo, helper);
  EventCenter::Instance()->Register(EEventKey::CSE_ON_LOGIN_SUCCESS, success);
  // Both handlers are registered before the login starts, so an event raised early in it is
  // counted too.
  ToServerNode(p);
  ASSERT_NO_FATAL_FAILURE(Play(p));
  // Play remembers the chosen server, id 5, under two preference keys.
  EXPECT_EQ(E().Prefs().GetInt("serID"), 5);
  EXPECT_EQ(E().Prefs().GetInt("RecServerID0"), 5);
  ASSERT_TRUE(peer->waitFor([](const std::vector<peer::Received>& r) {
    return std::any_of(r.begin(), r.end(), [](const peer::Received& x) { return x.pid == 1; });
  }));
  // The connector's answer and the game server's follow each other over several frames; the
  // success event marks the end of both.
  ASSERT_TRUE(PumpUntil([&] { return loginSuccesses > 0; }));
  EXPECT_EQ(helperStarts, 1);
  EXPECT_EQ(Global::account, "account-1");
  EXPECT_EQ(Global::sessionID, "session-7f3a");
  EXPECT_EQ(MainState(), "YarvGameRunState");
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("LoginUI"));
  // Closing the login panel must not stop the network, because the game run goes on using that
  // session.
  ASSERT_NE(C(), nullptr) << "the session Play started stays as the game session";
  // The handlers capture this test's counters by reference, so they are removed before the
  // counters go out of scope.
  EventCenter::Instance()->UnRegister(EEventKey::StartGetHelperInfo, helper);
  EventCenter::Instance()->UnRegister(EEventKey::CSE_ON_LOGIN_SUCCESS, success);
}

TEST_F(LoginRoadTest, AnAccountWithoutARoleStartsTheGuideState) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  int loginSuccesses = 0;
  auto success = EventCenter::EventHandler::Lambda([&](Values) { ++loginSuccesses; });
  EventCenter::Instance()->Register(EEventKey::CSE_ON_LOGIN_SUCCESS, success);
  peer::PeerOptions options;
  // The peer then answers the game login as an account without a role.
  options.gameCreated = false;
  ToServerNode(p, options);
  ASSERT_NO_FATAL_FAILURE(Play(p));
  ASSERT_TRUE(PumpUntil([&] { return MainState() == "YarvGameRunState"; }));
  // The success event is not raised at this point; in the role-name test it follows the creation
  // of the role.
  EXPECT_EQ(loginSuccesses, 0);
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("LoginUI"));
  // The game-run machine starts in the first-run guide, not the main city.
  const auto& gameRun = YarvFsm::GameRunFsm();
  ASSERT_TRUE(gameRun && gameRun->CurrentState());
  // The cast gives null for a state of another type, so this checks which state is running and not
  // just that there is one.
  EXPECT_NE(dynamic_cast<const YarvGuideGameState*>(gameRun->CurrentState()), nullptr);
  EventCenter::Instance()->UnRegister(EEventKey::CSE_ON_LOGIN_SUCCESS, success);
}

TEST_F(LoginRoadTest, ConnectorAndGameRefusalsGoBackAndPlayWorksAgain) {
  struct Case {
    int32_t connector;
    uint32_t game;
    const char* box;  // "" for none
    const char* toast;
    const char* node;
    bool stopped;
  };
  // Connector results 0, 2 and 3 end the session and return to the server node. Result 1 lets the
  // login through to the game server, whose answers 2 and 0 refuse it; these return to the sign-in
  // node and leave the session in place.
  const Case cases[] = {
      {0, 1, "", "", "server", true},
      {2, 1, "Notice|You account has been banned. Please contact our customer support to learn more.", "", "server", true},
      {3, 1, "Notice|Server is under maintenance right now.", "", "server", true},
      {1, 2, "Login failed|Prohibit login to the server", "", "login", false},
      {1, 0, "", "Login failed", "login", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "connector " << c.connector << ", game " << c.game);
    LoginUI* p = Panel();
    ASSERT_NE(p, nullptr);
    peer::PeerOptions options;
    options.loginResult = c.connector;
    options.gameLoginResult = c.game;
    ToServerNode(p, options);
    // Notices pile up over the cases, so the first new one is at the index equal to the count
    // taken before Play.
    const size_t toasts = Box()->Notices().size();
    ASSERT_NO_FATAL_FAILURE(Play(p));
    ASSERT_TRUE(PumpUntil([&] { return Node_(p) == c.node; }));
    EXPECT_EQ(MainState(), "YarvLoginState");
    EXPECT_EQ(C() == nullptr, c.stopped);
    EXPECT_EQ(p->CurrentStatus(), LoginUI::Status::Disconnected);
    // The pump answers the same events with boxes of its own: every box queued is read.
    std::vector<std::string> boxes;
    // Boxes are answered one by one, with a limit of five so that a box that keeps returning
    // cannot hang the test.
    for (int i = 0; i < 5 && Box()->Current(); ++i) {
      boxes.push_back(BoxText());
      (void)Box()->Answer(false);
    }
    if (*c.box) EXPECT_NE(std::find(boxes.begin(), boxes.end(), c.box), boxes.end()) << boxes.size();
    // Boxes from elsewhere are allowed here, just none whose title is "Notice", the one this panel
    // uses for connector refusals.
    if (!*c.box)
      for (const auto& b : boxes) EXPECT_EQ(b.rfind("Notice|", 0), std::string::npos) << "the panel shows no box: " << b;
    if (*c.toast) {
      ASSERT_GT(Box()->Notices().size(), toasts);
      EXPECT_EQ(Box()->Notices()[toasts], c.toast);
    }
    if (c.stopped) {
      ASSERT_EQ(Node_(p), "server");
      // Straight back to Play on the server node: a fresh session.
      peer::PeerOptions silent;
      // This peer stays silent after the login request, so the status rests at LoginToConnector
      // and can be checked without a race against an answer.
      silent.autoLogin = false;
      peer = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Connector, silent);
      // The new peer listens on another port, so the chosen server is replaced to match it.
      Global::CurrentServer = std::make_shared<ServerItem>(ServerItem{5, "Five", "127.0.0.1", static_cast<int32_t>(peer->port()), 1});
      ASSERT_NO_FATAL_FAILURE(Play(p));
      EXPECT_EQ(p->CurrentStatus(), LoginUI::Status::LoginToConnector);
      EXPECT_NE(C(), nullptr);
    }
    // Prepares the next case. The code is cleared before the panel is opened again, since a kept
    // code would start it on the server node instead of the sign-in node.
    GameUpdate::Instance()->StopNetwork();
    Global::IdentifyCode.clear();
    UIManager::Instance()->Close("LoginUI");
    UIManager::Instance()->Get("LoginUI", true);
  }
}

TEST_F(LoginRoadTest, AnOtherConnectorResultChangesNothing) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  peer::PeerOptions options;
  // Result 7 is none of the answers the panel acts on, so it neither gives up nor moves on.
  options.loginResult = 7;
  ToServerNode(p, options);
  ASSERT_NO_FATAL_FAILURE(Play(p));
  // A ping after the answer: once the client has answered it, the answer before it was handled.
  const size_t before = peer->receivedCount();
  peer->sendConnector(0, {});
  ASSERT_TRUE(PumpUntil([&] {
    const auto got = peer->received();
    return peer->receivedCount() > before && !got.empty() && got.back().pid == 0;
  }));
  EXPECT_EQ(p->CurrentStatus(), LoginUI::Status::LoginToConnector);
  EXPECT_EQ(Node_(p), "wait");
  EXPECT_NE(C(), nullptr);
}

TEST_F(LoginRoadTest, ThirtySecondsStillWaitAndTheNextFrameGivesUp) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  peer::PeerOptions options;
  options.autoLogin = false;  // the connector never answers the login
  ToServerNode(p, options);
  ASSERT_NO_FATAL_FAILURE(Play(p));
  const float start = p->LoginWaitTime();
  EXPECT_EQ(start, 0.0f);
  // With the time scale at 0, scaled time stands still. A wait counted on it would never end.
  E().Time().timeScale = 0;  // the wait is on unscaled time
  // Thirty frames of 1 s add up to exactly 30.0, which a float holds without rounding. The limit
  // itself still waits; 0.01 s more passes it.
  for (int i = 0; i < 30; ++i) Frame(1.0f);
  EXPECT_EQ(p->LoginWaitTime(), 30.0f);
  EXPECT_EQ(p->CurrentStatus(), LoginUI::Status::LoginToConnector) << "30.0 s still waits";
  Frame(0.01f);
  EXPECT_EQ(p->CurrentStatus(), LoginUI::Status::Disconnected);
  EXPECT_EQ(Node_(p), "login");
  EXPECT_EQ(C(), nullptr) << "the give-up stops the session Play started";
  // The scale is engine state, so it is put back to 1 after the test.
  E().Time().timeScale = 1;
}

TEST_F(LoginRoadTest, AKeptIdentifyCodeSkipsSigningIn) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  ListServers(Entry(8, "127.0.0.1", 4000, 1, "Eight"));
  std::optional<bool> listed;
  // The list has to be loaded before the panel opens with a kept code: the sign-in that normally
  // leads to it is skipped, and server 8 is chosen from it.
  ClientLoginData::Instance()->LoadServerList([&](bool ok) { listed = ok; });
  ASSERT_TRUE(PumpUntil([&] { return listed.has_value(); }));
  Global::IdentifyCode = "kept-code";
  UIManager::Instance()->Close("LoginUI");
  // The code is set while the old panel is still open, so the panel has to be closed and opened
  // again to act on it.
  p = dynamic_cast<LoginUI*>(UIManager::Instance()->Get("LoginUI", true));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Node_(p), "server");
  ASSERT_TRUE(Global::CurrentServer);
  EXPECT_EQ(Global::CurrentServer->ID, 8);
  EXPECT_EQ(web->requestsFor("/api/auth/").size(), 0u);
}

TEST_F(LoginRoadTest, TheSdkAnswerGivesTheIdentifyCodeOrTheSignInNode) {
  LoginUI* p = Panel();
  ASSERT_NE(p, nullptr);
  ListServers(Entry(8, "127.0.0.1", 4000, 1, "Eight"));
  // The failed answer carries a session id as well. A non-empty error must win, so "x" must not
  // become the identify code.
  PLogin failed;
  failed.Set("Error", "cancelled");
  failed.Set("SessionID", "x");
  p->ChangeToNothing();
  p->onLoginFromKvModule(failed);
  EXPECT_EQ(Node_(p), "login");
  EXPECT_TRUE(Global::IdentifyCode.empty());
  PLogin ok;
  ok.Set("Error", "");
  ok.Set("SessionID", "sdk-session");
  // An empty error means success: the session id is taken over at once, and the server node
  // follows when the list has loaded.
  p->onLoginFromKvModule(ok);
  EXPECT_EQ(Global::IdentifyCode, "sdk-session");
  ASSERT_TRUE(PumpUntil([&] { return Node_(p) == "server"; }));
}

// --- the role-name panel ---

class RoleNameTest : public SessionTest {
 protected:
  std::vector<engine::PackedBundle> ExtraBundles() override {
    const auto ref = [](const char* path) { return JsonValue{{"object", path}}; };
    JsonValue fields = {{"_PlayerNameInput", ref("Input")}, {"_CreatePlayerBtn", ref("Create")},
                        {"_RandomPlayerNameBtn", ref("Random")}, {"_PlayerNameObj", ref("Controls")}};
    JsonValue children = Children({N("Input", {Comp("engine.InputField")}), N("Create"), N("Random"),
                                   N("Controls")});
    return {One("ui/createplayernameui", "CreatePlayerNameUI",
                PanelTemplate("CreatePlayerNameUI", fields, children, "CreatePlayerName"))};
  }
};

TEST_F(RoleNameTest, TheNameChecks) {
  struct Case {
    const char* name;
    CreatePlayerName::NameCheck want;
    const char* sent;
  };
  using N = CreatePlayerName::NameCheck;
  // Outer blanks are trimmed before the length is checked: three spaces become an empty name and
  // are too short, while "  Abc9  " passes as "Abc9". Three characters are the shortest length
  // accepted here. Letters, digits and the underscore pass; an inner space and characters outside
  // ASCII do not.
  const Case cases[] = {
      {"ab", N::TooShort, ""},       {"abc", N::Ok, "abc"},          {"a_1", N::Ok, "a_1"},
      {"ab c", N::BadCharacter, ""}, {"\xC3\xA9t\xC3\xA9", N::BadCharacter, ""}, {"   ", N::TooShort, ""},
      {"  Abc9  ", N::Ok, "Abc9"},   {"\xE4\xB8\xAD\xE6\x96\x87\xE5\x90\x8D", N::BadCharacter, ""},
  };
  for (const auto& c : cases) {
    std::string trimmed;
    EXPECT_EQ(CreatePlayerName::CheckName(c.name, trimmed), c.want) << c.name;
    // The trimmed name matters just for an accepted name, so it is not compared for the refused
    // ones.
    if (c.want == N::Ok) EXPECT_EQ(trimmed, c.sent);
  }
}

TEST_F(RoleNameTest, CreatesTheRoleAndShowsEveryResult) {
  Start();
  // The role is created over a logged-in session, so the login comes before the panel.
  Login();
  auto* panel = dynamic_cast<CreatePlayerName*>(UIManager::Instance()->Get("CreatePlayerNameUI", true));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->FlashAnimStatus());
  EXPECT_FALSE(panel->_PlayerNameObj->ActiveSelf());
  // Three frames of 0.5 s make 1.5 s and the fade still runs. The fourth reaches 2.0 s, which ends
  // it and shows the controls.
  for (int i = 0; i < 3; ++i) Frame(0.5f);
  EXPECT_TRUE(panel->FlashAnimStatus()) << "1.5 s of a 2 s fade";
  Frame(0.5f);
  EXPECT_FALSE(panel->FlashAnimStatus());
  EXPECT_TRUE(panel->_PlayerNameObj->ActiveSelf());

  // The checks' toasts, then the request with the trimmed name.
  const auto toast = [&] { return Box()->Notices().empty() ? std::string() : Box()->Notices().back(); };
  panel->_PlayerNameInput->SetText("   ");
  panel->CreatePlayerClick();
  EXPECT_EQ(toast(), UIComponents::GetDescription(CreatePlayerName::kTooShortText));
  panel->_PlayerNameInput->SetText("ab c");
  panel->CreatePlayerClick();
  EXPECT_EQ(toast(), UIComponents::GetDescription(CreatePlayerName::kBadCharacterText));

  std::vector<std::string> names;
  peer->onProxy(static_cast<uint16_t>(C2SProtocol::C2S_Create), [&](peer::ScriptedPeer& p, const peer::Received& r) {
    pb::GSC2SCreate req;
    // The message starts after the first two bytes of the proxy data, so both the pointer and the
    // length are moved by 2.
    req.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size() - 2));
    names.push_back(req.name());
    pb::GSS2CCreate reply;
    // The answer depends on how many requests have come: 0, 2 and 3 for the first three, then 1,
    // which creates the role. The list of expected texts below follows the same order.
    reply.set_result(names.size() == 1 ? 0 : names.size() == 2 ? 2 : names.size() == 3 ? 3 : 1);
    p.sendProxy(peer::ReplyId(S2CProtocol::S2C_Create), reply);
  });
  std::vector<Value> successArgs;
  auto success = EventCenter::EventHandler::Lambda([&](Values v) { successArgs.assign(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::CSE_ON_LOGIN_SUCCESS, success);
  // The flag is static and may be left over from another test. Setting it to false makes the later
  // true a result of this creation.
  YarvMainCityGameState::m_firstInMainCity = false;
  const int32_t results[] = {CreatePlayerName::kNameTakenText, CreatePlayerName::kNameRefusedText,
                             CreatePlayerName::kBadCharacterText};
  for (size_t i = 0; i < 3; ++i) {
    // The wait is for one more notice than before, since the notices of earlier rounds remain in
    // the list.
    const size_t before = Box()->Notices().size();
    panel->_PlayerNameInput->SetText(" a_1 ");
    panel->CreatePlayerClick();
    ASSERT_TRUE(PumpUntil([&] { return Box()->Notices().size() > before; }));
    EXPECT_EQ(toast(), UIComponents::GetDescription(results[i]));
  }
  // The input is not typed again: after three refusals it still holds " a_1 ", so the fourth
  // request sends the same trimmed name.
  panel->CreatePlayerClick();
  ASSERT_TRUE(PumpUntil([&] { return !successArgs.empty(); }));
  EXPECT_EQ(names, std::vector<std::string>(4, "a_1"));
  ASSERT_EQ(successArgs.size(), 1u);
  EXPECT_EQ(successArgs[0].AsNumber(), 1.0);
  EXPECT_TRUE(YarvMainCityGameState::m_firstInMainCity);
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("CreatePlayerNameUI"));
  EventCenter::Instance()->UnRegister(EEventKey::CSE_ON_LOGIN_SUCCESS, success);
  // Puts the static flag back so that the next test does not start as a first visit.
  YarvMainCityGameState::m_firstInMainCity = false;
}

// --- the loading panel ---

TEST_F(LoginRoadTest, TheLoadingBarOnlyMovesForwardAndEndsOnTheEndEvent) {
  auto* ui = UIManager::Instance();
  auto* loading = dynamic_cast<LoadingUI*>(ui->Get("DownLoadingWaitUI", true));
  ASSERT_NE(loading, nullptr);
  // The login state's opening closed it with the end event; this opening starts again.
  EXPECT_EQ(loading->IsLogin(), 1);
  EXPECT_EQ(loading->LastBarValue(), 0.0f);
  EXPECT_GE(loading->PictureIndex(), 0);
  EXPECT_LT(loading->PictureIndex(), LoadingUI::kPictureCount);
  auto* events = EventCenter::Instance();
  // The second report, 0.2 and 20, lies behind the first. Both the bar and the number have to stay
  // at 0.3 and 30.
  events->SendNotify(EEventKey::OnLoadScenesProgress, {Value(0.3f), Value(30.0f)});
  events->SendNotify(EEventKey::OnLoadScenesProgress, {Value(0.2f), Value(20.0f)});
  EXPECT_FLOAT_EQ(loading->LastBarValue(), 0.3f);
  EXPECT_FLOAT_EQ(loading->LastValue(), 30.0f);
  ui->Get("DownLoadingWaitUI", true);  // a second opening while open changes nothing
  EXPECT_FLOAT_EQ(loading->LastBarValue(), 0.3f);
  // The end event fills the bar whatever the last report was, then closes the panel. IsLogin goes
  // from 1 to 2 with it.
  events->SendNotify(EEventKey::OnCloseLoadingUI);
  EXPECT_FLOAT_EQ(loading->LastBarValue(), 1.0f);
  EXPECT_EQ(loading->IsLogin(), 2);
  EXPECT_FALSE(ui->IsWinOpen("DownLoadingWaitUI"));
  events->SendNotify(EEventKey::OnCloseLoadingUI);  // closed already: nothing

  // The integers of a script's end are accepted as the loader's floats.
  auto* again = dynamic_cast<LoadingUI*>(ui->Get("DownLoadingWaitUI", true));
  // The panel is kept in memory, so opening it gives the same object, and its bar has to be reset
  // by the opening and not by construction.
  ASSERT_EQ(again, loading);
  EXPECT_EQ(loading->LastBarValue(), 0.0f) << "a kept instance starts its bar again";
  events->SendNotify(EEventKey::OnLoadScenesProgress, {Value(int32_t{1}), Value(int32_t{100})});
  EXPECT_FLOAT_EQ(loading->LastBarValue(), 1.0f);
  EXPECT_FLOAT_EQ(loading->LastValue(), 100.0f);
  EXPECT_EQ(loading->GetTransform()->Find("Panel/ProgressText")->Object()->GetComponent<engine::Text>()->text, "100%");
}

// The hero-card view's two skill cells, filled by the panel's script from a card row: the power
// skill from `skills`, the passive state from `states`, a negative id hiding its cell, and every
// further cell hidden.
TEST_F(LoginRoadTest, AScriptFillsTheLoadingPanelsSkillCellsFromACardRow) {
  // The two script modules are preloaded as empty tables, so requiring them does not look for
  // files and the rows come from this test alone.
  XLuaManager::Instance()->DoString(
      "package.preload['luasettings/skills'] = function() return {} end "
      "package.preload['luasettings/states'] = function() return {} end");
  // The rows are put straight into the cached tables, under the same ids that the card row names
  // below.
  auto skill = std::make_shared<DataBase::skills_LocalDataTable>();
  skill->ID = 501;
  skill->Name = "Cleave";
  skill->Icon = "ui/Skill/s501";
  skill->Desc = "cuts deep";
  (*DataBase::skills::Instance()->m_cachedDataTable)[501] = skill;
  (void)DataBase::states::Instance()->GetData(0);  // loaded before the row is added
  auto state = std::make_shared<DataBase::states_LocalDataTable>();
  state->ID = 601;
  state->Name = "Fury";
  state->Icon = "ui/State/s601";
  state->Desc = "burns";
  (*DataBase::states::Instance()->m_cachedDataTable)[601] = state;
  std::vector<std::string> icons;
  // Takes the place of the image loader and notes the image name, its third argument. Answering
  // true reports the image as set, so no picture has to be loaded.
  hotfix::Bind("UIHelper.SetImageByName", [&](Values v) {
    icons.push_back(v.size() > 2 ? v[2].Get<std::string>().value_or("") : std::string());
    return Value(true);
  });
  auto* loading = dynamic_cast<LoadingUI*>(UIManager::Instance()->Get("DownLoadingWaitUI", true));
  ASSERT_NE(loading, nullptr);
  // The script runs in an environment of its own, so the game types have to be exposed to it
  // before the chunk is loaded.
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // Each call to shown gives one digit per cell, 1 for a visible one. Skill and state known gives
  // 110; a power skill of -1 hides the first cell, 010; state 999, which has no row, hides the
  // second, 100. The last fill writes to the third cell directly.
  const auto got = env.Load(R"(
      local ui, cells = ...
      local function shown()
        local s = ""
        for i = 1, 3 do s = s .. (cells[i].gameObject.activeSelf and "1" or "0") end
        return s
      end
      ui:SetCardSkillItem({ID = 7, PowerSkill = 501, PassiveState = 601})
      local both = shown()
      ui:SetCardSkillItem({ID = 7, PowerSkill = -1, PassiveState = 601})
      local passive = shown()
      ui:SetCardSkillItem({ID = 7, PowerSkill = 501, PassiveState = 999})
      local unknown = shown()
      ui:SetSkillItemInfo(cells[3], yarv.DataBase.states.Instance():GetData(601))
      return both, passive, unknown, yarv.LoadingUI.cardSsrArray[4]
  )", "=loading.lua").CallMulti<std::string>(loading, std::vector<engine::Transform*>{
      loading->GetTransform()->Find("Panel/skillNode/a"), loading->GetTransform()->Find("Panel/skillNode/b"),
      loading->GetTransform()->Find("Panel/skillNode/c")});
  // The hook captures the icons vector of this test, so it is removed while that still exists.
  hotfix::ClearAll();
  EXPECT_EQ(got, (std::vector<std::string>{"110", "010", "100", "ui/NewCard/SSR"}));
  const auto text = [&](const std::string& path) {
    return loading->GetTransform()->Find("Panel/skillNode/" + path)->Object()->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(text("a/name"), "Cleave");
  EXPECT_EQ(text("a/des"), UIComponents::GetSkillDesc(501));
  // The last card row hid the second cell without filling it, so the text of the fill before is
  // still there.
  EXPECT_EQ(text("b/name"), "Fury");
  EXPECT_EQ(text("c/name"), "Fury");
  // A state's description comes from the same lookup as a skill's, with the state's id.
  EXPECT_EQ(text("c/des"), UIComponents::GetSkillDesc(601));
  ASSERT_GE(icons.size(), 2u);
  // The first two images belong to the first card row, power skill before passive state; later
  // fills add more, so just a minimum count is required.
  EXPECT_EQ(icons[0], "ui/Skill/s501");
  EXPECT_EQ(icons[1], "ui/State/s601");
}

}  // namespace
}  // namespace yarv::testing
