-- The search map panel of the sample: a button per stronghold and per event point. A
-- stronghold's button attacks it; an open event point's button fights it (every event point of
-- the sample map is a fight on the map's stronghold dungeon), its kind noted in the search cache
-- first. Each opening is noted with the number of its arguments.
local SurveyUI = { opened = {} }

local bus = yarv.EventCenter.Instance()
local keys = yarv.EEventKey
local kStrongholds = 7
local kEventPoints = 21
local kPointDungeon = 1501

local function Child(path) return yarv.LuaTools.GetChild(self.gameObject.transform, path, true) end

local function AttackStronghold(_, id) bus:SendNotify(keys.StartAttackStronghold, id) end

local function PointOpen(id)
  local info = yarv.ClientSurveyData.Instance().SearchInfoData
  for _, point in ipairs(info and info.EventPoints or {}) do
    if point.id == id then return point.state == 0 end
  end
  return false
end

local function FightEventPoint(_, id)
  if not PointOpen(id) then return end
  yarv.ClientSurveyData.Instance().FinishEventPointType = yarv.Survey.FinishEventType.Fight
  bus:SendNotify(keys.StartAttackStronghoEventPoint, id, kPointDungeon)
end

local function ShowEventPoints()
  for id = 1, kEventPoints do yarv.UIComponents.SetVisible(Child("Map/EventPoints/" .. id), PointOpen(id)) end
end

function SurveyUI.OpenWindow(args)
  table.insert(SurveyUI.opened, { args = args and #args or 0 })
  if not SurveyUI.bound then
    for id = 1, kStrongholds do yarv.UIComponents.SetClick(Child("Map/Strongholds/" .. id), AttackStronghold, id) end
    for id = 1, kEventPoints do yarv.UIComponents.SetClick(Child("Map/EventPoints/" .. id), FightEventPoint, id) end
    SurveyUI.bound = true
  end
  bus:Register(keys.OnGetSearchInfoResult, ShowEventPoints)
  ShowEventPoints()
end

function SurveyUI.CloseWindow()
  bus:UnRegister(keys.OnGetSearchInfoResult, ShowEventPoints)
end

return SurveyUI
