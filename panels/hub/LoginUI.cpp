/*
 * Takes the player from a sign-in button to a running game session. A web request or an SDK login
 * yields an identify code; onGetIdentifyCode stores it in Global and loads the server list, from
 * which Play starts the network. OnUpdate then moves m_status from Connecting over Connected to
 * LoginToConnector, and the client's two events end the wait, as does a timeout. Build has to run
 * before the node switches, because it picks m_loginNode. The client's handlers are taken off
 * before the network is stopped, while the client they belong to can still be compared.
 */
#include "panels/hub/LoginUI.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Widgets.h"
#include "fight/FightClientSlots.h"
#include "frame/CoroutineTool.h"
#include "frame/Device.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/YarvFsm.h"
#include "net/Client.h"
#include "session/ClientLoginData.h"
#include "session/GameUpdate.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(LoginUI);

namespace {

constexpr std::string_view kLog = "LoginUI";

// Takes the result of Child or Find unchecked: a null transform is skipped, so a layout lacking
// one node still switches the others.
void ShowLoginPart(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// Text made only of these characters becomes empty, which IsConnectable relies on to refuse a
// blank host. The characters are listed by hand, so the result does not depend on the locale.
std::string Trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// Null passes through, so callers can chain it onto a Find and test one result.
engine::InputField* Field(engine::Transform* t) { return t ? t->Object()->GetComponent<engine::InputField>() : nullptr; }

// A plain-http web center on another machine is said once per run: nothing protects its answers.
bool& WarnedOfPlainHttp() {
  // The initializer runs on the first call only. The registered lambda calls WarnedOfPlainHttp
  // again, which is fine later, when the static is initialized; calling it from the initializer
  // itself would re-enter the initialization.
  static bool warned = [] {
    RegisterStaticReset([] { WarnedOfPlainHttp() = false; });
    return false;
  }();
  return warned;
}

// Whether a plain-http address names this machine (localhost, 127.0.0.0/8 or [::1]): what it
// carries never crosses a network.
bool OnLoopback(std::string_view url) {
  url.remove_prefix(std::string_view("http://").size());
  // The host part ends at the first slash, question mark or hash. With none of them, find_first_of
  // gives npos and substr takes the whole rest.
  std::string_view host = url.substr(0, url.find_first_of("/?#"));
  // Whatever stands before the last "@" is user information, not the host, so "localhost" written
  // there must not count as this machine.
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  // Tested before the port is cut off, because the bracketed form contains colons itself. "[::1]"
  // has 5 characters, so index 5 is either the end or the colon of a port; "[::1]x" is refused.
  if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
  host = host.substr(0, host.find(':'));
  if (host == "localhost") return true;
  // The prefix alone proves nothing, since a host name may also begin with "127."; the loop below
  // therefore admits digits and dots only.
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (const char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3 && host.back() != '.';
}

void NoteTransport(const std::string& url) {
  // The scheme test comes first because OnLoopback depends on it. The flag is read last and set
  // only when the warning is really logged, so an https or loopback address does not use it up.
  if (url.rfind("http://", 0) != 0 || OnLoopback(url) || WarnedOfPlainHttp()) return;
  WarnedOfPlainHttp() = true;
  engine::Engine::Current().Log().Warning("#LoginUI# the web center is reached over plain http: its answers are not protected");
}

void Box(const std::string& title, const std::string& text) { Message::Instance()->Show(title, text, nullptr); }

// The failure handlers use this to choose between switching nodes in this panel and sending
// OnLogout. It is false while there is no state machine or no current state.
bool InLoginState() {
  const auto& fsm = YarvFsm::MainFsm();
  if (!fsm || !fsm->CurrentState()) return false;
  return fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(EYarvStateType::YarvLoginState);
}

}  // namespace

// --- pure helpers ---

LoginUI::SignInReply LoginUI::ParseSignInReply(std::string_view body, std::string& code, std::string& error) {
  YARV_HOTFIX_AS(SignInReply, "LoginUI.ParseSignInReply", std::string(body));
  engine::JsonValue root;
  // `code` is written only for Account; the Unreadable results describe themselves in `error`,
  // which the caller logs.
  if (!engine::ParseJson(body, root, error)) return SignInReply::Unreadable;
  if (!root.is_object() || !root.contains("data")) {
    error = "the reply has no \"data\"";
    return SignInReply::Unreadable;
  }
  const engine::JsonValue& data = root["data"];
  // Null, {}, [] and "" all mean that the account was not found, and they have to be tested before
  // the shape check below, which would call them unreadable. So {"data":{}} gives NoAccount, while
  // {"data":5} and {"data":{"Account":5}} give Unreadable.
  if (data.is_null() || ((data.is_object() || data.is_array()) && data.empty()) ||
      (data.is_string() && data.get_ref<const std::string&>().empty()))
    return SignInReply::NoAccount;
  if (!data.is_object() || !data.contains("Account") || !data["Account"].is_string()) {
    error = "the reply's \"data\" has no text \"Account\"";
    return SignInReply::Unreadable;
  }
  code = data["Account"].get<std::string>();
  return SignInReply::Account;
}

std::string LoginUI::SignInUrl(const std::string& webCenterUrl, int32_t gameId, const std::string& channel,
                               const std::string& userName) {
  YARV_HOTFIX("LoginUI.SignInUrl", webCenterUrl, gameId, channel, userName);
  // Escaped as a URL query value: a space is "%20" (the form encoding's "+" is kept for a
  // literal plus by every server, so it is not used).
  const auto escape = [](std::string_view value) {
    std::string out;
    for (const char c : engine::WebRequest::EncodeFormComponent(value)) {
      // A literal plus is already "%2B" at this point, so a "+" can only stand for a space: "a
      // b+c" is encoded as "a+b%2Bc" and leaves here as "a%20b%2Bc".
      if (c == '+') out += "%20";
      else out += c;
    }
    return out;
  };
  // The base address goes in as it stands, since escaping would destroy its scheme and slashes.
  // The user name is trimmed before it is escaped; afterwards its outer spaces would be "%20" and
  // stay.
  return Format(kAuthUrlFormat, webCenterUrl, gameId, escape(channel), escape(Trimmed(userName)));
}

std::string LoginUI::SdkLoginOptions(std::string_view platform) {
  YARV_HOTFIX("LoginUI.SdkLoginOptions", std::string(platform));
  engine::JsonValue options = engine::JsonValue::object();
  options["Platform"] = std::string(platform);
  options["AuthType"] = "";
  // Indent -1 gives one compact line. The replace handler puts a substitute character in place of
  // invalid UTF-8, where the default handler would throw.
  return options.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace);
}

bool LoginUI::IsConnectable(const ServerItem& server) {
  YARV_HOTFIX("LoginUI.IsConnectable", server.ID);
  // Port 0 and ports above 65535 are refused, and so is a host of blanks only.
  return !Trimmed(server.Hostname).empty() && server.Hostport >= 1 && server.Hostport <= 65535;
}

// --- the panel ---

engine::Transform* LoginUI::Child(std::string_view path) const {
  YARV_HOTFIX_AS(engine::Transform*, "LoginUI.Child", this);
  // Paths start at the panel's root and are looked up anew on each call. The result is null when
  // the panel has no transform, so callers must test it.
  engine::Transform* root = GetTransform();
  return root ? root->Find(path) : nullptr;
}

void LoginUI::Build() {
  YARV_HOTFIX_VOID("LoginUI.Build", this);
  // OpenWindow calls this at each opening, but the nodes and clicks are set up once per instance.
  // The channel is read here too, so a later change of it does not reach an existing panel.
  if (m_built) return;
  m_built = true;
  m_channel = Global::GetChannel();
  // Adapts a call without arguments to the click signature, dropping the clicked object and the
  // value. A null button is skipped, so the result of Find can be passed directly.
  const auto click = [](engine::Transform* t, std::function<void()> call) {
    if (!t) return;
    UIComponents::SetClickAfterClearClick(
        t, UIComponents::ClickCall::Lambda([call = std::move(call)](engine::SceneObject*, Value) { call(); }), Value());
  };
  engine::Transform* internalNode = Child("loginNode");
  engine::Transform* android = Child("loginNode_Android");
  engine::Transform* holvenko = Child("loginNode_Holvenko");
  // The platform variants start hidden; the branches below then show the one node that fits the
  // channel.
  ShowLoginPart(Child("loginNode_iOS"), false);
  ShowLoginPart(android, false);
  ShowLoginPart(holvenko, false);
  if (m_channel == kInternalChannel) {
    ShowLoginPart(internalNode, true);
    m_loginNode = engine::Ref<engine::Transform>(internalNode);
    click(internalNode ? internalNode->Find("loginBtn") : nullptr, [this] { OnLoginClick(); });
  } else if (m_channel == kSdkChannel) {
    ShowLoginPart(internalNode, false);
    // The configuration chooses between two nodes with different third buttons: "holvenko" exists
    // for one, "googleplay" for the other. The chosen node becomes m_loginNode, which the Change
    // methods show and hide from then on.
    const bool useHolvenko = LocalConfigManager::LocalCfgData().UseHolvenko;
    engine::Transform* node = useHolvenko ? holvenko : android;
    ShowLoginPart(node, true);
    m_loginNode = engine::Ref<engine::Transform>(node);
    if (node) {
      click(node->Find("facebook"), [this] { OnSdkLoginClick("Facebook"); });
      click(node->Find("guest"), [this] { OnSdkLoginClick("Guest"); });
      if (useHolvenko) click(node->Find("holvenko"), [this] { OnSdkLoginClick("Holvenko"); });
      else click(node->Find("googleplay"), [this] { OnSdkLoginClick("Google"); });
    }
  } else {
    // A channel without a sign-in node: only the server node can be reached (after a logout that
    // kept the identify code).
    ShowLoginPart(internalNode, false);
    // m_loginNode stays null in this branch, so ChangeToLogin has no sign-in node to show and only
    // hides the others.
    LogUtils::LogError(kLog, "no sign-in node for this channel");
  }
  click(Child("defaultServerNode/server"), [] {
    UIManager::Instance()->GetAsync("ServerListUI", nullptr, true, false, {});
  });
  click(Child("defaultServerNode/btnSwitch"), [this] { ChangeToLogin(); });
  click(Child("defaultServerNode/playBtn"), [this] { OnPlayClick(); });
  ShowLoginPart(Child("WaitText"), false);
  ShowLoginPart(Child("createRoleNode"), false);
}

void LoginUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("LoginUI.OpenWindow", this);
  // Has to come before the node switches at the end: ChangeToLogin and ChangeToServerList need the
  // m_loginNode chosen here.
  Build();
  UIBase::OpenWindow(args);
  UIComponents::PlayClickSound(kOpenSound);
  // Fight settings are global and may still be set from an earlier session, so automatic fighting,
  // speed-up and time scale are put back here. The time scale goes through the fight slot when one
  // is filled, otherwise straight to the engine.
  Global::SetmAutoFightState(false);
  Global::SetIsSpeedUpFight(false);
  if (auto& scale = FightClientSlots::SetGameBaseTimeScale()) scale(1.0f);
  else engine::Engine::Current().Time().timeScale = 1.0f;
  // In this state OnUpdate does nothing for the login; only Play leaves it.
  m_status = Status::Disconnected;
  if (engine::Transform* node = Child("loginNode")) {
    if (auto* user = Field(node->Find("userName")))
      user->SetText(engine::Engine::Current().Prefs().GetString(std::string(kUserNameKey), ""));
    // Only the user name is kept in the preferences; the password field starts empty at each
    // opening.
    if (auto* password = Field(node->Find("passWord"))) password->SetText("");
  }
  // The test for an existing handler keeps a second opening without a close from adding another
  // one, which would handle each SDK result twice.
  if (KvModule::Instance && !m_onKvLogin) {
    m_onKvLogin = engine::Delegate<const PLogin&>::Lambda([this](const PLogin& r) { onLoginFromKvModule(r); });
    KvModule::Instance->OnLogin.Add(m_onKvLogin);
  }
  // Cleared before the switch below, because ChangeToServerList chooses the server anew and fills
  // it again.
  Global::CurrentServer.reset();
  Global::PlayerInfoSentToKvModule = false;
  // An identify code that is still set, as after a logout that kept it, skips the sign-in and
  // leads straight to the server node.
  if (!Global::IdentifyCode.empty()) ChangeToServerList();
  else ChangeToLogin();
  Global::LogEvent("Open", "{}", true);
  UIManager::Instance()->Get("UIAnnouncement", true);
}

void LoginUI::CloseWindow() {
  YARV_HOTFIX_VOID("LoginUI.CloseWindow", this);
  UIBase::CloseWindow();
  Unsubscribe();
  if (KvModule::Instance && !!m_onKvLogin) KvModule::Instance->OnLogin.Remove(m_onKvLogin);
  // Emptying the delegate is what lets the next OpenWindow subscribe again.
  m_onKvLogin = {};
}

void LoginUI::OnDestroyed() {
  YARV_HOTFIX_VOID("LoginUI.OnDestroyed", this);
  // The panel can outlive the game's modules (destroyed with the scene after the shutdown).
  if (m_signIn && CoroutineTool::Inited()) CoroutineTool::Instance()->StopWWW(m_signIn);
  m_signIn = {};
  // The routine waiting on this request is stopped first, so that it does not resume on a disposed
  // request.
  if (m_request) m_request->Dispose();
  m_request.reset();
  Unsubscribe();
  // Needed for a panel destroyed while still open. After a CloseWindow the delegate is already
  // empty and nothing is removed.
  if (KvModule::Instance && !!m_onKvLogin) KvModule::Instance->OnLogin.Remove(m_onKvLogin);
  m_onKvLogin = {};
  // The click calls of these buttons hold a raw pointer to this panel, so they must go before it
  // does.
  for (const char* path : {"loginNode/loginBtn", "defaultServerNode/btnSwitch", "defaultServerNode/playBtn",
                           "defaultServerNode/server"})
    if (engine::Transform* t = Child(path)) UIComponents::ClearClick(t);
  UIBase::OnDestroyed();
}

void LoginUI::Refresh() {
  YARV_HOTFIX_VOID("LoginUI.Refresh", this);
  UIBase::Refresh();
  const std::vector<Value> param = UIManager::Instance()->GetUIParam("CurServer");
  // A server choice counts only after a sign-in; without an identify code the panel stays as it
  // is.
  if (param.empty() || Global::IdentifyCode.empty()) return;
  // The script side hands a ServerItem, boxed as it stands or shared.
  std::optional<ServerItem> server = param[0].Get<ServerItem>();
  if (!server)
    if (auto shared = param[0].Get<std::shared_ptr<ServerItem>>(); shared && *shared) server = **shared;
  if (!server) return;
  // Saved before the switch because ChangeToServerList reads the choice back through
  // LoadLastSavedServerInfo; in the other order it would show the previous server.
  ClientLoginData::Instance()->SaveCurrentServer(*server);
  ChangeToServerList();
}

void LoginUI::ChangeToLogin() {
  YARV_HOTFIX_VOID("LoginUI.ChangeToLogin", this);
  // The three Change methods each set the same four nodes, so the view does not depend on what was
  // shown before. A further node has to be handled in all three.
  ShowLoginPart(m_loginNode.get(), true);
  ShowLoginPart(Child("defaultServerNode"), false);
  ShowLoginPart(Child("createRoleNode"), false);
  ShowLoginPart(Child("WaitText"), false);
}

void LoginUI::ChangeToNothing() {
  YARV_HOTFIX_VOID("LoginUI.ChangeToNothing", this);
  // The waiting view has no button of its own, so each path that ends a wait must call
  // ChangeToLogin or ChangeToServerList, or close the panel.
  ShowLoginPart(m_loginNode.get(), false);
  ShowLoginPart(Child("defaultServerNode"), false);
  ShowLoginPart(Child("createRoleNode"), false);
  ShowLoginPart(Child("WaitText"), true);
}

void LoginUI::ChangeToServerList() {
  YARV_HOTFIX_VOID("LoginUI.ChangeToServerList", this);
  ShowLoginPart(m_loginNode.get(), false);
  ShowLoginPart(Child("defaultServerNode"), true);
  ShowLoginPart(Child("createRoleNode"), false);
  ShowLoginPart(Child("WaitText"), false);
  ClientLoginData* data = ClientLoginData::Instance();
  std::shared_ptr<ServerItem> server = data->LoadLastSavedServerInfo();
  // The last saved server is preferred, then the first of the loaded list. With neither,
  // CurrentServer becomes null, the name text is left alone and Play answers with a notice.
  if (!server && data->Servers && !data->Servers->empty()) server = data->Servers->front();
  Global::CurrentServer = server;
  if (!server) return;
  if (engine::Transform* t = Child("defaultServerNode/server/serverName"))
    if (auto* text = t->Object()->GetComponent<engine::Text>()) text->text = server->Name;
}

void LoginUI::OnLoginClick() {
  YARV_HOTFIX_VOID("LoginUI.OnLoginClick", this);
  // A new click replaces a sign-in still under way: its routine is stopped before its request is
  // disposed, so an old answer cannot arrive after the new one.
  if (m_signIn) CoroutineTool::Instance()->StopWWW(m_signIn);
  m_signIn = {};
  if (m_request) m_request->Dispose();
  m_request.reset();
  engine::Transform* node = Child("loginNode");
  engine::InputField* user = Field(node ? node->Find("userName") : nullptr);
  engine::InputField* password = Field(node ? node->Find("passWord") : nullptr);
  const std::string userName = user ? user->text() : std::string();
  if (userName.empty() || !password || password->text().empty()) {
    Box("Login failed", "Username or Password is empty!");
    return;
  }
  // Stored before the request is sent, so the name is filled in next time even when this sign-in
  // fails.
  engine::Engine::Current().Prefs().SetString(std::string(kUserNameKey), userName);
  ChangeToNothing();
  m_signIn = CoroutineTool::Instance()->StartWWW(LoginToWebCenter(userName));
}

// The routine's steps carry no hot-fix check of their own: the method that starts it does.
engine::Routine LoginUI::LoginToWebCenter(std::string userName) {
  // The routine goes on after OnLoginClick has returned, which is why the user name is taken by
  // value; a reference to the caller's local would dangle after the first wait.
  const LocalConfigData& config = LocalConfigManager::LocalCfgData();
  const std::string url = SignInUrl(config.WebCenterUrl.value_or(std::string()), config.GameID, m_channel, userName);
  NoteTransport(url);
  m_request = engine::WebRequest::Get(url);
  // This second owner keeps the request alive across the wait, since OnLoginClick and OnDestroyed
  // may reset the member meanwhile.
  std::shared_ptr<engine::WebRequest> request = m_request;
  co_yield request->Send();
  // The member is cleared only while it still names this request; a newer one must stay reachable
  // for cancelling.
  if (m_request == request) m_request.reset();
  if (!request->error().empty()) {
    // A sign-in that the client's quit or its shutdown cuts short (the web center may go with
    // the same stop signal) fails nothing the player waits on.
    if (engine::Engine::Current().App().quitRequested || YarvBaseComponent::ShuttingDown()) co_return;
    // The address carries the user name: only the error is logged.
    LogUtils::LogError(kLog, "web-center sign-in failed: " + request->error());
    Box("Login center failed", "Someting is wrong, check network, try again.");
    ChangeToLogin();
    co_return;
  }
  std::string code, error;
  // Each case leads out of the waiting view: an account through the server list's callback, the
  // other two straight back to the sign-in node.
  switch (ParseSignInReply(request->text(), code, error)) {
    case SignInReply::Account: onGetIdentifyCode(code); break;
    case SignInReply::NoAccount:
      Box("Login center failed", "Username or Password is wrong.");
      ChangeToLogin();
      break;
    case SignInReply::Unreadable:
      LogUtils::LogError(kLog, "web-center sign-in reply: " + error);
      ChangeToLogin();
      break;
  }
}

void LoginUI::OnSdkLoginClick(const std::string& platform) {
  YARV_HOTFIX_VOID("LoginUI.OnSdkLoginClick", this, platform);
  // The result is not returned here: it arrives through the OnLogin event that OpenWindow
  // subscribed to, in onLoginFromKvModule.
  KvModule::authLogin(SdkLoginOptions(platform));
  ChangeToNothing();
}

void LoginUI::onLoginFromKvModule(const PLogin& result) {
  YARV_HOTFIX_VOID("LoginUI.onLoginFromKvModule", this);
  const auto error = result.Get("Error");
  const auto session = result.Get("SessionID");
  // Success needs an "Error" entry that is present and empty, plus a session ID with text. A
  // result without any "Error" entry therefore counts as failed.
  if (error && error->empty() && session && !session->empty()) onGetIdentifyCode(*session);
  else ChangeToLogin();
}

void LoginUI::onGetIdentifyCode(const std::string& identifyCode) {
  YARV_HOTFIX_VOID("LoginUI.onGetIdentifyCode", this);
  Global::IdentifyCode = identifyCode;
  // The list may arrive after the panel has been destroyed. The Ref then gives null and the
  // callback ends, where a captured `this` would dangle.
  engine::Ref<LoginUI> self(this);
  ClientLoginData::Instance()->LoadServerList([self](bool ok) {
    LoginUI* panel = self.get();
    if (!panel) return;
    if (ok) {
      panel->ChangeToServerList();
    } else {
      Box("Login failed", "Someting is wrong, try again.");
      panel->ChangeToLogin();
    }
  });
}

void LoginUI::OnPlayClick() {
  YARV_HOTFIX_VOID("LoginUI.OnPlayClick", this);
  // The local copy of the pointer keeps this server alive even if Global::CurrentServer is changed
  // by a call below.
  const std::shared_ptr<ServerItem> server = Global::CurrentServer;
  if (!server) {
    Message::Instance()->sendNotice(UIComponents::GetDescription(kNoServerText));
    return;
  }
  if (server->Status == 0) {
    Box("Notice", UIComponents::GetDescription(kServerClosedText));
    return;
  }
  // Checked before anything is saved, so a server without a usable address is not stored as the
  // last or a recent one.
  if (!IsConnectable(*server)) {
    LogUtils::LogError(kLog, Format("server {0} has no usable address: not connecting", server->ID));
    Message::Instance()->sendNotice("Login failed");
    return;
  }
  ClientLoginData* data = ClientLoginData::Instance();
  data->SaveCurrentServer(*server);
  data->SaveRecentlyServers(*server);
  ChangeToNothing();
  // Comes before StopNetwork because Unsubscribe compares the stored client with the current one,
  // and a stop can take that client away.
  Unsubscribe();
  GameUpdate* pump = GameUpdate::Instance();
  pump->StopNetwork();
  pump->StartNetwork(server->Hostname, server->Hostport);
  // OnUpdate takes over from here. The new client's events are subscribed there, once it reports
  // that it is connected.
  m_status = Status::Connecting;
  Global::LogEvent("Login", "{}", true);
}

void LoginUI::Subscribe() {
  YARV_HOTFIX_VOID("LoginUI.Subscribe", this);
  Client* client = GameUpdate::Instance()->GetClient();
  if (!client) return;
  // The delegates are kept as members because Unsubscribe has to hand the same ones to Remove.
  m_onLoginToConnector = engine::Delegate<int32_t, std::string, std::string>::Lambda(
      [this](int32_t result, std::string account, std::string session) { onLoginToConnector(result, account, session); });
  m_onLogin = engine::Delegate<bool, bool, bool>::Lambda(
      [this](bool login, bool created, bool forbidden) { onLogin(login, created, forbidden); });
  client->OnLoginToConnector.Add(m_onLoginToConnector);
  client->OnLogin.Add(m_onLogin);
  // Serves only for comparison with the current client and is not dereferenced, so it may outlast
  // the client it names.
  m_subscribedClient = client;
  m_Eventflag = true;
}

void LoginUI::Unsubscribe() {
  YARV_HOTFIX_VOID("LoginUI.Unsubscribe", this);
  // The flag makes repeated calls harmless, and the Inited test keeps Instance from being called
  // when the module is gone.
  if (m_Eventflag && GameUpdate::Inited()) {
    Client* client = GameUpdate::Instance()->GetClient();
    // A client that went with a stop took the subscriptions with it.
    if (client && client == m_subscribedClient) {
      client->OnLoginToConnector.Remove(m_onLoginToConnector);
      client->OnLogin.Remove(m_onLogin);
    }
  }
  m_subscribedClient = nullptr;
  m_Eventflag = false;
}

void LoginUI::OnUpdate() {
  YARV_HOTFIX_VOID("LoginUI.OnUpdate", this);
  UIBase::OnUpdate();
  // Fetched anew on each update, because stopping or starting the network can change the client or
  // leave none.
  Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  switch (m_status) {
    case Status::Connecting:
      // Without a client the connection attempt is over, so the wait ends at once.
      if (!client) {
        GiveUp();
        return;
      }
      if (client->isOk()) m_status = Status::Connected;
      break;
    case Status::Connected: {
      // The timer is cleared and the state advanced before the login is sent, so the next update
      // counts time and does not send a second login.
      m_LoginToConnectorWaitTime = 0;
      m_status = Status::LoginToConnector;
      // Subscribing comes before the login call so that its answer finds the handlers in place. A
      // different client than last time needs its own subscription.
      if (!m_Eventflag || m_subscribedClient != client) {
        Unsubscribe();
        Subscribe();
      }
      const int32_t serverId = Global::CurrentServer ? Global::CurrentServer->ID : 0;
      // A failed send is only logged; the state is already LoginToConnector, so the timeout ends
      // the attempt.
      if (!client->login(Global::IdentifyCode, m_channel, serverId, Device::getDeviceDescription()))
        LogUtils::LogError(kLog, "the connector login was not sent");
      break;
    }
    case Status::LoginToConnector:
      // Unscaled time keeps the timeout in real seconds whatever the game's time scale is. The
      // count runs on after the connector's LR_Ok, so one limit covers both answers, until onLogin
      // ends the state.
      m_LoginToConnectorWaitTime += engine::Engine::Current().Time().unscaledDeltaTime;
      if (!client || m_LoginToConnectorWaitTime > kLoginTimeout) GiveUp();
      break;
    case Status::Disconnected: break;
  }
}

void LoginUI::GiveUp() {
  YARV_HOTFIX_VOID("LoginUI.GiveUp", this);
  // The identify code is left in place, but the player returns to the sign-in node; onLoginFailed
  // leads back to the server node instead.
  m_status = Status::Disconnected;
  Unsubscribe();
  // The session started by Play is not left running behind the sign-in node.
  if (GameUpdate::Inited()) GameUpdate::Instance()->StopNetwork();
  ChangeToLogin();
}

void LoginUI::onLoginToConnector(int32_t loginResult, const std::string& account, const std::string& sessionID) {
  YARV_HOTFIX_VOID("LoginUI.onLoginToConnector", this, loginResult);
  using LR = ClientCore::LoginResult;
  // LR_Ok only stores the account and session, and m_status stays as it is because onLogin is
  // still to come. A result not listed here changes nothing, so the timeout in OnUpdate decides.
  switch (static_cast<LR>(loginResult)) {
    case LR::LR_Ok:
      Global::account = account;
      Global::sessionID = sessionID;
      return;
    case LR::LR_Failed: break;
    case LR::LR_Forbidden:
      Box("Notice", "You account has been banned. Please contact our customer support to learn more.");
      break;
    case LR::LR_Close: Box("Notice", "Server is under maintenance right now."); break;
    default: return;
  }
  // The handlers can also fire outside the login state; then no node is switched here and OnLogout
  // is sent.
  if (InLoginState()) onLoginFailed();
  else EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
}

void LoginUI::onLoginFailed() {
  YARV_HOTFIX_VOID("LoginUI.onLoginFailed", this);
  Unsubscribe();
  GameUpdate::Instance()->StopNetwork();
  m_status = Status::Disconnected;
  // The identify code is still set, so the player can try another server without signing in again.
  ChangeToServerList();
}

void LoginUI::onLogin(bool login, bool created, bool forbidden) {
  YARV_HOTFIX_VOID("LoginUI.onLogin", this, login, created, forbidden);
  // A forbidden login is refused even when `login` is true.
  if (login && !forbidden) {
    // Stops the timeout count; otherwise a later update could give up and stop the network of a
    // session that has just begun.
    m_status = Status::Disconnected;
    if (created) {
      EventCenter::Instance()->SendNotify(EEventKey::CSE_ON_LOGIN_SUCCESS);
    } else {
      // The sub-state is stored before the main state changes, so it is already there when
      // YarvGameRunState starts. An account without a role, `created` false, takes this way into
      // the guide.
      YarvFsm::SetData(YarvFsm::MainFsm(), YarvFsm::kChange2GameRunData,
                       Value(EYarvGameStateType::YarvGuideGameState));
      YarvFsm::ChangeMainFsmState(EYarvStateType::YarvGameRunState);
    }
    EventCenter::Instance()->SendNotify(EEventKey::StartGetHelperInfo);
    UIManager::Instance()->Close(std::string(kWindowName));
    return;
  }
  if (forbidden) Box("Login failed", "Prohibit login to the server");
  else Message::Instance()->sendNotice("Login failed");
  if (InLoginState()) {
    m_status = Status::Disconnected;
    ChangeToLogin();
  } else {
    EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  }
}

}  // namespace yarv
