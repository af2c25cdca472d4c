/*
 * Caches what the server reports about dungeons, with the teams used there, and answers other
 * modules through callback slots filled at static initialization. Two paths store replies: one
 * keeps lists by type or group and announces them on the event bus, the other tracks pending
 * groups in mLoadingGroups and raises OnAllDataUpdated once none are left. StartNetwork must run
 * for the first path to receive client events; UpdateAllInfo subscribes the group refresh itself.
 * Logout empties the server data, while an account change also drops the teams and lookup maps.
 * Many lists are shared pointers, so replacing one and clearing it differ for its holders.
 */
#include "modes/ClientDungeonData.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientFormationData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/TeamLocalData.h"
#include "modes/DungeonClient.h"
#include "net/messages/records.pb.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/ServerTimeManager.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/FightModeStateSlots.h"
#include "states/modes/RandomDungeonSlots.h"
#include "tables/DungeonTables.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientDungeonData);

namespace {
// The teams this cache owns, for the hero cache and the local team store.
[[maybe_unused]] const bool kClientDungeonDataSlotsFilled = [] {
  // The cards are looked up again and written into the existing team list, while the positions go
  // into a new list object. A holder of the earlier PosTeam pointer therefore keeps the old
  // positions.
  ClientCardsData::SetDungeonTeamSlot() = [](const ClientCardsData::CardList& cards,
                                             const std::vector<Team::PosTeamInfo>& pos) {
    auto* dungeon = ClientDungeonData::Instance();
    dungeon->SetTeamCards(cards);
    dungeon->PosTeam = std::make_shared<ClientDungeonData::PosList>(pos);
  };
  // Empty slots are skipped, so the result can be shorter than the team and an entry's place in it
  // is no slot number: a team of card 7, empty, card 9 gives 7, 9. The chosen team pointer must
  // not be null, which is why SetGorunTeam and ClearDataOfAccount store an empty list instead.
  ClientCardsData::DungeonTeamIndexesSlot() = [](bool gorun) {
    auto* dungeon = ClientDungeonData::Instance();
    const auto& team = gorun ? dungeon->GorunTeam : dungeon->TeamCards();
    std::vector<int32_t> indexes;
    for (const auto& c : *team)
      if (c) indexes.push_back(c->Index);
    return indexes;
  };
  // Each source asks the cache at call time, because several of these lists are replaced by new
  // objects and a pointer captured here would go stale. The first two position sources sort by
  // position before answering; the GorunTeam one hands out its list in the order it is stored.
  auto& sources = TeamLocalData::TeamSources();
  sources.cards[TeamType::DungeonTeam] = [] { return ClientDungeonData::Instance()->TeamCards(); };
  sources.cards[TeamType::EndlessTower] = [] { return ClientDungeonData::Instance()->GetELTeamCards(); };
  sources.cards[TeamType::GorunTeam] = [] { return ClientDungeonData::Instance()->GorunTeam; };
  sources.pos[TeamType::DungeonTeam] = [] { return ClientDungeonData::Instance()->GetPosTeam(); };
  sources.pos[TeamType::EndlessTower] = [] { return ClientDungeonData::Instance()->GetPosELTeam(); };
  sources.pos[TeamType::GorunTeam] = [] { return ClientDungeonData::Instance()->GorunTeamPos; };
  // What the dungeon state reads and clears of this cache.
  auto& dungeon = DungeonStateSlots::Get();
  // These readers go through LiveInstance and carry a fallback, so a state that asks while no
  // cache is live still gets a usable answer, here the plain Dungeon kind.
  dungeon.DungeonFightType = [] {
    auto* cache = LiveInstance<ClientDungeonData>();
    return cache ? cache->DungeonFightType : EnumCenter::FightEndType::Dungeon;
  };
  dungeon.ActivityDungeonType = [] {
    auto* cache = LiveInstance<ClientDungeonData>();
    return cache ? cache->ActivityDungeonType : Dungeon::Type::T_Normal;
  };
  // The answer has three outcomes: passed, not passed, or none when there is no cache or the
  // dungeon is not in the list currently held. Callers must not read none as "not passed".
  dungeon.DungeonPassed = [](int32_t dungeonId, bool activity) -> std::optional<bool> {
    auto* cache = LiveInstance<ClientDungeonData>();
    if (!cache) return std::nullopt;
    const auto data = activity ? cache->GetActivityDungeonData(dungeonId) : cache->GetDungeonData(dungeonId);
    if (!data) return std::nullopt;
    return data->IsPassed;
  };
  dungeon.ClearCurDetail = [] {
    if (auto* cache = LiveInstance<ClientDungeonData>()) cache->CurDetail.reset();
  };
  dungeon.ClearDetailAndAutoChapter = [] {
    if (auto* cache = LiveInstance<ClientDungeonData>()) cache->OpenDetail = cache->DungeonAotoChangeNewChapter = false;
  };
  // What the cache keeps over a logout belongs to one account.
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (auto* cache = LiveInstance<ClientDungeonData>()) cache->ClearDataOfAccount();
  }));
  // The fight-mode states read the star count of the last rating.
  FightModeStateSlots::Get().DungeonStarNum = [] {
    auto* cache = LiveInstance<ClientDungeonData>();
    return cache ? cache->DungeonStarNum : 0;
  };
  // Hands out Star as stored in the detail, without running it through GetStarNumByBit; none means
  // that no detail is loaded.
  FightModeStateSlots::Get().CurDetailStar = []() -> std::optional<int32_t> {
    auto* cache = LiveInstance<ClientDungeonData>();
    if (!cache || !cache->CurDetail) return std::nullopt;
    return cache->CurDetail->Star;
  };
  // The random-dungeon activity's fight start and finish.
  auto& random = RandomDungeonSlots::Get();
  random.SetCurDungeonID = [](int32_t id) {
    if (auto* cache = LiveInstance<ClientDungeonData>()) cache->CurDungeonID = id;
  };
  random.SetActivityDungeonType = [](Dungeon::Type type) {
    if (auto* cache = LiveInstance<ClientDungeonData>()) cache->ActivityDungeonType = type;
  };
  // The new rewards replace the previous ones rather than adding to them, and an empty input
  // leaves an empty list. Each entry starts with its second field false.
  random.SetCurRewards = [](const std::vector<Reward>& rewards) {
    auto* cache = LiveInstance<ClientDungeonData>();
    if (!cache) return;
    std::vector<ClientDungeonData::DungeonReward> entries;
    entries.reserve(rewards.size());
    for (const Reward& r : rewards) entries.emplace_back(r, false);
    cache->CurRewards = std::move(entries);
  };
  random.StarNumByBit = [](int32_t starBits) { return ClientDungeonData::GetStarNumByBit(starBits); };
  return true;
}();
}  // namespace

void ClientDungeonData::Initialize() {
  YARV_HOTFIX_VOID("ClientDungeonData.Initialize", this);
  // The fight's result window asks this cache for the dungeon's kinds.
  using FightEndNames = EnumTraits<EnumCenter::FightEndType>;
  // Inited is tested on every call, so a result window that asks before the cache exists gets the
  // default kind and does not reach Instance.
  FightPerformanceSlots::DungeonFightTypeName() = [] {
    return FightEndNames::ToText(Inited() ? Instance()->DungeonFightType : EnumCenter::FightEndType::Dungeon);
  };
  FightPerformanceSlots::IsActivityDungeon() = [] {
    return Inited() && Instance()->ActivityDungeonType == Dungeon::Type::T_Activity;
  };
}

namespace {

constexpr std::string_view kName = "ClientDungeonData";

using GroupsHandler = engine::Delegate<int32_t, std::shared_ptr<ClientDungeonData::Groups>>;
using DungeonsHandler = engine::Delegate<int32_t, int32_t, std::shared_ptr<ClientDungeonData::MetaDataList>>;
using DetailHandler = engine::Delegate<std::shared_ptr<Dungeon::Detail>>;
using CountsHandler = engine::Delegate<const ClientDungeonData::ChallengeNums&>;

// Null when there is no GameUpdate or it has no client, so every caller has to test the result
// before sending or subscribing.
Client* CurrentClient() {
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  return update ? update->GetClient() : nullptr;
}

// Without an event bus the notice is dropped, not queued. Callers store their data first, so a
// listener can read the cache while it handles the event.
void Notify(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// With no player loaded the level is 0, so any gate with a positive required level stays closed.
int32_t PlayerLevel() {
  auto* cache = LiveInstance<ClientPlayerData>();
  const auto player = cache ? cache->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

// The whole text as a decimal integer, or none.
std::optional<int32_t> Integer(const std::string& text) {
  int32_t out = 0;
  const auto [p, ec] = InvariantFromChars(text.data(), text.data() + text.size(), out);
  // A number followed by anything else is refused: for "12x" the parse yields 12 but stops before
  // the end, so the result is none and not 12.
  if (ec != std::errc{} || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return out;
}

// Dereferences both sides, so a list sorted with it must hold no null entries.
bool ById(const std::shared_ptr<Dungeon::MetaData>& a, const std::shared_ptr<Dungeon::MetaData>& b) {
  return a->ID < b->ID;
}

}  // namespace

// Removes every handler first and adds them only when switching on, so repeated calls never leave
// a handler subscribed twice. The delegates are rebuilt on each call and Remove finds the earlier
// subscription by its binding.
void ClientDungeonData::attach(bool on) {
  YARV_HOTFIX_VOID("ClientDungeonData.attach", this, on);
  const auto all = engine::Delegate<>::Bind<&ClientDungeonData::onAllDungeonsDataGot>(this);
  const auto groups = GroupsHandler::Bind<&ClientDungeonData::onDungeonGroupsGot>(this);
  const auto dungeons = DungeonsHandler::Bind<&ClientDungeonData::onGetDungeonsByGroupID>(this);
  const auto detail = DetailHandler::Bind<&ClientDungeonData::onDungeonInfoGot>(this);
  const auto counts = CountsHandler::Bind<&ClientDungeonData::onPropDungeonInfoGot>(this);
  OnAllDataUpdated.Remove(all);
  // mClient is the client subscribed to last time, which may differ from the current one. The
  // removals have to run on it before mClient is reassigned below, or the old client would keep
  // calling into this cache.
  if (mClient) {
    auto& events = DungeonEvents(*mClient);
    events.OnGetDungeonGroups.Remove(groups);
    events.OnGetDungeonsByGroupID.Remove(dungeons);
    events.OnGetDungeonInfo.Remove(detail);
    events.OnGetPropDungeonInfo.Remove(counts);
    // This handler is added by UpdateAllInfo, not here. It is dropped on switching on as well, so
    // after a restart the group refresh listens again only from the next UpdateAllInfo.
    events.OnGetDungeonGroups.Remove(GroupsHandler::Bind<&ClientDungeonData::OnGetDungeonGroups>(this));
  }
  mClient = on ? CurrentClient() : nullptr;
  if (!on) return;
  OnAllDataUpdated.Add(all);
  // Without a client the local OnAllDataUpdated handler is still in place, but the client events
  // stay unsubscribed until StartNetwork runs again with a client present.
  if (!mClient) return;
  auto& events = DungeonEvents(*mClient);
  events.OnGetDungeonGroups.Add(groups);
  events.OnGetDungeonsByGroupID.Add(dungeons);
  events.OnGetDungeonInfo.Add(detail);
  events.OnGetPropDungeonInfo.Add(counts);
}

// Can be repeated after the client has changed: attach leaves the remembered client and takes up
// the current one.
void ClientDungeonData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientDungeonData.StartNetwork", this);
  attach(true);
}

void ClientDungeonData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientDungeonData.StopNetwork", this);
  attach(false);
}

// Starts a refresh by asking for the groups of the normal type. The reply arrives in
// OnGetDungeonGroups, which decides which groups have to be loaded again.
void ClientDungeonData::UpdateAllInfo() {
  YARV_HOTFIX_VOID("ClientDungeonData.UpdateAllInfo", this);
  mUpdatingGroups = true;
  Client* client = CurrentClient();
  if (!client) {
    LogUtils::LogError(kName, "no game-server client; the dungeon groups are not requested");
    return;
  }
  // When the call reports failure, no reply is expected and the subscriptions stay as they were.
  if (!client->getDungeonGroups(static_cast<int32_t>(Dungeon::Type::T_Normal))) return;
  // One subscription however often a refresh starts; it stays with this client.
  auto& event = DungeonEvents(*client).OnGetDungeonGroups;
  const auto handler = GroupsHandler::Bind<&ClientDungeonData::OnGetDungeonGroups>(this);
  event.Remove(handler);
  event.Add(handler);
}

void ClientDungeonData::FixedUpdate() { YARV_HOTFIX_VOID("ClientDungeonData.FixedUpdate", this); }

// Clears only data that the server will send again. The teams, the current detail and the maps
// from dungeon to group and type survive, so FinishDungeon may still know a dungeon whose group
// list is gone.
void ClientDungeonData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientDungeonData.ClearDataOnLogout", this);
  mStarRewards.clear();
  if (DungeonGroups) DungeonGroups->clear();
  mDungeons.clear();
  mLevelRewards.clear();
  allDungeonStarRewardInfo.clear();
  // Empties the outer map only; a group list that someone else still holds keeps its contents. The
  // same goes for AllDungeons below.
  if (AllDungeonGroups) AllDungeonGroups->clear();
  if (AllDungeons) AllDungeons->clear();
  // For normal, elite and story replies this is the same list object that AllDungeons held for its
  // group. Clearing it in place empties it for every holder of that list.
  if (CurDungeons) CurDungeons->clear();
}

void ClientDungeonData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientDungeonData.ClearDataOfAccount", this);
  ClearDataOnLogout();
  // The main team list is emptied in place, so its holders see an empty team. The other teams and
  // position lists below are swapped for new objects, and whoever holds an old one keeps the old
  // content.
  mTeamCards->clear();
  ELTeamCards = std::make_shared<CardList>();
  GorunTeam = std::make_shared<CardList>();
  PosTeam = std::make_shared<PosList>();
  PosELTeam = std::make_shared<PosList>();
  GorunTeamPos = std::make_shared<PosList>();
  CurDetail.reset();
  CurPropDungeonChallengeNumInfo.clear();
  ActivityDungeonDic.reset();
  CurActivityDungeons.reset();
  mLoadingGroups.clear();
  mGroupIDByDungeonID.clear();
  mDungeonTypeByDungeonID.clear();
  mHasAttackDungeon.clear();
  CurRewards.clear();
}

// --- live path ---

void ClientDungeonData::onDungeonGroupsGot(int32_t type, std::shared_ptr<Groups> groups) {
  YARV_HOTFIX_VOID("ClientDungeonData.onDungeonGroupsGot", this, type);
  // Each reply replaces the whole entry of its type. A null reply is stored as an empty list, so a
  // type that has been answered has a list that can be dereferenced.
  if (!AllDungeonGroups) AllDungeonGroups = std::make_shared<std::map<int32_t, std::shared_ptr<Groups>>>();
  (*AllDungeonGroups)[type] = groups ? std::move(groups) : std::make_shared<Groups>();
  Notify(EEventKey::OnAllDungeonGroupsGot);
}

void ClientDungeonData::onGetDungeonsByGroupID(int32_t type, int32_t groupID, std::shared_ptr<MetaDataList> dungeons) {
  YARV_HOTFIX_VOID("ClientDungeonData.onGetDungeonsByGroupID", this, type, groupID);
  // From here on the list can be dereferenced; a missing reply is handled as a group without
  // dungeons and is still announced.
  if (!dungeons) dungeons = std::make_shared<MetaDataList>();
  // Set for every reply, not just for activity ones: a normal group's reply turns it back to
  // T_Normal. The dungeon state and the result window read this value.
  ActivityDungeonType = static_cast<Dungeon::Type>(type);
  switch (ActivityDungeonType) {
    case Dungeon::Type::T_Normal:
    case Dungeon::Type::T_Elite:
    case Dungeon::Type::T_Story:
      if (!AllDungeons) AllDungeons = std::make_shared<std::map<int32_t, std::shared_ptr<MetaDataList>>>();
      // The sort works on the list before it is shared below, so CurDungeons and the AllDungeons
      // entry are one object in ascending ID order. Dungeons with equal IDs keep the order of the
      // reply.
      std::stable_sort(dungeons->begin(), dungeons->end(), ById);
      CurDungeons = dungeons;
      (*AllDungeons)[groupID] = dungeons;
      break;
    case Dungeon::Type::T_Activity: {
      auto* table = DataBase::activitydungeons::Instance();
      // One activity reply is divided among all table rows and replaces the whole earlier map. If
      // the table is not loaded the map becomes empty rather than null.
      auto dic = std::make_shared<std::map<int32_t, std::shared_ptr<MetaDataList>>>();
      if (table && table->m_cachedDataTable) {
        for (const auto& [rowId, row] : *table->m_cachedDataTable) {
          if (!row) continue;
          std::vector<int32_t> ids;
          // A bad entry costs only itself: "101;x;102" gives the ids 101 and 102 and one log line.
          for (const auto& piece : UIComponents::SplitString(row->Dungeons, ";")) {
            if (const auto id = Integer(piece)) {
              ids.push_back(*id);
            } else {
              LogUtils::LogError(kName, "activitydungeons " + std::to_string(rowId) + ": Dungeons entry \"" + piece +
                                            "\" is no integer; skipped");
            }
          }
          auto list = std::make_shared<MetaDataList>();
          // Null entries are filtered out here, which ById relies on. A dungeon named by two rows
          // lands in both lists as the same object, so a change made through one row shows in the
          // other; an id repeated within a row gives a repeated entry.
          for (const auto& d : *dungeons)
            for (int32_t id : ids)
              if (d && d->ID == id) list->push_back(d);
          std::stable_sort(list->begin(), list->end(), ById);
          (*dic)[row->ID] = std::move(list);
        }
      }
      ActivityDungeonDic = std::move(dic);
      break;
    }
    default:
      break;  // not stored
  }
  // Runs before the notice so that a listener already finds the new star count. It also runs for
  // types that were not stored above.
  UpdateRewardStarInfo(type, groupID, *dungeons);
  // The values go out as group first, then type, the reverse of this handler's own parameter
  // order. Listeners read them by place.
  Notify(EEventKey::OnDungeonsByIDGot, {Value(groupID), Value(type)});
}

void ClientDungeonData::UpdateRewardStarInfo(int32_t type, int32_t groupID, const MetaDataList& dungeons) {
  YARV_HOTFIX_VOID("ClientDungeonData.UpdateRewardStarInfo", this, type, groupID);
  auto byType = allDungeonStarRewardInfo.find(type);
  // Only an existing reward entry is updated. Dungeons that arrive before SetDungeonRewardsInfo
  // has stored their group change nothing here.
  if (byType == allDungeonStarRewardInfo.end()) return;
  auto entry = byType->second.find(groupID);
  if (entry == byType->second.end() || !entry->second) return;
  int32_t stars = 0;
  // The sum is built anew from the full group list, so a repeated reply does not count stars
  // twice. Star is a bit set: dungeons with 7, 3 and 0 give 3 + 2 + 0 = 5.
  for (const auto& d : dungeons)
    if (d) stars += GetStarNumByBit(d->Star);
  entry->second->cur_star = stars;
}

void ClientDungeonData::onDungeonInfoGot(std::shared_ptr<Dungeon::Detail> detail) {
  YARV_HOTFIX_VOID("ClientDungeonData.onDungeonInfoGot", this);
  // A null detail is accepted; it empties CurDetail and the notice still goes out, so listeners
  // must test for it.
  CurDetail = std::move(detail);
  Notify(EEventKey::OnDungeonInfoGot);
}

void ClientDungeonData::onPropDungeonInfoGot(const ChallengeNums& infos) {
  YARV_HOTFIX_VOID("ClientDungeonData.onPropDungeonInfoGot", this);
  // The reply replaces all earlier counts, so an item missing from it is gone from the cache.
  CurPropDungeonChallengeNumInfo = infos;
  Notify(EEventKey::OnPropDungeonInfoGot);
}

// Passes the cache's own OnAllDataUpdated on to the event bus; attach makes this connection.
void ClientDungeonData::onAllDungeonsDataGot() {
  YARV_HOTFIX_VOID("ClientDungeonData.onAllDungeonsDataGot", this);
  Notify(EEventKey::OnAllDougeonsDataGot);
}

// --- group refresh and per-group store ---

void ClientDungeonData::checkAllUpdated() {
  YARV_HOTFIX_VOID("ClientDungeonData.checkAllUpdated", this);
  // Raises the event on every call that finds nothing pending, not just when the last group
  // leaves. Callers must finish their inserts and erases first.
  if (mLoadingGroups.empty()) OnAllDataUpdated.Invoke();
}

// Works out which groups changed since the stored list and marks those as pending. After a refresh
// it listens to the same client event as onDungeonGroupsGot, but that one fills AllDungeonGroups
// by type and this one DungeonGroups.
void ClientDungeonData::OnGetDungeonGroups(int32_t dungeonType, std::shared_ptr<Groups> dungeonGroups) {
  YARV_HOTFIX_VOID("ClientDungeonData.OnGetDungeonGroups", this, dungeonType);
  if (!dungeonGroups) dungeonGroups = std::make_shared<Groups>();
  if (DungeonGroups && !DungeonGroups->empty()) {
    for (size_t i = 0; i < dungeonGroups->size(); ++i) {
      const auto& reply = (*dungeonGroups)[i];
      if (!reply) continue;
      // A reply longer than the stored list means new groups. They are appended and marked; with 4
      // stored and 6 in the reply, the entries at 4 and 5 take this path.
      if (i >= DungeonGroups->size()) {
        DungeonGroups->push_back(reply);
        UpdateDungeonGroup(reply->ID);
        continue;
      }
      // Groups are paired by their place in the list, not by ID, so both lists need the same
      // order. A stored OpenNum of 4 against 5 in the reply marks the group; equal counts leave it
      // alone.
      const auto& stored = (*DungeonGroups)[i];
      if (!stored || stored->DungeonNum != reply->DungeonNum || stored->OpenNum != reply->OpenNum)
        UpdateDungeonGroup(reply->ID);
    }
  } else {
    // First load, or the first one after a logout emptied the list: the reply's list object is
    // adopted without a copy and every group in it is marked.
    DungeonGroups = dungeonGroups;
    for (const auto& g : *dungeonGroups)
      if (g) UpdateDungeonGroup(g->ID);
  }
  // If nothing was marked and nothing was pending before, this reports completion at once instead
  // of waiting for group replies.
  checkAllUpdated();
}

void ClientDungeonData::UpdateDungeonGroup(int32_t groupID) {
  YARV_HOTFIX_VOID("ClientDungeonData.UpdateDungeonGroup", this, groupID);
  // Only records the group as pending and sends nothing. The mark goes away when the group's elite
  // star rewards arrive, or with ClearDataOfAccount.
  mLoadingGroups.insert(groupID);
}

void ClientDungeonData::OnGetDungeonsByGroupID(int32_t groupID, std::shared_ptr<MetaDataList> dungeons) {
  YARV_HOTFIX_VOID("ClientDungeonData.OnGetDungeonsByGroupID", this, groupID);
  if (!dungeons) dungeons = std::make_shared<MetaDataList>();
  // Replaces the group's list without sorting it, so its order is that of the caller.
  // FinishDungeon takes the last entry as the group's final dungeon.
  mDungeons[groupID] = dungeons;
  for (const auto& d : *dungeons) {
    if (!d) continue;
    // These two maps let FinishDungeon get from a dungeon id to its group and type. They are added
    // to and not rebuilt, so ids from earlier lists remain.
    mGroupIDByDungeonID[d->ID] = groupID;
    mDungeonTypeByDungeonID[d->ID] = d->DungeonType;
    if (d->CanChallenge) mHasAttackDungeon[d->DungeonType] = true;
  }
}

void ClientDungeonData::OnGetDungeonStarRewardInfo(int32_t type, int32_t groupID, int32_t curStar, int32_t maxStar,
                                                   std::vector<std::shared_ptr<Dungeon::StarReward>> infos) {
  YARV_HOTFIX_VOID("ClientDungeonData.OnGetDungeonStarRewardInfo", this, type, groupID, curStar, maxStar);
  const auto kind = static_cast<Dungeon::Type>(type);
  // The whole entry of this type and group is replaced, unlike the box rewards, which are merged.
  mStarRewards[kind][groupID] = DungeonStarReward{curStar, kind, groupID, maxStar, std::move(infos)};
  // The elite reply counts as the end of a group's loading; other types are stored without
  // touching the pending set. With groups 3 and 4 pending, the elite reply for 3 raises nothing
  // and the one for 4 raises OnAllDataUpdated.
  if (kind == Dungeon::Type::T_Elite) {
    mLoadingGroups.erase(groupID);
    checkAllUpdated();
  }
}

void ClientDungeonData::OnGetDungeonBoxRewardInfo(int32_t dungeonType, int32_t groupID,
                                                  const std::vector<std::shared_ptr<Dungeon::BoxReward>>& infos) {
  YARV_HOTFIX_VOID("ClientDungeonData.OnGetDungeonBoxRewardInfo", this, dungeonType, groupID);
  // The lookup creates the group's entry even for an empty reply, so GetBoxRewards then returns an
  // empty map and not null. Boxes are merged by dungeon ID: a new one replaces the old, and those
  // not in the reply stay.
  auto& byDungeon = mLevelRewards[static_cast<Dungeon::Type>(dungeonType)][groupID];
  for (const auto& box : infos)
    if (box) byDungeon[box->DungeonID] = box;
}

bool ClientDungeonData::IsAllDataUpdated() {
  YARV_HOTFIX("ClientDungeonData.IsAllDataUpdated", this);
  return mLoadingGroups.empty() || mUpdatingGroups;
}

std::shared_ptr<ClientDungeonData::MetaDataList> ClientDungeonData::GetDungeons(int32_t dungeonType, int32_t groupID) {
  YARV_HOTFIX("ClientDungeonData.GetDungeons", this, dungeonType, groupID);
  auto it = mDungeons.find(groupID);
  // Null means the group has not been loaded; an empty list means it has no dungeon of this type.
  if (it == mDungeons.end() || !it->second) return nullptr;
  // A new list is built, so adding or removing entries leaves the cache alone. The dungeons in it
  // are the cached objects, and changing one changes the cache.
  auto out = std::make_shared<MetaDataList>();
  for (const auto& d : *it->second)
    if (d && static_cast<int32_t>(d->DungeonType) == dungeonType) out->push_back(d);
  return out;
}

std::shared_ptr<ClientDungeonData::MetaDataList> ClientDungeonData::GetDungeons(int32_t groupID) {
  YARV_HOTFIX("ClientDungeonData.GetDungeons_Group", this, groupID);
  auto it = mDungeons.find(groupID);
  // Hands out the cached list itself, with all types mixed; changes to it go into the cache.
  return it == mDungeons.end() ? nullptr : it->second;
}

// Searches all loaded groups and lets the first match decide. An unknown dungeon counts as not
// done, the same answer as for one without a pass or a star.
bool ClientDungeonData::GetDungeonState(int32_t dungeonID) {
  YARV_HOTFIX("ClientDungeonData.GetDungeonState", this, dungeonID);
  for (const auto& [group, list] : mDungeons) {
    if (!list) continue;
    for (const auto& d : *list)
      if (d && d->ID == dungeonID) return d->IsPassed || d->Star > 0;
  }
  return false;
}

bool ClientDungeonData::hasAttackDungeons(int32_t dungeonType) {
  YARV_HOTFIX("ClientDungeonData.hasAttackDungeons", this, dungeonType);
  auto it = mHasAttackDungeon.find(static_cast<Dungeon::Type>(dungeonType));
  return it != mHasAttackDungeon.end() && it->second;
}

// The result points into mStarRewards. Do not keep it beyond ClearDataOnLogout, and expect a later
// reply for the same group to overwrite what it points to.
const ClientDungeonData::DungeonStarReward* ClientDungeonData::GetStarReward(int32_t dungeonType, int32_t groupID) {
  YARV_HOTFIX("ClientDungeonData.GetStarReward", this, dungeonType, groupID);
  auto byType = mStarRewards.find(static_cast<Dungeon::Type>(dungeonType));
  if (byType == mStarRewards.end()) return nullptr;
  auto it = byType->second.find(groupID);
  return it == byType->second.end() ? nullptr : &it->second;
}

// Borrowed from mLevelRewards under the same limits: it ends with ClearDataOnLogout, and later
// replies add to the map it points to.
const std::map<int32_t, std::shared_ptr<Dungeon::BoxReward>>* ClientDungeonData::GetBoxRewards(int32_t dungeonType,
                                                                                              int32_t groupID) {
  YARV_HOTFIX("ClientDungeonData.GetBoxRewards", this, dungeonType, groupID);
  auto byType = mLevelRewards.find(static_cast<Dungeon::Type>(dungeonType));
  if (byType == mLevelRewards.end()) return nullptr;
  auto it = byType->second.find(groupID);
  return it == byType->second.end() ? nullptr : &it->second;
}

void ClientDungeonData::FinishDungeon(int32_t dungeonID, bool win, int32_t star) {
  YARV_HOTFIX_VOID("ClientDungeonData.FinishDungeon", this, dungeonID, win, star);
  if (!win) return;
  auto group = mGroupIDByDungeonID.find(dungeonID);
  if (group == mGroupIDByDungeonID.end()) return;
  // Any win on a known dungeon marks its group as pending, even when no full refresh follows.
  UpdateDungeonGroup(group->second);
  auto type = mDungeonTypeByDungeonID.find(dungeonID);
  if (type == mDungeonTypeByDungeonID.end()) return;
  // A group whose list went with a logout has no last dungeon: no refresh.
  const auto list = GetDungeons(static_cast<int32_t>(type->second), group->second);
  // Compares with the last entry of this type in list order. In a group of 11, 12 and 13, a win on
  // 13 asks for the groups again, while a win on 12 leaves it at the mark above.
  if (list && !list->empty() && list->back() && list->back()->ID == dungeonID) UpdateAllInfo();
}

// --- chapter star rewards ---

bool ClientDungeonData::IsAlreadyGetDungeonRewardsInfo() {
  YARV_HOTFIX("ClientDungeonData.IsAlreadyGetDungeonRewardsInfo", this);
  // One stored group of any type is enough for true; it does not show that a particular type or
  // group has arrived.
  return !allDungeonStarRewardInfo.empty();
}

void ClientDungeonData::SetDungeonRewardsInfo(const std::vector<gorun::protobuf::DungeonStarRewardInfo>& lisRewards) {
  YARV_HOTFIX_VOID("ClientDungeonData.SetDungeonRewardsInfo", this);
  // Each entry becomes a new object, so someone holding the former one no longer sees updates such
  // as cur_star or IsGot.
  for (const auto& info : lisRewards)
    allDungeonStarRewardInfo[info.dungeon_type()][info.group_id()] = std::make_shared<Dungeon::DungeonClientStarRewardInfo>(info);
}

std::shared_ptr<Dungeon::DungeonClientStarRewardInfo> ClientDungeonData::GetChapterRewardInfoByTypeAndID(int32_t type,
                                                                                                       int32_t group_id) {
  YARV_HOTFIX("ClientDungeonData.GetChapterRewardInfoByTypeAndID", this, type, group_id);
  auto byType = allDungeonStarRewardInfo.find(type);
  if (byType == allDungeonStarRewardInfo.end()) return nullptr;
  auto it = byType->second.find(group_id);
  return it == byType->second.end() ? nullptr : it->second;
}

void ClientDungeonData::UpdateRewardGetState(int32_t type, int32_t group_id, int32_t star) {
  YARV_HOTFIX_VOID("ClientDungeonData.UpdateRewardGetState", this, type, group_id, star);
  const auto info = GetChapterRewardInfoByTypeAndID(type, group_id);
  if (!info) return;
  // Marks every step with exactly this star count, not the lower ones. The cached object is
  // changed directly, so its holders see it at once.
  for (const auto& r : info->star_rewards)
    if (r && r->Star == star) r->IsGot = true;
}

int32_t ClientDungeonData::GetStarNumByBit(int32_t bitNum) {
  YARV_HOTFIX("ClientDungeonData.GetStarNumByBit", bitNum);
  // Counts the lowest three bits, so the result lies between 0 and 3: 5 is binary 101 and gives 2,
  // 7 gives 3, and 8 gives 0 because higher bits are ignored.
  return (bitNum & 1) + ((bitNum >> 1) & 1) + ((bitNum >> 2) & 1);
}

// --- activity dungeons ---

std::shared_ptr<ClientDungeonData::MetaDataList> ClientDungeonData::GetActivityDungeonList(int32_t id) {
  YARV_HOTFIX("ClientDungeonData.GetActivityDungeonList", this, id);
  if (!ActivityDungeonDic) return nullptr;
  // The key is the ID of an activitydungeons row, not of a dungeon. Null means either that no
  // activity reply has come yet or that the row is unknown.
  auto it = ActivityDungeonDic->find(id);
  return it == ActivityDungeonDic->end() ? nullptr : it->second;
}

int32_t ClientDungeonData::GetLastCanSweepId(const MetaDataList& list) {
  YARV_HOTFIX("ClientDungeonData.GetLastCanSweepId", list);
  int32_t id = 0;
  // The last passed entry in list order wins, even behind a gap: with 201 passed, 202 not and 203
  // passed the result is 203. With none passed it is 0.
  for (const auto& d : list)
    if (d && d->IsPassed) id = d->ID;
  return id;
}

void ClientDungeonData::RefreshActivityDungeonWinData(int32_t id, int32_t dungeonId, bool win) {
  YARV_HOTFIX_VOID("ClientDungeonData.RefreshActivityDungeonWinData", this, id, dungeonId, win);
  const auto list = GetActivityDungeonList(id);
  if (!list || !win) return;
  auto* dungeons = DataBase::dungeons::Instance();
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& d = (*list)[i];
    if (!d) continue;
    // A win lowers the remaining attempts of every dungeon in the list, not just the one that was
    // won, which is why this stands before the ID test. Counts of 3, 1 and 0 become 2, 0 and 0.
    d->CurChallengeNum = d->CurChallengeNum >= 1 ? d->CurChallengeNum - 1 : 0;
    if (d->ID != dungeonId) continue;
    d->IsPassed = true;
    d->FirstReward = true;
    // The list is sorted by ID, so the next entry is the next higher dungeon. It opens only if its
    // table row exists and the player's level reaches the limit; otherwise its flag stays as it
    // was.
    if (i + 1 < list->size() && (*list)[i + 1] && dungeons) {
      const auto row = dungeons->GetData((*list)[i + 1]->ID);
      if (row && PlayerLevel() >= row->LevelLimitation) (*list)[i + 1]->CanChallenge = true;
    }
  }
}

void ClientDungeonData::RefreshActivityDungeonRewardData(int32_t id, int32_t dungeonId) {
  YARV_HOTFIX_VOID("ClientDungeonData.RefreshActivityDungeonRewardData", this, id, dungeonId);
  const auto list = GetActivityDungeonList(id);
  if (!list) return;
  for (const auto& d : *list)
    if (d && d->ID == dungeonId) {
      // Sets the reward flag alone; the pass flag and the attempts are left untouched.
      d->FirstReward = true;
      return;
    }
}

bool ClientDungeonData::CheckActivityDungeonRedDot() {
  YARV_HOTFIX("ClientDungeonData.CheckActivityDungeonRedDot", this);
  if (!ActivityDungeonDic) return false;
  auto* clock = ServerTimeManager::Instance();
  auto* table = DataBase::activitydungeons::Instance();
  if (!clock || !table || !table->m_cachedDataTable) return false;
  // 1970-01-01 was a Thursday: day 0 is weekday 4 (Monday 1 .. Sunday 7).
  const int64_t days = clock->GetServerNowTime().seconds >= 0 ? clock->GetServerNowTime().seconds / 86400
                                                              : (clock->GetServerNowTime().seconds - 86399) / 86400;
  // The day count is rounded down and the remainder brought into 0 to 6, so times before 1970 work
  // too. Day 0 gives 3 + 1 = 4; day -1 gives 2 + 1 = 3, a Wednesday.
  const int32_t today = static_cast<int32_t>(((days + 3) % 7 + 7) % 7) + 1;
  const int32_t level = PlayerLevel();
  for (const auto& [id, list] : *ActivityDungeonDic) {
    auto rowIt = table->m_cachedDataTable->find(id);
    if (rowIt == table->m_cachedDataTable->end() || !rowIt->second) continue;
    const auto& row = *rowIt->second;
    const auto pieces = UIComponents::SplitString(row.OpenTime, ";");
    // Seven or more entries count as open every day, and the entries themselves are then not
    // parsed.
    bool open = pieces.size() > 6;
    if (!open) {
      for (const auto& piece : pieces) {
        const auto day = Integer(piece);
        if (!day) {
          LogUtils::LogError(kName, "activitydungeons " + std::to_string(id) + ": OpenTime \"" + row.OpenTime +
                                        "\" is not a list of weekdays");
          // An unreadable weekday ends the whole check with false, not just this row. Rows before
          // it may already have returned true.
          return false;
        }
        // Sunday may be written as 7 or as 0 in the table.
        if (*day == today || (*day == 0 && today == 7)) open = true;
      }
    }
    if (!open || level < row.Openlevel || !list) continue;
    // One dungeon with an attempt left is enough, so the search stops there and later rows are not
    // looked at.
    for (const auto& d : *list)
      if (d && d->CurChallengeNum > 0) return true;
  }
  return false;
}

bool ClientDungeonData::IsOpenDungeonAotoFight() {
  YARV_HOTFIX("ClientDungeonData.IsOpenDungeonAotoFight", this);
  // A player who is not loaded counts as level 0, so the answer is then no for any positive
  // opening level.
  return PlayerLevel() >= UIComponents::DefaultSystemOpenLevel("SOFT_AutoFight");
}

// --- teams ---

void ClientDungeonData::SetGorunTeam(std::shared_ptr<CardList> cards) {
  YARV_HOTFIX_VOID("ClientDungeonData.SetGorunTeam", this);
  // Null becomes an empty list, so readers may dereference GorunTeam without a test. The red-dot
  // check comes after the assignment so that it works on the new team.
  GorunTeam = cards ? std::move(cards) : std::make_shared<CardList>();
  if (auto* dots = LiveInstance<ClientRedDotData>()) dots->CheckCardAndGorunRedDotState(2);
}

namespace {
void SortByPos(ClientDungeonData::PosList& list) {
  // The stable sort keeps entries with the same position in their former order, so repeated calls
  // do not shuffle them.
  std::stable_sort(list.begin(), list.end(),
                   [](const Team::PosTeamInfo& a, const Team::PosTeamInfo& b) { return a.pos < b.pos; });
}
}  // namespace

std::shared_ptr<ClientDungeonData::CardList> ClientDungeonData::GetELTeamCards() {
  YARV_HOTFIX("ClientDungeonData.GetELTeamCards", this);
  auto fresh = std::make_shared<CardList>();
  auto* held = LiveInstance<ClientCardsData>();
  if (ELTeamCards) {
    fresh->reserve(ELTeamCards->size());
    // Each card is looked up afresh by its index, so the team shows the card objects now held. A
    // card no longer found leaves a null in its slot, which keeps the length and the slot numbers.
    for (const auto& c : *ELTeamCards) fresh->push_back(c && held ? held->GetCardByIndex(c->Index) : nullptr);
  }
  // The result replaces the stored team: every call yields a new list object, and a slot that came
  // out null stays null on later calls.
  ELTeamCards = fresh;
  return fresh;
}

void ClientDungeonData::SetELTeamCards(std::shared_ptr<CardList> cards) {
  YARV_HOTFIX_VOID("ClientDungeonData.SetELTeamCards", this, cards);
  // The cards are stored as given; they are matched against the held cards only when
  // GetELTeamCards is called.
  ELTeamCards = cards ? std::move(cards) : std::make_shared<CardList>();
  if (auto* team = LiveInstance<TeamLocalData>()) team->OnTeamChange();
}

// Sorts the stored list in place, so every holder of it sees the new order. The reference is to
// the member itself, so copy the pointer if it has to outlive a team change.
const std::shared_ptr<ClientDungeonData::PosList>& ClientDungeonData::GetPosTeam() {
  YARV_HOTFIX_AS(const std::shared_ptr<PosList>&, "ClientDungeonData.GetPosTeam", this);
  if (!PosTeam) PosTeam = std::make_shared<PosList>();
  SortByPos(*PosTeam);
  return PosTeam;
}

const std::shared_ptr<ClientDungeonData::PosList>& ClientDungeonData::GetPosELTeam() {
  YARV_HOTFIX_AS(const std::shared_ptr<PosList>&, "ClientDungeonData.GetPosELTeam", this);
  if (!PosELTeam) PosELTeam = std::make_shared<PosList>();
  SortByPos(*PosELTeam);
  return PosELTeam;
}

// Sorts the stored list itself, so after a call GorunTeamPos is in position order for direct
// readers too.
const std::shared_ptr<ClientDungeonData::PosList>& ClientDungeonData::SortedGorunTeamPos() {
  YARV_HOTFIX_AS(const std::shared_ptr<PosList>&, "ClientDungeonData.SortedGorunTeamPos", this);
  if (!GorunTeamPos) GorunTeamPos = std::make_shared<PosList>();
  std::stable_sort(GorunTeamPos->begin(), GorunTeamPos->end(),
                   [](const Team::PosTeamInfo& a, const Team::PosTeamInfo& b) { return a.pos < b.pos; });
  return GorunTeamPos;
}

bool ClientDungeonData::isGorunInTeam(int32_t index) {
  YARV_HOTFIX("ClientDungeonData.isGorunInTeam", this, index);
  // Compares card indexes, not positions. The order does not matter here, so the list is not
  // sorted for it.
  return GorunTeamPos &&
         std::any_of(GorunTeamPos->begin(), GorunTeamPos->end(), [&](const Team::PosTeamInfo& p) { return p.index == index; });
}

int32_t ClientDungeonData::GetGorunTeamPos(int32_t index) {
  YARV_HOTFIX("ClientDungeonData.GetGorunTeamPos", this, index);
  // Because the list is sorted, a card entered twice gives its lowest position. -1 means the card
  // is not in the team.
  for (const auto& p : *SortedGorunTeamPos())
    if (p.index == index) return p.pos;
  return -1;
}

void ClientDungeonData::ExchangeTeamCard(int32_t index1, int32_t index2) {
  YARV_HOTFIX_VOID("ClientDungeonData.ExchangeTeamCard", this, index1, index2);
  const auto n = static_cast<int32_t>(mTeamCards->size());
  // Both numbers are slots from 0 to n - 1, not card indexes. An empty team refuses everything,
  // and two equal slots change nothing.
  if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n) {
    LogUtils::LogError(kName, "ExchangeTeamCard: an index lies outside the team of " + std::to_string(n));
    return;
  }
  std::swap((*mTeamCards)[static_cast<size_t>(index1)], (*mTeamCards)[static_cast<size_t>(index2)]);
}

void ClientDungeonData::ChangeTeamCard(int32_t index, std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("ClientDungeonData.ChangeTeamCard", this, index);
  // An invalid slot is ignored without a log line. A slot equal to the size is invalid too, so
  // this cannot lengthen the team; a null card is accepted and empties the slot.
  if (index < 0 || index >= static_cast<int32_t>(mTeamCards->size())) return;
  (*mTeamCards)[static_cast<size_t>(index)] = std::move(card);
}

void ClientDungeonData::RefreshTeamCard(int32_t oldIndex, const std::shared_ptr<Card>& newData) {
  YARV_HOTFIX_VOID("ClientDungeonData.RefreshTeamCard", this, oldIndex);
  auto* formations = LiveInstance<ClientFormationData>();
  if (!formations || !newData) return;
  // Finds the old card by its index and passes on card IDs, since the formation cache works with
  // those. The team list itself is not written here.
  for (const auto& c : *mTeamCards)
    if (c && c->Index == oldIndex) formations->RefreshDungeonTeamCard(c->ID, newData->ID);
}

namespace {
std::shared_ptr<Dungeon::MetaData> FindIn(const std::shared_ptr<ClientDungeonData::MetaDataList>& list, int32_t id) {
  if (!list) return nullptr;
  for (const auto& d : *list)
    if (d && d->ID == id) return d;
  return nullptr;
}
}  // namespace

// Knows only the group list received last for a normal, elite or story dungeon. A dungeon of
// another loaded group gives null.
std::shared_ptr<Dungeon::MetaData> ClientDungeonData::GetDungeonData(int32_t dungeonId) {
  YARV_HOTFIX("ClientDungeonData.GetDungeonData", this, dungeonId);
  return FindIn(CurDungeons, dungeonId);
}

// Searches CurActivityDungeons, not the map that activity replies fill, so it finds nothing until
// that list has been set.
std::shared_ptr<Dungeon::MetaData> ClientDungeonData::GetActivityDungeonData(int32_t dungeonId) {
  YARV_HOTFIX("ClientDungeonData.GetActivityDungeonData", this, dungeonId);
  return FindIn(CurActivityDungeons, dungeonId);
}

void ClientDungeonData::SetTeamCards(const CardList& cards) {
  YARV_HOTFIX_VOID("ClientDungeonData.SetTeamCards", this);
  auto* held = ClientCardsData::Instance();
  // Built on the side because the input may be the team list itself; clearing that first would
  // lose the cards before they are read.
  CardList team;
  // Empty slots and cards no longer held are dropped and the rest closes up: card, empty, card
  // becomes a team of two. GetELTeamCards keeps such gaps.
  for (const auto& c : cards)
    if (c)
      if (auto card = held->GetCardByIndex(c->Index)) team.push_back(std::move(card));
  *mTeamCards = std::move(team);  // the same list object: its holders see the change
  // The red-dot check and the team store are told last, so both work on the finished team.
  held->CheckRedDot(1);
  TeamLocalData::Instance()->OnTeamChange();
}

}  // namespace yarv
