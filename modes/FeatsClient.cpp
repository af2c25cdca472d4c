/*
 * Sends the feats requests and turns their replies into events. Each Client method fills one
 * protobuf message and returns what sendDataToLogic reports, so its result concerns the sending
 * and not the server's answer. Answers arrive later in the handlers of the unnamed namespace,
 * which decode them and raise the matching event of FeatsEvents for that client. The link between
 * message id and handler is made once, while the program loads.
 */
#include "modes/FeatsClient.h"

#include "core/HotFix.h"
#include "net/FeatureReplies.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::GetFeatsInfo() {
  YARV_HOTFIX("Client.GetFeatsInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFeatsInfo, pb::GSC2SGetFeatsInfo());
}

// The reply carries a step id of its own, which the handler passes on with the result, so a
// listener need not remember which step was asked for.
bool Client::GetFeatsReward(int32_t stepId) {
  YARV_HOTFIX("Client.GetFeatsReward", this, stepId);
  pb::GSC2SGetFeatsReward request;
  request.set_stepid(stepId);
  return sendDataToLogic(C2SProtocol::C2S_GetFeatsReward, request);
}

bool Client::GetFeatsShopInfo() {
  YARV_HOTFIX("Client.GetFeatsShopInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFeatsShopInfo, pb::GSC2SGetFeatsShopInfo());
}

bool Client::BuyFeatsGoods(int32_t id) {
  YARV_HOTFIX("Client.BuyFeatsGoods", this, id);
  pb::GSC2SBuyFeatsShop request;
  request.set_id(id);
  return sendDataToLogic(C2SProtocol::C2S_BuyFeatsShop, request);
}

bool Client::GetFeatsDailyReward() {
  YARV_HOTFIX("Client.GetFeatsDailyReward", this);
  return sendDataToLogic(C2SProtocol::C2S_GetFeatsDailyReward, pb::GSC2SGetFeatsDailyReward());
}

namespace {

// Shares its name with the Client method but is a free function handling the answer. The record is
// built only after the subscriber check, so no copy is made when nobody listens.
void GetFeatsInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetFeatsInfo>(message);
  auto& event = FeatsEvents(client).OnGetFeatsInfo;
  if (!reply || event.Empty()) return;
  event.Invoke(std::make_shared<Feats::FeatsInfo>(*reply));
}

void GetFeatsReward(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetFeatsReward>(message);
  auto& event = FeatsEvents(client).OnGetFeatsReward;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result(), reply->stepid());
}

void GetFeatsShopInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetFeatsShopInfo>(message);
  auto& event = FeatsEvents(client).OnGetFeatsShopInfo;
  if (!reply || event.Empty()) return;
  event.Invoke(std::make_shared<Feats::FeatsShopInfo>(*reply));
}

void BuyFeatsGoods(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CBuyFeatsShop>(message);
  auto& event = FeatsEvents(client).OnBuyFeatsGoods;
  if (!reply || event.Empty()) return;
  // The result code is passed on uninterpreted, so the subscribers must check it before they use
  // the id and last time.
  event.Invoke(reply->result(), reply->id(), reply->last_time());
}

void GetFeatsDailyRewards(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetFeatsDailyReward>(message);
  auto& event = FeatsEvents(client).OnGetFeatsDailyRewards;
  if (!reply || event.Empty()) return;
  event.Invoke(reply->result());
}

// Runs during static initialization, so no setup call is needed. A new reply needs a row here, or
// its handler is never reached; the names refer to the free functions above, not to the Client
// methods.
[[maybe_unused]] const bool kFeatsClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFeatsInfo, &GetFeatsInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFeatsReward, &GetFeatsReward);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFeatsShopInfo, &GetFeatsShopInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyFeatsShop, &BuyFeatsGoods);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetFeatsDailyReward, &GetFeatsDailyRewards);
  return true;
}();

}  // namespace

}  // namespace yarv
