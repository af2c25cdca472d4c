// Scripts on the real bridge drive the dungeon share: they call the client's dungeon requests,
// follow its events and read and change the dungeon cache, against the connector peer as the
// sample chapter's server.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/XLuaManager.h"
#include "modes/ClientDungeonData.h"
#include "tests/session/DungeonFixture.h"

namespace yarv {
namespace {

// Runs Lua chunks inside a logged-in client and compares what they report with what C++ holds in
// the same ClientDungeonData. Each test starts the peer with its sample data, pumps until two team
// cards have arrived, and only then runs a script. A chunk returns its findings as one joined
// string, so a single comparison covers many bound members. C++ checks on the cache then show that
// script and client work on one shared state.
class DungeonScriptTest : public testing::DungeonTest {
 protected:
  void StartAsChapterServer() {
    peer::PeerOptions options;
    options.samplePages = true;
    options.sampleDungeons = true;
    Start(options);
    Login();
    EnterGameRun();
  }
  // Only the chunk's first result is kept, so a script must join everything it wants checked. No
  // result, or one that does not read as a string, becomes "" and fails the comparison.
  static std::string Run(std::string_view chunk) {
    const auto out = XLuaManager::Instance()->DoString(chunk);
    return out.empty() ? std::string() : out[0].Get<std::string>().value_or("");
  }
  static std::string Ids(const ClientDungeonData::MetaDataList& list) {
    std::string out;
    for (const auto& d : list) out += (out.empty() ? "" : ",") + std::to_string(d->ID);
    return out;
  }
};

TEST_F(DungeonScriptTest, ScriptRequestsAChapterFollowsTheReplyAndReadsTheCache) {
  StartAsChapterServer();
  auto* cache = Dungeons();
  ASSERT_TRUE(
      PumpUntil([&] { return Heard(EEventKey::OnAllDungeonGroupsGot) >= 1 && cache->TeamCards()->size() == 2; }));

  // The handlers are added before the requests go out, so no reply can be missed. dungeonScript
  // has to be a global: the later chunk is a separate run and cannot see this one's locals.
  EXPECT_EQ(Run(R"(
    local client = yarv.GameUpdate.Instance():GetClient()
    dungeonScript = {}
    client.OnGetDungeonsByGroupID:Add(function(type, group, list)
      local ids = {}
      for _, d in ipairs(list) do ids[#ids + 1] = d.ID end
      dungeonScript.list = type .. "/" .. group .. ":" .. table.concat(ids, ",")
    end)
    client.OnGetDungeonInfo:Add(function(detail) dungeonScript.detail = detail.ID end)
    return tostring(client:getDungeonsByGroupID(11, yarv.Dungeon.Type.T_Story)) .. " " ..
           tostring(client:getDungeonInfo(1101))
  )"),
            "true true");
  ASSERT_TRUE(
      PumpUntil([&] { return Heard(EEventKey::OnDungeonsByIDGot) >= 1 && Heard(EEventKey::OnDungeonInfoGot) >= 1; }));
  ASSERT_TRUE(cache->CurDungeons && cache->CurDetail);
  // The list is first pinned to the four literal ids, then reused as the expected text for both
  // the event's list and the cache's.
  const std::string ids = Ids(*cache->CurDungeons);
  EXPECT_EQ(ids, "1101,1102,1103,1104");

  // The event's list as the script saw it, and the cache the reply filled, read by the script.
  EXPECT_EQ(Run(R"(
    local cache = yarv.ClientDungeonData.Instance()
    local ids = {}
    for _, d in ipairs(cache.CurDungeons) do ids[#ids + 1] = d.ID end
    local chapter = cache.AllDungeons[11]
    return table.concat({dungeonScript.list, dungeonScript.detail, table.concat(ids, ","), #chapter,
                         cache.ActivityDungeonType, cache.CurDetail.ID, #cache.AllDungeonGroups[0],
                         tostring(cache:GetDungeonData(1103).ID), tostring(cache:GetDungeonData(9999))}, "|")
  )"),
            "8/11:" + ids + "|1101|" + ids + "|4|8|1101|" + std::to_string(cache->AllDungeonGroups->at(0)->size()) +
                "|1103|nil");
}

TEST_F(DungeonScriptTest, ScriptChangesTheTeamAndTheCurrentDungeon) {
  StartAsChapterServer();
  auto* cache = Dungeons();
  ASSERT_TRUE(PumpUntil([&] { return cache->TeamCards()->size() == 2; }));
  // This is a copy of the list, so the original order is still known after the script swaps the
  // cache's entries.
  const auto team = *cache->TeamCards();

  // ExchangeTeamCard counts from 0 and Lua lists from 1, so slot 0 is TeamCards[1].
  // GetStarNumByBit(7) yields 3, one for each set bit of binary 111.
  EXPECT_EQ(Run(R"(
    local cache = yarv.ClientDungeonData.Instance()
    local before = cache.TeamCards[1].Index
    cache:ExchangeTeamCard(0, 1)
    cache:ExchangeTeamCard(0, 5)  -- outside the team: logged, nothing changes
    cache.CurDungeonID = 1102
    cache.OpenDetail = true
    cache.CurStarConditions = { SCT_Win = true }
    cache.PosTeam = { cache.PosTeam[2], cache.PosTeam[1] }
    local pos = {}
    for _, p in ipairs(cache.PosTeam) do pos[#pos + 1] = p.pos end
    return before .. "|" .. cache.TeamCards[1].Index .. "|" .. table.concat(pos, ",") .. "|" ..
           yarv.ClientDungeonData.GetStarNumByBit(7) .. "|" .. tostring(cache:GetDungeonState(4242))
  )"),
            // A reversed position list reads back sorted by position.
            std::to_string(team[0]->Index) + "|" + std::to_string(team[1]->Index) + "|0,1|3|false");
  EXPECT_EQ(cache->TeamCards()->at(0), team[1]) << "the script's swap is the cache's own list";
  EXPECT_EQ(cache->TeamCards()->at(1), team[0]);
  EXPECT_EQ(cache->CurDungeonID, 1102);
  EXPECT_TRUE(cache->OpenDetail);
  EXPECT_EQ(cache->CurStarConditions, (std::map<std::string, bool>{{"SCT_Win", true}}));
}

}  // namespace
}  // namespace yarv
