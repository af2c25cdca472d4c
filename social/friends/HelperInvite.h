#pragma once
// The content of a team invitation between players: a JSON object {"gametype", "gameId",
// "teamIndex"} written as UTF-8. Decoding is defensive: anything but a JSON object whose three
// members are numbers within the 32-bit range is refused with a reason; numbers are truncated
// toward zero.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace yarv::social {

struct HelperInvite {
  int32_t gametype = 0;
  int32_t gameId = 0;
  int32_t teamIndex = 0;
};

// The invitation's JSON text, members in the order above.
[[nodiscard]] std::string HelperInviteText(const HelperInvite& invite);
// Reads the invitation into `out`; false with `error` set (and `out` unchanged) when refused.
[[nodiscard]] bool DecodeHelperInvite(std::span<const uint8_t> content, HelperInvite& out, std::string& error);

}  // namespace yarv::social
