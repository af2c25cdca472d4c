-- What the sample skills share: the row, its targets, hits, heals and the caster's power change.
local M = {}
local F = yarv.FightModule
local Attr = F.Attribute

function M.Row(data)
  return yarv.DataBase.skills.Instance():GetData(data.SkillID)
end

-- The units the row's selection gives (HowGetTarget, TargetGroup, MaxTarget).
function M.Targets(data, row)
  return F.FightSkill.TryGetRealTargets(data, row.HowGetTarget, row.TargetGroup, row.MaxTarget)
end

-- The row's PowerChange on the caster.
function M.Power(data, row)
  if row.PowerChange ~= 0 then
    data.core:ChangeAttribute(data.source.index, Attr.Power, row.PowerChange, false, false, false)
  end
end

-- Hits every target with the damage of factor Param / 100; a critical hit doubles it, a parried
-- one halves it. Returns the number of targets.
function M.Hit(data, row, onHit)
  local core, src = data.core, data.source
  local targets = M.Targets(data, row)
  for i = 1, #targets do
    local t = targets[i]
    local damage = core:CalculateDamage(src.index, t.index, row.Param / 100)
    local critical = core:IsAttackCritical(src.index, t.index)
    local parried = not critical and core:IsParry(src.index, t.index)
    if critical then damage = damage * 2 elseif parried then damage = damage // 2 end
    core:ChangeAttribute(t.index, Attr.Life, -damage, critical, parried, false)
    if onHit then onHit(t) end
  end
  return #targets
end

-- Heals every target by the heal of factor Param / 100.
function M.Heal(data, row)
  local core, src = data.core, data.source
  local targets = M.Targets(data, row)
  for i = 1, #targets do
    local t = targets[i]
    local amount = core:CalculateHeal(src.index, t.index, row.Param / 100)
    local critical = core:IsHealthCritical(src.index, t.index)
    if critical then amount = amount + amount // 2 end
    core:ChangeAttribute(t.index, Attr.Life, amount, critical, false, false)
  end
  return #targets
end

-- A module whose Cast hits the targets and changes the caster's power.
function M.Attack()
  return {
    Cast = function(data)
      local row = M.Row(data)
      if not row or M.Hit(data, row) == 0 then return false end
      M.Power(data, row)
      return true
    end,
  }
end

return M
