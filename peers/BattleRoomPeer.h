#pragma once
// A scripted battle server of one team-battle room on 127.0.0.1 (an ephemeral port), for tests
// and the command-line peer. It speaks the battle link's framing ([id][0][message] replies,
// pings on accept and every kPingPeriod, so that a long fight's link never looks stale) to one
// connection per seat at once:
//
//   login        a seated player's login is answered (result 0) and takes the seat (a later
//                login or relogin of the seat closes the earlier connection); an unknown player
//                gets result 1 and no seat. Once every seat has logged in, each gets the game
//                (game type 1, one NormalBattleData per seat, position = seat index + 1:
//                the wire counts seats from 1).
//   loading      each loaded report is passed on to every seat; once all are loaded the game
//                starts (frame 0) and round 1 starts.
//   rounds       a player's round data for the running round is kept as the room's snapshot
//                and relayed to the other seats (unless a drop was planned for that seat and
//                round), with a round status (status 1) to every seat; its round end ends the
//                round and starts the next one. Data or an end for another round is recorded
//                and not acted on.
//   snapshot     a request is answered with the running round and the last data kept.
//   game over    a seat's game over is answered to that seat at once (game type 1, the game id,
//                every result the room has been given), unless the answers are held
//                (holdGameOver): then each waits until they are let go.
//   drop, return a seat whose connection closes is reported to the others as
//                (uuid, state 0, connect 0); its relogin is answered (result 0) and reported
//                as connect 1.
//   away         seats named away (scripted members whose clients never come) are not waited
//                for: the game is described once every other seat has logged in, each away
//                seat then reported to them as (uuid, state 0, connect 0), and it starts once
//                every other seat has loaded.
//   new game     a login once every seat's connection of a described game has closed (their
//                sessions ended) starts a new game: logins, loads and rounds begin again.
//
// With RoomPerPlayer it serves a room of its own to every player who logs in (any uuid but the
// others'): that player's seat first, then the others', who stay away; each room goes as above.
//
// All socket work runs on the peer's own thread; the public calls post to it (or read under a
// lock) and return at once. The destructor has that thread close the acceptor and every
// connection (one accepted as it stops too) and waits until its last handler has run, so no
// connection outlives the peer.

#include <asio.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class BattleRoomPeer {
 public:
  // What the room has seen, for tests and the command-line peer (read under the lock).
  struct Tally {
    int32_t round = 0;             // the running round (0 before the game starts)
    bool started = false;
    std::set<std::string> loggedIn;
    std::set<std::string> loaded;
    std::set<std::string> connected;
    std::map<std::string, int> logins;    // per player: logins and relogins answered
    std::map<std::string, int> relogins;
    std::map<std::string, int> snapshotRequests;
    // Round data taken: (round, sender) in arrival order, with the relays left out by a drop.
    std::vector<std::pair<int32_t, std::string>> roundData;
    std::vector<std::pair<int32_t, std::string>> dropped;
    std::map<std::string, int> gameOvers;  // per player: game overs received
    std::map<std::string, int32_t> results;  // per player: the last result a game over gave
    // The ends of the seats' sessions in the order the room saw them: "game over UUID" for each
    // game over received, "closed UUID" for a seat's connection that closed.
    std::vector<std::string> ends;
    std::vector<std::string> errors;  // what the room refused, one line each
  };

  // How often every connection is pinged.
  static constexpr std::chrono::seconds kPingPeriod{5};

  explicit BattleRoomPeer(std::vector<std::string> seats, int32_t gameId = 1, std::set<std::string> away = {});
  // A room for each player who logs in, seated beside `others` (away).
  struct RoomPerPlayer {
    std::vector<std::string> others;
  };
  BattleRoomPeer(RoomPerPlayer rooms, int32_t gameId);
  ~BattleRoomPeer();
  BattleRoomPeer(const BattleRoomPeer&) = delete;
  BattleRoomPeer& operator=(const BattleRoomPeer&) = delete;

  [[nodiscard]] uint16_t port() const { return mPort; }
  // The seats of the room with fixed seats (with RoomPerPlayer: an empty first seat, then the
  // others).
  [[nodiscard]] const std::vector<std::string>& seats() const { return mRoom->seats; }

  // The round data of `round` is not relayed to `uuid` (the snapshot still keeps it).
  void dropRoundData(int32_t round, const std::string& uuid);
  // Sends `to` a round-data message as it stands (from `from`, of `round`), as a relay would.
  void sendRoundData(const std::string& to, int32_t round, const std::string& from, std::vector<uint8_t> data);
  // Closes the connection of `uuid` and reports the drop to the others.
  void closePlayer(const std::string& uuid);
  // Holds the answers to game overs (true) or lets them go, answering those that wait (false).
  void holdGameOver(bool hold);

  // The room with fixed seats' (with RoomPerPlayer: that of `uuid`'s room, empty while it has none).
  [[nodiscard]] Tally tally(const std::string& uuid = {}) const;
  // Blocks until `pred` holds for the tally or `timeout` passes.
  bool waitFor(const std::function<bool(const Tally&)>& pred,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Called on the peer thread after each change of the tally (set before traffic starts).
  std::function<void(const std::string&)> onEvent;

 private:
  struct Conn;
  // One room: its seats, who holds them, and its game.
  struct Room {
    std::vector<std::string> seats;
    std::set<std::string> away;
    // Peer thread only.
    std::map<std::string, std::shared_ptr<Conn>> seated;
    std::set<std::pair<int32_t, std::string>> drops;
    std::set<std::string> overWaiting;  // seats whose game over waits for its answer
    bool described = false;
    int32_t dataRound = 0;
    std::string dataPlayer;
    std::vector<uint8_t> data;
    Tally tally;  // under mLock
  };
  void accept();
  // On the peer thread: stops accepting and pinging and closes every connection, seats freed.
  void shutDown();
  // Closes a connection without a drop of its seat (it holds none from then on).
  static void close(Conn& c);
  void read(std::shared_ptr<Conn> c);
  void handle(const std::shared_ptr<Conn>& c, std::vector<uint8_t> payload);
  void lost(const std::shared_ptr<Conn>& c);
  void send(const std::shared_ptr<Conn>& c, uint8_t id, const google::protobuf::MessageLite& message);
  void sendTo(Room& room, const std::string& uuid, uint8_t id, const google::protobuf::MessageLite& message);
  void sendOthers(Room& room, const std::string& uuid, uint8_t id, const google::protobuf::MessageLite& message);
  void writeNext(std::shared_ptr<Conn> c);
  void ping(const std::shared_ptr<Conn>& c);
  // Pings every connection each kPingPeriod, for the peer's life.
  void pingAll();
  void startRound(Room& room, int32_t round);
  void answerGameOver(Room& room, const std::shared_ptr<Conn>& c);
  // Forgets the game every seat has left, so the next logins play a new one.
  void newGame(Room& room);
  void describeGame(Room& room);
  // Every seat not away is in `set`.
  [[nodiscard]] static bool everyLiveSeatIn(const Room& room, const std::set<std::string>& set);
  // The room where `uuid` has a seat (null: none); `make`: with RoomPerPlayer, a new room for a
  // player who has none.
  std::shared_ptr<Room> roomOf(const std::string& uuid, bool make);
  void event(const std::string& text);
  void refuse(Room* room, const std::string& text);
  void post(std::function<void()> f);

  int32_t mGameId;
  bool mPerPlayer = false;
  std::shared_ptr<Room> mRoom;  // the room with fixed seats (with RoomPerPlayer: the pattern)
  std::map<std::string, std::shared_ptr<Room>> mRooms;  // with RoomPerPlayer, by the player's uuid
  asio::io_context mIo;
  asio::executor_work_guard<asio::io_context::executor_type> mWork;
  asio::ip::tcp::acceptor mAcceptor;
  asio::steady_timer mPingTimer;
  std::thread mThread;
  uint16_t mPort = 0;

  // Peer thread only.
  std::vector<std::shared_ptr<Conn>> mAll;
  bool mStopping = false;  // set by shutDown: a connection accepted from then on is closed at once

  mutable std::mutex mLock;
  bool mHoldGameOver = false;  // under mLock
  std::condition_variable mChanged;
};

}  // namespace yarv::peer
