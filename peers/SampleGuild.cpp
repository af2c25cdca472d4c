/*
 * Plays the guild server for a single player: Answer decodes a request, builds the matching reply
 * and passes it to the send callback. The state that changes is the player's guild uuid, today's
 * contribution and the donation chest mask; the rest of the replies are fixed sample data or
 * echoes of the request. Joining, creating and leaving set or clear the guild uuid, and member
 * counts and the member list follow from it. Those three also push a notice after their reply.
 */
#include "peers/SampleGuild.h"

#include <string>

#include "net/ProtocolIds.h"
#include "net/SysError.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

// One row of the fixed guild table. The pointers refer to string literals, so rows can be copied
// and kept freely.
struct SampleGuildRow {
  const char* uuid;
  const char* name;
  int32_t level;
};
// List, search, info and join all read this table, so a guild added here appears in each of them,
// with the two fixed members.
constexpr SampleGuildRow kGuilds[] = {{"guild-1", "Forge Guild", 3}, {"guild-2", "Anvil Hall", 1}};

// Compares by content and returns a pointer into the static table, valid for the whole run, or
// nullptr for a uuid that is not in it. Callers must check for null.
const SampleGuildRow* FindGuild(const std::string& uuid) {
  for (const auto& g : kGuilds)
    if (uuid == g.uuid) return &g;
  return nullptr;
}

// The two members every sample guild has besides the player.
constexpr int32_t kSampleGuildOthers = 2;

// The member count is passed in because it depends on whether the player belongs to the guild; the
// limit of 20 is the one the guild info reply gives as well.
void ListEntry(pb::GuildListInfo* info, const SampleGuildRow& g, int32_t members) {
  info->set_uuid(g.uuid);
  info->set_name(g.name);
  info->set_level(g.level);
  info->set_curmem(members);
  info->set_maxmem(20);
  info->set_presidentname("Hero");
}

// Appends one row to the reply's member list; the player is added with position 1 and the two
// fixed members with 3.
void Member(pb::GSS2CGetGuildInfo& reply, const std::string& uuid, const char* name, uint32_t offtime, int32_t position) {
  auto* m = reply.add_members();
  m->set_uuid(uuid);
  m->set_name(name);
  m->set_offtime(offtime);
  m->set_position(position);
  m->set_level(10);
}

// Describes one side of the war with a single member, whose uuid also serves as the displayed
// name.
void WarSide(pb::GuildWarInfo* side, const char* uuid, const char* name, const std::string& member) {
  side->set_guilduuid(uuid);
  side->set_guildname(name);
  side->set_star(2);
  side->set_level(3);
  auto* m = side->add_meminfos();
  m->set_playeruuid(member);
  m->set_playername(member);
  m->set_battlepoint(2000);
}

// The giant group that defends in the guild war, and its normal attack.
constexpr int32_t kWarDefenderGroup = 91;
constexpr int32_t kWarDefenderSkill = 901;

// Sends a reply whose only content is a result code. M cannot be deduced from the arguments, so
// each call names the reply type and must pair it with the right protocol id.
template <class M>
void Result(const SampleGuild::Send& send, S2CProtocol id, int32_t result) {
  M reply;
  reply.set_result(result);
  send(ReplyId(id), reply);
}

}  // namespace

// Gives 3 for the guild the player is in and 2 for any other, without looking the uuid up in the
// table.
int32_t SampleGuild::MemberCount(const std::string& uuid) const {
  return kSampleGuildOthers + (mMyGuild == uuid ? 1 : 0);
}

// Returns true when the request was handled, even if the answer is a refusal, and false with
// nothing sent for an id outside the switch. A request that changes membership sends its direct
// reply first and the notice second.
bool SampleGuild::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetGuildLists: {
      pb::GSS2CGetGuildLists reply;
      // The page is only echoed: every page shows the same two guilds.
      reply.set_page(ParseBody<pb::GSC2SGetGuildLists>(body).page());
      reply.set_maxpage(2);
      for (const auto& g : kGuilds) ListEntry(reply.add_guildlists(), g, MemberCount(g.uuid));
      send(ReplyId(S2CProtocol::S2C_GetGuildLists), reply);
      return true;
    }
    case C2SProtocol::C2S_FindGuildLists: {
      const auto key = ParseBody<pb::GSC2SFindGuildLists>(body).keyname();
      pb::GSS2CFindGuildLists reply;
      // A case-sensitive substring search: "Anvil" finds guild-2, "anvil" finds nothing, and an
      // empty key matches both guilds. No match still sends a reply, with an empty list.
      for (const auto& g : kGuilds)
        if (std::string(g.name).find(key) != std::string::npos) ListEntry(reply.add_guildlists(), g, MemberCount(g.uuid));
      send(ReplyId(S2CProtocol::S2C_FindGuildLists), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildInfo: {
      const auto uuid = ParseBody<pb::GSC2SGetGuildInfo>(body).uuid();
      pb::GSS2CGetGuildInfo reply;
      const SampleGuildRow* g = FindGuild(uuid);
      // For an unknown uuid the reply carries result 1 and none of the guild's fields.
      reply.set_result(g ? 0 : 1);
      if (g) {
        reply.set_uuid(g->uuid);
        reply.set_name(g->name);
        reply.set_level(g->level);
        reply.set_curmem(MemberCount(g->uuid));
        reply.set_maxmem(20);
        reply.set_announcement("Forge on");
        reply.set_daycontribution(mTodayContribution);
        // The player's row is added under the same condition that MemberCount uses, so the number
        // of rows equals curmem: 3 in the player's own guild, 2 elsewhere.
        if (mMyGuild == g->uuid) Member(reply, mPlayer, "Hero", 0, 1);
        Member(reply, "member-2", "Smith", 1500, 3);
        Member(reply, "member-3", "Miner", 0, 3);
        auto* log = reply.add_records();
        log->set_time(1796083200);
        log->set_playername("Miner");
        log->set_eventtype(1);
      }
      send(ReplyId(S2CProtocol::S2C_GetGuildInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_CreateGuild: {
      const auto req = ParseBody<pb::GSC2SCreateGuild>(body);
      pb::GSS2CCreateGuild reply;
      reply.set_name(req.name());
      reply.set_avatar(req.avatar());
      // A player who is already in a guild is refused before anything changes, and no notice goes
      // out.
      if (!mMyGuild.empty()) {
        reply.set_result(static_cast<int32_t>(SysError::E_HasGuild));
        send(ReplyId(S2CProtocol::S2C_CreateGuild), reply);
        return true;
      }
      mMyGuild = "guild-new";
      // The result is left unset here, which reads as 0, success.
      reply.set_uuid(mMyGuild);
      send(ReplyId(S2CProtocol::S2C_CreateGuild), reply);
      pb::GSS2CNotifyJoinGuild notice;
      notice.set_name(req.name());
      notice.set_uuid("guild-new");
      send(ReplyId(S2CProtocol::S2C_NotifyJoinGuild), notice);
      return true;
    }
    case C2SProtocol::C2S_JoinGuild: {
      const auto req = ParseBody<pb::GSC2SJoinGuild>(body);
      const SampleGuildRow* g = FindGuild(req.uuid());
      pb::GSS2CJoinGuild reply;
      reply.set_uuid(req.uuid());
      reply.set_type(req.type());
      // Worked out before the reply because both the result code and the later state change depend
      // on it.
      const bool joined = g && mMyGuild.empty();
      // An unknown guild is reported before membership is looked at: a member of guild-1 gets 1
      // for an unknown uuid and E_HasGuild for guild-2.
      reply.set_result(!g ? 1 : joined ? 0 : static_cast<int32_t>(SysError::E_HasGuild));
      send(ReplyId(S2CProtocol::S2C_JoinGuild), reply);
      // Membership changes and the notice is sent just for a successful join, after the client has
      // its answer.
      if (joined) {
        mMyGuild = g->uuid;
        pb::GSS2CNotifyJoinGuild notice;
        notice.set_name(g->name);
        notice.set_uuid(g->uuid);
        send(ReplyId(S2CProtocol::S2C_NotifyJoinGuild), notice);
      }
      return true;
    }
    case C2SProtocol::C2S_AgreeJoinGuild: {
      const auto req = ParseBody<pb::GSC2SAgreeJoinGuild>(body);
      pb::GSS2CAgreeJoinGuild reply;
      // Echoes the applicant and the decision without storing them, so the join list keeps showing
      // both applicants.
      reply.set_uuid(req.uuid());
      reply.set_type(req.type());
      send(ReplyId(S2CProtocol::S2C_AgreeJoinGuild), reply);
      return true;
    }
    case C2SProtocol::C2S_ExitGuild:
    case C2SProtocol::C2S_DissolveGuild: {
      // Leaving and dissolving have the same effect on the player here; the flag only picks which
      // reply type and id to send.
      const bool exit = static_cast<C2SProtocol>(id) == C2SProtocol::C2S_ExitGuild;
      const int32_t result = mMyGuild.empty() ? static_cast<int32_t>(SysError::E_NoGuild) : 0;
      if (exit) Result<pb::GSS2CExitGuild>(send, S2CProtocol::S2C_ExitGuild, result);
      else Result<pb::GSS2CDissolveGuild>(send, S2CProtocol::S2C_DissolveGuild, result);
      // Without a guild there is nothing to clear, so the request ends with the E_NoGuild reply
      // and no exit notice.
      if (result != 0) return true;
      // From here on the player counts as guildless and can join or create again. Contribution and
      // chest state are not reset by leaving.
      mMyGuild.clear();
      send(ReplyId(S2CProtocol::S2C_NotifyExitGuild), pb::GSS2CNotifyExitGuild());
      return true;
    }
    case C2SProtocol::C2S_KickOutGuild: {
      const auto uuid = ParseBody<pb::GSC2SKickOutGuild>(body).uuid();
      pb::GSS2CKickOutGuild reply;
      reply.set_uuid(uuid);
      // Just the two fixed members can be removed; any other uuid, the player's included, gets 1.
      // The member list itself is not changed.
      reply.set_result(uuid == "member-2" || uuid == "member-3" ? 0 : 1);
      send(ReplyId(S2CProtocol::S2C_KickOutGuild), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildJoinLists: {
      pb::GSS2CGetGuildJoinLists reply;
      for (const char* name : {"applicant-1", "applicant-2"}) {
        auto* a = reply.add_lists();
        a->set_uuid(name);
        a->set_name(name);
        a->set_level(8);
      }
      send(ReplyId(S2CProtocol::S2C_GetGuildJoinLists), reply);
      return true;
    }
    // The three modify requests are acknowledged without reading the body, so the announcement in
    // the guild info stays as it is.
    case C2SProtocol::C2S_GuildModifyAnnouncement:
      Result<pb::GSS2CGuildModifyAnnouncement>(send, S2CProtocol::S2C_GuildModifyAnnouncement, 0);
      return true;
    case C2SProtocol::C2S_GuildModifyOptions:
      Result<pb::GSS2CGuildModifyOptions>(send, S2CProtocol::S2C_GuildModifyOptions, 0);
      return true;
    case C2SProtocol::C2S_GuildModifyAvatar:
      Result<pb::GSS2CGuildModifyAvatar>(send, S2CProtocol::S2C_GuildModifyAvatar, 0);
      return true;
    case C2SProtocol::C2S_GetGuildDonationInfo: {
      pb::GSS2CGetGuildDonationInfo reply;
      reply.set_todaycontribution(mTodayContribution);
      reply.set_donationtype(1);
      // The raw bit mask, one bit per claimed chest: chests 0 and 2 claimed give 1 + 4 = 5.
      reply.set_cheststate(static_cast<int32_t>(mChestState));
      send(ReplyId(S2CProtocol::S2C_GetGuildDonationInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GuildDonation: {
      const auto type = ParseBody<pb::GSC2SGuildDonation>(body).donationtype();
      // Each donation adds 10 whatever its type, and the new total shows up in this reply, the
      // donation info and the guild info.
      mTodayContribution += 10;
      pb::GSS2CGuildDonation reply;
      reply.set_donationtype(type);
      reply.set_todaycontribution(mTodayContribution);
      send(ReplyId(S2CProtocol::S2C_GuildDonation), reply);
      return true;
    }
    case C2SProtocol::C2S_ReceiveGuildDonationChest: {
      const int32_t index = ParseBody<pb::GSC2SReceiveGuildDonationChest>(body).chestindex();
      // The index comes from the client, and masking it to 0..31 keeps the shift defined for any
      // value. Index 2 gives bit 4.
      const uint32_t bit = 1u << (static_cast<uint32_t>(index) & 31u);
      pb::GSS2CReceiveGuildDonationChest reply;
      // Must be read before the bit is set below, or a first claim would be reported as already
      // taken.
      reply.set_resutl((mChestState & bit) ? 1 : 0);
      reply.set_chestindex(index);
      mChestState |= bit;
      send(ReplyId(S2CProtocol::S2C_ReceiveGuildDonationChest), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildWorkshopInfo: {
      pb::GSS2CGetGuildWorkshopInfo reply;
      // Fixed values: donations, upgrades and learned skills are acknowledged by the cases below
      // but do not alter what this reply shows.
      reply.set_workshoplevel(2);
      reply.set_workshopexp(40);
      for (int32_t skill : {1001, 2001}) reply.add_skillid(skill);
      send(ReplyId(S2CProtocol::S2C_GetGuildWorkshopInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GuildWorkshopDonation: {
      pb::GSS2CGuildWorkshopDonation reply;
      reply.set_donationtype(ParseBody<pb::GSC2SGuildWorkshopDonation>(body).donationtype());
      send(ReplyId(S2CProtocol::S2C_GuildWorkshopDonation), reply);
      return true;
    }
    case C2SProtocol::C2S_UpgradeGuildWorkshop: {
      pb::GSS2CUpgradeGuildWorkshop reply;
      reply.set_resutl(0);
      send(ReplyId(S2CProtocol::S2C_UpgradeGuildWorkshop), reply);
      return true;
    }
    case C2SProtocol::C2S_LearnGuildSkill: {
      pb::GSS2CLearnGuildSkill reply;
      reply.set_skillid(ParseBody<pb::GSC2SLearnGuildSkill>(body).skillid());
      send(ReplyId(S2CProtocol::S2C_LearnGuildSkill), reply);
      return true;
    }
    case C2SProtocol::C2S_GuildSetPosition:
      Result<pb::GSS2CGuildSetPosition>(send, S2CProtocol::S2C_GuildSetPosition, 0);
      return true;
    case C2SProtocol::C2S_GuildTransfer:
      Result<pb::GSS2CGuildTransfer>(send, S2CProtocol::S2C_GuildTransfer, 0);
      return true;
    case C2SProtocol::C2S_GetGuildWarInfo: {
      pb::GSS2CGetGuildWarInfo reply;
      reply.set_stage_index(1);
      reply.set_sign_up(true);
      reply.set_time_left(3600);
      reply.set_attack_count(2);
      reply.set_attack_count_total(3);
      reply.set_my_star(4);
      // The player stands on the guild-1 side whatever mMyGuild holds, so the war screens work
      // without joining a guild first.
      WarSide(reply.mutable_my_guild(), "guild-1", "Forge Guild", mPlayer);
      WarSide(reply.mutable_hostility_guild(), "guild-2", "Anvil Hall", "rival-1");
      // Names the one member of the hostile side above, so the client can find the killed player
      // in its list.
      reply.add_kill_list("rival-1");
      send(ReplyId(S2CProtocol::S2C_GetGuildWarInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildWarPlayerInfo: {
      pb::GSS2CGetGuildWarPlayerInfo reply;
      reply.set_playeruuid(ParseBody<pb::GSC2SGetGuildWarPlayerInfo>(body).playeruuid());
      reply.set_dungeon_id(7001);
      reply.set_playername("Rival");
      reply.set_guild_name("Anvil Hall");
      reply.set_level(12);
      // Three cards with different battle points, one of them 0, and two earlier battles give the
      // client lists of more than one row.
      for (int32_t points : {1200, 800, 0}) reply.add_card_infos()->set_battle_point(points);
      for (int i = 0; i < 2; ++i) reply.add_battle_datas()->set_player_name("Hero");
      send(ReplyId(S2CProtocol::S2C_GetGuildWarPlayerInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GuildWarSignUp:
      Result<pb::GSS2CGuildWarSignUp>(send, S2CProtocol::S2C_GuildWarSignUp, 0);
      return true;
    case C2SProtocol::C2S_StartGuildWar: {
      const auto req = ParseBody<pb::GSC2SStartGuildWar>(body);
      pb::GSS2CStartGuildWar reply;
      reply.set_playeruuid(req.playeruuid());
      reply.set_dungeon_id(req.dungeon_id());
      // The attackers in the fight's form: the sample main team's heroes, one per card sent.
      const int32_t attackers = req.cards_size() > 0 ? req.cards_size() : 2;
      // Stops at six fighters: eight cards sent give six. Even positions use hero 1001 and odd
      // ones 1003, whatever cards were chosen.
      for (int32_t i = 0; i < attackers && i < 6; ++i) {
        auto* info = SampleFighter(reply.add_offensive_side(), i, i % 2 == 0 ? 1001 : 1003, 1200);
        // Ties a fighter to the card that was sent, so card id 42 becomes "card-42". The two
        // default attackers have no card behind them and skip this, which also keeps cards(i)
        // within range.
        if (i < req.cards_size()) info->set_uuid("card-" + std::to_string(req.cards(i)));
      }
      // The attacked member's defender: one giant of the sample group 91, weak enough to fall
      // in the first round, before its power bar fills (it has no power skill).
      SampleFighter(reply.add_defensive_side(), 0, kWarDefenderGroup, 150)->add_skills(kWarDefenderSkill);
      send(ReplyId(S2CProtocol::S2C_StartGuildWar), reply);
      return true;
    }
    case C2SProtocol::C2S_FinishGuildWar: {
      const auto req = ParseBody<pb::GSC2SFinishGuildWar>(body);
      pb::GSS2CFinishGuildWar reply;
      reply.set_playeruuid(req.playeruuid());
      reply.set_dungeon_id(req.dungeon_id());
      // Result and stars are the client's own report, echoed back; no war state is kept between
      // start and finish.
      reply.set_battle_result(req.battle_result());
      reply.set_battle_star(req.battle_star());
      AddReward(reply.mutable_rewards(), 1, 300);
      send(ReplyId(S2CProtocol::S2C_FinishGuildWar), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildWarFightingLogs: {
      pb::GSS2CGetGuildWarFightLogs reply;
      auto* log = reply.add_logs();
      log->set_battle_result(1);
      log->set_battle_star(3);
      // The same two names as in the rival's player info, so the log agrees with that reply.
      log->set_offensive_name("Hero");
      log->set_defensive_name("Rival");
      send(ReplyId(S2CProtocol::S2C_GetGuildWarFightingLogs), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildWarRewardInfo: {
      pb::GSS2CGetGuildWarRewardInfo reply;
      reply.set_guild_star(10);
      reply.set_person_star(3);
      reply.set_guild_reward_state(10);
      reply.set_guild_person_stat(1);
      send(ReplyId(S2CProtocol::S2C_GetGuildWarRewardInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_ReceiveGuildWarReward: {
      const auto req = ParseBody<pb::GSC2SReceiveGuildWarReward>(body);
      pb::GSS2CReceiveGuildWarReward reply;
      // Type and index are echoed so that the client knows which reward was answered; claims are
      // not recorded.
      reply.set_type(req.type());
      reply.set_reward_index(req.reward_index());
      AddReward(reply.mutable_rewards(), 2, 50);
      send(ReplyId(S2CProtocol::S2C_ReceiveGuildWarReward), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildDungeonInfo: {
      pb::GSS2CGetGuildDungeonInfo reply;
      reply.set_phase(1);
      reply.set_dungeon_id(9001);
      reply.set_challenge_num(1);
      reply.set_challenge_max_num(3);
      reply.set_total_hp(kDungeonTotalHp);
      reply.set_current_hp(kDungeonCurrentHp);
      // The player's damage is the whole difference between total and current HP, so the three
      // numbers always add up.
      reply.set_self_total_damage(kDungeonTotalHp - kDungeonCurrentHp);
      reply.set_current_type(1);
      reply.set_current_type_name("Iron");
      send(ReplyId(S2CProtocol::S2C_GetGuildDungeonInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildDungeonRanks: {
      pb::GSS2CGetGuildDungeonRanks reply;
      reply.set_self_rank(1);
      auto* rank = reply.add_ranks();
      rank->set_name("Hero");
      // Uses the same difference as the dungeon info, so the ranking and the player's own damage
      // agree. Change both together.
      rank->set_damage(kDungeonTotalHp - kDungeonCurrentHp);
      send(ReplyId(S2CProtocol::S2C_GetGuildDungeonRanks), reply);
      return true;
    }
    case C2SProtocol::C2S_GetGuildDungeonTypeInfo: {
      pb::GSS2CGetGuildDungeonTypeInfo reply;
      reply.set_current_id(1);
      reply.set_next_id(2);
      // Lists exactly the ids named as current and next above, so the client can resolve both.
      for (int32_t type : {1, 2}) reply.add_types()->set_id(type);
      send(ReplyId(S2CProtocol::S2C_GetGuildDungeonTypeInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_ClaimGuildDungeonProgressReward: {
      (void)ParseBody<pb::GSC2SClaimGuildDungeonProgressReward>(body);
      pb::GSS2CClaimGuildDungeonProgressReward reply;
      // The same reward whichever progress step is claimed, as the request's content is not used.
      AddReward(reply.mutable_rewards(), 1, 500);
      send(ReplyId(S2CProtocol::S2C_ClaimGuildDungeonProgressReward), reply);
      return true;
    }
    // Acknowledged without storing the choice: the dungeon info keeps reporting type 1 and the
    // type info keeps 2 as next.
    case C2SProtocol::C2S_SetupGuildDungeonType:
      Result<pb::GSS2CSetupGuildDungeonType>(send, S2CProtocol::S2C_SetupGuildDungeonType, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace yarv::peer
