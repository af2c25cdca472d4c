-- The search map's fight result panel of the sample: it notes what it is given, the stronghold
-- id, whether the attack was won and the rewards. Its close button closes it and leaves the
-- fight for the main city (nothing to leave after an attack won without a fight).
local SurveyFightResultUI = { opened = {} }

local function Close()
  yarv.UIManager.Instance():Close("SurveyFightResultUI")
  yarv.EventCenter.Instance():SendNotify(yarv.EEventKey.Go_To_Main_City)
end

function SurveyFightResultUI.OpenWindow(args)
  if not SurveyFightResultUI.bound then
    yarv.UIComponents.SetClick(yarv.LuaTools.GetChild(self.gameObject.transform, "Root/Close", true), Close, nil)
    SurveyFightResultUI.bound = true
  end
  if not args then return end
  table.insert(SurveyFightResultUI.opened, { id = args[2], won = args[3], rewards = args[4] })
end

function SurveyFightResultUI.CloseWindow() end

return SurveyFightResultUI
