#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/ProtobufHelper.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/session.pb.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

using Bytes = std::vector<uint8_t>;

class ProtobufHelperTest : public testing::ClientTest {};

pb::CC2SLogin Login() {
  pb::CC2SLogin login;
  login.set_channel("a");
  login.set_identifycode("b");
  login.set_server_id(7);
  return login;
}

const Bytes kLoginBytes = {0x0A, 0x01, 0x61, 0x12, 0x01, 0x62, 0x28, 0x07};

TEST_F(ProtobufHelperTest, SerializesAloneOrBehindBytesAlreadyWritten) {
  EXPECT_EQ(ProtobufHelper::Serialize(Login()), kLoginBytes);

  Bytes proxy = {0x01, 0x00};  // a message id written first
  ASSERT_TRUE(ProtobufHelper::Serialize(Login(), proxy));
  Bytes expected = {0x01, 0x00};
  expected.insert(expected.end(), kLoginBytes.begin(), kLoginBytes.end());
  EXPECT_EQ(proxy, expected);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ProtobufHelperTest, DecodesThePartOfAPacketThatHoldsTheMessage) {
  // A connector packet: pid, serial, checksum, body length at offset 9, body from offset 13, then junk.
  pb::CS2CLogin reply;
  reply.set_result(1);
  reply.set_account("acc");
  reply.set_session("s1");
  const Bytes body = *ProtobufHelper::Serialize(reply);
  Bytes packet = {1, 5, 0, 0, 0, 9, 9, 9, 9, static_cast<uint8_t>(body.size()), 0, 0, 0};
  packet.insert(packet.end(), body.begin(), body.end());
  packet.push_back(0xFF);  // not part of the body: would break the decode if read

  auto decoded = ProtobufHelper::DeSerialize<pb::CS2CLogin>(packet, 13, packet[9]);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->result(), 1);
  EXPECT_EQ(decoded->account(), "acc");
  EXPECT_EQ(decoded->session(), "s1");

  // A game-logic message: 16-bit id, then the body to the end.
  Bytes message = {0x01, 0x00};
  message.insert(message.end(), body.begin(), body.end());
  decoded = ProtobufHelper::DeSerialize<pb::CS2CLogin>(message, 2);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->session(), "s1");

  // Only the id: an empty body, all defaults.
  decoded = ProtobufHelper::DeSerialize<pb::CS2CLogin>(Bytes{0x0E, 0x00}, 2);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->ByteSizeLong(), 0u);

  // From the bytes of a text.
  const std::string text(body.begin(), body.end());
  decoded = ProtobufHelper::DeSerialize<pb::CS2CLogin>(std::string_view(text));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->account(), "acc");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ProtobufHelperTest, RangeOutsideThePacketFailsWithALoggedError) {
  const Bytes packet = {1, 2, 3, 4};
  struct Case {
    std::size_t offset;
    std::size_t length;
  };
  // Past the end; running past the end; a negative 32-bit length taken as a size.
  for (const Case c : {Case{5, 0}, Case{2, 3}, Case{0, static_cast<std::size_t>(int64_t{-1})},
                       Case{static_cast<std::size_t>(-2), 4}}) {
    ClearLog();
    EXPECT_FALSE(ProtobufHelper::DeSerialize<pb::GSS2CLogin>(packet, c.offset, c.length));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("gorun.protobuf.GSS2CLogin"), std::string::npos) << Errors()[0];
  }
  ClearLog();
  EXPECT_FALSE(ProtobufHelper::DeSerialize<pb::GSS2CLogin>(packet, 5));
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ProtobufHelperTest, MalformedBytesFailAndLeaveNoField) {
  const std::vector<Bytes> malformed = {
      {0x08},                    // tag without its varint
      {0x08, 0xFF},              // varint cut short
      {0x12, 0x05, 0x61},        // length past the input
      {0x0A, 0x80, 0x80, 0x80, 0x80, 0x10},  // length far beyond the input
      {0x0F},                    // wire type 7
      {0x0C},                    // end of a group that never started
      {0x00, 0x01},              // field number 0
      {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},  // varint of 11 bytes
  };
  for (const Bytes& bytes : malformed) {
    ClearLog();
    pb::FriendInfo info;
    info.set_level(3);
    info.set_name("kept?");
    EXPECT_FALSE(ProtobufHelper::DeSerialize(bytes, info));
    EXPECT_EQ(info.ByteSizeLong(), 0u) << "a failed decode leaves only defaults";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("cannot decode gorun.protobuf.FriendInfo"), std::string::npos) << Errors()[0];
    EXPECT_FALSE(ProtobufHelper::DeSerialize<pb::FriendInfo>(bytes));
  }
}

TEST_F(ProtobufHelperTest, DeeplyNestedUnknownGroupsFailInsteadOfExhaustingTheStack) {
  // Undeclared field 15 as start-group markers nested far deeper than any real message.
  Bytes bytes(5000, 0x7B);
  bytes.insert(bytes.end(), 5000, 0x7C);
  EXPECT_FALSE(ProtobufHelper::DeSerialize<pb::GSS2CNotifyTask>(bytes));
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace yarv
