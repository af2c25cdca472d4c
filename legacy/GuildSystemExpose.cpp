// Script exposure of the older guild protocol's records: the guild holder with its enumerations
// and records, and the guild dungeon, shop and skill records. Records carry their columns
// (kLuaFields): by value they travel as tables, through a shared pointer as bridged objects. The
// notices' and skills' events are the client's; three are named here (see below).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/GuildDungeon.h"
#include "legacy/GuildSystem.h"
#include "legacy/LegacyHandlers.h"
#include "net/Client.h"

namespace yarv {
namespace {

using GS = GuildSystem;
using GD = GuildDungeon;

// A hero of a settlement as a script reads it (Card::MetaData has no script columns).
struct GuildCardSimpleRow {
  // SettlementCards fills a row by position, so its brace list must keep this declaration order.
  // All six are int32_t, so swapping two would still compile and hand scripts the wrong values.
  int32_t Index = 0;
  int32_t ID = 0;
  int32_t Star = 0;
  int32_t Quality = 0;
  int32_t Level = 0;
  int32_t BattlePoint = 0;
  // Columns are listed by hand: a field added to the struct also needs an entry here before it
  // counts as a column.
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(GuildCardSimpleRow, Index), ENGINE_LUA_FIELD(GuildCardSimpleRow, ID),
      ENGINE_LUA_FIELD(GuildCardSimpleRow, Star), ENGINE_LUA_FIELD(GuildCardSimpleRow, Quality),
      ENGINE_LUA_FIELD(GuildCardSimpleRow, Level), ENGINE_LUA_FIELD(GuildCardSimpleRow, BattlePoint));
};

// Getter behind the settlement's CardSimpleInfo property. It builds a fresh vector at each call,
// so the rows are a snapshot, and a settlement without heroes gives an empty list.
std::vector<GuildCardSimpleRow> SettlementCards(const GD::GuildDungeonSettlement& s) {
  std::vector<GuildCardSimpleRow> rows;
  rows.reserve(s.CardSimpleInfo.size());
  // Only these six values of Card::MetaData are carried over, in the order in which
  // GuildCardSimpleRow declares them.
  for (const Card::MetaData& m : s.CardSimpleInfo) rows.push_back({m.Index, m.ID, m.Star, m.Quality, m.Level, m.BattlePoint});
  return rows;
}

// Entries of a record's list as objects of their own (copies: these records have no setters), so
// that their operations (PostionName, ToString) are reached from the list.
template <class R>
std::vector<std::shared_ptr<R>> GuildEntryObjects(const std::vector<R>& list) {
  // The result has one object per entry in the list's order, so positions match the source. An
  // empty list gives an empty vector, and no element is null.
  std::vector<std::shared_ptr<R>> out;
  out.reserve(list.size());
  // make_shared copy-constructs the entry, so the object owns its data and can outlive the record
  // it came from. Two reads of the same list give different objects, so they can't be matched by
  // identity.
  for (const R& r : list) out.push_back(std::make_shared<R>(r));
  return out;
}
// A plain function around the template: its address can be given to Property, and its parameter is
// the record whose property is read.
std::vector<std::shared_ptr<GS::GuildMember>> GuildMembers(const GS::GuildInfo& g) {
  return GuildEntryObjects(g.Members);
}
// Does for a shop's commodities what GuildMembers does for a guild's members, so that a script can
// call ToString on an entry.
std::vector<std::shared_ptr<GuildShop::Commodity>> ShopCommodities(const GuildShop::Info& s) {
  return GuildEntryObjects(s.Commodities);
}

// Events of the client that its table of handler events does not name: the invitation notice's
// (its name spelled as scripts know it) and the two assistance events, which nothing raises.
LegacyClient::PNotifyHasGuildInvitation::Event& GuildInvitationEvent(Client& c) {
  // The event is returned by reference, so what a script subscribes to is the event that
  // LegacyEvent yields for this client, not a copy. The two getters below do the same.
  return LegacyEvent<LegacyClient::PNotifyHasGuildInvitation>(c);
}
LegacyClient::PGetGuildAssistanceInfo::Event& GuildAssistanceInfoEvent(Client& c) {
  return LegacyEvent<LegacyClient::PGetGuildAssistanceInfo>(c);
}
LegacyClient::PGuildAssistance::Event& GuildAssistanceEvent(Client& c) {
  return LegacyEvent<LegacyClient::PGuildAssistance>(c);
}

// A namespace-scope object, constructed with this lambda during static initialization, ahead of
// kGuildDungeonExposed further down. The order relative to such objects in other source files is
// not fixed, so the lambda should not count on them.
const engine::lua::Registration kGuildSystemExposed([] {
  // The strings are the names that scripts use, and they need not match the C++ spelling: the
  // first has a small h in "has" where the handler type has a capital.
  lua::Class<Client>("Client")
      .Event<&GuildInvitationEvent>("OnNotifyhasGuildInvitation")
      .Event<&GuildAssistanceInfoEvent>("OnGetGuildAssistanceInfo")
      .Event<&GuildAssistanceEvent>("OnGuildAssistance");
  // Registered without columns: the type is exposed as a holder, and the dotted names below start
  // with its name.
  lua::Class<GS>("GuildSystem");
  {
    using enum GS::Result;
    // Each pair couples the script's name with the enumerator, so a number changed in the C++ enum
    // is followed here, while a new enumerator has to be added by hand. The strings are what
    // scripts look up: respelling one, such as R_ContrubutionLack, changes the script interface
    // even if the C++ name is changed with it.
    lua::Enumeration<GS::Result>("GuildSystem.Result", {
        {"R_Failed", R_Failed}, {"R_Ok", R_Ok}, {"R_LevelLack", R_LevelLack}, {"R_GemsLack", R_GemsLack},
        {"R_GoldLack", R_GoldLack}, {"R_ContrubutionLack", R_ContrubutionLack}, {"R_NameRepeat", R_NameRepeat},
        {"R_NoQuota", R_NoQuota}, {"R_UserHasGuild", R_UserHasGuild}, {"R_UserInGuild", R_UserInGuild},
        {"R_UserCantFindReq", R_UserCantFindReq}, {"R_NoPrivilege", R_NoPrivilege},
        {"R_UserHaveNotGuild", R_UserHaveNotGuild}, {"R_GuildNotHasMember", R_GuildNotHasMember},
        {"R_GuildPresidentCantLeave", R_GuildPresidentCantLeave},
        {"R_GuildDismissHasMember", R_GuildDismissHasMember}, {"R_GuildsHaveNotGuild", R_GuildsHaveNotGuild},
        {"R_GuildIsFull", R_GuildIsFull}, {"R_GuildDonationCompleted", R_GuildDonationCompleted},
        {"R_UserReqGuildFull", R_UserReqGuildFull}, {"R_UserInGuildReqList", R_UserInGuildReqList},
        {"R_GuildDoantionRewardInvalid", R_GuildDoantionRewardInvalid},
        {"R_GuildDonationRewardClaimed", R_GuildDonationRewardClaimed}, {"R_NoApplyThisGuild", R_NoApplyThisGuild},
        {"R_GuildNameInvalid", R_GuildNameInvalid}, {"R_NoticeHasDirtyWord", R_NoticeHasDirtyWord},
        {"R_GuildLevelLack", R_GuildLevelLack}, {"R_GuildGroupNotOpen", R_GuildGroupNotOpen},
        {"R_GuildDungeonInvalid", R_GuildDungeonInvalid}, {"R_BossKilled", R_BossKilled},
        {"R_NoChallengeTimes", R_NoChallengeTimes}, {"R_MemberError", R_MemberError}, {"R_NotPassAll", R_NotPassAll},
        {"R_NoPassBoxTimes", R_NoPassBoxTimes}, {"R_PassBoxError", R_PassBoxError},
        {"R_PassBoxClaimed", R_PassBoxClaimed}, {"R_PassGuildDungeonTimeOut", R_PassGuildDungeonTimeOut},
        {"R_PlayerInDungeon", R_PlayerInDungeon}, {"R_JoinTimeLimit", R_JoinTimeLimit},
        {"R_PreGroupNotPass", R_PreGroupNotPass}, {"R_GuildBattleSignUped", R_GuildBattleSignUped},
        {"R_GuildBattleNunEnoughPlayer", R_GuildBattleNunEnoughPlayer},
        {"R_GuildBattleSignUpEnd", R_GuildBattleSignUpEnd}, {"R_GuildBattleNOSignUp", R_GuildBattleNOSignUp},
        {"R_GuildBattleLookPlayerNoExist", R_GuildBattleLookPlayerNoExist},
        {"R_GuildBattleNewMem", R_GuildBattleNewMem},
        {"R_GuildBattleFightMemNotExist", R_GuildBattleFightMemNotExist},
        {"R_GuildBattleFightMemNotInTeam", R_GuildBattleFightMemNotInTeam},
        {"R_GuildBattleAlreadyAttack", R_GuildBattleAlreadyAttack},
        {"R_GuildBattleFightPlayerError", R_GuildBattleFightPlayerError},
        {"R_GuildBattleWaitLoadPlayerInfo", R_GuildBattleWaitLoadPlayerInfo},
        {"R_GuildBattleNoGuildBattleReward", R_GuildBattleNoGuildBattleReward},
        {"R_GuildBattleGeted", R_GuildBattleGeted}, {"R_AssistanceTicketNotEnougth", R_AssistanceTicketNotEnougth},
        {"R_GuildSkillLevelMax", R_GuildSkillLevelMax}, {"R_GuildSkillUpperLimitMax", R_GuildSkillUpperLimitMax},
        {"R_GuildHonoursNotEnougth", R_GuildHonoursNotEnougth},
        {"R_GuildSkillPointNotEnougth", R_GuildSkillPointNotEnougth}, {"R_GuildSkillUnlock", R_GuildSkillUnlock},
        {"R_GuildBattleNotPreparePeriod", R_GuildBattleNotPreparePeriod},
        {"R_GuildBattleNotFightPeriod", R_GuildBattleNotFightPeriod},
        {"R_GuildBattleFightCountEnough", R_GuildBattleFightCountEnough},
        {"R_ForbidenDismissGuild", R_ForbidenDismissGuild}
    });
  }
  {
    using enum GS::GuildJoinType;
    // Each enumeration has a block of its own, so that its using enum ends there and enumerators
    // of different enumerations can't clash.
    lua::Enumeration<GS::GuildJoinType>("GuildSystem.GuildJoinType", {
        {"GT_Nomal", GT_Nomal}, {"GT_Apply", GT_Apply}
    });
  }
  {
    using enum GS::ReplyJoinType;
    // The answer to a join request has its own type, distinct from GuildJoinType, although both
    // have two entries.
    lua::Enumeration<GS::ReplyJoinType>("GuildSystem.ReplyJoinType", {
        {"GRJT_Agree", GRJT_Agree}, {"GRJT_Deny", GRJT_Deny}
    });
  }
  {
    using enum GS::GuildPosition;
    // G_Posi_Count is exposed like the positions themselves, so a script that walks the
    // enumeration meets it as well.
    lua::Enumeration<GS::GuildPosition>("GuildSystem.GuildPosition", {
        {"G_Posi_President", G_Posi_President}, {"G_Posi_VicePresident", G_Posi_VicePresident},
        {"G_Posi_Officer", G_Posi_Officer}, {"G_Posi_Member", G_Posi_Member}, {"G_Posi_Count", G_Posi_Count}
    });
  }
  {
    using enum GS::GuildPriviType;
    // These entries name single actions, such as chat or kick, whereas GuildPrivilege below has
    // one entry for each position.
    lua::Enumeration<GS::GuildPriviType>("GuildSystem.GuildPriviType", {
        {"GPT_Chat", GPT_Chat}, {"GPT_Donation", GPT_Donation}, {"GPT_Approval", GPT_Approval},
        {"GPT_Kick", GPT_Kick}, {"GPT_Notice", GPT_Notice}, {"GPT_Dungeon", GPT_Dungeon},
        {"GPT_Appointment", GPT_Appointment}, {"GPT_DisMiss", GPT_DisMiss}, {"GPT_HeadPortrait", GPT_HeadPortrait},
        {"GPT_Invatation", GPT_Invatation}
    });
  }
  {
    using enum GS::GuildPrivilege;
    // The names run parallel to those of GuildPosition, without a Count entry. The numbers come
    // from this enum, so a position's value should not be used as a privilege unless the two enums
    // are known to agree.
    lua::Enumeration<GS::GuildPrivilege>("GuildSystem.GuildPrivilege", {
        {"G_Privi_President", G_Privi_President}, {"G_Privi_VicePresident", G_Privi_VicePresident},
        {"G_Privi_Officer", G_Privi_Officer}, {"G_Privi_Member", G_Privi_Member}
    });
  }
  {
    using enum GS::GuildRewardStatus;
    lua::Enumeration<GS::GuildRewardStatus>("GuildSystem.GuildRewardStatus", {
        {"GAS_INVALID", GAS_INVALID}, {"GAS_CANCLAIM", GAS_CANCLAIM}, {"GAS_CLAIMED", GAS_CLAIMED}
    });
  }
  {
    using enum GS::GuildAssistanceType;
    // GAT_Unknown and GAT_Count are exposed beside the two kinds of assistance, so scripts that
    // list the kinds have to pass over them.
    lua::Enumeration<GS::GuildAssistanceType>("GuildSystem.GuildAssistanceType", {
        {"GAT_Unknown", GAT_Unknown}, {"GAT_AssistanceTicket", GAT_AssistanceTicket}, {"GAT_Gems", GAT_Gems},
        {"GAT_Count", GAT_Count}
    });
  }
  // The columns come from the record's own kLuaFields, so a column added there is exposed with no
  // change here. The same holds for the other Fields calls.
  lua::Class<GS::GuildSimpleInfo>("GuildSystem.GuildSimpleInfo").Fields<GS::GuildSimpleInfo::kLuaFields>();
  // PostionName is an operation bound as a property: a script reads it without a call. It belongs
  // to the object form, which is why GuildMembers hands out objects and not tables.
  lua::Class<GS::GuildMember>("GuildSystem.GuildMember")
      .Fields<GS::GuildMember::kLuaFields>()
      .Property<&GS::GuildMember::PostionName>("PostionName");
  // Members goes through GuildMembers, which copies the whole list at each read. A script that
  // loops over it does better to read it once and keep the result.
  lua::Class<GS::GuildInfo>("GuildSystem.GuildInfo")
      .Fields<GS::GuildInfo::kLuaFields>()
      .Property<&GuildMembers>("Members");
  lua::Class<GS::GuildRequestInfo>("GuildSystem.GuildRequestInfo").Fields<GS::GuildRequestInfo::kLuaFields>();
  lua::Class<GS::GuildRankInfo>("GuildSystem.GuildRankInfo").Fields<GS::GuildRankInfo::kLuaFields>();
  lua::Class<GS::GuildDonationDetail>("GuildSystem.GuildDonationDetail")
      .Fields<GS::GuildDonationDetail::kLuaFields>();
  // The spelling "Donationd" is the same in the C++ type and in the script name; scripts depend on
  // the string.
  lua::Class<GS::GuildDonationdRewardDetail>("GuildSystem.GuildDonationdRewardDetail")
      .Fields<GS::GuildDonationdRewardDetail::kLuaFields>();
  lua::Class<GS::GuildDonationInfo>("GuildSystem.GuildDonationInfo").Fields<GS::GuildDonationInfo::kLuaFields>();
});

// A second registration that shares no state with the first. It covers the dungeon, shop and skill
// records.
const engine::lua::Registration kGuildDungeonExposed([] {
  // Like GuildSystem above, a holder without columns of its own.
  lua::Class<GD>("GuildDungeon");
  {
    using enum GD::BossStatus;
    // The order of the pairs carries no meaning: each value is taken from its enumerator.
    lua::Enumeration<GD::BossStatus>("GuildDungeon.BossStatus", {
        {"BS_Died", BS_Died}, {"BS_Live", BS_Live}
    });
  }
  lua::Class<GD::GuildDungeonGroup>("GuildDungeon.GuildDungeonGroup").Fields<GD::GuildDungeonGroup::kLuaFields>();
  lua::Class<GD::GuildDungeonPreviewInfo>("GuildDungeon.GuildDungeonPreviewInfo")
      .Fields<GD::GuildDungeonPreviewInfo::kLuaFields>();
  lua::Class<GD::HurtRankInfo>("GuildDungeon.HurtRankInfo").Fields<GD::HurtRankInfo::kLuaFields>();
  lua::Class<GD::GroupPassInfo>("GuildDungeon.GroupPassInfo").Fields<GD::GroupPassInfo::kLuaFields>();
  lua::Class<GD::GroupPassRewardDetail>("GuildDungeon.GroupPassRewardDetail")
      .Fields<GD::GroupPassRewardDetail::kLuaFields>();
  lua::Class<GD::GuildDungeonInfo>("GuildDungeon.GuildDungeonInfo").Fields<GD::GuildDungeonInfo::kLuaFields>();
  // CardSimpleInfo gives plain rows by value, unlike Members and Commodities: a row has columns
  // but no operations, so tables are enough. A settlement of two heroes reads as a list of two
  // tables with six columns each.
  lua::Class<GD::GuildDungeonSettlement>("GuildDungeon.GuildDungeonSettlement")
      .Fields<GD::GuildDungeonSettlement::kLuaFields>()
      .Property<&SettlementCards>("CardSimpleInfo");
  lua::Class<GuildShop>("GuildShop");
  // ToString is bound as a method, so a script has to call it, while PostionName of a guild member
  // is read like a column.
  lua::Class<GuildShop::Commodity>("GuildShop.Commodity")
      .Fields<GuildShop::Commodity::kLuaFields>()
      .Method<&GuildShop::Commodity::ToString>("ToString");
  // Commodities is computed by ShopCommodities at each read, so an entry a script keeps does not
  // follow later changes of the shop's list.
  lua::Class<GuildShop::Info>("GuildShop.Info")
      .Fields<GuildShop::Info::kLuaFields>()
      .Property<&ShopCommodities>("Commodities");
  // Unlike the holders GuildSystem, GuildDungeon and GuildShop, GuildSkill is itself a record with
  // columns as well as the scope of an enumeration.
  lua::Class<GuildSkill>("GuildSkill").Fields<GuildSkill::kLuaFields>();
  {
    using enum GuildSkill::GuildSkillType;
    // GST_Unknown and GST_Count come along with the two kinds of skill; a script that walks the
    // list has to expect them.
    lua::Enumeration<GuildSkill::GuildSkillType>("GuildSkill.GuildSkillType", {
        {"GST_Unknown", GST_Unknown}, {"GST_GuildSkill", GST_GuildSkill},
        {"GST_GuildMemberSkill", GST_GuildMemberSkill}, {"GST_Count", GST_Count}
    });
  }
});

}  // namespace
}  // namespace yarv
