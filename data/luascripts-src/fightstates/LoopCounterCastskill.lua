-- The cast countdown: one less at each round end; it ends itself at 0 and marks ExData1 when its
-- end is announced.
local M = {}
local Key = yarv.FightModule.FightStateTriggerKey

function M:OnTrigger(state, key, param)
  if key == Key.OnRoundEnd then
    state.LifeCounter = state.LifeCounter - 1
  elseif key == Key.StateEnd_Before then
    state.ExData1 = 1
  end
end

return M
