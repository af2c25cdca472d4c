// The guild dungeon replies whose events carry only their messages.
#include "net/Client.h"
#include "net/messages/replies_a.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {

// The body after the id as M, raised on `event` when it has a subscriber; a body that does not
// parse is logged and raises nothing, one without subscribers is parsed and dropped.
template <class M>
void RaiseParsed(std::span<const uint8_t> message, engine::Event<const M&>& event) {
  auto reply = ProtobufHelper::DeSerialize<M>(message, ProxyData::BodyOffset);
  if (!reply || event.Empty()) return;
  event.Invoke(*reply);
}

}  // namespace

void Client::onGetGuildDungeonInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetGuildDungeonInfo", this, message);
  RaiseParsed(message, OnGetGuildDungeonInfo);
}

void Client::onGetGuildDungeonRanks(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetGuildDungeonRanks", this, message);
  RaiseParsed(message, OnGetGuildDungeonRanks);
}

void Client::onGetGuildDungeonTypeInfo(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onGetGuildDungeonTypeInfo", this, message);
  RaiseParsed(message, OnGetGuildDungeonTypeInfo);
}

void Client::onClaimGuildDungeonProgressReward(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onClaimGuildDungeonProgressReward", this, message);
  RaiseParsed(message, OnClaimGuildDungeonProgressReward);
}

void Client::onSetupGuildDungeonType(std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID("Client.onSetupGuildDungeonType", this, message);
  RaiseParsed(message, OnSetupGuildDungeonType);
}

}  // namespace yarv
