-- The survival team screen of the sample: it records what it was opened with and confirms the
-- offered team at once with the record's callback key.
local SurvivalTrainingTeamUI = { opened = {} }

function SurvivalTrainingTeamUI.OpenWindow(args)
  local data = args and args[1]
  if not data then return end
  table.insert(SurvivalTrainingTeamUI.opened, { key = data.callbackKey, team = data.teamType, tag = args[2] })
  yarv.EventCenter.Instance():SendNotifyFromLua(data.callbackKey)
end

function SurvivalTrainingTeamUI.CloseWindow() end

return SurvivalTrainingTeamUI
