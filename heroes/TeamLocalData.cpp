/*
 * Answers which heroes and slots a team has, by calling the function registered for its type or,
 * for the survey team, by reading the two maps that server replies fill. StartNetwork has to run
 * before those replies reach this object. A slot change leaves as an event, a server request or a
 * callback; once the server accepts one, the formation is asked for again and the reply rebuilds
 * the cached slots. The prepare team is written into its owner's shared lists at login and emptied
 * at logout. GetTeam also remembers the last listed type, which the recent-team getters reuse.
 */
#include "heroes/TeamLocalData.h"

#include <algorithm>
#include <charconv>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/FormationClient.h"
#include "net/Client.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"

namespace yarv {

namespace pb = gorun::protobuf;

YARV_REGISTER_TYPE(TeamLocalData);

namespace {

constexpr std::string_view kTag = "TeamLocalData";

// The owner a source slot names in the empty-slot log.
std::string_view OwnerName(TeamType type, bool pos) {
  // The text is only the label passed to SessionSlots::Run and plays no part in finding the
  // callback. The survey types fall to the default because they have no owner named here.
  switch (type) {
    case TeamType::DungeonTeam: return pos ? "ClientDungeonData.PosTeam" : "ClientDungeonData.TeamCards";
    case TeamType::EndlessTower: return pos ? "ClientDungeonData.PosELTeam" : "ClientDungeonData.ELTeamCards";
    case TeamType::STDungeonTeam:
      return pos ? "ClientSurvivalTrainingData.STTeamPosInfo" : "ClientSurvivalTrainingData.StTeamCards";
    case TeamType::FixedDungeonTeam: return pos ? "FormationUIData.PosTeamInfo" : "FormationUIData.LockTeamCards";
    case TeamType::GorunTeam: return pos ? "ClientDungeonData.GorunTeamPos" : "ClientDungeonData.GorunTeam";
    case TeamType::OtherPlayer: return pos ? "ClientLadderData.UiOtherTeamPos" : "ClientLadderData.UiOtherTeam";
    case TeamType::STDungeonTeamPrepare:
      return pos ? "ClientSurvivalTrainingData.STTeamPreparePosInfo" : "ClientSurvivalTrainingData.StTeamPrepareCards";
    default: return "TeamLocalData.source";
  }
}

// Relies on the enum being contiguous: 0 to 8 pass, -1 and 9 do not. A type added after
// STDungeonTeamPrepare stays unlisted until the upper bound moves.
bool IsListed(TeamType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= static_cast<int32_t>(TeamType::DungeonTeam) && v <= static_cast<int32_t>(TeamType::STDungeonTeamPrepare);
}

// Runs during static initialization, purely for its side effect. The lambdas call Instance() when
// they fire, so filling the slots does not create the singleton this early.
[[maybe_unused]] const bool kTeamLocalDataSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.TeamOnLogin = [] { TeamLocalData::Instance()->OnLogin(); };
  slots.TeamOnLogout = [] { TeamLocalData::Instance()->OnLogout(); };
  return true;
}();

}  // namespace

TeamLocalData::Sources& TeamLocalData::TeamSources() {
  // A function-local static is built on first use, so owners can register from their own static
  // initializers in whatever order those run.
  static Sources sources;
  YARV_HOTFIX_AS(Sources&, "TeamLocalData.TeamSources");
  return sources;
}

std::shared_ptr<TeamLocalData::CardList> TeamLocalData::SourceCards(TeamType type) {
  YARV_HOTFIX_AS(std::shared_ptr<CardList>, "TeamLocalData.SourceCards", type);
  const auto& cards = TeamSources().cards;
  const auto it = cards.find(type);
  // A type without an entry goes on as an empty function, so Run deals with "not registered" and
  // "registered but empty" in one place. Both branches of the conditional are const lvalues of one
  // type, so no std::function is copied.
  static const std::function<std::shared_ptr<CardList>()> kNone;
  return SessionSlots::Run<std::shared_ptr<CardList>>(it == cards.end() ? kNone : it->second, OwnerName(type, false));
}

std::shared_ptr<TeamLocalData::PosList> TeamLocalData::SourcePos(TeamType type) {
  YARV_HOTFIX_AS(std::shared_ptr<PosList>, "TeamLocalData.SourcePos", type);
  const auto& pos = TeamSources().pos;
  const auto it = pos.find(type);
  static const std::function<std::shared_ptr<PosList>()> kNone;
  return SessionSlots::Run<std::shared_ptr<PosList>>(it == pos.end() ? kNone : it->second, OwnerName(type, true));
}

std::array<int32_t, TeamLocalData::kPrepareSlots> TeamLocalData::ParsePrepareIds(std::string_view text) {
  YARV_HOTFIX_AS(decltype(ParsePrepareIds(text)), "TeamLocalData.ParsePrepareIds", std::string(text));
  std::array<int32_t, kPrepareSlots> ids;
  // Starts every slot at -1, so pieces that are missing or fail to parse need no handling of their
  // own.
  ids.fill(-1);
  size_t at = 0;
  // Pieces after the eighth are ignored. For "12;-1;7" the third piece ends at 7, the text size,
  // so `at` becomes 8 and the loop stops with ids 12, -1, 7 and five times -1.
  for (int32_t i = 0; i < kPrepareSlots && at <= text.size(); ++i) {
    // When no ';' is left, find gives npos and min turns it into the text size, so the last piece
    // needs no closing separator.
    const size_t end = std::min(text.find(';', at), text.size());
    std::string_view piece = text.substr(at, end - at);
    at = end + 1;
    // Integer text as the invariant culture reads it: blanks around, an optional sign.
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    int32_t value = -1;
    const auto [ptr, ec] = InvariantFromCharsSigned(piece.data(), piece.data() + piece.size(), value);
    // The number must use up the whole piece: "7x" stays -1 instead of being read as 7.
    if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size()) ids[static_cast<size_t>(i)] = value;
  }
  return ids;
}

std::string TeamLocalData::PrepareKey(const std::string& uuid) {
  YARV_HOTFIX("TeamLocalData.PrepareKey", uuid);
  // The uuid keeps the teams of several players on one device apart: "abc" gives "abc_STTeam".
  return uuid + "_STTeam";
}

void TeamLocalData::Initialize() { YARV_HOTFIX_VOID("TeamLocalData.Initialize", this); }

void TeamLocalData::StartNetwork() {
  YARV_HOTFIX_VOID("TeamLocalData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError(kTag, "StartNetwork: no game-server client");
    return;
  }
  // Unsubscribes from the client held so far before m_client is overwritten. Otherwise a second
  // start would subscribe twice, or leave handlers behind on the old client.
  if (m_client) StopNetwork();
  // A borrowed pointer, kept so that StopNetwork removes the handlers from the client they were
  // added to, even if GameUpdate has another one by then.
  m_client = client;
  auto& events = FormationEvents(*client);
  events.OnGetFormationTeam.Add(
      engine::Delegate<const pb::GSS2CGetFormationTeam&>::Bind<&TeamLocalData::onGetFormationTeam>(this));
  events.OnSetFormationTeam.Add(
      engine::Delegate<const pb::GSS2CSetFormationTeam&>::Bind<&TeamLocalData::onSetFormationTeam>(this));
}

void TeamLocalData::StopNetwork() {
  YARV_HOTFIX_VOID("TeamLocalData.StopNetwork", this);
  Client* client = m_client;
  // Cleared before the check, so a second StopNetwork returns without touching a client.
  m_client = nullptr;
  if (!client) return;
  auto& events = FormationEvents(*client);
  // The delegate is built anew and has to match the one added, so the method and object bound here
  // must stay the same as in StartNetwork.
  events.OnGetFormationTeam.Remove(
      engine::Delegate<const pb::GSS2CGetFormationTeam&>::Bind<&TeamLocalData::onGetFormationTeam>(this));
  events.OnSetFormationTeam.Remove(
      engine::Delegate<const pb::GSS2CSetFormationTeam&>::Bind<&TeamLocalData::onSetFormationTeam>(this));
}

std::shared_ptr<TeamLocalData::CardList> TeamLocalData::GetTeam(TeamType intype) {
  YARV_HOTFIX_AS(std::shared_ptr<CardList>, "TeamLocalData.GetTeam", this, intype);
  std::shared_ptr<CardList> list;
  if (IsListed(intype)) {
    mRrecentTeamType = intype;
    if (intype == TeamType::SurveyTeam || intype == TeamType::SurveyTeamAll) {
      // A reference into the map: assigning `survey` below stores the list in the cache itself.
      auto& survey = mCacheTeamDict[TeamType::SurveyTeam];
      // The stronghold heroes are appended to the same list that SurveyTeam returns, so they show
      // there too until a reply with is_all clears it.
      if (intype == TeamType::SurveyTeamAll) {
        if (!survey) survey = std::make_shared<CardList>();
        auto* cards = ClientCardsData::Instance();
        const auto strongholds = SessionSlots::Run<std::vector<StrongholdGorunTeam>>(
            TeamSources().StrongholdGorunTeams, "ClientSurveyData.StrongholdGorunTeams");
        for (const auto& team : strongholds) {
          for (const auto& info : team.infos) {
            auto card = cards->GetCardByIndex(info.index);
            if (!card) continue;
            // Compared by Index so that repeated calls do not add a hero twice. With 3 in the list
            // and strongholds naming 3 and 5, the first call gives 3, 5 and the next adds nothing.
            const bool listed = std::any_of(survey->begin(), survey->end(),
                                            [&](const auto& c) { return c && c->Index == card->Index; });
            if (!listed) survey->push_back(std::move(card));
          }
        }
      }
      list = survey;
    } else {
      list = SourceCards(intype);
    }
  }
  // For the survey team this stored list is the one onGetFormationTeam fills later, so a caller
  // that holds it sees the heroes arrive.
  if (!list) {
    list = std::make_shared<CardList>();
    mCacheTeamDict[intype] = list;
  }
  return list;
}

std::shared_ptr<TeamLocalData::CardList> TeamLocalData::GetRecentTeam() {
  YARV_HOTFIX_AS(std::shared_ptr<CardList>, "TeamLocalData.GetRecentTeam", this);
  return GetTeam(mRrecentTeamType);
}

std::shared_ptr<TeamLocalData::PosList> TeamLocalData::GetPos(TeamType intype) {
  YARV_HOTFIX_AS(std::shared_ptr<PosList>, "TeamLocalData.GetPos", this, intype);
  switch (intype) {
    case TeamType::SurveyTeam: {
      // Uses find, not operator[], so that asking for slots leaves no null entry in the map.
      const auto it = mCacheTeamPosDict.find(TeamType::SurveyTeam);
      return it == mCacheTeamPosDict.end() ? nullptr : it->second;
    }
    case TeamType::SurveyTeamAll: return nullptr;
    default: return IsListed(intype) ? SourcePos(intype) : nullptr;
  }
}

std::shared_ptr<TeamLocalData::PosList> TeamLocalData::GetRecentPos() {
  YARV_HOTFIX_AS(std::shared_ptr<PosList>, "TeamLocalData.GetRecentPos", this);
  return GetPos(mRrecentTeamType);
}

TeamType TeamLocalData::GetRecentType() {
  YARV_HOTFIX("TeamLocalData.GetRecentType", this);
  return mRrecentTeamType;
}

// Changes no list itself; each case hands the move on, and the new layout shows once the receiver
// has applied it.
void TeamLocalData::SetPos(TeamType intype, int32_t cardIndex, int32_t formationpos) {
  YARV_HOTFIX_VOID("TeamLocalData.SetPos", this, intype, cardIndex, formationpos);
  auto* bus = EventCenter::Instance();
  switch (intype) {
    case TeamType::DungeonTeam:
      bus->SendNotify(EEventKey::RequireChangeTeamSlotIndex, {Value(cardIndex), Value(formationpos)});
      break;
    case TeamType::EndlessTower:
      bus->SendNotify(EEventKey::ChangeELTeamSlotIndex, {Value(cardIndex), Value(formationpos)});
      break;
    // The survey team's cached slots change when the server's next formation reply comes in. The
    // send result is dropped here; call SetTeamPos directly to get it.
    case TeamType::SurveyTeam: (void)SetTeamPos(intype, cardIndex, formationpos); break;
    case TeamType::STDungeonTeam:
      SessionSlots::Run(TeamSources().STChangePosIndex, "ClientSurvivalTrainingData.ChangePosIndex", cardIndex,
                        formationpos);
      break;
    case TeamType::GorunTeam:
      bus->SendNotify(EEventKey::RequireSetGorunTeam, {Value(cardIndex), Value(formationpos)});
      break;
    case TeamType::STDungeonTeamPrepare:
      SessionSlots::Run(TeamSources().STChangePreparePosIndex, "ClientSurvivalTrainingData.ChangePreparePosIndex",
                        cardIndex, formationpos);
      break;
    // SurveyTeamAll, FixedDungeonTeam and OtherPlayer end here, so a move on them is ignored
    // without a log.
    default: break;
  }
}

bool TeamLocalData::GetServerData(TeamType intype) {
  YARV_HOTFIX("TeamLocalData.GetServerData", this, intype);
  // Takes the client from GameUpdate at call time, not m_client, so a request can go out before
  // StartNetwork; its reply is handled here only once subscribed.
  Client* client = GameUpdate::Instance() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError(kTag, "GetServerData: no game-server client");
    return false;
  }
  return client->getFormationTeam(static_cast<int32_t>(intype));
}

bool TeamLocalData::SetTeamPos(TeamType teamType, int32_t card_index, int32_t slot_index) {
  YARV_HOTFIX("TeamLocalData.SetTeamPos", this, teamType, card_index, slot_index);
  Client* client = GameUpdate::Instance() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError(kTag, "SetTeamPos: no game-server client");
    return false;
  }
  return client->setFormationTeam(static_cast<int32_t>(teamType), card_index, slot_index);
}

void TeamLocalData::OnTeamChange() {
  YARV_HOTFIX_VOID("TeamLocalData.OnTeamChange", this);
  EventCenter::Instance()->SendNotify(EEventKey::CardCheckFormation);
}

void TeamLocalData::onGetFormationTeam(const pb::GSS2CGetFormationTeam& proto) {
  YARV_HOTFIX_VOID("TeamLocalData.onGetFormationTeam", this);
  const auto type = static_cast<TeamType>(proto.type());
  auto slots = std::make_shared<PosList>();
  // A new slot list replaces the old one, so a pointer obtained earlier from GetPos keeps the
  // previous layout and has to be fetched again.
  mCacheTeamPosDict[type] = slots;
  auto& list = mCacheTeamDict[type];
  if (!list) list = std::make_shared<CardList>();
  // Without is_all the heroes are merged into the list, while the slots still come from this reply
  // alone. With hero 5 listed and a reply naming 5 and 9, 5 is updated in place, 9 is appended and
  // two slots are written.
  if (proto.is_all()) list->clear();
  auto* cards = ClientCardsData::Instance();
  for (const auto& entry : proto.infos()) {
    const int32_t id = entry.info().id();
    auto it = std::find_if(list->begin(), list->end(), [id](const auto& c) { return c && c->ID == id; });
    std::shared_ptr<Card> card;
    if (it != list->end()) {
      card = *it;
      card->UpdataAttribute(entry.info());
    } else {
      card = cards->GetCardByID(id);
      // An unknown hero gets neither a list entry nor a slot; the rest of the reply is still
      // applied.
      if (!card) {
        LogUtils::LogError(kTag, "don't have card " + std::to_string(id));
        continue;
      }
      card->UpdataAttribute(entry.info());
      list->push_back(card);
    }
    // The reply names heroes by ID, but slots store the card's Index, which is what readers of a
    // PosList look up.
    slots->push_back(Team::PosTeamInfo{entry.pos(), card->Index});
  }
  // Sent after the loop, so listeners find both lists complete.
  EventCenter::Instance()->SendNotify(EEventKey::OnTeamSlotInfoGot);
}

void TeamLocalData::onSetFormationTeam(const pb::GSS2CSetFormationTeam& proto) {
  YARV_HOTFIX_VOID("TeamLocalData.onSetFormationTeam", this);
  // A refused change shows the server's code as a notice and leaves the cached formation as it
  // was.
  if (proto.result() != 0) {
    SessionSlots::Run(SessionSlots::Get().SendNoticeByCode, "Message.sendNotice", proto.result());
    return;
  }
  // Tells that the change was accepted. The cache follows when the reply to the request below
  // arrives, which OnTeamSlotInfoGot announces.
  EventCenter::Instance()->SendNotify(EEventKey::OnChangeTeamSlotIndex);
  if (!m_client || !m_client->getFormationTeam(proto.type()))
    LogUtils::LogError(kTag, Format("the formation of type {0} could not be asked for again", proto.type()));
}

void TeamLocalData::OnLogin() {
  YARV_HOTFIX_VOID("TeamLocalData.OnLogin", this);
  auto slots = SourcePos(TeamType::STDungeonTeamPrepare);
  auto team = SourceCards(TeamType::STDungeonTeamPrepare);
  if (!slots || !team) return;
  const std::string key = PrepareKey(ClientPlayerData::Instance()->PlayerUUID());
  const auto ids = ParsePrepareIds(engine::Engine::Current().Prefs().GetString(key, ""));
  auto* cards = ClientCardsData::Instance();
  // Cleared and refilled in place because the owner holds the same vector; pointing to a new one
  // would not reach it.
  slots->clear();
  // Writes one entry for each of the 8 slots and turns stored IDs into card Indexes. For
  // "12;-1;7", with hero 12 at Index 3 and hero 7 not owned, the slots are (0,3), (1,-1), (2,-1)
  // and so on.
  for (int32_t i = 0; i < kPrepareSlots; ++i) {
    int32_t index = -1;
    if (const int32_t id = ids[static_cast<size_t>(i)]; id != -1) {
      // A stored hero the player no longer owns leaves its slot empty.
      if (auto card = cards->GetCardByID(id)) index = card->Index;
    }
    slots->push_back(Team::PosTeamInfo{i, index});
  }
  team->clear();
  const auto& roles = cards->GetRoleCards();
  // The hero list follows from the slots just written, in slot order, and takes only cards found
  // among the role cards.
  for (const auto& slot : *slots) {
    if (slot.index == -1) continue;
    auto it = std::find_if(roles.begin(), roles.end(), [&](const auto& c) { return c && c->Index == slot.index; });
    if (it != roles.end()) team->push_back(*it);
  }
}

void TeamLocalData::OnLogout() {
  YARV_HOTFIX_VOID("TeamLocalData.OnLogout", this);
  // The stored text is left alone, so the next login can rebuild the team from it.
  if (auto team = SourceCards(TeamType::STDungeonTeamPrepare)) team->clear();
  if (auto slots = SourcePos(TeamType::STDungeonTeamPrepare)) slots->clear();
}

void TeamLocalData::BackupSTTeam() {
  YARV_HOTFIX_VOID("TeamLocalData.BackupSTTeam", this);
  const auto slots = SourcePos(TeamType::STDungeonTeam);
  // Copies the contents, so later moves do not alter the backup. With no source list the backup is
  // empty but not null, since null means there is nothing to restore.
  backup_STTeamPosInfo = slots ? std::make_shared<PosList>(*slots) : std::make_shared<PosList>();
}

void TeamLocalData::ClearSTBackup() {
  YARV_HOTFIX_VOID("TeamLocalData.ClearSTBackup", this);
  backup_STTeamPosInfo = nullptr;
}

void TeamLocalData::RecoverSTTeam() {
  YARV_HOTFIX_VOID("TeamLocalData.RecoverSTTeam", this);
  if (!backup_STTeamPosInfo) return;
  // Writes into the owner's own list, and does so before the reset callback, which takes no
  // arguments and so cannot be handed the slots.
  if (auto slots = SourcePos(TeamType::STDungeonTeam)) *slots = *backup_STTeamPosInfo;
  SessionSlots::Run(TeamSources().STResetTeamByPosInfo, "ClientSurvivalTrainingData.ResetTeamByPosInfo");
  // A backup is used once; a second recover without a new backup returns at the top.
  backup_STTeamPosInfo = nullptr;
}

}  // namespace yarv
