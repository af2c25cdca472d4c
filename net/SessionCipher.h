#pragma once
// The stream cipher of outgoing proxy packets, keyed by the session id the connector gave:
// RC4's key schedule and keystream, with every table exchange done by three exclusive-ors (so an
// entry exchanged with itself becomes 0; the connector deciphers the same way). It hides nothing
// from anyone who saw the login reply: the key travels in clear.
//
// The key is the low 8 bits of each UTF-16 code unit of the session id. The state starts afresh
// for every packet, so enciphering is the same as deciphering.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace yarv {

class SessionCipher {
 public:
  static constexpr std::string_view kTypeName = "SessionCipher";
  // Bytes 0 to 8 of a proxy packet (pid, serial, checksum) stay plain.
  static constexpr size_t EncodeOffset = 9;

  // `sessionId` as UTF-8 (invalid sequences count as U+FFFD, as the text decoder reads them).
  explicit SessionCipher(std::string_view sessionId);

  // The key bytes of a session id: one per UTF-16 code unit.
  static std::vector<uint8_t> KeyOf(std::string_view sessionId);
  std::vector<uint8_t> Key() const;

  // Enciphers `data` in place from `offset` to its end. False, logged and nothing changed when
  // there is no key (no session id yet).
  bool encode(std::span<uint8_t> data, size_t offset) const;
  // ClientBase::pack, then encode from byte 9 (the checksum covers the plain bytes). Empty when
  // packing or enciphering fails (logged).
  std::vector<uint8_t> pack_encode(uint8_t pid, std::span<const uint8_t> body, int32_t serialid) const;

 private:
  std::vector<uint8_t> mKey;
};

}  // namespace yarv
