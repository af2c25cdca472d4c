// Feeds arbitrary bodies to legacy handlers whose events a script subscribes to: every value a
// handler raises crosses the bridge (records, lists, maps, messages) and the script walks all of
// it. A read failure is logged and dropped; nothing else may fail.
//
// Input: [handler selector][body...]; the message handed over is [id][body]. Only handlers with
// an event of their own are picked. The client and the script are made once per process.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "fuzz/support/EmptyTables.h"
#include "legacy/LegacyHandlers.h"
#include "net/Client.h"

namespace {

[[noreturn]] void Fail(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

struct Tables {
  Tables() { yarv::fuzz::StartEveryTableEmpty(); }
};

// Reads every value it is given, down through tables, lists and message objects.
constexpr const char* kWalker = R"(
  local client, names = ...
  local function walk(v, depth)
    if depth > 8 then return end
    local t = type(v)
    if t == "table" then
      for k, x in pairs(v) do walk(k, depth + 1) walk(x, depth + 1) end
    elseif t == "userdata" then
      -- Messages and lists iterate through their own __pairs; other objects do not iterate.
      local it, s, c = pairs(v)
      if it ~= next then
        for k, x in it, s, c do walk(k, depth + 1) walk(x, depth + 1) end
      else
        local _ = tostring(v)
      end
    end
  end
  local handler = function(...)
    for i = 1, select("#", ...) do walk(select(i, ...), 0) end
  end
  for _, name in ipairs(names) do client[name]:Add(handler) end
)";

struct World {
  engine::Engine engine;
  Tables tables;
  yarv::Client client{"127.0.0.1", 9};
  engine::lua::Env env;
  std::vector<const yarv::LegacyHandlerRow*> rows;
  World() {
    client.initProtocols();
    yarv::YarvXLuaGenConfig::Expose(env);
    std::vector<std::string> names;
    for (const yarv::LegacyHandlerRow& row : yarv::LegacyHandlers::All()) {
      if (!row.EventOf) continue;
      rows.push_back(&row);
      names.push_back(yarv::LegacyHandlers::EventName(row.Name));
    }
    env.Load(kWalker, "=walker.lua").Call(&client, names);
    if (rows.empty()) std::abort();
    for (const auto& text : engine.Log().Texts(engine::LogLevel::Error))
      if (text.find("walker.lua") != std::string::npos) Fail(text);
    engine.Log().Clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  if (size < 1) return 0;
  const yarv::LegacyHandlerRow& row = *world->rows[data[0] % world->rows.size()];
  std::vector<uint8_t> message(size + 1);
  message[0] = 0x34;
  message[1] = 0x12;
  std::copy(data + 1, data + size, message.begin() + 2);
  row.Dispatch(world->client, message);
  // A failing script handler would be logged as "script handler of ... failed".
  for (const auto& text : world->engine.Log().Texts(engine::LogLevel::Error))
    if (text.find("script handler of") != std::string::npos) Fail(text);
  world->engine.Log().Clear();
  world->env.FullGc();  // what the script made goes at once: the per-input leak check stays cheap
  return 0;
}
