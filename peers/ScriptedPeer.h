#pragma once
// A scripted local server for tests and the command-line peer: listens on 127.0.0.1 on an
// ephemeral port, speaks the link's framing (every frame it sends is compressed with one
// dictionary per connection), records every packet the client sends, answers by script and
// injects faults on request.
//
// Modes:
//   Connector  pings on accept, answers the connector login (and the proxied game login), the
//              relogin, proxied requests by id; numbers its packets 1, 2, ... per connection and
//              splits large packets into sub-packages; deciphers proxies with the session it
//              issued and checks their checksums and the client's serials.
//   Chat, Battle  replies are [id][0][message]; pings (id 0) on accept; answers the login (and, with
//              sampleRace, the runner race's messages).
//   Survival   replies are [id][0][message]; pings on accept; every client packet must carry
//              serial 0 and a checksum that holds, else it is refused (counted, not answered);
//              the others are answered as the sample run's server (peers/SampleSurvival.h).
//
// All socket work runs on the peer's own thread; the send methods post to it and return at
// once, in order.

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "peers/SampleDungeons.h"
#include "peers/SampleLeague.h"
#include "peers/SampleRace.h"
#include "peers/SampleTeamRooms.h"
#include "peers/SampleModes.h"
#include "peers/SampleGuide.h"
#include "peers/SampleRole.h"
#include "peers/SampleShops.h"
#include "peers/SampleGuild.h"
#include "peers/SampleHeroes.h"
#include "peers/SampleHomeland.h"
#include "peers/SampleSocial.h"
#include "peers/SampleSurvey.h"
#include "peers/SampleSurvival.h"
#include "peers/SampleSurvivalEntry.h"
#include "peers/SampleTasks.h"

namespace yarv::peer {

enum class PeerMode { Connector, Chat, Battle, Survival };

// One packet the client sent, as the peer decoded it.
struct Received {
  int connection = 0;        // 1 for the first accepted connection, then 2, ...
  std::vector<uint8_t> raw;  // the frame payload as it arrived
  std::vector<uint8_t> plain;  // deciphered (proxy packets), else the same as raw
  uint8_t pid = 0;
  int32_t serial = 0;
  bool serialInOrder = false;  // the serial the peer expected from this connection
  bool checksumOk = false;     // over the plain bytes 9 to the end
  bool headerOk = false;       // 13 bytes at least and the declared body inside the packet
  std::vector<uint8_t> body;   // the declared body
  int32_t proxyId = -1;        // connector proxies: the game-logic id, else -1
  std::vector<uint8_t> proxyData;  // connector proxies: [id][message]
};

struct PeerOptions {
  bool pingOnAccept = true;
  int32_t pingPeriodMs = 0;  // 0: no periodic ping
  bool autoLogin = true;
  int32_t loginResult = 1;   // CS2CLogin.result
  std::string account = "account-1";
  std::string session = "session-7f3a";
  uint32_t gameLoginResult = 1;  // GSS2CLogin.result after a login
  bool gameCreated = true;
  // Connector: the account has no role until C2S_Create names one (peers/SampleRole.h): the
  // game logins answer "not created" until then; the role created gets the player record
  // (pushPlayer) and the chat address (pushChatAddress) that the login held back, and its name
  // in every later record. The role's guide save (peers/SampleGuide.h) is kept too and served
  // in its later records; it starts with no guide finished.
  bool newRole = false;
  bool sendReLoginPacket = false;  // send CS2C_ReLogin on a relogin
  bool reLoginPacketTakesSerial = false;  // ... numbered like any other packet
  uint32_t reloginGameResult = 1;
  // After a successful game login, push the player's own record (S2C_GetPlayer, self set).
  bool pushPlayer = false;
  std::string playerUuid = "player-1";
  std::string playerName = "Hero";
  // Answer the hero-list and bag requests with the sample pages (peers/SamplePages.h), and
  // the breakthrough, star-up and card requests as a server of those heroes
  // (peers/SampleHeroes.h).
  bool samplePages = false;
  // With samplePages: push the player's own record (as pushPlayer does) after the last hero page.
  bool pushPlayerAfterHeroes = false;
  // With samplePages: push this badge flag set (S2C_NotifyWhatCanDo status bytes) after the last
  // bag page (empty: none).
  std::string whatCanDoAfterBag;
  // Answer the task-list and task-claim requests as a server of the sample tasks
  // (peers/SampleTasks.h), the daily-info and VIP requests with the sample replies, and the
  // shop, buy-count, gold and feats requests as a server of the sample shops
  // (peers/SampleShops.h).
  bool sampleTasks = false;
  // Answer the chapter, dungeon, main-team and story/guild dungeon start and finish requests as
  // a server of the sample chapter (peers/SampleDungeons.h).
  bool sampleDungeons = false;
  // With sampleDungeons: every story-dungeon finish of a started battle is refused with this
  // result code (0: accepted as the server checks it).
  int32_t dungeonFinishRefusal = 0;
  // Answer the team-dungeon room requests as a server with scripted members
  // (peers/SampleTeamRooms.h), seating the player of playerUuid and playerName; the room
  // info names the battle server teamBattleHost:teamBattlePort (port 0: none).
  bool sampleTeams = false;
  std::string teamBattleHost = "127.0.0.1";
  int32_t teamBattlePort = 0;
  // The shared fight's heroes strike for half their attack: a fight of more battle rounds
  // than seats (SampleTeamRooms::SetLongFight).
  bool longTeamFight = false;
  // Chat mode: answer the join and exit of a team or guild channel (result 0) and relay every
  // chat message back to its sender as the channel's broadcast (sender playerUuid and playerName).
  bool chatChannels = false;
  // Chat mode: ChatS2CLogin.result of the login answer (1: OK, 2: CoolDown, 3: Forbidden).
  int32_t chatLoginResult = 1;
  // Chat mode: after a successful login, push one world line (pushChat) from "peer-1" "Peer".
  std::string chatWelcome;
  // Connector: push the chat address (S2C_Chat, chatHost:chatPort) after a successful game login.
  bool pushChatAddress = false;
  // Answer the giant-challenge, endless-tower (activity type 4) and ladder requests as a server
  // of the sample data (peers/SampleModes.h).
  bool sampleModes = false;
  // Answer the search-map requests as a server of the sample map (peers/SampleSurvey.h).
  bool sampleSurvey = false;
  // Answer the runner-league requests as a server of the sample league (peers/SampleLeague.h);
  // a match names leagueBattleHost:leagueBattlePort.
  bool sampleLeague = false;
  std::string leagueBattleHost = "127.0.0.1";
  int32_t leagueBattlePort = 0;
  // Battle mode: answer the runner race's loading, loaded, game over and exit as a race server
  // (peers/SampleRace.h) of battleUuid against raceOpponentUuid; each race's end goes to the
  // connector named by reportRacesTo.
  bool sampleRace = false;
  std::string raceOpponentUuid = "player-2";
  // Answer the mail and ranking requests as a server of the sample mailbox
  // (peers/SampleSocial.h).
  bool sampleSocial = false;
  // Answer the guild, guild war and guild dungeon overview requests as a server of the sample
  // guilds (peers/SampleGuild.h).
  bool sampleGuild = false;
  // Answer the homeland requests as a server of the sample homeland (peers/SampleHomeland.h).
  bool sampleHomeland = false;
  // Answer the survival-training entry requests (base info, start, reset, exit, rank rewards) as
  // a server of the sample season (peers/SampleSurvivalEntry.h); the start hands out
  // survivalHost:survivalPort.
  bool sampleSurvival = false;
  std::string survivalHost = "127.0.0.1";
  int32_t survivalPort = 0;
  // After answering the growth task list (kind 3), push a level notification to this level
  // (0: none).
  int32_t pushLevelAfterTasks = 0;
  // Features' open levels (id, level) pushed as S2C_SystemOnOffInfo after each player record
  // (empty: none).
  std::vector<std::pair<int32_t, int32_t>> systemOnOff;
  // Server parameters (key, value) pushed as S2C_SystemParasInfo after each player record, as
  // the whole table up to the highest key, the others 0 (empty: none).
  std::vector<std::pair<int32_t, int32_t>> systemParas;
  size_t subPackagePiece = 20000;  // packets longer than this go out as sub-packages
  std::string chatHost = "127.0.0.1";
  int32_t chatPort = 0;            // answers C2S_Chat when not 0
  std::string battleUuid = "player-1";
  int32_t battleLoginResult = 0;
  int32_t survivalLoginResult = 0;  // SurvivalS2CLogin.result
  // Survival mode: the floors' layout (peers/SampleSurvival.h): the stairs' cell and whether
  // rows and columns are swapped.
  int32_t survivalStairsCell = 35;
  bool survivalTransposed = false;
  // The survival peer checks the walk (SampleSurvival::strict).
  bool survivalStrict = false;
  // The survival run ends after this many battles (SampleSurvival::endAfterBattles; 0: never).
  int32_t survivalEndAfterBattles = 0;
  // Every frame the peer writes is held back this long before it goes out, in order.
  int32_t replyDelayMs = 0;
  // The recording keeps the newest this many packets (at least 1); older ones are dropped, and
  // only counted.
  size_t recordLimit = 4096;
  // Every connection stays open beside the others (a new one no longer closes the last); a packet
  // is answered on its own connection, each connection is pinged on its own every pingPeriodMs,
  // and its proxied replies are settled by those pings (tallies()). Each player has state of its
  // own: the connector makes one at every login ("player-K", account "account-K", session
  // "session-K", whose proxies it deciphers with that session) and finds it again by the session
  // a relogin names; the chat, battle and survival peers keep one per uuid their logins present
  // (the race against "<uuid>-rival"; a world line relayed to every chat connection logged in).
  bool manyConnections = false;
};

// Proxied replies by game-logic id: confirmed once the client answered a ping sent after them on
// their connection, doubtful when the connection closed first (or is still open).
struct ReplyTallies {
  std::map<int32_t, uint64_t> confirmed;
  std::map<int32_t, uint64_t> doubtful;
  int open = 0;  // connections still open
  // The same, by the uuid of the player each connection logged in as ("" for a connection that
  // logged in as nobody), so that a reply lost to one player shows whatever the others did.
  struct Settled {
    std::map<int32_t, uint64_t> confirmed;
    std::map<int32_t, uint64_t> doubtful;
  };
  std::map<std::string, Settled> players;
};

class ScriptedPeer {
 public:
  using Handler = std::function<void(ScriptedPeer&, const Received&)>;

  explicit ScriptedPeer(PeerMode mode, PeerOptions options = {});
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  uint16_t port() const { return mPort; }
  PeerMode mode() const { return mMode; }
  PeerOptions& options() { return mOptions; }  // set before traffic starts
  // The player's currencies (attribute type -> amount) that the sample shops charge and the
  // sample tasks pay; peer thread only. A fresh login refills it. With manyConnections, the
  // purse of the player being answered.
  std::map<int32_t, int32_t>& purse();
  // Peer thread: the uuid of the player being answered (options().playerUuid without
  // manyConnections), which the scripted answers may key their own state by.
  const std::string& playerUuid();

  // Scripted answers: by game-logic id (connector proxies) or by pid (any mode). They run on the
  // peer thread; a script replaces the built-in answer for that id.
  void onProxy(uint16_t id, Handler h);
  void onPacket(uint8_t pid, Handler h);

  // --- sending (to the current connection) ---
  // A connector packet with the next serial; pids the client has no handler for (2, 5 and up)
  // take no serial.
  void sendConnector(uint8_t pid, std::vector<uint8_t> body);
  void sendConnectorWithSerial(uint8_t pid, int32_t serial, std::vector<uint8_t> body);
  void sendProxy(uint16_t id, const google::protobuf::MessageLite& message);
  void sendProxyData(std::vector<uint8_t> data);
  // `inner` (a whole connector packet) as sub-packages of `piece` bytes; `skip` leaves out the
  // piece of that number; `neverEnd` sends no piece with end set.
  void sendSubPackages(std::vector<uint8_t> inner, size_t piece, int32_t subId, int skip = -1, bool neverEnd = false);
  // Chat and battle: [id][0][message].
  void sendReply(uint8_t id, const google::protobuf::MessageLite& message);
  // Chat: one line pushed as the chat server's broadcast (ChatS2CChat under reply id 2).
  void pushChat(int32_t channel, int32_t type, int32_t displayStyle, const std::string& srcUuid,
                const std::string& srcName, const std::string& content, const std::string& extraData);
  // Any packet, compressed and framed as it stands.
  void sendPacket(std::vector<uint8_t> packet);
  // Bytes written to the stream as they are (broken lengths, split headers).
  void sendRawBytes(std::vector<uint8_t> bytes);
  // A frame whose payload does not decode.
  void sendUndecodableFrame();
  // A frame whose length has the top bit set (over the largest incoming frame), with that many
  // bytes after it.
  void sendOversizedFrame();
  // A connector packet numbered like any other whose last `cut` bytes are missing, so its
  // declared body runs past its end.
  void sendTruncatedPacket(uint8_t pid, std::vector<uint8_t> body, size_t cut);
  // A ping carrying the serial the connection used last (or 0 before any), which the client
  // must drop unanswered; the numbering goes on as before.
  void sendStalePing();
  // Sends a ping and waits until the client has answered it on the same connection: every packet
  // written before it has then been taken by the client. False on time-out or a new connection.
  bool pingRoundTrip(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  void closeConnection();
  void stopListening();
  // Holds back every frame written from now on by `delay` (0 ends the fault); frames keep their
  // order, so one written after a held one waits for it.
  void setReplyDelay(std::chrono::milliseconds delay);
  // Proxied replies of game-logic id `id` sent from now on (through sendProxy or sendProxyData)
  // never go out; -1 withholds nothing. A planted fault: the caller may count them as sent. In
  // the chat, battle and survival modes it withholds the replies of that id (sendReply and the
  // survival answers).
  void withholdReplies(int32_t id);
  // With manyConnections: the replies withheld by withholdReplies go missing only on the
  // connections of the player of this uuid (empty: every player's). Set before traffic starts.
  void withholdFor(std::string uuid);
  // Battle mode with sampleRace: tells `connector` each race's end (the first game over of a race
  // with the local player's result), as the battle server tells the game server; the connector
  // then pushes the race result (pushRaceFinish). Either peer may be destroyed first.
  void reportRacesTo(ScriptedPeer& connector);
  // Connector with sampleLeague: settles the race of `uuid` (result 1 won, else lost) in the
  // sample league and pushes its result (S2C_FinishParkour) to the current connection; a uuid
  // other than playerUuid is another player's and pushes nothing. With manyConnections, to the
  // connection of the player of that uuid, if it has one open. Any thread.
  void pushRaceFinish(const std::string& uuid, int32_t result);
  // Proxied replies handed to the connection so far (withheld ones included), by game-logic id.
  // A reply is counted once its write is queued, so a ping sent after reading the counts goes
  // out after every reply they hold.
  std::map<int32_t, uint64_t> proxiesSent() const;
  // With manyConnections: the replies settled so far and the connections open.
  ReplyTallies tallies();
  // Many packets at once; the time spent compressing and framing them lands in lastEncodeSeconds.
  void pushMany(std::vector<std::vector<uint8_t>> packets);
  double lastEncodeSeconds() const;

  // --- recording ---
  // The newest packets received (at most options().recordLimit), oldest first. With `first`,
  // also the number of packets received before the first one of the result.
  std::vector<Received> received(size_t* first = nullptr) const;
  // Every packet received, the dropped ones included.
  size_t receivedCount() const;
  // Blocks until more than `count` packets have been received in all, or `timeout` passes.
  bool waitForCount(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  int connections() const;
  // Survival: client packets refused for a broken header, a serial other than 0 or a checksum
  // that does not hold.
  size_t refusedCount() const;
  size_t bytesSent() const;
  // Blocks until `pred` holds for the recording or `timeout` passes.
  bool waitFor(const std::function<bool(const std::vector<Received>&)>& pred,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  bool waitForProxy(uint16_t id, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  bool waitForPid(uint8_t pid, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  // Waits until the io thread has run every send posted so far.
  void flush();

  static std::vector<uint8_t> Encode(const google::protobuf::MessageLite& message);

 private:
  struct Conn;
  void accept();
  void onAccepted(std::shared_ptr<Conn> c);
  void read(std::shared_ptr<Conn> c);
  // Marks the connection closed, once: its session ends there.
  void markClosed(Conn& c);
  void handlePayload(const std::shared_ptr<Conn>& c, std::vector<uint8_t> payload);
  void autoAnswer(const Received& r);
  void writePacket(std::vector<uint8_t> packet);  // peer thread
  void writeBytes(std::vector<uint8_t> bytes);    // peer thread
  void writeNext(std::shared_ptr<Conn> c);
  void releaseHeld(std::shared_ptr<Conn> c);
  void sendPlayerRecord();
  void sendAfterGameLogin();  // the pushes that follow a game login into a created role
  const std::string& roleName();
  void connectorPacket(uint8_t pid, std::vector<uint8_t> body, bool takeSerial, int32_t forced, bool useForced);
  void post(std::function<void()> f);
  void schedulePing(const std::shared_ptr<Conn>& c);

  // The way a battle peer reaches this connector: cleared (under its lock) when the connector goes.
  struct RaceLink {
    std::mutex lock;
    ScriptedPeer* connector = nullptr;
  };
  void raceOver(const std::string& uuid, int32_t result);  // battle peer thread

  PeerMode mMode;
  PeerOptions mOptions;
  std::shared_ptr<RaceLink> mRaceLink;    // this connector's, handed to battle peers
  std::shared_ptr<RaceLink> mReportRaces;  // under mLock: the connector told of race ends
  // What the peer keeps of one player: the sample servers' state, the purse and the level.
  // Without manyConnections one player answers every connection; with it every connector login
  // makes a player of its own ("player-K", session "session-K"), found again by the session of
  // its relogins, and the chat, battle and survival peers keep one per uuid a login presents.
  struct Player;
  Player& player();  // peer thread: the player of the connection being answered
  std::shared_ptr<Player> newPlayer(const std::string& uuid);
  // With manyConnections: the player of `uuid` (made at its first login) for this connection.
  Player& adopt(const std::string& uuid, const std::string& name);
  std::shared_ptr<Player> mSolo;  // peer thread: the one player, and with manyConnections the
                                  // stand-in of a connection not logged in yet
  std::map<std::string, std::shared_ptr<Player>> mPlayers;  // peer thread, with manyConnections:
                                                             // by session (connector) or uuid
  int mPlayersMade = 0;
  asio::io_context mIo;
  asio::executor_work_guard<asio::io_context::executor_type> mWork;
  asio::ip::tcp::acceptor mAcceptor;
  asio::steady_timer mDelayTimer;
  std::chrono::milliseconds mReplyDelay{0};  // peer thread
  std::atomic<int32_t> mWithheldReply{-1};    // any thread
  std::thread mThread;
  uint16_t mPort = 0;

  std::shared_ptr<Conn> mConn;  // peer thread: the newest connection, or the one being answered
  std::vector<std::weak_ptr<Conn>> mOpen;  // peer thread, with manyConnections
  std::map<uint16_t, Handler> mProxyHandlers;
  std::map<uint8_t, Handler> mPacketHandlers;

  mutable std::mutex mLock;
  std::condition_variable mChanged;
  std::vector<Received> mReceived;
  size_t mDropped = 0;  // packets received before mReceived's first
  int mConnections = 0;
  size_t mBytesSent = 0;
  size_t mRefused = 0;
  double mEncodeSeconds = 0;
  std::map<int32_t, uint64_t> mProxiesSent;
  std::map<int32_t, uint64_t> mConfirmed;  // with manyConnections
  std::map<int32_t, uint64_t> mDoubtful;   // with manyConnections: of closed connections
  std::map<std::string, ReplyTallies::Settled> mPlayerTallies;  // the two above by player uuid
  std::string mWithheldFor;  // withholdFor's uuid
};

}  // namespace yarv::peer
