#pragma once
// Lua chunks that check what a script reaches through the real bridge. The chunk runs after a
// prelude that gives it:
//   eq(got, want, what)   records a mismatch (numbers, texts, booleans, nil)
//   resolve("A.B.c")      the value at that dotted path below yarv, or nil
//   unresolved({...})     the names of the list that resolve to nil, joined by spaces
//   bytes(...)            string.pack's little-endian form ("<" prepended to the format)
// and ends with `return failures()`: the mismatches, one a line, or "" when there were none.
// RunLegacyChecksOn hands the chunk a real client as `client`.

#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "net/Client.h"

namespace yarv::testing {

inline constexpr std::string_view kLegacyScriptPrelude = R"(
local bad = {}
function eq(got, want, what)
  if got ~= want then bad[#bad + 1] = what .. ": got " .. tostring(got) .. ", want " .. tostring(want) end
end
function resolve(name)
  local t = yarv
  for seg in name:gmatch("[^.]+") do
    local kind = type(t)
    if kind ~= "table" and kind ~= "userdata" then return nil end
    t = t[seg]
    if t == nil then return nil end
  end
  return t
end
function unresolved(names)
  local out = {}
  for _, n in ipairs(names) do
    if resolve(n) == nil then out[#out + 1] = n end
  end
  return table.concat(out, " ")
end
function bytes(fmt, ...) return string.pack("<" .. fmt, ...) end
function failures() return table.concat(bad, "\n") end
)";

// Runs `chunk` after the prelude in `env`; a Lua error throws engine::lua::Error.
inline std::string RunLegacyChecks(const engine::lua::Env& env, std::string_view chunk, std::string_view name) {
  const std::string text = std::string(kLegacyScriptPrelude) + std::string(chunk);
  const std::vector<std::string> got = env.DoString<std::string>(text, name);
  return got.empty() ? std::string("the chunk returned nothing") : got[0];
}

// The same with `client` bound to the client (a bridged object) in the chunk.
inline std::string RunLegacyChecksOn(const engine::lua::Env& env, Client& client, std::string_view chunk,
                                     std::string_view name) {
  const std::string text = std::string(kLegacyScriptPrelude) + "local client = ...\n" + std::string(chunk);
  return env.Load(text, name).Invoke<std::string>(&client);
}

}  // namespace yarv::testing
