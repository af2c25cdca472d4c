#pragma once
// Base of the server clients: the packet layout that every client sends (and that the game
// server's connector answers in):
//
//   offset 0  1 byte   pid, the message id within the server's id family
//          1  4 bytes  serial number, signed, little-endian
//          5  4 bytes  checksum of bytes 9 to the end as built, unsigned, little-endian
//          9  4 bytes  body length n, signed, little-endian
//         13  n bytes  body

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace yarv {

class ClientBase {
 public:
  static constexpr std::string_view kTypeName = "ClientBase";
  static constexpr size_t PacketHeaderSize = 13;
  static constexpr size_t ChecksumOffset = 9;

  // One-at-a-time hash (32-bit unsigned) of the bytes from `offset` to the end; 0 when there
  // are none.
  static uint32_t hashData(std::span<const uint8_t> data, size_t offset);
  // The packet [pid][serial][checksum][body length][body]. Empty when the body is too long for
  // its 32-bit length (logged); the link refuses an empty packet.
  static std::vector<uint8_t> pack(uint8_t pid, std::span<const uint8_t> body, int32_t serial);
};

}  // namespace yarv
