/*
 * Checks conversion between text and UTF-8 bytes in both directions, including how ill-formed
 * input is repaired. No byte-order mark is added when encoding, and none is removed when decoding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/EncodingDefine.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class EncodingDefineTest : public testing::ClientTest {};

using Bytes = std::vector<uint8_t>;

TEST_F(EncodingDefineTest, EncodesUtf8WithoutByteOrderMark) {
  EncodingDefine* enc = EncodingDefine::Instance();
  EXPECT_EQ(enc->GetBytes("abc"), (Bytes{0x61, 0x62, 0x63}));
  EXPECT_EQ(enc->GetBytes(""), Bytes{});
  EXPECT_EQ(enc->GetBytes("\xE4\xBD\xA0\xE5\xA5\xBD"), (Bytes{0xE4, 0xBD, 0xA0, 0xE5, 0xA5, 0xBD}));  // 你好
  EXPECT_EQ(enc->GetBytes("\xF0\x9F\x98\x80"), (Bytes{0xF0, 0x9F, 0x98, 0x80}));
  EXPECT_FALSE(EncodingDefine::Instance()->CurrentEncoding.EmitsByteOrderMark);
}

TEST_F(EncodingDefineTest, DecodesAndReplacesIllFormedSequences) {
  EncodingDefine* enc = EncodingDefine::Instance();
  // A null pointer decodes to empty text, just as an empty array does.
  EXPECT_EQ(enc->GetString(nullptr), "");
  const Bytes none;
  EXPECT_EQ(enc->GetString(&none), "");
  const Bytes hello{0x61, 0xE4, 0xBD, 0xA0};
  EXPECT_EQ(enc->GetString(&hello), "a\xE4\xBD\xA0");

  // U+FFFD, the replacement character, in UTF-8.
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    Bytes in;
    std::string out;
  };
  // Each longest prefix of a valid sequence gives one replacement, so the cut-off E4 BD gives one.
  // In ED A0 80 the second byte can never follow ED, so no prefix forms and each of the three
  // bytes is replaced separately.
  const Case cases[] = {
      {{0xEF, 0xBB, 0xBF, 0x61}, "\xEF\xBB\xBF" "a"},  // a byte-order mark stays a character
      {{0x80}, R},                                      // stray continuation byte
      {{0xC0, 0xAF}, R + R},                            // overlong: invalid lead, then stray byte
      {{0xE4, 0xBD}, R},                                // truncated: one maximal subpart
      {{0xE4, 0xBD, 0x61}, R + "a"},
      {{0xED, 0xA0, 0x80}, R + R + R},                  // surrogate
      {{0xF4, 0x90, 0x80, 0x80}, R + R + R + R},        // past U+10FFFF
      {{0xF0, 0x9F, 0x98}, R},
      {{0xFF, 0x62}, R + "b"},
  };
  for (const Case& c : cases) {
    // Names the failing case by its bytes, since the decoded text may not be readable.
    SCOPED_TRACE(::testing::PrintToString(c.in));
    EXPECT_EQ(enc->GetString(c.in), c.out);
  }
  // Text that is not well-formed encodes as its repaired form.
  EXPECT_EQ(enc->GetBytes("a\x80"), (Bytes{0x61, 0xEF, 0xBF, 0xBD}));
}

}  // namespace
}  // namespace yarv
