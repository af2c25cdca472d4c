-- The battle server of a team dungeon's shared fight, which the room info names (the IP and Port
-- of ClientTeamDungeonData.CurTeamInfo; a room without one fights locally): the start of the
-- fight (the room panel's close) connects to it, the fight's loaded resources report this
-- client loaded there, and leaving the battle map ends the session, unless the battle's end was
-- reported there: BattleStartState is then over, and the manager ends the session once the
-- server answers. A start from a fight's result window leaves that fight's map in the same frame:
-- that exit is not the team battle's.
local M = {}

local function battle() return yarv.BattleManager.Instance() end

function M.OnStart()
  local room = yarv.ClientTeamDungeonData.Instance().CurTeamInfo
  if not room or room.IP == nil or room.IP == "" or room.Port <= 0 then return end
  M.startFrame = yarv.Time.frameCount
  battle():StartBattleNetWork(room.IP, room.Port)
end

function M.OnLoaded()
  local b = battle()
  if b.BattleStartState then b:GameLoaded() end
end

function M.OnExit()
  if M.startFrame == yarv.Time.frameCount then return end
  local b = battle()
  if b.BattleStartState then b:ClearData() end
end

function M.Listen()
  if M.listening then return end
  M.listening = true
  local bus = yarv.EventCenter.Instance()
  local keys = yarv.EEventKey
  bus:Register(keys.CloseTeamBattleMain, M.OnStart)
  bus:Register(keys.Fight_NoticeResourceLoaded, M.OnLoaded)
  bus:Register(keys.GameState_OnExitBattleMap, M.OnExit)
end

return M
