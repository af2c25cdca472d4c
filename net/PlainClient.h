#pragma once
// What the chat and battle clients share: no connector, no cipher, serial 0 on every packet;
// incoming packets are [reply id][one byte not read][reply message], each handed to the handler
// of its reply id in a table filled from rows, and a request is a protobuf message serialised and
// sent as one packet. The entry points stay each client's own, with their own hot-fix checks
// (initProtocols, InvokeProto, SendDataToServer): they call these.
//
//     class ChatClient : public PlainClient<ChatClient, ChatC2SProtocol> { ... };
//     void ChatClient::initProtocols() {
//       YARV_HOTFIX_VOID("ChatClient.initProtocols", this);
//       ClientBase::initProtocols();
//       fillProtocols<ChatS2CProtocol>({{ChatS2CProtocol::S2C_Ping, &ChatClient::onPing}, ...});
//     }

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "core/LogUtils.h"
#include "net/ClientBase.h"
#include "net/ProtobufHelper.h"

namespace yarv {

// Derived: the client (its SendDataToServer(RequestId, const std::vector<uint8_t>*) sends);
// RequestId: its request enumeration.
template <class Derived, class RequestId>
class PlainClient : public ClientBase {
 public:
  static constexpr size_t MessageOffset = 2;  // where a reply's message starts
  using ClientBase::ClientBase;

 protected:
  using Handler = void (Derived::*)(std::span<const uint8_t>);

  // The table holds exactly these rows.
  template <class ReplyId>
  void fillProtocols(std::initializer_list<std::pair<ReplyId, Handler>> rows) {
    mProtocols.clear();
    auto* self = static_cast<Derived*>(this);
    for (const auto& row : rows)
      mProtocols[static_cast<int32_t>(row.first)] = [self, h = row.second](std::span<const uint8_t> bytes) {
        (self->*h)(bytes);
      };
  }
  // Hands the packet to the handler of its first byte; a packet of no row is dropped.
  void dispatch(std::span<const uint8_t> packet) {
    if (packet.empty()) return;
    auto it = mProtocols.find(packet[0]);
    if (it != mProtocols.end()) it->second(packet);
  }
  // The packet of `data` under `protocol` with serial 0, given to the link; false when there is
  // no body, it does not pack or the link refuses it.
  bool sendPacket(RequestId protocol, const std::vector<uint8_t>* data) {
    if (!data) return false;
    const auto packet = pack(static_cast<uint8_t>(protocol), *data, 0);
    if (packet.empty()) return false;
    return mClient->sendData(packet);
  }
  // Serialises the message and sends it through the client's SendDataToServer.
  template <class M>
  bool sendMessage(RequestId protocol, const M& message) {
    try {
      std::vector<uint8_t> body;
      if (!ProtobufHelper::Serialize(message, body)) return false;
      return static_cast<Derived*>(this)->SendDataToServer(protocol, &body);
    } catch (const std::exception& e) {
      LogUtils::LogError(e.what());
      return false;
    }
  }

 private:
  std::map<int32_t, ProtocolHandler> mProtocols;
};

}  // namespace yarv
