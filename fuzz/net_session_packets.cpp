// Feeds hostile packets to the game-server client as if its link had queued them: header and
// serial check, connector dispatch, proxy unwrap, sub-package assembly and reply dispatch by id,
// then one enciphered request with whatever session a login reply left behind.
//
// Input: [flags][packet]... with each packet as [length, 16-bit little-endian][bytes]. Flag bit 0
// writes the expected serial over each packet that is long enough, so the fuzzer reaches the
// handlers behind the serial check. One client (with its link and dispatch tables) serves every
// input and never connects; each input starts on a fresh session. As in the client, the
// handlers run beside a live engine, whose tables (read by some models) load empty.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fuzz/support/EmptyTables.h"
#include "net/Client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input that is not empty (libFuzzer discards what its first, empty run
  // covers). Never destroyed: its socket thread outlives the statics it could log to at exit.
  if (size < 1) return 0;
  static yarv::Client& client = []() -> yarv::Client& {
    new engine::Engine();  // lives until the process ends, as the client does
    yarv::fuzz::StartEveryTableEmpty();
    auto* c = new yarv::Client("127.0.0.1", 0);
    c->initProtocols();
    return *c;
  }();
  client.ResetSession();
  const bool fixSerials = (data[0] & 1) != 0;
  size_t at = 1;
  std::vector<uint8_t> packet;
  while (size - at >= 2) {
    const size_t n = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
    at += 2;
    packet.assign(data + at, data + at + n);
    at += n;
    if (fixSerials) yarv::PacketHeader::WriteSerial(packet, client.ServerSerial());
    // The pump's guard: a handler that throws drops its packet.
    try {
      client.InvokeProto(packet);
    } catch (...) {
      yarv::LogUtils::LogCurrentException();
    }
  }
  // Unconnected, so nothing leaves; the cipher still runs with the session the input set.
  const uint8_t body[4] = {1, 0, 0, 0};
  client.sendDataToLogic(yarv::C2SProtocol::C2S_GetActivityDungeons, body);
  yarv::LogUtils::Sink().Clear();
  return 0;
}
