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
using service_args::KeyHandler;
using service_args::KeyRow;

// The 22 guild keys, then the 8 war keys and the 5 guild dungeon keys, in that order.
constexpr KeyRow<GuildService> kGuildServiceKeys[] = {
    {EEventKey::GetGuildListInfo, &KeyHandler<&GuildService::onGetGuildListInfo>},
    {EEventKey::FindGuildListInfo, &KeyHandler<&GuildService::onFindGuildList>},
    {EEventKey::CreateGuild, &KeyHandler<&GuildService::onCreateGuild>},
    {EEventKey::ApplyForJoinGuild, &KeyHandler<&GuildService::onApplyForJoinGuild>},
    {EEventKey::GetMyGuildInfo, &KeyHandler<&GuildService::onGetMyGuildInfo>},
    {EEventKey::ModifyAnnouncement, &KeyHandler<&GuildService::onModifyAnnouncement>},
    {EEventKey::GetGuildJoinMemberInfo, &KeyHandler<&GuildService::onGetGuildJoinMemberInfo>},
    {EEventKey::GuildModifyOptions, &KeyHandler<&GuildService::onGuildModifyOptions>},
    {EEventKey::GuildMemberExit, &KeyHandler<&GuildService::onGuildMemberExit>},
    {EEventKey::AgreeJoinGuild, &KeyHandler<&GuildService::onAgreeJoinGuild>},
    {EEventKey::KickOutGuild, &KeyHandler<&GuildService::onKickOutGuild>},
    {EEventKey::GuildSetPosition, &KeyHandler<&GuildService::onGuildSetPosition>},
    {EEventKey::GuildTransfer, &KeyHandler<&GuildService::onGuildTransfer>},
    {EEventKey::UpgradeGuildWorkshop, &KeyHandler<&GuildService::onUpgradeGuildWorkshop>},
    {EEventKey::LearnGuildSkill, &KeyHandler<&GuildService::onLearnGuildSkill>},
    {EEventKey::GuildWorkshopDonation, &KeyHandler<&GuildService::onGuildWorkshopDonation>},
    {EEventKey::GuildDonation, &KeyHandler<&GuildService::onGuildDonation>},
    {EEventKey::ReceiveGuildDonationChest, &KeyHandler<&GuildService::onReceiveGuildDonationChest>},
    {EEventKey::GetGuildDonationInfo, &KeyHandler<&GuildService::onGetGuildDonationInfo>},
    {EEventKey::GetGuildWorkshopInfo, &KeyHandler<&GuildService::onGetGuildWorkshopInfo>},
    {EEventKey::GuildModifyAvatar, &KeyHandler<&GuildService::onGuildModifyAvatar>},
    {EEventKey::DissolveGuild, &KeyHandler<&GuildService::onDissolveGuild>},
    {EEventKey::GetGuildWarInfo, &KeyHandler<&GuildService::onGetGuildWarInfo>},
    {EEventKey::GetGuildWarPlayerInfo, &KeyHandler<&GuildService::onGetGuildWarPlayerInfo>},
    {EEventKey::GuildWarSignUp, &KeyHandler<&GuildService::onGuildWarSignUp>},
    {EEventKey::StartGuildWar, &KeyHandler<&GuildService::onStartGuildWar>},
    {EEventKey::FinishGuildWar, &KeyHandler<&GuildService::onFinishGuildWar>},
    {EEventKey::GetGuildWarFightingLogs, &KeyHandler<&GuildService::onGetGuildWarFightingLogs>},
    {EEventKey::GetGuildWarRewardInfo, &KeyHandler<&GuildService::onGetGuildWarRewardInfo>},
    {EEventKey::ReceiveGuildWarReward, &KeyHandler<&GuildService::onReceiveGuildWarReward>},
    {EEventKey::GetGuildDungeonInfo, &KeyHandler<&GuildService::onGetGuildDungeonInfo>},
    {EEventKey::GetGuildDungeonRanks, &KeyHandler<&GuildService::onGetGuildDungeonRanks>},
    {EEventKey::ClaimGuildDungeonProgressReward, &KeyHandler<&GuildService::onClaimGuildDungeonProgressReward>},
    {EEventKey::GetGuildDungeonTypeInfo, &KeyHandler<&GuildService::onGetGuildDungeonTypeInfo>},
    {EEventKey::SetupGuildDungeonType, &KeyHandler<&GuildService::onSetupGuildDungeonType>},
};
static_assert(std::size(kGuildServiceKeys) == 35);

// The text of element `i`, or none (logged) when the array is shorter.
std::optional<std::string> GuildTextAt(Values values, size_t i, std::string_view who) {
  if (i < values.size()) return ToText(values[i]);
  LogUtils::LogError(std::string(who), "argument " + std::to_string(i) + " is missing; nothing is sent");
  return std::nullopt;
}

// Integers 0 .. n-1 from `first`, all or none (the first failure is logged by IntAt).
std::optional<std::vector<int32_t>> GuildIntsAt(Values values, size_t first, size_t n, std::string_view who) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < n; ++i) {
    const auto v = service_args::IntAt(values, first + i, who);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// Whether the request was queued; a request that was not leaves nothing waiting (logged).
bool GuildSent(bool queued, std::string_view who) {
  if (!queued) LogUtils::LogError(std::string(who), "the request could not be sent; no reply is awaited");
  return queued;
}

void GuildRaise(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

void GuildNotice(SysError result) {
  if (result != SysError::E_Ok && Message::Inited()) Message::Instance()->sendNotice(result);
}

std::shared_ptr<Player> GuildPlayer() { return ClientPlayerData::Instance()->PlayerData(); }

void GuildRefetchHeroes() { ClientCardsData::Instance()->getCards(true); }

// The player leaves the guild: uuid and name emptied, the heroes fetched again when guild skills
// have shaped them.
void GuildClearPlayerGuild() {
  const auto player = GuildPlayer();
  if (!player) return;
  player->SetGuildUUID("");
  player->SetGuildName("");
  if (!player->GuildskillID.empty()) GuildRefetchHeroes();
}

ClientGuildData& GuildCache() { return *ClientGuildData::Instance(); }

// The levelinfo row of a guild level, or null.
DataBase::levelinfo::Row GuildLevelRow(int32_t level) {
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

int32_t GuildCompareDesc(int32_t x, int32_t y) { return x > y ? -1 : x < y ? 1 : 0; }

}  // namespace

void GuildService::registerEvent() {
  YARV_HOTFIX_VOID("GuildService.registerEvent", this);
  BaseService::registerEvent();
  service_args::RegisterKeys(kGuildServiceKeys, this);
}

void GuildService::unregisterEvent() {
  YARV_HOTFIX_VOID("GuildService.unregisterEvent", this);
  BaseService::unregisterEvent();
  service_args::UnregisterKeys(kGuildServiceKeys, this);
  // The awaited replies would reach a service that no longer listens.
  if (Client* client = service_args::SessionClient()) {
    auto& events = GuildEvents(*client);
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) events.Name##Wait.cancel();
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY
    auto& dungeon = GuildDungeonWaitsOf(*client);
    dungeon.InfoWait.cancel();
    dungeon.RanksWait.cancel();
    dungeon.TypeInfoWait.cancel();
    dungeon.ProgressRewardWait.cancel();
    dungeon.SetupTypeWait.cancel();
  }
}

// ---- Request handlers -------------------------------------------------------------------------

void GuildService::onGetGuildListInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildListInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildListInfo";
  const auto page = service_args::IntAt(values, 0, who);
  if (!page) return;
  // A stored page is answered at once, inside the sender's call.
  if (GuildCache().GetGuildListPageList(*page)) {
    GuildRaise(EEventKey::OnGetGuildListResult, {Value(*page)});
    return;
  }
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildList(*page), who))
    GuildEvents(*client).GetGuildListWait.once(std::bind_front(&GuildService::GetGuildList, this));
}

void GuildService::onFindGuildList(Values values) {
  YARV_HOTFIX_VOID("GuildService.onFindGuildList", this, values);
  constexpr std::string_view who = "GuildService.onFindGuildList";
  const auto text = GuildTextAt(values, 0, who);
  if (!text) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->findGuildList(*text), who))
    GuildEvents(*client).FindGuildListWait.once(std::bind_front(&GuildService::FindGuildLis, this));
}

void GuildService::onCreateGuild(Values values) {
  YARV_HOTFIX_VOID("GuildService.onCreateGuild", this, values);
  constexpr std::string_view who = "GuildService.onCreateGuild";
  const auto name = GuildTextAt(values, 0, who);
  const auto parts = name ? GuildIntsAt(values, 1, 4, who) : std::nullopt;
  if (!parts) return;
  const int32_t avatar = UIComponents::CombineGuildAvatar((*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]);
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->createGuild(avatar, *name), who))
    GuildEvents(*client).CreateGuildWait.once(std::bind_front(&GuildService::CreateGuild, this));
}

void GuildService::onApplyForJoinGuild(Values values) {
  YARV_HOTFIX_VOID("GuildService.onApplyForJoinGuild", this, values);
  constexpr std::string_view who = "GuildService.onApplyForJoinGuild";
  const auto uuid = GuildTextAt(values, 0, who);
  const auto type = uuid ? service_args::IntAt(values, 1, who) : std::nullopt;
  if (!type) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->joinGuild(*uuid, *type), who))
    GuildEvents(*client).JoinGuildWait.once(std::bind_front(&GuildService::ApplyForJoinGuild, this));
}

void GuildService::onGetMyGuildInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetMyGuildInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetMyGuildInfo";
  const auto uuid = GuildTextAt(values, 0, who);
  if (!uuid) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildInfo(*uuid), who))
    GuildEvents(*client).GetMyGuildInfoWait.once(std::bind_front(&GuildService::GetMyGuildInfo, this));
}

void GuildService::onModifyAnnouncement(Values values) {
  YARV_HOTFIX_VOID("GuildService.onModifyAnnouncement", this, values);
  constexpr std::string_view who = "GuildService.onModifyAnnouncement";
  const auto content = GuildTextAt(values, 0, who);
  if (!content) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->setModifyAnnouncement(*content), who))
    GuildEvents(*client).ModifyGuildAnnouncementWait.once(std::bind_front(&GuildService::ModifyAnnouncement, this));
}

void GuildService::onGetGuildJoinMemberInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildJoinMemberInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildJoinMemberInfo";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildJoinList(), who))
    GuildEvents(*client).GetGuildJoinListWait.once(std::bind_front(&GuildService::GetGuildJoinMemberInfo, this));
}

void GuildService::onGuildModifyOptions(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildModifyOptions", this, values);
  constexpr std::string_view who = "GuildService.onGuildModifyOptions";
  const auto args = GuildIntsAt(values, 0, 2, who);
  if (!args) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->guildModifyOptions((*args)[0], (*args)[1]), who))
    GuildEvents(*client).GuildModifyOptionWait.once(std::bind_front(&GuildService::GuildModifyOptions, this));
}

void GuildService::onGuildMemberExit(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildMemberExit", this, values);
  constexpr std::string_view who = "GuildService.onGuildMemberExit";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->exitGuild(), who))
    GuildEvents(*client).GuildMemberExitWait.once(std::bind_front(&GuildService::GuildMemberExit, this));
}

void GuildService::onAgreeJoinGuild(Values values) {
  YARV_HOTFIX_VOID("GuildService.onAgreeJoinGuild", this, values);
  constexpr std::string_view who = "GuildService.onAgreeJoinGuild";
  const auto uuid = GuildTextAt(values, 0, who);
  const auto type = uuid ? service_args::IntAt(values, 1, who) : std::nullopt;
  if (!type) return;
  if (Client* client = service_args::GameClient(who)) (void)GuildSent(client->agreeJoinGuild(*uuid, *type), who);
}

void GuildService::onKickOutGuild(Values values) {
  YARV_HOTFIX_VOID("GuildService.onKickOutGuild", this, values);
  constexpr std::string_view who = "GuildService.onKickOutGuild";
  const auto uuid = GuildTextAt(values, 0, who);
  if (!uuid) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->kickOutGuild(*uuid), who))
    GuildEvents(*client).KickOutMemberWait.once(std::bind_front(&GuildService::KickOutGuild, this));
}

void GuildService::onGuildSetPosition(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildSetPosition", this, values);
  constexpr std::string_view who = "GuildService.onGuildSetPosition";
  const auto uuid = GuildTextAt(values, 0, who);
  const auto position = uuid ? service_args::IntAt(values, 1, who) : std::nullopt;
  if (!position) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->guildSetPosition(*uuid, *position), who))
    GuildEvents(*client).GuildSetPositionWait.once(std::bind_front(&GuildService::GuildSetPosition, this));
}

void GuildService::onGuildTransfer(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildTransfer", this, values);
  constexpr std::string_view who = "GuildService.onGuildTransfer";
  const auto uuid = GuildTextAt(values, 0, who);
  if (!uuid) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->guildTransfer(*uuid), who))
    GuildEvents(*client).GuildTransferWait.once(std::bind_front(&GuildService::GuildTransfer, this));
}

void GuildService::onUpgradeGuildWorkshop(Values values) {
  YARV_HOTFIX_VOID("GuildService.onUpgradeGuildWorkshop", this, values);
  constexpr std::string_view who = "GuildService.onUpgradeGuildWorkshop";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->upgradeGuildWorkShop(), who))
    GuildEvents(*client).UpgradeGuildWorkShopWait.once(std::bind_front(&GuildService::UpgradeGuildWorkshop, this));
}

void GuildService::onLearnGuildSkill(Values values) {
  YARV_HOTFIX_VOID("GuildService.onLearnGuildSkill", this, values);
  constexpr std::string_view who = "GuildService.onLearnGuildSkill";
  const auto skill = service_args::IntAt(values, 0, who);
  if (!skill) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->learnGuildSkill(*skill), who))
    GuildEvents(*client).LearnGuildSkillWait.once(std::bind_front(&GuildService::LearnGuildSkill, this));
}

void GuildService::onGuildWorkshopDonation(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildWorkshopDonation", this, values);
  constexpr std::string_view who = "GuildService.onGuildWorkshopDonation";
  const auto type = service_args::IntAt(values, 0, who);
  if (!type) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->guildWorkShopDonation(*type), who))
    GuildEvents(*client).GuildWorkshopDonationWait.once(std::bind_front(&GuildService::GuildWorkshopDonation, this));
}

void GuildService::onGuildDonation(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildDonation", this, values);
  constexpr std::string_view who = "GuildService.onGuildDonation";
  const auto type = service_args::IntAt(values, 0, who);
  if (!type) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->guildDonation(*type), who))
    GuildEvents(*client).GuildDonationWait.once(std::bind_front(&GuildService::GuildDonation, this));
}

void GuildService::onReceiveGuildDonationChest(Values values) {
  YARV_HOTFIX_VOID("GuildService.onReceiveGuildDonationChest", this, values);
  constexpr std::string_view who = "GuildService.onReceiveGuildDonationChest";
  const auto index = service_args::IntAt(values, 0, who);
  if (!index) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->recieveGuildDonationChest(*index), who))
    GuildEvents(*client).RecieveGuildDonationChestWait.once(
        std::bind_front(&GuildService::ReceiveGuildDonationChest, this));
}

void GuildService::onGetGuildDonationInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildDonationInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildDonationInfo";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildDonationInfo(), who))
    GuildEvents(*client).GetGuildDonationInfoWait.once(std::bind_front(&GuildService::GetGuildDonationInfo, this));
}

void GuildService::onGetGuildWorkshopInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildWorkshopInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildWorkshopInfo";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildWorkShopInfo(), who))
    GuildEvents(*client).GetGuildWorkShopInfoWait.once(std::bind_front(&GuildService::GetGuildWorkshopInfo, this));
}

void GuildService::onGuildModifyAvatar(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildModifyAvatar", this, values);
  constexpr std::string_view who = "GuildService.onGuildModifyAvatar";
  const auto parts = GuildIntsAt(values, 0, 4, who);
  if (!parts) return;
  const int32_t avatar = UIComponents::CombineGuildAvatar((*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]);
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->guildModifyAvatar(avatar), who))
    GuildEvents(*client).GuildModifyAvatarWait.once(std::bind_front(&GuildService::GuildModifyAvatar, this));
}

void GuildService::onDissolveGuild(Values values) {
  YARV_HOTFIX_VOID("GuildService.onDissolveGuild", this, values);
  constexpr std::string_view who = "GuildService.onDissolveGuild";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->dissolveGuild(), who))
    GuildEvents(*client).DissolveGuildWait.once(std::bind_front(&GuildService::DissolveGuild, this));
}

void GuildService::onGetGuildWarInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildWarInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildWarInfo";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildWarInfo(), who))
    GuildEvents(*client).GetGuildWarInfoWait.once(std::bind_front(&GuildService::GetGuildWarInfo, this));
}

void GuildService::onGetGuildWarPlayerInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildWarPlayerInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildWarPlayerInfo";
  const auto uuid = GuildTextAt(values, 0, who);
  if (!uuid) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildWarPlayerInfo(*uuid), who))
    GuildEvents(*client).GetGuildWarPlayerInfoWait.once(std::bind_front(&GuildService::GetGuildWarPlayerInfo, this));
}

void GuildService::onGuildWarSignUp(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildWarSignUp", this, values);
  constexpr std::string_view who = "GuildService.onGuildWarSignUp";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->guildWarSignUp(), who))
    GuildEvents(*client).GuildWarSignUpWait.once(std::bind_front(&GuildService::GuildWarSignUp, this));
}

void GuildService::onStartGuildWar(Values values) {
  YARV_HOTFIX_VOID("GuildService.onStartGuildWar", this, values);
  constexpr std::string_view who = "GuildService.onStartGuildWar";
  const auto uuid = GuildTextAt(values, 0, who);
  const auto dungeonId = uuid ? service_args::IntAt(values, 1, who) : std::nullopt;
  if (!dungeonId) return;
  // The unique indexes of the dungeon team's heroes, in team order.
  std::vector<int32_t> cards;
  if (const auto& team = ClientCardsData::DungeonTeamIndexesSlot()) cards = team(false);
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->startGuildWar(*uuid, *dungeonId, cards), who))
    GuildEvents(*client).StartGuildWarWait.once(std::bind_front(&GuildService::StartGuildWar, this));
}

void GuildService::onFinishGuildWar(Values values) {
  YARV_HOTFIX_VOID("GuildService.onFinishGuildWar", this, values);
  constexpr std::string_view who = "GuildService.onFinishGuildWar";
  const auto uuid = GuildTextAt(values, 0, who);
  const auto args = uuid ? GuildIntsAt(values, 1, 4, who) : std::nullopt;
  if (!args) return;
  const int32_t result = std::max((*args)[3], 0);
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->finishGuildWar(*uuid, (*args)[0], (*args)[1], (*args)[2], result), who))
    GuildEvents(*client).FinishGuildWarWait.once(std::bind_front(&GuildService::FinishGuildWar, this));
}

void GuildService::onGetGuildWarFightingLogs(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildWarFightingLogs", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildWarFightingLogs";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildWarFightingLogs(), who))
    GuildEvents(*client).GetGuildWarFightingLogsWait.once(std::bind_front(&GuildService::GetGuildWarFightingLogs, this));
}

void GuildService::onGetGuildWarRewardInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildWarRewardInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildWarRewardInfo";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildWarRewardInfo(), who))
    GuildEvents(*client).GetGuildWarRewardInfoWait.once(std::bind_front(&GuildService::GetGuildWarRewardInfo, this));
}

void GuildService::onReceiveGuildWarReward(Values values) {
  YARV_HOTFIX_VOID("GuildService.onReceiveGuildWarReward", this, values);
  constexpr std::string_view who = "GuildService.onReceiveGuildWarReward";
  const auto args = GuildIntsAt(values, 0, 2, who);
  if (!args) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->receiveGuildWarReward((*args)[0], (*args)[1]), who))
    GuildEvents(*client).ReceiveGuildWarRewardWait.once(std::bind_front(&GuildService::ReceiveGuildWarReward, this));
}

void GuildService::onGetGuildDungeonInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildDungeonInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildDungeonInfo";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildDungeonInfo(), who))
    GuildDungeonWaitsOf(*client).InfoWait.once(std::bind_front(&GuildService::GetGuildDungeonInfo, this));
}

void GuildService::onGetGuildDungeonRanks(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildDungeonRanks", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildDungeonRanks";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildDungeonRanks(), who))
    GuildDungeonWaitsOf(*client).RanksWait.once(std::bind_front(&GuildService::GetGuildDungeonRanks, this));
}

void GuildService::onClaimGuildDungeonProgressReward(Values values) {
  YARV_HOTFIX_VOID("GuildService.onClaimGuildDungeonProgressReward", this, values);
  constexpr std::string_view who = "GuildService.onClaimGuildDungeonProgressReward";
  const auto progress = service_args::IntAt(values, 0, who);
  if (!progress) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->claimGuildDungeonProgressReward(*progress), who))
    GuildDungeonWaitsOf(*client).ProgressRewardWait.once(
        std::bind_front(&GuildService::ClaimGuildDungeonProgressReward, this));
}

void GuildService::onGetGuildDungeonTypeInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetGuildDungeonTypeInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetGuildDungeonTypeInfo";
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildDungeonTypeInfo(), who))
    GuildDungeonWaitsOf(*client).TypeInfoWait.once(std::bind_front(&GuildService::GetGuildDungeonTypeInfo, this));
}

void GuildService::onSetupGuildDungeonType(Values values) {
  YARV_HOTFIX_VOID("GuildService.onSetupGuildDungeonType", this, values);
  constexpr std::string_view who = "GuildService.onSetupGuildDungeonType";
  const auto type = service_args::IntAt(values, 0, who);
  if (!type) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->setupGuildDungeonType(*type), who))
    GuildDungeonWaitsOf(*client).SetupTypeWait.once(std::bind_front(&GuildService::SetupGuildDungeonType, this));
}

// ---- Reply handlers: the guild ----------------------------------------------------------------

void GuildService::GetGuildList(std::shared_ptr<Guild::GetGuildList> guildList) {
  YARV_HOTFIX_VOID("GuildService.GetGuildList", this, guildList);
  if (!guildList) return;
  auto& cache = GuildCache();
  if (!cache.GuildListInfoDic) cache.GuildListInfoDic = std::make_shared<ClientGuildData::GuildListPages>();
  // A page already stored keeps its first record.
  if (!cache.GuildListInfoDic->ContainsKey(guildList->Page)) cache.GuildListInfoDic->Add(guildList->Page, guildList);
  GuildRaise(EEventKey::OnGetGuildListResult, {Value(guildList->Page)});
}

void GuildService::FindGuildLis(std::shared_ptr<Guild::FindGuildList> guildList) {
  YARV_HOTFIX_VOID("GuildService.FindGuildLis", this, guildList);
  const bool found = guildList && !guildList->ListInfo.empty();
  if (found) {
    std::stable_sort(guildList->ListInfo.begin(), guildList->ListInfo.end(),
                     [](const pb::GuildListInfo& x, const pb::GuildListInfo& y) { return SortAllGuildList(x, y) < 0; });
    GuildCache().FindGuildListInfo = guildList;
  }
  GuildRaise(EEventKey::OnFindGuildListResult, {Value(found)});
}

void GuildService::CreateGuild(SysError result, const std::string& name, const std::string& uuid, int32_t coolDown) {
  YARV_HOTFIX_VOID("GuildService.CreateGuild", this, result, name, uuid, coolDown);
  GuildRaise(EEventKey::OnCreateGuildResult, {Value(name), Value(uuid), Value(result), Value(coolDown)});
  if (result == SysError::E_Ok) (void)ChatManager::Instance()->chatJoinGuild(name, uuid);
}

void GuildService::ApplyForJoinGuild(SysError result, const std::string& uuid, int32_t type, int32_t coolDown) {
  YARV_HOTFIX_VOID("GuildService.ApplyForJoinGuild", this, result, uuid, type, coolDown);
  GuildRaise(EEventKey::OnApplyForJoinResult, {Value(result), Value(type), Value(coolDown)});
}

void GuildService::GetMyGuildInfo(SysError result, std::shared_ptr<Guild::GetMyGuildInfo> info) {
  YARV_HOTFIX_VOID("GuildService.GetMyGuildInfo", this, result, info);
  if (info) {
    const auto player = GuildPlayer();
    info->MyInfo.reset();
    if (player)
      for (const auto& member : info->Members)
        if (member && member->uuid() == player->UUID) {
          info->MyInfo = member;
          break;
        }
    std::stable_sort(info->Members.begin(), info->Members.end(),
                     [](const Guild::GetMyGuildInfo::Member& x, const Guild::GetMyGuildInfo::Member& y) {
                       if (!x || !y) return x && !y;  // empty entries last
                       return SortGuildMemberList(*x, *y) < 0;
                     });
  }
  // Stored also when the result is an error.
  GuildCache().MyGuildInfo = info;
  GuildRaise(EEventKey::OnGetMyGuildInfoResult);
  GuildNotice(result);
}

void GuildService::ModifyAnnouncement(SysError result) {
  YARV_HOTFIX_VOID("GuildService.ModifyAnnouncement", this, result);
  GuildRaise(EEventKey::OnModifyAnnouncementResult);
  GuildNotice(result);
}

void GuildService::GetGuildJoinMemberInfo(const std::vector<pb::GuildJoinMemberInfo>& guildJoinList) {
  YARV_HOTFIX_VOID("GuildService.GetGuildJoinMemberInfo", this);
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
  if (result == SysError::E_Ok && player) {
    player->SetGuildUUID("");
    player->SetGuildName("");
  }
  GuildRaise(EEventKey::OnGuildMemberExitResult);
  if (result != SysError::E_Ok) {
    GuildNotice(result);
    return;
  }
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
      const int32_t group = skillid / 1000;
      bool replaced = false;
      for (auto& id : player->GuildskillID)
        if (id / 1000 == group) {
          id = skillid;
          replaced = true;
        }
      if (!replaced) player->GuildskillID.push_back(skillid);
    }
  }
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
  if (result == SysError::E_Ok)
    GuildRaise(EEventKey::OnReceiveGuildDonationChestResult, {Value(chestindex)});
  else
    GuildNotice(result);
}

void GuildService::GetGuildDonationInfo(std::shared_ptr<Guild::GuildDonationRewardInfo> rewardInfo) {
  YARV_HOTFIX_VOID("GuildService.GetGuildDonationInfo", this, rewardInfo);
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
  if (result == SysError::E_Ok) GuildClearPlayerGuild();
  GuildRaise(EEventKey::OnDissolveGuildResult, {Value(result)});
}

// ---- Reply handlers: the guild war ------------------------------------------------------------

void GuildService::FillWarStars(Guild::GetGuildWarInfo& info) {
  YARV_HOTFIX_VOID("GuildService.FillWarStars", this);
  if (!info.SignUp) return;
  if (info.MyWarInfo && info.HostilityWarInfo) {
    const auto mine = GuildLevelRow(info.MyWarInfo->level());
    const auto enemy = GuildLevelRow(info.HostilityWarInfo->level());
    if (!mine || !enemy) {
      LogUtils::LogError("GuildService", "guild war: no levelinfo row for guild level " +
                                             std::to_string(!mine ? info.MyWarInfo->level() : info.HostilityWarInfo->level()) +
                                             "; the star summaries are left out");
    } else {
      auto my = std::make_shared<Guild::GetGuildWarInfo::GuildStar>();
      my->CurStar = info.MyWarInfo->star();
      my->MaxStar = GetGuildMaxStarNum(info.HostilityWarInfo->level(), enemy->MaxNumbers);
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
  if (result == SysError::E_Ok)
    if (auto* dots = ClientRedDotData::Instance()) dots->onNewNotifyRedDot(RedDotType::WCDT_GuildWar, false);
  GuildRaise(EEventKey::OnGuildWarSignUpResult);
  GuildNotice(result);
}

void GuildService::StartGuildWar(std::shared_ptr<Guild::StartGuildWar> info) {
  YARV_HOTFIX_VOID("GuildService.StartGuildWar", this, info);
  GuildCache().StartGuildWarData = info;
  GuildRaise(EEventKey::OnStartGuildWarResult);
  StartGuildWarAttack(info);
}

void GuildService::StartGuildWarAttack(const std::shared_ptr<Guild::StartGuildWar>& info) {
  YARV_HOTFIX_VOID("GuildService.StartGuildWarAttack", this, info);
  if (!info) return;
  if (info->Result != SysError::E_Ok) {
    GuildNotice(info->Result);
    return;
  }
  Global::curDungeonID = info->DungeonId;
  std::vector<std::string> conditions;
  if (const auto row = DataBase::dungeons::Instance()->GetData(info->DungeonId))
    conditions = UIComponents::SplitString(row->StarInfoConditions, ";");
  else
    LogUtils::LogError("GuildService", "guild war dungeon " + std::to_string(info->DungeonId) +
                                           " has no dungeons row; it starts without star conditions");
  DungeonFightRecord::Instance()->SetStarCondition(conditions);
  if (!info->DefensiveSide.empty()) {
    YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kStartGuildWarData, Value(info));
    YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvGuildGameState);
    return;
  }
  // No defenders: the attack is won at once, without a fight, as the server expects.
  auto& slots = DungeonStateSlots::Get();
  if (slots.InitDungeonStarCondition) slots.InitDungeonStarCondition();
  auto* record = DungeonFightRecord::Instance();
  record->InitData();
  (void)record->SignFinishDungeon();
  if (slots.SaveFightStarRating) (void)slots.SaveFightStarRating();
  GuildRaise(EEventKey::FinishGuildWar,
             {Value(info->PlayerUuid), Value(info->DungeonId), Value(int32_t{3}), Value(int32_t{1}), Value(int32_t{1})});
}

void GuildService::FinishGuildWar(std::shared_ptr<Guild::FinishGuildWar> info) {
  YARV_HOTFIX_VOID("GuildService.FinishGuildWar", this, info);
  GuildCache().FinishGuildWarData = info;
  GuildRaise(EEventKey::OnFinishGuildWarResult);
  std::vector<Reward> rewards;
  if (info) rewards = UIComponents::ChangeRewardInfoToReward(info->Rewards);
  const bool won = info && info->BattleResult == 1;
  GuildRaise(EEventKey::BattleOverData,
             {Value(FightPerformance::FightPerformanceType::FPT_GuildBattle), Value(), Value("Guild"), Value(won),
              Value::Boxed(std::move(rewards))});
}

void GuildService::GetGuildWarFightingLogs(const std::vector<pb::GuildWarFightLog>& fightLogs) {
  YARV_HOTFIX_VOID("GuildService.GetGuildWarFightingLogs", this);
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
  const std::vector<pb::RewardInfo> infos(info.rewards().begin(), info.rewards().end());
  const std::vector<Reward> rewards = UIComponents::ChangeRewardInfoToReward(infos);
  GuildRaise(EEventKey::OnClaimGuildDungeonProgressReward, {Value::Boxed(rewards)});
  if (Message::Inited()) Message::Instance()->ShowAwards(rewards);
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
  if (x.level() != y.level()) return GuildCompareDesc(x.level(), y.level());
  return GuildCompareDesc(x.curmem(), y.curmem());
}

int32_t GuildService::SortGuildMemberList(const pb::GuildMemberInfo& x, const pb::GuildMemberInfo& y) {
  YARV_HOTFIX("GuildService.SortGuildMemberList", x.uuid(), y.uuid());
  if (x.position() != y.position()) return x.position() < y.position() ? -1 : 1;
  if (x.offtime() != y.offtime()) return x.offtime() < y.offtime() ? -1 : 1;  // both uint32
  return GuildCompareDesc(x.level(), y.level());
}

int32_t GuildService::SortGuildFightLog(const pb::GuildWarFightLog& x, const pb::GuildWarFightLog& y) {
  YARV_HOTFIX("GuildService.SortGuildFightLog", x.battle_time(), y.battle_time());
  return GuildCompareDesc(x.battle_time(), y.battle_time());
}

int32_t GuildService::GetGuildMaxStarNum(int32_t level, int32_t maxPeopleNum) {
  YARV_HOTFIX("GuildService.GetGuildMaxStarNum", this, level, maxPeopleNum);
  const int32_t attacks =
      SystemConfig::Instance()->getSystemParasByType(SystemConfig::ESystemParsType::SPT_GuildWarAttackedNum);
  // 32-bit signed arithmetic that wraps instead of overflowing.
  return static_cast<int32_t>(static_cast<uint32_t>(maxPeopleNum) * static_cast<uint32_t>(attacks) * 18u);
}

}  // namespace yarv::YarvGame
