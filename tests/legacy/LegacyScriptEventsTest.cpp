// Scripts subscribe to the events of the legacy handlers they enter, on a real client: a body the
// connector hands over reaches every script handler, a failing handler leaves the others called,
// and a removed handler is not called again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "legacy/WorldBossSystem.h"
#include "tests/legacy/LegacyFixture.h"

namespace yarv {
namespace {

using testing::ByteWriter;
using ::testing::HasSubstr;

// Subscribes Lua functions to the client's events and delivers bodies to see which functions run,
// in what order and what is logged when one fails. SetUp exposes the bridge to the script
// environment before a chunk runs. Results travel back through Lua globals or a chunk's return
// value.
class LegacyScriptEventsTest : public testing::LegacyClientTest {
 protected:
  void SetUp() override {
    LegacyClientTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  engine::lua::Env env;
};

TEST_F(LegacyScriptEventsTest, AScriptEntersAHandlerAndHearsItsEventUntilItLetsGo) {
  // seen and keep are globals on purpose: C++ reads the first, and the later chunk needs the same
  // function value as keep to remove it.
  env.Load(R"(
    local client = ...
    seen = {}
    assert(yarv.LegacyHandlers.Register(62010, "onSyncWorldBossHP"))
    function keep(hp) seen[#seen + 1] = hp end
    client.OnSyncWorldBossHP:Add(keep)
    client.OnSyncWorldBossHP:Add(function(hp) error("bad hp " .. hp) end)
    client.OnSyncWorldBossHP:Add(function(hp) seen[#seen + 1] = -hp end)
  )", "=boss.lua").Call(client.get());
  Deliver(62010, ByteWriter().Int32(40));
  EXPECT_EQ(env.Global().Get<std::vector<int>>("seen"), (std::vector<int>{40, -40}));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("Client.OnSyncWorldBossHP"));
  EXPECT_THAT(Errors()[0], HasSubstr("boss.lua:7: bad hp 40"));
  env.Load("local client = ... ; removed = client.OnSyncWorldBossHP:Remove(keep)", "=boss.lua").Call(client.get());
  EXPECT_TRUE(env.Global().Get<bool>("removed"));
  Deliver(62010, ByteWriter().Int32(7));
  EXPECT_EQ(env.Global().Get<std::vector<int>>("seen"), (std::vector<int>{40, -40, -7}));
  // The failing handler stays subscribed next to the negating one; an error does not remove it.
  EXPECT_EQ(LegacyEvent<LegacyClient::PSyncWorldBossHP>(*client).Count(), 2u);
}

TEST_F(LegacyScriptEventsTest, EveryHandlerWithAnEventOfItsOwnIsSubscribableByItsName) {
  std::vector<std::string> names;
  for (const LegacyHandlerRow& row : LegacyHandlers::All()) {
    if (row.EventOf) names.push_back(LegacyHandlers::EventName(row.Name));
    EXPECT_EQ(row.EventOf == nullptr, row.EventOps == nullptr) << row.Name;
  }
  ASSERT_GE(names.size(), 100u);
  // The raw string needs the lua delimiter because its text contains a parenthesis followed by a
  // quote, which would end a plain one.
  const auto missing = env.Load(R"lua(
    local client, names = ...
    local missing = {}
    local f = function() end
    for _, name in ipairs(names) do
      local ok, ev = pcall(function() return client[name] end)
      if not ok or not ev then
        missing[#missing + 1] = name
      else
        ev:Add(f)
        if ev:Count() ~= 1 or not ev:Remove(f) then missing[#missing + 1] = name .. " (count)" end
      end
    end
    return table.concat(missing, ", ")
  )lua", "=names.lua").Invoke<std::string>(client.get(), names);
  EXPECT_EQ(missing, "");
}

}  // namespace
}  // namespace yarv
