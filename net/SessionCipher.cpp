/*
 * Derives a byte key from the session id once, at construction, and uses it to encipher packets
 * that ClientBase::pack has built. Each encode call builds its tables on the stack and leaves mKey
 * untouched, so packets do not depend on one another.
 */
#include "net/SessionCipher.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/ClientBase.h"

namespace yarv {

SessionCipher::SessionCipher(std::string_view sessionId) : mKey(KeyOf(sessionId)) {}

std::vector<uint8_t> SessionCipher::KeyOf(std::string_view sessionId) {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "SessionCipher.KeyOf", sessionId);
  std::vector<uint8_t> key;
  // The key never outgrows the UTF-8 input: a four-byte sequence yields two bytes, and shorter
  // ones yield one.
  key.reserve(sessionId.size());
  auto unit = [&](uint32_t codeUnit) { key.push_back(static_cast<uint8_t>(codeUnit)); };
  auto scalar = [&](uint32_t cp) {
    if (cp < 0x10000) {
      unit(cp);
    } else {
      // Above 0xFFFF a surrogate pair gives two key bytes: U+1F600 becomes 0xD83D and 0xDE00,
      // hence 0x3D and 0x00.
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + (cp & 0x3FF));
    }
  };
  const auto* s = reinterpret_cast<const uint8_t*>(sessionId.data());
  const size_t n = sessionId.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t b = s[i++];
    if (b < 0x80) {
      unit(b);
      continue;
    }
    // Lead byte: how many continuation bytes follow and the range of the first of them; each
    // maximal invalid subsequence becomes one U+FFFD.
    int need = 0;
    uint8_t lower = 0x80;
    uint8_t upper = 0xBF;
    uint32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      cp = b & 0x0F;
      // The narrowed ranges reject overlong forms (E0, F0), surrogates (ED) and values above
      // U+10FFFF (F4).
      if (b == 0xE0) lower = 0xA0;
      if (b == 0xED) upper = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      cp = b & 0x07;
      if (b == 0xF0) lower = 0x90;
      if (b == 0xF4) upper = 0x8F;
    } else {
      scalar(0xFFFD);
      continue;
    }
    bool complete = true;
    for (int k = 0; k < need; ++k) {
      if (i < n && s[i] >= lower && s[i] <= upper) {
        cp = (cp << 6) | (s[i] & 0x3F);
        ++i;
        lower = 0x80;
        upper = 0xBF;
      } else {
        // The offending byte is not consumed and is read next as a lead: C3 41 gives FD, then 41.
        complete = false;
        break;
      }
    }
    scalar(complete ? cp : 0xFFFD);
  }
  return key;
}

std::vector<uint8_t> SessionCipher::Key() const {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "SessionCipher.Key", this);
  return mKey;
}

bool SessionCipher::encode(std::span<uint8_t> data, size_t offset) const {
  YARV_HOTFIX("SessionCipher.encode", this, data, offset);
  // An empty key would make the i % L below divide by zero.
  if (mKey.empty()) {
    LogUtils::LogError("encode: no session id to key the cipher");
    return false;
  }
  uint8_t S[256];
  uint8_t K[256];
  const size_t L = mKey.size();
  for (uint32_t i = 0; i < 256; ++i) {
    S[i] = static_cast<uint8_t>(i);
    K[i] = mKey[i % L];
  }
  // The exchange by three exclusive-ors, done in registers: S[i] and S[j] trade places, and an
  // entry exchanged with itself becomes 0.
  auto exchange = [&S](uint32_t x, uint32_t y) {
    const uint8_t a = S[x];
    const uint8_t b = S[y];
    S[y] = a;
    S[x] = x == y ? 0 : b;
  };
  uint32_t j = 0;
  for (uint32_t i = 0; i < 256; ++i) {
    j = (j + S[i] + K[i]) & 0xFF;
    exchange(i, j);
  }
  uint32_t i = 0;
  j = 0;
  uint8_t* p = data.data();
  // An offset at or past the end changes nothing and still returns true.
  for (size_t k = offset; k < data.size(); ++k) {
    i = (i + 1) & 0xFF;
    j = (j + S[i]) & 0xFF;
    exchange(i, j);
    p[k] ^= S[(S[i] + S[j]) & 0xFF];
  }
  return true;
}

std::vector<uint8_t> SessionCipher::pack_encode(uint8_t pid, std::span<const uint8_t> body, int32_t serialid) const {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "SessionCipher.pack_encode", this, pid, body, serialid);
  std::vector<uint8_t> packet = ClientBase::pack(pid, body, serialid);
  // Packing comes first so that the checksum is computed over plain bytes.
  if (packet.empty() || !encode(packet, EncodeOffset)) return {};
  return packet;
}

}  // namespace yarv
