// Scripts subscribe to the game-server client's events by name and read the protobuf records a
// reply carries, from a real session with the connector peer.
#include <gtest/gtest.h>

#include <string>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "peers/SamplePages.h"
#include "tests/net/ConnectorSession.h"

namespace yarv {
namespace {

class ClientScriptEventsTest : public testing::ConnectorSessionTest {};

TEST_F(ClientScriptEventsTest, AScriptReadsThePlayerRecordTheConnectorSent) {
  peer::PeerOptions o;
  o.pushPlayer = true;
  Start(o);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The handler is added before Login() so that the pushed record can't be missed. It copies the
  // fields into the global `got`, where the C++ side can read them after the call has ended.
  env.Load(R"(
    local client = ...
    client.OnGetPlayer:Add(function(result, info)
      got = { result = result, name = info.name, uuid = info.uuid, n = #info.infos,
              type = info.infos[1].type, value = info.infos[1].value, self = info.self }
    end)
  )", "=player.lua").Call(client.get());
  Login();
  // Until the handler has run, `got` is unset and doesn't read as a valid table.
  ASSERT_TRUE(Pump([&] { return env.Global().Get<engine::lua::Table>("got").IsValid(); }));
  const auto got = env.Global().Get<engine::lua::Table>("got");
  const auto purse = peer::SamplePurse();
  ASSERT_FALSE(purse.empty());
  EXPECT_EQ(got.Get<int>("result"), 0);
  EXPECT_EQ(got.Get<std::string>("uuid"), "player-1");
  EXPECT_EQ(got.Get<size_t>("n"), purse.size());
  // Lua counts from 1, so the script's infos[1] is purse[0] here.
  EXPECT_EQ(got.Get<int>("type"), purse[0].first);
  EXPECT_EQ(got.Get<int>("value"), purse[0].second);
  EXPECT_TRUE(got.Get<bool>("self"));
  EXPECT_TRUE(Errors().empty()) << Errors()[0];
}

TEST_F(ClientScriptEventsTest, AScriptsClientReadsAsDestroyedOnceTheClientIsGone) {
  client = std::make_unique<Client>("127.0.0.1", 9);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The global keeps the script's reference alive after the C++ client is destroyed.
  env.Load("c = ...", "=keep.lua").Call(client.get());
  client.reset();
  // Reading the member must raise an error, which pcall turns into false. The parentheses around
  // pcall cut its results to the first; without them the error message would be returned as a
  // second value.
  const auto got = env.DoString<bool>("return (pcall(function() return c.OnGetPlayer end))");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FALSE(got[0]);
}

}  // namespace
}  // namespace yarv
