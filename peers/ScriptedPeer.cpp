/*
 * Plays one of the servers a client talks to (connector, chat, battle or survival, by mMode) on a
 * loopback port. One thread runs mIo and handles connections and players there, while other
 * threads mostly post work to it and read the records and counters kept under mLock. Received
 * bytes pass from read to handlePayload, which records the packet and hands it to a registered
 * handler or to autoAnswer. Replies pass through sendProxy or sendReply, then connectorPacket or
 * writePacket, then writeBytes and writeNext. These send on mConn, so with manyConnections that
 * pointer is swapped around a piece of work and put back afterwards.
 */
#include "peers/ScriptedPeer.h"

#include <algorithm>
#include <utility>

#include "engine/ThreadName.h"
#include "net/ClientBase.h"
#include "net/Compress.h"
#include "net/Packet.h"
#include "net/SessionCipher.h"
#include "net/WireBytes.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/session.pb.h"
#include "peers/LoopbackListen.h"
#include "peers/SamplePages.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

// The state of one accepted socket. Pending asynchronous handlers hold it by shared_ptr, so it
// outlives its closing until the last of them has run; they check closed before going on.
struct ScriptedPeer::Conn {
  explicit Conn(asio::io_context& io) : socket(io), pingTimer(io) {}
  asio::ip::tcp::socket socket;
  asio::steady_timer pingTimer;
  // With manyConnections: proxied replies since the last ping, and those sent before each ping
  // still unanswered, oldest first.
  std::map<int32_t, uint64_t> unsettled;
  // Each ping adds one batch, even an empty one, so that the answers, which come in ping order,
  // can be matched by taking the front.
  std::deque<std::map<int32_t, uint64_t>> awaiting;
  // Counted from 1 over the peer's life; received packets carry it, which lets a wait tell an old
  // connection's packets from a new one's.
  int index = 0;
  Compress compressor;
  std::vector<uint8_t> readBuf = std::vector<uint8_t>(65536);
  std::vector<uint8_t> pending;  // bytes of an incomplete frame
  // The front buffer is the one being written and must stay in place until the write completes;
  // adding at the back of a deque does not move it.
  std::deque<std::vector<uint8_t>> writeQueue;
  // Frames held back by the delay fault, with the time each may go out.
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::vector<uint8_t>>> held;
  // True while a write is in flight. Only one may run at a time, or the bytes of two frames could
  // mix on the socket.
  bool writing = false;
  // The number the next counted packet will carry; the first one sent carries 1, while the
  // client's own count starts at 0.
  int32_t nextSerial = 1;         // connector packets to the client
  int32_t expectedClientSerial = 0;
  bool closed = false;
  std::shared_ptr<Player> player;  // with manyConnections: the player it logged in as
};

// What the server remembers about one player. With manyConnections mPlayers owns it, keyed by
// session on the connector and by uuid in the other modes, so it survives its connection and a
// relogin finds it again; otherwise mSolo is the one player.
struct ScriptedPeer::Player {
  std::string uuid;
  std::string name;
  std::string account;
  std::string session;
  SampleDungeons dungeons;
  SampleTeamRooms teams;
  SampleModes modes;
  SampleSurvey survey;
  SampleLeague league;
  SampleRace race;
  SampleSocial social;
  SampleGuild guild;
  SampleHomeland homeland;
  SampleShops shops;
  SampleTasks tasks;
  std::map<int32_t, int32_t> purse;  // shared by shops, tasks and purse()
  SampleHeroes heroes;
  SampleRole role;
  SampleGuide guide;  // the new role's guide save
  SampleSurvivalEntry survivalEntry;
  SampleSurvival survival;
  int32_t level = 1;  // the level of the player records sent, raised by a pushed level
  // Weak, because Conn holds its player strongly and two strong pointers would keep both alive for
  // ever.
  std::weak_ptr<Conn> conn;  // with manyConnections: the connector connection it logged in on last
};

// The thread starts only after the link, the solo player and the first accept are in place, so its
// handlers find them set. The work guard keeps mIo.run() from returning when nothing is pending.
ScriptedPeer::ScriptedPeer(PeerMode mode, PeerOptions options)
    : mMode(mode), mOptions(std::move(options)), mWork(asio::make_work_guard(mIo)), mAcceptor(mIo),
      mDelayTimer(mIo), mReplyDelay(std::max(0, mOptions.replyDelayMs)) {
  // Battle peers share this link instead of holding a pointer to the connector, so they may
  // outlive it: the destructor sets the pointer inside to null.
  mRaceLink = std::make_shared<RaceLink>();
  mRaceLink->connector = this;
  mSolo = newPlayer(mOptions.playerUuid);
  mPort = ListenOnLoopback(mAcceptor);
  accept();
  mThread = std::thread([this] { mIo.run(); });
  engine::NameThread(mThread, "peer-io");
}

// Cuts the race link first, then stops the loop and joins the thread. The sockets are closed after
// the join, when no handler can be using them.
ScriptedPeer::~ScriptedPeer() {
  {
    std::lock_guard<std::mutex> lock(mRaceLink->lock);  // no battle peer reaches it from now on
    mRaceLink->connector = nullptr;
  }
  mWork.reset();
  mIo.stop();
  if (mThread.joinable()) mThread.join();
  asio::error_code ignored;
  mAcceptor.close(ignored);
  if (mConn) mConn->socket.close(ignored);
  mConn.reset();
}

// Builds a player with the options applied but puts it in no map; the caller decides under which
// key it is kept.
std::shared_ptr<ScriptedPeer::Player> ScriptedPeer::newPlayer(const std::string& uuid) {
  auto p = std::make_shared<Player>();
  p->uuid = uuid;
  p->name = mOptions.playerName;
  p->survey = SampleSurvey(uuid);
  if (mOptions.manyConnections) p->guild.SetPlayer(uuid);
  if (mOptions.newRole) p->guide = SampleGuide(SampleGuide::kNewRoleData);
  p->dungeons.finishRefusal = mOptions.dungeonFinishRefusal;
  p->survival.loginResult = mOptions.survivalLoginResult;
  p->survival.stairsCell = mOptions.survivalStairsCell;
  p->survival.transposed = mOptions.survivalTransposed;
  p->survival.strict = mOptions.survivalStrict;
  p->survival.endAfterBattles = mOptions.survivalEndAfterBattles;
  return p;
}

// The player of the connection being answered, or mSolo while that connection has none, so there
// is always one to return.
ScriptedPeer::Player& ScriptedPeer::player() { return mConn && mConn->player ? *mConn->player : *mSolo; }

// Finds or makes the player of a uuid and ties it to the current connection. A known uuid keeps
// its state, and two connections with one uuid share the same object; an empty name leaves the old
// name.
ScriptedPeer::Player& ScriptedPeer::adopt(const std::string& uuid, const std::string& name) {
  auto& p = mPlayers[uuid];
  if (!p) p = newPlayer(uuid);
  if (!name.empty()) p->name = name;
  if (mConn) mConn->player = p;
  return *p;
}

std::map<int32_t, int32_t>& ScriptedPeer::purse() { return player().purse; }

const std::string& ScriptedPeer::playerUuid() { return mOptions.manyConnections ? player().uuid : mOptions.playerUuid; }

// Queues work for the peer thread. It runs after the current handler has returned, so replies sent
// from a handler go out in the order they were posted.
void ScriptedPeer::post(std::function<void()> f) {
  // With many connections, what the peer thread sends goes to the connection it is answering.
  if (mOptions.manyConnections && mConn && mIo.get_executor().running_in_this_thread()) {
    // The connection is captured now, because mConn may name another one by the time the work
    // runs. Calls from other threads take the branch below and use whatever mConn is at that time.
    asio::post(mIo, [this, to = mConn, f = std::move(f)] {
      auto saved = std::exchange(mConn, to);
      f();
      mConn = std::move(saved);
    });
    return;
  }
  asio::post(mIo, std::move(f));
}

void ScriptedPeer::reportRacesTo(ScriptedPeer& connector) {
  std::lock_guard<std::mutex> lock(mLock);
  mReportRaces = connector.mRaceLink;
}

// Copies the link under mLock and lets that lock go before taking the link's own. The link's lock
// is held across the push, so the connector's destructor waits until the work is posted.
void ScriptedPeer::raceOver(const std::string& uuid, int32_t result) {
  std::shared_ptr<RaceLink> link;
  {
    std::lock_guard<std::mutex> lock(mLock);
    link = mReportRaces;
  }
  if (!link) return;
  std::lock_guard<std::mutex> lock(link->lock);
  if (link->connector) link->connector->pushRaceFinish(uuid, result);
}

// Sends the race's finish to the player it concerns; a result of 1 is passed to the league as
// true, any other as false. Without manyConnections a uuid other than the configured one is
// ignored.
void ScriptedPeer::pushRaceFinish(const std::string& uuid, int32_t result) {
  post([this, uuid, result] {
    if (mMode != PeerMode::Connector || !mOptions.sampleLeague) return;
    if (!mOptions.manyConnections) {
      if (uuid == mOptions.playerUuid) sendProxy(ReplyId(S2CProtocol::S2C_FinishParkour), mSolo->league.Finish(result == 1));
      return;
    }
    // The connector's map is keyed by session, so the uuid has to be searched for.
    for (const auto& [session, p] : mPlayers) {
      if (p->uuid != uuid) continue;
      auto c = p->conn.lock();
      // The player has no open connection, so the finish is dropped and not kept for a later
      // login.
      if (!c || c->closed) return;
      // sendProxy posts its work with the mConn of this moment, so the swap directs it to c and
      // may be undone at once.
      auto saved = std::exchange(mConn, c);
      sendProxy(ReplyId(S2CProtocol::S2C_FinishParkour), p->league.Finish(result == 1));
      mConn = std::move(saved);
      return;
    }
  });
}

// Waits for one connection and then calls itself for the next. Closing the acceptor ends the wait
// with an error, and that ends the chain.
void ScriptedPeer::accept() {
  auto c = std::make_shared<Conn>(mIo);
  mAcceptor.async_accept(c->socket, [this, c](const asio::error_code& ec) {
    if (ec) return;
    onAccepted(c);
    accept();
  });
}

// Without manyConnections a new connection replaces the old one, which is closed first; with it
// the connections live side by side and mOpen refers to them weakly.
void ScriptedPeer::onAccepted(std::shared_ptr<Conn> c) {
  if (mOptions.manyConnections) {
    std::erase_if(mOpen, [](const std::weak_ptr<Conn>& w) { return w.expired(); });
    mOpen.push_back(c);
  } else if (mConn) {
    asio::error_code ignored;
    mConn->socket.close(ignored);
    markClosed(*mConn);
  }
  {
    std::lock_guard<std::mutex> lock(mLock);
    c->index = ++mConnections;
  }
  asio::error_code ignored;
  c->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  // With manyConnections this remains the newest connection between pieces of work, so sends from
  // other threads go to it.
  mConn = c;
  // Wakes waiters that watch mConnections, such as pingRoundTrip, which gives up when a new
  // connection arrives.
  mChanged.notify_all();
  if (mOptions.pingOnAccept) {
    if (mMode == PeerMode::Connector) connectorPacket(0, {}, true, 0, false);
    else writePacket({0, 0});
  }
  schedulePing(c);
  read(c);
}

// Does the bookkeeping of a closed connection once, however many handlers report it. It does not
// close the socket; callers that need that do so themselves.
void ScriptedPeer::markClosed(Conn& c) {
  if (c.closed) return;
  c.closed = true;
  asio::error_code ignored;
  c.pingTimer.cancel(ignored);
  if (mOptions.manyConnections) {
    std::lock_guard<std::mutex> lock(mLock);
    // No answered ping covers these replies, so whether they arrived is unknown. They move from
    // the connection to the peer's totals and to the tally of its player.
    auto& mine = mPlayerTallies[c.player ? c.player->uuid : std::string()].doubtful;
    for (const auto& [id, n] : c.unsettled) {
      mDoubtful[id] += n;
      mine[id] += n;
    }
    for (const auto& batch : c.awaiting)
      for (const auto& [id, n] : batch) {
        mDoubtful[id] += n;
        mine[id] += n;
      }
    c.unsettled.clear();
    c.awaiting.clear();
  }
  // The session of that connection has ended: the server takes its player out of the team room
  // (with manyConnections, unless the player has logged in again on another connection).
  if (mMode != PeerMode::Connector) return;
  if (!mOptions.manyConnections) {
    mSolo->teams.PlayerLeft();
  } else if (c.player) {
    // After a relogin the player's conn points at the newer connection, and the late closing of
    // the old one must not take the player out of the room.
    const auto newest = c.player->conn.lock();
    if (!newest || newest.get() == &c) c.player->teams.PlayerLeft();
  }
}

// Sends one ping per period and arms the timer again after each; a period of 0 or less sends none.
// markClosed cancels the wait.
void ScriptedPeer::schedulePing(const std::shared_ptr<Conn>& c) {
  if (mOptions.pingPeriodMs <= 0) return;
  c->pingTimer.expires_after(std::chrono::milliseconds(mOptions.pingPeriodMs));
  c->pingTimer.async_wait([this, c](const asio::error_code& ec) {
    if (ec || c->closed) return;
    // connectorPacket and writePacket use mConn directly, without the capture made by post, so it
    // must name this connection while they run.
    auto saved = std::exchange(mConn, c);
    if (mMode == PeerMode::Connector) connectorPacket(0, {}, true, 0, false);
    else writePacket({0, 0});
    mConn = std::move(saved);
    schedulePing(c);
  });
}

// Collects bytes into frames of a two-byte length, which counts itself, and a payload. With 10
// bytes pending and a first length of 6, a payload of 4 bytes is handled and the other 4 begin the
// next frame. Frames left incomplete wait in pending for the next read.
void ScriptedPeer::read(std::shared_ptr<Conn> c) {
  c->socket.async_read_some(asio::buffer(c->readBuf), [this, c](const asio::error_code& ec, size_t n) {
    if (ec || c->closed) {
      markClosed(*c);
      return;
    }
    c->pending.insert(c->pending.end(), c->readBuf.begin(), c->readBuf.begin() + static_cast<std::ptrdiff_t>(n));
    // With many connections the answers go back on the connection read.
    std::shared_ptr<Conn> saved = mOptions.manyConnections ? std::exchange(mConn, c) : nullptr;
    const auto restore = [&] {
      if (mOptions.manyConnections) mConn = std::move(saved);
    };
    size_t at = 0;
    while (c->pending.size() - at >= 2) {
      const size_t total = wire::ReadU16(c->pending.data() + at);
      // A length of 0 or 1 cannot cover its own two bytes, and with 0 the loop would not advance,
      // so the connection is given up and read no further.
      if (total < 2) {  // not a frame this client can send
        markClosed(*c);
        restore();
        return;
      }
      if (c->pending.size() - at < total) break;
      std::vector<uint8_t> payload(c->pending.begin() + static_cast<std::ptrdiff_t>(at + 2),
                                   c->pending.begin() + static_cast<std::ptrdiff_t>(at + total));
      at += total;
      handlePayload(c, std::move(payload));
    }
    // Handled frames are erased together after the loop, so the remaining bytes are moved once per
    // read and not once per frame.
    c->pending.erase(c->pending.begin(), c->pending.begin() + static_cast<std::ptrdiff_t>(at));
    restore();
    read(c);
  });
}

// Decodes one payload, records it, then answers it. A handler for the proxied id comes first, then
// one for the packet id, and autoAnswer only if neither is registered. A handler that is found
// replaces the automatic answer entirely.
void ScriptedPeer::handlePayload(const std::shared_ptr<Conn>& c, std::vector<uint8_t> payload) {
  Received r;
  r.connection = c->index;
  r.raw = payload;
  r.plain = std::move(payload);
  if (!r.plain.empty()) r.pid = r.plain[0];
  // Proxied packets are ciphered from EncodeOffset on with the session given at login. This must
  // be undone before the header, checksum and body are read; raw keeps the bytes as they came.
  if (mMode == PeerMode::Connector && r.pid == 3 && r.plain.size() > SessionCipher::EncodeOffset) {
    SessionCipher(mOptions.manyConnections && c->player ? c->player->session : mOptions.session)
        .encode(r.plain, SessionCipher::EncodeOffset);
  }
  if (auto h = PacketHeader::Read(r.plain)) {
    r.headerOk = true;
    r.serial = h->serial;
    r.body.assign(h->body.begin(), h->body.end());
    r.checksumOk = h->checksum == ClientBase::hashData(r.plain, ClientBase::ChecksumOffset);
  }
  if (mMode == PeerMode::Connector) {
    r.serialInOrder = r.headerOk && r.serial == c->expectedClientSerial;
    // Counts on from the number received, so a gap is reported once: if 5 is expected and 7 comes,
    // that packet is out of order, but 8 is in order again.
    if (r.headerOk) c->expectedClientSerial = r.serial + 1;
    if (r.pid == 3 && r.headerOk) {
      pb::CC2SProxy proxy;
      // The proxied data begins with a two-byte id; anything shorter leaves proxyId unset and is
      // treated as a plain packet.
      if (proxy.ParseFromArray(r.body.data(), static_cast<int>(r.body.size())) && proxy.data().size() >= 2) {
        r.proxyData.assign(proxy.data().begin(), proxy.data().end());
        r.proxyId = wire::ReadU16(r.proxyData.data());
      }
    }
  } else {
    // Outside connector mode the client does not count its packets, and the serial has to be 0 on
    // each.
    r.serialInOrder = r.headerOk && r.serial == 0;
  }
  // TCP keeps order, so an answered ping proves that what was sent before it arrived. The oldest
  // batch therefore moves to the confirmed counts.
  if (mOptions.manyConnections && mMode == PeerMode::Connector && r.pid == 0 && !c->awaiting.empty()) {
    // The ping's answer: every reply sent before that ping has reached the client.
    std::lock_guard<std::mutex> lock(mLock);
    auto& mine = mPlayerTallies[c->player ? c->player->uuid : std::string()].confirmed;
    for (const auto& [id, n] : c->awaiting.front()) {
      mConfirmed[id] += n;
      mine[id] += n;
    }
    c->awaiting.pop_front();
  }
  {
    std::lock_guard<std::mutex> lock(mLock);
    mReceived.push_back(r);
    // Keeps at least one record, even with a limit of 0. Dropped records are counted, so positions
    // stay absolute: with a limit of 3 and 4 packets received, mDropped is 1 and receivedCount
    // still gives 4.
    const size_t limit = std::max<size_t>(mOptions.recordLimit, 1);
    if (mReceived.size() > limit) {
      const size_t drop = mReceived.size() - limit;
      mReceived.erase(mReceived.begin(), mReceived.begin() + static_cast<std::ptrdiff_t>(drop));
      mDropped += drop;
    }
  }
  // Waiters wake before the packet is answered, so a finished wait shows that the request arrived,
  // not that the reply was sent.
  mChanged.notify_all();
  if (r.proxyId >= 0) {
    // A handler may call onProxy itself: the change is posted, so this map is not altered while
    // the handler runs.
    auto it = mProxyHandlers.find(static_cast<uint16_t>(r.proxyId));
    if (it != mProxyHandlers.end()) {
      it->second(*this, r);
      return;
    }
  }
  auto it = mPacketHandlers.find(r.pid);
  if (it != mPacketHandlers.end()) {
    it->second(*this, r);
    return;
  }
  autoAnswer(r);
}

// Answers a packet no handler took, by mode. In connector mode the branches are tried in order: a
// sample whose Answer returns false passes the request to the next, so their order decides who
// gets an id two of them know.
void ScriptedPeer::autoAnswer(const Received& r) {
  if (mMode == PeerMode::Survival) {
    // The survival server counts a malformed, damaged or wrongly numbered packet as refused and
    // sends nothing back.
    if (!r.headerOk || !r.checksumOk || !r.serialInOrder) {
      std::lock_guard<std::mutex> lock(mLock);
      ++mRefused;
      return;
    }
    // The login ties the player to the connection first, so that the answer below comes from that
    // player's own survival state.
    if (mOptions.manyConnections && r.pid == 1) {
      pb::SurvivalC2SLogin login;
      if (login.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()))) adopt(login.uuid(), "");
    }
    (void)player().survival.Answer(r.pid, r.body,
                                   [this](uint8_t id, const google::protobuf::MessageLite& m) { sendReply(id, m); });
    return;
  }
  if (!r.headerOk) return;
  if (mMode == PeerMode::Connector) {
    // Each login makes a new player without reading the request: the first is player-1 with
    // account-1 and session-1. Only a relogin that presents the session returns to an existing
    // one.
    if (r.pid == 1 && mOptions.autoLogin && mOptions.manyConnections && mConn) {
      // A player of its own, found again by its session.
      const std::string k = std::to_string(++mPlayersMade);
      auto p = newPlayer("player-" + k);
      p->account = "account-" + k;
      p->session = "session-" + k;
      p->conn = mConn;
      mPlayers[p->session] = p;
      mConn->player = std::move(p);
    }
    // Taken after a login has bound its new player. In the relogin branch it may still be the
    // player from before the binding, so that branch calls player() again.
    Player& P = player();
    if (r.pid == 1 && mOptions.autoLogin) {
      P.level = 1;  // a fresh login starts the scripted player anew; a relogin keeps its level
      P.social = SampleSocial();  // and its mailbox
      P.guild = SampleGuild();    // and its guild
      if (mOptions.manyConnections) P.guild.SetPlayer(P.uuid);
      P.homeland = SampleHomeland();  // and its homeland
      P.shops = SampleShops();    // and its shops
      P.tasks = SampleTasks();    // and its tasks
      P.purse.clear();            // and the one purse its shops charge and its tasks pay
      for (const auto& [type, value] : SamplePurse()) P.purse[type] = value;
      // The shops and tasks were just replaced, so both must be given the purse again; sharing one
      // map lets a task's pay be spent in a shop.
      P.shops.SharePurse(&P.purse);
      P.tasks.SharePurse(&P.purse);
      P.heroes = SampleHeroes();  // and its heroes
      pb::CS2CLogin reply;
      reply.set_result(mOptions.loginResult);
      reply.set_account(mOptions.manyConnections ? P.account : mOptions.account);
      reply.set_session(mOptions.manyConnections ? P.session : mOptions.session);
      // Written at once, while sendProxy posts, so the client gets the connector's login reply
      // before the game's.
      connectorPacket(1, Encode(reply), true, 0, false);
      if (mOptions.loginResult == 1) {
        pb::GSS2CLogin game;
        // With newRole the account has no role until P.role reports one created, and the client is
        // told so here.
        const bool created = mOptions.gameCreated && (!mOptions.newRole || P.role.Created());
        game.set_result(mOptions.gameLoginResult);
        game.set_created(created);
        sendProxy(1, game);
        // The records wait for a role to exist. When there is none yet, the role's Answer gets
        // sendAfterGameLogin as a callback.
        if (mOptions.gameLoginResult == 1 && (created || !mOptions.newRole)) sendAfterGameLogin();
      }
    } else if (r.pid == 2 && mOptions.autoLogin) {
      pb::CC2SReLogin req;
      req.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
      if (mOptions.sendReLoginPacket) {
        // Packet 2 does not advance the count in connectorPacket, so the number is taken here. At
        // nextSerial 5 the packet carries 5 and the next one 6; in the other branch both carry 5.
        if (mOptions.reLoginPacketTakesSerial) connectorPacket(2, {}, false, mConn->nextSerial++, true);
        else connectorPacket(2, {}, false, 0, false);
      }
      bool known = req.session() == mOptions.session;
      if (mOptions.manyConnections) {
        const auto it = mPlayers.find(req.session());
        // With manyConnections a session is known when some login made it; the connection then
        // takes over that player with its state, and conn moves to the new connection.
        known = it != mPlayers.end() && mConn;
        if (known) {
          mConn->player = it->second;
          it->second->conn = mConn;
        }
      }
      pb::GSS2CLogin game;
      // An unknown session gets 0 in place of the configured result.
      game.set_result(known ? mOptions.reloginGameResult : 0);
      game.set_created(!mOptions.newRole || player().role.Created());
      sendProxy(1, game);
    } else if (r.pid == 3 && mOptions.newRole && r.proxyData.size() >= 2 &&
               P.role.Answer(
                   r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                   [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); },
                   [this] { sendAfterGameLogin(); })) {
      // answered as the server of the account's new role
    } else if (r.pid == 3 && mOptions.newRole && r.proxyData.size() >= 2 &&
               P.guide.Answer(
                   r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                   [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the server keeping the new role's guide save
    } else if (r.pid == 3 && mOptions.samplePages && (r.proxyId == 17 || r.proxyId == 18)) {
      if (r.proxyId == 17) {
        for (const auto& page : SampleHeroPages()) sendProxy(34, page);
        if (mOptions.pushPlayerAfterHeroes) sendPlayerRecord();
      } else {
        for (const auto& page : SampleBagPages()) sendProxy(35, page);
        if (!mOptions.whatCanDoAfterBag.empty()) {
          pb::GSS2CNotifyWhatCanDo dots;
          dots.set_status(mOptions.whatCanDoAfterBag);
          sendProxy(19, dots);
        }
      }
    } else if (r.pid == 3 && mOptions.samplePages && r.proxyData.size() >= 2 &&
               P.heroes.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                              [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample heroes' server
    } else if (r.pid == 3 && mOptions.sampleTasks &&
               (r.proxyId == 88 || r.proxyId == 90 || r.proxyId == 175)) {
      if (r.proxyId == 88) {
        pb::GSC2SGetTaskList req;
        // Skips the two id bytes in front of the message.
        if (r.proxyData.size() >= 2) req.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size() - 2));
        sendProxy(103, P.tasks.List(req.task_type()));
        if (req.task_type() == 3 && mOptions.pushLevelAfterTasks > 0) {
          pb::GSS2CNotifyModified level;
          level.set_type(1001);
          level.set_value(1);
          level.set_asb_value(mOptions.pushLevelAfterTasks);
          // Remembered so that player records sent later carry the new level too.
          P.level = mOptions.pushLevelAfterTasks;
          sendProxy(15, level);
        }
      } else if (r.proxyId == 90) {
        sendProxy(105, SampleDailyInfo());
      } else {
        sendProxy(194, SampleVipInfo());
      }
    } else if (r.pid == 3 && mOptions.sampleTasks && r.proxyData.size() >= 2 &&
               P.tasks.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                             [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample tasks' server
    } else if (r.pid == 3 && mOptions.sampleTasks && r.proxyData.size() >= 2 &&
               P.shops.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                             [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample shops' server
    } else if (r.pid == 3 && mOptions.sampleDungeons && r.proxyData.size() >= 2 &&
               P.dungeons.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                                [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample chapter's server
    } else if (r.pid == 3 && mOptions.sampleTeams && r.proxyData.size() >= 2 &&
               (P.teams.SetPlayer(playerUuid(), roleName()),
                P.teams.SetBattleRoom(mOptions.teamBattleHost, mOptions.teamBattlePort),
                P.teams.SetLongFight(mOptions.longTeamFight),
                P.teams.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                              [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); }))) {
      // answered as the team rooms' server
    } else if (r.pid == 3 && mOptions.sampleModes && r.proxyData.size() >= 2 &&
               P.modes.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                             [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample modes' server
    } else if (r.pid == 3 && mOptions.sampleSurvey && r.proxyData.size() >= 2 &&
               P.survey.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                              [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample search map's server
    } else if (r.pid == 3 && mOptions.sampleLeague && r.proxyData.size() >= 2 &&
               (P.league.SetBattleServer(mOptions.leagueBattleHost, mOptions.leagueBattlePort),
                P.league.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                               [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); }))) {
      // answered as the sample league's server
    } else if (r.pid == 3 && mOptions.sampleSocial && r.proxyData.size() >= 2 &&
               P.social.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                              [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample mailbox's and boards' server
    } else if (r.pid == 3 && mOptions.sampleGuild && r.proxyData.size() >= 2 &&
               P.guild.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                             [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample guilds' server
    } else if (r.pid == 3 && mOptions.sampleHomeland && r.proxyData.size() >= 2 &&
               P.homeland.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                                [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); })) {
      // answered as the sample homeland's server
    } else if (r.pid == 3 && mOptions.sampleSurvival && r.proxyData.size() >= 2 &&
               (P.survivalEntry.SetSurvivalServer(mOptions.survivalHost, mOptions.survivalPort),
                P.survivalEntry.Answer(r.proxyId, std::vector<uint8_t>(r.proxyData.begin() + 2, r.proxyData.end()),
                                      [this](uint16_t id, const google::protobuf::MessageLite& reply) { sendProxy(id, reply); }))) {
      // answered as the sample season's server
    } else if (r.pid == 3 && r.proxyId == 5 && mOptions.chatPort != 0) {
      pb::GSS2CChat chat;
      chat.set_chat_hostname(mOptions.chatHost);
      chat.set_chat_hostport(mOptions.chatPort);
      sendProxy(5, chat);
    }
    // A proxied request that no branch took gets no reply; it can still be seen in the record.
    return;
  }
  if (mMode == PeerMode::Chat && mOptions.chatChannels && r.pid >= 2 && r.pid <= 6) {
    if (r.pid == 3) {
      pb::ChatS2CJoinTeam reply;
      sendReply(3, reply);
    } else if (r.pid == 4) {
      pb::ChatS2CExitTeam reply;
      sendReply(4, reply);
    } else if (r.pid == 5) {
      pb::ChatS2CJoinGuild reply;
      sendReply(5, reply);
    } else if (r.pid == 6) {
      pb::ChatS2CExitGuild reply;
      sendReply(6, reply);
    } else {
      // The sender's uuid and name come from the peer's own player or options, not from the
      // message; the extra data, channel and content are passed on as sent.
      pb::ChatC2SChat said;
      said.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
      pb::ChatS2CChat relayed;
      relayed.set_src_uuid(mOptions.manyConnections ? player().uuid : mOptions.playerUuid);
      relayed.set_src_name(mOptions.manyConnections ? player().name : mOptions.playerName);
      relayed.set_extra_data(said.extra_data());
      relayed.set_channel(said.channel());
      relayed.set_content(said.content());
      sendReply(2, relayed);
      // With many connections the world channel (0) is shared: every other player logged in
      // hears the line too; the team and guild channels are the sender's own.
      if (mOptions.manyConnections && said.channel() == 0) {
        // Each sendReply captures the mConn of its moment, so the loop points it at one listener
        // after another and then restores the sender. The sender already had its own copy above
        // and is skipped.
        const auto sender = mConn;
        for (const auto& w : mOpen) {
          auto c = w.lock();
          if (!c || c == sender || c->closed || !c->player) continue;
          mConn = c;
          sendReply(2, relayed);
        }
        mConn = sender;
      }
    }
    return;
  }
  // The race is given its two players before each request. The login, packet 1, is left to the
  // code below, and a request the race does not answer ends at the next check.
  if (mMode == PeerMode::Battle && mOptions.sampleRace && r.pid != 1 &&
      (mOptions.manyConnections ? player().race.SetPlayers(player().uuid, player().uuid + "-rival")
                                : player().race.SetPlayers(mOptions.battleUuid, mOptions.raceOpponentUuid),
       player().race.Answer(
           r.pid, r.body, [this](uint8_t id, const google::protobuf::MessageLite& reply) { sendReply(id, reply); },
           [this](const std::string& uuid, int32_t result) { raceOver(uuid, result); })))
    return;
  if (!mOptions.autoLogin || r.pid != 1) return;
  if (mOptions.manyConnections) {  // the chat and battle peers keep the player of the uuid presented
    pb::ChatC2SLogin chat;
    pb::BSC2SLogin battle;
    if (mMode == PeerMode::Chat && chat.ParseFromArray(r.body.data(), static_cast<int>(r.body.size())))
      adopt(chat.uuid(), chat.name());
    else if (mMode == PeerMode::Battle && battle.ParseFromArray(r.body.data(), static_cast<int>(r.body.size())))
      adopt(battle.uuid(), "");
  }
  if (mMode == PeerMode::Chat) {
    pb::ChatS2CLogin reply;
    reply.set_result(mOptions.chatLoginResult);
    sendReply(1, reply);
    // The welcome line is posted after the login reply, so the client is logged in before it hears
    // the first line.
    if (mOptions.chatLoginResult == 1 && !mOptions.chatWelcome.empty())
      pushChat(0, 0, 0, "peer-1", "Peer", mOptions.chatWelcome, "{\"curTime\":\"05-03 02:07:09\",\"targetName\":\"\",\"avatar\":\"3\",\"viplevel\":2}");
  } else {
    pb::BSS2CLogin reply;
    reply.set_result(mOptions.battleLoginResult);
    reply.set_uuid(mOptions.manyConnections ? player().uuid : mOptions.battleUuid);
    sendReply(1, reply);
  }
}

// Sends a chat line from a sender the caller names, who need not be a logged-in player. Empty
// extra data leaves the field unset.
void ScriptedPeer::pushChat(int32_t channel, int32_t type, int32_t displayStyle, const std::string& srcUuid,
                            const std::string& srcName, const std::string& content, const std::string& extraData) {
  pb::ChatS2CChat line;
  line.set_src_uuid(srcUuid);
  line.set_src_name(srcName);
  if (!extraData.empty()) line.set_extra_data(extraData);
  line.set_type(type);
  line.set_display_style(displayStyle);
  line.set_channel(channel);
  line.set_content(content);
  sendReply(2, line);
}

std::vector<uint8_t> ScriptedPeer::Encode(const google::protobuf::MessageLite& message) {
  std::string s = message.SerializeAsString();
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Compresses one whole packet, puts the length in front and queues it. A connector packet larger
// than subPackagePiece goes out in pieces instead. Works on mConn, so call it on the peer thread.
void ScriptedPeer::writePacket(std::vector<uint8_t> packet) {
  if (!mConn || mConn->closed) return;
  // Packet 4 is itself a piece and is not split again; with its header it can exceed the piece
  // size, and splitting it would never end.
  if (mMode == PeerMode::Connector && packet.size() > mOptions.subPackagePiece && !packet.empty() && packet[0] != 4) {
    static int32_t subIds = 100;
    const int32_t id = ++subIds;
    // With pieces of 1000 bytes a packet of 2500 becomes numbers 0, 1 and 2 of 1000, 1000 and 500
    // bytes, the last marked as the end.
    for (size_t at = 0, num = 0; at < packet.size(); at += mOptions.subPackagePiece, ++num) {
      const size_t n = std::min(mOptions.subPackagePiece, packet.size() - at);
      pb::ReqSubPackage piece;
      piece.set_sub_id(id);
      piece.set_cur_num(static_cast<int32_t>(num));
      piece.set_end(at + n >= packet.size());
      piece.set_data(std::string(packet.begin() + static_cast<std::ptrdiff_t>(at),
                                 packet.begin() + static_cast<std::ptrdiff_t>(at + n)));
      connectorPacket(4, Encode(piece), true, 0, false);
    }
    return;
  }
  // Two bytes for the length, and twice the packet plus 64 for data that grows when compressed.
  std::vector<uint8_t> frame(2 + packet.size() * 2 + 64);
  const int32_t n = mConn->compressor.compress(packet, std::span(frame).subspan(2));
  if (n < 0 || n > 32765) return;  // too large for one frame: a scripting error of the test
  // The length counts its own two bytes: 10 compressed bytes are announced as 12. The limit above
  // keeps it at 32767 or less.
  wire::WriteU16(frame.data(), static_cast<uint16_t>(n + 2));
  frame.resize(static_cast<size_t>(n) + 2);
  writeBytes(std::move(frame));
}

// Queues finished bytes for the socket, through the delay if one is set. The byte count rises
// here, before anything has gone out.
void ScriptedPeer::writeBytes(std::vector<uint8_t> bytes) {
  if (!mConn || mConn->closed) return;
  {
    std::lock_guard<std::mutex> lock(mLock);
    mBytesSent += bytes.size();
  }
  // Frames still held also hold back new ones after the delay is set to 0, or the new ones would
  // overtake them.
  if (mReplyDelay.count() > 0 || !mConn->held.empty()) {
    // A timer is already running when frames are held; only the first needs to start one.
    const bool arm = mConn->held.empty();
    mConn->held.emplace_back(std::chrono::steady_clock::now() + mReplyDelay, std::move(bytes));
    if (arm) releaseHeld(mConn);
    return;
  }
  mConn->writeQueue.push_back(std::move(bytes));
  if (!mConn->writing) writeNext(mConn);
}

// Waits for the oldest held frame, moves those due to the write queue and arms the timer again for
// the rest. Only the front is looked at, so a frame with an earlier time still waits behind it and
// the order is kept.
void ScriptedPeer::releaseHeld(std::shared_ptr<Conn> c) {
  mDelayTimer.expires_at(c->held.front().first);
  mDelayTimer.async_wait([this, c](const asio::error_code& ec) {
    if (ec || c->closed) return;
    const auto now = std::chrono::steady_clock::now();
    while (!c->held.empty() && c->held.front().first <= now) {
      c->writeQueue.push_back(std::move(c->held.front().second));
      c->held.pop_front();
    }
    if (!c->writing) writeNext(c);
    if (!c->held.empty()) releaseHeld(c);
  });
}

// Writes the queue front by front, each completion starting the next, until the queue is empty or
// the connection closed; writeBytes starts the chain again. After an error the remaining frames
// stay unsent.
void ScriptedPeer::writeNext(std::shared_ptr<Conn> c) {
  if (c->writeQueue.empty() || c->closed) {
    c->writing = false;
    return;
  }
  c->writing = true;
  asio::async_write(c->socket, asio::buffer(c->writeQueue.front()), [this, c](const asio::error_code& ec, size_t) {
    c->writeQueue.pop_front();
    if (ec) {
      markClosed(*c);
      c->writing = false;
      return;
    }
    writeNext(c);
  });
}

// A created role's name wins; before that it is the player's own name with manyConnections, else
// the configured one.
const std::string& ScriptedPeer::roleName() {
  Player& p = player();
  return p.role.Created() ? p.role.Name() : mOptions.manyConnections ? p.name : mOptions.playerName;
}

// What the server pushes once the account has a role: at a login that finds one, or just after the
// role is made.
void ScriptedPeer::sendAfterGameLogin() {
  if (mOptions.pushPlayer) sendPlayerRecord();
  if (mOptions.pushChatAddress && mOptions.chatPort != 0) {
    pb::GSS2CChat chat;
    chat.set_chat_hostname(mOptions.chatHost);
    chat.set_chat_hostport(mOptions.chatPort);
    sendProxy(5, chat);
  }
}

// The player's own record at the level the peer last announced.
void ScriptedPeer::sendPlayerRecord() {
  const Player& p = player();
  pb::GSS2CGetPlayer player;
  player.set_result(0);
  player.mutable_info()->set_uuid(playerUuid());
  player.mutable_info()->set_name(roleName());
  player.mutable_info()->set_level(p.level);
  player.mutable_info()->set_self(true);
  player.mutable_info()->set_avatar(2);
  player.mutable_info()->set_sign("Ready to roll");
  player.mutable_info()->set_guide_data(p.guide.Data());
  for (const auto& [type, value] : SamplePurse()) {
    auto* info = player.mutable_info()->add_infos();
    info->set_type(type);
    info->set_value(value);
  }
  sendProxy(32, player);
  if (!mOptions.systemParas.empty()) {
    // Sends one entry for each key from 0 to the largest, so an entry's position equals its key.
    // With keys 3 and 5 there are six entries, and 0, 1, 2 and 4 carry no value.
    int32_t last = 0;
    for (const auto& [key, value] : mOptions.systemParas) last = std::max(last, key);
    pb::GSS2CSystemParasInfo paras;
    for (int32_t key = 0; key <= last; ++key) {
      auto* info = paras.add_infos();
      info->set_key(key);
      for (const auto& [k, value] : mOptions.systemParas)
        if (k == key) info->set_value(value);
    }
    sendProxy(24, paras);  // S2C_SystemParasInfo
  }
  if (mOptions.systemOnOff.empty()) return;
  pb::GSS2CSystemOnOffInfo levels;
  for (const auto& [id, level] : mOptions.systemOnOff) {
    auto* info = levels.add_sysinfos();
    info->set_id(id);
    info->set_value(level);
  }
  sendProxy(25, levels);
}

// Numbers a connector packet and writes it. With useForced it carries the forced serial and leaves
// the count alone; otherwise it carries nextSerial, which advances only if takeSerial is set and
// the packet is of a counted kind.
void ScriptedPeer::connectorPacket(uint8_t pid, std::vector<uint8_t> body, bool takeSerial, int32_t forced,
                                   bool useForced) {
  if (!mConn) return;
  // The pieces carry the numbers, so the packet inside them has serial 0 and takes none itself.
  if (pid != 4 && ClientBase::PacketHeaderSize + body.size() > mOptions.subPackagePiece) {
    writePacket(ClientBase::pack(pid, body, 0));  // goes out in sub-packages, each numbered
    return;
  }
  if (pid == 0 && mOptions.manyConnections && !mConn->closed) {
    // The ping closes the batch: replies counted so far are proved by its answer, later ones by
    // the next ping's.
    mConn->awaiting.push_back(std::move(mConn->unsettled));
    mConn->unsettled.clear();
  }
  int32_t serial = useForced ? forced : mConn->nextSerial;
  // Other packets show the current number without using it up: at nextSerial 5 a packet 2 carries
  // 5, and so does the packet 3 after it.
  const bool handled = pid == 0 || pid == 1 || pid == 3 || pid == 4;
  if (!useForced && takeSerial && handled) ++mConn->nextSerial;
  writePacket(ClientBase::pack(pid, body, serial));
}

// The map is changed on the peer thread, where it is also read. The flush makes the handler active
// by the time this returns, unless the caller is the peer thread itself, where it takes effect
// later.
void ScriptedPeer::onProxy(uint16_t id, Handler h) {
  post([this, id, h = std::move(h)] { mProxyHandlers[id] = h; });
  flush();
}

void ScriptedPeer::onPacket(uint8_t pid, Handler h) {
  post([this, pid, h = std::move(h)] { mPacketHandlers[pid] = h; });
  flush();
}

void ScriptedPeer::sendConnector(uint8_t pid, std::vector<uint8_t> body) {
  post([this, pid, body = std::move(body)]() mutable { connectorPacket(pid, std::move(body), true, 0, false); });
}

// Sends any serial the caller wants, to test how the client takes a wrong one; the peer's own
// count does not move.
void ScriptedPeer::sendConnectorWithSerial(uint8_t pid, int32_t serial, std::vector<uint8_t> body) {
  post([this, pid, serial, body = std::move(body)]() mutable { connectorPacket(pid, std::move(body), false, serial, true); });
}

void ScriptedPeer::sendProxy(uint16_t id, const google::protobuf::MessageLite& message) {
  sendProxyData(ProxyData::Build(id, Encode(message)));
}

// Wraps the data in packet 3 unless its id is withheld for this player. Data from which no id can
// be read is sent but not counted.
void ScriptedPeer::sendProxyData(std::vector<uint8_t> data) {
  const auto id = ProxyData::ReadId(data);
  // Withheld only for the player withholdFor names: the peer thread knows whom it answers.
  const bool forThem = mWithheldFor.empty() ||
                       (mOptions.manyConnections && mIo.get_executor().running_in_this_thread() && mConn &&
                        mConn->player && mConn->player->uuid == mWithheldFor);
  if (!id || static_cast<int32_t>(*id) != mWithheldReply.load() || !forThem) {
    pb::CS2CProxy proxy;
    proxy.set_data(std::string(data.begin(), data.end()));
    sendConnector(3, Encode(proxy));
  }
  if (!id) return;
  if (mOptions.manyConnections)
    post([this, id = static_cast<int32_t>(*id)] {
      if (mConn && !mConn->closed) ++mConn->unsettled[id];
    });
  std::lock_guard<std::mutex> lock(mLock);
  ++mProxiesSent[static_cast<int32_t>(*id)];
}

// Adds up what is confirmed and what is doubtful at this moment, on the peer thread, where
// connections may be read. Call it from another thread, since it blocks until that thread has
// answered; after 5 seconds it returns empty tallies.
ReplyTallies ScriptedPeer::tallies() {
  struct Ask {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    ReplyTallies t;
  };
  // Shared with the posted work, which may still run after the wait below has timed out.
  auto ask = std::make_shared<Ask>();
  asio::post(mIo, [this, ask] {
    ReplyTallies t;
    {
      std::lock_guard<std::mutex> lock(mLock);
      t.confirmed = mConfirmed;
      t.doubtful = mDoubtful;
      t.players = mPlayerTallies;
    }
    // Replies on open connections that no ping has proved yet count as doubtful in the result
    // only; the connections keep them and may still confirm them.
    for (const auto& w : mOpen) {
      const auto c = w.lock();
      if (!c || c->closed) continue;
      ++t.open;
      auto& mine = t.players[c->player ? c->player->uuid : std::string()].doubtful;
      for (const auto& [id, n] : c->unsettled) {
        t.doubtful[id] += n;
        mine[id] += n;
      }
      for (const auto& batch : c->awaiting)
        for (const auto& [id, n] : batch) {
          t.doubtful[id] += n;
          mine[id] += n;
        }
    }
    std::lock_guard<std::mutex> lock(ask->m);
    ask->t = std::move(t);
    ask->done = true;
    ask->cv.notify_all();
  });
  std::unique_lock<std::mutex> lock(ask->m);
  ask->cv.wait_for(lock, std::chrono::seconds(5), [&] { return ask->done; });
  return ask->t;
}

std::map<int32_t, uint64_t> ScriptedPeer::proxiesSent() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mProxiesSent;
}

// Splits a finished packet as writePacket does, but with faults on request: one piece left out, or
// no end mark. For 10 bytes in pieces of 4 with skip 1, pieces 0 and 2 go out, the last with 2
// bytes. A negative skip omits none, and a piece size of 0 sends nothing.
void ScriptedPeer::sendSubPackages(std::vector<uint8_t> inner, size_t piece, int32_t subId, int skip, bool neverEnd) {
  post([this, inner = std::move(inner), piece, subId, skip, neverEnd] {
    if (piece == 0) return;
    for (size_t at = 0, num = 0; at < inner.size(); at += piece, ++num) {
      const size_t n = std::min(piece, inner.size() - at);
      if (static_cast<int>(num) == skip) continue;
      pb::ReqSubPackage p;
      p.set_sub_id(subId);
      p.set_cur_num(static_cast<int32_t>(num));
      p.set_end(!neverEnd && at + n >= inner.size());
      p.set_data(std::string(inner.begin() + static_cast<std::ptrdiff_t>(at),
                             inner.begin() + static_cast<std::ptrdiff_t>(at + n)));
      connectorPacket(4, Encode(p), true, 0, false);
    }
  });
}

// Builds the packet of the other servers: the id, a zero byte and the message, with no serial
// count. A withheld id is dropped at the time of the call.
void ScriptedPeer::sendReply(uint8_t id, const google::protobuf::MessageLite& message) {
  if (mMode != PeerMode::Connector && static_cast<int32_t>(id) == mWithheldReply.load()) return;
  std::vector<uint8_t> packet{id, 0};
  auto body = Encode(message);
  packet.insert(packet.end(), body.begin(), body.end());
  sendPacket(std::move(packet));
}

void ScriptedPeer::sendPacket(std::vector<uint8_t> packet) {
  post([this, packet = std::move(packet)]() mutable { writePacket(std::move(packet)); });
}

// Sends the bytes exactly as given, without compression or a length, so a test can send a broken
// frame.
void ScriptedPeer::sendRawBytes(std::vector<uint8_t> bytes) {
  post([this, bytes = std::move(bytes)]() mutable { writeBytes(std::move(bytes)); });
}

// The length, 6, matches the six bytes sent, so only the compressed payload is wrong.
void ScriptedPeer::sendUndecodableFrame() {
  // Code 256 is never used by the compressor: 0x10 0x0F 0xFF 0x00 reads as codes 256, 4095.
  sendRawBytes({6, 0, 0x10, 0x0F, 0xFF, 0x00});
}

// The length of 65535 is true to the bytes sent, but far above the 32767 that writePacket keeps
// to.
void ScriptedPeer::sendOversizedFrame() {
  std::vector<uint8_t> frame(0xFFFF, 0xA5);
  wire::WriteU16(frame.data(), 0xFFFF);
  sendRawBytes(std::move(frame));
}

// Cuts bytes off the end of a finished packet but leaves at least one: of 20 bytes a cut of 5
// leaves 15 and a cut of 50 leaves 1. The packet uses up a serial, so the ones after it stay in
// order.
void ScriptedPeer::sendTruncatedPacket(uint8_t pid, std::vector<uint8_t> body, size_t cut) {
  post([this, pid, body = std::move(body), cut] {
    if (!mConn) return;
    auto packet = ClientBase::pack(pid, body, mConn->nextSerial++);
    packet.resize(packet.size() - std::min(cut, packet.size() - 1));
    writePacket(std::move(packet));
  });
}

// Repeats the last number used: at nextSerial 5 the ping carries 4, and the next packet still
// carries 5.
void ScriptedPeer::sendStalePing() {
  post([this] {
    if (!mConn) return;
    connectorPacket(0, {}, false, std::max(0, mConn->nextSerial - 1), true);
  });
}

// Sends a ping and waits for a packet 0 that came after the call on the same connection; false on
// a timeout or when a new connection replaces it.
bool ScriptedPeer::pingRoundTrip(std::chrono::milliseconds timeout) {
  int connection = 0;
  size_t before = 0;  // packets received in all before the ping
  {
    std::lock_guard<std::mutex> lock(mLock);
    connection = mConnections;
    before = mDropped + mReceived.size();
  }
  sendConnector(0, {});
  bool same = true;
  const bool ok = waitFor(
      [&](const std::vector<Received>& rs) {
        // Assigns false to same and returns true: the wait ends at once, but the result is a
        // failure.
        if (mConnections != connection) return !(same = false);
        // Turns the absolute position into an index of the kept records: 50 received before and 20
        // dropped since the start gives 30. If the dropping has passed that point, the search
        // begins at 0.
        for (size_t i = before > mDropped ? before - mDropped : 0; i < rs.size(); ++i)
          if (rs[i].connection == connection && rs[i].pid == 0) return true;
        return false;
      },
      timeout);
  return ok && same;
}

// Closes from the server's side. On return from another thread the bookkeeping is normally done,
// so a new connection can be awaited straight away.
void ScriptedPeer::closeConnection() {
  post([this] {
    if (!mConn) return;
    asio::error_code ignored;
    mConn->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    mConn->socket.close(ignored);
    markClosed(*mConn);
  });
  flush();
}

// Refuses new connections from now on; those already open go on.
void ScriptedPeer::stopListening() {
  post([this] {
    asio::error_code ignored;
    mAcceptor.close(ignored);
  });
  flush();
}

// Applies to frames queued from now on; frames already held keep their time. A negative delay
// counts as 0.
void ScriptedPeer::setReplyDelay(std::chrono::milliseconds delay) {
  post([this, delay] { mReplyDelay = std::max(std::chrono::milliseconds(0), delay); });
  flush();
}

void ScriptedPeer::withholdReplies(int32_t id) { mWithheldReply.store(id); }

// An empty uuid means the withheld id is kept from all players. A uuid has an effect only with
// manyConnections and only on proxied replies; sendReply does not look at it.
void ScriptedPeer::withholdFor(std::string uuid) { mWithheldFor = std::move(uuid); }

// Compresses many finished packets up front and queues them in blocks of about a megabyte, so the
// client meets them as one burst. They are taken as they are, without serials or splitting, and
// one too large for a frame is left out.
void ScriptedPeer::pushMany(std::vector<std::vector<uint8_t>> packets) {
  post([this, packets = std::move(packets)]() mutable {
    if (!mConn) return;
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<uint8_t> block;
    std::vector<uint8_t> buf(80000);
    for (auto& p : packets) {
      if (buf.size() < p.size() * 2 + 64) buf.resize(p.size() * 2 + 64);
      const int32_t n = mConn->compressor.compress(p, std::span(buf).subspan(2));
      if (n < 0 || n > 32765) continue;
      wire::WriteU16(buf.data(), static_cast<uint16_t>(n + 2));
      block.insert(block.end(), buf.begin(), buf.begin() + n + 2);
      // The block is cleared after the move, because a moved-from vector's content is not
      // specified.
      if (block.size() > (1u << 20)) writeBytes(std::move(block)), block.clear();
    }
    if (!block.empty()) writeBytes(std::move(block));
    // Covers compressing and queueing, not the time the bytes take to go out.
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::lock_guard<std::mutex> lock(mLock);
    mEncodeSeconds = secs;
  });
}

// pushMany returns before its work is done; until then this gives the earlier value.
double ScriptedPeer::lastEncodeSeconds() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mEncodeSeconds;
}

// A copy of the kept records. first receives the absolute position of its first element: with 20
// dropped, element 0 is the 21st packet received.
std::vector<Received> ScriptedPeer::received(size_t* first) const {
  std::lock_guard<std::mutex> lock(mLock);
  if (first) *first = mDropped;
  return mReceived;
}

size_t ScriptedPeer::receivedCount() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mDropped + mReceived.size();
}

// Waits for at least one packet beyond count. Taking count from receivedCount before an action
// means a packet that arrives before this call is not missed.
bool ScriptedPeer::waitForCount(size_t count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mLock);
  return mChanged.wait_for(lock, timeout, [&] { return mDropped + mReceived.size() > count; });
}

size_t ScriptedPeer::refusedCount() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mRefused;
}

// Connections accepted so far, closed ones included.
int ScriptedPeer::connections() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mConnections;
}

size_t ScriptedPeer::bytesSent() const {
  std::lock_guard<std::mutex> lock(mLock);
  return mBytesSent;
}

// Tests the records now and after each change until the predicate holds or time runs out. The
// predicate runs under mLock, so it must not call a method that takes that lock, and it sees only
// records not yet dropped.
bool ScriptedPeer::waitFor(const std::function<bool(const std::vector<Received>&)>& pred,
                           std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mLock);
  return mChanged.wait_for(lock, timeout, [&] { return pred(mReceived); });
}

// Records from before the call count too, so this returns at once if such a request is already
// kept.
bool ScriptedPeer::waitForProxy(uint16_t id, std::chrono::milliseconds timeout) {
  return waitFor(
      [id](const std::vector<Received>& rs) {
        for (const auto& r : rs)
          if (r.proxyId == id) return true;
        return false;
      },
      timeout);
}

bool ScriptedPeer::waitForPid(uint8_t pid, std::chrono::milliseconds timeout) {
  return waitFor(
      [pid](const std::vector<Received>& rs) {
        for (const auto& r : rs)
          if (r.pid == pid) return true;
        return false;
      },
      timeout);
}

// Waits until the peer thread has done what was posted before, by posting a marker behind it;
// gives up after 5 seconds. On the peer thread it returns at once, since waiting there would block
// the very marker it waits for.
void ScriptedPeer::flush() {
  if (std::this_thread::get_id() == mThread.get_id()) return;
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  post([&] {
    std::lock_guard<std::mutex> lock(m);
    done = true;
    cv.notify_all();
  });
  std::unique_lock<std::mutex> lock(m);
  cv.wait_for(lock, std::chrono::seconds(5), [&] { return done; });
}

}  // namespace yarv::peer
