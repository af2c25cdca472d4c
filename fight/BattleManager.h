#pragma once
// The team-battle manager: the session with the battle server of a real-time team battle. It owns
// the battle-server client, pumps it once per frame from the network pump (Execute), reconnects
// it while it is offline or its ping is stale, and hands the server's rounds to the running
// team-battle session. Main thread only.
//
// Replies to this client's own requests (login, relogin, the snapshot) are each taken by one
// counted one-shot handler registered after the send was queued; a reply nobody asked for is
// dropped. Pushed messages (loading, start, rounds, player states, exit, game over) have one
// standing handler each. A reply whose content does not hold (an unknown round, a record that
// does not read) is logged and dropped; the pump goes on.
//
// The battle's end, as the runner race ends its own: the team battle state reports its end (a
// win, a loss or a leave) with GameOver before it leaves the battle map. That sends the local
// player's result (1 won, 0 not), ends BattleStartState (the map's exit then leaves the link to
// this manager) and waits for the server's game over; ModuleUpdate sends it again every
// kResendSeconds of real time while the game-server link is healthy and no reconnect runs. The
// server's game over of this game, or its exit of the local player, ends the wait and the
// session (BattleEnd: ClearData, which closes the link).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "net/BattleClient.h"
#include "net/CountedOnce.h"

namespace yarv {

class TeamBattleFightServe;

class BattleManager : public Singleton<BattleManager> {
 public:
  static constexpr std::string_view kTypeName = "BattleManager";
  // Frames between two reconnect attempts while the link is down.
  static constexpr int32_t kReconnectFrames = 10;
  // Seconds of real time after which an unanswered game over is sent again.
  static constexpr float kResendSeconds = 10;

  // Makes the battle-server client (an empty slot: a real BattleClient); tests put a fake here.
  static std::function<std::shared_ptr<BattleClient>(const std::string&, int32_t)>& ClientFactory();

  void Initialize() override;
  bool EnableUpdate() const override { return true; }
  // The resend of an unanswered game over.
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float, float) override {}
  void ModuleFixedUpdate(float, float) override {}
  // Connects to `host`:`port` (a new client, or the present one moved there), subscribes the
  // client's fourteen events once per client, marks the battle as started and logs in. False
  // when the login could not be sent (the link retries from Execute). A game over of the last
  // battle still waiting for its answer is given up first (logged; its session ends).
  bool StartBattleNetWork(const std::string& host, int32_t port);
  // Per-frame driver: pumps the client; while it is offline or its ping is stale (and not
  // connecting), a reconnect every kReconnectFrames frames, then a relogin once connected (a
  // login before the first success). Nothing without a client.
  void Execute();
  // Closes the client and resets the session fields (the game over's wait too).
  void ClearData();
  // The end of the game over's wait: the wait and the kept result go, then ClearData.
  void BattleEnd();

  // The requests (false without a client or when the send failed).
  bool GameLoading();
  bool GameLoaded();
  bool ExitGame(int32_t type);
  // The battle's end: keeps `results` for the resends, waits for the server's game over, ends
  // BattleStartState and sends them. False when nothing was sent (no client, a failed send: the
  // resends go on while a client exists).
  bool GameOver(const std::vector<BattleGame::BattleResultInfo>& results);
  // The team battle's end as this client reports it: GameOver with the local player's result (1
  // for `won`, else 0). Nothing (false) while no team battle runs or once its end was reported.
  bool ReportEnd(bool won);
  bool SendRoundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data);
  bool RoundEnd(int32_t round);
  // Asks for the snapshot; its answer goes to the session.
  bool GetRoundData();

  // The session that takes the rounds (null for none; the session binds itself when it opens
  // and unbinds when it closes or goes). Its client gets the local player and, once the game is
  // described, the teammates.
  void SetFightServe(TeamBattleFightServe* serve);
  [[nodiscard]] TeamBattleFightServe* FightServe() const;

  // The battle-server client (null without a session); valid until ClearData.
  [[nodiscard]] BattleClient* Client() const;

  // The local player (empty: the player record's). Set where several clients share a process.
  std::string mLocalPlayerUUID;
  // True while a real-time team battle runs.
  bool BattleStartState = false;
  std::string hostname;
  int32_t hostport = 0;
  int32_t GameIndex = 0;
  // The game described by the server's loading message (null before it).
  std::shared_ptr<BattleGame::TeamDungeonBattleData> mGameInfo;
  int32_t mCurRound = 0;
  bool mLoggedIn = false;
  bool mGameStarted = false;
  // The last state the server gave each player (connect flag).
  std::map<std::string, bool> mPlayerConnected;
  std::vector<BattleGame::BattleResultInfo> mResults;
  // The game over sent and not yet answered, and the results it sent (for the resends).
  bool isWaitGameOverServerPackage = false;
  std::vector<BattleGame::BattleResultInfo> cacheResultInfo;
  // Real seconds since the game over was last sent.
  float repeatSendTime = 0;
  // How many of this client's game overs the battle server has answered (never reset).
  int32_t mAnsweredGameOvers = 0;

 private:
  std::string LocalUUID() const;
  void Subscribe();
  bool Login();
  void OnLogin(int32_t result, const std::string& uuid);
  void OnReLogin(int32_t result, const std::string& uuid);
  void OnGameLoading(const std::shared_ptr<BattleGame::GameInfo>& game);
  void OnGameLoaded(const std::string& uuid);
  void OnGameStart(int64_t frame);
  void OnGameSyn(int64_t frame, const std::vector<BattleGame::FrameInfo>& frames);
  void OnGameExit(const std::string& uuid, int32_t type);
  void OnGameOver(int32_t gameType, int32_t gameId, const std::string& battleUuid,
                  const std::vector<BattleGame::BattleResultInfo>& results);
  void OnRoundStart(int32_t round);
  void OnRoundEnd(int32_t round);
  void OnRoundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data);
  void OnUpdatePlayerState(const std::string& uuid, int32_t state, int32_t connect);
  void OnGetRoundData(int32_t curRound, int32_t dataRound, const std::string& uuid, const std::vector<uint8_t>& data);
  void OnRoundStatus(int32_t curRound, const std::string& uuid, int32_t status, int32_t leftTime);
  // The session's seats and away players from the game and the player states.
  void FeedSeats();

  std::shared_ptr<BattleClient> mClient;
  std::unique_ptr<CountedOnce<int32_t, std::string>> mLoginReply;
  std::unique_ptr<CountedOnce<int32_t, std::string>> mReLoginReply;
  std::unique_ptr<CountedOnce<int32_t, int32_t, std::string, std::vector<uint8_t>>> mRoundDataReply;
  TeamBattleFightServe* mServe = nullptr;
  int32_t mFrame = 0;
  bool mNeedLogin = false;
};

}  // namespace yarv
