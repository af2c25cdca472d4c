-- The search map panel of the sample: it notes each opening with what the survey cache was given
-- (the stronghold details and the map's strongholds), and shows nothing.
local SurveyUI = { opened = {} }

function SurveyUI.OpenWindow(args)
  table.insert(SurveyUI.opened, { args = args and #args or 0 })
end

function SurveyUI.CloseWindow() end

return SurveyUI
