// The feats panels as scripts: on the service's notification a script reads the feats state and
// the shop from the cache that the peer's replies filled, and hears the client's reply event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/XLuaManager.h"
#include "modes/ClientFeatsData.h"
#include "tests/session/ProfileFixture.h"

namespace yarv {
namespace {

// Drives a feats panel written in Lua through two chained requests and checks it against the C++
// cache. The script asks for the feats state, and the handler of that notification records it and
// asks for the shop, whose handler records the goods. C++ then builds the same strings from
// ClientFeatsData and compares them.
class FeatsScriptTest : public testing::ProfileTest {};

TEST_F(FeatsScriptTest, PanelReadsTheStateAndTheShopOnTheirNotifications) {
  StartAndLogin();
  XLuaManager::Instance()->DoString(R"(
    local bus = yarv.EventCenter.Instance()
    local feats = yarv.ClientData.ClientFeatsData.Instance()
    local client = yarv.GameUpdate.Instance():GetClient()
    panel = { events = 0 }
    client.OnGetFeatsInfo:Add(function(info) panel.events = panel.events + 1 end)
    bus:Register(yarv.EEventKey.SC_GetFeatsInfo, function()
      local info = feats.FeatsInfo
      local steps = {}
      for _, g in ipairs(info.GroupInfo) do steps[#steps + 1] = g.ID .. ":" .. g.Got end
      panel.state = info.GroupId .. " " .. info.CanGetDailyRewards .. " " .. table.concat(steps, ",")
      bus:SendNotify(yarv.EEventKey.CS_GetFeatsShopInfo)
    end)
    bus:Register(yarv.EEventKey.SC_GetFeatsShopInfo, function()
      local goods = {}
      for _, g in ipairs(feats.FeatsShopInfo.FeatsShopGoodsInfo) do goods[#goods + 1] = g.Name .. "=" .. g.CostValue end
      panel.shop = table.concat(goods, ",")
    end)
    bus:SendNotify(yarv.EEventKey.CS_GetFeatsInfo)
  )");
  // Waiting for the shop alone is enough: it is requested at the end of the state handler, so
  // panel.state is already set when panel.shop appears.
  ASSERT_TRUE(PumpUntil([] {
    const auto r = XLuaManager::Instance()->DoString("return panel.shop ~= nil");
    return !r.empty() && r[0].Get<bool>().value_or(false);
  }));
  const auto r = XLuaManager::Instance()->DoString("return panel.state, panel.shop, panel.events");
  ASSERT_EQ(r.size(), 3u);
  const auto* cache = ClientFeatsData::Instance();
  ASSERT_NE(cache->FeatsInfo, nullptr);
  ASSERT_NE(cache->FeatsShopInfo, nullptr);
  std::string steps;
  for (const auto& g : cache->FeatsInfo->GroupInfo)
    steps += (steps.empty() ? "" : ",") + std::to_string(g.ID) + ":" + std::to_string(g.Got);
  std::string goods;
  for (const auto& g : cache->FeatsShopInfo->FeatsShopGoodsInfo)
    goods += (goods.empty() ? "" : ",") + g.Name + "=" + std::to_string(g.CostValue);
  // The format must match the script's: group, daily-rewards value, then ID:Got pairs joined by
  // commas, such as "3 1 1:0,2:1".
  EXPECT_EQ(r[0].Get<std::string>().value_or(""), std::to_string(cache->FeatsInfo->GroupId) + " " +
                                                      std::to_string(cache->FeatsInfo->CanGetDailyRewards) + " " + steps);
  EXPECT_EQ(r[1].Get<std::string>().value_or(""), goods);
  // Without this count, an empty shop would pass the comparison above as two equal empty strings.
  EXPECT_EQ(cache->FeatsShopInfo->FeatsShopGoodsInfo.size(), 2u);
  EXPECT_EQ(r[2].AsNumber(), 1.0);
}

}  // namespace
}  // namespace yarv
