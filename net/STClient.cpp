/*
 * Turns typed requests into packets for the survival-training server and raises the server's
 * replies as events. Going out, a request fills a protobuf message, sendMessage serializes it, and
 * SendDataToServer packs it behind its id and hands it to the socket. Coming in, InvokeProto looks
 * up the first byte in mProtocols and calls the handler, which parses the body and raises an
 * event, except for ping and logout. initProtocols must have filled that table before packets
 * arrive, since an id without an entry is ignored.
 */
#include "net/STClient.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/ProtobufHelper.h"

namespace yarv::SurvivalTraining {

namespace pb = gorun::protobuf;

namespace {
// The Part's failure channel for requests: standard output, not the log.
void WriteOut(std::string_view what, const char* error) {
  // A string_view need not end in a null character, so its length goes along as the precision,
  // which printf takes as an int.
  std::fprintf(stdout, "STClient.%.*s: %s\n", static_cast<int>(what.size()), what.data(), error);
  std::fflush(stdout);
}

// Parses the bytes from MessageOffset on as an M; an empty result tells the calling handler to
// raise nothing.
template <class M>
std::optional<M> ParseBody(std::span<const uint8_t> packet, std::string_view handler) {
  auto m = ProtobufHelper::DeSerialize<M>(packet, STClient::MessageOffset);
  if (!m)
    LogUtils::LogError("STClient", std::string(handler) + ": packet " + std::to_string(packet.empty() ? -1 : packet[0]) +
                                       " has a body that does not parse; dropped");
  return m;
}
}  // namespace

STClient::STClient(std::string hostname, int32_t hostport) : ClientBase(std::move(hostname), hostport) {}

void STClient::initProtocols() {
  YARV_HOTFIX_VOID("STClient.initProtocols", this);
  ClientBase::initProtocols();
  // Wraps a member function in a callable that holds this pointer, so the table entries work only
  // while the client stays alive at the same address.
  auto bind = [this](void (STClient::*h)(std::span<const uint8_t>)) {
    return [this, h](std::span<const uint8_t> bytes) { (this->*h)(bytes); };
  };
  // Clearing first means a repeated call rebuilds the same table instead of keeping stale entries.
  mProtocols.clear();
  mProtocols[static_cast<int32_t>(STS2CProtocol::S2C_Ping)] = bind(&STClient::onPing);
  mProtocols[static_cast<int32_t>(STS2CProtocol::S2C_Login)] = bind(&STClient::onLoginSTServer);
  mProtocols[static_cast<int32_t>(STS2CProtocol::S2C_Logout)] = bind(&STClient::onLogOutSTServer);
// Each row of the reply list becomes one table entry here. The same rows declare the events in the
// header and define the handler bodies below, so one new row adds all three.
#define YARV_ST_REPLY(id, handler, event, delegate, message) \
  mProtocols[static_cast<int32_t>(STS2CProtocol::id)] = bind(&STClient::handler);
#include "net/STClientReplies.inc"
#undef YARV_ST_REPLY
}

void STClient::InvokeProto(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("STClient.InvokeProto", this, packet);
  // This must come before packet[0] is read. A packet of exactly two bytes passes and gives its
  // handler an empty body, which is a valid encoding of a protobuf message without required
  // fields.
  if (packet.size() < MessageOffset) {
    LogUtils::LogErrorFormat("STClient: a packet of {0} byte(s) has no id and body; dropped",
                             static_cast<uint64_t>(packet.size()));
    return;
  }
  auto it = mProtocols.find(packet[0]);
  if (it == mProtocols.end()) return;
  // Counted before the handler runs, so a packet whose body then fails to parse is included; an
  // ignored id is not.
  ++mDispatched[packet[0]];
  it->second(packet);
}

bool STClient::SendDataToServer(STC2SProtocol protocol, const std::vector<uint8_t>* data) {
  YARV_HOTFIX("STClient.SendDataToServer", this, protocol);
  if (!data) return false;
  // The id travels in one byte, so a protocol value has to fit in 0 to 255.
  const auto packet = pack(static_cast<uint8_t>(protocol), *data, 0);
  if (packet.empty()) return false;
  return mClient->sendData(packet);
}

// The last step of the requests. A standard exception while serializing or sending becomes a line
// on standard output and false, whereas a plain false from SendDataToServer is returned without
// such a line.
template <class M>
bool STClient::sendMessage(STC2SProtocol protocol, const M& message, std::string_view what) {
  try {
    auto body = ProtobufHelper::Serialize(message);
    // This tests the optional, not the length: a message with no fields set may serialize to zero
    // bytes and is still sent. The throw routes a failed serialization through the catch below.
    if (!body) throw std::runtime_error("the message could not be serialized");
    return SendDataToServer(protocol, &*body);
  } catch (const std::exception& e) {
    WriteOut(what, e.what());
    return false;
  }
}

namespace {
// Copies a caller's list into a repeated protobuf field. An empty list adds nothing and is
// accepted; a null one throws, so callers run this inside their own try, because the message is
// built before sendMessage's try begins.
template <class List, class T>
void AddAll(List* field, const std::vector<T>* from, const char* name) {
  if (!from) throw std::invalid_argument(std::string("no ") + name + " list");
  for (const auto& v : *from) *field->Add() = v;
}
}  // namespace

bool STClient::ping() {
  YARV_HOTFIX("STClient.ping", this);
  return sendMessage(STC2SProtocol::C2S_Ping, pb::SurvivalC2SPing(), "ping");
}

// True says only that the request was queued; the server's verdict arrives later through
// OnSTLogin.
bool STClient::loginST(const std::string& uuid, int32_t serverID) {
  YARV_HOTFIX("STClient.loginST", this, uuid, serverID);
  pb::SurvivalC2SLogin m;
  m.set_uuid(uuid);
  m.set_serverid(serverID);
  return sendMessage(STC2SProtocol::C2S_Login, m, "loginST");
}

// The reply to this raises no event, so the return value is all a caller learns.
bool STClient::loginoutST() {
  YARV_HOTFIX("STClient.loginoutST", this);
  return sendMessage(STC2SProtocol::C2S_Logout, pb::SurvivalC2SLogout(), "loginoutST");
}

bool STClient::GetPlayerData() {
  YARV_HOTFIX("STClient.GetPlayerData", this);
  return sendMessage(STC2SProtocol::C2S_GetPlayer, pb::SurvivalC2SGetPlayer(), "GetPlayerData");
}

bool STClient::GetCardsData() {
  YARV_HOTFIX("STClient.GetCardsData", this);
  return sendMessage(STC2SProtocol::C2S_GetCards, pb::SurvivalC2SGetCards(), "GetCardsData");
}

bool STClient::GetBagData() {
  YARV_HOTFIX("STClient.GetBagData", this);
  return sendMessage(STC2SProtocol::C2S_GetBag, pb::SurvivalC2SGetBag(), "GetBagData");
}

bool STClient::SendUseItem(int32_t index, int32_t count) {
  YARV_HOTFIX("STClient.SendUseItem", this, index, count);
  pb::SurvivalC2SUseItem m;
  m.set_index(index);
  m.set_count(count);
  return sendMessage(STC2SProtocol::C2S_UseItem, m, "SendUseItem");
}

bool STClient::SendDelItem(int32_t index) {
  YARV_HOTFIX("STClient.SendDelItem", this, index);
  pb::SurvivalC2SDelItem m;
  m.set_index(index);
  return sendMessage(STC2SProtocol::C2S_DelItem, m, "SendDelItem");
}

bool STClient::SendEquipItem(int32_t pos, int32_t index) {
  YARV_HOTFIX("STClient.SendEquipItem", this, pos, index);
  pb::SurvivalC2SEquip m;
  m.set_pos(pos);
  m.set_index(index);
  return sendMessage(STC2SProtocol::C2S_Equip, m, "SendEquipItem");
}

bool STClient::SendSetTeam(const std::vector<int32_t>* indexs) {
  YARV_HOTFIX("STClient.SendSetTeam", this);
  // With a null list this prints "STClient.SendSetTeam: no card index list" and nothing is sent.
  try {
    pb::S_Team m;
    AddAll(m.mutable_indexs(), indexs, "card index");
    return sendMessage(STC2SProtocol::C2S_SetTeam, m, "SendSetTeam");
  } catch (const std::exception& e) {
    WriteOut("SendSetTeam", e.what());
    return false;
  }
}

// A move goes out as the open request for the target grid, so look for C2S_Open when tracing it.
bool STClient::SendMove(int32_t gridID) {
  YARV_HOTFIX("STClient.SendMove", this, gridID);
  pb::SurvivalC2SOpen m;
  m.set_grid_id(gridID);
  return sendMessage(STC2SProtocol::C2S_Open, m, "SendMove");
}

bool STClient::SendSelectEvent(int32_t gridID, int32_t selectEventID) {
  YARV_HOTFIX("STClient.SendSelectEvent", this, gridID, selectEventID);
  pb::SurvivalC2SSelectEvent m;
  m.set_grid_id(gridID);
  m.set_select_event_id(selectEventID);
  return sendMessage(STC2SProtocol::C2S_Selection, m, "SendSelectEvent");
}

bool STClient::SendEnterNextFloor(int32_t gridID, int32_t eventID) {
  YARV_HOTFIX("STClient.SendEnterNextFloor", this, gridID, eventID);
  pb::SurvivalC2SEnterNextFloor m;
  m.set_grid_id(gridID);
  return sendMessage(STC2SProtocol::C2S_EnterNextFloor, m, "SendEnterNextFloor");
}

bool STClient::SendBattleStart(int32_t gridID, const std::vector<int32_t>* indexs) {
  YARV_HOTFIX("STClient.SendBattleStart", this, gridID);
  try {
    pb::SurvivalC2SStartBattle m;
    m.set_grid_id(gridID);
    AddAll(m.mutable_indexs(), indexs, "card index");
    return sendMessage(STC2SProtocol::C2S_StartBattle, m, "SendBattleStart");
  } catch (const std::exception& e) {
    WriteOut("SendBattleStart", e.what());
    return false;
  }
}

bool STClient::SendBattleFinish(int32_t battleResult, int32_t gridID, int32_t dungeonID,
                                const std::vector<pb::S_CardInfoForBattle>* aCards,
                                const std::vector<pb::S_CardInfoForBattle>* bCards) {
  YARV_HOTFIX("STClient.SendBattleFinish", this, battleResult, gridID, dungeonID);
  try {
    pb::SurvivalC2SFinishBattle m;
    m.set_battle_result(battleResult);
    m.set_grid_id(gridID);
    m.set_dungeon_id(dungeonID);
    // Both lists must be present, though either may be empty. If the second is null, the
    // half-filled message is discarded and nothing reaches the socket.
    AddAll(m.mutable_a_cards(), aCards, "own card");
    AddAll(m.mutable_b_cards(), bCards, "enemy card");
    return sendMessage(STC2SProtocol::C2S_FinishBattle, m, "SendBattleFinish");
  } catch (const std::exception& e) {
    WriteOut("SendBattleFinish", e.what());
    return false;
  }
}

bool STClient::SendGetChestReward(int32_t gridID) {
  YARV_HOTFIX("STClient.SendGetChestReward", this, gridID);
  pb::SurvivalC2SGetChestAward m;
  m.set_grid_id(gridID);
  return sendMessage(STC2SProtocol::C2S_GetChestAward, m, "SendGetChestReward");
}

bool STClient::SendCloseShop(int32_t gridID) {
  YARV_HOTFIX("STClient.SendCloseShop", this, gridID);
  pb::SurvivalC2SCloseShop m;
  m.set_grid_id(gridID);
  return sendMessage(STC2SProtocol::C2S_CloseShop, m, "SendCloseShop");
}

bool STClient::SendCardOpInfo(int32_t opType, const std::vector<int32_t>* indexs) {
  YARV_HOTFIX("STClient.SendCardOpInfo", this, opType);
  try {
    pb::SurvivalC2SCardOpInfo m;
    m.set_optype(opType);
    AddAll(m.mutable_indexs(), indexs, "card index");
    return sendMessage(STC2SProtocol::C2S_CommitCardOpInfo, m, "SendCardOpInfo");
  } catch (const std::exception& e) {
    WriteOut("SendCardOpInfo", e.what());
    return false;
  }
}

bool STClient::SendCommitChoiceRewardInfo(const std::vector<pb::S_RewardInfo>* rewards) {
  YARV_HOTFIX("STClient.SendCommitChoiceRewardInfo", this);
  try {
    pb::SurvivalC2SChoiceRewardInfo m;
    AddAll(m.mutable_rewards(), rewards, "reward");
    return sendMessage(STC2SProtocol::C2S_CommitChoiceRewardInfo, m, "SendCommitChoiceRewardInfo");
  } catch (const std::exception& e) {
    WriteOut("SendCommitChoiceRewardInfo", e.what());
    return false;
  }
}

bool STClient::SendEnterEvent(int32_t gridID) {
  YARV_HOTFIX("STClient.SendEnterEvent", this, gridID);
  pb::SurvivalC2SEnterEvent m;
  m.set_grid_id(gridID);
  return sendMessage(STC2SProtocol::C2S_EnterEvent, m, "SendEnterEvent");
}

// The body is not parsed, so a ping counts whatever follows its id.
void STClient::onPing(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("STClient.onPing", this, packet);
  try {
    // The time is stamped before the answer goes out, so it records the server's ping even when
    // the reply cannot be sent.
    mPingTime = Now();
    (void)ping();
  } catch (const std::exception& e) {
    WriteOut("onPing", e.what());
  }
}

void STClient::onLoginSTServer(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("STClient.onLoginSTServer", this, packet);
  if (auto m = ParseBody<pb::SurvivalS2CLogin>(packet, "onLoginSTServer")) OnSTLogin.Invoke(m->result());
}

// Parsing here serves only to log a malformed body; the parsed message is discarded.
void STClient::onLogOutSTServer(std::span<const uint8_t> packet) {
  YARV_HOTFIX_VOID("STClient.onLogOutSTServer", this, packet);
  (void)ParseBody<pb::SurvivalS2CLogout>(packet, "onLogOutSTServer");
}

// Defines one handler per reply row. The event receives a reference to the local message, which is
// destroyed when the handler returns, so a subscriber that needs the data later must copy it.
#define YARV_ST_REPLY(id, handler, event, delegate, message)                      \
  void STClient::handler(std::span<const uint8_t> packet) {                      \
    YARV_HOTFIX_VOID("STClient." #handler, this, packet);                         \
    if (auto m = ParseBody<pb::message>(packet, #handler)) event.Invoke(*m);      \
  }
#include "net/STClientReplies.inc"
#undef YARV_ST_REPLY

}  // namespace yarv::SurvivalTraining
