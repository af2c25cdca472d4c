#include "app/PeerLogin.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "frame/Device.h"
#include "frame/Global.h"
#include "net/Client.h"
#include "net/Packet.h"
#include "net/ProtocolIds.h"
#include "net/SessionCipher.h"
#include "net/messages/session.pb.h"
#include "peers/WebCenterPeer.h"
#include "profile/activities/ClaimCaches.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientLoginEveryDayData.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "frame/EventCenter.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientPlayerData.h"
#include "frame/XLuaManager.h"
#include "session/ClientTaskData.h"
#include "frame/LocalConfigManager.h"
#include "frame/YarvFsm.h"
#include "core/TypeRegistry.h"
#include "session/ClientLoginData.h"
#include "session/GameUpdate.h"
#include "engine/Widgets.h"
#include "panels/hub/LoginUI.h"
#include "panels/hub/MainBgUI.h"
#include "panels/social/MailUI.h"
#include "engine/Controls.h"
#include "social/ChatManager.h"
#include "social/ClientChatData.h"
#include "social/ClientMailData.h"
#include "social/ClientRankingData.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

namespace pb = gorun::protobuf;

// How long a push that the game does not wait for is looked for.
constexpr int kPushGraceSeconds = 2;

// "S2C_Login (GSS2CLogin)", or the bare id when the table does not name it.
template <ProtocolEnum E>
std::string Describe(int32_t id) {
  const ProtocolEntry* entry = ProtocolIds::Find(static_cast<E>(id));
  if (!entry) return Format("unknown id {0}", id);
  std::string text(entry->name);
  if (!entry->message.empty()) {
    std::string_view cls = entry->message;
    if (const auto dot = cls.rfind('.'); dot != std::string_view::npos) cls.remove_prefix(dot + 1);
    text += " (" + std::string(cls) + ")";
  }
  return text;
}

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// The game-logic message a proxy body carries, as "S2C_Login (GSS2CLogin), 4 bytes".
template <ProtocolEnum E>
std::string DescribeProxy(std::span<const uint8_t> body) {
  pb::CS2CProxy proxy;  // CC2SProxy has the same layout
  if (!proxy.ParseFromArray(body.data(), static_cast<int>(body.size()))) return "undecodable proxy";
  const auto id = ProxyData::ReadId(Bytes(proxy.data()));
  if (!id) return "proxy without a message id";
  return Format("{0}, {1} bytes", Describe<E>(*id), static_cast<uint64_t>(proxy.data().size() - ProxyData::BodyOffset));
}

std::string DescribeSent(std::span<const uint8_t> packet, const std::string& session) {
  const int32_t pid = packet[0];
  std::string text = Format("sent {0}, {1} bytes", Describe<CC2SProtocol>(pid), static_cast<uint64_t>(packet.size()));
  if (pid == static_cast<int32_t>(CC2SProtocol::CC2S_Proxy)) {
    std::vector<uint8_t> plain(packet.begin(), packet.end());
    if (SessionCipher(session).encode(plain, SessionCipher::EncodeOffset)) {
      if (const auto header = PacketHeader::Read(plain)) text += ": " + DescribeProxy<C2SProtocol>(header->body);
    }
  }
  return text;
}

std::string DescribeReceived(std::span<const uint8_t> packet) {
  const int32_t pid = packet.empty() ? -1 : packet[0];
  std::string text =
      Format("received {0}, {1} bytes", Describe<CS2CProtocol>(pid), static_cast<uint64_t>(packet.size()));
  const auto header = PacketHeader::Read(packet);
  if (!header) return text + " (malformed header)";
  if (pid == static_cast<int32_t>(CS2CProtocol::CS2C_Proxy)) {
    text += ": " + DescribeProxy<S2CProtocol>(header->body);
  } else if (pid == static_cast<int32_t>(CS2CProtocol::CS2C_ReqSubPackage)) {
    pb::ReqSubPackage piece;
    if (piece.ParseFromArray(header->body.data(), static_cast<int>(header->body.size())))
      text += Format(": piece {0} of packet {1}{2}", piece.cur_num(), piece.sub_id(), piece.end() ? ", the last" : "");
  }
  return text;
}

// One session driven through the pump: prints what crosses the link and what the pump does, and
// steps frames in real time until a condition holds.
class PeerSession {
 public:
  PeerSession(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames,
              RunBudget& budget)
      : m_engine(engine), m_print(print), m_maxFrames(maxFrames), m_budget(budget) {
    auto* events = EventCenter::Instance();
    m_onReconnect = EventCenter::EventHandler::Lambda([this](Values) {
      ++reconnects;
      m_print(Format("pump: the link is down; reconnect attempt {0}",
                     GameUpdate::Instance()->mCurAccumilatedReconnectTimes + 1));
    });
    m_onLogout = EventCenter::EventHandler::Lambda([this](Values) { m_print("pump: logout"); });
    events->Register(EEventKey::OnStartReconnect, m_onReconnect);
    events->Register(EEventKey::OnLogout, m_onLogout);
    m_onLevelUp = EventCenter::EventHandler::Lambda([this](Values) { ++m_levelUps; });
    events->Register(EEventKey::PlayerLevelUp, m_onLevelUp);
  }
  PeerSession(const PeerSession&) = delete;
  PeerSession& operator=(const PeerSession&) = delete;
  // The handlers come off the live client: a shutdown still steps frames that send and receive.
  ~PeerSession() {
    if (GameUpdate::Inited()) {
      Client* live = GameUpdate::Instance()->GetClient();
      for (const auto& w : m_watched) {
        if (w.client != live) continue;  // a replaced client is gone with its handlers
        live->OnSendProtocol.Remove(w.sent);
        live->OnRecvProtocol.Remove(w.received);
        live->OnLoginToConnector.Remove(w.connector);
        live->OnLogin.Remove(w.login);
        live->OnGetPlayer.Remove(w.player);
      }
    }
    if (EventCenter::Inited()) {
      EventCenter::Instance()->UnRegister(EEventKey::OnStartReconnect, m_onReconnect);
      EventCenter::Instance()->UnRegister(EEventKey::OnLogout, m_onLogout);
      EventCenter::Instance()->UnRegister(EEventKey::PlayerLevelUp, m_onLevelUp);
    }
  }

  // Starts the network on the server and prints the client's traffic.
  void Start(const ServerItem& server) {
    Global::CurrentServer = std::make_shared<ServerItem>(server);
    m_print(Format("pump: starting the network on server {0} ({1}:{2})", server.ID, server.Hostname, server.Hostport));
    GameUpdate::Instance()->StartNetwork(server.Hostname, server.Hostport);
    Watch();
  }
  // Prints the traffic of the pump's current client and follows its login answers.
  void Watch() {
    Client* client = GameUpdate::Instance()->GetClient();
    if (!client) return;
    Watched& w = m_watched.emplace_back();
    w.client = client;
    w.sent = PacketHandler::Lambda([this, client](int32_t, std::span<const uint8_t> packet) {
      m_print("peer: " + DescribeSent(packet, client->SessionID()));
    });
    w.received = PacketHandler::Lambda(
        [this](int32_t, std::span<const uint8_t> packet) { m_print("peer: " + DescribeReceived(packet)); });
    w.connector = engine::Delegate<int32_t, std::string, std::string>::Lambda(
        [this](int32_t result, std::string, std::string) { connectorResult = result; });
    client->OnSendProtocol.Add(w.sent);
    client->OnRecvProtocol.Add(w.received);
    client->OnLoginToConnector.Add(w.connector);
    w.login = engine::Delegate<bool, bool, bool>::Lambda([this](bool ok, bool created, bool forbidden) {
      ++gameLogins;
      lastLoginOk = ok && !forbidden;
      lastRoleCreated = created;
      m_print(Format("pump: game login answered: {0}{1}", ok ? "logged in" : (forbidden ? "forbidden" : "refused"),
                     ok ? (created ? ", role exists" : ", no role yet") : ""));
    });
    client->OnLogin.Add(w.login);
    // The player's own record names the player the session's replies come to.
    w.player = engine::Delegate<int32_t, const gorun::protobuf::PlayerInfo*>::Lambda(
        [this](int32_t, const gorun::protobuf::PlayerInfo* info) {
          if (info && info->self() && !info->uuid().empty()) playerUuid = info->uuid();
        });
    client->OnGetPlayer.Add(w.player);
  }
  // Steps frames in real time until `done` holds; false (printed) at the frame limit or when the
  // run's budget is stopped (the step noted in it).
  bool WaitFor(const char* what, const std::function<bool()>& done) {
    RealTimeFrames pace(m_engine);
    const auto stopped = [&] {
      m_print(Format("pump: stopped: {0} while waiting for {1}", m_budget.Reason(), what));
      m_budget.NoteStop(what);
      return false;
    };
    for (;;) {
      if (done()) return true;
      if (m_budget.Stopped()) {
        if (done()) return true;  // a wait for the budget's own end
        return stopped();
      }
      if (m_frames >= m_maxFrames) {
        m_print(Format("pump: failed: timed out after {0} frames waiting for {1}", m_frames, what));
        return false;
      }
      try {
        const RealTimeFrames::Frame frameStep = pace.Begin();
      } catch (const RunStopped&) {
        return stopped();  // a signal since the check above
      }
      ++m_frames;
      m_budget.Spend(1);
      PrintBox();
    }
  }
  // What a server may push unasked (the sample peer does): looked for a short while only, the
  // game waits for none of it. Seen::Stopped when the run's budget ended the look.
  enum class Seen { Yes, No, Stopped };
  Seen LookFor(const char* what, const std::function<bool()>& done) {
    const int rate = m_engine.App().targetFrameRate > 0 ? m_engine.App().targetFrameRate : 60;
    const int until = m_frames + kPushGraceSeconds * rate;
    if (!WaitFor(what, [&] { return done() || m_frames >= until; })) return Seen::Stopped;
    return done() ? Seen::Yes : Seen::No;
  }
  // The proxied reply of `id` reached its handler on the current client.
  static bool Handled(S2CProtocol id) {
    Client* client = GameUpdate::Instance()->GetClient();
    return client && client->DispatchedReplies().count(static_cast<int32_t>(id)) > 0;
  }
  // Logs in to the connector and the game server as the login panel does.
  bool Login(int32_t serverId) {
    Client* client = GameUpdate::Instance()->GetClient();
    if (!WaitFor("the connector's ping", [] {
          Client* c = GameUpdate::Instance()->GetClient();
          return c && c->isOk();
        }))
      return false;
    m_print("pump: connected; the connector pinged and the ping was answered");
    const std::string identifyCode = Global::IdentifyCode.empty() ? "local-peer-login" : Global::IdentifyCode;
    if (!client->login(identifyCode, Global::GetChannel(), serverId, Device::getDeviceDescription())) {
      m_print("pump: failed: the connector login was not sent");
      return false;
    }
    if (!WaitFor("the connector login reply", [this] { return connectorResult.has_value(); })) return false;
    if (*connectorResult != static_cast<int32_t>(ClientCore::LoginResult::LR_Ok)) {
      m_print(Format("pump: failed: the connector refused the login (result {0})", *connectorResult));
      return false;
    }
    m_print("pump: logged in to the connector; account and session stored");
    if (!WaitFor("the game login reply", [this] { return gameLogins > 0; })) return false;
    if (!lastLoginOk) return false;
    EventCenter::Instance()->SendNotify(EEventKey::CSE_ON_LOGIN_SUCCESS);
    m_print("pump: login success sent; main state " + MainState());
    return MainState() == "YarvGameRunState";
  }
  // Logs out; the main machine returns to the login state.
  bool Logout() {
    EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
    m_print(Format("pump: main state {0}, network {1}", MainState(),
                   GameUpdate::Instance()->GetClient() ? "running" : "stopped"));
    return MainState() == "YarvLoginState";
  }
  // Waits for the hero list and the bag that the login requested, then prints the heroes by
  // class and the bag by item type.
  bool PrintHeroesAndBag() {
    auto* cards = ClientCardsData::Instance();
    auto* bag = ClientBagData::Instance();
    if (!WaitFor("the hero list and the bag", [&] { return !cards->IsLoading() && bag->IsAllDataUpdated(); }))
      return false;
    auto heroes = [&](const char* what, const ClientCardsData::CardList& list) {
      std::string line;
      for (const auto& c : list) line += Format(" {0}#{1} lv.{2}", c->ID, c->Index, c->Level);
      m_print(Format("cache: {0} {1}:{2}", list.size(), what, line));
    };
    heroes("heroes", cards->GetRoleCards());
    heroes("giants", cards->GetGorunCards());
    std::map<int32_t, std::string> byType;
    for (const auto& item : bag->GetAllItems())
      byType[static_cast<int32_t>(item->ItemType)] += Format(" {0}#{1} x{2}", item->ID, item->Index, item->Num);
    m_print(Format("cache: {0} bag items in {1} types", bag->GetAllItems().size(), byType.size()));
    for (const auto& [type, line] : byType) m_print(Format("cache: bag type {0}:{1}", type, line));
    return true;
  }
  // Looks for the badge flags that the sample peer pushes after the bag, then prints every badge
  // that is on (the server's flags and the client-side checks the loads ran).
  bool PrintDots() {
    auto* dots = ClientRedDotData::Instance();
    auto on = [&] {
      std::string line;
      for (int32_t n = 0; n < 200; ++n)
        if (dots->GetRedDotState(static_cast<RedDotType>(n))) line += Format(" {0}", n);
      return line;
    };
    if (LookFor("the badge flags", [&] { return !on().empty(); }) == Seen::Stopped) return false;
    const std::string lit = on();
    m_print("cache: badges on:" + (lit.empty() ? std::string(" none") : lit));
    return true;
  }
  // Waits for the player's own record, then prints the survival-training prepare team that the
  // login rebuilt from the stored text: the slots' unique indexes and the heroes placed.
  bool PrintPrepareTeam() {
    auto* player = ClientPlayerData::Instance();
    if (!WaitFor("the player's own record", [&] { return player->PlayerData() != nullptr; })) return false;
    const std::string key = TeamLocalData::PrepareKey(player->PlayerUUID());
    const auto slots = TeamLocalData::SourcePos(TeamType::STDungeonTeamPrepare);
    const auto team = TeamLocalData::SourceCards(TeamType::STDungeonTeamPrepare);
    std::string slotLine, heroLine;
    if (slots)
      for (const auto& s : *slots) slotLine += Format(" {0}", s.index);
    if (team)
      for (const auto& c : *team) heroLine += Format(" {0}#{1}", c->ID, c->Index);
    m_print(Format("cache: survival prepare team from \"{0}\" = \"{1}\": slots{2}; heroes{3}", key,
                   m_engine.Prefs().GetString(key), slotLine, heroLine.empty() ? " none" : heroLine));
    return true;
  }
  // Prints the player's own record (no account or session data) and what the tutorial bridge
  // has handed the sample tutorial so far.
  bool PrintPlayerAndTutorial() {
    auto player = ClientPlayerData::Instance()->PlayerData();
    if (!player) return false;
    std::string counters;
    for (const auto& r : player->AllRewards) counters += Format(" {0}={1}", r.Type, r.Value);
    m_print(Format("cache: player \"{0}\" level {1} vip {2} avatar {3}, signature \"{4}\", gold {5}, gems {6}, "
                   "play time {7} s, saved tutorial \"{8}\"; counters{9}",
                   player->Name, player->Level, player->VipLevel, player->Avatar, player->Signature.value_or("(none)"),
                   player->Gold, player->Gems, player->m_totalTime, player->ServerGuideSaveDataInfo, counters));
    XLuaManager* host = XLuaManager::Current();
    auto calls = host ? host->GlobalTable().TryGetInPath<engine::lua::Table>("GuideMgr.calls") : std::nullopt;
    if (!calls || !*calls) {
      m_print("tutorial: the sample tutorial keeps no record of calls");
      return true;
    }
    for (int32_t i = 1;; ++i) {
      auto line = calls->TryGet<std::string>(i);
      if (!line) break;
      m_print("tutorial: " + *line);
    }
    return true;
  }
  static const char* StatusName(Task::TaskStatus status) {
    switch (status) {
      case Task::TaskStatus::Incomplete: return "Incomplete";
      case Task::TaskStatus::Completed: return "Completed";
      case Task::TaskStatus::Over: return "Over";
    }
    return "?";
  }
  // Waits for the four task lists that the login requested, prints them with the task badges,
  // then looks for the level notification that the sample peer pushes after them.
  bool PrintTasksAndLevelUp() {
    auto* tasks = ClientTaskData::Instance();
    if (!WaitFor("the task lists", [&] { return tasks->IsAllDataGot(); })) return false;
    for (int32_t kind = 0; kind <= 3; ++kind) {
      const auto type = static_cast<Task::TaskType>(kind);
      std::string line;
      for (const auto& t : tasks->GetTasksByType(type))
        line += Format(" {0} {1} ({2})", t->ID, StatusName(t->Status), t->GetConditionCount());
      m_print(Format("cache: tasks {0}:{1}", TaskTypeName(type), line));
    }
    auto* dots = ClientRedDotData::Instance();
    m_print(Format("cache: task badges: daily {0}, growth {1}, survival {2}",
                   dots->GetRedDotState(static_cast<RedDotType>(ClientTaskData::kRedDotTask)),
                   dots->GetRedDotState(static_cast<RedDotType>(ClientTaskData::kRedDotAchievement)),
                   dots->GetRedDotState(static_cast<RedDotType>(ClientTaskData::kRedDotSurvivalTask))));
    const Seen levelUp = LookFor("the pushed level-up", [&] { return m_levelUps > 0; });
    if (levelUp == Seen::Stopped) return false;
    auto player = ClientPlayerData::Instance()->PlayerData();
    if (levelUp == Seen::No)
      m_print(Format("cache: no level-up pushed; level {0}", player ? player->Level : 0));
    else
      m_print(Format("cache: level-up pushed by the peer: level {0} -> {1}", ClientPlayerData::Instance()->OldLevel,
                     player ? player->Level : 0));
    return true;
  }
  // Waits for the main city's "MainUI" and its hub background, shows the background as the main
  // city's script does, and prints which building buttons are open and which are grey for the
  // player (a grey button's images carry the grey material).
  bool PrintHub() {
    auto* ui = YarvGame::UIManager::Instance();
    MainBgUI* hub = nullptr;
    if (!WaitFor("the main city's MainUI", [&] {
          UIBase* main = ui->IsWinOpen("MainUI") ? ui->GetExistsUI("MainUI") : nullptr;
          engine::Transform* bg = main ? main->GetTransform()->Find("MainBg") : nullptr;
          hub = bg ? bg->Object()->GetComponent<MainBgUI>() : nullptr;
          return hub != nullptr;
        }))
      return false;
    EventCenter::Instance()->SendNotify(EEventKey::HideWithMainUI, {Value(true)});
    std::string open, grey;
    for (size_t i = 0; i < MainBgUI::kFeatureCount; ++i) {
      engine::Transform* button = hub->Button(static_cast<MainBgUI::Feature>(i));
      auto* image = button ? button->Object()->GetComponent<engine::Image>() : nullptr;
      const bool isGrey = image && image->material && image->material == UIComponents::GrayMaterial();
      std::string& line = isGrey ? grey : open;
      line += std::string(line.empty() ? "" : ", ") + std::string(MainBgUI::Features()[i].name);
    }
    auto player = ClientPlayerData::Instance()->PlayerData();
    m_print(Format("hub: level {0}: open: {1}; grey: {2}", player ? player->Level : 0, open, grey.empty() ? "none" : grey));
    return true;
  }
  // Waits for the activity list that entering the main city asked for and the random dungeon's
  // state, and prints the open and waiting activities with their red dots and the groups' dots.
  bool PrintActivities() {
    auto* hub = ClientActivityData::Instance();
    if (!WaitFor("the activity list", [] { return Handled(S2CProtocol::S2C_GetActivityList); })) return false;
    if (!WaitFor("the random dungeon's state", [&] {
          for (const auto& a : hub->Activities)
            if (a.act_type() == 40) {
              const auto info = ClientRandomDungeonData::Instance()->GetfgData(a.act_id());
              return info && info->DungeonID != 0;
            }
          return true;
        }))
      return false;
    for (const auto& g : hub->ActivitiyGroups) {
      std::string open, waiting;
      for (const auto& a : hub->Activities)
        if (a.act_group() == g.id())
          open += Format("{0}{1} (type {2}{3})", open.empty() ? "" : ", ", a.act_id(), a.act_type(),
                         hub->CheckActRedDotByID(a.act_id()) ? ", dot" : "");
      for (const auto& a : hub->WaitOpenActivities)
        if (a.act_group() == g.id())
          waiting += Format("{0}{1} (type {2}, opens in {3} s)", waiting.empty() ? "" : ", ", a.act_id(), a.act_type(),
                            hub->GetTimeDiffValue(a.begin_time()));
      m_print(Format("activities: group {0} \"{1}\" (red dot {2}): open {3}; waiting {4}", g.id(), g.name(),
                     hub->GetSpActivityRedDotByGroup(g.id()), open.empty() ? "none" : open,
                     waiting.empty() ? "none" : waiting));
    }
    for (const auto& a : hub->Activities)
      if (a.act_type() == 40)
        if (const auto info = ClientRandomDungeonData::Instance()->GetfgData(a.act_id()))
          m_print(Format("activities: random dungeon {0}: dungeon {1}, {2}", a.act_id(), info->DungeonID,
                         hub->GetActDurationTime(a.act_id())));
    // The claim-style caches that the list asked at once (daily login, timed reward, extras), for
    // the activities of theirs that it holds.
    const auto listed = [&](int32_t type) {
      for (const auto& a : hub->Activities)
        if (a.act_type() == type) return a.act_id();
      return 0;
    };
    auto* login = ClientLoginEveryDayData::Instance();
    auto* timed = ClientLifeTimeRewardsData::Instance();
    const int32_t loginId = listed(ClientLoginEveryDayData::kType);
    const int32_t timedId = listed(ClientLifeTimeRewardsData::kType);
    if (!WaitFor("the daily login's and the timed reward's state", [&] {
          return (loginId == 0 || !login->m_dicCurLGDstate.empty()) && (timedId == 0 || timed->m_curStateInfo.actID != 0);
        }))
      return false;
    const auto extra = ClientRechargeExtraRewardsData::Instance()->GetExtraInfoByProductID("gem.6");
    m_print(Format("activities: {0}; {1}; extra reward of gem.6: {2}",
                   loginId == 0 ? std::string("no daily login")
                                : Format("daily login {0}: can collect {1}, preview day {2}", loginId, login->CanCollect(),
                                         login->GetPreShowDay(loginId)),
                   timedId == 0 ? std::string("no timed reward")
                                : Format("timed reward: {0} s left", static_cast<int32_t>(timed->GetTimeCountDown())),
                   extra ? Format("({0}, {1})", extra->Type, extra->Value) : std::string("none")));
    return true;
  }
  static const char* MailStateName(Mail::MailStateType state) {
    switch (state) {
      case Mail::MailStateType::Delete: return "deleted";
      case Mail::MailStateType::Unread: return "unread";
      case Mail::MailStateType::HaveRead: return "read";
      case Mail::MailStateType::Receive: return "received";
    }
    return "?";
  }
  // Prints the survival board that the login asked for, then opens the mail list as the hub's
  // mail button does (the request-then-open manager), prints it as the window shows it, and
  // closes the window with its own button.
  bool PrintRankAndMail() {
    auto* ranks = ClientRankingData::Instance();
    const auto survival = EnumCenter::RankType::RT_SurvivalScore_ServerGroup;
    if (!WaitFor("the survival board", [&] { return ranks->GetRankDataByType(survival) != nullptr; })) return false;
    const auto board = ranks->GetRankDataByType(survival);
    m_print(Format("cache: board {0} stored: {1} group(s), page {2}", static_cast<int32_t>(survival),
                   board->rankgroupinfos_size(), board->page()));
    RequestCommonProtocolManater::Instance()->StartRequestData(UINameType::MailUI, {});
    m_print("panel: mail list asked for (mask shown, RequireMailList)");
    auto* ui = YarvGame::UIManager::Instance();
    if (!WaitFor("the mail window", [&] { return ui->IsWinOpen("MailUI") && MailUI::GetInstance(); })) return false;
    MailUI* panel = MailUI::GetInstance();
    auto* mail = ClientMailData::Instance();
    const size_t count = mail->MailList ? mail->MailList->size() : 0;
    m_print(Format("panel: MailUI open: {0} mails, {1} unread when the list came", count, mail->UnreadNum));
    for (size_t i = 0; mail->MailList && i < mail->MailList->size(); ++i) {
      const auto& m = (*mail->MailList)[i];
      std::string rewards;
      for (const auto& r : m->Rewards()) rewards += Format(" ({0}, {1})", r.Type, r.Value);
      m_print(Format("panel:   {0}. \"{1}\" {2}, {3}, {4}, rewards:{5}", i + 1, m->Title(), MailStateName(m->MailState()),
                     ClientMailData::GetMailCreateTime(static_cast<uint32_t>(m->CreateTime())),
                     ClientMailData::GetMailDeleteTime(static_cast<uint32_t>(m->ValidTime())),
                     rewards.empty() ? std::string(" none") : rewards));
    }
    engine::Transform* infos = panel->GetTransform()->Find("Panel/infos");
    const auto textOf = [&](const char* path) {
      engine::Transform* t = infos ? infos->Find(path) : nullptr;
      auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
      return text ? text->text : std::string();
    };
    m_print(Format("panel: selected mail {0}: \"{1}\" ({2}): \"{3}\"", panel->CurClickMailIndex(), textOf("title"),
                   textOf("deleteTime"), textOf("text")));
    if (engine::Transform* close = panel->GetTransform()->Find("closeBtn")) UIComponents::SimulationClick(close);
    m_print(Format("panel: MailUI closed with its button; mail badge {0}",
                   ClientRedDotData::Instance()->GetRedDotState(RedDotType::WCDT_Mail)));
    return true;
  }
  // The chat connection that the game server's chat address started: the login, a line received
  // when one comes (the sample chat peer's welcome) and one sent on the world channel (relayed
  // back). A connector that hands out no chat address skips it.
  bool PrintChat() {
    auto* players = ClientPlayerData::Instance();
    if (players->mChatIP.empty()) {
      m_print("chat: no chat address from the game server");
      return true;
    }
    auto* chat = ChatManager::Instance();
    if (!WaitFor("the chat login", [&] { return chat->CurrentState() == ChatManager::Status::Logined; })) return false;
    m_print(Format("chat: logged in to the chat server at {0}:{1}", players->mChatIP, players->mChatPort));
    auto* cache = ClientChatData::Instance();
    const auto world = static_cast<int32_t>(Chat::Type::World);
    const auto fromOther = [&](bool other) {
      for (const auto& c : cache->GetCurChatList(world))
        if ((c->FromUUID() != players->PlayerUUID()) == other) return c;
      return std::shared_ptr<Chat>();
    };
    const Seen line = LookFor("a chat line", [&] { return fromOther(true) != nullptr; });
    if (line == Seen::Stopped) return false;
    if (const auto got = fromOther(true))
      m_print(Format("chat: received [world] {0}: \"{1}\" (sent {2}, VIP {3})", got->FromName(), got->Content(),
                     got->Time(), got->VipLevel()));
    else
      m_print("chat: no line received on the world channel");
    const auto player = players->PlayerData();
    const std::string text = "Hello from the headless client";
    EventCenter::Instance()->SendNotify(EEventKey::SendChatInfo,
                                        {Value(cache->GameId), Value(player->ServerId), Value(world), Value(player->UUID),
                                         Value(player->Name), Value(std::string()), Value(std::string()), Value(text),
                                         Value(player->Avatar), Value(player->VipLevel)});
    if (!WaitFor("the chat line's relay", [&] { return fromOther(false) != nullptr; })) return false;
    m_print(Format("chat: sent [world] \"{0}\"; the server relayed it back as {1}'s line", fromOther(false)->Content(),
                   fromOther(false)->FromName()));
    return true;
  }
  // The login panel's own road: the account sign-in on the web center, the server node, Play,
  // and the hand-over into the game-run state under the loading panel. The user name and the
  // password typed are the run's own; neither they nor the identify code are printed.
  bool LoginThroughPanel(LoginUI* panel) {
    engine::Ref<LoginUI> ref(panel);
    engine::Transform* node = panel->GetTransform()->Find("loginNode");
    auto* user = node ? node->Find("userName") : nullptr;
    auto* password = node ? node->Find("passWord") : nullptr;
    if (!user || !password) {
      m_print("panel: failed: the login panel has no account node");
      return false;
    }
    user->Object()->GetComponent<engine::InputField>()->SetText("player");
    password->Object()->GetComponent<engine::InputField>()->SetText("typed-at-run");
    UIComponents::SimulationClick(node->Find("loginBtn"));
    m_print("panel: LoginUI: account sign-in sent to the web center");
    engine::Transform* serverNode = panel->GetTransform()->Find("defaultServerNode");
    if (!WaitFor("the server node", [&] { return ref.get() && serverNode->Object()->ActiveInHierarchy(); })) return false;
    auto* name = serverNode->Find("server/serverName");
    auto* text = name ? name->Object()->GetComponent<engine::Text>() : nullptr;
    m_print(Format("panel: LoginUI: signed in; server node shows \"{0}\"", text ? text->text : std::string()));
    UIComponents::SimulationClick(serverNode->Find("playBtn"));
    m_print("panel: LoginUI: Play pressed; the network restarted on the shown server");
    Watch();
    if (!WaitFor("the connector login reply", [this] { return connectorResult.has_value(); })) return false;
    if (*connectorResult != static_cast<int32_t>(ClientCore::LoginResult::LR_Ok)) {
      m_print(Format("pump: failed: the connector refused the login (result {0})", *connectorResult));
      return false;
    }
    if (!WaitFor("the game-run state", [] { return MainState() == "YarvGameRunState"; })) return false;
    m_print(Format("panel: LoginUI closed: {0}; loading panel {1}", !ref.get() || !YarvGame::UIManager::Instance()->IsWinOpen("LoginUI"),
                   YarvGame::UIManager::Instance()->IsWinOpen("DownLoadingWaitUI") ? "open" : "closed"));
    m_print("pump: login success sent by the panel; main state " + MainState());
    return true;
  }
  int Frames() const { return m_frames; }
  static std::string MainState() {
    const auto& fsm = YarvFsm::MainFsm();
    if (!fsm || !fsm->CurrentState()) return "none";
    const auto& state = *fsm->CurrentState();
    return std::string(TypeRegistry::Of(typeid(state)).shortName);
  }

  std::optional<int32_t> connectorResult;
  int gameLogins = 0;
  std::string playerUuid;  // of the player's own record, once it came
  bool lastLoginOk = false;
  bool lastRoleCreated = true;
  int reconnects = 0;

 private:
  void PrintBox() {
    if (!Message::Inited()) return;
    for (const std::string& notice : Message::Instance()->NoticesSince(m_notices))
      m_print(Format("pump: toast: \"{0}\"", notice));
    m_notices = Message::Instance()->NoticeCount();
    const sMessageBoxInfo* box = Message::Instance()->Current();
    // One record slot holds every box in turn: the texts tell a following box from the last.
    const std::string shown = box ? box->title + "\n" + box->szContent : std::string();
    if (box == m_lastBox && shown == m_lastBoxText) return;
    m_lastBox = box;
    m_lastBoxText = shown;
    if (box) m_print(Format("pump: message box shown: \"{0}\" \"{1}\"", box->title, box->szContent));
  }

  engine::Engine& m_engine;
  const std::function<void(const std::string&)>& m_print;
  int m_maxFrames;
  RunBudget& m_budget;
  int m_frames = 0;
  const sMessageBoxInfo* m_lastBox = nullptr;
  std::string m_lastBoxText;
  size_t m_notices = 0;
  EventCenter::EventHandler m_onReconnect;
  EventCenter::EventHandler m_onLogout;
  EventCenter::EventHandler m_onLevelUp;
  using PacketHandler = engine::Delegate<int32_t, std::span<const uint8_t>>;
  struct Watched {
    Client* client = nullptr;
    PacketHandler sent, received;
    engine::Delegate<int32_t, std::string, std::string> connector;
    engine::Delegate<bool, bool, bool> login;
    engine::Delegate<int32_t, const gorun::protobuf::PlayerInfo*> player;
  };
  std::vector<Watched> m_watched;
  int m_levelUps = 0;
};

// The connector replies the client handled, by game-logic id: "dispatched: ID=COUNT ..." (what
// the soak checks against the replies the peer sent), after the uuid of the player they came to
// once the player's record is in (a soak of many players sets each against that player's tallies).
void PrintDispatchedReplies(const std::function<void(const std::string&)>& print, const std::string& playerUuid) {
  Client* client = GameUpdate::Instance()->GetClient();
  if (!client) return;
  if (!playerUuid.empty()) print(Format("pump: replies handled as the player \"{0}\"", playerUuid));
  std::string line = "dispatched:";
  for (const auto& [id, count] : client->DispatchedReplies()) line += Format(" {0}={1}", id, count);
  print(line);
}

}  // namespace

bool RunPeerLogin(engine::Engine& engine, const std::string& host, uint16_t port,
                  const std::function<void(const std::string&)>& print, int maxFrames, RunBudget& budget,
                  const std::function<void()>& beforeLogout, const PeerLoginHooks& hooks) {
  PeerSession session(engine, print, maxFrames, budget);
  const auto reached = [&hooks](const char* step) {
    if (hooks.reached) hooks.reached(step);
  };

  // The login state opens its panel as the panel's bundle loads: an exchange begun meanwhile
  // waits for it, so that it takes the panel's road (a new account's role included) whatever the
  // pace of that load.
  if (YarvGame::UIManager::Instance()->IsLoading("LoginUI") &&
      !session.WaitFor("the login panel", [] { return !YarvGame::UIManager::Instance()->IsLoading("LoginUI"); }))
    return false;

  // The web center of the run: the server list names the connector peer.
  std::unique_ptr<peer::WebCenterPeer> web;
  try {
    web = std::make_unique<peer::WebCenterPeer>();
  } catch (const std::exception& e) {
    print(Format("web center: failed to start: {0}", e.what()));
    return false;
  }
  const std::string list = R"({"data":[{"id":"1","ip":")" + host + R"(","port":")" + std::to_string(port) +
                           R"(","status":"4","name":"Local"}]})";
  web->setReply("/api/svr/lists/", peer::WebReply{200, list});
  auto& config = LocalConfigManager::LocalCfgData();
  const auto savedUrl = config.WebCenterUrl;
  config.WebCenterUrl = web->url();
  // Plain http, said here once: it listens on the loopback only, so the login panel raises no warning.
  print(Format("web center: serving the server list at {0}api/svr/lists/ (plain http, on this machine only)", web->url()));
  ClientLoginData* login = ClientLoginData::Instance();
  auto* loginPanel = dynamic_cast<LoginUI*>(YarvGame::UIManager::Instance()->GetExistsUI("LoginUI"));
  if (loginPanel && YarvGame::UIManager::Instance()->IsWinOpen("LoginUI")) {
    const bool in = session.LoginThroughPanel(loginPanel);
    config.WebCenterUrl = savedUrl;
    web.reset();  // its threads would wait idle for the rest of the session
    if (!in) return false;
    if (!session.lastRoleCreated && hooks.newRole && !hooks.newRole()) {
      session.Logout();
      return false;
    }
  } else {
    std::optional<bool> listed;
    login->LoadServerList([&](bool ok) { listed = ok; });
    const bool fetched = session.WaitFor("the server list", [&] { return listed.has_value(); });
    config.WebCenterUrl = savedUrl;
    web.reset();
    if (!fetched || !*listed) {
      print("panel: failed: the server list could not be read");
      return false;
    }
    print(Format("panel: server list read: {0} servers, {1} recommended", login->Servers->size(),
                 login->RecomendServers->size()));
    std::shared_ptr<ServerItem> server = login->LoadLastSavedServerInfo();
    if (!server) {
      print("panel: failed: no server to start on");
      return false;
    }
    login->SaveCurrentServer(*server);
    login->SaveRecentlyServers(*server);
    print(Format("panel: server {0} \"{1}\" chosen and saved", server->ID, server->Name));

    session.Start(*server);
    if (!session.Login(server->ID)) return false;
  }
  // Logged in from here: a step that fails logs out before the run goes on to its shutdown.
  const auto failed = [&] {
    // A step cut short (a stop signal included) still tells what the session handled.
    PrintDispatchedReplies(print, session.playerUuid);
    session.Logout();
    print(Format("pump: {0} frames", session.Frames()));
    return false;
  };
  reached("login");
  if (!session.PrintHeroesAndBag()) return failed();
  if (!session.PrintDots()) return failed();
  if (!session.PrintPrepareTeam()) return failed();
  reached("caches");
  if (!session.PrintPlayerAndTutorial()) return failed();
  if (hooks.tutorial && !hooks.tutorial()) return failed();
  reached("tutorial");
  if (!session.PrintTasksAndLevelUp()) return failed();
  reached("tasks");
  if (!session.PrintHub()) return failed();
  reached("hub");
  if (!session.PrintActivities()) return failed();
  reached("activities");
  if (!session.PrintRankAndMail()) return failed();
  reached("mail");
  if (!session.PrintChat()) return failed();
  reached("chat");
  if (hooks.beforeDrop) hooks.beforeDrop();

  print("pump: dropping the link to ride out a reconnect");
  GameUpdate::Instance()->GetClient()->close();
  const int loginsBefore = session.gameLogins;
  if (!session.WaitFor("the relogin's answer", [&] { return session.gameLogins > loginsBefore; })) return failed();
  if (!session.lastLoginOk) return failed();
  print(Format("pump: back after {0} reconnect attempt(s); windows and listeners told", session.reconnects));
  reached("drop");
  // A sample run's wait that a stop ends outside its own RunStoppable still ends here, before the
  // logout and the ordered shutdown.
  if (beforeLogout && !RunStoppable([&] {
        beforeLogout();
        return true;
      }))
    budget.NoteStop("the sample runs");
  PrintDispatchedReplies(print, session.playerUuid);
  const bool out = session.Logout();
  if (out) reached("logout");
  print(Format("pump: {0} frames", session.Frames()));
  return out && !budget.EndedEarly();
}

bool RunPeerSession(engine::Engine& engine, const std::string& host, uint16_t port,
                    const std::function<void(const std::string&)>& print, RunBudget& budget) {
  const int rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  PeerSession session(engine, print, static_cast<int>(std::max(1L, budget.FramesLeft(rate))), budget);
  ServerItem server;
  server.ID = 1;
  server.Name = "peer";
  server.Hostname = host;
  server.Hostport = port;
  session.Start(server);
  const bool ok = session.Login(server.ID);
  if (ok) print(Format("pump: holding the session for {0:F1} s", budget.SecondsLeft()));
  // Every 10 s of frames a line "pump: held: frame F, handled ID=COUNT ...": the frame count and
  // the replies handled so far, which a soak of many clients reads.
  const auto& time = engine.Time();
  auto nextHeld = time.frameCount + static_cast<decltype(time.frameCount)>(10 * rate);
  session.WaitFor("the end of the run", [&] {
    if (ok && time.frameCount >= nextHeld) {
      nextHeld = time.frameCount + static_cast<decltype(time.frameCount)>(10 * rate);
      std::string line = Format("pump: held: frame {0}, handled", static_cast<uint64_t>(time.frameCount));
      if (Client* client = GameUpdate::Instance()->GetClient())
        for (const auto& [id, count] : client->DispatchedReplies()) line += Format(" {0}={1}", id, count);
      print(line);
    }
    return budget.Spent();
  });
  print(Format("pump: {0} reconnect attempt(s), {1} game login answer(s)", session.reconnects, session.gameLogins));
  PrintDispatchedReplies(print, session.playerUuid);
  session.Logout();
  return ok;
}

}  // namespace yarv
