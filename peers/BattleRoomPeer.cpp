/*
 * Plays the server side of a team battle on a loopback port, with one thread running mIo. Received
 * bytes go from read, which cuts them into frames, to handle, which moves the room along: logins
 * until every live seat is in, the game description, loads, then rounds of data and end, and game
 * overs. Answers pass through send into a queue per connection that writeNext drains. Connections
 * and the rooms' game state belong to the peer thread, so public calls that touch them go through
 * post; mLock guards the tallies, the map mRooms and mHoldGameOver, which tally and waitFor share
 * with callers on other threads.
 */
#include "peers/BattleRoomPeer.h"

#include <algorithm>
#include <deque>
#include <span>

#include "engine/ThreadName.h"
#include "net/Compress.h"
#include "net/Packet.h"
#include "net/WireBytes.h"
#include "net/messages/session.pb.h"
#include "peers/LoopbackListen.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

template <class M>
bool Parse(M& message, const std::vector<uint8_t>& body) {
  return message.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

// Protobuf bytes fields are set from std::string; built from the range, the string keeps zero
// bytes inside the data.
std::string Bytes(const std::vector<uint8_t>& data) { return std::string(data.begin(), data.end()); }

}  // namespace

// One client connection. The handlers of its pending accept, read and write each hold a shared_ptr
// to it, so it lives until the last of them has run, even after it has left mAll and its seat.
struct BattleRoomPeer::Conn {
  explicit Conn(asio::io_context& io) : socket(io) {}
  asio::ip::tcp::socket socket;
  Compress compressor;
  std::vector<uint8_t> readBuf = std::vector<uint8_t>(65536);
  // Received bytes that do not yet make a whole frame; read appends to them and cuts frames off
  // the front.
  std::vector<uint8_t> pending;
  // Finished frames in sending order. While writing is true the front one is being sent and must
  // stay in place; a deque leaves it where it is when more are pushed behind it.
  std::deque<std::vector<uint8_t>> writeQueue;
  bool writing = false;
  // Set by close and lost and never cleared; handlers that complete later test it before they
  // touch the connection.
  bool closed = false;
  std::string uuid;  // the seat it holds (empty: none)
  std::shared_ptr<Room> room;  // the room of that seat
};

// One room shared by all seats. Seats in `away` are not waited for, but they may still log in.
BattleRoomPeer::BattleRoomPeer(std::vector<std::string> seats, int32_t gameId, std::set<std::string> away)
    : mGameId(gameId), mRoom(std::make_shared<Room>()), mWork(asio::make_work_guard(mIo)), mAcceptor(mIo), mPingTimer(mIo) {
  mRoom->seats = std::move(seats);
  mRoom->away = std::move(away);
  mPort = ListenOnLoopback(mAcceptor);
  // The first accept and ping timer are set up before the thread starts, so nothing here races
  // with a handler.
  accept();
  pingAll();
  mThread = std::thread([this] { mIo.run(); });
  engine::NameThread(mThread, "peer-battle");
}

BattleRoomPeer::~BattleRoomPeer() {
  // The peer thread closes everything and then runs out of work: every handler left (an accept
  // it completed, a read, a write, the ping) ends on its own thread, so no connection outlives
  // the peer in a handler that never ran.
  post([this] { shutDown(); });
  // Without the work guard, run() returns once the last handler has finished, which is what lets
  // the join end.
  mWork.reset();
  if (mThread.joinable()) mThread.join();
  shutDown();  // nothing left to do unless the thread had ended before
}

// Runs on the peer thread through the destructor's post, and once more after the join, so it must
// bear being repeated: by then the containers are empty and closing again changes nothing.
void BattleRoomPeer::shutDown() {
  mStopping = true;
  asio::error_code ignored;
  mAcceptor.close(ignored);
  mPingTimer.cancel();
  // A seat holds its connection and the connection its room: the cycles go with the peer. Each
  // connection's loss is no drop of a seat (nobody is told).
  for (auto& c : mAll) close(*c);
  mAll.clear();
  mRoom->seated.clear();
  for (auto& [uuid, room] : mRooms)
    if (room) {
      for (auto& [seat, c] : room->seated) close(*c);
      room->seated.clear();
    }
}

// Closes without telling anybody. The uuid is cleared first, so when the cancelled read or write
// later calls lost, it finds a closed connection without a seat and returns at once. Compare lost,
// which reports the drop to the other seats.
void BattleRoomPeer::close(Conn& c) {
  c.uuid.clear();
  c.room.reset();
  c.closed = true;
  asio::error_code ignored;
  c.socket.close(ignored);
}

// One room per player. mRoom is only the pattern here: its first seat stays empty for the player
// who logs in, and the others follow as away seats. With others B and C, a login of A gets a room
// with the seats A, B, C, where A alone is waited for.
BattleRoomPeer::BattleRoomPeer(RoomPerPlayer rooms, int32_t gameId)
    : mGameId(gameId), mPerPlayer(true), mRoom(std::make_shared<Room>()), mWork(asio::make_work_guard(mIo)),
      mAcceptor(mIo), mPingTimer(mIo) {
  mRoom->seats.emplace_back();
  for (auto& other : rooms.others) {
    mRoom->away.insert(other);
    mRoom->seats.push_back(std::move(other));
  }
  mPort = ListenOnLoopback(mAcceptor);
  accept();
  pingAll();
  mThread = std::thread([this] { mIo.run(); });
  engine::NameThread(mThread, "peer-battle");
}

// Queues `f` for the peer thread and returns without waiting, so its effect may not be visible yet
// when the caller goes on.
void BattleRoomPeer::post(std::function<void()> f) { asio::post(mIo, std::move(f)); }

// The room in which `uuid` has a seat, or null. With a shared room, `make` plays no part. With a
// room per player, an empty uuid and the away players get none, and a new room is made only when
// `make` is set, that is on a login.
std::shared_ptr<BattleRoomPeer::Room> BattleRoomPeer::roomOf(const std::string& uuid, bool make) {
  if (!mPerPlayer)
    return std::find(mRoom->seats.begin(), mRoom->seats.end(), uuid) != mRoom->seats.end() ? mRoom : nullptr;
  if (uuid.empty() || mRoom->away.contains(uuid)) return nullptr;
  std::lock_guard<std::mutex> lock(mLock);
  auto& room = mRooms[uuid];
  if (!room && make) {
    room = std::make_shared<Room>(*mRoom);
    room->seats.front() = uuid;
  }
  // The lookup above adds a null entry for an unknown player. It is taken out under the same lock,
  // because tally and holdGameOver use the map's rooms without a null check.
  if (!room) mRooms.erase(uuid);
  return room;
}

// Keeps one accept pending and renews it after each connection. An error, such as the acceptor
// being closed, ends the chain.
void BattleRoomPeer::accept() {
  auto c = std::make_shared<Conn>(mIo);
  mAcceptor.async_accept(c->socket, [this, c](const asio::error_code& ec) {
    if (ec) return;
    if (mStopping) {  // accepted as the peer shuts down: closed, and freed with this handler
      close(*c);
      return;
    }
    asio::error_code ignored;
    c->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    mAll.push_back(c);
    ping(c);
    read(c);
    accept();
  });
}

// Queues a packet of id 0 without a body. It goes through the same queue as the replies, so it
// cannot cut into a frame being sent.
void BattleRoomPeer::ping(const std::shared_ptr<Conn>& c) {
  if (c->closed) return;
  std::vector<uint8_t> ping{0, 0};
  std::vector<uint8_t> frame(2 + ping.size() * 2 + 64);
  const int32_t n = c->compressor.compress(ping, std::span(frame).subspan(2));
  wire::WriteU16(frame.data(), static_cast<uint16_t>(n + 2));
  frame.resize(static_cast<size_t>(n) + 2);
  c->writeQueue.push_back(std::move(frame));
  if (!c->writing) writeNext(c);
}

void BattleRoomPeer::pingAll() {
  mPingTimer.expires_after(kPingPeriod);
  mPingTimer.async_wait([this](const asio::error_code& ec) {
    // A timer that had already expired when it was cancelled still completes without an error, so
    // mStopping is tested as well.
    if (ec || mStopping) return;
    for (const auto& c : mAll) ping(c);
    pingAll();
  });
}

// One read is pending per connection; it is renewed only after the received bytes have been
// handled, so packets are handled in the order they arrive.
void BattleRoomPeer::read(std::shared_ptr<Conn> c) {
  c->socket.async_read_some(asio::buffer(c->readBuf), [this, c](const asio::error_code& ec, size_t n) {
    if (ec || c->closed) {
      lost(c);
      return;
    }
    c->pending.insert(c->pending.end(), c->readBuf.begin(), c->readBuf.begin() + static_cast<std::ptrdiff_t>(n));
    size_t at = 0;
    // A frame may be split over several reads, or several may come in one. The length counts its
    // own two bytes: with 15 bytes pending and a length of 10, eight payload bytes are handled and
    // five stay for the next read.
    while (c->pending.size() - at >= 2) {
      const size_t total = wire::ReadU16(c->pending.data() + at);
      // A length of 0 or 1 could not even cover the length field; with 0, `at` would never advance
      // and the loop would not end.
      if (total < 2) {  // no frame a client sends
        refuse(c->room.get(), "a frame shorter than its length field; the connection is closed");
        lost(c);
        return;
      }
      if (c->pending.size() - at < total) break;
      std::vector<uint8_t> payload(c->pending.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                   c->pending.begin() + static_cast<std::ptrdiff_t>(at + total));
      at += total;
      handle(c, std::move(payload));
      if (c->closed) return;
    }
    // The handled frames are removed in one go after the loop, since `at` is an offset from the
    // start of pending.
    c->pending.erase(c->pending.begin(), c->pending.begin() + static_cast<std::ptrdiff_t>(at));
    read(c);
  });
}

// The loss of a connection, whether by a socket error, a bad frame or closePlayer. The seat is
// freed and the other seats are told, but the player stays in tally.loggedIn, by which a later
// login is known as a return.
void BattleRoomPeer::lost(const std::shared_ptr<Conn>& c) {
  if (c->closed && c->uuid.empty()) return;
  c->closed = true;
  asio::error_code ignored;
  c->socket.close(ignored);
  // Taken out of the connection, so a second call for it, as from its failing read after its
  // failing write, returns at the top.
  const std::string uuid = std::exchange(c->uuid, std::string());
  const auto room = std::exchange(c->room, nullptr);
  std::erase(mAll, c);
  if (uuid.empty() || !room) return;
  auto it = room->seated.find(uuid);
  if (it == room->seated.end() || it->second != c) return;  // a newer connection holds the seat
  // `c` may refer to this very map entry (closePlayer passes it), so it must not be used after the
  // erase.
  room->seated.erase(it);
  {
    std::lock_guard<std::mutex> lock(mLock);
    room->tally.connected.erase(uuid);
    room->tally.ends.push_back("closed " + uuid);
  }
  pb::BSS2CUpdatePlayerState state;
  state.set_playeruuid(uuid);
  state.set_state(0);
  state.set_connect(0);
  sendOthers(*room, uuid, 13, state);
  event("dropped " + uuid);
}

// Answers one packet. Pings and logins are taken from any connection; everything else needs a seat
// and is otherwise refused, which records an error and leaves the connection open.
void BattleRoomPeer::handle(const std::shared_ptr<Conn>& c, std::vector<uint8_t> payload) {
  const auto header = PacketHeader::Read(payload);
  if (!header) {
    refuse(c->room.get(), "a packet without its header");
    return;
  }
  const uint8_t pid = payload.empty() ? 0 : payload[0];
  const std::vector<uint8_t> body(header->body.begin(), header->body.end());
  const bool known = c->room && !c->uuid.empty();
  switch (pid) {
    case 0:  // the client's answer to a ping
      return;
    case 1:
    case 2: {
      pb::BSC2SLogin login;  // the relogin has the same shape
      const bool parsed = Parse(login, body);
      const std::string uuid = parsed ? login.uuid() : std::string();
      // A login that does not parse is treated like one of an unknown player: the reply carries
      // result 1 and no seat is given.
      const auto roomPtr = parsed ? roomOf(uuid, true) : nullptr;
      const bool seat = roomPtr != nullptr;
      if (pid == 1) {
        pb::BSS2CLogin reply;
        reply.set_uuid(uuid);
        reply.set_result(seat ? 0 : 1);
        send(c, 1, reply);
      } else {
        pb::BSS2CReLogin reply;
        reply.set_uuid(uuid);
        reply.set_result(seat ? 0 : 1);
        send(c, 2, reply);
      }
      if (!seat) {
        refuse(c->room.get(), "a login of the unknown player '" + uuid + "'");
        return;
      }
      Room& room = *roomPtr;
      // Must come before the seat is taken, as it tests for an empty room, and before loggedIn is
      // read below, as newGame clears it. A relogin (2) into an emptied room goes on with the old
      // game instead.
      if (pid == 1 && room.described && room.seated.empty()) newGame(room);  // every seat left the last one
      if (auto old = room.seated.find(uuid); old != room.seated.end() && old->second != c) {
        // Its loss is not a drop of the seat; closed, it leaves the pinged connections too.
        const auto earlier = old->second;
        close(*earlier);
        std::erase(mAll, earlier);
      }
      c->uuid = uuid;
      c->room = roomPtr;
      room.seated[uuid] = c;
      bool returned = false;
      {
        std::lock_guard<std::mutex> lock(mLock);
        // A return is a player who logged in during this game and whose connection was lost since.
        // When a second connection replaces a live one, the player is still in connected, so the
        // others hear nothing.
        returned = room.tally.loggedIn.contains(uuid) && !room.tally.connected.contains(uuid);
        room.tally.loggedIn.insert(uuid);
        room.tally.connected.insert(uuid);
        ++(pid == 1 ? room.tally.logins : room.tally.relogins)[uuid];
      }
      if (returned) {
        pb::BSS2CUpdatePlayerState state;
        state.set_playeruuid(uuid);
        state.set_state(0);
        state.set_connect(1);
        sendOthers(room, uuid, 13, state);
      }
      event((pid == 1 ? "login " : "relogin ") + uuid);
      // The game is described once, by the login that completes the live seats; later logins find
      // described set.
      if (!room.described) {
        std::set<std::string> seated;
        for (const auto& [seat, conn] : room.seated) seated.insert(seat);
        if (everyLiveSeatIn(room, seated)) describeGame(room);
      }
      return;
    }
    default:
      break;
  }
  if (!known) {
    refuse(c->room.get(), "packet " + std::to_string(pid) + " before a login");
    return;
  }
  const std::string& uuid = c->uuid;
  const auto keep = c->room;  // the room outlives this packet's answer
  Room& room = *keep;
  switch (pid) {
    case 3:  // loading
      event("loading " + uuid);
      return;
    case 4: {
      pb::BSS2CGameLoaded loaded;
      loaded.set_uuid(uuid);
      // The loading player gets this too, not just the others.
      for (const auto& s : room.seats) sendTo(room, s, 4, loaded);
      bool all = false;
      {
        std::lock_guard<std::mutex> lock(mLock);
        room.tally.loaded.insert(uuid);
        // started makes the start happen once per game: a player who loads again after a return is
        // announced, but does not set the room back to round 1.
        all = !room.tally.started && everyLiveSeatIn(room, room.tally.loaded);
        if (all) room.tally.started = true;
      }
      event("loaded " + uuid);
      if (all) {
        pb::BSS2CGameStart start;
        start.set_frame_id(0);
        for (const auto& s : room.seats) sendTo(room, s, 5, start);
        startRound(room, 1);
      }
      return;
    }
    case 7: {
      // The parse result is ignored, so an exit whose body cannot be read is still passed on. The
      // seat itself stays taken until the connection ends.
      pb::BSC2SGameExit exit;
      (void)Parse(exit, body);
      pb::BSS2CGameExit reply;
      reply.set_player_uuid(uuid);
      reply.set_type(exit.type());
      sendOthers(room, uuid, 7, reply);
      event("exit " + uuid);
      return;
    }
    case 8: {
      pb::BSC2SGameOver over;
      if (!Parse(over, body)) {
        refuse(&room, "a game over from " + uuid + " that does not parse");
        return;
      }
      bool answer = false;
      {
        std::lock_guard<std::mutex> lock(mLock);
        ++room.tally.gameOvers[uuid];
        room.tally.ends.push_back("game over " + uuid);
        // A report may name several players; a later report replaces an earlier result for the
        // same player.
        for (const auto& r : over.result_info()) room.tally.results[r.player_uuid()] = r.result();
        answer = !mHoldGameOver;
      }
      event("game over from " + uuid);
      if (answer) answerGameOver(room, c);
      else room.overWaiting.insert(uuid);
      return;
    }
    case 10: {
      pb::BSC2SRoundData data;
      int32_t round = 0;
      {
        std::lock_guard<std::mutex> lock(mLock);
        round = room.tally.round;
      }
      // Only data for the current round is taken: during round 3, data for round 2 or 4 is refused
      // and nothing is relayed.
      if (!Parse(data, body) || data.round() != round) {
        refuse(&room, "round data of round " + std::to_string(data.round()) + " from " + uuid + " during round " + std::to_string(round));
        return;
      }
      // Kept for the snapshot (11), and its round number is what allows the round to end (12).
      room.dataRound = round;
      room.dataPlayer = data.playeruuid();
      room.data.assign(data.data().begin(), data.data().end());
      pb::BSS2CRoundData relay;
      relay.set_round(round);
      relay.set_playeruuid(data.playeruuid());
      relay.set_data(data.data());
      std::vector<std::pair<int32_t, std::string>> dropped;
      for (const auto& s : room.seats) {
        if (s == uuid) continue;
        // The seat misses the relay but still gets the status below, and can fetch the data with a
        // snapshot request. The entry is not used up, so data sent again in the same round is
        // withheld too.
        if (room.drops.contains({round, s})) {
          dropped.emplace_back(round, s);
          continue;
        }
        sendTo(room, s, 12, relay);
      }
      pb::BSS2CRoundStatus status;
      status.set_cur_round(round);
      status.set_playeruuid(uuid);
      status.set_status(1);
      status.set_left_time(0);
      for (const auto& s : room.seats) sendTo(room, s, 15, status);
      {
        std::lock_guard<std::mutex> lock(mLock);
        room.tally.roundData.emplace_back(round, uuid);
        room.tally.dropped.insert(room.tally.dropped.end(), dropped.begin(), dropped.end());
      }
      event("round data " + std::to_string(round) + " from " + uuid);
      return;
    }
    // The snapshot carries the current round and the last data separately: after round 3 ended and
    // before new data came, it says round 4 with data of round 3.
    case 11: {
      pb::BSS2CGetRoundData snap;
      {
        std::lock_guard<std::mutex> lock(mLock);
        snap.set_cur_round(room.tally.round);
        ++room.tally.snapshotRequests[uuid];
      }
      snap.set_data_round(room.dataRound);
      snap.set_data_playeruuid(room.dataPlayer);
      snap.set_data(Bytes(room.data));
      send(c, 14, snap);
      event("snapshot for " + uuid);
      return;
    }
    case 12: {
      pb::BSC2SRoundEnd end;
      int32_t round = 0;
      {
        std::lock_guard<std::mutex> lock(mLock);
        round = room.tally.round;
      }
      // A round ends once its data has arrived, and the first seat to say so ends it for all. If A
      // ends round 3, the room is in round 4 at once, and an end of round 3 from B is then
      // refused.
      if (!Parse(end, body) || end.round() != round || room.dataRound != round) {
        refuse(&room, "the end of round " + std::to_string(end.round()) + " from " + uuid + " during round " + std::to_string(round));
        return;
      }
      pb::BSS2CRoundEnd reply;
      reply.set_round(round);
      for (const auto& s : room.seats) sendTo(room, s, 11, reply);
      startRound(room, round + 1);
      return;
    }
    default:
      refuse(&room, "packet " + std::to_string(pid) + " from " + uuid + " is not part of a team battle");
      return;
  }
}

// The answer holds the results known at this moment, so a seat answered early may get fewer of
// them than one answered later.
void BattleRoomPeer::answerGameOver(Room& room, const std::shared_ptr<Conn>& c) {
  pb::BSS2CGameOver reply;
  reply.set_game_type(1);
  reply.set_game_id(mGameId);
  reply.set_battle_uuid("battle-" + std::to_string(mGameId));
  {
    std::lock_guard<std::mutex> lock(mLock);
    for (const auto& [player, result] : room.tally.results) {
      auto* r = reply.add_result_infos();
      r->set_player_uuid(player);
      r->set_result(result);
    }
  }
  send(c, 8, reply);
  event("game over answered to " + c->uuid);
}

// While held, game overs are recorded but not answered. Releasing answers each waiting seat over
// the connection it has now; a seat without one is forgotten.
void BattleRoomPeer::holdGameOver(bool hold) {
  post([this, hold] {
    {
      std::lock_guard<std::mutex> lock(mLock);
      mHoldGameOver = hold;
    }
    if (hold) return;
    // The seats whose game over waits get their answer now.
    std::vector<std::shared_ptr<Room>> rooms{mRoom};
    if (mPerPlayer) {
      std::lock_guard<std::mutex> lock(mLock);
      for (const auto& [uuid, room] : mRooms) rooms.push_back(room);
    }
    for (const auto& room : rooms) {
      for (const auto& uuid : std::exchange(room->overWaiting, {}))
        if (auto it = room->seated.find(uuid); it != room->seated.end()) answerGameOver(*room, it->second);
    }
  });
}

// Makes the room ready for another game with the same seats. The login counts, errors, round data
// list and drops are not cleared, so they run on across games.
void BattleRoomPeer::newGame(Room& room) {
  room.described = false;
  room.dataRound = 0;
  room.dataPlayer.clear();
  room.data.clear();
  {
    std::lock_guard<std::mutex> lock(mLock);
    room.tally.round = 0;
    room.tally.started = false;
    room.tally.loggedIn.clear();
    room.tally.loaded.clear();
    room.tally.gameOvers.clear();
    room.tally.results.clear();
    room.tally.ends.clear();
  }
  event("a new game: every seat left the last one");
}

// Sends the seats in their order, numbered from 1, then reports each away seat that has not logged
// in as disconnected. The description goes first, so that clients know the players before they
// hear about their state.
void BattleRoomPeer::describeGame(Room& room) {
  room.described = true;
  pb::BSS2CGameLoading game;
  game.set_game_type(1);
  game.set_game_id(mGameId);
  for (size_t i = 0; i < room.seats.size(); ++i) {
    pb::NormalBattleData p;
    p.set_player_uuid(room.seats[i]);
    p.set_player_name("Player " + std::to_string(i + 1));
    p.set_avatar(1);
    p.set_level(30);
    p.set_position(static_cast<int32_t>(i) + 1);  // the wire counts seats from 1
    game.add_player_datas(p.SerializeAsString());
  }
  for (const auto& s : room.seats) sendTo(room, s, 3, game);
  event(mPerPlayer ? "game described for " + room.seats.front() : std::string("game described"));
  for (const auto& away : room.away) {
    if (room.seated.contains(away)) continue;
    pb::BSS2CUpdatePlayerState state;
    state.set_playeruuid(away);
    state.set_state(0);
    state.set_connect(0);
    sendOthers(room, away, 13, state);
    event(mPerPlayer ? "away " + away + " from " + room.seats.front() : "away " + away);
  }
}

// Whether `set` holds every seat that is not away; extra names in it do no harm.
bool BattleRoomPeer::everyLiveSeatIn(const Room& room, const std::set<std::string>& set) {
  for (const auto& s : room.seats)
    if (!room.away.contains(s) && !set.contains(s)) return false;
  return true;
}

void BattleRoomPeer::startRound(Room& room, int32_t round) {
  {
    std::lock_guard<std::mutex> lock(mLock);
    // Set before the start is sent; handle compares incoming round data and round ends with this
    // number.
    room.tally.round = round;
  }
  pb::BSS2CRoundStart start;
  start.set_round(round);
  for (const auto& s : room.seats) sendTo(room, s, 10, start);
  event(mPerPlayer ? "round " + std::to_string(round) + " of " + room.seats.front() : "round " + std::to_string(round));
}

// Packs one message: the id, a zero byte and the protobuf body are compressed, and a two-byte
// length that counts itself goes in front. Nothing is sent on a null or closed connection.
void BattleRoomPeer::send(const std::shared_ptr<Conn>& c, uint8_t id, const google::protobuf::MessageLite& message) {
  if (!c || c->closed) return;
  std::vector<uint8_t> packet{id, 0};
  const std::string body = message.SerializeAsString();
  packet.insert(packet.end(), body.begin(), body.end());
  // Room for the length plus twice the packet and 64 spare bytes for the compressor: a body of 10
  // bytes makes a packet of 12 and a buffer of 90. It is cut to the real size below.
  std::vector<uint8_t> frame(2 + packet.size() * 2 + 64);
  const int32_t n = c->compressor.compress(packet, std::span(frame).subspan(2));
  // With the two length bytes added, a frame is at most 32767 bytes; a negative size from the
  // compressor is refused here as well.
  if (n < 0 || n > 32765) {
    refuse(c->room.get(), "reply " + std::to_string(id) + " is too large for one frame; not sent");
    return;
  }
  wire::WriteU16(frame.data(), static_cast<uint16_t>(n + 2));
  frame.resize(static_cast<size_t>(n) + 2);
  c->writeQueue.push_back(std::move(frame));
  if (!c->writing) writeNext(c);
}

// A seat without a connection is passed over and nothing is kept for it; after a return, the
// player can ask for a snapshot.
void BattleRoomPeer::sendTo(Room& room, const std::string& uuid, uint8_t id, const google::protobuf::MessageLite& message) {
  if (auto it = room.seated.find(uuid); it != room.seated.end()) send(it->second, id, message);
}

void BattleRoomPeer::sendOthers(Room& room, const std::string& uuid, uint8_t id,
                                const google::protobuf::MessageLite& message) {
  for (const auto& s : room.seats)
    if (s != uuid) sendTo(room, s, id, message);
}

// Sends the queue one frame at a time. Asio allows no second async_write on a socket before the
// first has completed, so send and ping call this only while writing is false, and the completion
// handler goes on from there.
void BattleRoomPeer::writeNext(std::shared_ptr<Conn> c) {
  if (c->writeQueue.empty() || c->closed) {
    c->writing = false;
    return;
  }
  c->writing = true;
  asio::async_write(c->socket, asio::buffer(c->writeQueue.front()), [this, c](const asio::error_code& ec, size_t) {
    // The buffer refers to the front frame without copying it, so the frame is removed only now
    // that the write is over.
    if (!c->writeQueue.empty()) c->writeQueue.pop_front();
    if (ec) {
      c->writing = false;
      lost(c);
      return;
    }
    writeNext(c);
  });
}

// Wakes waitFor and tells the listener. It is called after the tally has been updated and with
// mLock released, so the waiting thread sees the new state and onEvent, which runs on the peer
// thread, may call tally.
void BattleRoomPeer::event(const std::string& text) {
  mChanged.notify_all();
  if (onEvent) onEvent(text);
}

// Records an error; one that belongs to no room, such as a packet before a login, goes into the
// tally of mRoom.
void BattleRoomPeer::refuse(Room* room, const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(mLock);
    (room ? *room : *mRoom).tally.errors.push_back(text);
  }
  event("refused: " + text);
}

// Keeps the relay of that round's data from `uuid`. With a room per player it has no effect before
// that player's first login, as there is no room yet to note it in.
void BattleRoomPeer::dropRoundData(int32_t round, const std::string& uuid) {
  post([this, round, uuid] {
    if (auto room = roomOf(uuid, false)) room->drops.insert({round, uuid});
  });
}

// Sends round data to one seat as if `from` had played it. The round is not checked, and neither
// the room's last data nor the tally changes.
void BattleRoomPeer::sendRoundData(const std::string& to, int32_t round, const std::string& from, std::vector<uint8_t> data) {
  post([this, to, round, from, data = std::move(data)] {
    pb::BSS2CRoundData relay;
    relay.set_round(round);
    relay.set_playeruuid(from);
    relay.set_data(Bytes(data));
    if (auto room = roomOf(to, false)) sendTo(*room, to, 12, relay);
  });
}

// Drops the player's connection as a network loss would: the other seats are told and the seat may
// log in again.
void BattleRoomPeer::closePlayer(const std::string& uuid) {
  post([this, uuid] {
    auto room = roomOf(uuid, false);
    if (!room) return;
    if (auto it = room->seated.find(uuid); it != room->seated.end()) lost(it->second);
  });
}

// Returns a copy taken under the lock, so the caller may read it while the battle goes on. With a
// room per player, one who has not logged in gets an empty tally.
BattleRoomPeer::Tally BattleRoomPeer::tally(const std::string& uuid) const {
  std::lock_guard<std::mutex> lock(mLock);
  if (!mPerPlayer) return mRoom->tally;
  const auto it = mRooms.find(uuid);
  return it != mRooms.end() ? it->second->tally : Tally{};
}

// Waits on the tally of mRoom and returns what `pred` last said, so false means the time ran out.
// `pred` runs with mLock held and must not call tally or waitFor.
bool BattleRoomPeer::waitFor(const std::function<bool(const Tally&)>& pred, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mLock);
  return mChanged.wait_for(lock, timeout, [&] { return pred(mRoom->tally); });
}

}  // namespace yarv::peer
