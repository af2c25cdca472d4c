-- The fight states' scripts. The client calls CreateFightState, Trigger and RemoveState, each with
-- one argument array; each live state has a table made from the module its states row names
-- (fightstates.<LuaScript>), which answers triggers through OnTrigger(self, state, key, param).
local M = {}
local live = {}

local function behaviour(stateId)
  local row = yarv.DataBase.states.Instance():GetData(stateId)
  if not row or row.LuaScript == "" then return nil end
  return require("fightstates." .. row.LuaScript)
end

-- [manager, fight, unit, state id] makes a state with a new unique id; with a fifth value (a
-- round record's unique id) the state keeps that id and comes back at key 0.
function M.CreateFightState(args)
  local manager, fight, unit, stateId, recordId = args[1], args[2], args[3], args[4], args[5]
  local mod = behaviour(stateId)
  if not mod then return nil end
  local id = recordId or manager:CreateStateUniqueID()
  local t = setmetatable({ StateUniqueID = id, StateID = stateId, Fight = fight, Unit = unit }, { __index = mod })
  live[id] = t
  if recordId then return { [0] = t } end
  return t
end

-- [manager, state, key, param]
function M.Trigger(args)
  local state = args[2]
  local t = live[state.StateUniqueID]
  if t and t.OnTrigger then t:OnTrigger(state, args[3], args[4]) end
end

-- [manager, unique id]
function M.RemoveState(args)
  live[args[2]] = nil
end

-- The number of live state tables (for the debug console).
function M.LiveCount()
  local n = 0
  for _ in pairs(live) do n = n + 1 end
  return n
end

return M
