-- The boot script: the client runs Init once the script host is up, and Startup when the
-- game logic starts (the last start-up queue).
local M = {}

-- The fight states' entry points, found by path (fightstatemanager.CreateFightState, ...).
fightstatemanager = require("fightstatemanager")
-- The skill scripts' entry points (fightskillmanager.CastSkill, .OnQteResult).
fightskillmanager = require("fightskillmanager")

-- The giant follow camera's chase per giant size: aim offset, distance behind, height above,
-- chase speed.
global = global or {}
global.fightfollowcamera = {
  TS_5M = { { x = 0, y = 4, z = 0 }, 15, 8, 8 },
  TS_10M = { { x = 0, y = 8, z = 0 }, 25, 12, 6 },
  TS_15M = { { x = 0, y = 12, z = 0 }, 35, 16, 5 },
  TS_60M = { { x = 0, y = 40, z = 0 }, 120, 50, 3 },
  TS_Wood = { { x = 0, y = 2, z = 0 }, 10, 5, 8 },
}

-- The tutorial scripts' entry: the client calls Update every frame and hands them each trigger
-- (key, arguments), the progress saved on the server (its comma-separated parts) and the
-- logout; the sample tutorial keeps the last trigger and notes what it was given.
GuideMgr = GuideMgr or {}
-- What the client handed the sample tutorial, one line per call (the first 16 calls; the
-- per-frame update only once, then counted), for the sample run to print.
GuideMgr.calls = GuideMgr.calls or {}
GuideMgr.updates = GuideMgr.updates or 0
local function note(text)
  if #GuideMgr.calls < 16 then GuideMgr.calls[#GuideMgr.calls + 1] = text end
end
function GuideMgr.Trigger(key, args)
  GuideMgr.lastKey = key
  GuideMgr.lastArgs = args
  local parts = {}
  for i, a in ipairs(args or {}) do parts[i] = tostring(a) end
  note("Trigger " .. tostring(key) .. " [" .. table.concat(parts, ", ") .. "]")
end
function GuideMgr.Update(elapse, realElapse)
  GuideMgr.updates = GuideMgr.updates + 1
  if GuideMgr.updates == 1 then note(string.format("Update %.3f %.3f", elapse, realElapse)) end
end
function GuideMgr.ReciveData(...)
  local parts = { ... }
  note("ReciveData " .. select("#", ...) .. " parts [" .. table.concat(parts, "|") .. "]")
end
function GuideMgr.OnLogout()
  note("OnLogout")
end
function GuideMgr.EndAll()
  note("EndAll")
end

-- The fight panel's combo shows the effect of the last QTE the scripts calculated; the sample
-- skills calculate none, so it is 1 (no bonus).
function GetLastCalcQteEffectResult()
  return 1
end

-- The tutorial's cache of flags the client sets (GuideManager.SetCachePram: key, true/false).
guidedatacache = guidedatacache or {}

function Init()
  M.started = true
end

function Startup()
  M.logicStarted = true
end

return M
