/*
 * Sends the team-room requests of the game-server client and turns the replies into events. Each
 * request method fills one protobuf message and returns what sendDataToLogic returns, which says
 * nothing of the server's answer. That answer arrives later as a message of its own: the table at
 * the end maps its S2C id to a handler, which decodes it and raises an event in the
 * TeamDungeonClientEvents of the receiving client. Requests and replies share no state here, so a
 * handler cannot tell which call it answers.
 */
#include "modes/TeamDungeonClient.h"

#include "core/HotFix.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/FeatureReplies.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getDungeonTeams(int32_t gameId) {
  YARV_HOTFIX("Client.getDungeonTeams", this, gameId);
  pb::GSC2SGetTeams request;
  request.set_game_id(gameId);
  return sendDataToLogic(C2SProtocol::C2S_GetTeams, request);
}

// The levels and the permission go out as given; nothing here orders, clamps or checks them. The
// room's index comes back through onCreateATeam, beside the result.
bool Client::creatATeam(int32_t gameId, int32_t lowerLevel, int32_t highLevel, int32_t permission) {
  YARV_HOTFIX("Client.creatATeam", this, gameId, lowerLevel, highLevel, permission);
  pb::GSC2SCreateTeam request;
  request.set_game_id(gameId);
  request.set_lower_level(lowerLevel);
  request.set_high_level(highLevel);
  request.set_permission(permission);
  return sendDataToLogic(C2SProtocol::C2S_CreateTeam, request);
}

// Takes the same four arguments as creatATeam, but gameId reaches only the YARV_HOTFIX line, so
// its value makes no difference to the message.
bool Client::setTeamConditions(int32_t gameId, int32_t lowerLevel, int32_t highLevel, int32_t permission) {
  YARV_HOTFIX("Client.setTeamConditions", this, gameId, lowerLevel, highLevel, permission);
  pb::GSC2SSetTeamConditions request;  // the game id is not sent
  request.set_lower_level(lowerLevel);
  request.set_high_level(highLevel);
  request.set_permission(permission);
  return sendDataToLogic(C2SProtocol::C2S_SetTeamConditions, request);
}

// The room index comes before the game id, while the other requests that take a game id have it
// first. Both are int32_t, so swapped arguments would compile without a word.
bool Client::joinTeam(int32_t index, int32_t gameId) {
  YARV_HOTFIX("Client.joinTeam", this, index, gameId);
  pb::GSC2SJoinTeam request;
  request.set_index(index);
  request.set_game_id(gameId);
  return sendDataToLogic(C2SProtocol::C2S_JoinTeam, request);
}

// The message has no content; its protocol id is the whole request. The reply carries a reason
// beside the result, unlike the one to dissolveTeam, and so has a handler of its own.
bool Client::exitTeam() {
  YARV_HOTFIX("Client.exitTeam", this);
  return sendDataToLogic(C2SProtocol::C2S_ExitTeam, pb::GSC2SExitTeam());
}

bool Client::dissolveTeam() {
  YARV_HOTFIX("Client.dissolveTeam", this);
  return sendDataToLogic(C2SProtocol::C2S_DissolveTeam, pb::GSC2SDissolveTeam());
}

bool Client::setReadyState(int32_t state) {
  YARV_HOTFIX("Client.setReadyState", this, state);
  pb::GSC2SSetReadyState request;
  request.set_state(state);
  return sendDataToLogic(C2SProtocol::C2S_SetReadyState, request);
}

bool Client::getTeamInfo() {
  YARV_HOTFIX("Client.getTeamInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetTeamInfo, pb::GSC2SGetTeamInfo());
}

bool Client::startTeamGame() {
  YARV_HOTFIX("Client.startTeamGame", this);
  return sendDataToLogic(C2SProtocol::C2S_StartTeamGame, pb::GSC2SStartTeamGame());
}

bool Client::kickoutTeamPlayer(const std::string& uuid) {
  YARV_HOTFIX("Client.kickoutTeamPlayer", this, uuid);
  pb::GSC2SKickOutTeamPlayer request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_KickOutTeamPlayer, request);
}

// No row in the table below belongs to this request, nor to TeamGameExchange or setTeamSuggest:
// the returned bool is all a caller learns from this code.
bool Client::sendHelpToAnotherPlayer(const std::string& uuid, const std::vector<uint8_t>& content) {
  YARV_HOTFIX("Client.sendHelpToAnotherPlayer", this, uuid, content);
  pb::GSC2SSendHelpInfoToOtherPlayer request;
  request.set_dest_uuid(uuid);
  // The iterator pair sets the length, so zero bytes inside the content survive: {0x41, 0x00,
  // 0x42} becomes a string of three bytes. An empty vector gives an empty string.
  request.set_content(std::string(content.begin(), content.end()));
  return sendDataToLogic(C2SProtocol::C2S_SendHelpInfoToOtherPlayer, request);
}

bool Client::TeamGameExchange(int32_t srcPos, int32_t dstPos) {
  YARV_HOTFIX("Client.TeamGameExchange", this, srcPos, dstPos);
  pb::GSC2STeamGameExchange request;
  request.set_src_pos(srcPos);
  request.set_dst_pos(dstPos);
  return sendDataToLogic(C2SProtocol::C2S_TeamGameExchange, request);
}

// Goes out under the id C2S_SelectTeamCard, while OnSetTeamCards is raised from S2C_SetTeamCards;
// the two names differ, so a search for one does not find the other.
bool Client::setTeamCards(const std::vector<std::string>& cards) {
  YARV_HOTFIX("Client.setTeamCards", this, cards);
  pb::GSC2SSelectTeamCard request;
  // Order and duplicates are kept, and an empty list still sends a message, with no cards in it.
  for (const auto& uuid : cards) request.add_cards(uuid);
  return sendDataToLogic(C2SProtocol::C2S_SelectTeamCard, request);
}

bool Client::setTeamSuggest(const std::string& cards, const std::string& destPlayerUuid, bool set) {
  YARV_HOTFIX("Client.setTeamSuggest", this, cards, destPlayerUuid, set);
  pb::GSC2SSuggestTeamCard request;
  request.set_cards(cards);
  request.set_dest_player_uuid(destPlayerUuid);
  request.set_b_set(set);
  return sendDataToLogic(C2SProtocol::C2S_SuggestTeamCard, request);
}

bool Client::SendTeamBattleResult(int32_t gameId, int32_t battleResult) {
  YARV_HOTFIX("Client.SendTeamBattleResult", this, gameId, battleResult);
  pb::GSC2SFinishTeamGame request;
  request.set_game_id(gameId);
  request.set_battle_result(battleResult);
  return sendDataToLogic(C2SProtocol::C2S_FinishTeamGame, request);
}

namespace {

// A reply that carries only a result code, raised on `member`.
template <class M, engine::Event<int32_t> TeamDungeonClientEvents::*Member>
void OnResult(Client& client, std::span<const uint8_t> message) {
  // The message type and the event are template arguments, so each pair yields a plain function
  // whose address fits the table. M needs nothing but a result() that converts to int32_t.
  auto reply = ReadReply<M>(message);
  auto& event = TeamDungeonEvents(client).*Member;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result());
}

void onGetDungeonTeams(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetTeams>(message);
  auto& event = TeamDungeonEvents(client).OnGetDungeonTeams;
  // The reply is tested first because everything below dereferences it. With no subscriber the
  // rooms are not built at all.
  if (!reply || event.Empty()) return;
  TeamDungeonClientEvents::Teams teams;
  teams.reserve(static_cast<size_t>(reply->teams_size()));
  // Built from the room record alone. The reward and maximum times belong to the whole list here
  // and travel as arguments of the event; onGetTeamInfo passes them into the room instead.
  for (const auto& info : reply->teams()) teams.push_back(std::make_shared<ClientCore::MultipleTeam>(info));
  // The list is a local handed over by reference and ends with this call. A subscriber that needs
  // it later has to copy the vector; the copied shared pointers then keep the rooms alive.
  event.Invoke(reply->game_id(), teams, reply->reward_times(), reply->max_times());
}

void onCreateATeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCreateTeam>(message);
  auto& event = TeamDungeonEvents(client).OnCreatATeam;
  if (!reply || event.Empty()) return;
  // The index is passed on whatever the result says, so a subscriber has to look at the result
  // before using it.
  event.Invoke(reply->result(), reply->index());
}

void onExitTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CExitTeam>(message);
  auto& event = TeamDungeonEvents(client).OnExitTeam;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->reason());
}

void onGetTeamInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetTeamInfo>(message);
  auto& event = TeamDungeonEvents(client).OnGetTeamInfo;
  if (!reply || event.Empty()) return;
  event.Invoke(std::make_shared<ClientCore::MultipleTeam>(reply->teaminfo(), reply->reward_times(), reply->max_times()));
}

void onStartTeamGame(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CStartTeamGame>(message);
  auto& event = TeamDungeonEvents(client).OnStartTeamGame;
  if (!reply || event.Empty()) return;
  // Copies the records out of the reply whatever the result is; a reply without cards gives an
  // empty vector, and the event is still raised.
  const TeamDungeonClientEvents::Cards cards(reply->card_infos().begin(), reply->card_infos().end());
  event.Invoke(reply->result(), cards);
}

void onFinishTeamGame(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CFinishTeamGame>(message);
  auto& event = TeamDungeonEvents(client).OnFinishTeamGame;
  if (!reply || event.Empty()) return;
  std::vector<Reward> rewards;
  rewards.reserve(static_cast<size_t>(reply->rewards_size()));
  // One Reward per entry, with no merging: two entries of type 1 with values 50 and 30 stay two
  // rewards, not one of 80.
  for (const auto& info : reply->rewards()) rewards.emplace_back(info.type(), info.value());
  // Battle result first, then game id: the reverse of SendTeamBattleResult. Both are int32_t, so
  // the compiler would not notice a swap.
  event.Invoke(reply->battle_result(), reply->game_id(), rewards);
}

using E = TeamDungeonClientEvents;

// The lambda runs while this variable is initialised, and its value is never read, hence
// maybe_unused. RegisterFeatureReply therefore has to work during static initialisation, whatever
// order the other source files are initialised in.
[[maybe_unused]] const bool kTeamDungeonClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetTeams, &onGetDungeonTeams);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CreateTeam, &onCreateATeam);
  // Rows whose event takes the result alone use OnResult. A reply that has to deliver more, as the
  // create reply does with its index, needs a handler of its own.
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetTeamConditions, &OnResult<pb::GSS2CSetTeamConditions, &E::OnSetTeamConditions>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_JoinTeam, &OnResult<pb::GSS2CJoinTeam, &E::OnJoinTeam>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ExitTeam, &onExitTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_DissolveTeam, &OnResult<pb::GSS2CDissolveTeam, &E::OnDissolveTeam>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetTeamCards, &OnResult<pb::GSS2CSetTeamCards, &E::OnSetTeamCards>);
  // Its message has the set-cards reply's form: the result alone is read.
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetReadyState, &OnResult<pb::GSS2CSetTeamCards, &E::OnSetReadyState>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetTeamInfo, &onGetTeamInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_StartTeamGame, &onStartTeamGame);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FinishTeamGame, &onFinishTeamGame);
  Client::RegisterFeatureReply(S2CProtocol::S2C_KickOutTeamPlayer,
                               &OnResult<pb::GSS2CKickOutTeamPlayer, &E::OnKickOutTeamPlayer>);
  return true;
}();

}  // namespace

}  // namespace yarv
