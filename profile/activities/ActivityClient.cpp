#include "profile/activities/ActivityClient.h"

#include "core/HotFix.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/requests_a.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::doActivityAction(int32_t actType, const std::string& jsonString) {
  YARV_HOTFIX("Client.doActivityAction", this, actType, jsonString);
  pb::GSC2SDoActivityAction request;
  request.set_act_type(actType);
  request.set_act_data(jsonString);
  return sendDataToLogic(C2SProtocol::C2S_DoActivityAction, request);
}

bool ActivityRequests::getActivityList(Client& client) {
  YARV_HOTFIX("Client.getActivityList", &client);
  return client.sendDataToLogic(C2SProtocol::C2S_GetActivityList, pb::GSC2SGetActivityList());
}

bool ActivityRequests::getActivityInfo(Client& client, int32_t actID) {
  YARV_HOTFIX("Client.getActivityInfo", &client, actID);
  return true;
}

namespace {

void onDoActivityAction(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CDoActivityAction>(message, ProxyData::BodyOffset);
  auto& event = ActivityEvents(client).OnDoActivityAction;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->act_type(), reply->act_data());
}

void onGetActivityList(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetActivityList>(message, ProxyData::BodyOffset);
  if (reply) ActivityEvents(client).OnGetActivityList.Invoke(*reply);
}

void onGetActivityInfo(Client&, std::span<const uint8_t>) {}

void onGetActivityRedDots(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::ActivityRedDot>(message, ProxyData::BodyOffset);
  if (reply) ActivityEvents(client).OnChangeActRedDots.Invoke(*reply);
}

void onChangeActivityState(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::ActivityStatusChange>(message, ProxyData::BodyOffset);
  if (reply) ActivityEvents(client).OnChangeActState.Invoke(*reply);
}

[[maybe_unused]] const bool kActivityRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetActivityList, &onGetActivityList);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetActivityInfo, &onGetActivityInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_DoActivityAction, &onDoActivityAction);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ActivityRedDotInfo, &onGetActivityRedDots);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ActivityStatusChange, &onChangeActivityState);
  return true;
}();

}  // namespace

}  // namespace yarv
