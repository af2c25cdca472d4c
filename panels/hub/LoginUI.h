#pragma once
// The login panel (window "LoginUI"): signs the player in (a web-center account on the channel
// "internal", the platform SDK on "qolbit"), which gives Global::IdentifyCode; shows the last
// saved or the first listed server; Play restarts the network on it, waits for the connector's
// ping (Client::isOk), sends the connector login and hands over on the game login's answer:
// CSE_ON_LOGIN_SUCCESS for an account with a role, the game-run machine's guide state for one
// without. Opening it also opens the announcement panel "UIAnnouncement".
//
// The web center's sign-in checks the user name only: no password travels (its protocol has
// none). The password field is only tested for being non-empty; it opens empty and is never
// stored. The identify code, the session id, the account, the user name and the device
// description are never logged.
//
// Only the connector login waits with a time-out: kLoginTimeout seconds of unscaled time from
// the frame the login is sent; the frame that passes it stops the network this panel started
// and returns to the sign-in node.
//
// Children (below the root): "loginNode" ("userName", "passWord": input fields; "loginBtn"),
// "loginNode_Android" and "loginNode_Holvenko" (buttons "facebook", "googleplay" or "holvenko",
// "guest"), "loginNode_iOS", "defaultServerNode" ("server", "server/serverName", "playBtn",
// "btnSwitch"), "createRoleNode", "WaitText". Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/WebRequest.h"
#include "frame/KvModule.h"
#include "frame/ServerInfo.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class LoginUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "LoginUI";
  static constexpr std::string_view kWindowName = "LoginUI";
  static constexpr std::string_view kAuthUrlFormat = "{0}api/auth/?gid={1}&cid={2}&c={3}";
  static constexpr std::string_view kUserNameKey = "UserName";
  static constexpr std::string_view kInternalChannel = "internal";
  static constexpr std::string_view kSdkChannel = "qolbit";
  static constexpr float kLoginTimeout = 30.0f;
  // Description texts: Play without a server, a server of status 0.
  static constexpr int32_t kNoServerText = 143;
  static constexpr int32_t kServerClosedText = 488;
  static constexpr int32_t kOpenSound = 10031;

  enum class Status : int32_t { Disconnected = 0, Connecting = 1, Connected = 2, LoginToConnector = 3 };

  // What a web-center sign-in reply holds.
  enum class SignInReply : int32_t { Account = 0, NoAccount = 1, Unreadable = 2 };
  // Reads a sign-in reply: Account with `code` = "data"."Account"; NoAccount when "data" is an
  // empty object (or empty); Unreadable, with `error` (never a piece of the body), otherwise.
  [[nodiscard]] static SignInReply ParseSignInReply(std::string_view body, std::string& code, std::string& error);
  // The sign-in address; the user name is trimmed and URL-encoded as a query value.
  [[nodiscard]] static std::string SignInUrl(const std::string& webCenterUrl, int32_t gameId,
                                             const std::string& channel, const std::string& userName);
  // The SDK sign-in options for a platform word: {"Platform":word,"AuthType":""}.
  [[nodiscard]] static std::string SdkLoginOptions(std::string_view platform);
  // True for a server entry the client may connect to: a host and a port from 1 to 65535.
  [[nodiscard]] static bool IsConnectable(const ServerItem& server);

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Refresh() override;

  void ChangeToLogin();
  void ChangeToServerList();
  void ChangeToNothing();
  // The account sign-in button: checks both fields, remembers the user name as typed and starts
  // the web-center request (a running one is stopped first).
  void OnLoginClick();
  // An SDK platform button ("Facebook", "Google", "Holvenko", "Guest").
  void OnSdkLoginClick(const std::string& platform);
  // The Play button.
  void OnPlayClick();
  void onGetIdentifyCode(const std::string& identifyCode);
  void onLoginFromKvModule(const PLogin& result);
  void onLoginToConnector(int32_t loginResult, const std::string& account, const std::string& sessionID);
  void onLogin(bool login, bool created, bool forbidden);
  void onLoginFailed();

  [[nodiscard]] Status CurrentStatus() const { return m_status; }
  [[nodiscard]] bool EventFlag() const { return m_Eventflag; }
  // Whether the web center's sign-in is under way.
  [[nodiscard]] bool SigningIn() const { return m_signIn.IsRunning(); }
  [[nodiscard]] float LoginWaitTime() const { return m_LoginToConnectorWaitTime; }
  // The sign-in node of the channel, null for a channel without one.
  [[nodiscard]] engine::Transform* LoginNode() const { return m_loginNode.get(); }

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Build();
  engine::Routine LoginToWebCenter(std::string userName);
  void Subscribe();
  void Unsubscribe();
  // Ends the wait: Disconnected, the network this panel started stopped, the sign-in node.
  void GiveUp();
  engine::Transform* Child(std::string_view path) const;

  Status m_status = Status::Disconnected;
  bool m_Eventflag = false;
  float m_LoginToConnectorWaitTime = 0;
  bool m_built = false;
  std::string m_channel;
  engine::Ref<engine::Transform> m_loginNode;
  engine::Routine m_signIn;
  std::shared_ptr<engine::WebRequest> m_request;
  // The client whose events the two handlers are on (compared, never dereferenced once gone).
  const void* m_subscribedClient = nullptr;
  engine::Delegate<int32_t, std::string, std::string> m_onLoginToConnector;
  engine::Delegate<bool, bool, bool> m_onLogin;
  engine::Delegate<const PLogin&> m_onKvLogin;
};

}  // namespace yarv
