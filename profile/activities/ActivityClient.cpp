/*
 * Builds the protobuf messages for the list and action requests and passes them to
 * sendDataToLogic, whose result goes back to the caller.
 */
#include "profile/activities/ActivityClient.h"

#include "core/HotFix.h"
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
  // The JSON text travels as given; it is neither parsed nor checked here.
  request.set_act_data(jsonString);
  return sendDataToLogic(C2SProtocol::C2S_DoActivityAction, request);
}

}  // namespace yarv
