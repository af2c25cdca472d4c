// The replies of team invitations between players, raised only with subscribers.
#include "net/Client.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

// Turns two invitation replies into events that carry single fields instead of the protobuf
// message. Each handler parses the body from BodyOffset and returns without raising when parsing
// fails or its event is empty.
void Client::onSendHelperToAnotherPlayer(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onSendHelperToAnotherPlayer", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CSendHelpInfoToOtherPlayer>(message, ProxyData::BodyOffset);
  if (!reply || OnSendHelperToAnotherPlayer.Empty()) return;
  OnSendHelperToAnotherPlayer.Invoke(reply->result());
}

void Client::onHelperInfoFromAnotherPlayer(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onHelperInfoFromAnotherPlayer", this, message);
  auto reply = ProtobufHelper::DeSerialize<pb::GSS2CHelpInfoFromOtherPlayer>(message, ProxyData::BodyOffset);
  if (!reply || OnHelperInfoFroemAnotherPlayer.Empty()) return;
  // Built only after the subscriber check. The range constructor keeps zero bytes, and empty
  // content gives an empty vector.
  const std::vector<uint8_t> content(reply->content().begin(), reply->content().end());
  OnHelperInfoFroemAnotherPlayer.Invoke(reply->src_uuid(), reply->src_name(), content);
}

}  // namespace yarv
