-- Hits the row's targets and changes the caster's power by the row's PowerChange.
return require("skills.SkillCommon").Attack()
