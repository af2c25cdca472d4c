#include "net/ClientBase.h"

#include <cstring>
#include <limits>

#include "frame/HotFix.h"
#include "frame/LogUtils.h"
#include "net/WireBytes.h"

namespace yarv {

uint32_t ClientBase::hashData(std::span<const uint8_t> data, size_t offset) {
  YARV_HOTFIX("ClientBase.hashData", data, offset);
  uint32_t h = 0;
  for (size_t i = offset; i < data.size(); ++i) {
    h += data[i];
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

std::vector<uint8_t> ClientBase::pack(uint8_t pid, std::span<const uint8_t> body, int32_t serial) {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "ClientBase.pack", pid, body, serial);
  if (body.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - PacketHeaderSize) {
    LogUtils::LogErrorFormat("pack: a body of {0} bytes does not fit a packet", static_cast<uint64_t>(body.size()));
    return {};
  }
  std::vector<uint8_t> packet(PacketHeaderSize + body.size());
  uint8_t* p = packet.data();
  p[0] = pid;
  wire::WriteI32(p + 1, serial);
  wire::WriteI32(p + 9, static_cast<int32_t>(body.size()));
  if (!body.empty()) std::memcpy(p + PacketHeaderSize, body.data(), body.size());
  wire::WriteU32(p + 5, hashData(packet, ChecksumOffset));
  return packet;
}

}  // namespace yarv
