// The activity replies whose events carry only their messages.
#include "net/Client.h"
#include "net/messages/replies_a.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

void Client::onGetActivityList(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetActivityList", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CGetActivityList>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnGetActivityList.Invoke(*reply);
}

void Client::onGetActivityInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetActivityInfo", this, message);
}

void Client::onGetActivityRedDots(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetActivityRedDots", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::ActivityRedDot>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnChangeActRedDots.Invoke(*reply);
}

void Client::onChangeActivityState(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onChangeActivityState", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::ActivityStatusChange>(message, ProxyData::BodyOffset);
  if (!reply) return;
  OnChangeActState.Invoke(*reply);
}

}  // namespace yarv
