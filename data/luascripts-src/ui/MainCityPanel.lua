-- The main city's menu of the sample: the hero button opens the hero panel.
local MainCityPanel = { opened = 0 }

function MainCityPanel.OpenWindow()
  MainCityPanel.opened = MainCityPanel.opened + 1
  if MainCityPanel.bound then return end
  local hero = yarv.LuaTools.GetChild(self.gameObject.transform, "Root/Menu/HeroButton", true)
  if not hero then return end
  yarv.ClickListener.Get(hero):AddListener(function() yarv.UIManager.Instance():Get("HeroPanel", true) end, nil)
  MainCityPanel.bound = true
end

function MainCityPanel.CloseWindow() end

return MainCityPanel
