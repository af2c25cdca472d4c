// The game-server packets of the reply fuzz targets: a body under a reply id, wrapped as the
// connector's proxy wraps it, and dispatched with the network pump's guard; and the battle
// server's packets ([id][one byte][message]) of the battle-link targets.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/LogUtils.h"
#include "net/BattleClient.h"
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

// Reads the input as packets, each a selector byte (which of `ids`), a 16-bit little-endian
// length (cut to what is left) and that many body bytes, and dispatches each under its id.
template <class AfterEach = void (*)()>
void DispatchAll(Client& client, std::span<const S2CProtocol> ids, const uint8_t* data, size_t size,
                 AfterEach afterEach = [] {}) {
  size_t at = 0;
  while (size - at >= 3) {
    const S2CProtocol id = ids[data[at] % ids.size()];
    const size_t n = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
    at += 3;
    Dispatch(client, Proxied(client, id, data + at, n));
    at += n;
    afterEach();
  }
}

// Reads the input as DispatchAll does and hands each message to the battle client as
// [id][0][body], under the same guard. `client` is asked for before each packet (null: the rest of
// the input is skipped), so a handler may replace or drop it.
template <class GetClient, class AfterEach = void (*)()>
void DispatchAllBattle(GetClient client, std::span<const BSS2CProtocol> ids, const uint8_t* data, size_t size,
                       AfterEach afterEach = [] {}) {
  size_t at = 0;
  while (size - at >= 3) {
    const BSS2CProtocol id = ids[data[at] % ids.size()];
    const size_t n = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
    at += 3;
    std::vector<uint8_t> packet{static_cast<uint8_t>(id), 0};
    packet.insert(packet.end(), data + at, data + at + n);
    at += n;
    BattleClient* battle = client();
    if (!battle) return;
    try {
      battle->InvokeProto(packet);
    } catch (...) {
      LogUtils::LogCurrentException();
    }
    afterEach();
  }
}

}  // namespace yarv::fuzz
