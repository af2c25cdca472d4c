/*
 * Sends battle requests to the server as protobuf messages and turns its replies into events.
 * initProtocols fills the reply table, InvokeProto hands incoming packets to dispatch, and the
 * handler for the reply id decodes the message behind MessageOffset and raises the matching event.
 * A reply that does not decode raises no event. Pings are the exception to this path: they are
 * answered without being decoded, and a successful login or relogin sends the same answer, which
 * also renews mPingTime.
 */
#include "net/BattleClient.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/ProtobufHelper.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {
// Protobuf bytes fields arrive as std::string; copying by range keeps zero bytes, and the result
// outlives the decoded message, which dies when the handler returns.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
}  // namespace

BattleClient::BattleClient(std::string hostname, int32_t hostport) : PlainClient(std::move(hostname), hostport) {}

void BattleClient::initProtocols() {
  YARV_HOTFIX_VOID("BattleClient.initProtocols", this);
  ClientBase::initProtocols();
  using P = BSS2CProtocol;
  // The table is the only link between a reply id and its handler here, so a new reply needs a row
  // as well as a method. The ids are the BSS2C ones; requests use BSC2SProtocol, and the two enums
  // must not be mixed.
  fillProtocols<P>({
      {P::BSS2C_Ping, &BattleClient::onPing},
      {P::BSS2C_Login, &BattleClient::onLogin},
      {P::BSS2C_Relogin, &BattleClient::onReLogin},
      {P::BSS2C_GameLoading, &BattleClient::onGameLoading},
      {P::BSS2C_GameLoaded, &BattleClient::onGameLoaded},
      {P::BSS2C_GameStart, &BattleClient::onGameStart},
      {P::BSS2C_GameSyn, &BattleClient::onGameSyn},
      {P::BSS2C_GameExit, &BattleClient::onGameExit},
      {P::BSS2C_GameOver, &BattleClient::onGameOver},
      {P::BSS2C_ReqFrame, &BattleClient::onReqFrame},
      {P::BSS2C_RoundStart, &BattleClient::onRoundStart},
      {P::BSS2C_RoundEnd, &BattleClient::onRoundEnd},
      {P::BSS2C_RoundData, &BattleClient::onRoundData},
      {P::BSS2C_UpdatePlayerState, &BattleClient::onUpdatePlayerState},
      {P::BSS2C_GetRoundData, &BattleClient::onGetRoundData},
      {P::BSS2C_RoundStatus, &BattleClient::onRoundStatus},
  });
}

void BattleClient::InvokeProto(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.InvokeProto", this, packet);
  dispatch(packet);
}

bool BattleClient::SendDataToServer(BSC2SProtocol protocol, const std::vector<uint8_t>* data) {
  YARV_HOTFIX("BattleClient.SendDataToServer", this, protocol);
  return sendPacket(protocol, data);
}

bool BattleClient::login(const std::string& uuid, int32_t gameIndex) {
  YARV_HOTFIX("BattleClient.login", this, uuid, gameIndex);
  pb::BSC2SLogin m;
  m.set_uuid(uuid);
  return sendMessage(BSC2SProtocol::BSC2S_Login, m);
}

bool BattleClient::relogin(const std::string& uuid) {
  YARV_HOTFIX("BattleClient.relogin", this, uuid);
  pb::BSC2SReLogin m;
  m.set_uuid(uuid);
  return sendMessage(BSC2SProtocol::BSC2S_Relogin, m);
}

bool BattleClient::gameloading() {
  YARV_HOTFIX("BattleClient.gameloading", this);
  return sendMessage(BSC2SProtocol::BSC2S_GameLoading, pb::BSC2SGameLoading());
}

bool BattleClient::gameLoaded() {
  YARV_HOTFIX("BattleClient.gameLoaded", this);
  return sendMessage(BSC2SProtocol::BSC2S_GameLoaded, pb::BSC2SGameLoaded());
}

bool BattleClient::gameSyn(int64_t frame_id, const std::vector<uint8_t>& data) {
  YARV_HOTFIX("BattleClient.gameSyn", this, frame_id, data);
  pb::BSC2SGameSyn m;
  m.set_frame_id(frame_id);
  // The payload is opaque here: it is copied byte for byte into the protobuf field, zeros
  // included, and Bytes does the reverse when frames come back in onGameSyn.
  m.set_data(std::string(data.begin(), data.end()));
  return sendMessage(BSC2SProtocol::BSC2S_GameSyn, m);
}

bool BattleClient::exitGame(int32_t type) {
  YARV_HOTFIX("BattleClient.exitGame", this, type);
  pb::BSC2SGameExit m;
  m.set_type(type);
  return sendMessage(BSC2SProtocol::BSC2S_GameExit, m);
}

// ShowWaitPop runs before the message is built and sent, so the window is already up if the send
// returns false; nothing in this method takes it down again. An empty list still sends a message,
// one without results.
bool BattleClient::gameover(const std::vector<BattleGame::BattleResultInfo>& resultinfo) {
  YARV_HOTFIX("BattleClient.gameover", this);
  // Calling an empty std::function throws, so an owner that sets no window must be skipped here.
  if (ShowWaitPop) ShowWaitPop();
  pb::BSC2SGameOver m;
  for (const auto& r : resultinfo) {
    auto* e = m.add_result_info();
    e->set_player_uuid(r.PlayerUUID);
    e->set_result(r.Result);
  }
  return sendMessage(BSC2SProtocol::BSC2S_GameOver, m);
}

// The two ends go out as given, with no check of their order. The frames come back in onReqFrame
// as one list.
bool BattleClient::reqFrame(int64_t frame_id, int64_t frame_id_end) {
  YARV_HOTFIX("BattleClient.reqFrame", this, frame_id, frame_id_end);
  pb::BSC2SReqFrame m;
  m.set_frame_id(frame_id);
  m.set_frame_id_end(frame_id_end);
  return sendMessage(BSC2SProtocol::BSC2S_ReqFrame, m);
}

bool BattleClient::roundData(int32_t round, const std::string& uuid, const std::vector<uint8_t>& data) {
  YARV_HOTFIX("BattleClient.roundData", this, round, uuid, data);
  pb::BSC2SRoundData m;
  m.set_round(round);
  m.set_playeruuid(uuid);
  m.set_data(std::string(data.begin(), data.end()));
  return sendMessage(BSC2SProtocol::BSC2S_RoundData, m);
}

bool BattleClient::getRoundData() {
  YARV_HOTFIX("BattleClient.getRoundData", this);
  return sendMessage(BSC2SProtocol::BSC2S_GetRoundData, pb::BSC2SGetRoundData());
}

bool BattleClient::roundEnd(int32_t round) {
  YARV_HOTFIX("BattleClient.roundEnd", this, round);
  pb::BSC2SRoundEnd m;
  m.set_round(round);
  return sendMessage(BSC2SProtocol::BSC2S_RoundEnd, m);
}

bool BattleClient::roundStart(int32_t round) {
  YARV_HOTFIX("BattleClient.roundStart", this, round);
  return false;
}

void BattleClient::answerPing() {
  YARV_HOTFIX_VOID("BattleClient.answerPing", this);
  // Set before the send, so the ping time is renewed even when the answer cannot go out.
  mPingTime = Now();
  const std::vector<uint8_t> empty;
  // A ping read before the link dropped has no link to answer on: the reconnect follows.
  if (!SendDataToServer(BSC2SProtocol::BSC2S_Ping, &empty) && mClient->Connected())
    LogUtils::LogError("BattleClient: the ping answer was not sent");
}

void BattleClient::onPing(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onPing", this, packet);
  answerPing();
}

void BattleClient::onLogin(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onLogin", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CLogin>(packet, MessageOffset);
  if (!m) return;
  // Listeners hear any result, refusals included, before the ping answer goes out. Only result 0
  // is answered: with result 3, say, OnLogin is raised and no ping is sent.
  OnLogin.Invoke(m->result(), std::string(m->uuid()));
  if (m->result() == 0) answerPing();
}

void BattleClient::onReLogin(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onReLogin", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CReLogin>(packet, MessageOffset);
  if (!m) return;
  OnReLogin.Invoke(m->result(), std::string(m->uuid()));
  if (m->result() == 0) answerPing();
}

void BattleClient::onGameLoading(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onGameLoading", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CGameLoading>(packet, MessageOffset);
  if (!m) return;
  // Create returns null for an unknown game type or a player entry that does not decode, and the
  // event is raised all the same, so listeners must check the pointer. LocalPlayerUUID has to be
  // set before this reply arrives, or a race keeps the server's player order.
  OnGameLoading.Invoke(BattleGame::GameInfo::Create(*m, LocalPlayerUUID));
}

void BattleClient::onGameLoaded(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onGameLoaded", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CGameLoaded>(packet, MessageOffset);
  if (m) OnGameLoaded.Invoke(std::string(m->uuid()));
}

void BattleClient::onGameStart(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onGameStart", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CGameStart>(packet, MessageOffset);
  if (m) OnGameStart.Invoke(m->frame_id());
}

void BattleClient::onGameSyn(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onGameSyn", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CGameSyn>(packet, MessageOffset);
  if (!m) return;
  std::vector<BattleGame::FrameInfo> frames;
  // The frame id stands once in the message and is copied into each entry: frame 120 with two
  // players gives two entries, both with Frame_ID 120.
  for (const auto& f : m->frame_infos()) frames.push_back({m->frame_id(), f.player_uuid(), Bytes(f.data())});
  // Raised for a frame without entries too, with an empty list, so listeners can still follow the
  // frame id.
  OnGameSyn.Invoke(m->frame_id(), frames);
}

void BattleClient::onGameExit(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onGameExit", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CGameExit>(packet, MessageOffset);
  if (m) OnGameExit.Invoke(std::string(m->player_uuid()), m->type());
}

void BattleClient::onGameOver(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onGameOver", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CGameOver>(packet, MessageOffset);
  if (!m) return;
  std::vector<BattleGame::BattleResultInfo> results;
  // emplace_back is needed: the constructor from the protobuf result is explicit, so push_back(r)
  // would not compile.
  for (const auto& r : m->result_infos()) results.emplace_back(r);
  OnGameOver.Invoke(m->game_type(), m->game_id(), std::string(m->battle_uuid()), results);
}

void BattleClient::onReqFrame(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onReqFrame", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CReqFrame>(packet, MessageOffset);
  if (!m) return;
  std::vector<BattleGame::FrameData> frames;
  // Here each frame carries its own id, unlike in onGameSyn, so the grouping by frame is kept and
  // the list stays in message order.
  for (const auto& f : m->frames()) frames.push_back(BattleGame::FrameData::From(f));
  OnReqFrame.Invoke(frames);
}

void BattleClient::onRoundStart(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onRoundStart", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CRoundStart>(packet, MessageOffset);
  if (m) OnRoundStart.Invoke(m->round());
}

void BattleClient::onRoundEnd(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onRoundEnd", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CRoundEnd>(packet, MessageOffset);
  if (m) OnRoundEnd.Invoke(m->round());
}

void BattleClient::onRoundData(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onRoundData", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CRoundData>(packet, MessageOffset);
  if (m) OnRoundData.Invoke(m->round(), std::string(m->playeruuid()), Bytes(m->data()));
}

void BattleClient::onUpdatePlayerState(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onUpdatePlayerState", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CUpdatePlayerState>(packet, MessageOffset);
  if (m) OnUpdatePlayerState.Invoke(std::string(m->playeruuid()), m->state(), m->connect());
}

void BattleClient::onGetRoundData(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onGetRoundData", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CGetRoundData>(packet, MessageOffset);
  // Two rounds are reported: the current one first, then the one the data belongs to. They are
  // separate fields and can differ, so the data must be filed under the second.
  if (m) OnGetRoundData.Invoke(m->cur_round(), m->data_round(), std::string(m->data_playeruuid()), Bytes(m->data()));
}

void BattleClient::onRoundStatus(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("BattleClient.onRoundStatus", this, packet);
  auto m = ProtobufHelper::DeSerialize<pb::BSS2CRoundStatus>(packet, MessageOffset);
  // left_time is passed on as received: no local clock is started here, so counting down is up to
  // the listener.
  if (m) OnRoundStatus.Invoke(m->cur_round(), std::string(m->playeruuid()), m->status(), m->left_time());
}

}  // namespace yarv
