-- The skill scripts' entry points. The client calls CastSkill with [key, data] for every cast (the
-- key is the skills row's LuaScript, "skills/KilnStrike") and OnQteResult with [key, fight, skill,
-- source, targets, count, grade]. Each skill module answers Cast(data) with true when it cast, and
-- may answer OnQteResult(args).
local M = {}
local modules = {}

local function skill(key)
  local m = modules[key]
  if m == nil then
    m = require((key:gsub("/", ".")))
    modules[key] = m
  end
  return m
end

function M.CastSkill(args)
  return skill(args[1]).Cast(args[2]) == true
end

function M.OnQteResult(args)
  local m = skill(args[1])
  if m.OnQteResult then m.OnQteResult(args) end
end

return M
