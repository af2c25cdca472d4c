// Every metamethod and member entry of every kind of bridge value, called by a signed script on
// the host with values it was not made for: each raises a Lua error and none crashes, also
// under AddressSanitizer. The metatables are out of the scripts' reach, so the test hands them
// to the script through a function of its own, as a script would hold them had one leaked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <google/protobuf/struct.pb.h>

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaBind.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

class BridgeProbe {
 public:
  engine::Event<int32_t> OnPing;
  int32_t Ping(int32_t v) { return v + 1; }
  int32_t Level() const { return m_level; }
  void SetLevel(int32_t v) { m_level = v; }

  static std::shared_ptr<BridgeProbe> Make() { return std::make_shared<BridgeProbe>(); }
  // A value holding a list (a oneof member) of a number and a text.
  static std::shared_ptr<google::protobuf::Value> List() {
    auto v = std::make_shared<google::protobuf::Value>();
    v->mutable_list_value()->add_values()->set_number_value(1);
    v->mutable_list_value()->add_values()->set_string_value("a");
    return v;
  }

 private:
  int32_t m_level = 0;
};

const engine::lua::Registration kBridgeProbeExposed([] {
  engine::lua::ClassBuilder<BridgeProbe>("Test.BridgeProbe")
      .Event<&BridgeProbe::OnPing>("OnPing")
      .Method<&BridgeProbe::Ping>("Ping")
      .Property<&BridgeProbe::Level, &BridgeProbe::SetLevel>("Level")
      .Static<&BridgeProbe::Make>("Make")
      .Static<&BridgeProbe::List>("List");
});

// rawmeta(v): the metatable of v, past its protection (what a leak would give a script).
int RawMeta(lua_State* L) {
  if (!lua_getmetatable(L, 1)) lua_pushnil(L);
  return 1;
}

// Answers the calls that did not raise (empty when all did), one per line.
constexpr const char* kProbeScript = R"(
return { run = function(rawmeta)
  local P = yarv.Test.BridgeProbe
  local kinds = {
    object = function() return P.Make() end,
    event = function() return P.Make().OnPing end,
    message = function() return P.List() end,
    repeated = function() return P.List().list_value.values end,
    class = function() return P end,
  }
  local order = { 'object', 'event', 'message', 'repeated', 'class' }
  local other = { object = 'message', event = 'object', message = 'event', repeated = 'object', class = 'object' }
  local missed = {}
  local function expectError(what, f, ...)
    local ok = pcall(f, ...)
    if ok then missed[#missed + 1] = what end
  end

  for _, kind in ipairs(order) do
    local value = kinds[kind]()
    if type(getmetatable(value)) == 'table' then missed[#missed + 1] = kind .. ': getmetatable answers the metatable' end
    if kind == 'class' then expectError('class: setmetatable', setmetatable, value, {}) end
    local mt = rawmeta(value)

    -- What the script can call: the metamethods, an event's operations, the pairs iterators and
    -- an object's members.
    local fns = {}
    for name, f in pairs(mt) do
      if type(f) == 'function' and name ~= '__eq' then fns[name] = f end
    end
    if type(mt.__index) == 'table' then
      for name, f in pairs(mt.__index) do fns[name] = f end
    end
    if kind == 'message' or kind == 'repeated' then fns.iterator = pairs(value) end
    if kind == 'object' then fns.Ping = value.Ping end

    -- A collected box of the kind: its __gc run by hand twice (the second does nothing).
    local dead
    if mt.__gc then
      dead = kinds[kind]()
      local first, second = pcall(mt.__gc, dead), pcall(mt.__gc, dead)
      if not first or not second then missed[#missed + 1] = kind .. ': __gc twice raised' end
    end
    local wrongs = { table = {}, string = 'text', ['box of another kind'] = kinds[other[kind]]() }
    if kind == 'class' then wrongs.otherClassTable = yarv end
    if dead then wrongs['collected box'] = dead end

    for name, f in pairs(fns) do
      for wrongName, wrong in pairs(wrongs) do
        if not (name == '__gc' and wrong == dead) then
          expectError(kind .. '.' .. name .. ' on a ' .. wrongName, f, wrong, 'Level', 1)
        end
      end
    end
  end
  table.sort(missed)
  return table.concat(missed, '\n')
end }
)";

class XLuaBridgeMetamethodsTest : public XLuaTest {};

TEST_F(XLuaBridgeMetamethodsTest, EveryMetamethodRefusesWrongAndCollectedValuesWithALuaError) {
  AddScript("BridgeProbe", kProbeScript);
  ASSERT_TRUE(Host());
  lua_State* L = Host()->Env()->State();
  lua_pushcfunction(L, &RawMeta);
  engine::lua::Function rawmeta = engine::lua::Function::FromStack(L, -1);
  lua_pop(L, 1);
  auto probe = Host()->Require("BridgeProbe").TryGet<engine::lua::Function>("run");
  ASSERT_TRUE(probe && *probe);
  EXPECT_EQ(probe->Invoke<std::string>(rawmeta), "");
  // The host goes on: a full collection finalizes the boxes collected by hand once more.
  Host()->GC();
  EXPECT_EQ(Host()->DoString("return yarv.Test.BridgeProbe.Make():Ping(1)").at(0).AsNumber(), 2.0);
}

}  // namespace
}  // namespace yarv::testing
