/*
 * Owns the link to a server and gives derived clients their packet pump, link state queries and
 * framing. start runs the virtual initProtocols and then connects; from then on update pulls
 * packets from the link and hands them to the virtual InvokeProto, which does nothing here.
 * Outgoing bytes are framed by pack, whose checksum comes from hashData.
 */
#include "net/ClientBase.h"

#include <chrono>
#include <cstring>
#include <limits>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "net/WireBytes.h"

namespace yarv {

// Counting from construction rather than from 0 gives a client that has not been pinged yet the
// full OFF_LINE_SECOND before isLongPing turns true.
ClientBase::ClientBase(std::string hostname, int32_t hostport)
    : mClient(std::make_unique<NetClient>(std::move(hostname), hostport)), mPingTime(Now()) {}

ClientBase::~ClientBase() { MarkGoneForScripts(); }

double ClientBase::Now() {
  YARV_HOTFIX("ClientBase.Now");
  if (auto* e = engine::Engine::TryCurrent()) return e->Time().unscaledTime;
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool ClientBase::start() {
  YARV_HOTFIX("ClientBase.start", this);
  initProtocols();
  return reconnect();
}

void ClientBase::initProtocols() { YARV_HOTFIX_VOID("ClientBase.initProtocols", this); }

void ClientBase::InvokeProto(std::span<const uint8_t> packet) { YARV_HOTFIX_VOID("ClientBase.InvokeProto", this, packet); }

void ClientBase::update() {
  YARV_HOTFIX_VOID("ClientBase.update", this);
  mClient->flushErrors();
  while (auto packet = mClient->recvData()) {
    // Caught per packet, so an exception of any type costs one packet and the loop goes on.
    try {
      InvokeProto(*packet);
    } catch (...) {
      LogUtils::LogCurrentException();
    }
  }
}

void ClientBase::close() {
  YARV_HOTFIX_VOID("ClientBase.close", this);
  mClient->close();
}

bool ClientBase::isOffline() {
  YARV_HOTFIX("ClientBase.isOffline", this);
  return !mClient->Connected();
}

bool ClientBase::isConnecting() {
  YARV_HOTFIX("ClientBase.isConnecting", this);
  return mClient->Connecting();
}

bool ClientBase::isLongPing() {
  YARV_HOTFIX("ClientBase.isLongPing", this);
  return Now() - mPingTime > OFF_LINE_SECOND;
}

bool ClientBase::reconnect() {
  YARV_HOTFIX("ClientBase.reconnect", this);
  return mClient->reconnect();
}

bool ClientBase::reconnectToOther(std::string hostname, int32_t hostport) {
  YARV_HOTFIX("ClientBase.reconnectToOther", this, hostname, hostport);
  return mClient->reconnectToOther(std::move(hostname), hostport);
}

uint32_t ClientBase::hashData(std::span<const uint8_t> data, size_t offset) {
  YARV_HOTFIX("ClientBase.hashData", data, offset);
  // Sums wrap modulo 2^32. For the single byte 1 the loop gives 1025, then 1041; the final steps
  // give 9369, 9373 and 307143837.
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
  // Leaves room for the header, so the whole packet also stays within int32_t: the longest body is
  // 2147483634 bytes.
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
  // Written last because it covers the length and body; pid and serial lie outside it. A 2-byte
  // body hashes bytes 9 to 14.
  wire::WriteU32(p + 5, hashData(packet, ChecksumOffset));
  return packet;
}

}  // namespace yarv
