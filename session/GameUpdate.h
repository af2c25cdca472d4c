#pragma once
// The network pump: owns the game-server client from StartNetwork to StopNetwork, pumps it once
// per frame (so every reply handler, client event and cache update runs inside ModuleUpdate),
// reconnects after each ReConnectTime seconds of unscaled offline time, sends the relogin with
// the stored session once the connector has pinged again, drives the battle-server sessions,
// and gives up with the quit notice after too many attempts or ServerClearDataTimes seconds
// without a server ping (outside the login state). Login success and logout switch the main
// state machine.
//
// The ping age reads the link's monotonic clock (ClientBase::Now), never the wall clock.
//
// A client stopped while it is dispatching (a logout raised by one of its own replies) is
// closed at once and destroyed after its pump has returned; GetClient is null from the stop on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "frame/KvModule.h"
#include "frame/Singleton.h"
#include "net/Client.h"

namespace yarv {

class GameUpdate : public Singleton<GameUpdate> {
 public:
  static constexpr std::string_view kTypeName = "GameUpdate";
  static constexpr int32_t kQuitNoticeTitle = 6;
  static constexpr int32_t kQuitNoticeText = 292;
  static constexpr std::string_view kReconnectUI = "ReconnectUI";
  static constexpr std::string_view kLoginUI = "LoginUI";
  static constexpr std::string_view kDownLoadingWaitUI = "DownLoadingWaitUI";
  static constexpr std::string_view kLeaveText = "Are you sure you want to leave?";
  static constexpr std::string_view kOldVersionText =
      "Old version detected, please go to Google Play or AppStore to update if the game can't update automatically.";

  void Initialize() override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // The game-server client; null while no network runs.
  Client* GetClient();
  // Starts a session network on a game-server address (a running one is stopped first).
  void StartNetwork(const std::string& ip, int32_t po);
  void StopNetwork();
  // One reconnect attempt.
  void StartReconnecting();
  // Shows the quit notice with the description text `contentId`; one at a time.
  void NotifyQuitGame(int32_t contentId);
  // A client exists, its connector handshake is done and its ping is not stale.
  bool IsConnected();

  // Message-box answers.
  void OnExitGameCallBack(bool IsClickOk);
  void OnClickLogout(bool IsClickOk);
  void OnQuitClick(bool IsClickOk);

  bool m_enableUpdate = false;
  bool Reconnecting = false;
  float mReconnectingTime = 0;
  int32_t mCurAccumilatedReconnectTimes = 0;
  bool waitClickQuiteBtn = false;

 private:
  void onLoginToConnector(int32_t loginResult, std::string account, std::string sessionID);
  void onLogin(bool login, bool created, bool forbidden);
  void onLoginSuccess(Values values);
  void onLogout(Values values);
  void onLogoutFromKvModule(const PLogout& result);
  void onPauseGame();
  void onContinueGame();
  // The refused-relogin path: "need relogin" / "time out", then logout.
  void AskForNewLogin();
  static bool InLoginState();

  std::unique_ptr<Client> m_client;
  // A client stopped during its own pump, destroyed once the pump has returned.
  std::unique_ptr<Client> m_stopped;
  bool m_pumping = false;
  KvModule* m_kvModule = nullptr;
};

}  // namespace yarv
