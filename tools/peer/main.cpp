// yarv_peer [connector|chat|battle] [seconds] [--port-file FILE] [--ping-ms N] [--delay-ms N]
// yarv_peer --web-center [--root DIR] [--port N] [seconds] [--port-file FILE]
// yarv_peer --soak SECONDS [--hold S] [--port-file FILE]
// yarv_peer --battle-room [--players A,B,C] [seconds] [--port-file FILE]
//
// Runs a scripted peer on 127.0.0.1 with its default answers for `seconds` (30 by default) on a
// free port, prints "listening on 127.0.0.1:PORT" and then every packet the client sent. The
// connector answers the hero-list and bag requests with the sample pages and pushes the player's
// own record after the last hero page.
// --port-file writes the port (digits and a newline) to FILE once the peer listens; --ping-ms
// sets the ping period (20000 by default, 0 for none); --delay-ms holds every frame back that
// long.
//
// --web-center runs the web center instead (on --port N, or a free port), serving the server
// root DIR that `yarv_pack server-root` made, and prints every request it answered.
//
// --soak runs the connector through the fault soak (tools/peer/Soak.h) for SECONDS, prints its
// tallies and answers for S more seconds (30 by default); it pings only as the soak drives it.
//
// --battle-room runs the battle server of one team-battle room (net/peer/BattleRoomPeer.h) for
// the players named (p1,p2,p3 by default) and prints what happens in the room, one line each.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>
#include <algorithm>
#include <string>
#include <thread>

#include "net/peer/BattleRoomPeer.h"
#include "net/peer/ScriptedPeer.h"
#include "net/peer/WebCenterPeer.h"
#include "tools/peer/Soak.h"

namespace {

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [connector|chat|battle] [seconds] [--port-file FILE] [--ping-ms N] [--delay-ms N]\n"
               "       %s --web-center [--root DIR] [--port N] [seconds] [--port-file FILE]\n"
               "       %s --soak SECONDS [--hold S] [--port-file FILE]\n"
               "       %s --battle-room [--players A,B,C] [seconds] [--port-file FILE]\n",
               self, self, self, self);
  return 2;
}

// Written aside and renamed, so a reader never sees a partial number.
bool WritePortFile(const std::string& portFile, uint16_t port) {
  if (portFile.empty()) return true;
  const std::string tmp = portFile + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << port << "\n";
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, portFile, ec);
  if (ec) {
    std::fprintf(stderr, "cannot write %s: %s\n", portFile.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

int RunWebCenter(const std::string& root, int port, int seconds, const std::string& portFile) {
  std::unique_ptr<yarv::peer::WebCenterPeer> peer;
  try {
    peer = std::make_unique<yarv::peer::WebCenterPeer>(static_cast<uint16_t>(port));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::string error;
  if (!root.empty() && !peer->serveRoot(root, error)) {
    std::fprintf(stderr, "yarv_peer: %s\n", error.c_str());
    return 1;
  }
  if (!WritePortFile(portFile, peer->port())) return 1;
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(peer->port()));
  std::fflush(stdout);
  size_t shown = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    peer->waitFor([&](const auto& rs) { return rs.size() > shown; }, std::chrono::milliseconds(200));
    const auto rs = peer->requests();
    for (; shown < rs.size(); ++shown)
      std::printf("%s %s -> %d\n", rs[shown].method.c_str(), rs[shown].path.c_str(), rs[shown].status);
    std::fflush(stdout);
  }
  return 0;
}

int RunBattleRoom(const std::string& players, int seconds, const std::string& portFile) {
  std::vector<std::string> seats;
  for (size_t at = 0; at <= players.size();) {
    const size_t comma = std::min(players.find(',', at), players.size());
    if (comma > at) seats.push_back(players.substr(at, comma - at));
    at = comma + 1;
  }
  if (seats.empty()) {
    std::fprintf(stderr, "yarv_peer: --players names nobody\n");
    return 2;
  }
  std::mutex lock;
  std::vector<std::string> lines;
  yarv::peer::BattleRoomPeer room(seats);
  room.onEvent = [&](const std::string& line) {
    std::lock_guard<std::mutex> guard(lock);
    lines.push_back(line);
  };
  if (!WritePortFile(portFile, room.port())) return 1;
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(room.port()));
  std::fflush(stdout);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<std::string> now;
    {
      std::lock_guard<std::mutex> guard(lock);
      now.swap(lines);
    }
    for (const auto& line : now) std::printf("room: %s\n", line.c_str());
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using yarv::peer::PeerMode;
  PeerMode mode = PeerMode::Connector;
  int seconds = 30;
  std::string portFile;
  yarv::peer::PeerOptions options;
  options.pingPeriodMs = 20000;
  options.samplePages = true;
  options.whatCanDoAfterBag = std::string("\x21\0\0\0\0\0\0\0", 8);  // badges 0 and 5
  int positional = 0;
  bool webCenter = false;
  bool battleRoom = false;
  std::string players = "p1,p2,p3";
  bool modeGiven = false;
  std::string root;
  int port = 0;
  double soakSeconds = 0;
  double holdSeconds = 30;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--web-center") {
      webCenter = true;
    } else if (a == "--battle-room") {
      battleRoom = true;
    } else if (a == "--players" && i + 1 < argc) {
      players = argv[++i];
    } else if (a == "--soak" && i + 1 < argc) {
      soakSeconds = std::atof(argv[++i]);
      if (soakSeconds <= 0) return Usage(argv[0]);
    } else if (a == "--hold" && i + 1 < argc) {
      holdSeconds = std::atof(argv[++i]);
    } else if (a == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else if (a == "--port" && i + 1 < argc) {
      port = std::atoi(argv[++i]);
      if (port < 0 || port > 65535) return Usage(argv[0]);
    } else if (a == "--port-file" && i + 1 < argc) {
      portFile = argv[++i];
    } else if (a == "--ping-ms" && i + 1 < argc) {
      options.pingPeriodMs = std::atoi(argv[++i]);
    } else if (a == "--delay-ms" && i + 1 < argc) {
      options.replyDelayMs = std::atoi(argv[++i]);
    } else if (positional == 0 && (a == "connector" || a == "chat" || a == "battle")) {
      mode = a == "chat" ? PeerMode::Chat : a == "battle" ? PeerMode::Battle : PeerMode::Connector;
      modeGiven = true;
      ++positional;
    } else if (positional <= 1 && !a.empty() && a.find_first_not_of("0123456789") == std::string::npos) {
      seconds = std::atoi(a.c_str());
      positional = 2;
    } else {
      return Usage(argv[0]);
    }
  }
  if (battleRoom) {
    if (modeGiven || webCenter || soakSeconds > 0 || !root.empty() || port != 0) return Usage(argv[0]);
    return RunBattleRoom(players, seconds, portFile);
  }
  if (webCenter) {
    if (modeGiven) return Usage(argv[0]);
    return RunWebCenter(root, port, seconds, portFile);
  }
  if (!root.empty() || port != 0) return Usage(argv[0]);
  if (soakSeconds > 0) {
    if (modeGiven && mode != PeerMode::Connector) return Usage(argv[0]);
    options.pingPeriodMs = 0;
    yarv::peer::ScriptedPeer peer(PeerMode::Connector, options);
    if (!WritePortFile(portFile, peer.port())) return 1;
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(peer.port()));
    std::fflush(stdout);
    return yarv::peer::RunSoak(peer, soakSeconds, holdSeconds);
  }
  options.pushPlayerAfterHeroes = true;  // the run's login rebuilds the stored prepare team then
  options.pushPlayer = true;
  options.sampleTasks = true;
  options.pushLevelAfterTasks = 10;
  yarv::peer::ScriptedPeer peer(mode, options);
  if (!WritePortFile(portFile, peer.port())) return 1;
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(peer.port()));
  std::fflush(stdout);
  size_t shown = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    peer.waitForCount(shown, std::chrono::milliseconds(200));
    size_t first = 0;
    const auto rs = peer.received(&first);
    if (shown < first) {
      std::printf("(%zu packets not recorded)\n", first - shown);
      shown = first;
    }
    for (; shown < first + rs.size(); ++shown) {
      const auto& r = rs[shown - first];
      std::printf("conn %d pid %u serial %d body %zu bytes%s%s", r.connection, r.pid, r.serial, r.body.size(),
                  r.checksumOk ? "" : " BAD-CHECKSUM", r.serialInOrder ? "" : " OUT-OF-ORDER");
      if (r.proxyId >= 0) std::printf(" proxy id %d", r.proxyId);
      std::printf("\n");
    }
    std::fflush(stdout);
  }
  return 0;
}
