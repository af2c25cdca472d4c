// Feeds arbitrary bytes as the content of a team invitation from another player through its
// decoder. A decoded invitation holds three 32-bit numbers and, written again, reads back the
// same; a refused one gives a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "social/friends/HelperInvite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  yarv::social::HelperInvite invite;
  std::string error;
  if (!yarv::social::DecodeHelperInvite(std::span<const uint8_t>(data, size), invite, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string text = yarv::social::HelperInviteText(invite);
  yarv::social::HelperInvite again;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!yarv::social::DecodeHelperInvite(bytes, again, error) || again.gametype != invite.gametype ||
      again.gameId != invite.gameId || again.teamIndex != invite.teamIndex)
    std::abort();
  return 0;
}
