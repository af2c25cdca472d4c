/*
 * Sends the search map's requests and turns the server's replies into events on the client. A
 * request method fills one protobuf message and hands it to sendDataToLogic, whose bool it
 * returns. The reply comes back later through a handler in the unnamed namespace, found by its
 * S2CProtocol id, which decodes the bytes and raises the matching event in SurveyClientEvents.
 * Nothing here ties a reply to the request that caused it; callers do that by adding a wait after
 * a successful send. The handler rows are installed by a static initializer at the end.
 */
#include "modes/SurveyClient.h"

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

// The request has no fields to fill, so a default message is sent; the temporary lives until the
// call returns. SurveyService adds its wait only when this returns true, so the bool must stay an
// honest answer to whether the request went out.
bool Client::getSearchInfo() {
  YARV_HOTFIX("Client.getSearchInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetSearchInfo, pb::GSC2SGetSearchInfo());
}

// The trailing o in the name recurs in the hot-fix string, in the event OnGetUnlockStrongholdo and
// in the name scripts subscribe to. Those strings are not checked by the compiler, so a rename has
// to change them together.
bool Client::getUnlockStrongholdo(int32_t strongholdId) {
  YARV_HOTFIX("Client.getUnlockStrongholdo", this, strongholdId);
  pb::GSC2SUnlockStronghold request;
  request.set_stronghold_id(strongholdId);
  return sendDataToLogic(C2SProtocol::C2S_UnlockStronghold, request);
}

bool Client::getStrongholdInfo(int32_t strongholdId) {
  YARV_HOTFIX("Client.getStrongholdInfo", this, strongholdId);
  pb::GSC2SGetStrongholdInfo request;
  request.set_stronghold_id(strongholdId);
  return sendDataToLogic(C2SProtocol::C2S_GetStrongholdInfo, request);
}

// Cards go out in the order given, with duplicates kept: {7, 0, 7} becomes three card_lists
// entries. An empty vector sends the id with an empty list. The answer raises
// OnSetStrongholdGorunTeam, which has no wait in SurveyClientEvents.
bool Client::setStrongholdGorunTeam(int32_t strongholdId, const std::vector<int32_t>& cards) {
  YARV_HOTFIX("Client.setStrongholdGorunTeam", this, strongholdId, cards);
  pb::GSC2SSetStrongholdGorunTeam request;
  request.set_stronghold_id(strongholdId);
  request.clear_card_lists();
  for (int32_t card : cards) request.add_card_lists(card);
  return sendDataToLogic(C2SProtocol::C2S_SetStrongholdGorunTeam, request);
}

bool Client::receiveStronghold(int32_t strongholdId) {
  YARV_HOTFIX("Client.receiveStronghold", this, strongholdId);
  pb::GSC2SReceiveStronghold request;
  request.set_stronghold_id(strongholdId);
  return sendDataToLogic(C2SProtocol::C2S_ReceiveStronghold, request);
}

bool Client::startAttackStronghold(int32_t strongholdId) {
  YARV_HOTFIX("Client.startAttackStronghold", this, strongholdId);
  pb::GSC2SStartAttackStronghold request;
  request.set_stronghold_id(strongholdId);  // card_lists stays empty
  return sendDataToLogic(C2SProtocol::C2S_StartAttackStronghold, request);
}

// The result is forwarded as it comes. SurveyService raises negative values to 0 before calling,
// so -1 from a fight arrives here as 0, and 1 stands for a win.
bool Client::finishAttackStronghold(int32_t strongholdId, int32_t result) {
  YARV_HOTFIX("Client.finishAttackStronghold", this, strongholdId, result);
  pb::GSC2SFinishAttackStronghold request;
  request.set_stronghold_id(strongholdId);
  request.set_result(result);
  return sendDataToLogic(C2SProtocol::C2S_FinishAttackStronghold, request);
}

bool Client::getSearchLogs() {
  YARV_HOTFIX("Client.getSearchLogs", this);
  return sendDataToLogic(C2SProtocol::C2S_GetSearchLogs, pb::GSC2SGetSearchLogs());
}

bool Client::getSearchAllStrongholdGorunTeam() {
  YARV_HOTFIX("Client.getSearchAllStrongholdGorunTeam", this);
  return sendDataToLogic(C2SProtocol::C2S_GetSearchAllStrongholdGorunTeam, pb::GSC2SGetSearchAllStrongholdGorunTeam());
}

// Despite its name this asks the server to unlock the fog, so calling it is not a mere query.
bool Client::getSearchUnlockFog(int32_t fogId) {
  YARV_HOTFIX("Client.getSearchUnlockFog", this, fogId);
  pb::GSC2SSearchUnlockFog request;
  request.set_fog_id(fogId);
  return sendDataToLogic(C2SProtocol::C2S_SearchUnlockFog, request);
}

// Reports the outcome of an event point. After a won fight SurveyService passes 1; for other event
// points it passes on whatever result came with the notification.
bool Client::getSearchCompleteEventPoint(int32_t eventPointId, int32_t result) {
  YARV_HOTFIX("Client.getSearchCompleteEventPoint", this, eventPointId, result);
  pb::GSC2SSearchCompleteEventPoint request;
  request.set_event_point_id(eventPointId);
  request.set_result(result);
  return sendDataToLogic(C2SProtocol::C2S_SearchCompleteEventPoint, request);
}

bool Client::getSearchGetOccupiedTimeInfos() {
  YARV_HOTFIX("Client.getSearchGetOccupiedTimeInfos", this);
  return sendDataToLogic(C2SProtocol::C2S_SearchGetOccupiedTimeInfos, pb::GSC2SSearchGetOccupiedTimeInfos());
}

bool Client::getSearchGetOccupiedTimeReward(int32_t rewardId) {
  YARV_HOTFIX("Client.getSearchGetOccupiedTimeReward", this, rewardId);
  pb::GSC2SSearchGetOccupiedTimeReward request;
  request.set_reward_id(rewardId);
  return sendDataToLogic(C2SProtocol::C2S_SearchGetOccupiedTimeReward, request);
}

bool Client::getSearchUnlockEventPoint(int32_t eventPointId) {
  YARV_HOTFIX("Client.getSearchUnlockEventPoint", this, eventPointId);
  pb::GSC2SSearchUnlockEventPoint request;
  request.set_event_point_id(eventPointId);
  return sendDataToLogic(C2SProtocol::C2S_SearchUnlockEventPoint, request);
}

// Cancels the waits only and leaves the events themselves alone. A wait added to the struct needs
// a line here too, or its handler would stay queued after the service stops.
// OnSetStrongholdGorunTeam is absent because it has no wait.
void SurveyClientEvents::CancelWaits() {
  YARV_HOTFIX_VOID("SurveyClientEvents.CancelWaits", this);
  GetSearchInfoWait.cancel();
  UnlockStrongholdWait.cancel();
  GetStrongholdInfoWait.cancel();
  ReceiveStrongholdWait.cancel();
  StartAttackStrongholdWait.cancel();
  FinishAttackStrongholdWait.cancel();
  GetSearchLogsWait.cancel();
  GetSearchAllStrongholdGorunTeamWait.cancel();
  UnlockSearchFogWait.cancel();
  SearchCompleteEventPointWait.cancel();
  SearchGetOccupiedTimeInfosWait.cancel();
  SearchGetOccupiedTimeRewardWait.cancel();
  SearchUnlockEventPointWait.cancel();
}

namespace {

// Copies a repeated field into a vector, in order; an empty field gives an empty vector. Where the
// result is passed straight to Invoke it is a temporary that ends with that statement, so a
// subscriber that wants to keep the list must copy it.
template <class T>
std::vector<T> ListOf(const google::protobuf::RepeatedPtrField<T>& field) {
  return std::vector<T>(field.begin(), field.end());
}

// Shows the shape shared by the handlers below: decode, look up the event, leave if decoding
// failed or nobody listens, then raise it. The test on reply has to come before it is
// dereferenced. This event carries no result code, so a subscriber takes its arrival as success.
void onGetSearchInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetSearchInfo>(message);
  auto& event = SurveyEvents(client).OnGetSearchInfo;
  if (!reply || event.Empty()) return;
  event.Invoke(std::make_shared<Survey::GetSearchInfo>(*reply));
}

void onGetUnlockStrongholdo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CUnlockStronghold>(message);
  auto& event = SurveyEvents(client).OnGetUnlockStrongholdo;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->stronghold_id());
}

// The model is built for a refusal as well; the result code goes beside it, and SurveyService
// stores the model only when the code is 0.
void onGetStrongholdInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetStrongholdInfo>(message);
  auto& event = SurveyEvents(client).OnGetStrongholdInfo;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), std::make_shared<Survey::GetStrongholdInfo>(*reply));
}

void onSetStrongholdGorunTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSetStrongholdGorunTeam>(message);
  auto& event = SurveyEvents(client).OnSetStrongholdGorunTeam;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->stronghold_id());
}

void onReceiveStronghold(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CReceiveStronghold>(message);
  auto& event = SurveyEvents(client).OnReceiveStronghold;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->stronghold_id(), ListOf(reply->rewards()));
}

void onStartAttackStronghold(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CStartAttackStronghold>(message);
  auto& event = SurveyEvents(client).OnStartAttackStronghold;
  if (!reply || event.Empty()) return;
  // Kept in a named local because MakeStartAttackStronghold takes the list by address. The event
  // point path in SurveyService passes a null pointer in this place.
  const auto rewards = ListOf(reply->plunder_rewards());
  event.Invoke(reply->result(), Survey::MakeStartAttackStronghold(reply->stronghold_id(), reply->dungeon_id(),
                                                                  ListOf(reply->offensive_side()),
                                                                  ListOf(reply->defensive_side()),
                                                                  reply->is_occupied(), &rewards));
}

void onFinishAttackStronghold(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CFinishAttackStronghold>(message);
  auto& event = SurveyEvents(client).OnFinishAttackStronghold;
  if (!reply || event.Empty()) return;
  // The first value is the outcome of the fight and not an error code: SurveyService reads 1 as
  // won. In the other replies with a result, 0 means success.
  event.Invoke(reply->resutl(), reply->stronghold_id(), ListOf(reply->rewards()), ListOf(reply->cooldowncards()));
}

void onGetSearchLogs(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetSearchLogs>(message);
  auto& event = SurveyEvents(client).OnGetSearchLogs;
  if (!reply || event.Empty()) return;
  event.Invoke(ListOf(reply->logs()));
}

void onGetSearchAllStrongholdGorunTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetSearchAllStrongholdGorunTeam>(message);
  auto& event = SurveyEvents(client).OnGetSearchAllStrongholdGorunTeam;
  if (!reply || event.Empty()) return;
  event.Invoke(ListOf(reply->teams()));
}

void onGetUnlockSearchFog(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSearchUnlockFog>(message);
  auto& event = SurveyEvents(client).OnGetUnlockSearchFog;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->fog_id());
}

void onSearchCompleteEventPoint(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSearchCompleteEventPoint>(message);
  auto& event = SurveyEvents(client).OnSearchCompleteEventPoint;
  if (!reply || event.Empty()) return;
  // Three int32_t values in a row: swapping any two would still compile, and subscribers would
  // take the buff id for the event point id.
  event.Invoke(reply->result(), reply->buff_id(), reply->event_point_id(), ListOf(reply->rewards()));
}

void onGetSearchGetOccupiedTimeInfos(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSearchGetOccupiedTimeInfos>(message);
  auto& event = SurveyEvents(client).OnGetSearchGetOccupiedTimeInfos;
  if (!reply || event.Empty()) return;
  // Subscribers receive the same shared model. SurveyService takes the player's own entry out of
  // its list and sorts the rest in place, so another holder of the pointer sees those changes.
  event.Invoke(std::make_shared<Survey::GetOccupiedTimeInfo>(reply->reward_state(), ListOf(reply->infos())));
}

void onGetSearchGetOccupiedTimeReward(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSearchGetOccupiedTimeReward>(message);
  auto& event = SurveyEvents(client).OnGetSearchGetOccupiedTimeReward;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->reward_id(), ListOf(reply->rewards()));
}

void onSearchUnlockEventPoint(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSearchUnlockEventPoint>(message);
  auto& event = SurveyEvents(client).OnSearchUnlockEventPoint;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->event_point_id());
}

// The lambda runs once, during static initialization; the bool is never read and exists for that
// side effect. The handlers have internal linkage and are reached only through these rows, so a
// new handler does nothing until it gets its own row. All handlers share one signature, which
// means a row pairing the wrong id and handler still compiles.
[[maybe_unused]] const bool kSurveyClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetSearchInfo, &onGetSearchInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_UnlockStronghold, &onGetUnlockStrongholdo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetStrongholdInfo, &onGetStrongholdInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetStrongholdGorunTeam, &onSetStrongholdGorunTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ReceiveStronghold, &onReceiveStronghold);
  Client::RegisterFeatureReply(S2CProtocol::S2C_StartAttackStronghold, &onStartAttackStronghold);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FinishAttackStronghold, &onFinishAttackStronghold);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetSearchLogs, &onGetSearchLogs);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetSearchAllStrongholdGorunTeam, &onGetSearchAllStrongholdGorunTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SearchUnlockFog, &onGetUnlockSearchFog);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SearchCompleteEventPoint, &onSearchCompleteEventPoint);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SearchGetOccupiedTimeInfos, &onGetSearchGetOccupiedTimeInfos);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SearchGetOccupiedTimeReward, &onGetSearchGetOccupiedTimeReward);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SearchUnlockEventPoint, &onSearchUnlockEventPoint);
  return true;
}();

}  // namespace

}  // namespace yarv
