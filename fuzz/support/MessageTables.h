// The id tables of the message-decode target's first input byte, and the input that names a row
// of one of them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/ProtocolIds.h"

namespace yarv::fuzz {

inline constexpr uint8_t kMessageTableCount = 10;

inline std::span<const ProtocolEntry> MessageTable(uint8_t which) {
  switch (which % kMessageTableCount) {
    case 0: return ProtocolIds::Table<CC2SProtocol>();
    case 1: return ProtocolIds::Table<CS2CProtocol>();
    case 2: return ProtocolIds::Table<C2SProtocol>();
    case 3: return ProtocolIds::Table<S2CProtocol>();
    case 4: return ProtocolIds::Table<ChatC2SProtocol>();
    case 5: return ProtocolIds::Table<ChatS2CProtocol>();
    case 6: return ProtocolIds::Table<BSC2SProtocol>();
    case 7: return ProtocolIds::Table<BSS2CProtocol>();
    case 8: return ProtocolIds::Table<STC2SProtocol>();
    default: return ProtocolIds::Table<STS2CProtocol>();
  }
}

// [table][row, 16-bit little-endian][body].
inline std::vector<uint8_t> MessageInput(uint8_t table, uint16_t row, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> out = {table, static_cast<uint8_t>(row & 0xff), static_cast<uint8_t>(row >> 8)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace yarv::fuzz
