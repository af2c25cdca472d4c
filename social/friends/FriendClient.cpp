// The friend requests of the game-server client: each sends one message, fields as named.
#include "core/HotFix.h"
#include "net/Client.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getFriendList() {
  YARV_HOTFIX("Client.getFriendList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFriendList, pb::GSC2SGetFriendList());
}

bool Client::getFriendRecommendList() {
  YARV_HOTFIX("Client.getFriendRecommendList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFriendRecommendList, pb::GSC2SGetFriendRecommendList());
}

bool Client::findFriendByKeyName(const std::string& keyname) {
  YARV_HOTFIX("Client.findFriendByKeyName", this, keyname);
  pb::GSC2SFindFriendByKeyName request;
  request.set_keyname(keyname);
  return sendDataToLogic(C2SProtocol::C2S_FindFriendByKeyName, request);
}

bool Client::getFriendApplicationList() {
  YARV_HOTFIX("Client.getFriendApplicationList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFriendApplicationList, pb::GSC2SGetFriendApplicationList());
}

bool Client::getFriendBlackList() {
  YARV_HOTFIX("Client.getFriendBlackList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFriendBlackList, pb::GSC2SGetFriendBlackList());
}

bool Client::sendFlowers(const std::string& uuid, int32_t count) {
  YARV_HOTFIX("Client.sendFlowers", this, uuid, count);
  pb::GSC2SSendFlowers request;
  request.set_uuid(uuid);
  request.set_count(count);
  return sendDataToLogic(C2SProtocol::C2S_SendFlowers, request);
}

bool Client::receiveFlowers(const std::string& uuid) {
  YARV_HOTFIX("Client.receiveFlowers", this, uuid);
  pb::GSC2SReceiveFlowers request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_ReceiveFlowers, request);
}

bool Client::addToFriendList(const std::string& uuid) {
  YARV_HOTFIX("Client.addToFriendList", this, uuid);
  pb::GSC2SAddToFriendList request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_AddToFriendList, request);
}

bool Client::addToBlackList(const std::string& uuid) {
  YARV_HOTFIX("Client.addToBlackList", this, uuid);
  pb::GSC2SAddToBlackList request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_AddToBlackList, request);
}

bool Client::removeFromFriendList(const std::string& uuid) {
  YARV_HOTFIX("Client.removeFromFriendList", this, uuid);
  pb::GSC2SRemoveFromFriendList request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_RemoveFromFriendList, request);
}

bool Client::removeFromBlackList(const std::string& uuid) {
  YARV_HOTFIX("Client.removeFromBlackList", this, uuid);
  pb::GSC2SRemoveFromBlackList request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_RemoveFromBlackList, request);
}

bool Client::processFriendApplication(const std::string& uuid, int32_t processType) {
  YARV_HOTFIX("Client.processFriendApplication", this, uuid, processType);
  pb::GSC2SProcessFriendApplication request;
  request.set_uuid(uuid);
  request.set_processtype(processType);
  return sendDataToLogic(C2SProtocol::C2S_ProcessFriendApplication, request);
}

bool Client::getCharmRewardInfo() {
  YARV_HOTFIX("Client.getCharmRewardInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetCharmRewardInfo, pb::GSC2SGetCharmRewardInfo());
}

bool Client::receiveCharmReward(int32_t rewardindex) {
  YARV_HOTFIX("Client.receiveCharmReward", this, rewardindex);
  pb::GSC2SReceiveCharmReward request;
  request.set_rewardindex(rewardindex);
  return sendDataToLogic(C2SProtocol::C2S_ReceiveCharmReward, request);
}

bool Client::getAllFriendInfo() {
  YARV_HOTFIX("Client.getAllFriendInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetAllFriendInfo, pb::GSC2SGetAllFriendInfo());
}

}  // namespace yarv
