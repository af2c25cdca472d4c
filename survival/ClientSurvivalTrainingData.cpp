/*
 * Holds the client's state of a survival training run (map cells, heroes, teams, bag, worn items,
 * states, score and rankings) and answers questions about it. Server replies are written straight
 * into this state, and many of the changes are then announced through EventCenter. Heroes flow one
 * way: m_OrgCardInfo holds the received data, SurvivalAllcards is rebuilt from it, and StTeamCards
 * is picked from that list by the slots in STTeamPosInfo, so the rebuild must come before the team
 * reset. Other modules reach the cache through function slots filled during static initialisation.
 * Pointers returned by the lookups point into the vectors and last only until those are changed.
 */
#include "survival/ClientSurvivalTrainingData.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "containers/EnumCenter.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "fight/ActorData.h"
#include "fight/FightActorLoad.h"
#include "fight/FightModeSlots.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "states/modes/MainCitySlots.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/DungeonTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/WaitConnectMgr.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/MaskTool.h"

namespace yarv::SurvivalTraining {

YARV_REGISTER_TYPE(ClientSurvivalTrainingData);

namespace pb = gorun::protobuf;

namespace {

constexpr std::string_view kLockPos = "debuff : lock pos";
constexpr std::string_view kSearchEventUI = "SurTrainingSearchEventUI";

// The initialiser exists for its side effect of filling the slots at start-up. Each lambda looks
// the cache up when it is called and captures nothing, so no pointer to the object is kept here.
[[maybe_unused]] const bool kClientSurvivalTrainingDataSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.SurvivalRequireRankData = [](int32_t type) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->RequireRankData(type);
  };
  slots.SurvivalRankRewardInfo = [](const pb::GSS2CGetSurvivalRankRewardInfo& info) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->SetRankRewardInfo(info);
  };
  slots.SurvivalRankData = [](const pb::GSS2CGetRankData& reply, int32_t type) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->UpdateByServerData(reply, type);
  };
  // True while m_NeedToShowFinish holds something; a missing cache counts as nothing to show.
  MainCitySlots::Get().SurvivalFinishToShow = [] {
    auto* cache = LiveInstance<ClientSurvivalTrainingData>();
    return cache && cache->m_NeedToShowFinish != nullptr;
  };
  auto& sources = TeamLocalData::TeamSources();
  // The card and position sources return the shared lists themselves, so a change made in place,
  // such as clear(), is seen by whoever still holds one.
  sources.cards[TeamType::STDungeonTeam] = [] { return ClientSurvivalTrainingData::Instance()->StTeamCards; };
  sources.cards[TeamType::STDungeonTeamPrepare] = [] { return ClientSurvivalTrainingData::Instance()->StTeamPrepareCards; };
  sources.pos[TeamType::STDungeonTeam] = [] { return ClientSurvivalTrainingData::Instance()->STTeamPosInfo; };
  sources.pos[TeamType::STDungeonTeamPrepare] = [] { return ClientSurvivalTrainingData::Instance()->STTeamPreparePosInfo; };
  sources.STChangePosIndex = [](int32_t cardIndex, int32_t pos) {
    ClientSurvivalTrainingData::Instance()->ChangePosIndex(cardIndex, pos);
  };
  sources.STChangePreparePosIndex = [](int32_t cardIndex, int32_t pos) {
    ClientSurvivalTrainingData::Instance()->ChangePreparePosIndex(cardIndex, pos);
  };
  sources.STResetTeamByPosInfo = [] { ClientSurvivalTrainingData::Instance()->ResetTeamByPosInfo(); };
  slots.SurvivalSetAttributeChange = [](int32_t type, int32_t value) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->SetAttributeChange(type, value);
  };
  // An item count of 0 is reported both for an absent item and for an absent cache.
  UIComponents::SurvivalItemNumSlot() = [](int32_t id) {
    auto* cache = LiveInstance<ClientSurvivalTrainingData>();
    return cache ? cache->GetItemNumInBag(id) : 0;
  };
  // What the cache keeps between runs belongs to one account.
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (auto* cache = LiveInstance<ClientSurvivalTrainingData>()) cache->ClearDataOfAccount();
  }));
  return true;
}();

// With no event centre the event is dropped silently; nothing is queued for later.
void Notify(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// An integer as the C# reader takes it: blanks around it and a leading '+' allowed.
std::optional<int32_t> ReadInt(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // Blank text is not a number and differs from 0, so callers can tell "no value" from a real
  // zero.
  if (text.empty()) return std::nullopt;
  int32_t v = 0;
  const auto r = InvariantFromCharsSigned(text.data(), text.data() + text.size(), v);
  // The whole trimmed text must be consumed: " 12 " gives 12, while "12x" gives nullopt rather
  // than 12.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// Keeps empty parts and returns at least one part: "" gives one empty string and "a;" gives "a"
// and "". Callers depend on this when they index parts[0] or compare the number of parts.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// Used to build the mask key, so RequireRankData and UpdateByServerData must both go through it to
// name the same mask.
std::string RankTypeName(int32_t type) {
  return EnumTraits<EnumCenter::RankType>::ToText(static_cast<EnumCenter::RankType>(type));
}

// False while there is no state machine or no current state. SetAttributeChange uses this to
// decide whether reward tips are held back.
bool InSurvivalBattle() {
  const auto& fsm = YarvFsm::GameRunFsm();
  return fsm && fsm->CurrentState() &&
         fsm->CurrentState()->EnumType() ==
             GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainGameState);
}

template <class List, class M>
void ReplaceOrRemove(List& list, const M& state, bool isAdd) {
  // Entries are matched by index(), not by id(), so two states with the same id can stand side by
  // side in the list.
  auto it = std::find_if(list.begin(), list.end(), [&](const M& s) { return s.index() == state.index(); });
  if (it != list.end()) {
    // An add for an index already present overwrites it in place and keeps its position; a removal
    // for an unknown index does nothing.
    if (isAdd) *it = state;
    else list.erase(it);
  } else if (isAdd) {
    list.push_back(state);
  }
}

template <class List, class M>
void Replace(List& list, const M& state) {
  // Updates an existing entry only; a state whose index is not in the list is ignored rather than
  // added.
  auto it = std::find_if(list.begin(), list.end(), [&](const M& s) { return s.index() == state.index(); });
  if (it != list.end()) *it = state;
}

// Step 2 of the battle-team move, shared by the prepare team: h onto every entry at p, the hero
// there going where h stood. False when an entry at p holds a locked hero (checked by `locked`).
template <class Locked>
bool MoveOnto(ClientSurvivalTrainingData::PosList& slots, int32_t h, int32_t p, bool& found, Locked locked) {
  // Example with slots 0:11, 1:12 and h=11, p=1: hero 12 is written to slot 0, then 11 to slot 1.
  // If h stands in no slot, it simply takes the place and the previous hero leaves the team. With
  // no entry at p the result is still true but found stays false, so callers must look at both.
  for (auto& entry : slots) {
    if (entry.pos != p) continue;
    // Tested before anything is written for this entry, so a refusal leaves its two heroes where
    // they were.
    if (locked(entry.index)) return false;
    found = true;
    const int32_t o = entry.index;
    // The old place of h has to be found before entry.index is overwritten; afterwards the search
    // could stop at the entry itself and h would stand in two slots.
    for (auto& other : slots)
      if (other.index == h) {
        other.index = o;
        break;
      }
    entry.index = h;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------- STRankData

void STRankData::UpdateByServerData(const pb::RanksInfoGroup& info) {
  YARV_HOTFIX_VOID("STRankData.UpdateByServerData", this);
  // The first two groupinfos values are the lowest and highest level of the group; a value that
  // was not sent counts as 0.
  startLevel = info.groupinfos_size() > 0 ? info.groupinfos(0) : 0;
  endLevel = info.groupinfos_size() > 1 ? info.groupinfos(1) : 0;
  group = info;
  // Time of receipt by the local clock in seconds, not a time taken from the reply.
  RecivedDataTime = static_cast<double>(std::time(nullptr));
}

const google::protobuf::RepeatedPtrField<pb::RankInfo>& STRankData::RankInfo() const {
  YARV_HOTFIX_AS(const google::protobuf::RepeatedPtrField<pb::RankInfo>&, "STRankData.RankInfo", this);
  // The reference points into this object's group, so it must not be kept across the next ranking
  // reply, which clears the lists that hold these entries.
  return group.rankinfos();
}

bool STRankData::IsSelfRank(int32_t selfEnterLevel) const {
  YARV_HOTFIX("STRankData.IsSelfRank", this, selfEnterLevel);
  // Both ends belong to the group: with 10 and 20, levels 10 and 20 match and 21 does not.
  return startLevel <= selfEnterLevel && selfEnterLevel <= endLevel;
}

std::string STRankData::LevelZone() const {
  YARV_HOTFIX("STRankData.LevelZone", this);
  return Format("{0}-{1}", startLevel, endLevel);
}

// ------------------------------------------------------------------------------------- general

namespace {
// The battle set-up in fight/ resets a run card's power through this slot.
[[maybe_unused]] const bool kResetPowerSlotFilled = [] {
  // The instance is fetched at the time of the call, so filling the slot at start-up does not need
  // the cache to exist yet.
  FightModeSlots::SurvivalResetCardPower() = [](int32_t index) { ClientSurvivalTrainingData::Instance()->OnResetCardCurPower(index); };
  return true;
}();
}  // namespace

std::function<void(UIBase*, DataBase::events::Row, int32_t)>& ClientSurvivalTrainingData::SearchEventSetData() {
  // A function-local static is built on first use, so another module can fill the slot during its
  // own static initialisation whatever the order. OnSTEnterEvent reads it once the panel has
  // arrived.
  static std::function<void(UIBase*, DataBase::events::Row, int32_t)> slot;
  return slot;
}

void ClientSurvivalTrainingData::Initialize() { YARV_HOTFIX_VOID("ClientSurvivalTrainingData.Initialize", this); }

const pb::S_CardInfoForBattle* ClientSurvivalTrainingData::Hero(int32_t index) const {
  // Linear search by the run index, which is not the card id. The pointer goes stale as soon as
  // SetSurvivalCards or OnAddCard changes the vector.
  for (const auto& c : m_OrgCardInfo)
    if (c.index() == index) return &c;
  return nullptr;
}

pb::S_CardInfoForBattle* ClientSurvivalTrainingData::Hero(int32_t index) {
  for (auto& c : m_OrgCardInfo)
    if (c.index() == index) return &c;
  return nullptr;
}

DataBase::outbattlestate::Row ClientSurvivalTrainingData::StateRow(int32_t id) {
  // Null when the table is not available or has no such row; callers skip that state and carry on.
  DataBase::outbattlestate* table = DataBase::outbattlestate::Instance();
  return table ? table->GetDataOrNone(id) : nullptr;
}

// -------------------------------------------------------------------------------- grid, events

pb::S_MapGridInfo* ClientSurvivalTrainingData::GetGridInfoByID(int32_t id) {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetGridInfoByID", this, id);
  // Cells are found by id rather than by position in the vector, so CurMapGridInfo may be in any
  // order or incomplete. Null means no such cell.
  for (auto& cell : CurMapGridInfo)
    if (cell.id() == id) return &cell;
  return nullptr;
}

std::vector<pb::S_MapGridInfo> ClientSurvivalTrainingData::GetAllOpenedGrid() const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetAllOpenedGrid", this);
  // Returns copies, so later changes to the map do not show in the result, and edits to the result
  // do not reach the map.
  std::vector<pb::S_MapGridInfo> opened;
  for (const auto& cell : CurMapGridInfo)
    if (cell.opened()) opened.push_back(cell);
  return opened;
}

void ClientSurvivalTrainingData::OnMoveToGrid(int32_t index) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnMoveToGrid", this, index);
  // Without a map the move is ignored altogether: CurPos stays as it was and no event goes out.
  if (CurMapGridInfo.empty()) return;
  CurPos = index;
  // Only the opened flag depends on the cell being found; CurPos and the event are updated for an
  // unknown index too.
  if (auto* cell = GetGridInfoByID(index)) cell->set_opened(true);
  Notify(EEventKey::SurvivalMove, {Value(index)});
}

void ClientSurvivalTrainingData::SetAroundGridShowState(int32_t index) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetAroundGridShowState", this, index);
  // Cells are numbered row by row. With a width of 5, index 7 is x=2, y=1, and its upper left
  // neighbour is 1 + 5*0 = 1.
  const int32_t x = index % MapCellNumX, y = index / MapCellNumX;
  for (int32_t dx = -1; dx <= 1; ++dx) {
    // Without the column check a cell on the edge would wrap round: at width 5, index 5 would open
    // index 4 at the far end of the row above.
    if (x + dx < 0 || x + dx >= MapCellNumX) continue;
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if (y + dy < 0 || y + dy >= MapCellNumY) continue;
      // The offset 0,0 is included, so the centre cell is opened as well; ids with no cell are
      // passed over.
      if (auto* cell = GetGridInfoByID(x + dx + MapCellNumX * (y + dy))) cell->set_opened(true);
    }
  }
}

void ClientSurvivalTrainingData::OnSelectEvent(const pb::SurvivalS2CSelectEvent& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnSelectEvent", this);
  auto* cell = GetGridInfoByID(info.grid_id());
  if (!cell) return;
  // The status is taken over in any case, but the current event changes only if the chosen event
  // has a table row. An id of 0 or less therefore leaves the old current event in place.
  cell->set_status(info.status());
  if (auto row = GetEventBaseInfoByID(info.select_event_id())) cell->set_cur_event_id(row->id);
}

void ClientSurvivalTrainingData::OnChangeGridStatus(const pb::S_MapGridInfo& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnChangeGridStatus", this);
  auto* cell = GetGridInfoByID(info.id());
  if (!cell) return;
  // Copies these four fields into the existing cell and leaves its other fields alone; a cell that
  // is not on the map is not added.
  cell->set_status(info.status());
  cell->set_event_id(info.event_id());
  cell->set_cur_event_id(info.cur_event_id());
  cell->set_opened(info.opened());
}

DataBase::events::Row ClientSurvivalTrainingData::GetEventBaseInfoByID(int32_t id) {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetEventBaseInfoByID", this, id);
  // Ids of 0 and below count as "no event" and never reach the table.
  if (id <= 0) return nullptr;
  return DataBase::events::Instance()->GetData(id);
}

std::string ClientSurvivalTrainingData::GetEventIconByEventId(int32_t id) {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetEventIconByEventId", this, id);
  auto row = GetEventBaseInfoByID(id);
  // An event without a row gets the fixed fallback icon, whereas the title icon below falls back
  // to an empty string.
  return row ? row->ShowIcon : std::string(SpecailMarkIcon);
}

std::string ClientSurvivalTrainingData::GetEventTitleIconByEventId(int32_t id) {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetEventTitleIconByEventId", this, id);
  auto row = GetEventBaseInfoByID(id);
  return row ? row->ShowTitleIcon : std::string();
}

std::optional<int32_t> ClientSurvivalTrainingData::PraseToCheck(const std::string& text) {
  YARV_HOTFIX_AS(std::optional<int32_t>, "ClientSurvivalTrainingData.PraseToCheck", text);
  // Adds up the numbers between the bars in 64 bits: "-5|3" gives -2. Pieces that are not numbers
  // add nothing, so empty text gives 0.
  int64_t total = 0;
  for (const auto& piece : Split(text, '|')) {
    // A comma means the text holds pairs rather than plain amounts, so no total exists.
    // CheckEventEnableToDeal treats nullopt as nothing to pay.
    if (piece.find(',') != std::string::npos) return std::nullopt;
    if (auto v = ReadInt(piece)) total += *v;
  }
  // Clamping keeps a sum beyond the 32-bit range at its limit, so its sign, which tells a cost
  // from a gain, is preserved.
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

bool ClientSurvivalTrainingData::PraseAndCheckRelics(const std::string& text) {
  YARV_HOTFIX("ClientSurvivalTrainingData.PraseAndCheckRelics", this, text);
  // Each piece is "id,count" and a negative count is a price. "7,-2|9" asks for two unworn items
  // of id 7 and tests nothing for 9. Empty text splits into one piece without a comma, so it
  // passes.
  for (const auto& piece : Split(text, '|')) {
    const auto parts = Split(piece, ',');
    if (parts.size() > 2) return false;
    if (parts.size() < 2) continue;  // an id alone: no count to test
    const auto id = ReadInt(parts[0]);
    const auto count = ReadInt(parts[1]);
    // Pieces that cannot be read, and counts of 0 or more, demand nothing from the bag.
    if (!id || !count || *count >= 0) continue;
    int64_t owned = 0;
    // All bag entries with this id are added together, but those currently worn are left out
    // because they cannot be used to pay.
    for (const auto& item : m_lisBagInfos)
      if (item->ID == *id && !CheckIsOnEquip(item->Index)) owned += item->Num;
    if (owned < -static_cast<int64_t>(*count)) return false;
  }
  return true;
}

// An event can be taken when each of its three amount fields is covered and the relic price can be
// paid; an unknown event cannot be taken.
bool ClientSurvivalTrainingData::CheckEventEnableToDeal(int32_t id) {
  YARV_HOTFIX("ClientSurvivalTrainingData.CheckEventEnableToDeal", this, id);
  auto row = GetEventBaseInfoByID(id);
  if (!row) return false;
  // Pairs each cost text with its resource type; 24 and 25 are the types that OnModifyResource
  // stores as Supplies and Willpower.
  const std::pair<const std::string*, int32_t> costs[] = {
      {&row->changeDimons, 1}, {&row->changeSupplies, 24}, {&row->changeWill, 25}};
  for (const auto& [text, resource] : costs) {
    const auto total = PraseToCheck(*text);
    // Only a negative total is a cost: -5 needs at least 5 in stock. Widening before the negation
    // matters because the smallest 32-bit value has no positive counterpart in 32 bits.
    if (total && *total < 0 && UIComponents::GetPlayerMaterialNum(resource, false) < -static_cast<int64_t>(*total))
      return false;
  }
  return PraseAndCheckRelics(row->changeRelics);
}

void ClientSurvivalTrainingData::OnSTEnterEvent(const pb::SurvivalS2CEnterEvent& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnSTEnterEvent", this);
  // Closed before any check, so the waiting popup also goes away when the server refuses or the
  // event is unknown.
  WaitConnectMgr::WaitConnectMgr::HidePop();
  if (info.result() != 0) return;
  auto row = GetEventBaseInfoByID(info.event_id());
  if (!row) {
    LogUtils::LogError(std::string("肯定是哪里出了问题22！！event_id =") + std::to_string(info.event_id()));
    return;
  }
  // Reward events open no panel here; the chest of the current cell is requested instead, and
  // nothing is requested without a manager.
  if (row->type == static_cast<int32_t>(STEventType::EE_REWARD)) {
    if (auto* manager = SurvivalTrainingManager::Instance()) manager->RequirGetChestReward(CurPos);
    return;
  }
  auto* ui = UIManager::Instance();
  if (!ui) return;
  // The panel arrives later and CurPos may have moved on by then, so the position is copied now
  // and captured together with the row.
  const int32_t pos = CurPos;
  ui->GetAsync(std::string(kSearchEventUI), [row, pos](UIBase* panel) {
    SessionSlots::Run(SearchEventSetData(), "SurTrainingSearchEventUI.SetData", panel, row, pos);
  });
}

// Finds the monster groups of the DAFightArea actions in a dungeon script.
// "DAFightArea(1,2,3,501,4,502);" gives groups 501 and 502: the first two parameters are passed
// over, then the second value of each following pair is the group id.
std::vector<std::shared_ptr<GorunData>> ClientSurvivalTrainingData::ParseDungeonScriptMonsterInfo(const std::string& script) {
  YARV_HOTFIX("ClientSurvivalTrainingData.ParseDungeonScriptMonsterInfo", this, script);
  std::vector<std::shared_ptr<GorunData>> groups;
  if (script.empty()) {
    LogUtils::LogError("DungeonActionScript is NULL!");
    return groups;
  }
  // Blanks, quotes and closing brackets are removed first, so an action can be cut at its opening
  // bracket and its last parameter is left as a bare number.
  std::string text;
  for (char c : script)
    if (c != ' ' && c != '"' && c != ')' && c != '\t' && c != '\r' && c != '\n') text += c;
  // Declared outside both loops, so one counter serves all groups of the script instead of
  // starting again for each action.
  int32_t counter = 0;
  for (const auto& action : Split(text, ';')) {
    const size_t open = action.find('(');
    const std::string name = action.substr(0, open);
    // Also skips the empty piece that follows a final semicolon.
    if (name != "DAFightArea") continue;
    const auto params = Split(open == std::string::npos ? std::string() : action.substr(open + 1), ',');
    // A faulty action is logged and skipped, and the following ones are still read. Without an
    // opening bracket the parameter text is empty, which Split returns as a single empty part.
    if (open == std::string::npos || params.size() < 2) {
      LogUtils::LogErrorFormat("Parse dungeon script failed at actionName {0}: param num error.", name);
      continue;
    }
    // Testing j + 1 ensures that the second value of the pair exists; a lone parameter at the end
    // is ignored.
    for (size_t j = 2; j + 1 < params.size(); j += 2) {
      auto id = ReadInt(params[j + 1]);
      // An unreadable id is logged and the lookup goes ahead with 0; a null result is not added to
      // the list.
      if (!id) LogUtils::LogError("monsterGroupID Value is Error!");
      if (auto gorun = LoadActorData::GetGorunDataListByMonsterGroup(id.value_or(0), counter))
        groups.push_back(std::move(gorun));
    }
  }
  return groups;
}

std::string ClientSurvivalTrainingData::GetEventDungeonBossIcon(int32_t dungeonID) {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetEventDungeonBossIcon", this, dungeonID);
  DataBase::stdungeons::Row row;
  // A lookup that throws is treated like a missing row, so the caller gets an empty path and a log
  // entry instead of an exception.
  try {
    row = DataBase::stdungeons::Instance()->GetData(dungeonID);
  } catch (const std::exception&) {
    row = nullptr;
  }
  if (!row) {
    LogUtils::LogError("ST----------------------GetEventDungeonBossIcon  dungeonID = " + std::to_string(dungeonID));
    return {};
  }
  const auto groups = ParseDungeonScriptMonsterInfo(row->ActionScripts);
  if (groups.empty()) return {};
  // The first group parsed from the script decides the picture, and its GroupID serves as the card
  // id.
  auto card = DataBase::cards::Instance()->GetData(groups.front()->GroupID);
  return card ? "cardHalf/" + card->ModelPath : std::string();
}

std::vector<DataBase::leader::Row> ClientSurvivalTrainingData::GetLeadersList() {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetLeadersList", this);
  return DataBase::leader::Instance()->GetAllData();
}

// ------------------------------------------------------------------------------------- heroes

void ClientSurvivalTrainingData::RebuildAllCards() {
  // The list object is reused and refilled in place, so existing holders see the new content. The
  // Card objects inside are new each time, and StTeamCards keeps its earlier ones until
  // ResetTeamByPosInfo runs. Cards that IsGorun accepts stay in m_OrgCardInfo but out of this
  // list.
  if (!SurvivalAllcards) SurvivalAllcards = std::make_shared<CardList>();
  SurvivalAllcards->clear();
  for (const auto& info : m_OrgCardInfo)
    if (!ClientCardsData::IsGorun(info.id())) SurvivalAllcards->push_back(std::make_shared<Card>(info));
}

void ClientSurvivalTrainingData::SetSurvivalCards(const std::vector<pb::S_CardInfoForBattle>& cards) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetSurvivalCards", this);
  m_OrgCardInfo = cards;
  RebuildAllCards();
  // Must follow the rebuild, since the team is picked from SurvivalAllcards. This also completes a
  // team whose positions arrived before the heroes did.
  ResetTeamByPosInfo();
  Notify(EEventKey::SurvivalTrainRefreshFC);
}

void ClientSurvivalTrainingData::OnAddCard(const pb::S_CardInfoForBattle& card) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnAddCard", this);
  auto it = std::find_if(m_OrgCardInfo.begin(), m_OrgCardInfo.end(),
                         [&](const pb::S_CardInfoForBattle& c) { return c.index() == card.index(); });
  // A card with the same index is replaced, not duplicated; the new version goes to the end of the
  // list.
  if (it != m_OrgCardInfo.end()) m_OrgCardInfo.erase(it);
  m_OrgCardInfo.push_back(card);
  RebuildAllCards();
}

int32_t ClientSurvivalTrainingData::GetCurLifeByIndex(int32_t index) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetCurLifeByIndex", this, index);
  const auto* h = Hero(index);
  // An unknown hero has 0 life, which IsCardDead in turn reads as dead.
  return h ? h->cur_life() : 0;
}

int32_t ClientSurvivalTrainingData::GetMaxLifeByIndex(int32_t index) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetMaxLifeByIndex", this, index);
  const auto* h = Hero(index);
  return h ? h->life() : 0;
}

int32_t ClientSurvivalTrainingData::GetCurPowerByIndex(int32_t index) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetCurPowerByIndex", this, index);
  const auto* h = Hero(index);
  // The hero's current power is kept in base_power, the field that the charge and reset methods
  // write.
  return h ? h->base_power() : 0;
}

bool ClientSurvivalTrainingData::IsCardDead(int32_t index) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.IsCardDead", this, index);
  return GetCurLifeByIndex(index) < 1;
}

void ClientSurvivalTrainingData::OnChnageCardCurLife(int32_t index, int32_t value) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnChnageCardCurLife", this, index, value);
  if (auto* h = Hero(index)) h->set_cur_life(value);
}

void ClientSurvivalTrainingData::OnChnageCardCurPower(int32_t index, int32_t value) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnChnageCardCurPower", this, index, value);
  if (auto* h = Hero(index)) h->set_base_power(value);
}

void ClientSurvivalTrainingData::OnModifyCards(const pb::SurvivalS2CModifyCard& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnModifyCards", this);
  // The message carries the new life itself, not a difference, so applying it twice does no harm.
  OnChnageCardCurLife(info.index(), info.abs_value());
}

void ClientSurvivalTrainingData::OnResetCardCurPower(int32_t index) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnResetCardCurPower", this, index);
  auto* h = Hero(index);
  if (!h) return;
  // Puts back the BasePower of the card table; without a row the present power is kept.
  if (auto row = DataBase::cards::Instance()->GetData(h->id())) h->set_base_power(row->BasePower);
}

void ClientSurvivalTrainingData::StCardsOpRet(STCardOpType type, const std::vector<int32_t>& indexs) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.StCardsOpRet", this, type);
  // Unknown indexes are passed over so that the rest of the list is still handled. Recover and
  // cure both fill life up to its maximum, charge sets power to 100, and other operations change
  // nothing here.
  for (int32_t index : indexs) {
    auto* h = Hero(index);
    if (!h) continue;
    switch (type) {
      case STCardOpType::ECOT_RECOVER:
      case STCardOpType::ECOT_CURE: h->set_cur_life(h->life()); break;
      case STCardOpType::ECOT_CHARGE: h->set_base_power(100); break;
      default: break;
    }
  }
}

int32_t ClientSurvivalTrainingData::TotalFC() const {
  YARV_HOTFIX("ClientSurvivalTrainingData.TotalFC", this);
  int32_t total = 0;
  // Uses the received hero data and leaves out the dead, so the total falls when a hero dies.
  // GetTeamPower instead adds the values stored in the cards, living or not.
  for (const auto& card : *StTeamCards)
    if (const auto* h = Hero(card->Index); h && h->cur_life() > 0) total += h->battle_point();
  return total;
}

int32_t ClientSurvivalTrainingData::GetTeamPower() const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetTeamPower", this);
  int32_t total = 0;
  for (const auto& card : *StTeamCards) total += card->BattlePoint;
  return total;
}

// -------------------------------------------------------------------------------------- teams

void ClientSurvivalTrainingData::SetPosTeam(const std::vector<int32_t>& indexs) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetPosTeam", this);
  STTeamPosInfo->clear();
  // The place in the list becomes the position: 31, 0, 45 gives 0:31, 1:0 and 2:45. Empty places
  // are kept as entries so that a hero can be moved onto them later.
  for (size_t i = 0; i < indexs.size(); ++i) STTeamPosInfo->emplace_back(static_cast<int32_t>(i), indexs[i]);
  // If no heroes have arrived yet, only the positions are stored; SetSurvivalCards builds the team
  // afterwards.
  if (SurvivalAllcards) ResetTeamByPosInfo();
}

void ClientSurvivalTrainingData::ResetTeamByPosInfo() {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ResetTeamByPosInfo", this);
  // Cleared before the check below, so a missing hero list leaves an empty team rather than an
  // outdated one.
  StTeamCards->clear();
  if (!SurvivalAllcards) return;
  for (const auto& slot : *STTeamPosInfo) {
    // Cards are added in slot order and empty or unknown slots are skipped. A card's place in
    // StTeamCards is therefore not its formation position.
    auto it = std::find_if(SurvivalAllcards->begin(), SurvivalAllcards->end(),
                           [&](const std::shared_ptr<Card>& c) { return c->Index == slot.index; });
    if (it != SurvivalAllcards->end()) StTeamCards->push_back(*it);
  }
}

bool ClientSurvivalTrainingData::CheckBattleTeam() {
  YARV_HOTFIX("ClientSurvivalTrainingData.CheckBattleTeam", this);
  if (StTeamCards->empty()) return false;
  int32_t living = 0;
  // The dead are collected first and removed afterwards, because erasing from StTeamCards inside
  // the loop over it would invalidate the iteration.
  std::vector<int32_t> dead;
  for (const auto& card : *StTeamCards) {
    if (IsCardDead(card->Index)) dead.push_back(card->ID);
    else ++living;
  }
  for (int32_t id : dead) {
    auto it = std::find_if(StTeamCards->begin(), StTeamCards->end(),
                           [&](const std::shared_ptr<Card>& c) { return c->ID == id; });
    if (it == StTeamCards->end()) continue;
    const int32_t index = (*it)->Index;
    StTeamCards->erase(it);
    for (auto& slot : *STTeamPosInfo)
      if (slot.index == index) {
        // The slot stays with index 0, so the position is free but still exists for
        // ChangePosIndex, and the next team reset will not bring the dead hero back.
        slot.index = 0;
        break;
      }
  }
  // False when nobody is left alive; the dead have been taken out of the team by then.
  return living > 0;
}

void ClientSurvivalTrainingData::ChangePosIndex(int32_t cardIndex, int32_t formationpos) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ChangePosIndex", this, cardIndex, formationpos);
  auto lockPos = [] {
    if (auto* box = Message::Instance()) box->sendNotice(std::string(kLockPos));
  };
  // The Bloodlust state pins a hero in both directions: here it may not move, and the check handed
  // to MoveOnto stops others from pushing it away.
  if (IsDebuff(cardIndex, DebuffState::Bloodlust)) {
    lockPos();
    return;
  }
  bool found = false;
  if (!MoveOnto(*STTeamPosInfo, cardIndex, formationpos, found,
                [this](int32_t index) { return IsDebuff(index, DebuffState::Bloodlust); })) {
    lockPos();
    return;
  }
  ResetTeamByPosInfo();
  // The events go out only if the target position exists; the team cards have been rebuilt either
  // way.
  if (!found) return;
  Notify(EEventKey::OnTeamSlotInfoGot);
  Notify(EEventKey::SurvivalTrainRefreshEventUI);
}

void ClientSurvivalTrainingData::ChangePreparePosIndex(int32_t cardIndex, int32_t formationpos) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ChangePreparePosIndex", this, cardIndex, formationpos);
  auto& slots = *STTeamPreparePosInfo;
  // On first use the slots are created empty, with -1 as the mark for no hero, so that MoveOnto
  // has entries to work on.
  if (slots.empty())
    for (int32_t i = 0; i < kPrepareSlots; ++i) slots.emplace_back(i, -1);
  // No state locks heroes while preparing, so the lock test passed to MoveOnto always answers no
  // and its result can be ignored.
  bool found = false;
  (void)MoveOnto(slots, cardIndex, formationpos, found, [](int32_t) { return false; });
  StTeamPrepareCards->clear();
  std::string text;
  const auto& roster = ClientCardsData::Instance()->GetRoleCards();
  // Rebuilds the card list and the saved text in one pass. The text holds card ids, not indexes,
  // and has one item per slot, so an empty place keeps its position: "101;-1;-1;" for a hero in
  // the first of three slots.
  for (const auto& slot : slots) {
    auto it = std::find_if(roster.begin(), roster.end(), [&](const auto& c) { return c && c->Index == slot.index; });
    if (it != roster.end()) {
      StTeamPrepareCards->push_back(*it);
      text += std::to_string((*it)->ID) + ";";
    } else {
      text += "-1;";
    }
  }
  // An unknown position is logged, and nothing is saved or announced.
  if (!found) {
    LogUtils::LogError("ClientSurvivalTrainingData", Format("ChangePreparePosIndex: no prepare slot {0}", formationpos));
    return;
  }
  // Stored under a key made from the player's UUID, so each account keeps its own prepared team on
  // the device.
  engine::Engine::Current().Prefs().SetString(TeamLocalData::PrepareKey(ClientPlayerData::Instance()->PlayerUUID()),
                                              text);
  Notify(EEventKey::OnTeamSlotInfoGot);
  Notify(EEventKey::ChangeSurvivalTeamOnReadyScene);
}

// ---------------------------------------------------------------------------- bag, equipment

void ClientSurvivalTrainingData::SetBagData(const std::vector<pb::S_ItemInfo>& items) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetBagData", this);
  // The received list replaces the whole bag; fresh Item objects are made, so pointers handed out
  // earlier no longer belong to it.
  m_lisBagInfos.clear();
  for (const auto& info : items) m_lisBagInfos.push_back(std::make_shared<Item>(info));
  Notify(EEventKey::SurvivalTrainBagEquipSuc);
}

ClientSurvivalTrainingData::ItemList ClientSurvivalTrainingData::GetListBagInfos(const std::vector<Item::Type>& types) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetListBagInfos", this);
  ItemList list;
  // Keeps bag order whatever the order of types, and shares the items instead of copying them. An
  // empty list of types selects nothing.
  for (const auto& item : m_lisBagInfos)
    if (std::find(types.begin(), types.end(), item->ItemType) != types.end()) list.push_back(item);
  return list;
}

std::shared_ptr<Item> ClientSurvivalTrainingData::GetItemByIndex(int32_t index) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetItemByIndex", this, index);
  for (const auto& item : m_lisBagInfos)
    if (item->Index == index) return item;
  return nullptr;
}

bool ClientSurvivalTrainingData::CheckIsOnEquip(int32_t index) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.CheckIsOnEquip", this, index);
  // The argument is the index of the bag entry, not the item id, so of two items of the same kind
  // only the worn one matches.
  return std::any_of(CurEquipInfo.begin(), CurEquipInfo.end(),
                     [&](const pb::S_EquipInfo& e) { return e.item_index() == index; });
}

int32_t ClientSurvivalTrainingData::GetFreeEquipSlot() const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetFreeEquipSlot", this);
  // Returns the lowest free slot, or -1 when all are taken. An entry whose item_index is below 1
  // is an emptied slot and counts as free: if slot 0 holds item 8 and slot 1 holds 0, the answer
  // is 1.
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    const bool taken = std::any_of(CurEquipInfo.begin(), CurEquipInfo.end(), [&](const pb::S_EquipInfo& e) {
      return e.pos() == slot && e.item_index() >= 1;
    });
    if (!taken) return slot;
  }
  return -1;
}

void ClientSurvivalTrainingData::OnEquipItemSuc(const pb::SurvivalS2CEquip& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnEquipItemSuc", this);
  // At most one entry per position is created here: a known position gets the new item index,
  // otherwise an entry is appended. An index of 0 leaves an entry that GetFreeEquipSlot reads as
  // free.
  for (auto& e : CurEquipInfo)
    if (e.pos() == info.pos()) {
      e.set_item_index(info.index());
      return;
    }
  pb::S_EquipInfo e;
  e.set_pos(info.pos());
  e.set_item_index(info.index());
  CurEquipInfo.push_back(e);
}

void ClientSurvivalTrainingData::OnModifyItem(const pb::SurvivalS2CModifyItem& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnModifyItem", this);
  auto it = std::find_if(m_lisBagInfos.begin(), m_lisBagInfos.end(),
                         [&](const std::shared_ptr<Item>& i) { return i->Index == info.index(); });
  if (it == m_lisBagInfos.end()) return;
  (*it)->Num = info.abs_value();
  // The count received is the new total, not a difference. The entry is removed and the refresh
  // event sent only when it drops to 0 or below.
  if ((*it)->Num > 0) return;
  m_lisBagInfos.erase(it);
  Notify(EEventKey::SurvivalTrainItemRefresh);
}

void ClientSurvivalTrainingData::OnAddItem(const pb::S_ItemInfo& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnAddItem", this);
  auto it = std::find_if(m_lisBagInfos.begin(), m_lisBagInfos.end(),
                         [&](const std::shared_ptr<Item>& i) { return i->Index == info.index(); });
  // An entry with the same index is replaced, so an index never appears twice through this path;
  // the new entry goes to the end.
  if (it != m_lisBagInfos.end()) m_lisBagInfos.erase(it);
  m_lisBagInfos.push_back(std::make_shared<Item>(info));
  CheckItemInUnlockList(info.id());
}

void ClientSurvivalTrainingData::CheckItemInUnlockList(int32_t id) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.CheckItemInUnlockList", this, id);
  // The check keeps each id in the list once, however often the item is picked up.
  if (!IsItemOpenInAtlas(id)) m_UnlockItems.push_back(id);
}

bool ClientSurvivalTrainingData::IsItemOpenInAtlas(int32_t id) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.IsItemOpenInAtlas", this, id);
  return std::find(m_UnlockItems.begin(), m_UnlockItems.end(), id) != m_UnlockItems.end();
}

int32_t ClientSurvivalTrainingData::GetItemNumInBag(int32_t id) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetItemNumInBag", this, id);
  for (const auto& item : m_lisBagInfos) {
    // The first entry with this id decides the answer; unlike PraseAndCheckRelics, counts are not
    // added over several entries.
    if (item->ID != id) continue;
    // A special equip that has been advanced, upgraded above level 1 or given experience counts as
    // 0, so it is not offered as a plain, countable item.
    if (item->ItemType == Item::Type::IMT_SpecialEquip &&
        (item->AdvanceLevel > 0 || item->UpgradeLevel > 1 || item->Exp > 0))
      return 0;
    return item->Num;
  }
  return 0;
}

// ------------------------------------------------------------------ resources, buffs, states

void ClientSurvivalTrainingData::OnModifyResource(const pb::SurvivalS2CModifyResource& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnModifyResource", this);
  const int32_t type = info.type();
  // Types 24, 25 and 26 are stored in the player data as Supplies, Willpower and WillpowerMax;
  // 1008 is the score of this run. For other types only the event is sent.
  if (type == 24 || type == 25 || type == 26) {
    if (auto player = ClientPlayerData::Instance()->PlayerData()) {
      (type == 24 ? player->Supplies : type == 25 ? player->Willpower : player->WillpowerMax) = info.abs_value();
      player->AddPlayerInfoData(type, info.abs_value());
    }
    // The stored figure is abs_value, the new total, while the tip receives value, so the two
    // fields must not be swapped.
    SetAttributeChange(type, info.value());
  } else if (type == 1008) {
    Score = info.abs_value();
  }
  Notify(EEventKey::OnPlayerDataGot);
}

void ClientSurvivalTrainingData::SetAttributeChange(int32_t attributeType, int32_t value) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetAttributeChange", this, attributeType, value);
  // During a battle the change is put aside, and OnCheckSaveAttriChangeShow shows it later. Each
  // change is kept as a separate reward, in order of arrival.
  if (InSurvivalBattle()) {
    m_SaveReward.emplace_back(attributeType, value);
    return;
  }
  auto* manager = LiveInstance<SurvivalTrainingManager>();
  // Outside a battle the tip appears only when a manager exists and IsLogined is set; otherwise it
  // is dropped, not saved.
  if (manager && manager->IsLogined) UIComponents::ShowTipsRewards(std::vector<Reward>{Reward(attributeType, value)});
}

void ClientSurvivalTrainingData::OnCheckSaveAttriChangeShow() {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnCheckSaveAttriChangeShow", this);
  if (InSurvivalBattle() || m_SaveReward.empty()) return;
  // The list is emptied before the tips are shown, so the same rewards cannot appear a second
  // time.
  const auto rewards = std::exchange(m_SaveReward, {});
  UIComponents::ShowTipsRewards(rewards);
}

void ClientSurvivalTrainingData::OnChangeBuffs(const pb::S_State& state, bool isAdd) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnChangeBuffs", this, isAdd);
  // Buffs are matched by index: adding a known one updates it, and removing needs only the index
  // to agree. The event is sent even if nothing changed.
  ReplaceOrRemove(CurBuffs, state, isAdd);
  Notify(EEventKey::SurvivalTrainRefreshBuffs);
}

void ClientSurvivalTrainingData::ModifyState(const pb::S_State& state) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ModifyState", this);
  Replace(CurBuffs, state);
  Notify(EEventKey::SurvivalTrainRefreshBuffs);
}

void ClientSurvivalTrainingData::OnChangeOutBattleBuffs(const pb::S_OutBattleState& state, bool isAdd) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.OnChangeOutBattleBuffs", this, isAdd);
  ReplaceOrRemove(CurOutBattleStates, state, isAdd);
  Notify(EEventKey::SurvivalTrainRefreshBuffs);
}

void ClientSurvivalTrainingData::ModifyOutBattleState(const pb::S_OutBattleState& state) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ModifyOutBattleState", this);
  Replace(CurOutBattleStates, state);
  Notify(EEventKey::SurvivalTrainRefreshBuffs);
}

std::vector<DataBase::outbattlestate::Row> ClientSurvivalTrainingData::GetDebuffList(int32_t index) {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetDebuffList", this, index);
  std::vector<DataBase::outbattlestate::Row> rows;
  for (const auto& s : CurOutBattleStates)
    if (s.targetindex() == index)
      if (auto row = StateRow(s.id())) rows.push_back(std::move(row));
  return rows;
}

int32_t ClientSurvivalTrainingData::GetDebuffListDurationTime(int32_t index, int32_t id) const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetDebuffListDurationTime", this, index, id);
  int32_t total = 0;
  // Several states with the same id on one hero are added up: 3 and 2 give 5. A hero without the
  // state gets 0.
  for (const auto& s : CurOutBattleStates)
    if (s.targetindex() == index && s.id() == id) total += s.durationvalue();
  return total;
}

// Tells whether at least one state on this hero has the effect asked for; states aimed at other
// heroes or without a table row are passed over.
bool ClientSurvivalTrainingData::IsDebuff(int32_t index, DebuffState state) {
  YARV_HOTFIX("ClientSurvivalTrainingData.IsDebuff", this, index, state);
  for (const auto& s : CurOutBattleStates) {
    if (s.targetindex() != index) continue;
    auto row = StateRow(s.id());
    if (!row) continue;  // logged once by the table
    switch (state) {
      case DebuffState::Poisoning:
        // One negative value among the four is enough, whether life is lost after a fight or on
        // opening a cell, as an amount or a percentage.
        if (row->FightEndHp < 0 || row->FightEndHpPercent < 0 || row->OpenGridHp < 0 || row->OpenGridHpPercent < 0)
          return true;
        break;
      case DebuffState::Bloodlust:
        if (row->ForbiddenExchangeRole == 1) return true;
        break;
      case DebuffState::FatalInjury:
        if (row->ForbiddenFight == 1) return true;
        break;
      default: return false;
    }
  }
  return false;
}

std::vector<int32_t> ClientSurvivalTrainingData::GetBattleExtraBuffs() const {
  YARV_HOTFIX("ClientSurvivalTrainingData.GetBattleExtraBuffs", this);
  std::vector<int32_t> out;
  // The ids of the run's buffs come first, followed by the effects of worn items. Duplicates are
  // kept.
  for (const auto& buff : CurBuffs) out.push_back(buff.id());
  for (const auto& worn : CurEquipInfo) {
    const auto item = GetItemByIndex(worn.item_index());
    if (!item) continue;
    const bool relic = item->ItemType == Item::Type::IMT_Remains;
    const bool equipped = item->ItemType == Item::Type::IMT_NormalEquip && worn.pos() >= 0;
    // A relic counts at whatever position it is listed, a normal equip only at position 0 or
    // above, and other item types add nothing.
    if (!relic && !equipped) continue;
    DataBase::stitematlas::Row row;
    // A missing table, a missing row and a lookup that throws all end as a null row, so one bad
    // item is logged and the remaining ones still count.
    try {
      auto* table = DataBase::stitematlas::Instance();
      row = table ? table->GetData(item->ItemID) : nullptr;
    } catch (const std::exception&) {
      row = nullptr;
    }
    if (!row) {
      LogUtils::LogErrorFormat("The worn survival item {0} has no stitematlas row; it adds no state", item->ItemID);
      continue;
    }
    // An EffectID of 0 or less means the item has no state to add.
    if (row->EffectID > 0) out.push_back(row->EffectID);
  }
  return out;
}

// -------------------------------------------------------------------- season, ranking, clean-up

void ClientSurvivalTrainingData::SetSeasonTime(int32_t startSeconds, int32_t durationSeconds) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetSeasonTime", this, startSeconds, durationSeconds);
  // The seconds are read as unsigned, so a start beyond the signed 32-bit range stays a large
  // positive number instead of turning negative.
  SeasonStartDate = static_cast<int64_t>(static_cast<uint32_t>(startSeconds));
  // The end is the last second that still belongs to the season: a start of 1000 with a duration
  // of 60 ends at 1059.
  SeasonEndDate = SeasonStartDate + static_cast<int64_t>(durationSeconds) - 1;
}

std::string ClientSurvivalTrainingData::SeasonTimeStr() const {
  YARV_HOTFIX("ClientSurvivalTrainingData.SeasonTimeStr", this);
  auto text = [](int64_t seconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Times are shown in the time zone of the device; localtime_r writes to the local variable,
    // not to a shared buffer.
    localtime_r(&t, &local);
    char buf[32];
    // strftime returns the number of characters without the terminator, which is exactly the
    // length the string needs; both formats fit well within 32 bytes.
    return std::string(buf, std::strftime(buf, sizeof buf, format, &local));
  };
  return Format("{0} {1} - {2} {3}", text(SeasonStartDate, "%Y/%m/%d"), text(SeasonStartDate, "%H:%M"),
                text(SeasonEndDate, "%Y/%m/%d"), text(SeasonEndDate, "%H:%M"));
}

void ClientSurvivalTrainingData::RequireRankData(int32_t type) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.RequireRankData", this, type);
  // The mask is shown before the request goes out and stays tied to this name, which the reply
  // handler rebuilds from the type in order to hide it.
  if (auto* mask = MaskTool::Instance()) mask->Show("STRankData_" + RankTypeName(type), 10, nullptr);
  Notify(EEventKey::GetRankData, {Value(type), Value(1), Value(1)});
}

void ClientSurvivalTrainingData::UpdateByServerData(const pb::GSS2CGetRankData& reply, int32_t type) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.UpdateByServerData", this, type);
  // Hidden before the type is examined, so a reply of a type not stored here still removes its
  // mask.
  if (auto* mask = MaskTool::Instance()) mask->Hide("STRankData_" + RankTypeName(type));
  std::vector<STRankData>* list = type == kRankServerGroup           ? &SurvivalScore_ServerGroup
                                  : type == kRankServerGroupPrevious ? &SurvivalScore_ServerGroupPrevious
                                                                     : nullptr;
  if (!list) return;
  // Each reply replaces the whole list of its type, and a reply without groups leaves it empty.
  // References to old entries end here.
  list->clear();
  for (const auto& group : reply.rankgroupinfos()) list->emplace_back().UpdateByServerData(group);
}

void ClientSurvivalTrainingData::SetRankRewardInfo(const pb::GSS2CGetSurvivalRankRewardInfo& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetRankRewardInfo", this);
  RankRewardInfo = info;
}

void ClientSurvivalTrainingData::ClearData() {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ClearData", this);
  // Clears only the bag, the buffs and the two waiting lists. Heroes, teams, map and worn items
  // stay; ClearDataOfAccount is the complete reset.
  m_lisBagInfos.clear();
  CurBuffs.clear();
  m_waitToShowBuffs.clear();
  m_waitToShowRelics.clear();
}

void ClientSurvivalTrainingData::SetBattleInfo(const pb::SurvivalS2CStartBattle& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetBattleInfo", this);
  stBattleInfo = info;
}

void ClientSurvivalTrainingData::SetEnterLevel(int32_t level) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetEnterLevel", this, level);
  // Level 0 stands for the player's own level; if no player data is present, 0 is stored.
  if (level == 0) {
    auto player = ClientPlayerData::Instance()->PlayerData();
    level = player ? player->Level : 0;
  }
  EnterLevel = level;
}

void ClientSurvivalTrainingData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.ClearDataOfAccount", this);
  CurChanllengeCount = CurChanllengeCountMax = Score = HighScore = EnterLevel = Floor = LastClickGridID = 0;
  // These two start at -1 because 0 is a valid cell index, so CurPos cannot be mistaken for the
  // first cell.
  CurFloor = CurPos = -1;
  SeasonStartDate = SeasonEndDate = 0;
  CurMapGridInfo.clear();
  CurEquipInfo.clear();
  CurBuffs.clear();
  CurOutBattleStates.clear();
  m_OrgCardInfo.clear();
  // Dropped to null rather than emptied, because SetPosTeam and ResetTeamByPosInfo read null as
  // "no heroes received yet". The position and team lists below are emptied in place instead,
  // since they are dereferenced without a check and must keep existing.
  SurvivalAllcards.reset();
  STTeamPosInfo->clear();
  StTeamCards->clear();
  STTeamPreparePosInfo->clear();
  StTeamPrepareCards->clear();
  m_lisBagInfos.clear();
  m_UnlockItems.clear();
  stBattleInfo.Clear();
  DynamicAttackParam = DynamicLifeParam = DynamicDefenseParam = 0;
  // Tips held back during a battle are discarded, so they cannot appear for the next account.
  m_SaveReward.clear();
  m_NeedToShowFinish.reset();
  m_waitToShowRelics.clear();
  m_waitToShowBuffs.clear();
  SurvivalScore_ServerGroup.clear();
  SurvivalScore_ServerGroupPrevious.clear();
  CacheRank.reset();
  RankRewardInfo.Clear();
}

}  // namespace yarv::SurvivalTraining
