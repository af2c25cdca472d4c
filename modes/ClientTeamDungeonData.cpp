/*
 * Keeps the player's current team room and derives from it the dungeon, the member colours, the
 * buff for the team's size and the friends who can still be invited. SendInviteInfo posts the room
 * to the chat as a small JSON link, and OnClickTeamInvite takes such a link, checks it against the
 * player and asks the team panel to join. StartNetwork and StopNetwork tie the dissolve event to
 * the current client, and other code reaches the colour and the open check through slots.
 */
#include "modes/ClientTeamDungeonData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "frame/LocalConfigManager.h"
#include "frame/YarvFsm.h"
#include "heroes/ServiceArgs.h"
#include "modes/TeamDungeonClient.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "tables/DungeonTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientTeamDungeonData);

namespace {

constexpr std::string_view kName = "ClientTeamDungeonData";
constexpr std::string_view kLocked = "You haven't unlock this team dungeon yet.";
// Text ids of the notices for a level below and above the range of an invitation.
constexpr int32_t kTooLowText = 89;
constexpr int32_t kTooHighText = 90;

using DissolveHandler = engine::Delegate<int32_t>;

[[maybe_unused]] const bool kClientTeamDungeonDataSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.TeamColorByUUID = [](const std::string& uuid) {
    auto* cache = LiveInstance<ClientTeamDungeonData>();
    // Without a cache the bare placeholder comes back, so a name formatted into it stays
    // uncoloured.
    return cache ? cache->GetColorByUUID(uuid) : std::string("{0}");
  };
  slots.TeamGameOpen = [](int32_t type, int32_t id) {
    auto* cache = ClientTeamDungeonData::Instance();
    return cache && cache->CheckGameOpen(type, id);
  };
  // The room values belong to one account.
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (auto* cache = LiveInstance<ClientTeamDungeonData>()) cache->ClearDataOfAccount();
  }));
  return true;
}();

std::shared_ptr<Player> LocalPlayer() {
  ClientPlayerData* cache = LiveInstance<ClientPlayerData>();
  return cache ? cache->PlayerData() : nullptr;
}

// Null for a missing table, type or id alike, so a caller needs one check. The lookups use find,
// which adds no empty entry to the shared table.
DataBase::teamgames::Row TeamGameRow(int32_t type, int32_t id) {
  auto* table = DataBase::teamgames::Instance();
  if (!table || !table->m_cachedDataTable) return nullptr;
  const auto byType = table->m_cachedDataTable->find(type);
  if (byType == table->m_cachedDataTable->end()) return nullptr;
  const auto row = byType->second.find(id);
  return row == byType->second.end() ? nullptr : row->second;
}

void Send(EEventKey key, std::vector<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, Values(values.data(), values.size()));
}

void Notice(const std::string& text) {
  if (Message* box = Message::Instance()) box->sendNotice(text);
}

// A member of a clicked link as a 32-bit integer; none (logged) when missing or not one.
std::optional<int32_t> IntMember(const engine::JsonValue& info, const char* name) {
  if (info.is_object()) {
    const auto it = info.find(name);
    if (it != info.end()) {
      // Signed and unsigned numbers are read apart: 18446744073709551615 taken as int64_t would
      // become -1 and pass the range test. A value such as 2147483648 fits neither branch and ends
      // in the log line below.
      if (it->is_number_integer() && !it->is_number_unsigned()) {
        const int64_t v = it->get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
          return static_cast<int32_t>(v);
      } else if (it->is_number_unsigned()) {
        const uint64_t v = it->get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(v);
      }
    }
  }
  LogUtils::LogError(kName, std::string("the invitation's \"") + name + "\" is missing or not an integer; it is ignored");
  return std::nullopt;
}

bool InMainCity() {
  const auto& fsm = YarvFsm::GameRunFsm();
  const auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvMainCityGameState);
}

}  // namespace

void ClientTeamDungeonData::Initialize() { YARV_HOTFIX_VOID("ClientTeamDungeonData.Initialize", this); }

void ClientTeamDungeonData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.StartNetwork", this);
  // Dropping the former subscription first keeps a second start from adding the handler twice, and
  // moves it over when the client has changed.
  StopNetwork();
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) return;
  TeamDungeonEvents(*client).OnDissolveTeam.Add(DissolveHandler::Bind<&ClientTeamDungeonData::onDissolveTeam>(this));
  // Remembered so that StopNetwork removes the handler from the client it was added to, not from
  // whichever is current by then.
  mSubscribed = client;
}

void ClientTeamDungeonData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.StopNetwork", this);
  if (!mSubscribed) return;
  // Only while that client still stands: a client that went took its events along.
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  // The remembered pointer is only compared here, and followed only when it equals the current
  // client. The delegate must name the same method and object as the one added.
  if (update && update->GetClient() == mSubscribed)
    TeamDungeonEvents(*mSubscribed).OnDissolveTeam.Remove(DissolveHandler::Bind<&ClientTeamDungeonData::onDissolveTeam>(this));
  // Forgotten in both cases, so a repeated stop returns at its first check.
  mSubscribed = nullptr;
}

void ClientTeamDungeonData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.ClearDataOfAccount", this);
  // Only the room's values go; the buff list and the event subscription stay as they are.
  CurTeams.clear();
  CurTeamIndex = 0;
  mCurTeamInfo.reset();
  TeamCards.clear();
}

const std::shared_ptr<ClientCore::MultipleTeam>& ClientTeamDungeonData::CurTeamInfo() const {
  YARV_HOTFIX_AS(const std::shared_ptr<ClientCore::MultipleTeam>&, "ClientTeamDungeonData.CurTeamInfo", this);
  // A reference to the member itself, so it shows the new team after the next SetCurTeamInfo. Copy
  // the pointer to hold on to one team.
  return mCurTeamInfo;
}

void ClientTeamDungeonData::SetCurTeamInfo(std::shared_ptr<ClientCore::MultipleTeam> team) {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.SetCurTeamInfo", this, team);
  mCurTeamInfo = std::move(team);
}

std::vector<Friend::FriendInfo> ClientTeamDungeonData::GetMyAllFriendData() {
  YARV_HOTFIX_AS(std::vector<Friend::FriendInfo>, "ClientTeamDungeonData.GetMyAllFriendData", this);
  std::vector<Friend::FriendInfo> out;
  // Without a room there is nothing to invite to, so the list is empty.
  if (!mCurTeamInfo) return out;
  const auto& members = mCurTeamInfo->Players();
  for (auto& f : SessionSlots::Run<std::vector<Friend::FriendInfo>>(SessionSlots::Get().GoodFriendInfoList,
                                                                   "ClientFriendData.GetGoodFriendInfoList")) {
    if (!f.IsOnline) continue;
    // Compares by player id and passes over null members. With A and C online, B offline and C
    // already in the room, only A is returned.
    const bool inRoom =
        std::any_of(members.begin(), members.end(), [&](const auto& m) { return m && m->UUID() == f.uuid; });
    if (!inRoom) out.push_back(std::move(f));
  }
  return out;
}

int32_t ClientTeamDungeonData::GetCurDungeonID() {
  YARV_HOTFIX("ClientTeamDungeonData.GetCurDungeonID", this);
  // 0 stands for no dungeon, both without a room and without a table row; the name lookup below
  // relies on it.
  if (!mCurTeamInfo) return 0;
  const auto row = TeamGameRow(CurGameType, mCurTeamInfo->GameId());
  return row ? row->DungeonsID : 0;
}

std::string ClientTeamDungeonData::GetDungeonNameByGameTypeAndID() {
  YARV_HOTFIX_AS(std::string, "ClientTeamDungeonData.GetDungeonNameByGameTypeAndID", this);
  const int32_t id = GetCurDungeonID();
  // An id of 0 leaves the table null, so the check below covers no dungeon and no table together.
  auto* table = id != 0 ? DataBase::dungeons::Instance() : nullptr;
  if (!table || !table->m_cachedDataTable) return {};
  const auto it = table->m_cachedDataTable->find(id);
  return it != table->m_cachedDataTable->end() && it->second ? it->second->Name : std::string();
}

std::string ClientTeamDungeonData::GetColorByUUID(const std::string& uuid) {
  YARV_HOTFIX_AS(std::string, "ClientTeamDungeonData.GetColorByUUID", this, uuid);
  // The result is a format text whose {0} the caller fills with the name: position 2 turns Name
  // into <color=#E2742A>Name</color>. Without a room it is the bare placeholder; in a room, a
  // player who is not a member, or whose position is not 1 to 3, gets an empty text.
  if (!mCurTeamInfo) return "{0}";
  for (const auto& m : mCurTeamInfo->Players()) {
    if (!m || m->UUID() != uuid) continue;
    switch (m->Position()) {
      case 1: return "<color=#2F95EA>{0}</color>";
      case 2: return "<color=#E2742A>{0}</color>";
      case 3: return "<color=#33B123>{0}</color>";
      default: return {};
    }
  }
  return {};
}

void ClientTeamDungeonData::InitBuffIDs(const std::string& buffs) {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.InitBuffIDs", this, buffs);
  m_BuffIDs.clear();
  // Set even if every piece turns out unreadable: from here on Buffs no longer falls back on the
  // local configuration.
  mBuffsSet = true;
  size_t start = 0;
  // The number of a piece is its key, and GetCurBuffID looks it up by team size. A skipped piece
  // still uses up its number, so "11;x;13" gives 1 -> 11 and 3 -> 13 and the later buffs do not
  // shift.
  for (int32_t count = 1;; ++count) {
    // Without a further separator find returns the largest size_t, which min cuts down to the
    // length, so the last piece runs to the end of the text.
    const size_t end = std::min(buffs.find(';', start), buffs.size());
    const std::string piece = buffs.substr(start, end - start);
    if (const auto id = YarvGame::service_args::Number<int32_t>(Value(piece)))
      m_BuffIDs[count] = *id;
    else
      LogUtils::LogError(kName, "buff list \"" + buffs + "\": piece " + std::to_string(count) + " (\"" + piece +
                                    "\") is no integer; skipped");
    // Going on only while end is below the length keeps start at most equal to it, which substr
    // accepts. A trailing separator thus yields one last empty piece.
    if (end >= buffs.size()) break;
    start = end + 1;
  }
}

ClientTeamDungeonData::BuffMap& ClientTeamDungeonData::Buffs() {
  YARV_HOTFIX_AS(BuffMap&, "ClientTeamDungeonData.Buffs", this);
  // Until InitBuffIDs has run, the map is rebuilt from the configuration on each call, so
  // iterators from an earlier call are no longer valid. A configured list of 11, 12 becomes 1 ->
  // 11 and 2 -> 12.
  if (!mBuffsSet) {
    m_BuffIDs.clear();
    const auto& configured = LocalConfigManager::TeamBattleBuffIDs();
    for (size_t i = 0; i < configured.size(); ++i) m_BuffIDs[static_cast<int32_t>(i) + 1] = configured[i];
  }
  return m_BuffIDs;
}

bool ClientTeamDungeonData::GetCurBuffID(int32_t& buffId) {
  YARV_HOTFIX("ClientTeamDungeonData.GetCurBuffID", this, buffId);
  if (!mCurTeamInfo) return false;
  const auto& buffs = Buffs();
  // The number of players is the key: a team of three reads entry 3. When the result is false,
  // buffId keeps the value the caller gave it.
  const auto it = buffs.find(static_cast<int32_t>(mCurTeamInfo->Players().size()));
  if (it == buffs.end()) return false;
  buffId = it->second;
  return true;
}

int32_t ClientTeamDungeonData::GetBuffIDByNum(int32_t num) {
  YARV_HOTFIX("ClientTeamDungeonData.GetBuffIDByNum", this, num);
  const auto& buffs = Buffs();
  const auto it = buffs.find(num);
  // 0 means no buff for that number; find leaves the map without a new entry.
  return it == buffs.end() ? 0 : it->second;
}

bool ClientTeamDungeonData::CheckGameOpen(int32_t gameType, int32_t gameId) {
  YARV_HOTFIX("ClientTeamDungeonData.CheckGameOpen", this, gameType, gameId);
  const auto row = TeamGameRow(gameType, gameId);
  if (!row) return false;
  const auto player = LocalPlayer();
  // All conditions must hold. "0,30;1,7" asks for level 30 or more and for 7 among the player's
  // GameIds. Pieces with fewer than two parts or with another kind than 0 and 1 are passed over,
  // so a text without a usable piece leaves the game open.
  bool open = true;
  for (const auto& piece : UIComponents::SplitString(row->Condition, ";")) {
    const auto parts = UIComponents::SplitString(piece, ",");
    if (parts.size() < 2) continue;
    const auto value = YarvGame::service_args::Number<int32_t>(Value(parts[1]));
    if (parts[0] == "0") {
      // An unreadable level closes the game instead of being ignored, since ignoring it would open
      // the game to every level.
      if (!value) {
        LogUtils::LogError(kName, "team game " + std::to_string(gameType) + "," + std::to_string(gameId) +
                                      ": level condition \"" + piece + "\" is no integer; it closes the game");
        open = false;
      } else if (!player || player->Level < *value) {
        open = false;
      }
    } else if (parts[0] == "1") {
      // A missing player record or an unreadable id counts as not owned, so it closes the game
      // too, but without a log line.
      const bool owned = value && player &&
                         std::find(player->GameIds.begin(), player->GameIds.end(), *value) != player->GameIds.end();
      open = open && owned;
    }
  }
  return open;
}

void ClientTeamDungeonData::onDissolveTeam(int32_t result) {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.onDissolveTeam", this, result);
  // Listeners get the result first, failures included; the notice is added only for a result other
  // than 0.
  Send(EEventKey::OnDissolveTeamResult, {Value(result)});
  if (result != 0) YarvGame::service_args::ErrorNotice(result);
}

// The member names written here are those OnClickTeamInvite reads, so rename them in both places.
// That method does not read "type".
void ClientTeamDungeonData::SendInviteInfo() {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.SendInviteInfo", this);
  if (!mCurTeamInfo) return;
  const auto player = LocalPlayer();
  if (!player) {
    LogUtils::LogError(kName, "no player record; the invitation is not posted");
    return;
  }
  const auto& t = *mCurTeamInfo;
  // Written without white space; the numbers are plain decimal integers.
  const std::string target = "{\"type\":1,\"gameid\":" + std::to_string(t.GameId()) +
                             ",\"gametype\":" + std::to_string(CurGameType) +
                             ",\"teamindex\":" + std::to_string(t.Index()) +
                             ",\"minlevel\":" + std::to_string(t.LowLevel()) +
                             ",\"maxlevel\":" + std::to_string(t.HighLevel()) + "}";
  const std::string text = Format(kInviteFormat, target, GetDungeonNameByGameTypeAndID());
  const int32_t gameId = SessionSlots::Run<int32_t>(SessionSlots::Get().ChatGameId, "ClientChatData.GameId");
  // The values carry no names, so their order is part of the event: a listener finds each one by
  // its place, the text being the eighth.
  Send(EEventKey::SendChatInfo, {Value(gameId), Value(player->ServerId), Value(0), Value(player->UUID),
                                 Value(player->Name), Value(std::string()), Value(std::string()), Value(text),
                                 Value(player->Avatar), Value(player->VipLevel)});
}

void ClientTeamDungeonData::OnClickTeamInvite(const engine::JsonValue& info) {
  YARV_HOTFIX_VOID("ClientTeamDungeonData.OnClickTeamInvite", this);
  if (!InMainCity()) return;
  const auto minLevel = IntMember(info, "minlevel");
  // Each member is read only after the one before it was found, so a link that lacks several logs
  // just the first. maxLevel being set therefore implies that minLevel is set as well.
  const auto maxLevel = minLevel ? IntMember(info, "maxlevel") : std::nullopt;
  if (!maxLevel) return;
  const auto player = LocalPlayer();
  // Without a player record the level counts as 0, so an invitation with a minimum of 1 or more is
  // refused as too low. Both bounds are inclusive: a range of 10 to 20 admits 10 and 20.
  const int32_t level = player ? player->Level : 0;
  if (level < *minLevel) {
    Notice(UIComponents::GetDescription(kTooLowText));
    return;
  }
  if (level > *maxLevel) {
    Notice(UIComponents::GetDescription(kTooHighText));
    return;
  }
  const auto gameType = IntMember(info, "gametype");
  const auto gameId = gameType ? IntMember(info, "gameid") : std::nullopt;
  const auto teamIndex = gameId ? IntMember(info, "teamindex") : std::nullopt;
  // Set only if gameType and gameId are set too, so all three can be read below.
  if (!teamIndex) return;
  // The link comes from another player's room, so the game's conditions are checked again for the
  // local player.
  if (!CheckGameOpen(*gameType, *gameId)) {
    Notice(std::string(kLocked));
    return;
  }
  UIManager* windows = UIManager::Instance();
  if (!windows) return;
  // These windows are dealt with before the join, so that the team panel is looked up or opened
  // after them.
  if (windows->IsWinOpen("SurvivalTrainingMainUI")) Send(EEventKey::BackUI);
  if (windows->IsWinOpen("SurTrainingSearchEventUI")) windows->CloseAllButMain();
  // A plain copy for the callback below, which may run after this method has returned.
  const int32_t index = *teamIndex;
  if (windows->IsWinOpen(std::string(kMultipleTeamUI))) {
    Send(EEventKey::JoinTeam, {Value(index)});
    return;
  }
  // The panel is not open yet, so the join request waits until it has been loaded. If loading
  // gives no panel, the request is dropped.
  windows->GetAsync(std::string(kMultipleTeamUI), [index](UIBase* panel) {
    if (panel) Send(EEventKey::JoinTeam, {Value(index)});
  });
}

}  // namespace yarv
