#pragma once
// A legacy client with a script environment over the real bridge: scripts enter handlers,
// subscribe to the client's events and read what the delivered bodies carry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "tests/legacy/LegacyFixture.h"
#include "tests/legacy/LegacyScript.h"

namespace yarv::testing {

class LegacyScriptTest : public LegacyClientTest {
 protected:
  void SetUp() override {
    LegacyClientTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }

  // The dotted names below the scripts' root that do not resolve, as a script sees them.
  std::vector<std::string> Unresolved(const std::vector<std::string>& names) {
    return env
        .Load(R"(
          local names = ...
          local missing = {}
          for _, name in ipairs(names) do
            local v = yarv
            for part in name:gmatch("[^.]+") do
              if type(v) ~= "table" then v = nil break end
              v = v[part]
            end
            if v == nil then missing[#missing + 1] = name end
          end
          return table.unpack(missing)
        )", "unresolved")
        .CallMulti<std::string>(names);
  }

  // Runs `body` after the helpers of tests/legacy/LegacyScript.h, with the client as `client` and
  // the arguments as `a`, `b`, ...; answers the chunk's report function, to be called once the
  // bodies are delivered.
  template <class... A>
  engine::lua::Function Start(const std::string& body, const A&... args) {
    const std::string chunk = std::string(kLegacyScriptHelpers) + "local client, a, b, c, d = ...\n" + body +
                              "\nreturn report";
    return env.Load(chunk, "script").Invoke<engine::lua::Function>(client.get(), args...);
  }

  engine::lua::Env env;
};

}  // namespace yarv::testing
