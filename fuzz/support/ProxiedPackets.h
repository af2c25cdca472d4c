// The game-server packets of the reply fuzz targets: a body under a reply id, wrapped as the
// connector's proxy wraps it, and dispatched with the network pump's guard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/LogUtils.h"
#include "net/Client.h"
#include "net/messages/session.pb.h"

namespace yarv::fuzz {

inline std::vector<uint8_t> Proxied(Client& client, S2CProtocol id, const uint8_t* data, size_t n) {
  std::vector<uint8_t> proxied(2);
  proxied[0] = static_cast<uint8_t>(static_cast<uint16_t>(id) & 0xff);
  proxied[1] = static_cast<uint8_t>(static_cast<uint16_t>(id) >> 8);
  proxied.insert(proxied.end(), data, data + n);
  gorun::protobuf::CS2CProxy proxy;
  proxy.set_data(proxied.data(), proxied.size());
  std::vector<uint8_t> body(proxy.ByteSizeLong());
  proxy.SerializeToArray(body.data(), static_cast<int>(body.size()));
  return ClientBase::pack(3, body, client.ServerSerial());
}

// The pump's guard: a handler that throws drops its message.
inline void Dispatch(Client& client, const std::vector<uint8_t>& packet) {
  try {
    client.InvokeProto(packet);
  } catch (...) {
    LogUtils::LogCurrentException();
  }
}

}  // namespace yarv::fuzz
