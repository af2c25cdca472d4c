-- Stone Skin: defence +5 at each round end, for as many rounds as its counter holds.
local M = {}
local Key = yarv.FightModule.FightStateTriggerKey
local Attribute = yarv.FightModule.Attribute

function M:OnTrigger(state, key, param)
  if key == Key.OnRoundEnd then
    state:AddChangeAttribute(Attribute.Defense, 5, 1)
    state.LifeCounter = state.LifeCounter - 1
  end
end

return M
