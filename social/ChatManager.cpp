/*
 * Runs the chat connection as a small state machine and carries chat lines both ways. StartNetwork
 * listens for the chat server's address; once it arrives, Step waits for the player record,
 * creates the client, connects and logs in, at most one state per frame. Received lines pass
 * through onChatGot into the chat cache and on to events and red dots, while sendChatInfo checks
 * and sends the player's own. Client callbacks run inside its update, so a client dropped there is
 * parked in m_retired and destroyed later.
 */
#include "social/ChatManager.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "frame/EncodingDefine.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/ServerTimeManager.h"
#include "session/SessionSlots.h"
#include "social/Chat.h"
#include "social/ClientChatData.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ChatManager);

namespace {

constexpr std::string_view kName = "ChatManager";

using AddressHandler = engine::Delegate<std::string, int32_t>;
using ResultHandler = engine::Delegate<int32_t>;
using LineHandler =
    engine::Delegate<std::string, std::string, std::vector<uint8_t>, int32_t, int32_t, int32_t, std::vector<uint8_t>>;

// Filling the slots during static initialisation lets session code reach the chat through
// SessionSlots alone. The guild slots discard the answer, while the team slots return it, with
// false when there is no manager.
[[maybe_unused]] const bool kChatManagerSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.ChatStartNetwork = [] {
    if (auto* m = ChatManager::Instance()) m->StartNetwork();
  };
  slots.ChatStopNetwork = [] {
    if (auto* m = LiveInstance<ChatManager>()) m->StopNetwork();
  };
  slots.ChatJoinGuild = [](const std::string& guildName, const std::string& guildID) {
    if (auto* m = ChatManager::Instance()) (void)m->chatJoinGuild(guildName, guildID);
  };
  slots.ChatExitGuild = [] {
    if (auto* m = ChatManager::Instance()) (void)m->chatExitGuild();
  };
  slots.ChatJoinTeam = [](int32_t teamIndex) {
    auto* m = ChatManager::Instance();
    return m && m->chatJoinTeam(teamIndex);
  };
  slots.ChatExitTeam = [] {
    auto* m = ChatManager::Instance();
    return m && m->chatExitTeam();
  };
  return true;
}();

// Null means either that there is no live player cache or that it holds no player yet. Step treats
// both as not ready and asks again at its next call.
std::shared_ptr<Player> PlayerRecord() {
  auto* cache = LiveInstance<ClientPlayerData>();
  return cache ? cache->PlayerData() : nullptr;
}

// Without a live message box the text is dropped, so callers cannot rely on the player having seen
// it.
void Notice(std::string_view text) {
  if (auto* box = LiveInstance<Message>()) box->sendNotice(std::string(text));
}

void Notify(EEventKey key, std::initializer_list<Value> values) {
  if (EventCenter::Inited()) EventCenter::Instance()->SendNotify(key, values);
}

std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// An int32 written as decimal digits (an optional sign, white space around it); nothing else.
std::optional<int32_t> IntText(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // Text that was only white space is empty by now and counts as no number, not as 0.
  if (s.empty()) return std::nullopt;
  int32_t v = 0;
  const auto r = InvariantFromCharsSigned(s.data(), s.data() + s.size(), v);
  // The parse must also end at the last character: " 42 " gives 42, but "42a" stops early and is
  // refused.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// "avatar" and "viplevel": a number or a numeric text, as an int32; nullopt for anything else.
std::optional<int32_t> IntMember(const engine::JsonValue& v) {
  if (v.is_number_integer()) {
    // Unsigned values are read as uint64 so that a huge one cannot wrap to a negative number
    // before the range test. For example, 4294967295 is refused instead of becoming -1.
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
      return static_cast<int32_t>(u);
    }
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(i);
  }
  if (v.is_number_float()) {
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double d = std::nearbyint(v.get<double>());  // half to even under the default rounding
    // The test is written as a negation so that NaN, for which both comparisons are false, is
    // refused too. Casting an out-of-range double to int32 would be undefined.
    if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(d);
  }
  // WriteExtra stores the avatar as text, so this branch is the one that reads it back.
  if (v.is_string()) return IntText(v.get_ref<const std::string&>());
  return std::nullopt;
}

bool InMainCity() {
  const auto& fsm = YarvFsm::GameRunFsm();
  const auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvMainCityGameState);
}

// Activity, Unknown and channel numbers outside the enumeration have no dot, and onChatGot then
// skips the red-dot cache.
std::optional<RedDotType> DotOf(Chat::Type type) {
  switch (type) {
    case Chat::Type::World: return RedDotType::WCDT_Chat_World;
    case Chat::Type::Guild: return RedDotType::WCDT_Chat_Guild;
    case Chat::Type::Whisper: return RedDotType::WCDT_Chat_Whisper;
    case Chat::Type::Team: return RedDotType::WCDT_Chat_Team;
    case Chat::Type::System: return RedDotType::WCDT_Chat_System;
    default: return std::nullopt;
  }
}

}  // namespace

std::string ChatManager::ChatErrorName(int32_t result) {
  switch (static_cast<ChatError>(result)) {
    case ChatError::Unkown: return "Unkown";
    case ChatError::OK: return "OK";
    case ChatError::CoolDown: return "CoolDown";
    case ChatError::Forbidden: return "Forbidden";
  }
  // A result without a name is shown as its number, so the player's notice is never blank.
  return std::to_string(result);
}

ChatManager::Extra ChatManager::ReadExtra(std::span<const uint8_t> bytes) {
  Extra out;
  if (bytes.empty()) return out;
  // The size is tested before parsing, so an overlong block costs no parse. The line itself is
  // still shown, only with default extras.
  if (bytes.size() > kMaxExtraBytes) {
    LogUtils::LogError(kName, "a chat line's extra block is too long; it is read as absent");
    return out;
  }
  engine::JsonValue j;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!engine::ParseJson(text, j, error) || !j.is_object()) {
    LogUtils::LogError(kName, "a chat line's extra block is no JSON object; it is read as absent");
    return out;
  }
  // Each member is read on its own: a missing or wrongly typed one keeps its default and does not
  // spoil the others.
  if (auto it = j.find("curTime"); it != j.end() && it->is_string()) out.curTime = it->get<std::string>();
  if (auto it = j.find("targetName"); it != j.end() && it->is_string()) out.targetName = it->get<std::string>();
  if (auto it = j.find("avatar"); it != j.end()) out.avatar = IntMember(*it).value_or(0);
  if (auto it = j.find("viplevel"); it != j.end()) out.viplevel = IntMember(*it).value_or(0);
  return out;
}

std::vector<uint8_t> ChatManager::WriteExtra(const std::string& curTime, const std::string& targetName,
                                             const std::string& avatar, int32_t viplevel) {
  engine::JsonValue j = engine::JsonValue::object();
  j["curTime"] = curTime;
  j["targetName"] = targetName;
  // The avatar goes out as text and the VIP level as a number; ReadExtra accepts either form for
  // both.
  j["avatar"] = avatar;
  j["viplevel"] = viplevel;
  // The replace handler swaps invalid UTF-8 for the replacement character. The default handler
  // would throw on a player name with broken bytes.
  return Bytes(j.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace));
}

std::string ChatManager::ChatTime(int64_t unixSeconds) {
  const DateTime t = DateTime::FromUnix(unixSeconds);
  // Twelve-hour clock, day before month: hour 0 becomes 12 and hour 15 becomes 3, so 15:04:05 on 7
  // February is written "07-02 03:04:05".
  int32_t hour = t.Hour() % 12;
  if (hour == 0) hour = 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d %02d:%02d:%02d", t.Day(), t.Month(), hour, t.Minute(), t.Second());
  return buf;
}

ChatManager::~ChatManager() {
  // Only what the manager owns: the module loop may destroy the bus and the pump first.
  m_dispatching = 0;
  // With the dispatch count at zero, DropClient destroys the client at once and does not add it to
  // the retired list.
  DropClient();
  m_retired.clear();
}

void ChatManager::Initialize() {
  YARV_HOTFIX_VOID("ChatManager.Initialize", this);
  m_EnableUpdate = true;
  m_status = Status::Disconnected;
}

bool ChatManager::EnableUpdate() const {
  YARV_HOTFIX("ChatManager.EnableUpdate", this);
  return m_EnableUpdate;
}

ChatManager::Status ChatManager::CurrentState() const {
  YARV_HOTFIX("ChatManager.CurrentState", this);
  return m_status;
}

// May be called again at any time: the same game client is left alone, and a different one takes
// over the subscription, so an address is never handled twice.
void ChatManager::StartNetwork() {
  YARV_HOTFIX_VOID("ChatManager.StartNetwork", this);
  yarv::Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (m_gameClient && m_gameClient != client)
    m_gameClient->OnChatServerInfoGot.Remove(AddressHandler::Bind<&ChatManager::onChatServerInfoGot>(this));
  if (client && m_gameClient != client)
    client->OnChatServerInfoGot.Add(AddressHandler::Bind<&ChatManager::onChatServerInfoGot>(this));
  m_gameClient = client;
  // The flag is set only when the event centre exists; if it does not yet, a later call tries
  // again.
  if (!m_registered && EventCenter::Inited()) {
    EventCenter::Instance()->Register(EEventKey::SendChatInfo, EventCenter::EventHandler::Bind<&ChatManager::sendChatInfo>(this));
    m_registered = true;
  }
}

void ChatManager::StopNetwork() {
  YARV_HOTFIX_VOID("ChatManager.StopNetwork", this);
  // Removal works by equality, so the delegate must be bound to the same method and object as in
  // StartNetwork.
  if (m_gameClient) m_gameClient->OnChatServerInfoGot.Remove(AddressHandler::Bind<&ChatManager::onChatServerInfoGot>(this));
  m_gameClient = nullptr;
  if (m_registered && EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::SendChatInfo, EventCenter::EventHandler::Bind<&ChatManager::sendChatInfo>(this));
  // Cleared even when the event centre is already gone, so that a later StartNetwork registers
  // anew.
  m_registered = false;
  DropClient();
  m_status = Status::Disconnected;
}

ChatClient* ChatManager::Client() {
  YARV_HOTFIX("ChatManager.Client", this);
  return m_client.get();
}

// Takes ownership of the client but adds no handlers and leaves the status as it is. m_subscribed
// stays false, so DropClient will not try to remove handlers from it.
void ChatManager::SetClient(std::unique_ptr<ChatClient> client) {
  YARV_HOTFIX_VOID("ChatManager.SetClient", this);
  DropClient();
  m_client = std::move(client);
}

void ChatManager::onChatServerInfoGot(std::string ip, int32_t port) {
  YARV_HOTFIX_VOID("ChatManager.onChatServerInfoGot", this, ip, port);
  // An unusable address, such as port 0 or 70000, leaves the present connection and the cached
  // address untouched.
  if (ip.empty() || port < 1 || port > 65535) {
    LogUtils::LogError(kName, "the game server's chat address " + ip + ":" + std::to_string(port) +
                                  " cannot be used; it is ignored");
    return;
  }
  // CreateClient reads the address back from this cache, so it has to be stored before the state
  // changes.
  if (auto* cache = ClientPlayerData::Instance()) {
    cache->mChatIP = ip;
    cache->mChatPort = port;
  }
  DropClient();
  // Step does nothing while Disconnected; this is the state that sets it going again, with the new
  // address.
  m_status = Status::WaitingPlayerInfo;
}

void ChatManager::CreateClient() {
  YARV_HOTFIX_VOID("ChatManager.CreateClient", this);
  auto* cache = ClientPlayerData::Instance();
  m_client = std::make_unique<ChatClient>(cache ? cache->mChatIP : std::string(), cache ? cache->mChatPort : 0);
  // The handlers are added before start, so that no event of the new connection can be missed.
  m_client->OnGetChat.Add(LineHandler::Bind<&ChatManager::onChatGot>(this));
  m_client->OnChatJoinGuild.Add(ResultHandler::Bind<&ChatManager::onJoinGuild>(this));
  m_client->OnChatExitGuild.Add(ResultHandler::Bind<&ChatManager::onExitGuild>(this));
  m_client->OnChatJoinTeam.Add(ResultHandler::Bind<&ChatManager::onJoinTeam>(this));
  m_client->OnChatExitTeam.Add(ResultHandler::Bind<&ChatManager::onExitTeam>(this));
  m_client->OnChatLogin.Add(ResultHandler::Bind<&ChatManager::onChatLogin>(this));
  m_subscribed = true;
  // A failed start is not final: Step moves on to Connecting, where an offline client is tried
  // again.
  if (!m_client->start()) LogUtils::LogError(kName, "the first chat connect could not start; it is retried");
}

void ChatManager::DropClient() {
  YARV_HOTFIX_VOID("ChatManager.DropClient", this);
  if (!m_client) return;
  if (m_subscribed) {
    m_client->OnGetChat.Remove(LineHandler::Bind<&ChatManager::onChatGot>(this));
    m_client->OnChatJoinGuild.Remove(ResultHandler::Bind<&ChatManager::onJoinGuild>(this));
    m_client->OnChatExitGuild.Remove(ResultHandler::Bind<&ChatManager::onExitGuild>(this));
    m_client->OnChatJoinTeam.Remove(ResultHandler::Bind<&ChatManager::onJoinTeam>(this));
    m_client->OnChatExitTeam.Remove(ResultHandler::Bind<&ChatManager::onExitTeam>(this));
    m_client->OnChatLogin.Remove(ResultHandler::Bind<&ChatManager::onChatLogin>(this));
    m_subscribed = false;
  }
  // Closing comes after the handlers are removed, so that nothing raised by the close can call
  // back into this manager.
  m_client->close();
  // A count above zero means that the client's own update is still on the call stack, as when a
  // login is refused. Destroying it now would pull the object from under that running method.
  if (m_dispatching > 0)
    m_retired.push_back(std::move(m_client));
  else
    m_client.reset();
}

void ChatManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ChatManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  Step();
  // By now Step has returned, and a zero count shows that no update is running further up the
  // stack, so the parked clients can go.
  if (m_dispatching == 0) m_retired.clear();
}

void ChatManager::Step() {
  YARV_HOTFIX_VOID("ChatManager.Step", this);
  ChatClient* client = m_client.get();
  switch (m_status) {
    case Status::Disconnected:
      return;
    case Status::WaitingPlayerInfo:
      if (!PlayerRecord()) return;
      DropClient();
      CreateClient();
      m_status = Status::Connecting;
      return;
    case Status::Connecting:
      if (!client) {
        m_status = Status::Disconnected;
        return;
      }
      if (!client->isOffline()) {
        m_status = Status::Connected;
        return;
      }
      // Only time spent offline with no attempt under way counts towards the next try, so a slow
      // connect is not cut short by the timer.
      if (client->isConnecting()) return;
      // Unscaled time keeps the reconnects going while the game is paused or slowed.
      m_reconnectingTime += engine::Engine::Current().Time().unscaledDeltaTime;
      if (m_reconnectingTime > Global::ReConnectTime) {
        m_reconnectingTime = 0;
        client->close();
        if (!client->reconnect()) LogUtils::LogError(kName, "the chat reconnect could not start; it is retried");
      }
      return;
    case Status::Connected: {
      if (!client || client->isOffline()) {
        m_status = Status::Disconnected;
        return;
      }
      const auto player = PlayerRecord();
      if (!player) return;
      // Logining means only that the request was sent; onChatLogin decides what follows. A login
      // that could not be sent ends in Disconnected.
      m_status = client->loginChat(player->UUID, player->Name, player->GuildUUID, player->GuildName, player->ServerId)
                     ? Status::Logining
                     : Status::Disconnected;
      return;
    }
    case Status::Logining:
    case Status::Logined:
      if (!client || client->isOffline()) {
        // A lost line goes back to Connecting with the same client, and the login is then made
        // afresh after the reconnect.
        m_status = client ? Status::Connecting : Status::Disconnected;
        return;
      }
      // The count marks that callbacks may be running, which makes DropClient park the client.
      // That keeps this local pointer valid until update returns.
      ++m_dispatching;
      client->update();
      --m_dispatching;
      return;
  }
}

void ChatManager::onChatLogin(int32_t result) {
  YARV_HOTFIX_VOID("ChatManager.onChatLogin", this, result);
  if (result != static_cast<int32_t>(ChatError::OK)) {
    // The notice shows the result's name, for instance "CoolDown", or the bare number for an
    // unlisted result.
    Notice(ChatErrorName(result));
    DropClient();
    m_status = Status::Disconnected;
    return;
  }
  ChatClient* client = m_client.get();
  if (!client) return;
  if (!client->ping()) LogUtils::LogError(kName, "the ping after the chat login was not sent");
  m_status = Status::Logined;
  const auto player = PlayerRecord();
  // The guild channel is joined after each successful login, so a reconnect restores it. A player
  // without a guild has an empty GuildUUID and is skipped.
  if (player && !player->GuildUUID.empty() && !client->chatJoinGuild(player->GuildName, player->GuildUUID))
    LogUtils::LogError(kName, "the guild channel's join was not sent");
}

void ChatManager::sendChatInfo(Values values) {
  YARV_HOTFIX_VOID("ChatManager.sendChatInfo", this, values);
  ChatClient* client = m_client.get();
  if (!client || client->isOffline()) {
    Notice(kNotLoggedIn);
    return;
  }
  // The order is fixed: game id, server id, channel, sender's uuid and name, target's uuid and
  // name, content, avatar, VIP level.
  if (values.size() < 10) {
    LogUtils::LogError(kName, "a chat send request needs 10 values; nothing is sent");
    return;
  }
  const auto gameId = IntText(ToText(values[0]));
  const auto serverId = IntText(ToText(values[1]));
  const auto channel = IntText(ToText(values[2]));
  const auto vip = IntText(ToText(values[9]));
  if (!gameId || !serverId || !channel || !vip) {
    LogUtils::LogError(kName, "a chat send request's game id, server id, channel or VIP level is no integer; nothing is sent");
    return;
  }
  const std::string fromUUID = ToText(values[3]);
  const std::string fromName = ToText(values[4]);
  const std::string targetUUID = ToText(values[5]);
  const std::string targetName = ToText(values[6]);
  std::string content = ToText(values[7]);
  const std::string avatar = ToText(values[8]);

  if (*channel == static_cast<int32_t>(Chat::Type::Whisper)) {
    // A whisper to oneself is dropped without a notice.
    if (targetUUID == fromUUID) return;
    // Removes every "To name:" lead from the text: for target Ann, "To Ann:hi" is sent as "hi".
    // The search resumes where the cut was made because the rest has moved up to that place. The
    // prefix is never empty, so the loop ends.
    const std::string prefix = "To " + targetName + ":";
    for (size_t at = content.find(prefix); at != std::string::npos; at = content.find(prefix, at))
      content.erase(at, prefix.size());
  }
  if (*channel == static_cast<int32_t>(Chat::Type::Team)) {
    // An open team window stands for being in a team; without it the player gets a notice and
    // nothing is sent.
    auto* ui = LiveInstance<UIManager>();
    if (!ui || !ui->IsWinOpen(std::string(kTeamWindow))) {
      Notice(kNoTeam);
      return;
    }
  }
  const int64_t now = ServerTimeManager::Inited() ? ServerTimeManager::Instance()->GetServerNowTime().seconds : 0;
  const std::vector<uint8_t> extra = WriteExtra(ChatTime(now), targetName, avatar, *vip);
  const std::vector<uint8_t> bytes = Bytes(content);
  (void)client->sendChat(*channel, bytes, extra, targetUUID);
  // The sender's own whisper is fed through the receiving path, so it is cached and announced like
  // any other line.
  if (*channel == static_cast<int32_t>(Chat::Type::Whisper))
    onChatGot(fromUUID, fromName, extra, 0, 0, static_cast<int32_t>(Chat::Type::Whisper), bytes);
}

void ChatManager::onChatGot(std::string fromUUID, std::string fromName, std::vector<uint8_t> extraData, int32_t type,
                            int32_t displayType, int32_t channel, std::vector<uint8_t> content) {
  YARV_HOTFIX_VOID("ChatManager.onChatGot", this, fromUUID, fromName, extraData, type, displayType, channel, content);
  const Extra extra = ReadExtra(extraData);
  const std::string text = EncodingDefine::Instance()->GetString(std::span<const uint8_t>(content));
  // Display type 1 is also announced as a running banner, but only in the main city. Elsewhere the
  // line just goes to the cache.
  if (displayType == 1 && InMainCity()) Notify(EEventKey::OnHorseMsg, {Value(text), Value(int32_t{1})});
  // Message type 1 overrides the channel: a type 1 line on channel 0 is filed under System (10),
  // not World.
  const Chat::Type chatType = type == 1 ? Chat::Type::System : static_cast<Chat::Type>(channel);
  auto record = std::make_shared<Chat>(chatType, type, displayType, fromUUID, std::move(fromName), extra.targetName,
                                       text, extra.curTime, extra.avatar, extra.viplevel);
  // The record is cached before OnGetChatInfo is sent, so a listener that looks in the cache on
  // that event finds the new line.
  if (auto* cache = ClientChatData::Instance()) cache->AddChat(std::move(record));
  const int32_t typeValue = static_cast<int32_t>(chatType);
  Notify(EEventKey::OnGetChatInfo, {Value(typeValue)});
  auto* players = LiveInstance<ClientPlayerData>();
  // The player's own lines stop here, since they need no unread mark.
  if (players && fromUUID == players->PlayerUUID()) return;
  if (const auto dot = DotOf(chatType))
    if (auto* dots = ClientRedDotData::Instance()) dots->onNewNotifyRedDot(*dot, true);
  Notify(EEventKey::OnCheckRedDotActive, {Value(typeValue)});
}

// The four join and exit results have no native effect. They are subscribed so that their hooks
// are reached.
void ChatManager::onJoinTeam(int32_t result) { YARV_HOTFIX_VOID("ChatManager.onJoinTeam", this, result); }

void ChatManager::onExitTeam(int32_t result) { YARV_HOTFIX_VOID("ChatManager.onExitTeam", this, result); }

void ChatManager::onJoinGuild(int32_t result) { YARV_HOTFIX_VOID("ChatManager.onJoinGuild", this, result); }

void ChatManager::onExitGuild(int32_t result) { YARV_HOTFIX_VOID("ChatManager.onExitGuild", this, result); }

// False covers both a missing client and a join the client did not take; the four channel calls
// share this rule.
bool ChatManager::chatJoinGuild(const std::string& guildName, const std::string& guildID) {
  YARV_HOTFIX("ChatManager.chatJoinGuild", this, guildName, guildID);
  return m_client && m_client->chatJoinGuild(guildName, guildID);
}

bool ChatManager::chatExitGuild() {
  YARV_HOTFIX("ChatManager.chatExitGuild", this);
  return m_client && m_client->chatExitGuild();
}

bool ChatManager::chatJoinTeam(int32_t teamIndex) {
  YARV_HOTFIX("ChatManager.chatJoinTeam", this, teamIndex);
  return m_client && m_client->chatJoinTeam(teamIndex);
}

bool ChatManager::chatExitTeam() {
  YARV_HOTFIX("ChatManager.chatExitTeam", this);
  return m_client && m_client->chatExitTeam();
}

}  // namespace yarv
