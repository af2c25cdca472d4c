-- Iron Will: the unit resists debuffs.
local M = {}
local Key = yarv.FightModule.FightStateTriggerKey
local Flag = yarv.FightModule.FightStateFlag

function M:OnTrigger(state, key, param)
  if key == Key.WhenAdd then state:AddFlag(Flag.Resistance_Debuff) end
end

return M
