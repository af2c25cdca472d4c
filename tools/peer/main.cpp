// yarv_peer [connector|chat|battle] [seconds] [--port-file FILE] [--ping-ms N] [--delay-ms N]
//
// Runs a scripted peer on 127.0.0.1 with its default answers for `seconds` (30 by default) on a
// free port, prints "listening on 127.0.0.1:PORT" and then every packet the client sent.
// --port-file writes the port (digits and a newline) to FILE once the peer listens; --ping-ms
// sets the ping period (20000 by default, 0 for none); --delay-ms holds every frame back that
// long.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "net/peer/ScriptedPeer.h"

namespace {

int Usage(const char* self) {
  std::fprintf(stderr, "usage: %s [connector|chat|battle] [seconds] [--port-file FILE] [--ping-ms N] [--delay-ms N]\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using yarv::peer::PeerMode;
  PeerMode mode = PeerMode::Connector;
  int seconds = 30;
  std::string portFile;
  yarv::peer::PeerOptions options;
  options.pingPeriodMs = 20000;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--port-file" && i + 1 < argc) {
      portFile = argv[++i];
    } else if (a == "--ping-ms" && i + 1 < argc) {
      options.pingPeriodMs = std::atoi(argv[++i]);
    } else if (a == "--delay-ms" && i + 1 < argc) {
      options.replyDelayMs = std::atoi(argv[++i]);
    } else if (positional == 0 && (a == "connector" || a == "chat" || a == "battle")) {
      mode = a == "chat" ? PeerMode::Chat : a == "battle" ? PeerMode::Battle : PeerMode::Connector;
      ++positional;
    } else if (positional <= 1 && !a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
      seconds = std::atoi(a.c_str());
      positional = 2;
    } else {
      return Usage(argv[0]);
    }
  }
  yarv::peer::ScriptedPeer peer(mode, options);
  if (!portFile.empty()) {
    // Written aside and renamed, so a reader never sees a partial number.
    const std::string tmp = portFile + ".tmp";
    {
      std::ofstream out(tmp, std::ios::trunc);
      out << peer.port() << "\n";
      if (!out) {
        std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
        return 1;
      }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, portFile, ec);
    if (ec) {
      std::fprintf(stderr, "cannot write %s: %s\n", portFile.c_str(), ec.message().c_str());
      return 1;
    }
  }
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
