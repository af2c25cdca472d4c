// The activity replies: each event carries its message as received.
#include "net/Client.h"
#include "net/messages/replies_a.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {

// The body after the id as M, raised on `event` when it parsed; a body that does not parse is
// logged and raises nothing.
template <class M>
void RaiseActivityReply(std::span<const uint8_t> message, engine::Event<const M&>& event) {
  auto reply = ProtobufHelper::DeSerialize<M>(message, ProxyData::BodyOffset);
  if (reply) event.Invoke(*reply);
}

}  // namespace

void Client::onGetActivityList(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetActivityList", this, message);
  RaiseActivityReply(message, OnGetActivityList);
}

void Client::onGetActivityInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetActivityInfo", this, message);
}

void Client::onDoActivityAction(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onDoActivityAction", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CDoActivityAction>(message, ProxyData::BodyOffset);
  if (!reply || OnDoActivityAction.Empty()) return;
  OnDoActivityAction.Invoke(reply->act_type(), reply->act_data());
}

void Client::onGetActivityRedDots(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetActivityRedDots", this, message);
  RaiseActivityReply(message, OnChangeActRedDots);
}

void Client::onChangeActivityState(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onChangeActivityState", this, message);
  RaiseActivityReply(message, OnChangeActState);
}

}  // namespace yarv
