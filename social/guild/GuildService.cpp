/*
 * Turns guild, guild war and guild dungeon events into server requests and leads the replies back
 * to the same service. One table pairs event keys with handlers and serves both registration and
 * removal. A handler typically reads its arguments from the value array, fetches the client, sends
 * the request and, once that is queued, places a callback on a wait object reached through the
 * client. Those callbacks hold the bare service pointer, so unregisterEvent must cancel them
 * before the service goes away. A stored guild list page is announced without a request, and
 * onAgreeJoinGuild sets no wait.
 */
#include "social/guild/GuildService.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ServiceArgs.h"
#include "social/guild/ClientGuildData.h"
#include "social/guild/GuildClient.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame {

namespace {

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
// 22 + 8 + 5 = 35. A row added or dropped without changing this number stops the build. The count
// cannot notice a key listed twice or paired with the wrong handler, so those need a look by eye.
static_assert(std::size(kGuildServiceKeys) == 35);

// The text of element `i`, or none (logged) when the array is shorter.
std::optional<std::string> GuildTextAt(Values values, size_t i, std::string_view who) {
  // The bound is tested before the element is touched: with one value, i = 0 yields its text and i
  // = 1 goes on to the log. A result means only that the element exists; an empty text still
  // counts as present.
  if (i < values.size()) return ToText(values[i]);
  // The number in the log counts from 0, so "argument 0" is the first value of the event.
  LogUtils::LogError(std::string(who), "argument " + std::to_string(i) + " is missing; nothing is sent");
  return std::nullopt;
}

// Integers 0 .. n-1 from `first`, all or none (the first failure is logged by IntAt).
std::optional<std::vector<int32_t>> GuildIntsAt(Values values, size_t first, size_t n, std::string_view who) {
  // Callers index the result without testing its size, so a returned vector must hold exactly n
  // entries. For n = 0 that is an empty vector, which is still different from none.
  std::vector<int32_t> out;
  for (size_t i = 0; i < n; ++i) {
    // Positions shift by first: with first = 1 and n = 4 the loop reads values 1 to 4, and the
    // caller finds them at 0 to 3.
    const auto v = service_args::IntAt(values, first + i, who);
    // What was collected so far is dropped, and the loop ends here, so a second bad argument
    // further on is not logged in the same call.
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// Whether the request was queued; a request that was not leaves nothing waiting (logged).
bool GuildSent(bool queued, std::string_view who) {
  // Hands queued back unchanged, which lets it stand last in the callers' conditions. Because &&
  // stops early, it is not reached when there is no client, and this message then does not appear.
  if (!queued) LogUtils::LogError(std::string(who), "the request could not be sent; no reply is awaited");
  return queued;
}

}  // namespace

// Needs its counterpart unregisterEvent on the same instance, since the keys are entered with this
// as their target. Both pass the same table, so a new row is registered and removed without
// touching either method.
void GuildService::registerEvent() {
  YARV_HOTFIX_VOID("GuildService.registerEvent", this);
  BaseService::registerEvent();
  service_args::RegisterKeys(kGuildServiceKeys, this);
}

// The keys are removed before the waits are cancelled. In the other order, an event arriving in
// between could still reach a handler and set a wait that nobody cancels afterwards.
void GuildService::unregisterEvent() {
  YARV_HOTFIX_VOID("GuildService.unregisterEvent", this);
  BaseService::unregisterEvent();
  service_args::UnregisterKeys(kGuildServiceKeys, this);
  // The awaited replies would reach a service that no longer listens.
  if (Client* client = service_args::SessionClient()) {
    // The wait objects are reached through the client and are not fields of this class. Without a
    // session client there is nothing to reach, and the whole block is skipped.
    auto& events = GuildEvents(*client);
// Each row that GuildReplies.inc lists becomes one cancel call: a row whose Name is CreateGuild
// expands to events.CreateGuildWait.cancel(). The other macro arguments are ignored here. A reply
// added to the list is therefore cancelled too, without a change to this method.
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) events.Name##Wait.cancel();
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY
    // The dungeon waits sit in an object of their own and are cancelled by name, one for each of
    // the five dungeon keys. A further dungeon wait needs its own line here, or its callback could
    // outlive the registration.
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
  // Asks whether a number was read, not whether it is nonzero, so page 0 goes on. The same holds
  // for the other integer arguments in this class.
  if (!page) return;
  // A stored page is answered at once, inside the sender's call.
  if (ClientGuildData::Instance()->GetGuildListPageList(*page)) {
    // The notice carries the page number, not the list itself. Without an event bus nothing is
    // announced, but the handler still returns, so a stored page does not lead to a request either
    // way.
    if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnGetGuildListResult, {Value(*page)});
    return;
  }
  Client* client = service_args::GameClient(who);
  // The order matters in this pattern, which most handlers below share: the client is tested
  // before it is used, the request is sent, and the callback is placed only if it was queued. A
  // callback set after a failed send would sit there with no reply of its own to come. bind_front
  // copies the this pointer but does not keep the service alive.
  if (client && GuildSent(client->getGuildList(*page), who))
    GuildEvents(*client).GetGuildListWait.once(std::bind_front(&GuildService::GetGuildList, this));
}

void GuildService::onFindGuildList(Values values) {
  YARV_HOTFIX_VOID("GuildService.onFindGuildList", this, values);
  constexpr std::string_view who = "GuildService.onFindGuildList";
  // The search text is passed on without trimming or a length check. Unlike the page request
  // above, a search is not looked up in stored data first, so each one goes to the server.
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
  // The four numbers are read only if the name was there, so a single test of parts covers both,
  // and *name can be used below without another check.
  const auto parts = name ? GuildIntsAt(values, 1, 4, who) : std::nullopt;
  if (!parts) return;
  // For an event with "Wolves", 3, 5, 2, 1 the name is value 0 and the parts are 3, 5, 2, 1,
  // joined in that order into the one number that createGuild sends.
  const int32_t avatar = UIComponents::CombineGuildAvatar((*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]);
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->createGuild(avatar, *name), who))
    GuildEvents(*client).CreateGuildWait.once(std::bind_front(&GuildService::CreateGuild, this));
}

void GuildService::onApplyForJoinGuild(Values values) {
  YARV_HOTFIX_VOID("GuildService.onApplyForJoinGuild", this, values);
  constexpr std::string_view who = "GuildService.onApplyForJoinGuild";
  const auto uuid = GuildTextAt(values, 0, who);
  // Skips the second argument when the first is missing, so just one error is logged, and a type
  // that was read implies a usable uuid.
  const auto type = uuid ? service_args::IntAt(values, 1, who) : std::nullopt;
  if (!type) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->joinGuild(*uuid, *type), who))
    GuildEvents(*client).JoinGuildWait.once(std::bind_front(&GuildService::ApplyForJoinGuild, this));
}

void GuildService::onGetMyGuildInfo(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGetMyGuildInfo", this, values);
  constexpr std::string_view who = "GuildService.onGetMyGuildInfo";
  // The sender of the event has to supply the guild's uuid. Nothing here looks up which guild the
  // player belongs to, and an event without it sends nothing.
  const auto uuid = GuildTextAt(values, 0, who);
  if (!uuid) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->getGuildInfo(*uuid), who))
    GuildEvents(*client).GetMyGuildInfoWait.once(std::bind_front(&GuildService::GetMyGuildInfo, this));
}

void GuildService::onModifyAnnouncement(Values values) {
  YARV_HOTFIX_VOID("GuildService.onModifyAnnouncement", this, values);
  constexpr std::string_view who = "GuildService.onModifyAnnouncement";
  // An empty announcement passes this test, because only a missing argument stops the handler.
  const auto content = GuildTextAt(values, 0, who);
  if (!content) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->setModifyAnnouncement(*content), who))
    GuildEvents(*client).ModifyGuildAnnouncementWait.once(std::bind_front(&GuildService::ModifyAnnouncement, this));
}

// The values are not read, so the event may come with an empty array. The other handlers without
// arguments work the same way.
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
  // Value 0 becomes limitlevel and value 1 verify. Both must be readable, so one option cannot be
  // changed alone by leaving the other out.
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
  // No callback is placed, so a reply to this request does not come back through a wait set here.
  // The result of GuildSent is dropped on purpose with the cast; the call remains for its log
  // entry when sending fails.
  if (Client* client = service_args::GameClient(who)) (void)GuildSent(client->agreeJoinGuild(*uuid, *type), who);
}

void GuildService::onKickOutGuild(Values values) {
  YARV_HOTFIX_VOID("GuildService.onKickOutGuild", this, values);
  constexpr std::string_view who = "GuildService.onKickOutGuild";
  const auto uuid = GuildTextAt(values, 0, who);
  if (!uuid) return;
  Client* client = service_args::GameClient(who);
  // The callback goes on KickOutMemberWait, whose name differs from both the event key and the
  // client method.
  if (client && GuildSent(client->kickOutGuild(*uuid), who))
    GuildEvents(*client).KickOutMemberWait.once(std::bind_front(&GuildService::KickOutGuild, this));
}

void GuildService::onGuildSetPosition(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildSetPosition", this, values);
  constexpr std::string_view who = "GuildService.onGuildSetPosition";
  const auto uuid = GuildTextAt(values, 0, who);
  // A position of 0 is a value like any other and is sent; only a missing or unreadable one stops
  // the request.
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
  // Just the skill id is taken from the event, and no check is made here that the skill can be
  // learned. That answer has to come with the reply.
  const auto skill = service_args::IntAt(values, 0, who);
  if (!skill) return;
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->learnGuildSkill(*skill), who))
    GuildEvents(*client).LearnGuildSkillWait.once(std::bind_front(&GuildService::LearnGuildSkill, this));
}

void GuildService::onGuildWorkshopDonation(Values values) {
  YARV_HOTFIX_VOID("GuildService.onGuildWorkshopDonation", this, values);
  constexpr std::string_view who = "GuildService.onGuildWorkshopDonation";
  // Reads its type exactly as onGuildDonation does, but the two use separate requests and separate
  // waits, so a reply to one does not run the callback of the other.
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
  // The client method and its wait are spelled Recieve, the event key and the handlers Receive. A
  // search through the code needs both spellings.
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
  // The parts start at value 0 here because no name comes before them; in onCreateGuild they start
  // at 1. Both combine them in the same order, so a change to the layout has to be made in both
  // handlers.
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
  // This is a player's id, sent as playeruuid, and not the guild id that onGetMyGuildInfo expects.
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
  // The event brings only the opponent's id and the dungeon id. The team is not part of it and is
  // fetched below, so it is the line-up at the moment of sending.
  const auto dungeonId = uuid ? service_args::IntAt(values, 1, who) : std::nullopt;
  if (!dungeonId) return;
  // The unique indexes of the dungeon team's heroes, in team order.
  std::vector<int32_t> cards;
  // The slot holds a callable that may not be set. In that case cards stays empty and the request
  // still goes out, with no cards in it.
  if (const auto& team = ClientCardsData::DungeonTeamIndexesSlot()) cards = team(false);
  Client* client = service_args::GameClient(who);
  if (client && GuildSent(client->startGuildWar(*uuid, *dungeonId, cards), who))
    GuildEvents(*client).StartGuildWarWait.once(std::bind_front(&GuildService::StartGuildWar, this));
}

void GuildService::onFinishGuildWar(Values values) {
  YARV_HOTFIX_VOID("GuildService.onFinishGuildWar", this, values);
  constexpr std::string_view who = "GuildService.onFinishGuildWar";
  const auto uuid = GuildTextAt(values, 0, who);
  // Value 0 is the uuid; values 1 to 4 are dungeon id, stars, rounds and result, found in args at
  // 0 to 3. If any of them cannot be read, nothing is reported to the server.
  const auto args = uuid ? GuildIntsAt(values, 1, 4, who) : std::nullopt;
  if (!args) return;
  // A negative result is sent as 0, while others pass unchanged: -1 becomes 0 and 2 stays 2. Stars
  // and rounds are not limited in this way.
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
  // Value 0 is the reward index and value 1 the type. Both are plain integers, so an event sender
  // that swaps them is not noticed here.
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
  // From here on the callbacks go on the dungeon waits instead of the guild events.
  // unregisterEvent cancels them by name, so a new request of this kind needs a line there as
  // well.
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
  // The progress comes from the event and is not compared with any stored dungeon state, so asking
  // for a step not yet reached still sends a request.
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
  // A queued request does not mean the type has changed. Nothing is stored here; what follows is
  // left to the SetupGuildDungeonType callback when the reply arrives.
  if (client && GuildSent(client->setupGuildDungeonType(*type), who))
    GuildDungeonWaitsOf(*client).SetupTypeWait.once(std::bind_front(&GuildService::SetupGuildDungeonType, this));
}

}  // namespace yarv::YarvGame
