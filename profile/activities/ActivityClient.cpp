#include "profile/activities/ActivityClient.h"

#include "core/HotFix.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/requests_a.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getActivityList() {
  YARV_HOTFIX("Client.getActivityList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetActivityList, pb::GSC2SGetActivityList());
}

bool Client::getActivityInfo(int32_t actID) {
  YARV_HOTFIX("Client.getActivityInfo", this, actID);
  return true;
}

bool Client::doActivityAction(int32_t actType, const std::string& jsonString) {
  YARV_HOTFIX("Client.doActivityAction", this, actType, jsonString);
  pb::GSC2SDoActivityAction request;
  request.set_act_type(actType);
  request.set_act_data(jsonString);
  return sendDataToLogic(C2SProtocol::C2S_DoActivityAction, request);
}

namespace {

void onDoActivityAction(Client& client, std::span<const uint8_t> message) {
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CDoActivityAction>(message, ProxyData::BodyOffset);
  auto& event = ActivityEvents(client).OnDoActivityAction;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->act_type(), reply->act_data());
}

[[maybe_unused]] const bool kRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_DoActivityAction, &onDoActivityAction);
  return true;
}();

}  // namespace

}  // namespace yarv
