/*
 * Turns event-centre keys into server requests for dungeons, giant teams, star rewards and card
 * combining, and turns the replies back into events. A handler reads its arguments, sends through
 * the client and, only if the send succeeded, sets a one-shot wait for the reply. A fight runs
 * from the formation window through a start request to enterDungeon, and ends in sendFinish, whose
 * reply goes through finishReply. The state shared between these steps lies in ClientDungeonData,
 * in Global and in the snapshot fields filled by snapshotTeam. unregisterEvent must cancel the
 * waits, since several handlers hold this.
 */
#include "modes/ChapterService.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightModeSlots.h"
#include "fight/FormationUIData.h"
#include "fight/ModeFightRecords.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/HeroClient.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonClient.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;
namespace pb = gorun::protobuf;

constexpr std::string_view kName = "ChapterService";
constexpr std::string_view kFormationUI = "FormationUI";
// Compared with the optional second argument of requireFroamation; a match makes the formation
// window call back with the guild start key instead of the ordinary one.
constexpr std::string_view kGuildTag = "GuildDungeon";
// Leads the values of BattleOverData in finishReply; OnFinishDungeon goes out without it.
constexpr int32_t kFPT_Dungeon = 1;

using StarInfoHandler = engine::Delegate<const std::vector<pb::DungeonStarRewardInfo>&>;

// Without an event centre the notification is dropped silently.
void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// The handlers use this pointer without a check, so the dungeon cache has to exist before any of
// them runs.
ClientDungeonData* Cache() { return ClientDungeonData::Instance(); }

// The guild cache's record of the guild-dungeon fight under way; null without a guild cache.
std::shared_ptr<Guild::GetGuildDungeonStartInfo>* GuildStart() {
  // The slot is a callable that may be unset, hence the test before the call. The result points at
  // the kept shared pointer itself, so requireStartGuildDungeon can replace the record through it
  // and sendFinish can read it later.
  auto& slot = FightModeSlots::GuildDungeonStartInfo();
  return slot ? slot() : nullptr;
}

void ShowWait() { WaitConnectMgr::WaitConnectMgr::ShowPop(); }
void HideWait() { WaitConnectMgr::WaitConnectMgr::HidePop(); }

// The card indexes of the dungeon team in order; an empty entry is left out.
std::vector<int32_t> TeamIndexes() {
  // Leaving out empty entries shifts the later ones: cards 5, none, 9 are sent as 5, 9.
  // snapshotTeam keeps a place for the empty entry instead, so the two lists must not be matched
  // by position.
  std::vector<int32_t> out;
  for (const auto& c : *Cache()->TeamCards())
    if (c) out.push_back(c->Index);
  return out;
}

// The giant team type of a value: a member name or a number; none (logged) for anything else.
std::optional<EnumCenter::GorunTeamType> GorunTypeAt(Values values, std::string_view who) {
  std::optional<EnumCenter::GorunTeamType> type;
  // The value goes through its text form, which lets one parser take both names and numbers. An
  // empty argument list leaves the type unset and ends in the same log line as an unknown name.
  if (!values.empty()) type = EnumTraits<EnumCenter::GorunTeamType>::Parse(ToText(values[0]));
  if (!type) LogUtils::LogError(std::string(who), "argument 0 is no giant team type; nothing is sent");
  return type;
}

// The giant team requests go to the server for these three types only; requireGorunTeam and
// setGorunTeam drop a valid but different type without a log.
bool SentGorunType(EnumCenter::GorunTeamType t) {
  return t == EnumCenter::GorunTeamType::ETT_Arena || t == EnumCenter::GorunTeamType::ETT_Homeland ||
         t == EnumCenter::GorunTeamType::ETT_Search;
}

// Stores a giant team reply: the owned giant of each entry, refreshed with the entry's fight
// values; entries whose giant is not owned are dropped.
void StoreGorunTeam(const HeroClientEvents::Cards& cards, const std::vector<int32_t>& pos) {
  auto* held = ClientCardsData::Instance();
  auto team = std::make_shared<ClientDungeonData::CardList>();
  auto slots = std::make_shared<ClientDungeonData::PosList>();
  // The index i runs over the reply, not over the stored entries, so that positions stay with
  // their cards when something is dropped: with cards A, none, C and positions 1, 2, 3, C is still
  // stored at 3.
  for (size_t i = 0; i < cards.size(); ++i) {
    if (!cards[i]) continue;
    auto owned = held->GetCardByID(cards[i]->ID);
    if (!owned) continue;
    owned->UpdataAttributeForReadyBattle(*cards[i]);
    team->push_back(owned);
    // A position list shorter than the card list gives position 0 for the rest. The pair holds the
    // position first and the index of the owned card second.
    slots->emplace_back(i < pos.size() ? pos[i] : 0, owned->Index);
  }
  // Both lists are built anew and swapped in whole, so whoever still holds the former position
  // list sees it unchanged.
  Cache()->GorunTeamPos = std::move(slots);
  Cache()->SetGorunTeam(std::move(team));
}

// Null both without a player cache and when the cache has no player yet; snapshotTeam then falls
// back to zeros.
std::shared_ptr<Player> LocalPlayer() {
  ClientPlayerData* cache = LiveInstance<ClientPlayerData>();
  return cache ? cache->PlayerData() : nullptr;
}

DataBase::dungeons::Row DungeonRow(int32_t id) {
  auto* table = DataBase::dungeons::Instance();
  return table ? table->GetData(id) : nullptr;
}

// Registering and unregistering walk this same table, so a row added here is covered by both.
// Victory and defeat have separate keys, and the guild dungeon has a pair of its own, because the
// finish handlers fix the guild and win flags themselves.
constexpr KeyRow<ChapterService> kKeys[] = {
    {EEventKey::Set_Current_Dungeon_Id, &KeyHandler<&ChapterService::setCurrentDungeonId>},
    {EEventKey::RequireAllDougeonsData, &KeyHandler<&ChapterService::getAllDungeonsData>},
    {EEventKey::RequireAllDungeonGroups, &KeyHandler<&ChapterService::requireAllDungenGroups>},
    {EEventKey::RequireDungeonsByID, &KeyHandler<&ChapterService::requireDungeonsByGroupID>},
    {EEventKey::RequireDungeonInfo, &KeyHandler<&ChapterService::requireDungeonInfo>},
    {EEventKey::RequireStartDungeon, &KeyHandler<&ChapterService::requireStartDungeon>},
    {EEventKey::RequireFroamation, &KeyHandler<&ChapterService::requireFroamation>},
    {EEventKey::Fight_Result_Victory, &KeyHandler<&ChapterService::requireFinishDungeon>},
    {EEventKey::Fight_Result_Lose, &KeyHandler<&ChapterService::RequireFinishDungeonAtLose>},
    {EEventKey::RequireChangeTeamSlotIndex, &KeyHandler<&ChapterService::requireChangeTeamSlotIndex>},
    {EEventKey::RequireTeamSlotInfo, &KeyHandler<&ChapterService::requireTeamSlotInfo>},
    {EEventKey::RequireGorunTeam, &KeyHandler<&ChapterService::requireGorunTeam>},
    {EEventKey::AddGorunTeamList, &KeyHandler<&ChapterService::addGorunTeamList>},
    {EEventKey::ClearGorunTeamList, &KeyHandler<&ChapterService::clearGorunTeamList>},
    {EEventKey::ExchangeTeamList, &KeyHandler<&ChapterService::exchangeTeamList>},
    {EEventKey::ReduceGorunTeamList, &KeyHandler<&ChapterService::reduceGorunTeamList>},
    {EEventKey::RequireSetGorunTeam, &KeyHandler<&ChapterService::setGorunTeam>},
    {EEventKey::RequireEquipGorunHelper, &KeyHandler<&ChapterService::equipGorunHelper>},
    {EEventKey::RequireUnequipGorunHelper, &KeyHandler<&ChapterService::unequipGorunHelper>},
    {EEventKey::RequireDungeonStarRewardInfo, &KeyHandler<&ChapterService::requireDungeonStarRewardInfo>},
    {EEventKey::RequireDungeonStarReward, &KeyHandler<&ChapterService::requireDungeonStarReward>},
    {EEventKey::GetDungeonFirstRewards, &KeyHandler<&ChapterService::getDungeonFirstRewards>},
    {EEventKey::CardCombine, &KeyHandler<&ChapterService::onCardCombine>},
    {EEventKey::GetCardCombineInfo, &KeyHandler<&ChapterService::onGetCardCombineInfo>},
    {EEventKey::RequirePropDungeonInfo, &KeyHandler<&ChapterService::requirePropDungeonInfo>},
    {EEventKey::RequireStartGuildDungeon, &KeyHandler<&ChapterService::requireStartGuildDungeon>},
    {EEventKey::GuildDungeonFight_Result_Victory, &KeyHandler<&ChapterService::requireFinishGuildDungeon>},
    {EEventKey::GuildDungeonFight_Result_Lose, &KeyHandler<&ChapterService::RequireFinishGuildDungeonAtLose>},
};

}  // namespace

void ChapterService::registerEvent() {
  YARV_HOTFIX_VOID("ChapterService.registerEvent", this);
  // The base class registers first and this table is added to it; unregisterEvent has to undo
  // both.
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void ChapterService::unregisterEvent() {
  YARV_HOTFIX_VOID("ChapterService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
  // Answers still outstanding would reach a stopped service.
  if (Client* client = SessionClient()) {
    // The cancels cover each one-shot wait that the handlers below set. A handler that starts
    // using another wait needs its cancel here, or a late reply would still run its callback.
    auto& dungeon = DungeonEvents(*client);
    dungeon.StartDungeonWait.cancel();
    dungeon.FinishDungeonWait.cancel();
    dungeon.StarRewardWait.cancel();
    dungeon.FirstRewardsWait.cancel();
    dungeon.StartGuildDungeonWait.cancel();
    dungeon.FinishGuildDungeonWait.cancel();
    // This is a lasting subscription and not a wait, so it is removed by an equal delegate bound
    // to the same method and object. Removing is also fine when no star info was ever asked for,
    // as requireDungeonStarRewardInfo itself removes before its first add.
    dungeon.OnGetDungeonStarRewardInfo.Remove(StarInfoHandler::Bind<&ChapterService::onGetGungeonStarRewardInfo>(this));
    auto& heroes = HeroEvents(*client);
    heroes.SetMainTeamWait.cancel();
    heroes.GetGorunTeamWait.cancel();
    heroes.SetGorunTeamWait.cancel();
    heroes.EquipGorunHelperWait.cancel();
    heroes.UnequipGorunHelperWait.cancel();
    heroes.CardCombineInfoWait.cancel();
    heroes.CardCombineWait.cancel();
  }
}

bool ChapterService::CheckTeamFunction(const std::vector<std::shared_ptr<Card>>& teamCards,
                                       const std::vector<Team::PosTeamInfo>& teamPos) {
  YARV_HOTFIX("ChapterService.CheckTeamFunction", teamCards, teamPos);
  return false;
}

// --- chapter queries ---

void ChapterService::setCurrentDungeonId(Values values) {
  YARV_HOTFIX_VOID("ChapterService.setCurrentDungeonId", this, values);
  // An argument that is no integer leaves the former id in place. The start handlers set the same
  // global again, together with the id in the dungeon cache.
  if (const auto id = IntAt(values, 0, "ChapterService.setCurrentDungeonId")) Global::curDungeonID = *id;
}

void ChapterService::getAllDungeonsData(Values values) { YARV_HOTFIX_VOID("ChapterService.getAllDungeonsData", this, values); }

void ChapterService::requireAllDungenGroups(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireAllDungenGroups", this, values);
  const auto type = IntAt(values, 0, "ChapterService.requireAllDungenGroups");
  if (!type) return;
  auto* cache = Cache();
  // Stored before the cache is consulted, because finishReply uses this type to find the group
  // list whose last entry it advances.
  cache->CurAttackDungeonType = *type;
  if (cache->AllDungeonGroups) {
    auto it = cache->AllDungeonGroups->find(*type);
    // The cached list is enough while its last group still has dungeons to open: 3 open of 10 is
    // answered at once. At 10 of 10, or with an empty list or a null last entry, the server is
    // asked again. finishReply raises OpenNum, so a cached list can reach that point during play.
    if (it != cache->AllDungeonGroups->end() && it->second && !it->second->empty() && it->second->back() &&
        it->second->back()->OpenNum < it->second->back()->DungeonNum) {
      Send(EEventKey::OnAllDungeonGroupsGot);
      return;
    }
  }
  if (Client* client = GameClient(kName)) client->getDungeonGroups(*type);
}

void ChapterService::requireDungeonsByGroupID(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireDungeonsByGroupID", this, values);
  const auto group = IntAt(values, 0, "ChapterService.requireDungeonsByGroupID");
  // The second argument is read only once the first has proved to be an integer, so one test of
  // the last optional covers the whole chain. The handlers below with several arguments follow the
  // same pattern.
  const auto type = group ? IntAt(values, 1, "ChapterService.requireDungeonsByGroupID") : std::nullopt;
  if (!type) return;
  if (Client* client = GameClient(kName)) client->getDungeonsByGroupID(*group, *type);
}

void ChapterService::requireDungeonInfo(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireDungeonInfo", this, values);
  const auto id = IntAt(values, 0, "ChapterService.requireDungeonInfo");
  if (!id) return;
  // No wait is set for this reply here, and the same holds for the group and dungeon list requests
  // above.
  if (Client* client = GameClient(kName)) client->getDungeonInfo(*id);
}

void ChapterService::requirePropDungeonInfo(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requirePropDungeonInfo", this, values);
  if (values.empty()) {
    LogUtils::LogError("ChapterService.requirePropDungeonInfo", "argument 0 is missing; nothing is sent");
    return;
  }
  std::vector<int32_t> ids;
  // The argument is a comma-separated list such as 3,7,12. One piece that is no number cancels the
  // whole request: for 3,x,7 the 3 is collected, x is logged and nothing goes out, so the server
  // never gets a partial list.
  for (const auto& piece : UIComponents::SplitString(ToText(values[0]), ",")) {
    const auto id = Number<int32_t>(Value(piece));
    if (!id) {
      LogUtils::LogError("ChapterService.requirePropDungeonInfo", "\"" + piece + "\" is no dungeon id; nothing is sent");
      return;
    }
    ids.push_back(*id);
  }
  if (Client* client = GameClient(kName)) client->getPropDungeonInfo(ids);
}

void ChapterService::requireFroamation(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireFroamation", this, values);
  const auto id = IntAt(values, 0, "ChapterService.requireFroamation");
  if (!id) return;
  // The tag counts only when there are exactly two arguments; with three or more it stays empty
  // and the window calls back with the ordinary start key.
  const std::string tag = values.size() == 2 ? ToText(values[1]) : std::string();
  const auto row = DungeonRow(*id);
  if (!row) return;  // logged by the table
  auto data = std::make_shared<FormationUIData>();
  auto* held = ClientCardsData::Instance();
  data->sourceData = ClientRoleSyatemManeger::Instance()->SetSortCardList(ClientRoleSyatemManeger::CardSortType::Default,
                                                                          held->GetRoleCards());
  data->teamType = TeamType::DungeonTeam;
  data->callbackKey = tag == kGuildTag ? EEventKey::RequireStartGuildDungeon : EEventKey::RequireStartDungeon;
  // The full argument list is handed on, so the start handler finds the dungeon id at index 0
  // again when the window calls back.
  data->callbackParam.assign(values.begin(), values.end());
  data->DungeonStates = row->DungeonStates;
  const auto& detail = Cache()->CurDetail;
  // A cached detail with at least one star selects BeforeClearanceScripts; no detail or zero stars
  // selects ActionScripts. The chosen script decides below whether there is a fight, and against
  // which monsters.
  const std::string& script = detail && detail->Star > 0 ? row->BeforeClearanceScripts : row->ActionScripts;
  bool fightArea = false;
  for (const auto& action : DungeonFightDataLoad::Instance()->ParseScriptFromDungeon(*id, script)) {
    // Only the first fight area counts, as the loop ends there. If the cast fails, the window
    // still opens, but MonsterInfos keeps its initial value.
    if (!action || action->Type != Dungeon::ActionType::AT_FightArea) continue;
    if (auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(action)) data->MonsterInfos = area->mMonsterInfos;
    fightArea = true;
    break;
  }
  // A script without a fight area needs no formation, so the start is requested at once and no
  // window opens. The event comes back to this service through the key table.
  if (!fightArea) {
    Send(EEventKey::RequireStartDungeon, {Value(*id)});
    return;
  }
  // A custom dungeon plays with a fixed team: the player's own cards are taken out of the choice
  // and the team is locked.
  if (row->IsCustom == 1) {
    data->teamType = TeamType::FixedDungeonTeam;
    data->LockTeam = true;
    data->sourceData.clear();
    // These two lists are reached through static accessors and outlive the window, so they are
    // replaced by fresh ones; otherwise the heroes of the last fixed dungeon would still be in
    // them.
    FormationUIData::LockTeamCards() = std::make_shared<FormationUIData::CardList>();
    FormationUIData::PosTeamInfo() = std::make_shared<FormationUIData::PosList>();
    auto* cards = DataBase::cards::Instance();
    // Counts accepted heroes only, and serves as card index and as position. For 101;x;103, where
    // both numbers have rows, 101 gets 0 and 103 gets 1. The piece that is no number is passed
    // over without a log, while a number without a row is logged.
    int32_t k = 0;
    for (const auto& piece : UIComponents::SplitString(row->HeroesID, ";")) {
      const auto heroId = Number<int32_t>(Value(piece));
      if (!heroId) continue;
      const auto cardRow = cards ? cards->GetData(*heroId) : nullptr;
      if (!cardRow) {
        LogUtils::LogError(kName, "dungeon " + std::to_string(*id) + ": fixed hero " + piece + " has no cards row; skipped");
        continue;
      }
      FormationUIData::LockTeamCards()->push_back(std::make_shared<Card>(*cardRow, k));
      FormationUIData::PosTeamInfo()->emplace_back(k, k);
      ++k;
    }
  }
  // The form data comes first; the tag follows only when there is one, so the window has to accept
  // one or two arguments.
  std::vector<Value> args{Value(data)};
  if (!tag.empty()) args.emplace_back(tag);
  if (auto* windows = UIManager::Instance()) windows->GetAsync(std::string(kFormationUI), {}, true, false, std::move(args));
}

// --- start ---

void ChapterService::enterDungeon() {
  YARV_HOTFIX_VOID("ChapterService.enterDungeon", this);
  // Listeners hear of the start before the game state changes. The star conditions are also set
  // before the change, from the id in the dungeon cache, which both start handlers must therefore
  // have stored beforehand.
  Send(EEventKey::OnStartDungeon);
  if (const auto row = DungeonRow(Cache()->CurDungeonID))
    DungeonFightRecord::Instance()->SetStarCondition(UIComponents::SplitString(row->StarInfoConditions, ";"));
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvDungeonGameState);
}

void ChapterService::requireStartDungeon(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireStartDungeon", this, values);
  const auto id = IntAt(values, 0, "ChapterService.requireStartDungeon");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client) return;
  // Both ids are stored before anything is sent and stay set if the send fails or the server
  // refuses. enterDungeon and sendFinish read the one in the dungeon cache.
  Global::curDungeonID = *id;
  Cache()->CurDungeonID = *id;
  // The wait window is shown before the send, and each way out has to hide it: here when the send
  // fails, otherwise in the reply.
  ShowWait();
  if (!client->startDungeon(*id, TeamIndexes(), "")) {
    HideWait();
    LogUtils::LogError(kName, "the start of dungeon " + std::to_string(*id) + " could not be sent");
    return;
  }
  DungeonEvents(*client).StartDungeonWait.once(
      [this](int32_t result, int32_t, int32_t, const Dungeon::StarConditionList&, std::shared_ptr<ClientCore::BattleData>) {
        HideWait();
        // Zero means accepted, as in the other replies. A refusal shows its notice and the game
        // state stays as it is.
        if (result != 0) {
          ErrorNotice(result);
          return;
        }
        enterDungeon();
      });
}

void ChapterService::requireStartGuildDungeon(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireStartGuildDungeon", this, values);
  const auto id = IntAt(values, 0, "ChapterService.requireStartGuildDungeon");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client) return;
  Global::curDungeonID = *id;
  Cache()->CurDungeonID = *id;
  ShowWait();
  // Unlike the ordinary start, the request carries no dungeon id, only the team; the id is kept
  // locally for enterDungeon and for the finish report.
  if (!client->startGuildDungeon(TeamIndexes())) {
    HideWait();
    LogUtils::LogError(kName, "the start of guild dungeon " + std::to_string(*id) + " could not be sent");
    return;
  }
  DungeonEvents(*client).StartGuildDungeonWait.once([this](const pb::GSS2CStartGuildDungeon& reply) {
    // The reply is stored first, since sendFinish needs its UUID to report the fight. Without a
    // guild cache there is nowhere to keep it, and the finish is then logged and not sent.
    if (auto* kept = GuildStart()) *kept = std::make_shared<Guild::GetGuildDungeonStartInfo>(reply);
    HideWait();
    if (reply.result() != 0) {
      ErrorNotice(reply.result());
      return;
    }
    enterDungeon();
  });
}

// --- finish ---

void ChapterService::snapshotTeam() {
  YARV_HOTFIX_VOID("ChapterService.snapshotTeam", this);
  // The lists are members and are filled anew for each report, so they have to be cleared or the
  // values of the last fight would come first.
  mOldExps.clear();
  mOldLevels.clear();
  for (const auto& c : *Cache()->TeamCards()) {
    // An empty entry is noted as -1 in both lists, which keeps them in step with the team: levels
    // 12, none, 8 become 12, -1, 8.
    mOldExps.push_back(c ? c->Experience : -1);
    mOldLevels.push_back(c ? c->Level : -1);
  }
  const auto player = LocalPlayer();
  mOldPlayerExp = player ? player->Experience : 0;
  mOldPlayerLevel = player ? player->Level : 0;
}

// Common end of the four result handlers. The snapshot is taken before the report is sent, because
// finishReply passes on the values from before the rewards. Nothing is sent without a client, and
// for a guild fight nothing without a stored start record.
void ChapterService::sendFinish(bool guild, bool win, int32_t star, bool raid) {
  YARV_HOTFIX_VOID("ChapterService.sendFinish", this, guild, win, star, raid);
  Client* client = GameClient(kName);
  if (!client) return;
  // Each report has its own snapshot, a defeat's too.
  snapshotTeam();
  const auto record = DungeonFightRecord::Instance()->CreateRecord();
  const int32_t id = Cache()->CurDungeonID;
  if (!guild) {
    // A failed send returns before the wait is set, so no callback lingers that a later finish
    // reply could trigger by mistake.
    if (!client->finishDungeon(id, win, star, Global::m_dungeonUUID, record.totalDamage, record.totalRound, raid)) return;
    DungeonEvents(*client).FinishDungeonWait.once(
        [this](int32_t ok, bool won, const std::string&, int32_t stars, std::shared_ptr<Dungeon::Settlement>,
               const std::vector<Reward>& first, const std::vector<Reward>& fixed, int32_t dungeonId, bool firstFinish) {
          // Only the fixed rewards are merged; the first-finish rewards are passed on as they
          // came. The closing true marks an ordinary dungeon and switches on the chapter and
          // activity updates in finishReply.
          finishReply(ok, won, stars, dungeonId, firstFinish, first, UIComponents::RewardMerger(fixed), true);
        });
    return;
  }
  auto* kept = GuildStart();
  // The shared pointer is copied, so the record stays alive through this call even if the slot
  // gets a new one.
  const auto start = kept ? *kept : nullptr;
  if (!start) {
    LogUtils::LogError(kName, "no guild dungeon was started; the finish of " + std::to_string(id) + " is not sent");
    return;
  }
  if (!client->finishGuildDungeon(id, win, star, start->UUID, &record)) return;
  DungeonEvents(*client).FinishGuildDungeonWait.once([this](const pb::GSS2CFinishGuildDungeon& reply) {
    // The protobuf fields are copied into vectors to fit the conversion to Reward. From there on,
    // the guild reply takes the same path as the ordinary one, with the chapter updates switched
    // off.
    const std::vector<pb::RewardInfo> first(reply.firstrewards().begin(), reply.firstrewards().end());
    const std::vector<pb::RewardInfo> fixed(reply.infos().begin(), reply.infos().end());
    finishReply(reply.ok(), reply.win(), reply.star(), reply.dungeon_id(), reply.is_first_finish(),
                UIComponents::ChangeRewardInfoToReward(first),
                UIComponents::RewardMerger(UIComponents::ChangeRewardInfoToReward(fixed)), false);
  });
}

void ChapterService::finishReply(int32_t ok, bool win, int32_t star, int32_t dungeonId, bool firstFinish,
                                 const std::vector<Reward>& firstRewards, const std::vector<Reward>& fixedRewards,
                                 bool chapter) {
  YARV_HOTFIX_VOID("ChapterService.finishReply", this, ok, win, star, dungeonId, firstFinish, chapter);
  auto* cache = Cache();
  // Reset first, so that a dungeon without a row does not inherit the flag of an earlier finish.
  // With a row it becomes true only for a first finish of a dungeon whose LastPass is 1.
  cache->FirstFinishDungeon = false;
  auto* table = DataBase::dungeons::Instance();
  const auto row = table ? table->GetData(dungeonId) : nullptr;
  if (row)
    cache->FirstFinishDungeon = firstFinish && row->LastPass == 1;
  else
    LogUtils::LogError(kName, "the finished dungeon " + std::to_string(dungeonId) + " has no dungeons row");
  if (chapter) {
    // Only an accepted first finish opens the chapter's next dungeon.
    if (ok == 0 && firstFinish && cache->AllDungeonGroups) {
      auto it = cache->AllDungeonGroups->find(cache->CurAttackDungeonType);
      if (it != cache->AllDungeonGroups->end() && it->second && !it->second->empty() && it->second->back())
        it->second->back()->OpenNum += 1;
    }
    if (cache->ActivityDungeonType == Dungeon::Type::T_Activity) {
      cache->RefreshActivityDungeonWinData(cache->ActivityDungeonId, cache->CurDungeonID, win);
      // The red dot is worked out from the win data refreshed just before, so the order of these
      // two calls matters.
      if (auto* dots = LiveInstance<ClientRedDotData>())
        dots->onNewNotifyRedDot(RedDotType::WCDT_ActivityDungeon, cache->CheckActivityDungeonRedDot());
    }
  }
  if (ok != 0) {
    ErrorNotice(ok);
    return;
  }
  std::vector<ClientDungeonData::DungeonReward> rewards;
  // First-finish rewards come first and are marked true, the fixed ones follow with false. The
  // list replaces the old one before the events go out, so listeners already find the new rewards
  // in the cache.
  for (const auto& r : firstRewards) rewards.emplace_back(r, true);
  for (const auto& r : fixedRewards) rewards.emplace_back(r, false);
  cache->CurRewards = std::move(rewards);
  const Value exps = Value::Boxed(mOldExps);
  const Value levels = Value::Boxed(mOldLevels);
  Send(EEventKey::OnFinishDungeon,
       {Value(win), Value(star), exps, Value(mOldPlayerExp), levels, Value(mOldPlayerLevel), Value(dungeonId)});
  // Carries the same values as OnFinishDungeon, moved up by one: the dungeon id is at index 6
  // there and at index 7 here. A value added to one event has to be weighed for the other.
  Send(EEventKey::BattleOverData, {Value(kFPT_Dungeon), Value(win), Value(star), exps, Value(mOldPlayerExp), levels,
                                   Value(mOldPlayerLevel), Value(dungeonId)});
}

void ChapterService::requireFinishDungeon(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireFinishDungeon", this, values);
  // The star count is the second argument; the first is not read. Without a valid count the
  // victory is not reported at all.
  const auto star = IntAt(values, 1, "ChapterService.requireFinishDungeon");
  if (!star) return;
  // The raid flag is optional: a missing third argument, or one that is no bool, counts as false.
  const bool raid = values.size() > 2 && values[2].Get<bool>().value_or(false);
  sendFinish(false, true, *star, raid);
}

void ChapterService::RequireFinishDungeonAtLose(Values values) {
  YARV_HOTFIX_VOID("ChapterService.RequireFinishDungeonAtLose", this, values);
  // A defeat needs no arguments: it is reported with 0 stars and never as a raid.
  sendFinish(false, false, 0, false);
}

void ChapterService::requireFinishGuildDungeon(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireFinishGuildDungeon", this, values);
  const auto star = IntAt(values, 1, "ChapterService.requireFinishGuildDungeon");
  if (!star) return;
  // Guild fights have no raid argument; the flag is fixed to false, and the guild branch of
  // sendFinish does not use it.
  sendFinish(true, true, *star, false);
}

void ChapterService::RequireFinishGuildDungeonAtLose(Values values) {
  YARV_HOTFIX_VOID("ChapterService.RequireFinishGuildDungeonAtLose", this, values);
  sendFinish(true, false, 0, false);
}

// --- team slots and giant teams ---

void ChapterService::requireChangeTeamSlotIndex(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireChangeTeamSlotIndex", this, values);
  const auto card = IntAt(values, 0, "ChapterService.requireChangeTeamSlotIndex");
  const auto slot = card ? IntAt(values, 1, "ChapterService.requireChangeTeamSlotIndex") : std::nullopt;
  Client* client = slot ? GameClient(kName) : nullptr;
  if (!client || !client->setMainTeam(*card, *slot)) return;
  HeroEvents(*client).SetMainTeamWait.once([](int32_t result) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    Send(EEventKey::OnChangeTeamSlotIndex);
  });
}

void ChapterService::requireTeamSlotInfo(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireTeamSlotInfo", this, values);
  if (Client* client = GameClient(kName)) client->getMainTeam();  // the hero cache stores the reply
}

void ChapterService::requireGorunTeam(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireGorunTeam", this, values);
  const auto type = GorunTypeAt(values, "ChapterService.requireGorunTeam");
  const auto para = type ? IntAt(values, 1, "ChapterService.requireGorunTeam") : std::nullopt;
  // The second argument is required for all types; without it nothing is sent.
  if (!para || !SentGorunType(*type)) return;
  Client* client = GameClient(kName);
  if (!client || !client->getGorunTeam(static_cast<int32_t>(*type), *para)) return;
  HeroEvents(*client).GetGorunTeamWait.once(
      [](int32_t, int32_t, const HeroClientEvents::Cards& cards, const std::vector<int32_t>& pos) {
        // The team is stored before the event, so listeners can read it from the dungeon cache
        // right away.
        StoreGorunTeam(cards, pos);
        Send(EEventKey::OnGorunTeamGot);
      });
}

void ChapterService::setGorunTeam(Values values) {
  YARV_HOTFIX_VOID("ChapterService.setGorunTeam", this, values);
  const auto type = GorunTypeAt(values, "ChapterService.setGorunTeam");
  const auto para = type ? IntAt(values, 1, "ChapterService.setGorunTeam") : std::nullopt;
  if (!para || !SentGorunType(*type)) return;
  Client* client = GameClient(kName);
  if (!client) return;
  std::vector<pb::PosTeam> slots;
  // Sends the list as edited by the add, reduce and exchange handlers. An empty list is sent too,
  // and sending does not clear it; that takes clearGorunTeamList.
  for (const auto& entry : gorunTeamList) {
    pb::PosTeam p;
    p.set_index(entry.index);
    p.set_pos(entry.pos);
    slots.push_back(std::move(p));
  }
  if (!client->setGorunTeam(static_cast<int32_t>(*type), *para, slots)) return;
  HeroEvents(*client).SetGorunTeamWait.once(
      [](int32_t result, int32_t, int32_t, const HeroClientEvents::Cards& cards, const std::vector<int32_t>& pos) {
        if (result != 0) {
          ErrorNotice(result);
          return;
        }
        // The team comes from the server's reply and not from the local list, so the cache shows
        // what was accepted.
        StoreGorunTeam(cards, pos);
        Send(EEventKey::OnSetGorunTeam);
      });
}

void ChapterService::addGorunTeamList(Values values) {
  YARV_HOTFIX_VOID("ChapterService.addGorunTeamList", this, values);
  const auto card = IntAt(values, 0, "ChapterService.addGorunTeamList");
  const auto pos = card ? IntAt(values, 1, "ChapterService.addGorunTeamList") : std::nullopt;
  if (!pos) return;
  // Keeps each position and each card in the list at most once. Take position 1 with card 10 and
  // position 2 with card 20. Adding card 20 at 1 swaps the two; adding card 30 at 1 pushes card 10
  // out; adding card 10 at the free position 3 removes its old entry and appends a new one.
  auto atPos = std::find_if(gorunTeamList.begin(), gorunTeamList.end(), [&](const auto& e) { return e.pos == *pos; });
  auto holding = std::find_if(gorunTeamList.begin(), gorunTeamList.end(), [&](const auto& e) { return e.index == *card; });
  if (atPos != gorunTeamList.end()) {
    if (holding != gorunTeamList.end()) holding->index = atPos->index;  // a swap (the same entry: unchanged)
    atPos->index = *card;
    return;
  }
  if (holding != gorunTeamList.end()) gorunTeamList.erase(holding);
  gorunTeamList.emplace_back(*pos, *card);
}

void ChapterService::reduceGorunTeamList(Values values) {
  YARV_HOTFIX_VOID("ChapterService.reduceGorunTeamList", this, values);
  const auto pos = IntAt(values, 0, "ChapterService.reduceGorunTeamList");
  if (!pos) return;
  auto it = std::find_if(gorunTeamList.begin(), gorunTeamList.end(), [&](const auto& e) { return e.pos == *pos; });
  // Removing one entry is enough, since addGorunTeamList never leaves two at one position. An
  // empty position is ignored.
  if (it != gorunTeamList.end()) gorunTeamList.erase(it);
}

void ChapterService::exchangeTeamList(Values values) {
  YARV_HOTFIX_VOID("ChapterService.exchangeTeamList", this, values);
  const auto from = IntAt(values, 0, "ChapterService.exchangeTeamList");
  const auto to = from ? IntAt(values, 1, "ChapterService.exchangeTeamList") : std::nullopt;
  if (!to) return;
  auto first = std::find_if(gorunTeamList.begin(), gorunTeamList.end(), [&](const auto& e) { return e.pos == *from; });
  // There must be a card to move: an empty source position ends the call without the finish event.
  if (first == gorunTeamList.end()) return;
  auto second = std::find_if(gorunTeamList.begin(), gorunTeamList.end(), [&](const auto& e) { return e.pos == *to; });
  if (second != gorunTeamList.end()) {
    // Only the card indexes change places, the positions stay. With from equal to to, both
    // iterators name the same entry, nothing changes and the event is still sent.
    std::swap(first->index, second->index);
  } else {
    // The index is copied out first, because erase invalidates the iterator.
    const int32_t index = first->index;
    gorunTeamList.erase(first);
    gorunTeamList.emplace_back(*to, index);
  }
  Send(EEventKey::ExchangeTeamListFinish, {Value(*to)});
}

void ChapterService::clearGorunTeamList(Values values) {
  YARV_HOTFIX_VOID("ChapterService.clearGorunTeamList", this, values);
  gorunTeamList.clear();
}

void ChapterService::equipGorunHelper(Values values) {
  YARV_HOTFIX_VOID("ChapterService.equipGorunHelper", this, values);
  const auto giant = IntAt(values, 0, "ChapterService.equipGorunHelper");
  const auto slot = giant ? IntAt(values, 1, "ChapterService.equipGorunHelper") : std::nullopt;
  const auto card = slot ? IntAt(values, 2, "ChapterService.equipGorunHelper") : std::nullopt;
  Client* client = card ? GameClient(kName) : nullptr;
  if (!client || !client->equipGorunHelper(*giant, *slot, *card)) return;
  // No cached data is changed here on success; listeners only learn that the server accepted the
  // helper.
  HeroEvents(*client).EquipGorunHelperWait.once([](int32_t result) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    Send(EEventKey::OnEquipGorunHelper);
  });
}

void ChapterService::unequipGorunHelper(Values values) {
  YARV_HOTFIX_VOID("ChapterService.unequipGorunHelper", this, values);
  const auto giant = IntAt(values, 0, "ChapterService.unequipGorunHelper");
  const auto slot = giant ? IntAt(values, 1, "ChapterService.unequipGorunHelper") : std::nullopt;
  const auto card = slot ? IntAt(values, 2, "ChapterService.unequipGorunHelper") : std::nullopt;
  Client* client = card ? GameClient(kName) : nullptr;
  // Takes the same three arguments as equipping, giant, slot and card; if one of them is no
  // integer, nothing is sent.
  if (!client || !client->unequipGorunHelper(*giant, *slot, *card)) return;
  HeroEvents(*client).UnequipGorunHelperWait.once([](int32_t result) {
    if (result != 0) {
      ErrorNotice(result);
      return;
    }
    Send(EEventKey::OnUnequipGorunHelper);
  });
}

// --- rewards and combining ---

void ChapterService::requireDungeonStarRewardInfo(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireDungeonStarRewardInfo", this, values);
  const auto group = IntAt(values, 0, "ChapterService.requireDungeonStarRewardInfo");
  const auto type = group ? IntAt(values, 1, "ChapterService.requireDungeonStarRewardInfo") : std::nullopt;
  if (!type) return;
  // Only the pair -1, -1 can be answered from the cache, and only once star info has been stored.
  // Any other pair goes to the server each time.
  if (*group == -1 && *type == -1 && Cache()->IsAlreadyGetDungeonRewardsInfo()) {
    Send(EEventKey::OnDungeonStarRewardInfoGot);
    return;
  }
  Client* client = GameClient(kName);
  if (!client || !client->getDungeonStarRewardInfo(*group, *type)) return;
  // One subscription, however often it is asked; it stays.
  auto& event = DungeonEvents(*client).OnGetDungeonStarRewardInfo;
  const auto handler = StarInfoHandler::Bind<&ChapterService::onGetGungeonStarRewardInfo>(this);
  // Remove before add keeps a single entry; without it, a second request would make each reply run
  // the handler twice.
  event.Remove(handler);
  event.Add(handler);
}

void ChapterService::onGetGungeonStarRewardInfo(const std::vector<pb::DungeonStarRewardInfo>& infos) {
  YARV_HOTFIX_VOID("ChapterService.onGetGungeonStarRewardInfo", this);
  // The cache is filled before the event, because the event itself carries no data and listeners
  // have to read the cache.
  Cache()->SetDungeonRewardsInfo(infos);
  Send(EEventKey::OnDungeonStarRewardInfoGot);
}

void ChapterService::requireDungeonStarReward(Values values) {
  YARV_HOTFIX_VOID("ChapterService.requireDungeonStarReward", this, values);
  const auto group = IntAt(values, 0, "ChapterService.requireDungeonStarReward");
  const auto type = group ? IntAt(values, 1, "ChapterService.requireDungeonStarReward") : std::nullopt;
  const auto star = type ? IntAt(values, 2, "ChapterService.requireDungeonStarReward") : std::nullopt;
  Client* client = star ? GameClient(kName) : nullptr;
  if (!client || !client->getDungeonStarReward(*group, *type, *star)) return;
  DungeonEvents(*client).StarRewardWait.once(
      [](int32_t result, int32_t dungeonType, int32_t groupID, int32_t stars, const std::vector<Reward>& rewards) {
        if (result != 0) {
          ErrorNotice(result);
          return;
        }
        // The reply names the type before the group, the reverse of the request above. The state
        // is updated first, so a listener that redraws on the event already sees the reward as
        // taken.
        Cache()->UpdateRewardGetState(dungeonType, groupID, stars);
        Send(EEventKey::OnDungeonStarRewadGot, {Value(int32_t{0}), Value::Boxed(rewards)});
        if (auto* box = Message::Instance()) box->ShowAwards(rewards);
      });
}

void ChapterService::getDungeonFirstRewards(Values values) {
  YARV_HOTFIX_VOID("ChapterService.getDungeonFirstRewards", this, values);
  const auto id = IntAt(values, 0, "ChapterService.getDungeonFirstRewards");
  Client* client = id ? GameClient(kName) : nullptr;
  if (!client || !client->getDungeonFirstRewards(*id)) return;
  DungeonEvents(*client).FirstRewardsWait.once(
      [](int32_t result, int32_t dungeonId, const std::vector<pb::RewardInfo>& infos) {
        // The event goes out for a refusal too, with whatever rewards the reply holds, and carries
        // no result code; the notice follows it.
        Send(EEventKey::OnGetDungeonFirstRewardsResult,
             {Value(dungeonId), Value::Boxed(UIComponents::ChangeRewardInfoToReward(infos))});
        if (result != 0) ErrorNotice(result);
      });
}

void ChapterService::onGetCardCombineInfo(Values values) {
  YARV_HOTFIX_VOID("ChapterService.onGetCardCombineInfo", this, values);
  const auto item = IntAt(values, 0, "ChapterService.onGetCardCombineInfo");
  Client* client = item ? GameClient(kName) : nullptr;
  if (!client || !client->getCardCombineInfo(*item)) return;
  HeroEvents(*client).CardCombineInfoWait.once(
      [](const CardCombine::Info&) { Send(EEventKey::OnGetCardCombineInfoResult); });
}

void ChapterService::onCardCombine(Values values) {
  YARV_HOTFIX_VOID("ChapterService.onCardCombine", this, values);
  const auto item = IntAt(values, 0, "ChapterService.onCardCombine");
  Client* client = item ? GameClient(kName) : nullptr;
  // A failed send ends here without an event, so OnCardCombineResult always stems from a server
  // reply.
  if (!client || !client->cardCombine(*item)) return;
  HeroEvents(*client).CardCombineWait.once([](int32_t result, int32_t cardId, int32_t quality, int32_t star) {
    // The result goes out first, whatever it is; a refusal's toast follows.
    Send(EEventKey::OnCardCombineResult, {Value(result), Value(cardId), Value(quality), Value(star)});
    if (result != 0) ErrorNotice(result);
  });
}

}  // namespace yarv::YarvGame
