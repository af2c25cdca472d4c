/*
 * Sends the league's five requests to the logic server and turns its six replies into events on
 * the client. A request only reports the result of sending; the answer comes later through the row
 * registered for its protocol number, which decodes the bytes and raises the matching event. The
 * race result also goes to the shared league cache and the event bus, in an order that listeners
 * depend on. The rows are registered during static initialisation, before any message can be
 * handled.
 */
#include "runner/RunnerLeagueClient.h"

#include <exception>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/FeatureReplies.h"
#include "runner/ClientParkour2DData.h"

namespace yarv {

namespace pb = gorun::protobuf;

bool Client::getParkour2DInfo() {
  YARV_HOTFIX("Client.getParkour2DInfo", this);
  // The request has no fields, so an empty message is sent and the protocol number alone says what
  // is wanted. The returned bool is about sending, not about the server's answer.
  return sendDataToLogic(C2SProtocol::C2S_GetParkourInfo, pb::GSC2SGetParkourInfo());
}

bool Client::upgradeParkour2D(int32_t type) {
  YARV_HOTFIX("Client.upgradeParkour2D", this, type);
  pb::GSC2SUpgradeParkour request;
  // The type is the only thing sent. The reply carries a type of its own next to the level, so a
  // listener can tell which upgrade it belongs to.
  request.set_type(type);
  return sendDataToLogic(C2SProtocol::C2S_UpgradeParkour, request);
}

bool Client::parkour2DMatch() {
  YARV_HOTFIX("Client.parkour2DMatch", this);
  return sendDataToLogic(C2SProtocol::C2S_ParkourMatch, pb::GSC2SParkourMatch());
}

bool Client::cancelParkourMatch() {
  YARV_HOTFIX("Client.cancelParkourMatch", this);
  return sendDataToLogic(C2SProtocol::C2S_CancelParkourMatch, pb::GSC2SCancelParkourMatch());
}

bool Client::getParkourSeasonReward() {
  YARV_HOTFIX("Client.getParkourSeasonReward", this);
  return sendDataToLogic(C2SProtocol::C2S_GetParkourSeasonReward, pb::GSC2SGetParkourSeasonReward());
}

namespace {

void onGetParkourInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetParkourInfo>(message);
  if (!reply) return;
  // The builder can yield no model even for a decoded reply, and the test below then keeps the
  // event from being raised, so subscribers never receive a null info.
  auto model = BuildReplyModel<ClientCore::Parkour2D::ParkourInfo>(*reply, "Client.onGetParkourInfo");
  auto& event = RunnerLeague(client).OnGetParkour2DInfo;
  if (model && !event.Empty()) event.Invoke(model);
}

void onUpgradeParkour(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CUpgradeParkour>(message);
  auto& event = RunnerLeague(client).OnUpgradeParkour2D;
  // The reply is tested first, so its fields are not read when decoding failed.
  if (reply && !event.Empty()) event.Invoke(reply->result(), reply->type(), reply->level());
}

void onParkourMatch(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CParkourMatch>(message);
  if (!reply) return;
  auto model = std::make_shared<ClientCore::Parkour2D::ParkourMatchInfo>(*reply);
  auto& event = RunnerLeague(client).OnParkour2DMatch;
  // The event is raised whatever the result says, so a listener should look at the result before
  // it uses the address in the model.
  if (!event.Empty()) event.Invoke(reply->result(), model);
}

void onCancelParkourMatch(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCancelParkourMatch>(message);
  auto& event = RunnerLeague(client).OnCancelParkour2DMatch;
  if (reply && !event.Empty()) event.Invoke(reply->result());
}

void onGetParkourSeasonReward(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetParkourSeasonReward>(message);
  auto& event = RunnerLeague(client).OnGetParkourSeasonReward;
  // With no subscriber the handler stops here, which saves copying the rewards.
  if (!reply || event.Empty()) return;
  // The rewards are copied into a list of their own because the reply is local and is gone when
  // this handler returns.
  event.Invoke(reply->result(),
               std::make_shared<std::vector<pb::RewardInfo>>(reply->rewards().begin(), reply->rewards().end()));
}

// The player cache's share of the race result: stored, then OnEndParkour2D.
void onFinishParkour2D(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CFinishParkourMatch>(message);
  if (!reply) return;
  auto model = std::make_shared<ClientCore::Parkour2D::MyFinishParkour2DInfo>(*reply);
  auto& event = RunnerLeague(client).OnFinishParkour2D;
  // Subscribers run before the cache is updated, so one that reads ClientParkour2DData here still
  // finds the previous race; it should use the model it is passed.
  if (!event.Empty()) event.Invoke(model);
  // The cache shares the same model object with the subscribers, so a change made through one is
  // seen by the other.
  if (auto* cache = ClientParkour2DData::Instance()) cache->MyFinishParkour2DData = model;
  // Sent last, so that a listener on the bus already finds this race in the cache. It carries no
  // arguments for that reason.
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnEndParkour2D, {});
}

// The bool exists only so that its initialiser runs; nothing reads it, hence the attribute. A new
// reply needs a row here, or its handler is not called.
[[maybe_unused]] const bool kRunnerLeagueClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetParkourInfo, &onGetParkourInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_UpgradeParkour, &onUpgradeParkour);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ParkourMatch, &onParkourMatch);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FinishParkour, &onFinishParkour2D);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetParkourSeasonReward, &onGetParkourSeasonReward);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CancelParkourMatch, &onCancelParkourMatch);
  return true;
}();

}  // namespace

}  // namespace yarv
