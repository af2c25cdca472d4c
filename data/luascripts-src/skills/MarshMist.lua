-- Heals the row's targets and spends the caster's power.
local C = require("skills.SkillCommon")
local M = {}

function M.Cast(data)
  local row = C.Row(data)
  if not row or C.Heal(data, row) == 0 then return false end
  C.Power(data, row)
  return true
end

return M
