#pragma once
// Reading the packet layout of ClientBase::pack, the serial numbers of a connector session and
// the proxy data that carries one game-logic message.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace yarv {

// The fields of one packet, checked against its length. `body` points into the packet.
struct PacketHeader {
  static constexpr std::string_view kTypeName = "PacketHeader";

  uint8_t pid = 0;
  int32_t serial = 0;
  uint32_t checksum = 0;
  int32_t bodyLength = 0;
  std::span<const uint8_t> body;

  // nullopt for a packet shorter than its 13-byte header or than the body length it declares,
  // or with a negative body length. Bytes after the declared body are not part of it.
  static std::optional<PacketHeader> Read(std::span<const uint8_t> packet);
  // The serial at offset 1; nullopt for a packet shorter than 5 bytes.
  static std::optional<int32_t> ReadSerial(std::span<const uint8_t> packet);
  // Writes `serial` over bytes 1 to 4 (a resend); false for a packet shorter than 5 bytes. The
  // checksum does not cover the serial, and an enciphered packet stays enciphered.
  static bool WriteSerial(std::span<uint8_t> packet, int32_t serial);
};

// The serial numbers of a connector session: every packet the client sends takes the next
// outgoing serial (the first of a connection carries 0); the connector's packets must carry
// 1, 2, 3, ... in turn.
class ProtocolSerials {
 public:
  static constexpr std::string_view kTypeName = "ProtocolSerials";

  // The serial for the next outgoing packet; the counter moves on (wrapping past the int32 range).
  int32_t TakeClientSerial();
  // True (and the expected serial moves to serial + 1) when `serial` is the expected one;
  // otherwise logs "Server orderSerial: {received}/{expected}" and leaves the expectation.
  bool AcceptServerSerial(int32_t serial);
  // A new connection: 0 out, 1 in.
  void reset();

  int32_t mClientProtocolSerial = 0;
  int32_t mServerProtocolSerial = 1;
};

// Proxy data: [message id, unsigned 16-bit little-endian][message body].
struct ProxyData {
  static constexpr std::string_view kTypeName = "ProxyData";
  static constexpr size_t BodyOffset = 2;

  // The id followed by `body` (just the two id bytes for an empty body).
  static std::vector<uint8_t> Build(uint16_t id, std::span<const uint8_t> body);
  // The message id; nullopt for data under 2 bytes (which the client ignores).
  static std::optional<uint16_t> ReadId(std::span<const uint8_t> data);
  // The message body behind the id: offset 2 to the end (empty for data under 2 bytes).
  static std::span<const uint8_t> Body(std::span<const uint8_t> data);
};

}  // namespace yarv
