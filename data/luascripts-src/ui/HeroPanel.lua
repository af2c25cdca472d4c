-- The hero panel of the sample: it counts the presses of its upgrade button.
local HeroPanel = { upgrades = 0 }

function HeroPanel.OpenWindow()
  if HeroPanel.bound then return end
  local upgrade = yarv.LuaTools.GetChild(self.gameObject.transform, "Root/Upgrade", true)
  if not upgrade then return end
  yarv.ClickListener.Get(upgrade):AddListener(function() HeroPanel.upgrades = HeroPanel.upgrades + 1 end, nil)
  HeroPanel.bound = true
end

function HeroPanel.CloseWindow() end

return HeroPanel
