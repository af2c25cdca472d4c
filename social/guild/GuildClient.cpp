/*
 * Turns guild replies from the game server into typed events on a client. GuildReplies.inc is
 * expanded twice here: first to declare one builder per reply, then to register a Row
 * instantiation for each reply id. Row parses the bytes, finds the event in the client's
 * GuildClientEvents, calls the builder only if someone listens, and raises the event with the
 * values it returns. Builders copy what they need out of the message, because the parsed reply
 * lives only until Row returns.
 */
#include "social/guild/GuildClient.h"

#include <exception>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>

#include "core/LogUtils.h"
#include "net/FeatureReplies.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {

// What a builder hands its row: the event's arguments held by value, or nothing to drop the
// reply.
template <class... A>
using Built = std::optional<std::tuple<std::remove_cvref_t<A>...>>;

// Declares the builders from the same list that declares the events, so a definition below whose
// return type differs from its row's argument types does not compile. Built strips references and
// const: an event argument of const std::string& is held as a std::string.
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) Built<__VA_ARGS__> Builder(const pb::Message& reply);
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY

// The cast does not check that the code names a SysError constant.
SysError Result(int32_t code) { return static_cast<SysError>(code); }

// T has to be named by the caller, since it cannot be deduced from the arguments. An empty
// repeated field gives an empty vector.
template <class T, class Repeated>
std::vector<T> ListOf(const Repeated& entries) {
  return std::vector<T>(entries.begin(), entries.end());
}

// Event is a pointer to a GuildClientEvents member and Builder a function pointer, both fixed at
// compile time. Each reply therefore gets its own plain function, which needs no captured state to
// be registered.
template <class M, auto Event, auto Builder>
void Row(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<M>(message);
  if (!reply) return;
  auto& event = GuildEvents(client).*Event;
  // Checked before the builder runs, so an unheard reply costs no copies and, for the war rewards,
  // no table reads.
  if (event.Empty()) return;
  auto args = Builder(*reply);
  if (!args) return;
  // Passes the tuple's elements as lvalues, so args keeps owning them until Invoke returns.
  std::apply([&event](auto&... a) { event.Invoke(a...); }, *args);
}

Built<std::shared_ptr<Guild::GetGuildList>> onGetGuildList(const pb::GSS2CGetGuildLists& reply) {
  return std::tuple{std::make_shared<Guild::GetGuildList>(reply)};
}

Built<std::shared_ptr<Guild::FindGuildList>> onFindGuildList(const pb::GSS2CFindGuildLists& reply) {
  return std::tuple{std::make_shared<Guild::FindGuildList>(reply)};
}

Built<SysError, std::shared_ptr<Guild::GetMyGuildInfo>> onGetGuildInfo(const pb::GSS2CGetGuildInfo& reply) {
  return std::tuple{Result(reply.result()), std::make_shared<Guild::GetMyGuildInfo>(reply)};
}

// Deduction from the braces decays the string accessors' const references, so name and uuid are
// copies in the tuple.
Built<SysError, std::string, std::string, int32_t> onCreateGuild(const pb::GSS2CCreateGuild& reply) {
  return std::tuple{Result(reply.result()), reply.name(), reply.uuid(), reply.cool_down()};
}

// Position alone tells subscribers what a value means: type and cool_down are both int32_t, so
// swapping them would still compile.
Built<SysError, std::string, int32_t, int32_t> onJoinGuild(const pb::GSS2CJoinGuild& reply) {
  return std::tuple{Result(reply.result()), reply.uuid(), reply.type(), reply.cool_down()};
}

Built<SysError, std::string> onAgreeJoinGuild(const pb::GSS2CAgreeJoinGuild& reply) {
  return std::tuple{Result(reply.result()), reply.uuid()};
}

Built<SysError> onExitGuild(const pb::GSS2CExitGuild& reply) { return std::tuple{Result(reply.result())}; }

Built<SysError> onKickOutGuild(const pb::GSS2CKickOutGuild& reply) { return std::tuple{Result(reply.result())}; }

Built<SysError> onDissolveGuild(const pb::GSS2CDissolveGuild& reply) { return std::tuple{Result(reply.result())}; }

Built<std::vector<pb::GuildJoinMemberInfo>> onGetGuildJoinList(const pb::GSS2CGetGuildJoinLists& reply) {
  return std::tuple{ListOf<pb::GuildJoinMemberInfo>(reply.lists())};
}

Built<SysError> onModifyAnnouncement(const pb::GSS2CGuildModifyAnnouncement& reply) {
  return std::tuple{Result(reply.result())};
}

Built<SysError> onGuildModifyOption(const pb::GSS2CGuildModifyOptions& reply) {
  return std::tuple{Result(reply.result())};
}

Built<SysError> onGuildModifyAvatar(const pb::GSS2CGuildModifyAvatar& reply) {
  return std::tuple{Result(reply.result())};
}

// The constructor takes today's contribution first and the donation type second, the reverse of
// the order onGuildDonation raises. The chest state becomes unsigned because its bits are tested
// one by one; -1 turns into 32 set bits.
Built<std::shared_ptr<Guild::GuildDonationRewardInfo>> onGetGuildDonationInfo(const pb::GSS2CGetGuildDonationInfo& reply) {
  return std::tuple{std::make_shared<Guild::GuildDonationRewardInfo>(reply.todaycontribution(), reply.donationtype(),
                                                                     static_cast<uint32_t>(reply.cheststate()))};
}

Built<SysError, int32_t, int32_t> onGuildDonation(const pb::GSS2CGuildDonation& reply) {
  return std::tuple{Result(reply.result()), reply.donationtype(), reply.todaycontribution()};
}

// The message spells its result field resutl, as the workshop upgrade reply does.
Built<SysError, int32_t> onRecieveGuildDonationChest(const pb::GSS2CReceiveGuildDonationChest& reply) {
  return std::tuple{Result(reply.resutl()), reply.chestindex()};
}

Built<std::shared_ptr<Guild::GuildWorkShopInfo>> onGetGuildWorkShopInfo(const pb::GSS2CGetGuildWorkshopInfo& reply) {
  return std::tuple{std::make_shared<Guild::GuildWorkShopInfo>(reply)};
}

Built<SysError, int32_t> onGuildWorkShopDonation(const pb::GSS2CGuildWorkshopDonation& reply) {
  return std::tuple{Result(reply.result()), reply.donationtype()};
}

Built<SysError> onUpgradeGuildWorkShop(const pb::GSS2CUpgradeGuildWorkshop& reply) {
  return std::tuple{Result(reply.resutl())};
}

Built<SysError, int32_t> onLearnGuildSkill(const pb::GSS2CLearnGuildSkill& reply) {
  return std::tuple{Result(reply.result()), reply.skillid()};
}

Built<SysError> onGuildSetPosition(const pb::GSS2CGuildSetPosition& reply) { return std::tuple{Result(reply.result())}; }

Built<SysError> onGuildTransfer(const pb::GSS2CGuildTransfer& reply) { return std::tuple{Result(reply.result())}; }

Built<std::shared_ptr<Guild::GetGuildWarInfo>> onGetGuildWarInfo(const pb::GSS2CGetGuildWarInfo& reply) {
  return std::tuple{std::make_shared<Guild::GetGuildWarInfo>(reply)};
}

// The result code travels inside the record here, so the event has no separate SysError argument.
Built<std::shared_ptr<Guild::GetGuildWarPlayerInfo>> onGetGuildWarPlayerInfo(const pb::GSS2CGetGuildWarPlayerInfo& reply) {
  return std::tuple{std::make_shared<Guild::GetGuildWarPlayerInfo>(reply)};
}

Built<SysError> onGuildWarSignUp(const pb::GSS2CGuildWarSignUp& reply) { return std::tuple{Result(reply.result())}; }

Built<std::shared_ptr<Guild::StartGuildWar>> onStartGuildWar(const pb::GSS2CStartGuildWar& reply) {
  return std::tuple{std::make_shared<Guild::StartGuildWar>(reply)};
}

Built<std::shared_ptr<Guild::FinishGuildWar>> onFinishGuildWar(const pb::GSS2CFinishGuildWar& reply) {
  return std::tuple{std::make_shared<Guild::FinishGuildWar>(reply)};
}

Built<std::vector<pb::GuildWarFightLog>> onGetGuildWarFightingLogs(const pb::GSS2CGetGuildWarFightLogs& reply) {
  return std::tuple{ListOf<pb::GuildWarFightLog>(reply.logs())};
}

// The record reads two tables: one that cannot be read is logged and the reply dropped.
Built<std::shared_ptr<Guild::GetGuildWarRewardInfo>> onGetGuildWarRewardInfo(const pb::GSS2CGetGuildWarRewardInfo& reply) {
  // Declared outside the try block so that the finished record is still in scope for the return.
  std::shared_ptr<Guild::GetGuildWarRewardInfo> record;
  try {
    record = std::make_shared<Guild::GetGuildWarRewardInfo>(reply.guild_star(), static_cast<uint32_t>(reply.guild_reward_state()),
                                                            reply.person_star(), static_cast<uint32_t>(reply.guild_person_stat()));
  } catch (const std::exception& e) {
    // A std::exception thrown while a reward table is counted is caught inside the record's
    // constructor, which then lists no rows for that table. This handler sees only what else
    // escapes the construction.
    LogUtils::LogError("Client.onGetGuildWarRewardInfo", std::string("the reply's model could not be built: ") + e.what());
    // The empty optional makes Row return before Invoke, so no subscriber is called.
    return std::nullopt;
  }
  return std::tuple{std::move(record)};
}

Built<std::shared_ptr<Guild::ReceiveGuildWarReward>> onReceiveGuildWarReward(const pb::GSS2CReceiveGuildWarReward& reply) {
  return std::tuple{std::make_shared<Guild::ReceiveGuildWarReward>(reply)};
}

// The variable exists only for its initializer, which runs the registrations; nothing reads it,
// hence maybe_unused.
[[maybe_unused]] const bool kRowsRegistered = [] {
#define YARV_GUILD_REPLY(Id, Builder, Message, Name, ...) \
  Client::RegisterFeatureReply(S2CProtocol::Id, &Row<pb::Message, &GuildClientEvents::On##Name, &Builder>);
#include "social/guild/GuildReplies.inc"
#undef YARV_GUILD_REPLY
  return true;
}();

}  // namespace

// Row and outside listeners both go through this accessor, so a handler added here is on the same
// event object the rows raise.
GuildClientEvents& GuildEvents(Client& client) { return client.Extension<GuildClientEvents>(); }

}  // namespace yarv
