/*
 * Takes apart the fixed header of a connector packet, keeps the serial counters of both
 * directions, and joins or splits proxy data made of a message id and its body. Read only extracts
 * the checksum; comparing it is left to the caller. The spans that Read and Body return borrow the
 * caller's buffer, so that buffer must outlive them.
 */
#include "net/Packet.h"

#include <cstring>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/ClientBase.h"
#include "net/WireBytes.h"

namespace yarv {

std::optional<PacketHeader> PacketHeader::Read(std::span<const uint8_t> packet) {
  YARV_HOTFIX_AS(std::optional<PacketHeader>, "PacketHeader.Read", packet);
  if (packet.size() < ClientBase::PacketHeaderSize) return std::nullopt;
  PacketHeader h;
  const uint8_t* p = packet.data();
  h.pid = p[0];
  h.serial = wire::ReadI32(p + 1);
  h.checksum = wire::ReadU32(p + 5);
  h.bodyLength = wire::ReadI32(p + 9);
  // The sign test comes first because a negative length cast to size_t would turn huge. The size
  // check above keeps the subtraction from wrapping. A 20-byte packet has room for 7 body bytes: a
  // declared 7 passes, 8 does not.
  if (h.bodyLength < 0 || static_cast<size_t>(h.bodyLength) > packet.size() - ClientBase::PacketHeaderSize) {
    return std::nullopt;
  }
  h.body = packet.subspan(ClientBase::PacketHeaderSize, static_cast<size_t>(h.bodyLength));
  return h;
}

std::optional<int32_t> PacketHeader::ReadSerial(std::span<const uint8_t> packet) {
  YARV_HOTFIX_AS(std::optional<int32_t>, "PacketHeader.ReadSerial", packet);
  if (packet.size() < 5) return std::nullopt;
  return wire::ReadI32(packet.data() + 1);
}

bool PacketHeader::WriteSerial(std::span<uint8_t> packet, int32_t serial) {
  YARV_HOTFIX("PacketHeader.WriteSerial", packet, serial);
  if (packet.size() < 5) return false;
  wire::WriteI32(packet.data() + 1, serial);
  return true;
}

int32_t ProtocolSerials::TakeClientSerial() {
  YARV_HOTFIX("ProtocolSerials.TakeClientSerial", this);
  const int32_t serial = mClientProtocolSerial;
  // Adding as unsigned makes 2147483647 wrap to -2147483648; signed overflow would be undefined.
  mClientProtocolSerial = static_cast<int32_t>(static_cast<uint32_t>(serial) + 1u);
  return serial;
}

bool ProtocolSerials::AcceptServerSerial(int32_t serial) {
  YARV_HOTFIX("ProtocolSerials.AcceptServerSerial", this, serial);
  // A gap is not skipped: while 3 is expected, 4 and 5 are both refused.
  if (serial != mServerProtocolSerial) {
    LogUtils::LogErrorFormat("Server orderSerial: {0}/{1}", serial, mServerProtocolSerial);
    return false;
  }
  mServerProtocolSerial = static_cast<int32_t>(static_cast<uint32_t>(serial) + 1u);
  return true;
}

void ProtocolSerials::reset() {
  YARV_HOTFIX_VOID("ProtocolSerials.reset", this);
  mClientProtocolSerial = 0;
  mServerProtocolSerial = 1;
}

std::vector<uint8_t> ProxyData::Build(uint16_t id, std::span<const uint8_t> body) {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "ProxyData.Build", id, body);
  std::vector<uint8_t> data(BodyOffset + body.size());
  wire::WriteU16(data.data(), id);
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!body.empty()) std::memcpy(data.data() + BodyOffset, body.data(), body.size());
  return data;
}

std::optional<uint16_t> ProxyData::ReadId(std::span<const uint8_t> data) {
  YARV_HOTFIX_AS(std::optional<uint16_t>, "ProxyData.ReadId", data);
  if (data.size() < BodyOffset) return std::nullopt;
  return wire::ReadU16(data.data());
}

std::span<const uint8_t> ProxyData::Body(std::span<const uint8_t> data) {
  YARV_HOTFIX_AS(std::span<const uint8_t>, "ProxyData.Body", data);
  if (data.size() < BodyOffset) return {};
  return data.subspan(BodyOffset);
}

}  // namespace yarv
