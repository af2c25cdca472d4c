/*
 * Sends the two formation requests and turns their replies into events. Each request method fills
 * one message and returns what sendDataToLogic reports; the answer comes separately, through the
 * row registered for its S2C protocol, which decodes the body behind the proxy header and raises
 * the matching event of the client it arrived on.
 */
#include "heroes/FormationClient.h"

#include "core/HotFix.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getFormationTeam(int32_t type) {
  YARV_HOTFIX("Client.getFormationTeam", this, type);
  pb::GSC2SGetFormationTeam request;
  request.set_type(type);
  return sendDataToLogic(C2SProtocol::C2S_GetFormationTeam, request);
}

bool Client::setFormationTeam(int32_t teamType, int32_t card_index, int32_t slot_index) {
  YARV_HOTFIX("Client.setFormationTeam", this, teamType, card_index, slot_index);
  pb::GSC2SSetFormationTeam request;
  request.set_type(teamType);
  request.set_card_index(card_index);
  request.set_slot_index(slot_index);
  return sendDataToLogic(C2SProtocol::C2S_SetFormationTeam, request);
}

namespace {

void onGetFormationTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetFormationTeam>(message, ProxyData::BodyOffset);
  // A body that does not decode ends here, so listeners get decoded messages only.
  if (!reply) return;
  FormationEvents(client).OnGetFormationTeam.Invoke(*reply);
}

void onSetFormationTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CSetFormationTeam>(message, ProxyData::BodyOffset);
  if (!reply) return;
  FormationEvents(client).OnSetFormationTeam.Invoke(*reply);
}

// The bool exists for its initializer: running it adds both rows, so no other code has to call a
// setup function.
[[maybe_unused]] const bool kFormationClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFormationTeam, &onGetFormationTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetFormationTeam, &onSetFormationTeam);
  return true;
}();

}  // namespace

}  // namespace yarv
