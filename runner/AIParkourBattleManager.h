#pragma once
// The runner race's session with the battle server. Main thread only.
//
// One race: the league start sets the host and port and calls StartBattleNetWork (a new
// BattleClient, five standing handlers). Execute, once per pump frame, dispatches the client's
// messages; once the link is up it logs in with the local uuid (only the uuid: the battle and game
// servers must arbitrate who won); a login result 0 asks for the loading notice once per race; the
// notice hands both racers' data to the race state (10) and the league cache. The race state
// reports GameLoaded; Start follows 1 s later in unscaled time (not waiting for the server). The
// race state's GameOver sends the one-entry result; ModuleUpdate resends it every 10 s of real
// time while the game-server link is healthy and no reconnect runs, until the server's game over
// or exit of this game type ends the session (BattleEnd, ClearData).
//
// A lost link is retried: every tenth pump frame without a link (counted across both link states
// and reset only by ClearData; frames while a connect is under way are not counted, so a
// reconnect never abandons one) calls reconnect, and the next link logs in again without a
// second loading request. A refused login ends the race with the failure box.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "frame/Singleton.h"
#include "net/BattleClient.h"
#include "net/BattleGame.h"
#include "session/TimeInvokeManager.h"

namespace yarv {

class AIParkourBattleManager : public Singleton<AIParkourBattleManager> {
 public:
  static constexpr std::string_view kTypeName = "AIParkourBattleManager";
  enum class ConnectingStatus : int32_t { CS_Disconnected = 0, CS_Connecting = 1, CS_Connected = 2 };
  // Pump frames without a link between two reconnect attempts.
  static constexpr int32_t kReconnectFrames = 10;
  // Seconds of real time after which an unanswered game over is sent again.
  static constexpr float kResendSeconds = 10;
  // Unscaled seconds from GameLoaded to Start.
  static constexpr float kStartDelay = 1;
  // The race's game type on the battle server.
  static constexpr int32_t kRaceGameType = 2;

  // Makes the battle-server client (an empty slot: a real BattleClient); tests put a fake here.
  using Factory = std::function<std::shared_ptr<BattleClient>(const std::string&, int32_t)>;
  static Factory& ClientFactory();

  ~AIParkourBattleManager() override;
  void Initialize() override;
  int Priority() const override { return 0; }
  int ShutDownPriority() const override { return 0; }
  bool EnableUpdate() const override { return mEnableUpdate; }
  // The resend of an unanswered game over.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}
  void Shutdown() override;

  // Opens the session for mSvrBattleHostname:mSvrBattleHostport: the present client moved there,
  // else a new one with the five handlers. The link comes up in a later Execute.
  void StartBattleNetWork();
  // The league cache's match started as a race: nothing without a match or while a race runs;
  // a match without a usable battle server (a host, a port from 1 to 65535) is logged under
  // `who` and starts nothing; else ClearData, the match's host and port, StartBattleNetWork.
  // True when the race was started.
  bool StartFromMatch(const std::string& who);
  // Leaves the client's events and closes it; the session is no longer running.
  void StopBattleNetWork();
  // Ends the wait for the game over, stops the session, forgets the client and the race (not
  // isGameOver, the game id and uuid, repeatSendTime), and drops a pending Start.
  void ClearData();
  // The per-frame pump (inside GameUpdate): dispatches, logs in, counts offline frames.
  void Execute();

  // Forwarders: nothing without a client; false when nothing was sent.
  bool Login(const std::string& uuid, int32_t gameIndex);
  bool GameLoading();
  // Sends the loaded report and schedules Start kStartDelay s later (unscaled).
  void GameLoaded();
  bool GameSyn(int64_t frameId, const std::vector<uint8_t>& data);
  bool ExitGame();
  // Stores the result for the resends and sends it (with the client's wait pop-up).
  void GameOver(const std::vector<BattleGame::BattleResultInfo>& results);
  void BattleEnd();
  void RoundStart(int32_t round);
  bool RoundEnd(int32_t round);
  bool RoundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data);
  bool GetNewestRoundData();
  // The race ends as a battle-server failure ("Battle Serve is Fail!").
  void GameErrorOver();
  // The count-down: closes the loading panels and starts the HUD's count-down.
  void Start();

  [[nodiscard]] BattleClient* battleClient() const { return mBattleClient.get(); }
  [[nodiscard]] const std::shared_ptr<BattleGame::ParkourPlayerBattleData>& GameInfo() const { return mGameInfo; }
  [[nodiscard]] bool BattleStartState() const { return mBattleStartState; }

  ConnectingStatus mCStatus = ConnectingStatus::CS_Disconnected;
  bool mNeedRelogin = false;  // nothing reads it
  std::string mSvrBattleHostname;
  int32_t mSvrBattleHostport = 0;
  int32_t mBattleGameType = 0;
  int32_t mBattleGameID = 0;
  std::string mBattleGame_UUID;
  int32_t mBattleGameIndex = 0;
  int32_t mCurFrameCount = 0;
  // The loading notice of this race has been received.
  bool m_IsInit = false;
  bool isGameOver = false;
  // The result last sent, for the resends (none while no game over waits).
  std::optional<std::vector<BattleGame::BattleResultInfo>> cacheResultInfo;
  bool isWaitGameOverServerPackage = false;
  float repeatSendTime = 0;
  // The local player (empty: the player cache's). Set where several clients share a process.
  std::string LocalPlayerUUID;

 private:
  std::string LocalUUID() const;
  void Subscribe();
  void onLogin(int32_t result, const std::string& uuid);
  void onGameInit(const std::shared_ptr<BattleGame::GameInfo>& info);
  void onGameLoaded(const std::string& uuid);
  void onGameStart(int64_t frameId);
  void onGameExit(const std::string& uuid, int32_t gameType);
  void onGameOver(int32_t gameType, int32_t gameId, const std::string& battleUuid,
                  const std::vector<BattleGame::BattleResultInfo>& results);
  // The failure path: the race ended, the box (outside the main city), the wait panel, the
  // way back to the main city.
  void FailRace(const std::string& text);

  std::shared_ptr<BattleClient> mBattleClient;
  std::shared_ptr<BattleGame::ParkourPlayerBattleData> mGameInfo;
  bool mBattleStartState = false;
  bool mEnableUpdate = false;
  engine::Delegate<int32_t, std::string> mOnLogin;
  engine::Delegate<std::shared_ptr<BattleGame::GameInfo>> mOnGameLoading;
  engine::Delegate<std::string> mOnGameLoaded;
  engine::Delegate<std::string, int32_t> mOnGameExit;
  engine::Delegate<int32_t, int32_t, std::string, std::vector<BattleGame::BattleResultInfo>> mOnGameOver;
  YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData mStart;
};

}  // namespace yarv
