// The runner league's records as the league panels' scripts reach them: the names on the bridge,
// and the league info delivered by the client event of the peer's reply, read and its abilities
// changed by a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/XLuaManager.h"
#include "runner/Parkour2D.h"
#include "tests/runner/RaceFixture.h"
#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

using Names = std::vector<std::string>;

// Any name the bridge does not know comes back from UnboundScriptNames. Comparing with an empty
// list makes a failure print the missing names themselves. A member renamed on the bridge has to
// be renamed here too.
TEST(Parkour2DScriptReachTest, LeagueRecordsAndTheirEvents) {
  Names names = {"Parkour2D.MyFinishParkour2DInfo", "Parkour2D.ParkourMatchInfo", "Parkour2D.ParkourInfo.Skill",
                 "Parkour2D.ParkourInfo", "Parkour2D.ParkourInfo.CreateRealSkill", "Parkour2D.ParkourInfo.Skill.Value",
                 "Parkour2D.ParkourMatchInfo.IpAddress", "Parkour2D.MyFinishParkour2DInfo.Rewards",
                 "Client.OnGetParkour2DInfo", "Client.OnParkour2DMatch", "Client.OnFinishParkour2D"};
  for (const char* m : {"Combo", "ParkourRank", "ParkourScore", "ParkourSeason", "RealSkills", "RewardMaxNum", "RewardNum",
                        "SeasonLeftTime", "SeasonRewards", "SingleBattleRewards", "Skills"})
    names.push_back(std::string("Parkour2D.ParkourInfo.") + m);
  EXPECT_EQ(testing::UnboundScriptNames(names), Names{});
}

// Writes "type,value;" for each skill, the same format as pairs_of in the script below, so both
// sides compare as plain strings.
std::string Pairs(const std::vector<ClientCore::Parkour2D::ParkourInfo::Skill>& skills) {
  std::string out;
  for (const auto& s : skills) out += std::to_string(s.Type()) + "," + std::to_string(s.Value()) + ";";
  return out;
}

class Parkour2DScriptTest : public testing::RaceTest {};

TEST_F(Parkour2DScriptTest, ScriptReadsTheLeagueInfoAndRaisesAnAbility) {
  StartLeague();
  // Each row maps an ability's type and level to the prop pair shown for it: type 1 gives "1,1" at
  // level 1 and "1,4" at level 2.
  UiRow(1, 1, "1,1");
  UiRow(1, 2, "1,4");
  UiRow(2, 1, "2,1");
  // The handler is added before the request is sent, so the reply cannot be missed. The table
  // league is global because a second DoString reads it later. The changed list is assigned back
  // to info.Skills before RealSkills is read again.
  XLuaManager::Instance()->DoString(R"(
    local client = yarv.GameUpdate.Instance():GetClient()
    league = {}
    local function pairs_of(list)
      local out = ""
      for _, s in ipairs(list) do out = out .. s.Type .. "," .. s.Value .. ";" end
      return out
    end
    client.OnGetParkour2DInfo:Add(function(info)
      league.season = info.ParkourSeason
      league.before = pairs_of(info.RealSkills)
      league.bands = #info.SingleBattleRewards
      local skills = info.Skills
      skills[1].Value = skills[1].Value + 1
      info.Skills = skills
      league.after = pairs_of(info.RealSkills)
    end)
    yarv.EventCenter.Instance():SendNotify(yarv.EEventKey.GetParkour2DInfo)
  )");
  // The reply arrives while frames are pumped, not within DoString.
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::OnGetParkour2DInfoResult) == 1; }));
  ASSERT_NE(League()->ParkourData, nullptr);
  const auto r = XLuaManager::Instance()->DoString("return league.season, league.before, league.bands, league.after");
  ASSERT_EQ(r.size(), 4u);
  const auto& info = *League()->ParkourData;
  EXPECT_EQ(r[0].AsNumber(), static_cast<double>(info.ParkourSeason()));
  EXPECT_EQ(r[1].Get<std::string>().value_or(""), "1,1;2,1;");
  EXPECT_EQ(r[2].AsNumber(), static_cast<double>(info.SingleBattleRewards().size()));
  // The script's raised ability reached the cached record and its prop levels.
  EXPECT_EQ(info.Skills().at(0).Value(), 2);
  // Raising type 1 from level 1 to 2 selects the row "1,4"; type 2 stays at "2,1".
  EXPECT_EQ(Pairs(info.RealSkills()), "1,4;2,1;");
  EXPECT_EQ(r[3].Get<std::string>().value_or(""), "1,4;2,1;");
}

}  // namespace
}  // namespace yarv
