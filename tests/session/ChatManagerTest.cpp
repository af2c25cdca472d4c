// The chat manager on the logged-in client against a chat peer on loopback: the address waiting
// for the player record, the login with ping and guild channel, the send request (whisper prefix,
// local copy, self-whisper, team channel, the extra block), lines taken in (system type, banner,
// extra block defaults, dots), a refused login, the reconnect after more than 10 s offline and
// a second address replacing the client. Frames are stepped with chosen unscaled deltas.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "net/messages/records.pb.h"
#include "net/messages/session.pb.h"
#include "peers/ScriptedPeer.h"
#include "session/ClientPlayerData.h"
#include "social/ChatManager.h"
#include "social/ClientChatData.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using Status = ChatManager::Status;
using K = EEventKey;

// Keeps the heard events in the order they were raised, with their arguments, so tests can compare
// counts before and after a step. Waiting is done by stepping frames until a state, a packet or a
// marker line shows up, not by fixed sleeps.
class ChatManagerTest : public DungeonTest {
 protected:
  // The team channel needs this room panel to be open, so its bundle has to be there for UIManager
  // to load.
  std::vector<engine::PackedBundle> ExtraBundles() override { return {PanelBundle("TeamBattleMainUI")}; }
  void SetUp() override {
    DungeonTest::SetUp();
    for (K key : {K::OnCheckRedDotActive, K::OnHorseMsg, K::OnGetChatInfo}) {
      // The arguments are copied into a vector because the tests read them long after the event
      // call has returned. The lambda holds this, so the handler must be unregistered before the
      // fixture goes away.
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { raised.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      // The same handler object is kept, since UnRegister in TearDown needs it to name the
      // registration.
      m_raised.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // The network stops first, while the handlers and the base fixture still exist. The two checks
    // keep a test that never used the manager, or has already lost it, from calling Instance here.
    if (ChatManager::Inited() && !ChatManager::Destroyed()) M()->StopNetwork();
    if (EventCenter::Inited())
      for (auto& [key, h] : m_raised) EventCenter::Instance()->UnRegister(key, h);
    DungeonTest::TearDown();
  }
  int Raised(K key) const {
    return static_cast<int>(std::count_if(raised.begin(), raised.end(), [key](const auto& e) { return e.first == key; }));
  }
  // Searches from the newest event backwards. An event that was never raised gives an empty
  // vector, so callers check the size before they index.
  std::vector<Value> LastArgs(K key) const {
    for (auto it = raised.rbegin(); it != raised.rend(); ++it)
      if (it->first == key) return it->second;
    return {};
  }
  std::vector<std::pair<K, std::vector<Value>>> raised;
  std::vector<std::pair<K, EventCenter::EventHandler>> m_raised;
  static ChatManager* M() { return ChatManager::Instance(); }
  static ClientChatData* Cache() { return ClientChatData::Instance(); }
  static std::shared_ptr<Player> Me() { return ClientPlayerData::Instance()->PlayerData(); }

  // Logged in with the player's record, the game-run machine not yet started.
  void LoginWithRecord() {
    peer::PeerOptions options;
    // Makes the game peer send the player record after the login, which the wait for Me() below
    // depends on.
    options.pushPlayer = true;
    Start(options);
    Login();
    ASSERT_TRUE(PumpUntil([] { return Me() != nullptr; }));
    // These values are set by hand so that the chat login and the guild join have known fields to
    // be compared with.
    Me()->GuildUUID = "guild-9";
    Me()->GuildName = "Oaks";
    Me()->ServerId = 7;
  }
  // Steps frames with `dt` until the manager's state is `s`.
  bool StepTo(Status s, float dt = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      Frame(dt);
      if (M()->CurrentState() == s) return true;
      std::this_thread::yield();
    }
    return false;
  }
  // A failed ASSERT in here ends this helper alone; the calling test runs on with the failure
  // recorded.
  void LogInToChat(peer::ScriptedPeer& chat) {
    LoginWithRecord();
    M()->onChatServerInfoGot("127.0.0.1", chat.port());
    ASSERT_TRUE(StepTo(Status::Logined));
  }
  // Picks the packets with one id and keeps their order of arrival.
  static std::vector<peer::Received> Pids(const std::vector<peer::Received>& rs, uint8_t pid) {
    std::vector<peer::Received> out;
    for (const auto& r : rs)
      if (r.pid == pid) out.push_back(r);
    return out;
  }
  static std::vector<peer::Received> Pids(const peer::ScriptedPeer& p, uint8_t pid) { return Pids(p.received(), pid); }
  // Everything the client sent before has reached the peer: a guild exit behind it has (no
  // other step sends one; pings come from the login and the peer's own pings too).
  void Settle(peer::ScriptedPeer& chat) {
    // The exits already received are counted before the new one is sent, so an earlier Settle
    // cannot satisfy this wait. The method needs a live client and must not be called after the
    // manager has dropped it.
    const size_t marks = Pids(chat, 6).size();
    ASSERT_TRUE(M()->Client()->chatExitGuild());
    ASSERT_TRUE(chat.waitFor([&](const auto& rs) { return Pids(rs, 6).size() > marks; }));
  }
  // Lines taken in: a marker line pushed behind them has arrived.
  void Drain(peer::ScriptedPeer& chat) {
    // The running number makes each marker's text unique, so the wait cannot end on a marker from
    // an earlier call.
    const std::string mark = "marker " + std::to_string(++m_marks);
    // The marker goes to channel 4 to leave the lists under test alone. It is still an ordinary
    // line from another sender, so it raises one OnGetChatInfo and one OnCheckRedDotActive, which
    // the tests have to count in.
    chat.pushChat(4, 0, 0, "marker", "m", mark, "");
    ASSERT_TRUE(PumpUntil([&] {
      const auto l = Cache()->GetCurChatList(4);
      return !l.empty() && l.back()->Content() == mark;
    }));
  }
  int m_marks = 0;
  // Packet id 2 is the chat line. The bodies are parsed back, so the tests compare what went over
  // the wire and not what the manager meant to send.
  static std::vector<pb::ChatC2SChat> Said(const peer::ScriptedPeer& chat) {
    std::vector<pb::ChatC2SChat> out;
    for (const auto& r : Pids(chat, 2)) {
      pb::ChatC2SChat m;
      EXPECT_TRUE(m.ParseFromArray(r.body.data(), static_cast<int>(r.body.size())));
      out.push_back(m);
    }
    return out;
  }
  // The request is an event with ten arguments told apart by position alone. The last two, 37 and
  // 5, come out again as avatar and viplevel in the extra block.
  void Send(int32_t channel, const std::string& target, const std::string& targetName, const std::string& content) {
    Bus(K::SendChatInfo, {Value(int32_t{1}), Value(int32_t{7}), Value(channel), Value(Me()->UUID), Value(Me()->Name),
                          Value(target), Value(targetName), Value(content), Value(int32_t{37}), Value(int32_t{5})});
  }
  // Counts just the errors with the manager's tag, so errors logged by other parts of the client
  // do not disturb the numbers.
  size_t ChatErrors() const {
    const auto all = Errors();
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const std::string& e) { return e.find("#ChatManager#") != std::string::npos; }));
  }
  static bool Dot(RedDotType t) { return ClientRedDotData::Instance()->GetRedDotState(t); }
};

TEST_F(ChatManagerTest, AnAddressWaitsForThePlayerRecordThenLogsInPingsAndJoinsTheGuild) {
  LoginWithRecord();
  const auto record = Me();
  // The record is taken away after the login so that the chat address arrives first. It is put
  // back further down to let the manager go on.
  ClientPlayerData::Instance()->SetPlayerData(nullptr);
  peer::PeerOptions quiet;
  // Without the peer's own ping, the ping in the packet order below can come from the login alone.
  quiet.pingOnAccept = false;
  peer::ScriptedPeer chat(peer::PeerMode::Chat, quiet);
  // Through the game server's own reply; an address it cannot use changes nothing.
  pb::GSS2CChat bad;
  bad.set_chat_hostname("127.0.0.1");
  // Port 0 cannot be connected to: the state stays Disconnected and one error is logged.
  bad.set_chat_hostport(0);
  Push(S2CProtocol::S2C_Chat, bad);
  EXPECT_EQ(M()->CurrentState(), Status::Disconnected);
  EXPECT_EQ(ChatErrors(), 1u);
  pb::GSS2CChat address;
  address.set_chat_hostname("127.0.0.1");
  address.set_chat_hostport(chat.port());
  Push(S2CProtocol::S2C_Chat, address);
  EXPECT_EQ(M()->CurrentState(), Status::WaitingPlayerInfo);
  EXPECT_EQ(ClientPlayerData::Instance()->mChatPort, chat.port());
  // Neither frames nor five seconds of game time may move the manager on without the record, and
  // no client or connection may be made meanwhile.
  for (int i = 0; i < 5; ++i) Frame(1.0f);
  EXPECT_EQ(M()->CurrentState(), Status::WaitingPlayerInfo);
  EXPECT_EQ(M()->Client(), nullptr);
  EXPECT_EQ(chat.connections(), 0);

  ClientPlayerData::Instance()->SetPlayerData(record);
  ASSERT_TRUE(StepTo(Status::Logined));
  // Three packets are the least to wait for. More may follow, so the order check takes the first
  // three: login (1), ping (0), guild join (5).
  ASSERT_TRUE(chat.waitFor([](const auto& rs) { return rs.size() >= 3; }));
  const auto rs = chat.received();
  std::vector<uint8_t> order;
  for (const auto& r : rs) order.push_back(r.pid);
  EXPECT_EQ(std::vector<uint8_t>(order.begin(), order.begin() + 3), (std::vector<uint8_t>{1, 0, 5}));
  pb::ChatC2SLogin login;
  ASSERT_TRUE(login.ParseFromArray(rs[0].body.data(), static_cast<int>(rs[0].body.size())));
  EXPECT_EQ(login.uuid(), record->UUID);
  EXPECT_EQ(login.name(), record->Name);
  EXPECT_EQ(login.guild_uuid(), "guild-9");
  EXPECT_EQ(login.guild_name(), "Oaks");
  EXPECT_EQ(login.serverid(), 7);
  pb::ChatC2SJoinGuild join;
  ASSERT_TRUE(join.ParseFromArray(rs[2].body.data(), static_cast<int>(rs[2].body.size())));
  EXPECT_EQ(join.guild_uuid(), "guild-9");
  EXPECT_EQ(join.guild_name(), "Oaks");
  // Still the one error from port 0; the good address added none.
  EXPECT_EQ(ChatErrors(), 1u);
}

TEST_F(ChatManagerTest, SendingStripsTheWhisperPrefixKeepsALocalCopyAndGuardsTheOtherCases) {
  peer::ScriptedPeer chat(peer::PeerMode::Chat);
  LogInToChat(chat);
  const int checks = Raised(K::OnCheckRedDotActive);
  // The prefix "To Bob:" stands in the text twice, and both are cut: "hello " and "there" join to
  // "hello there".
  Send(2, "uuid-bob", "Bob", "To Bob:hello To Bob:there");
  Settle(chat);
  auto said = Said(chat);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].channel(), 2);
  EXPECT_EQ(said[0].content(), "hello there");
  EXPECT_EQ(said[0].dest_uuid(), "uuid-bob");
  // The pattern fixes the order of the keys and their kinds: the avatar is a text, "37", while
  // viplevel is the bare number 5. The hour must lie between 01 and 12.
  EXPECT_TRUE(std::regex_match(said[0].extra_data(),
                               std::regex(R"re(\{"curTime":"\d\d-\d\d (0[1-9]|1[0-2]):\d\d:\d\d","targetName":"Bob","avatar":"37","viplevel":5\})re")))
      << said[0].extra_data();
  // The peer has pushed nothing back, so this record is the copy the manager filed itself when it
  // sent the whisper.
  const auto mine = Cache()->GetCurChatList(static_cast<int32_t>(Chat::Type::Whisper));
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0]->FromUUID(), Me()->UUID);
  EXPECT_EQ(mine[0]->TargetName(), "Bob");
  EXPECT_EQ(mine[0]->Content(), "hello there");
  EXPECT_EQ(mine[0]->VipLevel(), 5);
  EXPECT_EQ(mine[0]->Avatar(), 37);
  EXPECT_FALSE(Dot(RedDotType::WCDT_Chat_Whisper));
  // The player's own whisper must not light the dot, nor ask for a dot check.
  EXPECT_EQ(Raised(K::OnCheckRedDotActive), checks);

  // A whisper to oneself, a team line without the room panel, a short request: nothing goes.
  const size_t notices = Box()->Notices().size();
  // A whisper to one's own uuid is dropped without a notice, unlike the team line below, which
  // answers with "No Team".
  Send(2, Me()->UUID, "me", "x");
  EXPECT_EQ(Box()->Notices().size(), notices);
  Send(3, "", "", "team");
  ASSERT_EQ(Box()->Notices().size(), notices + 1);
  EXPECT_EQ(Box()->Notices().back(), "No Team");
  ClearLog();
  // Two broken requests, one error each. The first has three arguments in place of ten; the second
  // has all ten, but "world" and an empty text where integers belong.
  Bus(K::SendChatInfo, {Value(int32_t{1}), Value(int32_t{7}), Value(int32_t{0})});
  Bus(K::SendChatInfo, {Value(int32_t{1}), Value(int32_t{7}), Value("world"), Value(""), Value(""), Value(""), Value(""),
                        Value("x"), Value(""), Value(int32_t{0})});
  EXPECT_EQ(ChatErrors(), 2u);
  Settle(chat);
  // Still the one whisper from the start. Settle has run before, so a line sent by mistake would
  // have reached the peer by now.
  EXPECT_EQ(Said(chat).size(), 1u);

  // With the room panel open the team line goes; integers may come as texts.
  ASSERT_TRUE(UIManager::Instance()->Get("TeamBattleMainUI", true));
  // The numbers come as texts here, and " 4" with its leading space is still read as 4.
  Bus(K::SendChatInfo, {Value("1"), Value("7"), Value("3"), Value(Me()->UUID), Value(Me()->Name), Value(""), Value(""),
                        Value("ready"), Value("12"), Value(" 4")});
  Settle(chat);
  said = Said(chat);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[1].channel(), 3);
  EXPECT_EQ(said[1].content(), "ready");
  EXPECT_NE(said[1].extra_data().find(R"("avatar":"12","viplevel":4})"), std::string::npos);

  // Without a client (a new address drops it): the notice, nothing sent.
  M()->onChatServerInfoGot("127.0.0.1", chat.port());
  // No frame is stepped between the new address and this request, so the manager has no client
  // yet.
  Send(0, "", "", "late");
  EXPECT_EQ(Box()->Notices().back(), "Please wait a while until the chat server login!");
}

TEST_F(ChatManagerTest, ALineTakenInIsFiledAnnouncedAndDottedOnlyWhenFromAnother) {
  peer::ScriptedPeer chat(peer::PeerMode::Chat);
  LogInToChat(chat);
  const int horses = Raised(K::OnHorseMsg);
  // A system-type line on the world channel, as a banner, outside the main city.
  chat.pushChat(0, 1, 1, "gm", "<b>GM</b>", "maintenance", "");
  Drain(chat);
  const auto system = Cache()->GetCurChatList(static_cast<int32_t>(Chat::Type::System));
  ASSERT_EQ(system.size(), 1u);
  EXPECT_EQ(system[0]->m_messageType, 1);
  EXPECT_EQ(system[0]->Time(), "");
  EXPECT_EQ(system[0]->TargetName(), "");
  EXPECT_EQ(system[0]->Avatar(), 0);
  EXPECT_EQ(system[0]->VipLevel(), 0);
  EXPECT_TRUE(Cache()->GetCurChatList(0).empty());
  EXPECT_TRUE(Dot(RedDotType::WCDT_Chat_System));
  EXPECT_FALSE(Dot(RedDotType::WCDT_Chat_World));
  EXPECT_EQ(Raised(K::OnHorseMsg), horses) << "no banner outside the main city";
  std::vector<int32_t> checked;
  for (const auto& [key, v] : raised)
    if (key == K::OnCheckRedDotActive && !v.empty()) checked.push_back(v[0].Get<int32_t>().value_or(-1));
  // The event's first argument names the dot to check. Order counts: 10 for the system line, then
  // 4 for the marker.
  EXPECT_EQ(checked, (std::vector<int32_t>{10, 4})) << "the system line's, then the marker's";

  EnterGameRun();
  // The banner depends on the game-run machine being in the main city, so the line may not be
  // pushed before that state is reached.
  ASSERT_TRUE(PumpUntil([] {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && fsm->CurrentState() &&
           fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvMainCityGameState);
  }));
  chat.pushChat(0, 0, 1, "eve", "Eve", "banner", R"({"curTime":"05-03 02:07:09","targetName":"Bob","avatar":"37","viplevel":5})");
  Drain(chat);
  EXPECT_EQ(Raised(K::OnHorseMsg), horses + 1);
  const auto horse = LastArgs(K::OnHorseMsg);
  ASSERT_EQ(horse.size(), 2u);
  EXPECT_EQ(horse[0].Get<std::string>(), "banner");
  EXPECT_EQ(horse[1].Get<int32_t>(), 1);
  const auto world = Cache()->GetCurChatList(0);
  ASSERT_EQ(world.size(), 1u);
  EXPECT_EQ(world[0]->Avatar(), 37);
  EXPECT_EQ(world[0]->VipLevel(), 5);
  EXPECT_EQ(world[0]->Time(), "05-03 02:07:09");
  EXPECT_EQ(world[0]->TargetName(), "Bob");
  EXPECT_TRUE(Dot(RedDotType::WCDT_Chat_World));

  // The player's own line from the server: filed and announced, no dot.
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_Chat_Guild, false);
  const int checks = Raised(K::OnCheckRedDotActive);
  const int got = Raised(K::OnGetChatInfo);
  chat.pushChat(1, 0, 0, Me()->UUID, Me()->Name, "mine", "");
  Drain(chat);
  EXPECT_EQ(Cache()->GetCurChatList(1).size(), 1u);
  EXPECT_FALSE(Dot(RedDotType::WCDT_Chat_Guild));
  EXPECT_EQ(Raised(K::OnCheckRedDotActive), checks + 1) << "only the marker's";
  // Both the player's own line and the marker are announced, so the count rises by two while the
  // dot checks rise by one.
  EXPECT_EQ(Raised(K::OnGetChatInfo), got + 2);
}

TEST_F(ChatManagerTest, TheExtraBlockIsReadDefensively) {
  struct Case {
    std::string bytes;
    std::string time, target;
    int32_t avatar, vip;
  };
  // Each field is read for itself: a bad one falls back to 0 or an empty text and the others are
  // kept. 37.5 gives 38, and " -2 " is trimmed. 4294967296 and 2147483648 do not fit in 32 signed
  // bits and give 0, while "t" and "n" from the same block survive. A root that is no object, or
  // text that breaks off, gives the defaults throughout.
  const std::vector<Case> cases = {
      {"", "", "", 0, 0},
      {R"({"avatar":"37","viplevel":5})", "", "", 37, 5},
      {R"({"avatar":37.5,"viplevel":" -2 "})", "", "", 38, -2},
      {R"({"avatar":null,"viplevel":true,"curTime":5,"targetName":["x"]})", "", "", 0, 0},
      {R"({"avatar":"4294967296","viplevel":2147483648,"curTime":"t","targetName":"n"})", "t", "n", 0, 0},
      {R"(["curTime"])", "", "", 0, 0},
      {R"("text")", "", "", 0, 0},
      {"{\"curTime\":", "", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const auto e = ChatManager::ReadExtra(std::span(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
    EXPECT_EQ(e.curTime, c.time);
    EXPECT_EQ(e.targetName, c.target);
    EXPECT_EQ(e.avatar, c.avatar);
    EXPECT_EQ(e.viplevel, c.vip);
  }
  // The time text: 12-hour clock without a mark.
  struct Clock {
    int64_t at;
    std::string text;
  };
  constexpr int64_t kMarch5 = 1709596800;  // 2024-03-05 00:00:00
  // The date is written day first, so 5 March is "05-03". 14:07:09 becomes 02:07:09, and half past
  // midnight becomes 12:30:00, since the hour 0 is shown as 12.
  for (const Clock& c : {Clock{kMarch5 + 14 * 3600 + 7 * 60 + 9, "05-03 02:07:09"}, Clock{kMarch5 + 30 * 60, "05-03 12:30:00"},
                         Clock{kMarch5 + 12 * 3600, "05-03 12:00:00"}, Clock{kMarch5 + 11 * 3600 + 59, "05-03 11:00:59"}})
    EXPECT_EQ(ChatManager::ChatTime(c.at), c.text);
  // A byte that is not valid UTF-8 is written as the replacement character U+FFFD, so a broken
  // name cannot spoil the JSON.
  EXPECT_EQ(ChatManager::WriteExtra("t", "\xFF", "3", 1), ChatManager::WriteExtra("t", "\xEF\xBF\xBD", "3", 1));
}

TEST_F(ChatManagerTest, ARefusedLoginIsSaidOnceAndNothingRetriesUntilTheNextAddress) {
  peer::PeerOptions refusing;
  // The login result 3 is the one that the notice words as "Forbidden".
  refusing.chatLoginResult = 3;
  peer::ScriptedPeer bad(peer::PeerMode::Chat, refusing);
  LoginWithRecord();
  M()->onChatServerInfoGot("127.0.0.1", bad.port());
  ASSERT_TRUE(StepTo(Status::Logining));
  ASSERT_TRUE(StepTo(Status::Disconnected));
  EXPECT_EQ(std::count(Box()->Notices().begin(), Box()->Notices().end(), "Forbidden"), 1);
  EXPECT_EQ(M()->Client(), nullptr);
  // Fifteen seconds are well past the 10 s after which a lost link is retried, so one connection
  // shows that a refusal switches the retry off.
  for (int i = 0; i < 15; ++i) Frame(1.0f);
  EXPECT_EQ(bad.connections(), 1);
  EXPECT_EQ(M()->CurrentState(), Status::Disconnected);

  peer::ScriptedPeer good(peer::PeerMode::Chat);
  M()->onChatServerInfoGot("127.0.0.1", good.port());
  ASSERT_TRUE(StepTo(Status::Logined));
  EXPECT_EQ(ChatManager::ChatErrorName(2), "CoolDown");
  // A code without a name comes out as its number.
  EXPECT_EQ(ChatManager::ChatErrorName(9), "9");
}

TEST_F(ChatManagerTest, ARefusedConnectRetriesOnlyPastTenSecondsAndADropLogsInAgain) {
  LoginWithRecord();
  uint16_t deadPort = 0;
  {
    // The peer lives just for this block. Once it is gone nothing listens on its port, and a
    // connect there is refused.
    peer::ScriptedPeer gone(peer::PeerMode::Chat);
    deadPort = gone.port();
  }
  M()->onChatServerInfoGot("127.0.0.1", deadPort);
  ASSERT_TRUE(StepTo(Status::Connecting));
  // The failed client object stays in place, so the end of the attempt is seen in isConnecting and
  // not in a null client.
  ASSERT_TRUE(PumpUntil([] { return M()->Client() && !M()->Client()->isConnecting(); }));
  // The waiting above may already have moved the time, so the check is made against the value
  // found here.
  const float before = M()->m_reconnectingTime;
  for (int i = 0; i < 10; ++i) Frame(1.0f);
  EXPECT_FLOAT_EQ(M()->m_reconnectingTime, before + 10.0f) << "exactly 10 s is no retry";
  // The limit itself does not count as past it: 10 s waits, 10.5 s retries. The retry sets the
  // time back to 0 and the state stays Connecting.
  Frame(0.5f);
  EXPECT_EQ(M()->m_reconnectingTime, 0.0f) << "past 10 s the retry fires";
  EXPECT_EQ(M()->CurrentState(), Status::Connecting);

  // Logged in, the link drops: back to Connecting, a reconnect and a second login with the guild.
  peer::ScriptedPeer chat(peer::PeerMode::Chat);
  M()->onChatServerInfoGot("127.0.0.1", chat.port());
  ASSERT_TRUE(StepTo(Status::Logined));
  // The first guild join must have arrived before the link is cut, or the count of two below could
  // not tell the second login apart.
  ASSERT_TRUE(chat.waitFor([&](const auto& rs) { return Pids(rs, 5).size() == 1; }));
  chat.closeConnection();
  ASSERT_TRUE(StepTo(Status::Connecting));
  ASSERT_TRUE(PumpUntil([] { return !M()->Client()->isConnecting(); }));
  // Set back because the frames stepped while waiting may have added time. Ten seconds from here
  // must leave one connection, and 10.25 s must bring the second.
  M()->m_reconnectingTime = 0;
  for (int i = 0; i < 10; ++i) Frame(1.0f);
  EXPECT_EQ(chat.connections(), 1);
  Frame(0.25f);
  ASSERT_TRUE(StepTo(Status::Logined));
  EXPECT_EQ(chat.connections(), 2);
  const bool rejoined = chat.waitFor([&](const auto& rs) { return Pids(rs, 5).size() == 2; });
  // Lists each packet as connection:id, so a failed wait shows which login lacked its guild join.
  std::string seen;
  for (const auto& r : chat.received()) seen += std::to_string(r.connection) + ":" + std::to_string(r.pid) + " ";
  EXPECT_TRUE(rejoined) << seen;
}

TEST_F(ChatManagerTest, ASecondAddressClosesTheOldClientAndTakesOnlyTheNewOnesLines) {
  peer::ScriptedPeer first(peer::PeerMode::Chat);
  peer::ScriptedPeer second(peer::PeerMode::Chat);
  LogInToChat(first);
  ChatClient* old = M()->Client();
  M()->onChatServerInfoGot("127.0.0.1", second.port());
  EXPECT_EQ(M()->Client(), nullptr) << "the old client is closed and dropped at once";
  ASSERT_TRUE(StepTo(Status::Logined));
  EXPECT_NE(M()->Client(), nullptr);
  (void)old;
  first.pushChat(0, 0, 0, "x", "x", "from the old server", "");
  // The wait runs on the new server's line, which shows that the second client takes lines in
  // before channel 0 is checked to be empty.
  Drain(second);
  EXPECT_TRUE(Cache()->GetCurChatList(0).empty());
  EXPECT_EQ(second.connections(), 1);
}

}  // namespace
}  // namespace yarv::testing
