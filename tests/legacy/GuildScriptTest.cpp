// The older guild protocol's records, the guild dungeon, shop and skill records as scripts reach
// them through the bridge: their names, their members and the values read from a body.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/GuildDungeon.h"
#include "legacy/GuildSystem.h"
#include "tests/legacy/LegacyScriptFixture.h"
#include "tests/legacy/LegacyScript.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using GS = GuildSystem;
using GD = GuildDungeon;

// Checks that Lua scripts see the guild records, enumerations, handlers and events under the
// expected names and with the values read from message bodies. Some tests read records in C++ and
// hand them to a script as arguments; others start a script that registers handlers and then
// deliver messages to it. The Lua checks gather their failures in a report, and the C++ side
// expects that report to be an empty string. A report on events therefore has to be fetched after
// the last delivery.
class GuildScriptTest : public testing::LegacyScriptTest {
 protected:
  // Runs `body` after the helpers as a function of its arguments; answers its report.
  template <class... A>
  std::string Run(const std::string& body, const A&... args) {
    // The helpers come first in the same chunk, so the body can call them directly. The varargs
    // line names at most four arguments: with fewer the remaining names are nil, and a fifth would
    // be dropped unless this line grows.
    const std::string chunk = std::string(testing::kLegacyScriptHelpers) + "local a, b, c, d = ...\n" + body +
                              "\nreturn report()";
    // The chunk's return value is the report, so an empty string means that the checks which ran
    // have passed.
    return env.Load(chunk, "guild").Invoke<std::string>(args...);
  }
  // Reads a record from the start of the body and wraps it in a shared pointer, the form in which
  // the tests hand records to Lua. A body that is too short throws here, before the script runs.
  template <class R>
  static std::shared_ptr<R> ReadShared(const ByteWriter& w) {
    // The offset is dropped after the read, so surplus bytes go unnoticed here; a test that cares
    // about a record's size has to check the offset itself.
    int32_t offset = 0;
    return std::make_shared<R>(layout::Read<R>(w.bytes, offset));
  }
};

// Looks up names and enumeration values without reading a single record, so a missing binding
// shows up here apart from decoding mistakes.
TEST_F(GuildScriptTest, EveryHolderRecordAndEnumerationResolves) {
  // Spellings have to match the bound names exactly, oddities included: the handler is
  // onNotifyHasGuildInvitation, but its event is OnNotifyhasGuildInvitation with a small h. The
  // enumeration numbers matter because scripts compare them with values taken from messages.
  // G_Privi_VicePresident is a combination of bits: 575 is 512 + 63, so it includes
  // GPT_Invatation, 512.
  EXPECT_EQ(Start(R"(
    expectNone(unresolved({
      "GuildSystem", "GuildSystem.GuildSimpleInfo", "GuildSystem.GuildInfo", "GuildSystem.GuildMember",
      "GuildSystem.GuildRequestInfo", "GuildSystem.GuildRankInfo", "GuildSystem.GuildDonationDetail",
      "GuildSystem.GuildDonationdRewardDetail", "GuildSystem.GuildDonationInfo",
      "GuildSystem.Result", "GuildSystem.GuildJoinType", "GuildSystem.ReplyJoinType", "GuildSystem.GuildPosition",
      "GuildSystem.GuildPriviType", "GuildSystem.GuildPrivilege", "GuildSystem.GuildRewardStatus",
      "GuildSystem.GuildAssistanceType",
      "GuildDungeon", "GuildDungeon.BossStatus", "GuildDungeon.GuildDungeonGroup",
      "GuildDungeon.GuildDungeonPreviewInfo", "GuildDungeon.HurtRankInfo", "GuildDungeon.GroupPassInfo",
      "GuildDungeon.GroupPassRewardDetail", "GuildDungeon.GuildDungeonInfo", "GuildDungeon.GuildDungeonSettlement",
      "GuildShop", "GuildShop.Commodity", "GuildShop.Info", "GuildSkill", "GuildSkill.GuildSkillType",
    }), "names")
    expectNone(unregistrable(62000, {"onGetCreateGuildDetail", "onGetGuildAssistanceInfo", "onGuildAssistance",
      "onJoinGuildFromInvitation", "onNotifyClaimDonationReward", "onNotifyHasGuildInvitation",
      "onGetGuildSkillInfo", "onUpgrateGuildSkill", "onUpgrateGuildSkillUpperLimit"}), "handlers")
    expectNone(noEvent(client, {"OnGetCreateGuildDetail", "OnGetGuildAssistanceInfo", "OnGuildAssistance",
      "OnJoinGuildFromInvitation", "OnNotifyClaimDonationReward", "OnNotifyhasGuildInvitation",
      "OnGetGuildSkillInfo", "OnUpgrateGuildSkill", "OnUpgrateGuildSkillUpperLimit"}), "client events")
    local R = yarv.GuildSystem.Result
    expectEq(R.R_Failed, 0, "R_Failed"); expectEq(R.R_Ok, 1, "R_Ok"); expectEq(R.R_JoinTimeLimit, 38, "R_JoinTimeLimit")
    expectEq(R.R_GuildSkillLevelMax, 54, "R_GuildSkillLevelMax")
    expectEq(R.R_ForbidenDismissGuild, 62, "R_ForbidenDismissGuild")
    expectEq(yarv.GuildSystem.GuildPrivilege.G_Privi_VicePresident, 575, "G_Privi_VicePresident")
    expectEq(yarv.GuildSystem.GuildPriviType.GPT_Invatation, 512, "GPT_Invatation")
    expectEq(yarv.GuildSystem.GuildAssistanceType.GAT_Unknown, -1, "GAT_Unknown")
    expectEq(yarv.GuildSystem.GuildRewardStatus.GAS_CLAIMED, 2, "GAS_CLAIMED")
    expectEq(yarv.GuildSystem.GuildPosition.G_Posi_Count, 5, "G_Posi_Count")
    expectEq(yarv.GuildSystem.GuildJoinType.GT_Apply, 2, "GT_Apply")
    expectEq(yarv.GuildSystem.ReplyJoinType.GRJT_Deny, 2, "GRJT_Deny")
    expectEq(yarv.GuildDungeon.BossStatus.BS_Live, 1, "BS_Live")
    expectEq(yarv.GuildSkill.GuildSkillType.GST_Unknown, -1, "GST_Unknown")
    expectEq(yarv.GuildSkill.GuildSkillType.GST_Count, 2, "GST_Count")
  )").Invoke<std::string>(),
            "");
}

// Four records are built in C++ and then checked by one script, which also writes to two fields to
// show that they can be set.
TEST_F(GuildScriptTest, AGuildWithItsMembersAndTheDonationStateReadInAScript) {
  ByteWriter guild;
  // The leading 2 is the join type the script compares with GT_Apply. The last of the three 32-bit
  // experience values, 30, is the maximum, and the closing 4 must reach Lua as the boolean true.
  guild.Byte(2).Int32(77).Int16(5).Int16(3).Int32(10).Int32(20).Int32(30).Byte(4);
  // Three text lengths, the member limit of 40 and the member count of 2 come before the texts;
  // the members follow after them.
  guild.Byte(1).Byte(2).Byte(3).Int16(40).Int16(2).Text("G").Text("g1").Text("Hi!");
  // Position 2 has a display name and 9 has none, so the pair covers both outcomes of PostionName:
  // a text for the first member and nil for the second.
  for (uint8_t position : {2, 9}) {
    // The byte 3 at the end is the online flag, again true without being 1. The lengths of "u" and
    // "Mo" come next, which makes a member 30 fixed bytes plus the texts.
    guild.Int16(12).Int32(5).Int32(575).Byte(position).Int32(100).Int32(7).Int32(1000).Int32(2000).Byte(3);
    guild.Byte(1).Byte(2).Text("u").Text("Mo");
  }
  ByteWriter donation;
  // The header bytes give two reward states, one donation detail and one reward detail. The states
  // themselves, 1 and 2, stand at the end of this line, so the second one is the claimed state the
  // script looks for.
  donation.Int32(90).Byte(1).Byte(2).Byte(1).Byte(1).Byte(1).Byte(2);
  // One donation detail: two bytes and four 32-bit values, of which the third is the player's
  // contribution, 6, and the fourth the ticket number, 7.
  donation.Byte(3).Byte(1).Int32(50).Int32(5).Int32(6).Int32(7);
  donation.Byte(4).Int32(300).Byte(0);
  ByteWriter simple;
  // The byte 5 becomes a true IsApply; the two bytes after it are the lengths of "S" and "s1".
  simple.Byte(1).Int32(8).Int16(2).Int16(1).Int16(9).Int16(30).Byte(5).Byte(1).Byte(2).Text("S").Text("s1");
  ByteWriter rank;
  // The contribution, 4000, comes before the head number, and the two lengths stand directly
  // before their texts.
  rank.Byte(3).Byte(6).Int32(4000).Int32(12).Byte(2).Byte(3).Text("Gg").Text("Pat");

  // The arguments arrive as a, b, c and d in the order given after the script, so a change in one
  // place needs the same change in the other. Lists count from 1 in Lua: guild.Members[1] is the
  // member with position 2. Each lacks call names the members a record must offer, and the
  // expectEq calls then pin values that would change if a field moved.
  EXPECT_EQ(Run(R"(
    local guild, donation = a, b
    expectNone(lacks(guild, {"GuildExp", "GuildHeadID", "GuildLevel", "GuildLimitLevel", "GuildMaxExp",
      "GuildMemMaxNum", "GuildName", "GuildNotice", "GuildTodayExp", "GuildType", "GuildUUID", "Members",
      "NeedNotifyApply"}), "GuildInfo")
    expectEq(guild.GuildType, yarv.GuildSystem.GuildJoinType.GT_Apply, "GuildType")
    expectEq(guild.GuildMaxExp, 30, "GuildMaxExp"); expectEq(guild.NeedNotifyApply, true, "NeedNotifyApply")
    expectEq(guild.GuildNotice, "Hi!", "GuildNotice"); expectEq(guild.GuildMemMaxNum, 40, "GuildMemMaxNum")
    guild.GuildHeadID = 78
    expectEq(guild.GuildHeadID, 78, "GuildHeadID set")
    expectEq(#guild.Members, 2, "members")
    local m = guild.Members[1]
    expectNone(lacks(m, {"CurContribution", "HeadID", "IsOnline", "LastDonationTime", "LastLoginTime", "Level",
      "Name", "Postion", "Privilege", "TodayContribution", "UUID"}), "GuildMember")
    expectEq(m.Postion, yarv.GuildSystem.GuildPosition.G_Posi_VicePresident, "Postion")
    expectEq(m.Privilege, 575, "Privilege"); expectEq(m.LastLoginTime, 2000, "LastLoginTime")
    expectEq(m.IsOnline, true, "IsOnline"); expectEq(m.Name, "Mo", "Name")
    expectEq(m.PostionName, "副会长", "PostionName"); expectEq(guild.Members[2].PostionName, nil, "PostionName of 9")

    expectNone(lacks(donation, {"DonatinDetail", "DonationRewardDetail", "RewardStatus", "TodayContribution",
      "UserDonationIndex"}), "GuildDonationInfo")
    expectEq(donation.TodayContribution, 90, "TodayContribution")
    expectEq(#donation.RewardStatus, 2, "states")
    expectEq(donation.RewardStatus[2], yarv.GuildSystem.GuildRewardStatus.GAS_CLAIMED, "state 2")
    expectEq(donation.DonatinDetail[1].AddPlayerContribution, 6, "AddPlayerContribution")
    expectEq(donation.DonatinDetail[1].AssistanceTicketNum, 7, "AssistanceTicketNum")
    expectEq(donation.DonationRewardDetail[1].NeedContribution, 300, "NeedContribution")

    local simple, rank = c, d
    expectNone(lacks(simple, {"GuildHeadID", "GuildLevel", "GuildLimitLevel", "GuildMemMaxNum", "GuildMemNum",
      "GuildName", "GuildType", "GuildUUID", "IsApply"}), "GuildSimpleInfo")
    expectEq(simple.IsApply, true, "IsApply"); expectEq(simple.GuildUUID, "s1", "GuildUUID")
    simple.IsApply = false
    expectEq(simple.IsApply, false, "IsApply set")
    expectNone(lacks(rank, {"GuildContribution", "GuildHeadID", "GuildLevel", "GuildName", "PresidentName",
      "Rank"}), "GuildRankInfo")
    expectEq(rank.PresidentName, "Pat", "PresidentName"); expectEq(rank.GuildContribution, 4000, "GuildContribution")
  )", ReadShared<GS::GuildInfo>(guild), ReadShared<GS::GuildDonationInfo>(donation),
                ReadShared<GS::GuildSimpleInfo>(simple), ReadShared<GS::GuildRankInfo>(rank)),
            "");
}

// Covers numbers, nested lists and a method call across the bridge. The byte layouts are the ones
// read in C++ by the dungeon tests.
TEST_F(GuildScriptTest, GuildDungeonAndShopRecordsAndAGoodsTextInAScript) {
  ByteWriter info;
  // Two card IDs and one boss ID follow the 13 fixed bytes, and the -2 checks that a 16-bit value
  // keeps its sign on the way to Lua.
  info.Int32(501).Int32(3).Int16(-2).Byte(2).Byte(7).Byte(1).Int32(11).Int32(12).Int32(900);
  ByteWriter settlement;
  // 0.25 and 0.5 have exact binary forms, so they stay equal when a float becomes a Lua number. A
  // ratio such as 0.1 would not compare equal to the literal in the script.
  settlement.Int32(1234).Float(0.25f).Float(0.5f).Int32(40).Byte(0).Int32(1);
  // The second value is the hero's ID and the last its battle points, both read back by the script
  // through CardSimpleInfo.
  settlement.Int32(1).Int32(1001).Byte(3).Byte(4).Int32(20).Int32(777);
  ByteWriter shop;
  // Two refresh times and a goods count of 1, the third 32-bit value. The single good has a
  // sold-out byte of 1 and a level limit of 30, and both return in its text.
  shop.Byte(1).Byte(2).Int32(3).Int32(250).Int32(1).Int32(2).Int32(36000).Int32(72000).Byte(1).Int32(30);
  ByteWriter pass;
  // The lengths 1, 2 and 3 differ, so texts cut at the wrong places would not give the expected
  // names.
  pass.Int32(9).Int32(4).Int32(1600).Byte(1).Byte(2).Byte(3).Text("P").Text("Gn").Text("Grp");
  // ToString is called with a colon because it is a method that needs the good as its first
  // argument. Its text has to match character for character, including the full-width brackets and
  // the leading space.
  EXPECT_EQ(Run(R"(
    local info, settlement, shop, pass = a, b, c, d
    expectNone(lacks(info, {"AttributionUp", "Bosses", "ChallengeNum", "DungeonID", "MVPCardIDs"}), "GuildDungeonInfo")
    expectEq(info.AttributionUp, -2, "AttributionUp"); expectEq(#info.MVPCardIDs, 2, "MVPCardIDs")
    expectEq(info.MVPCardIDs[2], 12, "MVP 2"); expectEq(info.Bosses[1], 900, "boss")
    expectNone(lacks(settlement, {"BossHPRatio", "BossHurtRatio", "CardSimpleInfo", "RewardContribution",
      "TotalKilledHP"}), "GuildDungeonSettlement")
    expectEq(settlement.BossHurtRatio, 0.25, "BossHurtRatio"); expectEq(settlement.BossHPRatio, 0.5, "BossHPRatio")
    expectEq(#settlement.CardSimpleInfo, 1, "heroes")
    expectEq(settlement.CardSimpleInfo[1].ID, 1001, "hero ID")
    expectEq(settlement.CardSimpleInfo[1].BattlePoint, 777, "hero BattlePoint")
    expectNone(lacks(shop, {"Commodities", "OwnValue", "RefreshCount", "RefreshTime", "RemainFreeRefreshCount",
      "Type"}), "GuildShop.Info")
    expectEq(shop.OwnValue, 250, "OwnValue"); expectEq(shop.RefreshTime[2], 72000, "RefreshTime")
    expectEq(shop.Commodities[1].Soldout, true, "Soldout")
    expectEq(shop.Commodities[1].LevelLimitation, 30, "LevelLimitation")
    expectEq(shop.Commodities[1]:ToString(), " （价格：）（已卖完） （限制等级：30）", "Commodity:ToString")
    expectNone(lacks(pass, {"GroupName", "GuildLevel", "GuildName", "HeadIcon", "PassTime", "PresidentName"}),
      "GroupPassInfo")
    expectEq(pass.GroupName, "Grp", "GroupName"); expectEq(pass.PassTime, 1600, "PassTime")
  )", ReadShared<GD::GuildDungeonInfo>(info), ReadShared<GD::GuildDungeonSettlement>(settlement),
                ReadShared<GuildShop::Info>(shop), ReadShared<GD::GroupPassInfo>(pass)),
            "");
}

// Writes the skill layout with 25 fixed bytes and both lengths ahead of the texts; 0xEE fills the
// unused byte after the type. The lengths are taken from the arguments, so names must stay within
// 255 bytes and descriptions within 32767.
void ScriptGuildSkill(ByteWriter& w, int32_t id, std::string_view name, std::string_view desc) {
  w.Int32(id).Int32(2).Int32(10).Int32(7).Int32(30).Byte(1).Byte(0xEE).Byte(static_cast<uint8_t>(name.size()));
  w.Int16(static_cast<int16_t>(desc.size())).Text(name).Text(desc);
}

// The script is started first and the messages follow, so its callbacks run during the Deliver
// calls and keep a trace of one entry per event.
TEST_F(GuildScriptTest, AScriptFollowsTheGuildNoticesAndSkills) {
  // The chunk itself ends before a message has arrived, so the trace cannot be checked in its
  // body. It replaces report with a function that compares the trace first and then calls the
  // earlier report, which moves the check to the Invoke at the end. The joined text pins the order
  // and number of events, and so also catches a callback that did not run and whose own checks
  // were therefore skipped.
  auto report = Start(R"(
    local seen = {}
    local function enter(id, name) expectEq(yarv.LegacyHandlers.Register(id, name), true, name) end
    enter(61800, "onGetCreateGuildDetail"); enter(61801, "onJoinGuildFromInvitation")
    enter(61802, "onNotifyHasGuildInvitation"); enter(61803, "onNotifyClaimDonationReward")
    enter(61804, "onGetGuildSkillInfo"); enter(61805, "onUpgrateGuildSkill"); enter(61806, "onUpgrateGuildSkillUpperLimit")
    client.OnGetCreateGuildDetail:Add(function(result, cost) seen[#seen + 1] = "cost " .. result .. " " .. cost end)
    client.OnJoinGuildFromInvitation:Add(function(result, timediff, uuid, name)
      seen[#seen + 1] = "join " .. result .. " " .. timediff .. " " .. uuid .. " " .. name
    end)
    client.OnNotifyhasGuildInvitation:Add(function(friend, guild, uuid)
      seen[#seen + 1] = "invite " .. friend .. " " .. guild .. " " .. uuid
    end)
    client.OnNotifyClaimDonationReward:Add(function() seen[#seen + 1] = "claimed" end)
    client.OnGetGuildSkillInfo:Add(function(result, honours, upHonours, upperLimit, points, skills)
      seen[#seen + 1] = "skills " .. #skills
      expectEq(upperLimit, 12, "skillUpperLimitLevel"); expectEq(points, 13, "guildSkillPoint")
      local s = skills[2]
      expectNone(lacks(s, {"Desc", "Icon", "Level", "LevelMax", "Name", "SkillID", "Type", "UnlockLevel"}), "GuildSkill")
      expectEq(s.Desc, "Stronger", "Desc"); expectEq(s.Type, yarv.GuildSkill.GuildSkillType.GST_GuildMemberSkill, "Type")
    end)
    client.OnUpgrateGuildSkill:Add(function(result, skill)
      seen[#seen + 1] = "upgrade " .. result .. " " .. (skill and skill.Name or "nil")
    end)
    client.OnUpgrateGuildSkillUpperLimit:Add(function(result) seen[#seen + 1] = "limit " .. result end)
    local inner = report
    report = function()
      expectEq(table.concat(seen, "|"), "cost 1 -1|join 38 600  |join 1 0 u01 Name|invite F G g-1|claimed|" ..
        "skills 2|upgrade 1 Axe|upgrade 54 nil|limit 55", "events")
      return inner()
    end
  )");
  // The cost is a signed 16-bit value: two bytes of 0xFF arrive as -1.
  Deliver(61800, ByteWriter().Byte(1).Byte(0xFF).Byte(0xFF));
  // For result 38, the join time limit, the 32-bit value stands where the texts would be. The 9
  // and 200 are not used as text lengths, and the script receives 600 with an empty UUID and name;
  // hence the two spaces at the end of that trace entry.
  Deliver(61801, ByteWriter().Byte(38).Byte(9).Byte(200).Int32(600));
  // With a successful result the same two bytes are the lengths of "u01" and "Name", and the time
  // difference is reported as 0.
  Deliver(61801, ByteWriter().Byte(1).Byte(3).Byte(4).Text("u01").Text("Name"));
  Deliver(61802, ByteWriter().Byte(1).Byte(1).Byte(3).Text("F").Text("G").Text("g-1"));
  // This notice has no content, so an empty body must still raise its event.
  Deliver(61803, ByteWriter());
  ByteWriter skills;
  // The four values after the result differ, so the script's checks of 12 and 13 show that the
  // third and fourth arrive in the right parameters. The final 2 is the number of skills.
  skills.Byte(1).Int32(10).Int32(11).Int32(12).Int32(13).Int32(2);
  ScriptGuildSkill(skills, 1, "Axe", "Sharp");
  // The script examines this second skill, which is read correctly only if the first one took
  // exactly its own length.
  ScriptGuildSkill(skills, 2, "Shield", "Stronger");
  Deliver(61804, skills);
  ByteWriter upgraded;
  upgraded.Byte(1);
  ScriptGuildSkill(upgraded, 1, "Axe", "Sharp");
  Deliver(61805, upgraded);
  // No skill follows a failed upgrade, and the callback must receive nil, not an empty skill.
  Deliver(61805, ByteWriter().Byte(54));
  Deliver(61806, ByteWriter().Byte(55));
  // Runs the replaced report after the last message; calling it earlier would find an incomplete
  // trace.
  EXPECT_EQ(report.Invoke<std::string>(), "");
}

}  // namespace
}  // namespace yarv
