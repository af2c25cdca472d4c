/*
 * Sends the homeland requests to the logic server and turns the server's answers into events. Each
 * request method fills one protobuf message and returns what sendDataToLogic returns; the server's
 * verdict comes separately, through a reply handler. The handlers are entered in Client's reply
 * table during static initialisation, decode the raw bytes and raise the matching event of
 * HomelandEvents(client). A reply that cannot be read, or whose event has no listener, ends there.
 * Nothing here keeps homeland state, so storing a delivered record or layout is up to the
 * listeners.
 */
#include "social/homeland/HomelandClient.h"

#include "core/HotFix.h"
#include "net/FeatureReplies.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getHomeland() {
  YARV_HOTFIX("Client.getHomeland", this);
  return sendDataToLogic(C2SProtocol::C2S_GetHomeland, pb::GSC2SGetHomeland());
}

// The text goes out exactly as given, without a check of its form. HomelandLayout::Serialize
// yields an empty optional when a name would break the format, so a caller has to settle that case
// before it has a string to pass.
bool Client::homelandLayout(const std::string& layout) {
  YARV_HOTFIX("Client.homelandLayout", this, layout);
  pb::GSC2SHomelandLayout request;
  request.set_content(layout);
  return sendDataToLogic(C2SProtocol::C2S_HomelandLayout, request);
}

bool Client::createBuilding(int32_t id, int32_t grid_x, int32_t grid_y) {
  YARV_HOTFIX("Client.createBuilding", this, id, grid_x, grid_y);
  pb::GSC2SCreateBuilding request;
  request.set_building_id(id);
  request.set_grid_x(grid_x);
  request.set_grid_y(grid_y);
  return sendDataToLogic(C2SProtocol::C2S_CreateBuilding, request);
}

namespace {

// M can be any request message with a building_uuid field. The compiler does not tie M to id, so
// each caller must name the pair that belongs together.
template <class M>
bool SendUuid(Client& client, C2SProtocol id, const std::string& uuid) {
  M request;
  request.set_building_uuid(uuid);
  return client.sendDataToLogic(id, request);
}

}  // namespace

bool Client::cancelBuilding(const std::string& uuid) {
  YARV_HOTFIX("Client.cancelBuilding", this, uuid);
  return SendUuid<pb::GSC2SCancelBuilding>(*this, C2SProtocol::C2S_CancelBuilding, uuid);
}

bool Client::upgradeBuilding(const std::string& uuid) {
  YARV_HOTFIX("Client.upgradeBuilding", this, uuid);
  return SendUuid<pb::GSC2SUpgradeBuilding>(*this, C2SProtocol::C2S_UpgradeBuilding, uuid);
}

bool Client::finishBuilding(const std::string& uuid) {
  YARV_HOTFIX("Client.finishBuilding", this, uuid);
  return SendUuid<pb::GSC2SFinishBuilding>(*this, C2SProtocol::C2S_FinishBuilding, uuid);
}

bool Client::invokeBuilding(const std::string& uuid) {
  YARV_HOTFIX("Client.invokeBuilding", this, uuid);
  return SendUuid<pb::GSC2SInvokeBuilding>(*this, C2SProtocol::C2S_InvokeBuilding, uuid);
}

bool Client::gainBuilding(const std::string& uuid) {
  YARV_HOTFIX("Client.gainBuilding", this, uuid);
  return SendUuid<pb::GSC2SGainBuilding>(*this, C2SProtocol::C2S_GainBuilding, uuid);
}

bool Client::speedUpProduce(const std::string& uuid) {
  YARV_HOTFIX("Client.speedUpProduce", this, uuid);
  return SendUuid<pb::GSC2SSpeedUpProduce>(*this, C2SProtocol::C2S_SpeedUpProduce, uuid);
}

namespace {

using Record = HomelandClientEvents::Record;

// The record of a building reply: only for result 0 and a uuid the layout can carry.
template <class M>
Record RecordOf(const M& reply) {
  // The result is tested first, so a refused request never logs a uuid error. A null record does
  // not by itself mean refusal: result 0 with the uuid "a,b" also gives null, because the comma
  // would break the layout text. Listeners must test the pointer as well as the result.
  if (reply.result() != 0 || !AcceptsBuildingUuid(reply.info().uuid())) return nullptr;
  // This is a new object, not the one already shared by Homeland::Buildings and the scene; those
  // keep their old values until a listener updates or replaces them.
  return std::make_shared<Homeland::BuildingData>(reply.info());
}

void onGetHomeland(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetHomeland>(message);
  auto& event = HomelandEvents(client).OnGetHomeland;
  // Checked before the model is built, since building it parses the layout and makes a record per
  // building.
  if (!reply || event.Empty()) return;
  auto homeland = BuildReplyModel<Homeland>(*reply, "onGetHomeland");
  // When no model could be built the event stays silent, so a listener waiting for it gets no
  // failure signal.
  if (homeland) event.Invoke(homeland);
}

void onHomelandLayout(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CHomelandLayout>(message);
  auto& event = HomelandEvents(client).OnHomelandLayout;
  if (!reply || event.Empty()) return;
  // Keeps an absent content field apart from one that is present but empty; plain content() would
  // return an empty string for both.
  const std::optional<std::string> content = reply->has_content() ? std::optional<std::string>(reply->content()) : std::nullopt;
  event.Invoke(content);
}

void onCreateBuilding(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCreateBuilding>(message);
  auto& event = HomelandEvents(client).OnCreateBuilding;
  if (!reply || event.Empty()) return;
  // Raised for failures too: a non-zero result arrives with a null record, and the grid cell is
  // passed on as the reply holds it.
  event.Invoke(reply->result(), RecordOf(*reply), reply->grid_x(), reply->grid_y());
}

// What the six building replies share: the event raised with the result and the record.
template <class M, engine::Event<int32_t, Record> HomelandClientEvents::*Member>
void RaiseBuildingReply(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<M>(message);
  // Member is fixed at compile time, which leaves each instantiation needing only the client and
  // the bytes. All six events have the same type, so pairing a message with the wrong event would
  // still compile.
  auto& event = HomelandEvents(client).*Member;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), RecordOf(*reply));
}

void onCancelBuilding(Client& client, std::span<const uint8_t> message) {
  RaiseBuildingReply<pb::GSS2CCancelBuilding, &HomelandClientEvents::OnCancelBuilding>(client, message);
}

void onUpgradeBuilding(Client& client, std::span<const uint8_t> message) {
  RaiseBuildingReply<pb::GSS2CUpgradeBuilding, &HomelandClientEvents::OnUpgradeBuilding>(client, message);
}

void onFinishBuilding(Client& client, std::span<const uint8_t> message) {
  RaiseBuildingReply<pb::GSS2CFinishBuilding, &HomelandClientEvents::OnFinishBuilding>(client, message);
}

void onInvokeBuilding(Client& client, std::span<const uint8_t> message) {
  RaiseBuildingReply<pb::GSS2CInvokeBuilding, &HomelandClientEvents::OnInvokeBuilding>(client, message);
}

void onGainBuilding(Client& client, std::span<const uint8_t> message) {
  RaiseBuildingReply<pb::GSS2CGainBuilding, &HomelandClientEvents::OnGainBuilding>(client, message);
}

void onSpeedUpProduce(Client& client, std::span<const uint8_t> message) {
  RaiseBuildingReply<pb::GSS2CSpeedUpProduce, &HomelandClientEvents::OnSpeedUpProduce>(client, message);
}

// The initialiser runs for its side effect, before any code here is called, so
// RegisterFeatureReply must be usable during static initialisation. A new reply needs its own row
// here, or its handler is never reached.
[[maybe_unused]] const bool kRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetHomeland, &onGetHomeland);
  Client::RegisterFeatureReply(S2CProtocol::S2C_HomelandLayout, &onHomelandLayout);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CreateBuilding, &onCreateBuilding);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CancelBuilding, &onCancelBuilding);
  Client::RegisterFeatureReply(S2CProtocol::S2C_UpgradeBuilding, &onUpgradeBuilding);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FinishBuilding, &onFinishBuilding);
  Client::RegisterFeatureReply(S2CProtocol::S2C_InvokeBuilding, &onInvokeBuilding);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GainBuilding, &onGainBuilding);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SpeedUpProduce, &onSpeedUpProduce);
  return true;
}();

}  // namespace

}  // namespace yarv
