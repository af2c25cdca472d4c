-- Stunned: the unit cannot act until the round ends.
local M = {}
local Key = yarv.FightModule.FightStateTriggerKey
local Flag = yarv.FightModule.FightStateFlag

function M:OnTrigger(state, key, param)
  if key == Key.WhenAdd then
    state:AddFlag(Flag.Stun)
  elseif key == Key.OnRoundEnd then
    state.LifeCounter = state.LifeCounter - 1
  end
end

return M
