-- Ash Guard: damage taken -15 %.
local M = {}
local Key = yarv.FightModule.FightStateTriggerKey
local Attribute = yarv.FightModule.Attribute

function M:OnTrigger(state, key, param)
  if key == Key.WhenAdd then state:AddChangeAttribute(Attribute.ReduceDamage, 1500, 1) end
end

return M
