-- Kiln Heat: attack +10 while it lasts.
local M = {}
local Key = yarv.FightModule.FightStateTriggerKey
local Attribute = yarv.FightModule.Attribute

function M:OnTrigger(state, key, param)
  if key == Key.WhenAdd then state:AddChangeAttribute(Attribute.Attack, 10, 1) end
end

return M
