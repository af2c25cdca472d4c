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

-- The tutorial scripts' entry: the client hands them each trigger (key, arguments); the sample
-- tutorial keeps the last panel it was told of.
GuideMgr = GuideMgr or {}
function GuideMgr.Trigger(key, args)
  GuideMgr.lastKey = key
  GuideMgr.lastArgs = args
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
