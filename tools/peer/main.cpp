// yarv_peer [connector|chat|battle|survival] [seconds] [--port-file FILE] [--ping-ms N] [--delay-ms N] [--login-only]
//           [--league-battle-port N] [--race] [--chat-login-result N] [--chat-welcome TEXT]
//           [--survival-address HOST:PORT] [--chat-address HOST:PORT] [--battle-address HOST:PORT]
//           [--no-sample-pushes] [--stairs-cell N] [--transposed] [--strict] [--run-ends-after-battles N]
//           [--refuse-dungeon-finish CODE]
// yarv_peer --web-center [--root DIR] [--port N] [--tls CERT KEY] [seconds] [--port-file FILE]
// yarv_peer --soak SECONDS [--hold S] [--withhold-reply ID] [--port-file FILE]
// yarv_peer connector [seconds] --soak-tour [--withhold-reply ID] [other connector options]
// yarv_peer connector [seconds] --many-clients [--withhold-reply ID [--withhold-player UUID]] [other connector options]
// yarv_peer --battle-room [--players A,B,C] [seconds] [--port-file FILE]
//
// Runs a scripted peer on 127.0.0.1 with its default answers for `seconds` (30 by default) on a
// free port, prints "listening on 127.0.0.1:PORT" and then every packet the client sent. The
// connector answers the hero-list and bag requests with the sample pages and pushes the player's
// own record after the last hero page. --login-only answers the login and the relogin and nothing
// else (a connector that never sends the hero load). Without it the connector also answers the
// survival-training entry, whose start hands out the address of a survival peer it runs beside,
// and pushes the address of a chat peer it runs beside after each game login (that peer answers
// channel changes, relays every line back and pushes a welcome line after each chat login); its
// team rooms name a battle room it runs beside (peers/BattleRoomPeer.h: the player's seat and
// the scripted members' two, which stay away).
// --survival-address and --chat-address hand out those servers instead (no peer of its own is
// started beside), --battle-address names that battle server in the league's matches (as
// --league-battle-port does on loopback); --no-sample-pushes leaves out the pushes nothing asked
// for that only the sample sends (the badge flags after the bag, the level-up after the tasks).
// --stairs-cell N and --transposed lay the survival peer's floors out otherwise: the stairs on
// cell N, rows and columns swapped; --strict has it refuse an open of a cell next to no opened
// one and the next floor unless the stairs event of that cell was the one entered last;
// --run-ends-after-battles N ends the run after its Nth battle (as willpower run out ends it).
// --refuse-dungeon-finish CODE has the connector answer every story-dungeon finish with that code.
// chat runs a chat peer alone: it answers channel changes and relays lines; --chat-login-result N
// sets its login answer (3: Forbidden) and --chat-welcome TEXT pushes a world line after each
// successful chat login.
// --port-file writes the port (digits and a newline) to FILE once the peer listens; --ping-ms
// sets the ping period (20000 by default, 0 for none); --delay-ms holds every frame back that
// long.
//
// --web-center runs the web center instead (on --port N, or a free port), serving the server
// root DIR that `yarv_pack server-root` made, and prints every request it answered; --tls serves
// it over https with the PEM certificate CERT and its key KEY.
//
// --soak runs the connector through the fault soak (tools/peer/Soak.h) for SECONDS, prints its
// tallies and answers for S more seconds (30 by default); it pings only as the soak drives it.
// --withhold-reply (the soak's own test) counts the replies of that message id as sent but never
// sends them, which the soak must report as lost.
//
// --soak-tour runs the connector of the soak's tour mode (tools/peer/Soak.h): every sample
// answered as without it, large replies in small sub-packages, no periodic ping, and the tour's
// fault cycle driven beside; it prints the tallies as --soak does when its seconds are over or on
// SIGTERM or SIGINT, and then ends. --withhold-reply works with it as with --soak.
//
// --many-clients runs the connector of the soak's many-clients mode (tools/peer/Soak.h): every
// sample answered as without it, each client on a connection of its own beside the others (the
// chat, survival and race peers beside it likewise), each connection pinged every --ping-ms, no
// packet printed; every login is a player of its own ("player-K", found again by its session on
// a relogin) with its own samples, the chat, race and survival peers keep what they hold by the
// uuid a login presents (the world channel heard by every player), and the team rooms name a
// battle room that seats each player in a room of its own; it prints its tallies every 10 s and,
// when its seconds are over or on SIGTERM or SIGINT, the soak's tallies, and then ends.
//
// survival runs the survival-training server of the sample run (peers/SampleSurvival.h): it
// refuses packets whose serial is not 0 or whose checksum does not hold, and answers the others.
//
// The connector answers the runner league (peers/SampleLeague.h): its matches name the battle
// server of the sample race (peers/SampleRace.h) that it runs beside, which tells it each
// race's end, whereupon it pushes the race's result; --league-battle-port N names another battle
// server instead (no race result is pushed then). battle --race runs that battle server alone for
// the connector's player.
//
// The connector answers the friend requests and sends a team invitation after the full friend
// list (peers/SampleFriends.h); the parameter table it pushes after the player record holds
// the friend caps (50 friends, 10 flowers received and 10 sent a day).
//
// --long-team-fight gives the team rooms' shared fight heroes that strike for half their attack:
// the fight then lasts more battle rounds than the room has seats.
//
// --battle-room runs the battle server of one team-battle room (peers/BattleRoomPeer.h) for
// the players named (p1,p2,p3 by default) and prints what happens in the room, one line each.

#include <chrono>
#include <csignal>
#include <sys/resource.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <vector>
#include <algorithm>
#include <string>
#include <thread>

#include "peers/BattleRoomPeer.h"
#include "tools/CommandLine.h"
#include "peers/SampleActivities.h"
#include "peers/SampleFriends.h"
#include "peers/SampleTeamRooms.h"
#include "peers/SampleRunOptions.h"
#include "peers/ScriptedPeer.h"
#include "peers/WebCenterPeer.h"
#include "tools/peer/Soak.h"

namespace {

volatile std::sig_atomic_t g_soakTourStopSignal = 0;

void StopSoakTour(int) { g_soakTourStopSignal = 1; }

// Many clients need a file handle each (two with the chat peer): the soft limit goes up to the hard one.
void RaiseFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::fprintf(stderr, "yarv_peer: the file-handle limit stays as it is\n");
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

// HOST:PORT as the command line checked it.
void SplitAddress(const std::string& address, std::string& host, int32_t& port) {
  const size_t colon = address.rfind(':');
  host = address.substr(0, colon);
  port = std::stoi(address.substr(colon + 1));
}

int RunWebCenter(const std::string& root, int port, const std::vector<std::string>& tlsFiles, int seconds,
                 const std::string& portFile) {
  std::unique_ptr<yarv::peer::WebCenterPeer> peer;
  yarv::peer::WebCenterTls tls;
  if (tlsFiles.size() == 2) tls = {tlsFiles[0], tlsFiles[1]};
  try {
    peer = std::make_unique<yarv::peer::WebCenterPeer>(static_cast<uint16_t>(port), tls);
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
  std::printf("listening on 127.0.0.1:%u%s\n", static_cast<unsigned>(peer->port()), peer->isHttps() ? " (https)" : "");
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
  if (seats.empty()) return yarv::cli::Refuse("--players: names nobody");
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
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  using yarv::peer::PeerMode;
  PeerMode mode = PeerMode::Connector;
  int seconds = 30;
  std::string portFile;
  yarv::peer::PeerOptions options;
  yarv::peer::SampleLoginOptions(options);
  bool webCenter = false;
  bool battleRoom = false;
  bool loginOnly = false;
  std::string players = "p1,p2,p3";
  bool modeGiven = false;
  std::string root;
  int port = 0;
  double soakSeconds = 0;
  double holdSeconds = 30;
  int withheld = -1;
  std::vector<std::string> positional;

  CLI::App app{"Runs a scripted peer on 127.0.0.1: the connector (default), chat or battle peer, the web center, "
               "the fault soak or a team-battle room. Prints where it listens, then what the client sent.",
               "yarv_peer"};
  yarv::cli::ShowDefaults(app);
  app.add_option("MODE_SECONDS", positional, "[connector|chat|battle|survival] [SECONDS]: the peer and how long it runs (30 s)")
      ->expected(0, 2);
  app.add_option("--port-file", portFile, "writes the port (digits and a newline) to FILE once the peer listens")
      ->type_name("FILE");
  app.add_option("--ping-ms", options.pingPeriodMs, "the ping period (0: none)")
      ->type_name("N")
      ->check(yarv::cli::Within(0, 3600000));
  app.add_option("--delay-ms", options.replyDelayMs, "holds every frame back that long")
      ->type_name("N")
      ->check(yarv::cli::Within(0, 3600000));
  app.add_flag("--login-only", loginOnly,
               "the connector answers the login and relogin and nothing else: no pages, tasks or pushes");
  app.add_option("--league-battle-port", options.leagueBattlePort,
                 "the connector's runner-league matches name the battle server 127.0.0.1:N (0: the race's battle "
                 "server the connector runs beside, which reports each race's end)")
      ->type_name("N")
      ->check(yarv::cli::Within(0, 65535));
  app.add_option("--chat-login-result", options.chatLoginResult,
                 "chat: the login answer (1 OK, 2 CoolDown, 3 Forbidden, another number as it stands)")
      ->type_name("N");
  app.add_option("--chat-welcome", options.chatWelcome, "chat: a world line pushed after each successful login")
      ->type_name("TEXT");
  auto* refuseFinish = app.add_option("--refuse-dungeon-finish", options.dungeonFinishRefusal,
                                      "connector: every story-dungeon finish answered with this result code (not 0)")
                           ->type_name("CODE")
                           ->check(yarv::cli::Within(1, 1000000));
  app.add_flag("--new-role", options.newRole,
               "connector: the account has no role until the client creates one (its name checked as a server does)");
  app.add_flag("--long-team-fight", options.longTeamFight,
               "connector: the team rooms' shared fight lasts more battle rounds than seats (its heroes strike for "
               "half their attack)");
  std::string survivalAddress;
  std::string chatAddress;
  std::string battleAddress;
  bool noSamplePushes = false;
  auto* survivalAt = app.add_option("--survival-address", survivalAddress,
                                    "connector: the survival entry's start hands out that server instead of the "
                                    "survival peer it runs beside")
                         ->type_name("HOST:PORT")
                         ->check(yarv::cli::HostPort());
  auto* chatAt = app.add_option("--chat-address", chatAddress,
                                "connector: the game login hands out that chat server instead of the chat peer it "
                                "runs beside")
                     ->type_name("HOST:PORT")
                     ->check(yarv::cli::HostPort());
  auto* battleAt = app.add_option("--battle-address", battleAddress,
                                  "connector: the runner-league matches name that battle server")
                       ->type_name("HOST:PORT")
                       ->check(yarv::cli::HostPort())
                       ->excludes("--league-battle-port");
  auto* quiet = app.add_flag("--no-sample-pushes", noSamplePushes,
                             "connector: leaves out the pushes nothing asked for that only the sample sends (the "
                             "badge flags after the bag, the level-up after the tasks)");
  auto* stairs = app.add_option("--stairs-cell", options.survivalStairsCell, "survival: the floors' stairs on cell N")
                     ->type_name("N")
                     ->check(yarv::cli::Within(1, 35));
  auto* transposed =
      app.add_flag("--transposed", options.survivalTransposed, "survival: every floor with its rows and columns swapped");
  auto* strict = app.add_flag("--strict", options.survivalStrict,
                              "survival: refuses an open of a cell next to no opened one, and the next floor unless "
                              "the stairs event of that cell was entered last");
  auto* endAfter = app.add_option("--run-ends-after-battles", options.survivalEndAfterBattles,
                                  "survival: the run ends after its Nth battle (0: when willpower runs out)")
                       ->type_name("N")
                       ->check(yarv::cli::Within(0, 1000));
  bool race = false;
  app.add_flag("--race", race, "battle: answers the runner race of the sample league's player");
  auto* web = app.add_flag("--web-center", webCenter, "runs the web center instead");
  app.add_option("--root", root, "with --web-center: the server root that `yarv_pack server-root` made")
      ->type_name("DIR")
      ->needs(web);
  app.add_option("--port", port, "with --web-center: the port (0: a free one)")
      ->type_name("N")
      ->check(yarv::cli::Within(0, 65535))
      ->needs(web);
  std::vector<std::string> tlsFiles;
  app.add_option("--tls", tlsFiles, "with --web-center: serves https with the PEM certificate CERT and its key KEY")
      ->type_name("CERT KEY")
      ->expected(2)
      ->allow_extra_args(false)
      ->check(CLI::ExistingFile)
      ->needs(web);
  auto* soak = app.add_option("--soak", soakSeconds, "runs the connector through the fault soak for SECONDS")
                   ->type_name("SECONDS")
                   ->check(yarv::cli::AboveZero(1e7));
  app.add_option("--hold", holdSeconds, "with --soak: answers for S more seconds after it")
      ->type_name("S")
      ->check(yarv::cli::Within(0.0, 1e7))
      ->needs(soak);
  bool soakTour = false;
  auto* tourFaults = app.add_flag("--soak-tour", soakTour,
                                  "connector: answers every sample while the soak's tour faults run beside; prints "
                                  "the soak's tallies at the end (its seconds, SIGTERM or SIGINT)");
  auto* withhold = app.add_option("--withhold-reply", withheld,
                                  "never sends the replies of message id ID (with --soak or --soak-tour: counts them "
                                  "as sent; the soaks' and the client runs' own tests)")
                       ->type_name("ID")
                       ->check(yarv::cli::Within(0, 65535));
  std::string withheldFor;
  auto* withholdPlayer = app.add_option("--withhold-player", withheldFor,
                                        "with --many-clients and --withhold-reply: only the player of this uuid "
                                        "(\"player-K\", the K-th login) misses those replies")
                             ->type_name("UUID")
                             ->needs(withhold);
  bool manyClients = false;
  auto* many = app.add_flag("--many-clients", manyClients,
                            "connector: holds every client on its own connection beside the others, no packet printed; "
                            "prints the soak's tallies (and at the end each player's) every 10 s and at the end (its "
                            "seconds, SIGTERM or SIGINT)");
  withholdPlayer->needs(many);
  auto* room = app.add_flag("--battle-room", battleRoom, "runs the battle server of one team-battle room instead");
  app.add_option("--players", players, "with --battle-room: the seats, comma-separated")->type_name("A,B,C")->needs(room);
  web->excludes(soak)->excludes(room)->excludes(tourFaults)->excludes(withhold);
  withhold->excludes(room);
  soak->excludes(room)->excludes(tourFaults);
  room->excludes(tourFaults);
  many->excludes(tourFaults)->excludes(soak)->excludes(web)->excludes(room);
  if (const auto status = yarv::cli::Parse(app, argc, argv)) return *status;

  for (size_t i = 0; i < positional.size(); ++i) {
    const std::string& a = positional[i];
    if (i == 0 && (a == "connector" || a == "chat" || a == "battle" || a == "survival")) {
      mode = a == "chat"       ? PeerMode::Chat
             : a == "battle"   ? PeerMode::Battle
             : a == "survival" ? PeerMode::Survival
                               : PeerMode::Connector;
      modeGiven = true;
    } else if ((i == 1 || !modeGiven) && !a.empty() && a.size() <= 7 &&
               a.find_first_not_of("0123456789") == std::string::npos && std::stoi(a) > 0) {
      seconds = std::stoi(a);
      if (i == 0 && positional.size() > 1) return yarv::cli::Refuse("MODE_SECONDS: the mode comes before the seconds");
    } else {
      return yarv::cli::Refuse("MODE_SECONDS: '" + a + "' is neither connector, chat, battle or survival nor a number of seconds");
    }
  }
  if ((battleRoom || webCenter) && modeGiven)
    return yarv::cli::Refuse("MODE_SECONDS: --web-center and --battle-room take no peer mode");
  if (soakSeconds > 0 && modeGiven && mode != PeerMode::Connector)
    return yarv::cli::Refuse("MODE_SECONDS: --soak runs the connector");
  if (loginOnly && (battleRoom || webCenter || mode != PeerMode::Connector))
    return yarv::cli::Refuse("--login-only: only for the connector");
  if (soakTour && (mode != PeerMode::Connector || loginOnly))
    return yarv::cli::Refuse("--soak-tour: only for the connector with its samples (no --login-only)");
  if (manyClients && (mode != PeerMode::Connector || loginOnly))
    return yarv::cli::Refuse("--many-clients: only for the connector with its samples (no --login-only)");
  if (options.newRole && (battleRoom || webCenter || soakSeconds > 0 || mode != PeerMode::Connector))
    return yarv::cli::Refuse("--new-role: only for the connector");
  if (refuseFinish->count() > 0 && (battleRoom || webCenter || soakSeconds > 0 || loginOnly || mode != PeerMode::Connector))
    return yarv::cli::Refuse("--refuse-dungeon-finish: only for the connector with its samples (no --login-only)");

  const bool addressGiven = survivalAt->count() + chatAt->count() + battleAt->count() + quiet->count() > 0;
  if (addressGiven && (battleRoom || webCenter || soakSeconds > 0 || loginOnly || mode != PeerMode::Connector))
    return yarv::cli::Refuse(
        "--survival-address, --chat-address, --battle-address, --no-sample-pushes: only for the connector with its "
        "samples (no --login-only)");
  if (stairs->count() + transposed->count() + strict->count() + endAfter->count() > 0 &&
      (battleRoom || webCenter || mode != PeerMode::Survival))
    return yarv::cli::Refuse("--stairs-cell, --transposed, --strict, --run-ends-after-battles: only for the survival peer");

  RaiseFileLimit();
  options.manyConnections = manyClients;
  if (battleRoom) return RunBattleRoom(players, seconds, portFile);
  if (webCenter) return RunWebCenter(root, port, tlsFiles, seconds, portFile);
  if (soakSeconds > 0) {
    options.pingPeriodMs = 0;
    yarv::peer::ScriptedPeer peer(PeerMode::Connector, options);
    if (!WritePortFile(portFile, peer.port())) return 1;
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(peer.port()));
    std::fflush(stdout);
    std::signal(SIGTERM, StopSoakTour);
    std::signal(SIGINT, StopSoakTour);
    return yarv::peer::RunSoak(peer, soakSeconds, holdSeconds, [] { return g_soakTourStopSignal != 0; }, withheld);
  }
  if (loginOnly) {
    options.samplePages = false;
    options.whatCanDoAfterBag.clear();
  } else {
    yarv::peer::SampleRunOptions(options);
  }
  if (noSamplePushes) {
    options.whatCanDoAfterBag.clear();
    options.pushLevelAfterTasks = 0;
  }
  if (!battleAddress.empty()) SplitAddress(battleAddress, options.leagueBattleHost, options.leagueBattlePort);
  if (race && mode != PeerMode::Battle) return yarv::cli::Refuse("--race: only for the battle peer");
  if (withhold->count() > 0 && mode != PeerMode::Connector)
    return yarv::cli::Refuse("--withhold-reply: only for the connector");
  options.sampleRace = race;
  // The connector's survival entry hands out the address of a survival peer of its own, and
  // its game login the address of a chat peer of its own (channels answered, lines relayed, a
  // welcome line after each chat login), unless the command line names other servers.
  std::unique_ptr<yarv::peer::ScriptedPeer> survivalPeer;
  std::unique_ptr<yarv::peer::ScriptedPeer> chatPeer;
  std::unique_ptr<yarv::peer::ScriptedPeer> racePeer;
  std::unique_ptr<yarv::peer::BattleRoomPeer> teamRoom;
  if (mode == PeerMode::Connector && !loginOnly) {
    options.sampleSurvival = true;
    if (!survivalAddress.empty()) {
      SplitAddress(survivalAddress, options.survivalHost, options.survivalPort);
    } else {
      yarv::peer::PeerOptions survivalOptions;
      survivalOptions.manyConnections = manyClients;
      survivalPeer = std::make_unique<yarv::peer::ScriptedPeer>(PeerMode::Survival, survivalOptions);
      options.survivalPort = survivalPeer->port();
    }
    if (!chatAddress.empty()) {
      SplitAddress(chatAddress, options.chatHost, options.chatPort);
    } else {
      yarv::peer::PeerOptions chatOptions = yarv::peer::SampleChatOptions(options);
      chatOptions.manyConnections = manyClients;
      chatPeer = std::make_unique<yarv::peer::ScriptedPeer>(PeerMode::Chat, chatOptions);
      options.chatPort = chatPeer->port();
    }
    options.pushChatAddress = true;
    // The team rooms name a battle room of their own: the player's seat and the two scripted
    // members' seats, whose clients stay away; with many clients, a room for each player.
    if (manyClients)
      teamRoom = std::make_unique<yarv::peer::BattleRoomPeer>(
          yarv::peer::BattleRoomPeer::RoomPerPlayer{{"member-2", "member-3"}}, yarv::peer::SampleTeamRooms::kSampleGame);
    else
      teamRoom = std::make_unique<yarv::peer::BattleRoomPeer>(
          std::vector<std::string>{options.playerUuid, "member-2", "member-3"},
          yarv::peer::SampleTeamRooms::kSampleGame, std::set<std::string>{"member-2", "member-3"});
    teamRoom->onEvent = [](const std::string& line) { std::printf("team battle room: %s\n", line.c_str()); };
    options.teamBattlePort = teamRoom->port();
  }
  // Unless --league-battle-port names another, the league's matches name the battle server of the
  // sample race that the connector runs beside: it tells the connector each race's end, and the
  // league pushes the race's result.
  if (mode == PeerMode::Connector && !loginOnly && options.leagueBattlePort == 0) {
    yarv::peer::PeerOptions raceOptions;
    raceOptions.sampleRace = true;
    raceOptions.pingPeriodMs = options.pingPeriodMs;
    raceOptions.battleUuid = options.playerUuid;
    raceOptions.manyConnections = manyClients;
    racePeer = std::make_unique<yarv::peer::ScriptedPeer>(PeerMode::Battle, raceOptions);
    options.leagueBattlePort = racePeer->port();
  }
  yarv::peer::SampleActivities activities;  // outlives the peer
  yarv::peer::SampleFriends friends;        // outlives the peer
  if (mode == PeerMode::Chat) options.chatChannels = true;
  if (soakTour) {
    options.pingPeriodMs = 0;        // the fault cycle pings to settle its tallies
    options.subPackagePiece = 1200;  // the hero and bag pages, the maps... go out in pieces
  }
  yarv::peer::ScriptedPeer peer(mode, options);
  peer.withholdReplies(withheld);
  peer.withholdFor(withheldFor);
  if (racePeer) racePeer->reportRacesTo(peer);
  // The activity list, its sample activities and the sign-in calendar.
  if (mode == PeerMode::Connector && !loginOnly) activities.Install(peer);
  // The friend list, its operations and a team invitation after the list.
  if (mode == PeerMode::Connector && !loginOnly) friends.Install(peer);
  if (!WritePortFile(portFile, peer.port())) return 1;
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(peer.port()));
  std::fflush(stdout);
  if (manyClients) {
    std::signal(SIGTERM, StopSoakTour);
    std::signal(SIGINT, StopSoakTour);
    return yarv::peer::RunManyClients(peer, seconds, [] { return g_soakTourStopSignal != 0; }, withheld);
  }
  if (soakTour) {
    std::signal(SIGTERM, StopSoakTour);
    std::signal(SIGINT, StopSoakTour);
    return yarv::peer::RunTourSoak(peer, seconds, [] { return g_soakTourStopSignal != 0; }, withheld);
  }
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
