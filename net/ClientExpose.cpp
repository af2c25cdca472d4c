// Script exposure of the game-server client's events and requests, and of protobuf messages by
// type name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The (id, count) pairs of a script's list of two-number lists; a shorter entry counts as 0.
std::vector<std::pair<int32_t, int32_t>> Pairs(const std::vector<std::vector<int32_t>>& list) {
  std::vector<std::pair<int32_t, int32_t>> out;
  out.reserve(list.size());
  for (const auto& p : list) out.emplace_back(p.empty() ? 0 : p[0], p.size() < 2 ? 0 : p[1]);
  return out;
}

// client:addCardExp(card, {{item, count}, ...}, {{card, count}, ...})
bool AddCardExp(Client& c, int32_t card, const std::vector<std::vector<int32_t>>& items,
                const std::vector<std::vector<int32_t>>& cards) {
  return c.addCardExp(card, Pairs(items), Pairs(cards));
}
// The shop counters' requests, with or without their extra key.
bool BuyCommoditiesNumInfo(Client& c, int32_t buyType, std::optional<int32_t> extraKey) {
  return extraKey ? c.getBuyCommoditiesNumInfo(buyType, *extraKey) : c.getBuyCommoditiesNumInfo(buyType);
}
bool BuyCommoditiesNum(Client& c, int32_t buyType, std::optional<int32_t> extraKey) {
  return extraKey ? c.getBuyCommoditiesNum(buyType, *extraKey) : c.getBuyCommoditiesNum(buyType);
}

const engine::lua::Registration kClientExposed([] {
  auto client = lua::Class<Client>("Client");
  client.Event<&Client::OnSendProtocol>("OnSendProtocol");
  client.Event<&Client::OnSendProtocolSuccess>("OnSendProtocolSuccess");
  client.Event<&Client::OnRecvProtocol>("OnRecvProtocol");
  client.Event<&Client::OnLoginToConnector>("OnLoginToConnector");
#define YARV_CLIENT_REPLY(Id, Handler, EventName, ...) client.Event<&Client::EventName>(#EventName);
#include "net/ClientReplies.inc"
#undef YARV_CLIENT_REPLY
#define YARV_CLIENT_REQUEST(Name, ...) client.Method<&Client::Name>(#Name);
#define YARV_CLIENT_REQUEST_BY_HAND(Name, ...)
#include "net/ClientRequests.inc"
#undef YARV_CLIENT_REQUEST_BY_HAND
#undef YARV_CLIENT_REQUEST
  client.Method<&AddCardExp>("addCardExp")
      .Method<&BuyCommoditiesNumInfo>("getBuyCommoditiesNumInfo")
      .Method<&BuyCommoditiesNum>("getBuyCommoditiesNum");
  lua::Class<ProtobufScripts>("Protobuf")
      .Static<&NewProtocolMessage>("New")
      .Static<&MessageHas>("Has")
      .Static<&MessageTypeName>("TypeName");
});

}  // namespace
}  // namespace yarv
