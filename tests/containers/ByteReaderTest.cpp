/*
 * Runs ByteReader over small buffers to check little-endian fields, the wrapped byte, short reads
 * and UTF-8 text. A read that fails throws and leaves the offset alone, so the tests go on with
 * the same reader afterwards.
 */
#include "containers/ByteReader.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/ByteWriter.h"

namespace yarv {
namespace {

using testing::ByteWriter;

TEST(ByteReaderTest, ReadsLittleEndianFieldsInOrder) {
  ByteWriter w;
  // The three single bytes put the Int16 at offset 3, so multi-byte fields are read from unaligned
  // positions.
  w.Byte(0xFE).Byte(1).Byte(2).Int16(-2).Int32(-123456789).Float(1.5f).Int32(std::numeric_limits<int32_t>::min());
  ByteReader r(w.bytes);
  EXPECT_EQ(r.ReadByte(), 0xFE);
  EXPECT_TRUE(r.ReadFlag());
  EXPECT_FALSE(r.ReadFlag());  // only 1 is true
  EXPECT_EQ(r.ReadInt16(), -2);
  EXPECT_EQ(r.ReadInt32(), -123456789);
  EXPECT_EQ(r.ReadFloat(), 1.5f);
  EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(ByteReaderTest, WrappedBytesAbove128AreNegative) {
  const struct {
    uint8_t byte;
    // Values above 128 have 256 subtracted, so 200 gives -56, but 128 itself stays positive,
    // unlike in a cast to int8_t.
    int32_t value;
  } cases[] = {{0, 0}, {127, 127}, {128, 128}, {129, -127}, {200, -56}, {255, -1}};
  for (const auto& c : cases) {
    const uint8_t data[] = {c.byte};
    ByteReader r(data);
    EXPECT_EQ(r.ReadByteWrapped(), c.value) << int(c.byte);
  }
}

TEST(ByteReaderTest, ShortReadsThrowAndLeaveTheOffset) {
  const uint8_t data[] = {1, 2, 3};
  ByteReader r(data, 1);
  EXPECT_THROW((void)r.ReadInt32(), ByteReadError);
  EXPECT_EQ(r.Offset(), 1u);
  EXPECT_THROW((void)r.ReadFloat(), ByteReadError);
  EXPECT_THROW((void)r.ReadUtf8(3), ByteReadError);
  EXPECT_THROW((void)r.ReadUtf8(-1), ByteReadError);
  // Adding this length to the offset in 32-bit signed arithmetic would overflow, so the bounds
  // check has to avoid that.
  EXPECT_THROW((void)r.ReadUtf8(std::numeric_limits<int32_t>::max()), ByteReadError);
  EXPECT_THROW(r.Skip(5), ByteReadError);
  EXPECT_EQ(r.ReadInt16(), 0x0302);
  EXPECT_THROW((void)r.ReadByte(), ByteReadError);
  EXPECT_THROW(ByteReader(data, 4), ByteReadError);
  // Starting exactly at the end is valid and leaves nothing to read.
  EXPECT_NO_THROW(ByteReader(data, 3));
}

TEST(ByteReaderTest, TextIsUtf8WithReplacementForBadBytes) {
  const struct {
    std::string_view bytes;
    std::string_view text;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xE4\xBD", "\xEF\xBF\xBD"},                   // truncated sequence: one replacement
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},       // overlong form
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
  };
  for (const auto& c : cases) {
    ByteWriter w;
    // The trailing mark shows that exactly the given number of bytes is consumed, even where
    // replacement makes the text longer.
    w.Text(c.bytes).Byte('!');
    ByteReader r(w.bytes);
    EXPECT_EQ(r.ReadUtf8(static_cast<int32_t>(c.bytes.size())), c.text);
    EXPECT_EQ(r.ReadByte(), '!');
  }
}

}  // namespace
}  // namespace yarv
