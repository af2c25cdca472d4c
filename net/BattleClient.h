/*
 * Declares a client whose requests are methods returning a bool and whose replies come back later
 * as events. The owner subscribes to the events and sets LocalPlayerUUID and ShowWaitPop, then
 * sends; a request's return value tells about the sending, not about the server's answer. Replies
 * reach the handlers once initProtocols has filled the table.
 */
#pragma once
// The battle-server client of the team battle and the runner race: no connector, no cipher,
// serial 0 on every packet; incoming packets are [reply id][one byte not read][reply message].

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "net/BattleGame.h"
#include "net/PlainClient.h"
#include "net/ProtocolIds.h"

namespace yarv {

// The class passes itself to PlainClient so that the reply table can hold BattleClient's own
// member functions; the enum fixes which request ids it sends.
class BattleClient : public PlainClient<BattleClient, BSC2SProtocol> {
 public:
  static constexpr std::string_view kTypeName = "BattleClient";

  BattleClient(std::string hostname, int32_t hostport);

  void initProtocols() override;
  void InvokeProto(std::span<const uint8_t> packet) override;
  bool SendDataToServer(BSC2SProtocol protocol, const std::vector<uint8_t>* data);

  bool login(const std::string& uuid, int32_t gameIndex);
  bool relogin(const std::string& uuid);
  bool gameloading();
  bool gameLoaded();
  bool gameSyn(int64_t frame_id, const std::vector<uint8_t>& data);
  bool exitGame(int32_t type);
  bool gameover(const std::vector<BattleGame::BattleResultInfo>& resultinfo);
  bool reqFrame(int64_t frame_id, int64_t frame_id_end);
  bool roundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data);
  bool getRoundData();
  bool roundEnd(int32_t round);
  bool roundStart(int32_t round);

  // The handlers take the whole packet, reply id included, and skip to the message themselves.
  void onPing(std::span<const uint8_t> packet);
  void onLogin(std::span<const uint8_t> packet);
  void onReLogin(std::span<const uint8_t> packet);
  void onGameLoading(std::span<const uint8_t> packet);
  void onGameLoaded(std::span<const uint8_t> packet);
  void onGameStart(std::span<const uint8_t> packet);
  void onGameSyn(std::span<const uint8_t> packet);
  void onGameExit(std::span<const uint8_t> packet);
  void onGameOver(std::span<const uint8_t> packet);
  void onReqFrame(std::span<const uint8_t> packet);
  void onRoundStart(std::span<const uint8_t> packet);
  void onRoundEnd(std::span<const uint8_t> packet);
  void onRoundData(std::span<const uint8_t> packet);
  void onUpdatePlayerState(std::span<const uint8_t> packet);
  void onGetRoundData(std::span<const uint8_t> packet);
  void onRoundStatus(std::span<const uint8_t> packet);

  // The local player's uuid (the player cache's), which puts that player first in a race.
  std::string LocalPlayerUUID;
  // Called by gameover before it sends (the waiting window of the owner).
  std::function<void()> ShowWaitPop;

  // Result, then uuid. Result 0 is the one after which the client answers with a ping.
  engine::Event<int32_t, std::string> OnLogin;
  engine::Event<int32_t, std::string> OnReLogin;
  // The pointer can be null, see GameInfo::Create.
  engine::Event<std::shared_ptr<BattleGame::GameInfo>> OnGameLoading;
  engine::Event<std::string> OnGameLoaded;
  engine::Event<int64_t> OnGameStart;
  // Frame id, then the players' entries, possibly none.
  engine::Event<int64_t, std::vector<BattleGame::FrameInfo>> OnGameSyn;
  engine::Event<std::string, int32_t> OnGameExit;
  // Game type, game id, battle uuid, results: the two numbers come in that order.
  engine::Event<int32_t, int32_t, std::string, std::vector<BattleGame::BattleResultInfo>> OnGameOver;
  engine::Event<std::vector<BattleGame::FrameData>> OnReqFrame;
  engine::Event<int32_t> OnRoundStart;
  engine::Event<int32_t> OnRoundEnd;
  engine::Event<int32_t, std::string, std::vector<uint8_t>> OnRoundData;
  // Player uuid, state, connect.
  engine::Event<std::string, int32_t, int32_t> OnUpdatePlayerState;
  // Current round, round of the data, player uuid, data.
  engine::Event<int32_t, int32_t, std::string, std::vector<uint8_t>> OnGetRoundData;
  // Current round, player uuid, status, time left.
  engine::Event<int32_t, std::string, int32_t, int32_t> OnRoundStatus;

 private:
  // Shared by onPing and by successful logins and relogins.
  void answerPing();
};

}  // namespace yarv
