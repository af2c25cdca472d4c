/*
 * Sends the friend requests to the game server and turns the replies into events. Each request
 * method fills a protobuf message, hands it to sendDataToLogic and returns that call's result; the
 * answer itself comes later, through a handler that the initializer at the end has registered for
 * its protocol id. The handlers share one path: decode the bytes, pick the event from the client's
 * FriendClientEvents, stop if nobody listens, else convert and invoke. Nothing here ties a reply
 * to the request that caused it, so callers that need this use the counted waits.
 */
#include "social/friends/FriendClient.h"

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

// The request has no fields to fill, so a temporary is enough: it lives until sendDataToLogic
// returns. The list arrives through OnGetFriendList, not through the return value.
bool Client::getFriendList() {
  YARV_HOTFIX("Client.getFriendList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFriendList, pb::GSC2SGetFriendList());
}

bool Client::getFriendRecommendList() {
  YARV_HOTFIX("Client.getFriendRecommendList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFriendRecommendList, pb::GSC2SGetFriendRecommendList());
}

// The search text goes out exactly as given, an empty one included. Matches come back as a list
// through OnFindFriendByKeyName.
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

// The answering event carries only the uuid and the result, so a caller that needs the count again
// has to remember it.
bool Client::sendFlowers(const std::string& uuid, int32_t count) {
  YARV_HOTFIX("Client.sendFlowers", this, uuid, count);
  pb::GSC2SSendFlowers request;
  request.set_uuid(uuid);
  request.set_count(count);
  return sendDataToLogic(C2SProtocol::C2S_SendFlowers, request);
}

// Names the sender only; the number of flowers is learned from the count in OnReceiveFlowers.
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

// processType is passed on uninterpreted, and the reply's own processtype reaches subscribers
// beside the result, so they can tell which decision was answered.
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

// The reply brings a rewardindex of its own, by which a subscriber can match the rewards to the
// entry asked for.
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

namespace {

using FriendReplyList = FriendClientEvents::List;

// The message type and the event are template arguments, so each pair becomes a plain function
// with the signature the registration takes. The declared type of Member admits only events that
// carry a list; naming OnSendFlowers here would not compile.
template <class M, engine::Event<FriendReplyList> FriendClientEvents::*Member>
void onFriendListReply(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<M>(message);
  auto& event = FriendEvents(client).*Member;
  if (!reply || event.Empty()) return;
  // The pointer handed to subscribers is never null: a reply without elements still raises the
  // event, with an empty Items.
  auto list = std::make_shared<social::Friend::FriendInfoList>();
  list->Items.reserve(static_cast<size_t>(reply->lists_size()));
  for (const auto& info : reply->lists()) list->Items.push_back(std::make_shared<social::Friend::FriendInfo>(info));
  event.Invoke(list);
}

// Serves the five replies that carry just a uuid and a result. A nonzero result is raised like a
// zero one, so subscribers must look at it before they change their own state.
template <class M, engine::Event<const std::string&, int32_t> FriendClientEvents::*Member>
void onFriendUuidResult(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<M>(message);
  auto& event = FriendEvents(client).*Member;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->uuid(), reply->result());
}

// Needs its own handler because the event has a count between uuid and result, which the
// uuid-result template cannot pass.
void onReceiveFlowers(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CReceiveFlowers>(message);
  auto& event = FriendEvents(client).OnReceiveFlowers;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->uuid(), reply->count(), reply->result());
}

void onProcessFriendApplication(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CProcessFriendApplication>(message);
  auto& event = FriendEvents(client).OnProcessFriendApplication;
  if (!reply || event.Empty()) return;
  // processtype and result are both int32_t, so swapping them would still compile and would
  // quietly give every subscriber the wrong meaning.
  event.Invoke(reply->uuid(), reply->processtype(), reply->result());
}

void onGetCharmRewardInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetCharmRewardInfo>(message);
  auto& event = FriendEvents(client).OnGetCharmRewardInfo;
  if (!reply || event.Empty()) return;
  // Two plain numbers of the same type again: the order must stay historycharm, then rewardstate.
  event.Invoke(reply->historycharm(), reply->rewardstate());
}

void onReceiveCharmReward(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CReceiveCharmReward>(message);
  auto& event = FriendEvents(client).OnReceiveCharmReward;
  if (!reply || event.Empty()) return;
  // The vector is local and subscribers get a reference to it, valid only during Invoke. One that
  // wants the rewards later must copy them.
  std::vector<Reward> rewards;
  rewards.reserve(static_cast<size_t>(reply->rewards_size()));
  for (const auto& info : reply->rewards()) rewards.emplace_back(info.type(), info.value());
  event.Invoke(reply->rewardindex(), reply->result(), rewards);
}

void onGetAllFriendInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetAllFriendInfo>(message);
  auto& event = FriendEvents(client).OnGetAllFriendInfo;
  if (!reply || event.Empty()) return;
  // The new Friend copies all it needs, so it may outlive the decoded reply, which ends with this
  // function.
  event.Invoke(std::make_shared<social::Friend>(*reply));
}

// The lambda is called on the spot, so the rows are registered during static initialization. The
// constant exists only to make that happen; nothing reads it, hence maybe_unused.
[[maybe_unused]] const bool kFriendRowsRegistered = [] {
  using E = FriendClientEvents;
  // Each row joins a protocol id, a message type and an event that belong together. The compiler
  // does not check this: the five list events have one type, so a row with another list's event
  // would compile and deliver the list to the wrong subscribers.
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFriendList, &onFriendListReply<pb::GSS2CGetFriendList, &E::OnGetFriendList>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFriendRecommendList,
                               &onFriendListReply<pb::GSS2CGetFriendRecommendList, &E::OnGetFriendRecommendList>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FindFriendByKeyName,
                               &onFriendListReply<pb::GSS2CFindFriendByKeyName, &E::OnFindFriendByKeyName>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFriendApplicationList,
                               &onFriendListReply<pb::GSS2CGetFriendApplicationList, &E::OnGetFriendApplicationList>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFriendBlackList,
                               &onFriendListReply<pb::GSS2CGetFriendBlackList, &E::OnGetFriendBlackList>);
  // The uuid-result rows have the same limit: their five events share a type, and only matching
  // names keep them apart.
  Client::RegisterFeatureReply(S2CProtocol::S2C_SendFlowers, &onFriendUuidResult<pb::GSS2CSendFlowers, &E::OnSendFlowers>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ReceiveFlowers, &onReceiveFlowers);
  Client::RegisterFeatureReply(S2CProtocol::S2C_AddToFriendList,
                               &onFriendUuidResult<pb::GSS2CAddToFriendList, &E::OnAddToFriendList>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_AddToBlackList,
                               &onFriendUuidResult<pb::GSS2CAddToBlackList, &E::OnAddToBlackList>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_RemoveFromFriendList,
                               &onFriendUuidResult<pb::GSS2CRemoveFromFriendList, &E::OnRemoveFromFriendList>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_RemoveFromBlackList,
                               &onFriendUuidResult<pb::GSS2CRemoveFromBlackList, &E::OnRemoveFromBlackList>);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ProcessFriendApplication, &onProcessFriendApplication);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCharmRewardInfo, &onGetCharmRewardInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ReceiveCharmReward, &onReceiveCharmReward);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetAllFriendInfo, &onGetAllFriendInfo);
  return true;
}();

}  // namespace

}  // namespace yarv
