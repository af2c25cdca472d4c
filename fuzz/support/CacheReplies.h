// The reply ids of the hero, bag and badge cache target, and its input: [message]... with each
// message as [id selector][length, 16-bit little-endian][body], the selector an index into
// kCacheReplyIds (modulo its size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "net/ProtocolIds.h"

namespace yarv::fuzz {

inline constexpr S2CProtocol kCacheReplyIds[] = {
    S2CProtocol::S2C_GetCards,          S2CProtocol::S2C_GetCard,
    S2CProtocol::S2C_GetMainTeam,       S2CProtocol::S2C_NotifyAddCard,
    S2CProtocol::S2C_NotifyCardModified, S2CProtocol::S2C_GetBag,
    S2CProtocol::S2C_NotifyAddItem,     S2CProtocol::S2C_NotifyItemModified,
    S2CProtocol::S2C_NotifyWhatCanDo,
};

// Appends one message; false when the id is not one of kCacheReplyIds or the body is over the
// 16-bit length.
inline bool AppendCacheReply(std::vector<uint8_t>& input, S2CProtocol id, const std::vector<uint8_t>& body) {
  if (body.size() > 0xffff) return false;
  for (size_t i = 0; i < std::size(kCacheReplyIds); ++i) {
    if (kCacheReplyIds[i] != id) continue;
    input.push_back(static_cast<uint8_t>(i));
    input.push_back(static_cast<uint8_t>(body.size() & 0xff));
    input.push_back(static_cast<uint8_t>(body.size() >> 8));
    input.insert(input.end(), body.begin(), body.end());
    return true;
  }
  return false;
}

}  // namespace yarv::fuzz
