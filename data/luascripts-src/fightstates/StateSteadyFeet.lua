-- Steady Feet: the unit resists stuns.
local M = {}
local Key = yarv.FightModule.FightStateTriggerKey
local Flag = yarv.FightModule.FightStateFlag

function M:OnTrigger(state, key, param)
  if key == Key.WhenAdd then state:AddFlag(Flag.Resistance_Debuff01) end
end

return M
