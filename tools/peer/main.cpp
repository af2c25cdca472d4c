// yarv_peer <connector|chat|battle> [seconds]: runs a scripted peer on 127.0.0.1 with its
// default answers, prints the port, then every packet the client sent.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "net/peer/ScriptedPeer.h"

int main(int argc, char** argv) {
  using yarv::peer::PeerMode;
  PeerMode mode = PeerMode::Connector;
  if (argc > 1 && std::strcmp(argv[1], "chat") == 0) mode = PeerMode::Chat;
  if (argc > 1 && std::strcmp(argv[1], "battle") == 0) mode = PeerMode::Battle;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
  yarv::peer::PeerOptions options;
  options.pingPeriodMs = 20000;
  yarv::peer::ScriptedPeer peer(mode, options);
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(peer.port()));
  std::fflush(stdout);
  size_t shown = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    peer.waitFor([&](const auto& rs) { return rs.size() > shown; }, std::chrono::milliseconds(200));
    const auto rs = peer.received();
    for (; shown < rs.size(); ++shown) {
      const auto& r = rs[shown];
      std::printf("conn %d pid %u serial %d body %zu bytes%s%s", r.connection, r.pid, r.serial, r.body.size(),
                  r.checksumOk ? "" : " BAD-CHECKSUM", r.serialInOrder ? "" : " OUT-OF-ORDER");
      if (r.proxyId >= 0) std::printf(" proxy id %d", r.proxyId);
      std::printf("\n");
    }
    std::fflush(stdout);
  }
  return 0;
}
