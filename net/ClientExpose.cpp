// Script exposure of the game-server client's events and of protobuf messages by type name.
#include <memory>
#include <string>

#include "engine/lua/LuaProto.h"
#include "frame/LuaValue.h"
#include "net/Client.h"
#include "net/messages/replies_a.pb.h"

namespace yarv {
namespace {

constexpr std::string_view kPackage = "gorun.protobuf.";

// The script class of the message helpers (yarv.Protobuf).
struct ProtobufScripts {};

// A new message of a protocol type, by its name with or without the package; nil for none.
std::shared_ptr<google::protobuf::Message> NewProtocolMessage(const std::string& name) {
  if (auto m = engine::lua::NewMessage(name)) return m;
  return engine::lua::NewMessage(std::string(kPackage) + name);
}

bool MessageHas(const std::shared_ptr<google::protobuf::Message>& m, const std::string& field) {
  return m && engine::lua::HasMessageField(*m, field);
}

std::string MessageTypeName(const std::shared_ptr<google::protobuf::Message>& m) {
  return m ? m->GetDescriptor()->full_name() : std::string();
}

[[maybe_unused]] const bool kClientExposed = [] {
  auto client = lua::Class<Client>("Client");
  client.Event<&Client::OnSendProtocol>("OnSendProtocol");
  client.Event<&Client::OnSendProtocolSuccess>("OnSendProtocolSuccess");
  client.Event<&Client::OnRecvProtocol>("OnRecvProtocol");
  client.Event<&Client::OnLoginToConnector>("OnLoginToConnector");
#define YARV_CLIENT_REPLY(Id, Handler, EventName, ...) client.Event<&Client::EventName>(#EventName);
#include "net/ClientReplies.inc"
#undef YARV_CLIENT_REPLY
  lua::Class<ProtobufScripts>("Protobuf")
      .Static<&NewProtocolMessage>("New")
      .Static<&MessageHas>("Has")
      .Static<&MessageTypeName>("TypeName");
  return true;
}();

}  // namespace
}  // namespace yarv
