#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/ClientBase.h"
#include "net/SessionCipher.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(std::string_view s) { return Bytes(s.begin(), s.end()); }

Bytes Hex(std::string_view hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

Bytes Enciphered(std::string_view session, Bytes data, size_t offset = 0) {
  EXPECT_TRUE(SessionCipher(session).encode(data, offset));
  return data;
}

class Cipher : public testing::ClientTest {};

TEST_F(Cipher, Vectors) {
  // No entry is exchanged with itself: plain RC4.
  EXPECT_EQ(Enciphered("Key", Of("Plaintext")), Hex("BBF316E8D940AF0AD3"));
  // The key schedule exchanges entry 246 with itself, which zeroes it (RC4 would give D9 at
  // byte 2).
  EXPECT_EQ(Enciphered("7", Bytes(16, 0)), Hex("DBAE33060B90EDE60B9368A6620A6FE5"));
}

TEST_F(Cipher, StartsAfreshForEveryPacketAndKeepsTheHeaderPlain) {
  const Bytes body = Of("a proxied request body");
  const SessionCipher cipher("session-42");
  const Bytes plain = ClientBase::pack(3, body, 9);
  const Bytes sealed = cipher.pack_encode(3, body, 9);
  ASSERT_EQ(sealed.size(), plain.size());
  EXPECT_EQ(Bytes(sealed.begin(), sealed.begin() + 9), Bytes(plain.begin(), plain.begin() + 9));
  EXPECT_NE(Bytes(sealed.begin() + 9, sealed.end()), Bytes(plain.begin() + 9, plain.end()));
  EXPECT_EQ(cipher.pack_encode(3, body, 9), sealed);  // same bytes the second time
  Bytes opened = sealed;
  ASSERT_TRUE(cipher.encode(opened, SessionCipher::EncodeOffset));  // deciphering is the same
  EXPECT_EQ(opened, plain);
  // The checksum is over the plain bytes.
  EXPECT_EQ(ClientBase::hashData(opened, 9), ClientBase::hashData(plain, 9));
}

TEST_F(Cipher, KeyIsTheLowByteOfEachUtf16Unit) {
  EXPECT_EQ(SessionCipher::KeyOf("Key"), Of("Key"));
  EXPECT_EQ(SessionCipher::KeyOf("\xC3\xA9"), Bytes{0xE9});                // U+00E9
  EXPECT_EQ(SessionCipher::KeyOf("\xE2\x82\xAC"), Bytes{0xAC});            // U+20AC
  EXPECT_EQ(SessionCipher::KeyOf("\xF0\x9F\x98\x80"), (Bytes{0x3D, 0x00}));  // D83D DE00
  // Invalid sequences read as U+FFFD, one per maximal invalid part.
  EXPECT_EQ(SessionCipher::KeyOf("a\xFF" "b"), (Bytes{'a', 0xFD, 'b'}));
  EXPECT_EQ(SessionCipher::KeyOf("\xE2\x82z"), (Bytes{0xFD, 'z'}));
  EXPECT_EQ(SessionCipher::KeyOf("\xED\xA0\x80"), (Bytes{0xFD, 0xFD, 0xFD}));  // a surrogate
  // A key of one unit and one of that unit repeated give the same 256 key-table bytes.
  EXPECT_EQ(Enciphered("a", Bytes(64, 1)), Enciphered("aaaa", Bytes(64, 1)));
  EXPECT_EQ(Enciphered("\xC4\xA1", Bytes(64, 1)), Enciphered("!", Bytes(64, 1)));  // U+0121 -> 0x21
}

TEST_F(Cipher, NoSessionIdNoCipher) {
  Bytes data = Of("0123456789abc");
  const SessionCipher none("");
  EXPECT_FALSE(none.encode(data, 0));
  EXPECT_EQ(data, Of("0123456789abc"));
  EXPECT_TRUE(none.pack_encode(3, data, 0).empty());
  EXPECT_EQ(Errors().size(), 2u);
  // Only the bytes from the offset change; an offset at or past the end changes nothing.
  Bytes part = Of("0123456789abc");
  ASSERT_TRUE(SessionCipher("k").encode(part, 9));
  EXPECT_EQ(Bytes(part.begin(), part.begin() + 9), Of("012345678"));
  Bytes whole = Of("abc");
  EXPECT_TRUE(SessionCipher("k").encode(whole, 3));
  EXPECT_EQ(whole, Of("abc"));
}

}  // namespace
}  // namespace yarv
