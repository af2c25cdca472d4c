-- The survival formation window of the sample: it keeps the prepared team as it stands, lets the
-- record's check judge it and, when the team passes, confirms at once by sending the record's
-- callback key with its callback values.
local SurvivalTrainingTeamTransparentUI = { opened = {} }

function SurvivalTrainingTeamTransparentUI.OpenWindow(args)
  local data = args and args[1]
  if not data then return end
  table.insert(SurvivalTrainingTeamTransparentUI.opened, { key = data.callbackKey, mode = args[2] })
  if not data.teamAccepted then return end
  local params = data.callbackParam or {}
  yarv.EventCenter.Instance():SendNotifyFromLua(data.callbackKey, table.unpack(params))
end

function SurvivalTrainingTeamTransparentUI.CloseWindow() end

return SurvivalTrainingTeamTransparentUI
