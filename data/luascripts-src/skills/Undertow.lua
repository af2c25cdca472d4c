-- Hits the row's targets and stuns each one it hits (state 601, "Stunned").
local C = require("skills.SkillCommon")
local M = {}
local STUN = 601

function M.Cast(data)
  local row = C.Row(data)
  if not row then return false end
  local hits = C.Hit(data, row, function(t)
    data.core:AddState(t.index, STUN, data.source.index)
  end)
  if hits == 0 then return false end
  C.Power(data, row)
  return true
end

return M
