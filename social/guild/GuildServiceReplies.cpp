/*
 * Turns the game server's guild replies into client state, bus events and error notices. Handlers
 * that bring data put it in the shared guild cache before raising their result key, so a listener
 * can read the new record from inside its callback; error notices mostly follow the event. List
 * replies are ordered by the static sorts at the end, and war info is completed with star
 * summaries before it is stored. Starting a war attack goes further: it sets the global dungeon id
 * and star conditions, then either switches the game state machine to the battle or reports a win
 * straight away.
 */
#include "social/guild/GuildService.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ServiceArgs.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "session/ClientPlayerData.h"
#include "session/SystemConfig.h"
#include "social/ChatManager.h"
#include "social/guild/ClientGuildData.h"
#include "social/guild/GuildClient.h"
#include "states/modes/DungeonStateSlots.h"
#include "tables/DungeonTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame {

namespace {

namespace pb = gorun::protobuf;

// Without an event bus the event is dropped and the handler carries on, so the cache and player
// changes around a raise do not depend on the bus.
void GuildRaise(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

// Success and a message system that is not set up yet are both passed over, so handlers can hand
// in their result without testing it first.
void GuildNotice(SysError result) {
  if (result != SysError::E_Ok && Message::Inited()) Message::Instance()->sendNotice(result);
}

// The record can be null, and every caller tests it before use.
std::shared_ptr<Player> GuildPlayer() { return ClientPlayerData::Instance()->PlayerData(); }

// Serves the places where guild skills stop or start counting for the player: leaving, dissolving
// and learning.
void GuildRefetchHeroes() { ClientCardsData::Instance()->getCards(true); }

// The player leaves the guild: uuid and name emptied, the heroes fetched again when guild skills
// have shaped them.
void GuildClearPlayerGuild() {
  const auto player = GuildPlayer();
  if (!player) return;
  player->SetGuildUUID("");
  player->SetGuildName("");
  // The skill list is read here but not emptied; it merely tells whether the heroes were affected
  // by guild skills.
  if (!player->GuildskillID.empty()) GuildRefetchHeroes();
}

// The singleton is dereferenced without a test, so the guild cache must exist before the first
// reply is handled.
ClientGuildData& GuildCache() { return *ClientGuildData::Instance(); }

// The levelinfo row of a guild level, or null.
DataBase::levelinfo::Row GuildLevelRow(int32_t level) {
  // Getting the table can throw. The exception ends here as a null row, so a table that fails to
  // load costs the star summaries and not the whole war reply.
  try {
    auto* table = DataBase::levelinfo::Instance();
    if (!table || !table->m_cachedDataTable) return nullptr;
    const auto it = table->m_cachedDataTable->find(level);
    return it == table->m_cachedDataTable->end() ? nullptr : it->second;
  } catch (const std::exception& e) {
    LogUtils::LogError("GuildService", std::string("the levelinfo table did not load: ") + e.what());
    return nullptr;
  }
}

// Orders descending: (5, 3) gives -1, (3, 5) gives 1 and equal values give 0. Comparing instead of
// subtracting keeps extreme values from overflowing.
int32_t GuildCompareDesc(int32_t x, int32_t y) { return x > y ? -1 : x < y ? 1 : 0; }

}  // namespace

// ---- Reply handlers: the guild ----------------------------------------------------------------

void GuildService::GetGuildList(std::shared_ptr<Guild::GetGuildList> guildList) {
  YARV_HOTFIX_VOID("GuildService.GetGuildList", this, guildList);
  // A null reply raises no event, since there is no page number to report.
  if (!guildList) return;
  auto& cache = GuildCache();
  // The page map is created on first use and may be null until then, so readers of the cache must
  // allow for that.
  if (!cache.GuildListInfoDic) cache.GuildListInfoDic = std::make_shared<ClientGuildData::GuildListPages>();
  // A page already stored keeps its first record.
  if (!cache.GuildListInfoDic->ContainsKey(guildList->Page)) cache.GuildListInfoDic->Add(guildList->Page, guildList);
  // Raised even when the page was already stored; the page number tells the listener which entry
  // of the map to read.
  GuildRaise(EEventKey::OnGetGuildListResult, {Value(guildList->Page)});
}

void GuildService::FindGuildLis(std::shared_ptr<Guild::FindGuildList> guildList) {
  YARV_HOTFIX_VOID("GuildService.FindGuildLis", this, guildList);
  // A null reply and an empty list both count as not found. In that case the cache still holds the
  // result of the previous search, so listeners must go by the flag in the event and not by the
  // cache.
  const bool found = guildList && !guildList->ListInfo.empty();
  if (found) {
    // Sorts the shared record in place. Being stable, the sort leaves guilds equal in level and
    // member count in the order the server sent them.
    std::stable_sort(guildList->ListInfo.begin(), guildList->ListInfo.end(),
                     [](const pb::GuildListInfo& x, const pb::GuildListInfo& y) { return SortAllGuildList(x, y) < 0; });
    GuildCache().FindGuildListInfo = guildList;
  }
  GuildRaise(EEventKey::OnFindGuildListResult, {Value(found)});
}

void GuildService::CreateGuild(SysError result, const std::string& name, const std::string& uuid, int32_t coolDown) {
  YARV_HOTFIX_VOID("GuildService.CreateGuild", this, result, name, uuid, coolDown);
  // Success and failure both go out through this event, in the order name, uuid, result,
  // cool-down. No notice is shown here, so reporting an error is up to the listeners.
  GuildRaise(EEventKey::OnCreateGuildResult, {Value(name), Value(uuid), Value(result), Value(coolDown)});
  // The guild chat is joined after the event and on success alone.
  if (result == SysError::E_Ok) (void)ChatManager::Instance()->chatJoinGuild(name, uuid);
}

void GuildService::ApplyForJoinGuild(SysError result, const std::string& uuid, int32_t type, int32_t coolDown) {
  YARV_HOTFIX_VOID("GuildService.ApplyForJoinGuild", this, result, uuid, type, coolDown);
  // The listener gets the result, type and cool-down but not the guild's uuid. As with creating a
  // guild, an error is reported through the event and not by a notice.
  GuildRaise(EEventKey::OnApplyForJoinResult, {Value(result), Value(type), Value(coolDown)});
}

void GuildService::GetMyGuildInfo(SysError result, std::shared_ptr<Guild::GetMyGuildInfo> info) {
  YARV_HOTFIX_VOID("GuildService.GetMyGuildInfo", this, result, info);
  if (info) {
    const auto player = GuildPlayer();
    // Cleared first, so that MyInfo stays null when the player is unknown or not among the
    // members.
    info->MyInfo.reset();
    if (player)
      for (const auto& member : info->Members)
        if (member && member->uuid() == player->UUID) {
          // Shares the member's record with the Members list. The sort below moves the pointers
          // and not the records, so MyInfo stays valid.
          info->MyInfo = member;
          break;
        }
    std::stable_sort(info->Members.begin(), info->Members.end(),
                     [](const Guild::GetMyGuildInfo::Member& x, const Guild::GetMyGuildInfo::Member& y) {
                       // A filled entry goes before an empty one, and two empty entries compare as
                       // equal (false both ways). That keeps the strict ordering std::stable_sort
                       // needs and keeps null pointers from being dereferenced below.
                       if (!x || !y) return x && !y;  // empty entries last
                       return SortGuildMemberList(*x, *y) < 0;
                     });
  }
  // Stored also when the result is an error.
  GuildCache().MyGuildInfo = info;
  // The event carries no result, and the cached record may be null at this point, so listeners
  // must test it.
  GuildRaise(EEventKey::OnGetMyGuildInfoResult);
  GuildNotice(result);
}

void GuildService::ModifyAnnouncement(SysError result) {
  YARV_HOTFIX_VOID("GuildService.ModifyAnnouncement", this, result);
  // Raised on success and failure alike and without the result; a listener cannot tell them apart
  // from the event. The handlers below made of the same two steps behave the same way.
  GuildRaise(EEventKey::OnModifyAnnouncementResult);
  GuildNotice(result);
}

void GuildService::GetGuildJoinMemberInfo(const std::vector<pb::GuildJoinMemberInfo>& guildJoinList) {
  YARV_HOTFIX_VOID("GuildService.GetGuildJoinMemberInfo", this);
  // Each reply gets a new list, so whoever holds the previous pointer keeps an unchanged list. An
  // empty reply stores an empty list, not null.
  GuildCache().GuildApplyForJoinMembers = std::make_shared<ClientGuildData::JoinMembers>(guildJoinList);
  GuildRaise(EEventKey::OnGetGuildJoinMemberResult);
}

void GuildService::GuildModifyOptions(SysError result) {
  YARV_HOTFIX_VOID("GuildService.GuildModifyOptions", this, result);
  GuildRaise(EEventKey::OnGuildModifyOptionsResult);
  GuildNotice(result);
}

void GuildService::GuildMemberExit(SysError result) {
  YARV_HOTFIX_VOID("GuildService.GuildMemberExit", this, result);
  const auto player = GuildPlayer();
  // The player's guild is cleared before the event, so listeners already see a player without a
  // guild.
  if (result == SysError::E_Ok && player) {
    player->SetGuildUUID("");
    player->SetGuildName("");
  }
  GuildRaise(EEventKey::OnGuildMemberExitResult);
  if (result != SysError::E_Ok) {
    GuildNotice(result);
    return;
  }
  // Reached on success alone, after the event; dissolving a guild fetches the heroes before its
  // event instead. The skill list was not emptied above, so it still shows whether guild skills
  // were in effect.
  if (player && !player->GuildskillID.empty()) GuildRefetchHeroes();
}

void GuildService::KickOutGuild(SysError result) {
  YARV_HOTFIX_VOID("GuildService.KickOutGuild", this, result);
  GuildRaise(EEventKey::OnKickOutGuildResult);
  GuildNotice(result);
}

void GuildService::GuildSetPosition(SysError result) {
  YARV_HOTFIX_VOID("GuildService.GuildSetPosition", this, result);
  GuildRaise(EEventKey::OnGuildSetPositionResult);
  GuildNotice(result);
}

void GuildService::GuildTransfer(SysError result) {
  YARV_HOTFIX_VOID("GuildService.GuildTransfer", this, result);
  GuildRaise(EEventKey::OnGuildTransferResult);
  GuildNotice(result);
}

void GuildService::UpgradeGuildWorkshop(SysError result) {
  YARV_HOTFIX_VOID("GuildService.UpgradeGuildWorkshop", this, result);
  GuildRaise(EEventKey::OnUpgradeGuildWorkshopResult);
  GuildNotice(result);
}

void GuildService::LearnGuildSkill(SysError result, int32_t skillid) {
  YARV_HOTFIX_VOID("GuildService.LearnGuildSkill", this, result, skillid);
  if (result == SysError::E_Ok) {
    GuildRefetchHeroes();
    // A skill replaces every skill of its group (id / 1000) or joins the end.
    if (const auto player = GuildPlayer()) {
      // Integer division gives the group: 12003 / 1000 is 12, so learning 12003 overwrites a
      // stored 12002, while 13001 belongs to group 13 and is left alone.
      const int32_t group = skillid / 1000;
      bool replaced = false;
      // The loop does not stop at the first match, so should a group be listed twice, both entries
      // get the new id.
      for (auto& id : player->GuildskillID)
        if (id / 1000 == group) {
          id = skillid;
          replaced = true;
        }
      if (!replaced) player->GuildskillID.push_back(skillid);
    }
  }
  // The result travels as text here, unlike the SysError value in the create, apply and dissolve
  // events, so listeners must read it accordingly. No notice is shown.
  GuildRaise(EEventKey::OnLearnGuildSkillResult, {Value(ToText(result)), Value(skillid)});
}

void GuildService::GuildWorkshopDonation(SysError result, int32_t type) {
  YARV_HOTFIX_VOID("GuildService.GuildWorkshopDonation", this, result, type);
  GuildRaise(EEventKey::OnGuildWorkshopDonationResult);
  GuildNotice(result);
}

void GuildService::GuildDonation(SysError result, int32_t donationtype, int32_t todaycontribution) {
  YARV_HOTFIX_VOID("GuildService.GuildDonation", this, result, donationtype, todaycontribution);
  GuildRaise(EEventKey::OnGuildDonationResult);
  GuildNotice(result);
}

void GuildService::ReceiveGuildDonationChest(SysError result, int32_t chestindex) {
  YARV_HOTFIX_VOID("GuildService.ReceiveGuildDonationChest", this, result, chestindex);
  // The result key is raised on success alone; after an error the player sees the notice and
  // listeners hear nothing.
  if (result == SysError::E_Ok)
    GuildRaise(EEventKey::OnReceiveGuildDonationChestResult, {Value(chestindex)});
  else
    GuildNotice(result);
}

void GuildService::GetGuildDonationInfo(std::shared_ptr<Guild::GuildDonationRewardInfo> rewardInfo) {
  YARV_HOTFIX_VOID("GuildService.GetGuildDonationInfo", this, rewardInfo);
  // Stored as it comes, so a null reply replaces the earlier record and the event is still raised.
  GuildCache().RewardInfo = rewardInfo;
  GuildRaise(EEventKey::OnGetGuildDonationInfoResult);
}

void GuildService::GetGuildWorkshopInfo(std::shared_ptr<Guild::GuildWorkShopInfo> info) {
  YARV_HOTFIX_VOID("GuildService.GetGuildWorkshopInfo", this, info);
  GuildCache().GuildSkillInfo = info;
  GuildRaise(EEventKey::OnGetGuildWorkshopInfoResult);
}

void GuildService::GuildModifyAvatar(SysError result) {
  YARV_HOTFIX_VOID("GuildService.GuildModifyAvatar", this, result);
  GuildRaise(EEventKey::OnGuildModifyAvatarResult);
  GuildNotice(result);
}

void GuildService::DissolveGuild(SysError result) {
  YARV_HOTFIX_VOID("GuildService.DissolveGuild", this, result);
  // Done before the event, so listeners find the player's guild already cleared. A failure changes
  // nothing here and reaches the listeners as the event's argument.
  if (result == SysError::E_Ok) GuildClearPlayerGuild();
  GuildRaise(EEventKey::OnDissolveGuildResult, {Value(result)});
}

// ---- Reply handlers: the guild war ------------------------------------------------------------

void GuildService::FillWarStars(Guild::GetGuildWarInfo& info) {
  YARV_HOTFIX_VOID("GuildService.FillWarStars", this);
  // Without a sign-up the record is left as it arrived: neither the star summaries nor IsHaveMy
  // are touched.
  if (!info.SignUp) return;
  if (info.MyWarInfo && info.HostilityWarInfo) {
    const auto mine = GuildLevelRow(info.MyWarInfo->level());
    const auto enemy = GuildLevelRow(info.HostilityWarInfo->level());
    // Both rows are needed, because each side's summary takes a number from the other side's row.
    // If one is missing, neither summary is set, and the log names our level first when both are
    // missing.
    if (!mine || !enemy) {
      LogUtils::LogError("GuildService", "guild war: no levelinfo row for guild level " +
                                             std::to_string(!mine ? info.MyWarInfo->level() : info.HostilityWarInfo->level()) +
                                             "; the star summaries are left out");
    } else {
      auto my = std::make_shared<Guild::GetGuildWarInfo::GuildStar>();
      my->CurStar = info.MyWarInfo->star();
      // Stars are won from the opponents, so our maximum follows from the enemy guild's member
      // limit; the enemy's maximum below uses ours in the same way.
      my->MaxStar = GetGuildMaxStarNum(info.HostilityWarInfo->level(), enemy->MaxNumbers);
      // The members entered in the war, set against the limit that the guild's level allows.
      my->CurPeopleNum = info.MyWarInfo->meminfos_size();
      my->MaxPeopleNum = mine->MaxNumbers;
      auto other = std::make_shared<Guild::GetGuildWarInfo::GuildStar>();
      other->CurStar = info.HostilityWarInfo->star();
      other->MaxStar = GetGuildMaxStarNum(info.MyWarInfo->level(), mine->MaxNumbers);
      other->CurPeopleNum = info.HostilityWarInfo->meminfos_size();
      other->MaxPeopleNum = enemy->MaxNumbers;
      info.MyGuildStarInfo = my;
      info.EnemyGuildStarInfo = other;
    }
  }
  // Worked out apart from the summaries, so a missing level row does not affect it. It becomes
  // true when the player's uuid is among our guild's war members.
  info.IsHaveMy = false;
  const auto player = GuildPlayer();
  if (info.MyWarInfo && player)
    for (const auto& member : info.MyWarInfo->meminfos())
      if (member.playeruuid() == player->UUID) {
        info.IsHaveMy = true;
        break;
      }
}

void GuildService::GetGuildWarInfo(std::shared_ptr<Guild::GetGuildWarInfo> info) {
  YARV_HOTFIX_VOID("GuildService.GetGuildWarInfo", this, info);
  // Completed before it is stored, so listeners never read a record from this reply without its
  // summaries filled in where they can be.
  if (info) FillWarStars(*info);
  GuildCache().GuildWarData = info;
  GuildRaise(EEventKey::OnGetGuildWarInfoResult);
}

void GuildService::GetGuildWarPlayerInfo(std::shared_ptr<Guild::GetGuildWarPlayerInfo> info) {
  YARV_HOTFIX_VOID("GuildService.GetGuildWarPlayerInfo", this, info);
  GuildCache().GuildWarPlayerInfo = info;
  GuildRaise(EEventKey::OnGetGuildWarPlayerInfoResult);
  if (info) GuildNotice(info->Result);
}

void GuildService::GuildWarSignUp(SysError result) {
  YARV_HOTFIX_VOID("GuildService.GuildWarSignUp", this, result);
  // The guild war red dot is switched off before the event, so a panel refreshing in response
  // finds it already updated.
  if (result == SysError::E_Ok)
    if (auto* dots = ClientRedDotData::Instance()) dots->onNewNotifyRedDot(RedDotType::WCDT_GuildWar, false);
  GuildRaise(EEventKey::OnGuildWarSignUpResult);
  GuildNotice(result);
}

void GuildService::StartGuildWar(std::shared_ptr<Guild::StartGuildWar> info) {
  YARV_HOTFIX_VOID("GuildService.StartGuildWar", this, info);
  GuildCache().StartGuildWarData = info;
  GuildRaise(EEventKey::OnStartGuildWarResult);
  // Comes last because it may switch the game state or raise the finish request; by then the start
  // data is cached and listeners have been told.
  StartGuildWarAttack(info);
}

void GuildService::StartGuildWarAttack(const std::shared_ptr<Guild::StartGuildWar>& info) {
  YARV_HOTFIX_VOID("GuildService.StartGuildWarAttack", this, info);
  if (!info) return;
  // A refused attack ends here, before the global dungeon id or the star conditions are changed.
  if (info->Result != SysError::E_Ok) {
    GuildNotice(info->Result);
    return;
  }
  Global::curDungeonID = info->DungeonId;
  std::vector<std::string> conditions;
  // The conditions are one text separated by semicolons, so "a;b;c" gives three entries.
  if (const auto row = DataBase::dungeons::Instance()->GetData(info->DungeonId))
    conditions = UIComponents::SplitString(row->StarInfoConditions, ";");
  else
    LogUtils::LogError("GuildService", "guild war dungeon " + std::to_string(info->DungeonId) +
                                           " has no dungeons row; it starts without star conditions");
  // Called with an empty list too when the dungeon has no row, so that this attack does not go on
  // with conditions set for an earlier dungeon.
  DungeonFightRecord::Instance()->SetStarCondition(conditions);
  if (!info->DefensiveSide.empty()) {
    // The data must be on the state machine before the state changes, so that the guild battle
    // state can find it when it is entered.
    YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kStartGuildWarData, Value(info));
    YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvGuildGameState);
    return;
  }
  // No defenders: the attack is won at once, without a fight, as the server expects.
  auto& slots = DungeonStateSlots::Get();
  // The slots are hooks filled in elsewhere and may be empty, hence the test before each call.
  if (slots.InitDungeonStarCondition) slots.InitDungeonStarCondition();
  auto* record = DungeonFightRecord::Instance();
  record->InitData();
  (void)record->SignFinishDungeon();
  if (slots.SaveFightStarRating) (void)slots.SaveFightStarRating();
  // Follows the argument order of onFinishGuildWar: target uuid, dungeon id, 3 stars, 1 round,
  // result 1. Result 1 is also the value FinishGuildWar reads as a win.
  GuildRaise(EEventKey::FinishGuildWar,
             {Value(info->PlayerUuid), Value(info->DungeonId), Value(int32_t{3}), Value(int32_t{1}), Value(int32_t{1})});
}

void GuildService::FinishGuildWar(std::shared_ptr<Guild::FinishGuildWar> info) {
  YARV_HOTFIX_VOID("GuildService.FinishGuildWar", this, info);
  GuildCache().FinishGuildWarData = info;
  GuildRaise(EEventKey::OnFinishGuildWarResult);
  std::vector<Reward> rewards;
  // A null reply leaves the rewards empty and counts as not won, but the battle-over event is
  // still raised.
  if (info) rewards = UIComponents::ChangeRewardInfoToReward(info->Rewards);
  const bool won = info && info->BattleResult == 1;
  GuildRaise(EEventKey::BattleOverData,
             {Value(FightPerformance::FightPerformanceType::FPT_GuildBattle), Value(), Value("Guild"), Value(won),
              Value::Boxed(std::move(rewards))});
}

void GuildService::GetGuildWarFightingLogs(const std::vector<pb::GuildWarFightLog>& fightLogs) {
  YARV_HOTFIX_VOID("GuildService.GetGuildWarFightingLogs", this);
  // The reply is const, so a copy is sorted and cached. Logs with the same battle_time keep the
  // server's order.
  auto logs = std::make_shared<ClientGuildData::FightLogs>(fightLogs);
  std::stable_sort(logs->begin(), logs->end(), [](const pb::GuildWarFightLog& x, const pb::GuildWarFightLog& y) {
    return SortGuildFightLog(x, y) < 0;
  });
  GuildCache().GuildFightLogs = logs;
  GuildRaise(EEventKey::OnGetGuildWarFightingLogsResult);
}

void GuildService::GetGuildWarRewardInfo(std::shared_ptr<Guild::GetGuildWarRewardInfo> rewardInfo) {
  YARV_HOTFIX_VOID("GuildService.GetGuildWarRewardInfo", this, rewardInfo);
  GuildCache().GuildWarRewardInfo = rewardInfo;
  GuildRaise(EEventKey::OnGetGuildWarRewardInfoResult);
}

void GuildService::ReceiveGuildWarReward(std::shared_ptr<Guild::ReceiveGuildWarReward> info) {
  YARV_HOTFIX_VOID("GuildService.ReceiveGuildWarReward", this, info);
  GuildCache().ReceiveGuildWarRewardData = info;
  // A null reply has already replaced the cached record, but neither an event nor a notice
  // follows.
  if (!info) return;
  if (info->Result == SysError::E_Ok)
    GuildRaise(EEventKey::OnReceiveGuildWarRewardResult);
  else
    GuildNotice(info->Result);
}

// ---- Reply handlers: the guild dungeon --------------------------------------------------------

void GuildService::GetGuildDungeonInfo(const pb::GSS2CGetGuildDungeonInfo& info) {
  YARV_HOTFIX_VOID("GuildService.GetGuildDungeonInfo", this);
  GuildCache().GuildDungeonData = std::make_shared<Guild::GetGuildDungeonInfo>(info);
  GuildRaise(EEventKey::OnGetGuildDungeonInfoResult);
}

void GuildService::GetGuildDungeonRanks(const pb::GSS2CGetGuildDungeonRanks& info) {
  YARV_HOTFIX_VOID("GuildService.GetGuildDungeonRanks", this);
  GuildCache().GuildDungeonRanks = std::make_shared<Guild::GetGuildDungeonRanks>(info);
  GuildRaise(EEventKey::OnGetGuildDungeonRanksResult);
}

void GuildService::ClaimGuildDungeonProgressReward(const pb::GSS2CClaimGuildDungeonProgressReward& info) {
  YARV_HOTFIX_VOID("GuildService.ClaimGuildDungeonProgressReward", this);
  // The conversion helper takes a vector, so the repeated protobuf field is copied into one first.
  const std::vector<pb::RewardInfo> infos(info.rewards().begin(), info.rewards().end());
  const std::vector<Reward> rewards = UIComponents::ChangeRewardInfoToReward(infos);
  // Boxes a copy, because the award display below still needs the list.
  GuildRaise(EEventKey::OnClaimGuildDungeonProgressReward, {Value::Boxed(rewards)});
  if (Message::Inited()) Message::Instance()->ShowAwards(rewards);
  // The message carries the result as a plain number; 0 counts as success and other values are
  // cast to SysError for the notice.
  if (info.result() != 0) {
    LogUtils::LogError(kProgressRewardError);
    GuildNotice(static_cast<SysError>(info.result()));
  }
}

void GuildService::GetGuildDungeonTypeInfo(const pb::GSS2CGetGuildDungeonTypeInfo& info) {
  YARV_HOTFIX_VOID("GuildService.GetGuildDungeonTypeInfo", this);
  GuildCache().GuildDungeonTypeData = std::make_shared<Guild::GetGuildDungeonTypeInfo>(info);
  GuildRaise(EEventKey::OnGetGuildDungeonTypeInfoResult);
}

void GuildService::SetupGuildDungeonType(const pb::GSS2CSetupGuildDungeonType& info) {
  YARV_HOTFIX_VOID("GuildService.SetupGuildDungeonType", this);
  if (info.result() != 0) {
    LogUtils::LogError(kSetupTypeError);
    GuildNotice(static_cast<SysError>(info.result()));
  }
  GuildRaise(EEventKey::OnSetupGuildDungeonType);
  if (Message::Inited()) Message::Instance()->sendNotice(UIComponents::GetDescription(kSetupTypeNotice));
}

// ---- Sorts and stars --------------------------------------------------------------------------

int32_t GuildService::SortAllGuildList(const pb::GuildListInfo& x, const pb::GuildListInfo& y) {
  YARV_HOTFIX("GuildService.SortAllGuildList", x.uuid(), y.uuid());
  // Member count matters between equal levels alone: a level 10 guild with 20 members goes before
  // a level 9 guild with 50.
  if (x.level() != y.level()) return GuildCompareDesc(x.level(), y.level());
  return GuildCompareDesc(x.curmem(), y.curmem());
}

int32_t GuildService::SortGuildMemberList(const pb::GuildMemberInfo& x, const pb::GuildMemberInfo& y) {
  YARV_HOTFIX("GuildService.SortGuildMemberList", x.uuid(), y.uuid());
  // Position outweighs everything else: an offline member at position 1 goes before an online
  // member at position 2.
  if (x.position() != y.position()) return x.position() < y.position() ? -1 : 1;
  if (x.offtime() != y.offtime()) return x.offtime() < y.offtime() ? -1 : 1;  // both uint32
  return GuildCompareDesc(x.level(), y.level());
}

int32_t GuildService::SortGuildFightLog(const pb::GuildWarFightLog& x, const pb::GuildWarFightLog& y) {
  YARV_HOTFIX("GuildService.SortGuildFightLog", x.battle_time(), y.battle_time());
  return GuildCompareDesc(x.battle_time(), y.battle_time());
}

// With 30 people and an attack parameter of 2 the result is 30 x 2 x 18 = 1080. The multiplication
// is done unsigned because signed overflow is undefined in C++.
int32_t GuildService::GetGuildMaxStarNum(int32_t level, int32_t maxPeopleNum) {
  YARV_HOTFIX("GuildService.GetGuildMaxStarNum", this, level, maxPeopleNum);
  const int32_t attacks =
      SystemConfig::Instance()->getSystemParasByType(SystemConfig::ESystemParsType::SPT_GuildWarAttackedNum);
  // 32-bit signed arithmetic that wraps instead of overflowing.
  return static_cast<int32_t>(static_cast<uint32_t>(maxPeopleNum) * static_cast<uint32_t>(attacks) * 18u);
}

}  // namespace yarv::YarvGame
