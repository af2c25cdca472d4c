-- The search map's fight result panel of the sample: it notes what it is given, the stronghold
-- id, whether the attack was won and the rewards.
local SurveyFightResultUI = { opened = {} }

function SurveyFightResultUI.OpenWindow(args)
  if not args then return end
  table.insert(SurveyFightResultUI.opened, { id = args[2], won = args[3], rewards = args[4] })
end

function SurveyFightResultUI.CloseWindow() end

return SurveyFightResultUI
