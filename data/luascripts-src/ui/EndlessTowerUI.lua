-- The endless tower panel of the sample, opened by the request-then-open manager once the tower
-- info has come: it asks for the tower team and shows the level, the level's dungeon and the
-- team's size; its fight button starts the current level's fight.
local EndlessTowerUI = { opened = 0 }

local bus = yarv.EventCenter.Instance()
local keys = yarv.EEventKey

local function Child(path) return yarv.LuaTools.GetChild(self.gameObject.transform, path, true) end

local function ShowLevel()
  local data = yarv.ClientData.ClientEndlessTowerData.Instance().AllEndlessTowerData
  local info = data and data.EndlessTowerInfoData
  local level = info and info.CurLevelData
  yarv.UIComponents.SetUIText(Child("Root/Level"), info and tostring(info.CurLevel) or "")
  yarv.UIComponents.SetUIText(Child("Root/Dungeon"), level and tostring(level.BattleId) or "")
end

local function ShowTeam()
  local cards = yarv.ClientDungeonData.Instance().ELTeamCards
  yarv.UIComponents.SetUIText(Child("Root/Team"), tostring(cards and #cards or 0))
end

local function Fight() bus:SendNotify(keys.StartEndlessTowerFight) end

function EndlessTowerUI.OpenWindow()
  EndlessTowerUI.opened = EndlessTowerUI.opened + 1
  if not EndlessTowerUI.bound then
    yarv.UIComponents.SetClick(Child("Root/Fight"), Fight, nil)
    EndlessTowerUI.bound = true
  end
  yarv.UIComponents.SetUIText(Child("Root/Team"), "")
  bus:Register(keys.OnEndlessTowerInfoResult, ShowLevel)
  bus:Register(keys.OnELTeamSlotInfoGot, ShowTeam)
  ShowLevel()
  bus:SendNotify(keys.GetELTeamSlotInfo)
end

function EndlessTowerUI.CloseWindow()
  bus:UnRegister(keys.OnEndlessTowerInfoResult, ShowLevel)
  bus:UnRegister(keys.OnELTeamSlotInfoGot, ShowTeam)
end

return EndlessTowerUI
