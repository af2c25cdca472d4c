/*
 * Checks the packet layer: checksum, header, serial numbers, the id in front of proxy data and the
 * names of system errors. A packet is one byte of pid, then serial, checksum and body length of
 * four bytes each, low byte first, and the body from byte 13. The checksum starts at byte 9 and so
 * covers the length and the body but not the serial, which is why a packet can be sent again under
 * a new serial without being summed again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "net/ClientBase.h"
#include "net/Packet.h"
#include "net/SysError.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(std::string_view s) { return Bytes(s.begin(), s.end()); }

class WirePacket : public testing::ClientTest {};

TEST_F(WirePacket, ChecksumIsOneAtATimeFromTheOffset) {
  EXPECT_EQ(ClientBase::hashData(BytesOf("a"), 0), 0xCA2E9442u);
  EXPECT_EQ(ClientBase::hashData(BytesOf("The quick brown fox jumps over the lazy dog"), 0), 0x519E91F5u);
  // Offset 2 skips "xy", so the sum equals that of "a" alone. An offset at or beyond the end
  // leaves nothing to sum and gives 0.
  EXPECT_EQ(ClientBase::hashData(BytesOf("xya"), 2), 0xCA2E9442u);
  EXPECT_EQ(ClientBase::hashData(BytesOf("abc"), 3), 0u);
  EXPECT_EQ(ClientBase::hashData(BytesOf("abc"), 10), 0u);
}

TEST_F(WirePacket, PackLaysOutTheHeader) {
  // The empty ping answer: 13 zero bytes (the checksum of four zero bytes is 0).
  EXPECT_EQ(ClientBase::pack(0, {}, 0), Bytes(13, 0));

  const Bytes body = {0x0A, 0x02, 0x05, 0x00};
  const Bytes p = ClientBase::pack(3, body, 0x01020304);
  ASSERT_EQ(p.size(), 17u);
  EXPECT_EQ(Bytes(p.begin(), p.begin() + 5), (Bytes{3, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(Bytes(p.begin() + 9, p.end()), (Bytes{4, 0, 0, 0, 0x0A, 0x02, 0x05, 0x00}));
  // The sum is recomputed over the finished packet from byte 9 and compared with the four bytes
  // stored at 5 to 8.
  const uint32_t sum = ClientBase::hashData(p, 9);
  EXPECT_EQ(Bytes(p.begin() + 5, p.begin() + 9),
            (Bytes{uint8_t(sum), uint8_t(sum >> 8), uint8_t(sum >> 16), uint8_t(sum >> 24)}));

  const auto h = PacketHeader::Read(p);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->pid, 3);
  EXPECT_EQ(h->serial, 0x01020304);
  EXPECT_EQ(h->checksum, sum);
  EXPECT_EQ(h->bodyLength, 4);
  EXPECT_EQ(Bytes(h->body.begin(), h->body.end()), body);
  // A negative serial is stored in two's complement, so the lowest byte of -1 is 0xFF.
  EXPECT_EQ(ClientBase::pack(1, {}, -1)[1], 0xFF);
}

TEST_F(WirePacket, HeaderReadChecksDeclaredLengths) {
  const Bytes good = ClientBase::pack(1, BytesOf("body"), 5);
  for (size_t n = 0; n < 13; ++n) EXPECT_FALSE(PacketHeader::Read({good.data(), n})) << n;
  EXPECT_FALSE(PacketHeader::Read({good.data(), good.size() - 1}));  // shorter than declared
  Bytes negative = good;
  // Byte 12 is the highest byte of the body length, so 0x80 there sets the sign bit.
  negative[12] = 0x80;  // body length below 0
  EXPECT_FALSE(PacketHeader::Read(negative));
  Bytes longer = good;
  longer.push_back(0xEE);  // bytes after the declared body are not part of it
  const auto h = PacketHeader::Read(longer);
  ASSERT_TRUE(h);
  EXPECT_EQ(Bytes(h->body.begin(), h->body.end()), BytesOf("body"));

  EXPECT_EQ(PacketHeader::ReadSerial(good), 5);
  // The serial takes up bytes 1 to 4, so it can be read from five bytes on, without a complete
  // header.
  EXPECT_FALSE(PacketHeader::ReadSerial({good.data(), 4}));
}

TEST_F(WirePacket, ResendChangesOnlyTheSerial) {
  const Bytes original = ClientBase::pack(3, BytesOf("payload"), 7);
  Bytes again = original;
  ASSERT_TRUE(PacketHeader::WriteSerial(again, 0x11223344));
  for (size_t i = 0; i < again.size(); ++i) {
    // These four bytes hold the serial; every other byte, the pid and checksum included, must stay
    // as it was.
    if (i >= 1 && i <= 4) continue;
    EXPECT_EQ(again[i], original[i]) << i;
  }
  EXPECT_EQ(PacketHeader::ReadSerial(again), 0x11223344);
  EXPECT_EQ(ClientBase::hashData(again, 9), PacketHeader::Read(again)->checksum);
  Bytes tiny(4);
  EXPECT_FALSE(PacketHeader::WriteSerial(tiny, 1));
}

TEST_F(WirePacket, SerialNumbers) {
  ProtocolSerials s;
  EXPECT_EQ(s.TakeClientSerial(), 0);  // the ping answer
  EXPECT_EQ(s.TakeClientSerial(), 1);  // the login
  EXPECT_TRUE(s.AcceptServerSerial(1));
  EXPECT_TRUE(Errors().empty());
  // After 1 the expected serial is 2, so 3 is refused and the error shows received/expected as
  // "3/2". The mismatch does not move the expectation on.
  EXPECT_FALSE(s.AcceptServerSerial(3));
  EXPECT_EQ(Errors(), std::vector<std::string>{"Server orderSerial: 3/2"});
  EXPECT_TRUE(s.AcceptServerSerial(2));  // still expected after the mismatch
  s.reset();
  EXPECT_EQ(s.TakeClientSerial(), 0);
  EXPECT_TRUE(s.AcceptServerSerial(1));

  // The counter wraps from the largest value to the smallest, so a very long session goes on with
  // negative serials.
  s.mClientProtocolSerial = std::numeric_limits<int32_t>::max();
  s.TakeClientSerial();
  EXPECT_EQ(s.mClientProtocolSerial, std::numeric_limits<int32_t>::min());
}

TEST_F(WirePacket, ProxyDataCarriesTheId) {
  EXPECT_EQ(ProxyData::Build(5, {}), (Bytes{0x05, 0x00}));
  // The id is 16 bits, low byte first, so 0x1234 becomes 34 12 ahead of the body.
  EXPECT_EQ(ProxyData::Build(0x1234, BytesOf("ab")), (Bytes{0x34, 0x12, 'a', 'b'}));
  EXPECT_EQ(ProxyData::ReadId(Bytes{0x0E, 0x00}), 14);
  EXPECT_TRUE(ProxyData::Body(Bytes{0x0E, 0x00}).empty());
  // The id is read as unsigned: FF FF is 65535, not -1. Fewer than two bytes give no id at all.
  EXPECT_EQ(ProxyData::ReadId(Bytes{0xFF, 0xFF, 1}), 65535);
  EXPECT_EQ(ProxyData::Body(Bytes{0x0E, 0x00, 9}).size(), 1u);
  EXPECT_FALSE(ProxyData::ReadId(Bytes{0x0E}));
  EXPECT_FALSE(ProxyData::ReadId(Bytes{}));
}

TEST_F(WirePacket, SysErrorNames) {
  EXPECT_EQ(SysErrorName(SysError::E_Unknown), "E_Unknown");
  EXPECT_EQ(static_cast<int32_t>(SysError::E_Ok), 0);
  EXPECT_EQ(SysErrorName(static_cast<SysError>(103)), "E_SurvivalIncoming");
  EXPECT_EQ(SysErrorName(SysError::E_InvalidBattle), "E_InvalidBattle");
  EXPECT_EQ(static_cast<int32_t>(SysError::E_InvalidBattle), 117);
  // Values without a name are failures all the same; they print as numbers.
  EXPECT_EQ(ToText(static_cast<SysError>(118)), "118");
  EXPECT_EQ(ToText(static_cast<SysError>(-2)), "-2");
  EXPECT_EQ(ToText(Value(SysError::E_Lock)), "E_Lock");
  // The round trip over the whole range shows that every value has a name of its own that parses
  // back; two values sharing a name would fail here.
  for (int32_t v = kSysErrorFirst; v <= kSysErrorLast; ++v) {
    EXPECT_EQ(ParseSysError(SysErrorName(static_cast<SysError>(v))), static_cast<SysError>(v)) << v;
  }
  // Numbers are accepted as text too, even without a name, so whatever ToText prints can be read
  // back. Names are matched with their exact case.
  EXPECT_EQ(ParseSysError("-7"), static_cast<SysError>(-7));
  EXPECT_FALSE(ParseSysError("e_ok"));
}

}  // namespace
}  // namespace yarv
