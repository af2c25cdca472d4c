#pragma once
// Lua helpers for the script-side tests of the legacy records: a chunk that starts with
// kLegacyScriptHelpers can ask which dotted names under `yarv` do not resolve, which handler
// names cannot be entered, which events an object lacks and which members an object or table
// lacks. Each answers "" when nothing is missing, else the names, comma-joined.

namespace yarv::testing {

inline constexpr const char* kLegacyScriptHelpers = R"(
local function resolve(path)
  local v = yarv
  for part in string.gmatch(path, "[^.]+") do
    if type(v) ~= "table" and type(v) ~= "userdata" then return nil end
    v = v[part]
    if v == nil then return nil end
  end
  return v
end
-- Dotted names below yarv that resolve to nothing.
local function unresolved(paths)
  local out = {}
  for _, p in ipairs(paths) do
    if resolve(p) == nil then out[#out + 1] = p end
  end
  return table.concat(out, ",")
end
-- Handler names that yarv.LegacyHandlers.Register refuses (entered under ids from `firstId`).
local function unregistrable(firstId, names)
  local out = {}
  for i, n in ipairs(names) do
    if not yarv.LegacyHandlers.Register(firstId + i - 1, n) then out[#out + 1] = n end
  end
  return table.concat(out, ",")
end
-- Event names that `obj` has no event under.
local function noEvent(obj, names)
  local out = {}
  for _, n in ipairs(names) do
    local ok, e = pcall(function() return obj[n] end)
    if not ok or e == nil then out[#out + 1] = n end
  end
  return table.concat(out, ",")
end
-- Members that `obj` lacks: a bridged object's member may read nil (a null record) as long as
-- it can be written back; a table's member must be present.
local function lacks(obj, names)
  local out = {}
  for _, k in ipairs(names) do
    local ok = obj[k] ~= nil
    if not ok and type(obj) == "userdata" then ok = pcall(function() obj[k] = obj[k] end) end
    if not ok then out[#out + 1] = k end
  end
  return table.concat(out, ",")
end
-- Collects failed checks; `report()` answers them joined by "; ".
local failures = {}
local function check(cond, what)
  if not cond then failures[#failures + 1] = what end
end
local function expectEq(got, want, what)
  if got ~= want then failures[#failures + 1] = what .. ": got " .. tostring(got) .. ", want " .. tostring(want) end
end
local function expectNone(missing, what)
  if missing ~= "" then failures[#failures + 1] = what .. " lacks " .. missing end
end
local function report() return table.concat(failures, "; ") end
)";

}  // namespace yarv::testing
