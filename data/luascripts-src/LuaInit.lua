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
-- logout. The sample tutorial runs the steps of the `guide` table: the saved parts name the
-- guides already finished; the first guide not among them runs from its first step once the
-- save is known. A step waits for its panel (`TargetUIPrefab`) to open, then follows the control
-- at `PrefabPath` with a copy that takes the control's handlers: a tap on the copy runs them and
-- moves on to the next step. The end step saves the finished guides with its `SaveList` and
-- sends its step ("ID.Sort"). A forced step of the main city opens its panel there.
GuideMgr = GuideMgr or {}
-- What the client handed the sample tutorial, one line per call (the first 16 calls; the
-- per-frame update only once, then counted), for the sample run to print.
GuideMgr.calls = GuideMgr.calls or {}
GuideMgr.updates = GuideMgr.updates or 0
-- The steps passed ("1.1", ...) and what was saved (`saved`: the data, `savedStep`: the step),
-- for the sample run to check; `copy` is the transform of the copy being tapped, `step` the
-- current step's name.
GuideMgr.passed = GuideMgr.passed or {}
local function note(text)
  if #GuideMgr.calls < 16 then GuideMgr.calls[#GuideMgr.calls + 1] = text end
end

local guideRun = { finished = nil, scene = nil, id = nil, sort = nil, sync = nil }

local function guideRows()
  local ok, rows = pcall(require, "luasettings.guide")
  return ok and type(rows) == "table" and rows or {}
end

local function guideStepName(id, sort)
  return tostring(id) .. "." .. tostring(sort)
end

local function guideStopFollow()
  if guideRun.sync then
    guideRun.sync:StopUpdate()
    guideRun.sync:OnDestroy()
    guideRun.sync = nil
  end
  if GuideMgr.copy then
    local obj = GuideMgr.copy.gameObject
    GuideMgr.copy = nil
    if obj then yarv.LuaTools.DestroyGameObject(obj) end
  end
end

local function guideRow()
  local steps = guideRun.id and guideRows()[guideRun.id]
  return steps and steps[guideRun.sort]
end

local guideFollow

local function guideTapped()
  local row = guideRow()
  if not row then return end
  local name = guideStepName(guideRun.id, guideRun.sort)
  guideStopFollow()
  GuideMgr.passed[#GuideMgr.passed + 1] = name
  if row.IsEndStep == 1 then
    for part in string.gmatch(row.SaveList or "", "[^,]+") do guideRun.finished[part] = true end
    local list = {}
    for part in pairs(guideRun.finished) do list[#list + 1] = part end
    table.sort(list)
    local data = table.concat(list, ",")
    local bridge = yarv.GuideManager.Instance()
    bridge:SaveDataToServer(data)
    bridge:SentGuideStepToServer(name)
    GuideMgr.saved, GuideMgr.savedStep = data, name
    guideRun.id, guideRun.sort, GuideMgr.step = nil, nil, nil
    return
  end
  guideRun.sort = guideRun.sort + 1
  GuideMgr.step = guideStepName(guideRun.id, guideRun.sort)
  guideFollow()
end

-- Follows the current step's control when its panel is open: true once the copy is placed.
guideFollow = function()
  local row = guideRow()
  if not row or guideRun.sync then return guideRun.sync ~= nil end
  local ui = yarv.UIManager.Instance()
  if not ui:IsWinOpen(row.TargetUIPrefab) then return false end
  local panel = ui:GetUITransByName(row.TargetUIPrefab)
  local target = panel and yarv.LuaTools.GetChild(panel, row.PrefabPath, true)
  if not target then return false end
  local copy = yarv.UIComponents.CopyObjectWithOutListener(target)
  if not copy then return false end
  local sync = yarv.GuideButtonSynchronization.New()
  sync:SetTarget(copy.gameObject, target.gameObject, function() end)
  sync:SyncClickListener(function(self, _)
    yarv.ClickListener.Get(self.transform):AddListener(function() guideTapped() end, nil)
  end)
  guideRun.sync = sync
  GuideMgr.copy = copy
  return true
end

-- The first step of the first guide not finished, once the save is known; a forced step of the
-- main city opens its panel when the player is there.
local function guideStart()
  if not guideRun.finished then return end
  if not guideRun.id then
    local rows = guideRows()
    local ids = {}
    for id in pairs(rows) do ids[#ids + 1] = id end
    table.sort(ids)
    for _, id in ipairs(ids) do
      if not guideRun.finished[tostring(id)] and rows[id][1] then
        guideRun.id, guideRun.sort = id, 1
        GuideMgr.step = guideStepName(id, 1)
        break
      end
    end
  end
  local row = guideRow()
  if not row then return end
  if not guideFollow() and row.IsForced == 1 and row.TargetScene == guideRun.scene then
    yarv.UIManager.Instance():Get(row.TargetUIPrefab, true)
  end
end

function GuideMgr.Trigger(key, args)
  GuideMgr.lastKey = key
  GuideMgr.lastArgs = args
  local parts = {}
  for i, a in ipairs(args or {}) do parts[i] = tostring(a) end
  note("Trigger " .. tostring(key) .. " [" .. table.concat(parts, ", ") .. "]")
  -- The key arrives boxed; its text is its number.
  key = tonumber(tostring(key))
  if key == 0 then
    guideRun.scene = "MainCity"
    guideStart()
  elseif key == 1 then
    guideRun.scene = "Dungeon"
  elseif key == 3 then
    local row = guideRow()
    if row and args and tostring(args[1]) == row.TargetUIPrefab then guideFollow() end
  end
end
function GuideMgr.Update(elapse, realElapse)
  GuideMgr.updates = GuideMgr.updates + 1
  if GuideMgr.updates == 1 then note(string.format("Update %.3f %.3f", elapse, realElapse)) end
  if guideRun.sync then guideRun.sync:Update() end
end
function GuideMgr.ReciveData(...)
  local parts = { ... }
  note("ReciveData " .. select("#", ...) .. " parts [" .. table.concat(parts, "|") .. "]")
  guideRun.finished = {}
  for _, part in ipairs(parts) do
    if part ~= "" then guideRun.finished[part] = true end
  end
  -- A step of a guide the save now names finished is not replayed.
  if guideRun.id and guideRun.finished[tostring(guideRun.id)] then
    guideStopFollow()
    guideRun.id, guideRun.sort, GuideMgr.step = nil, nil, nil
  end
  guideStart()
end
function GuideMgr.OnLogout()
  note("OnLogout")
  guideStopFollow()
  guideRun.finished, guideRun.scene, guideRun.id, guideRun.sort, GuideMgr.step = nil, nil, nil, nil, nil
end
function GuideMgr.EndAll()
  note("EndAll")
  guideStopFollow()
  guideRun.id, guideRun.sort, GuideMgr.step = nil, nil, nil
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
  -- The team dungeon's battle server (teambattlenet.lua).
  teambattlenet = require("teambattlenet")
  teambattlenet.Listen()
end

return M
