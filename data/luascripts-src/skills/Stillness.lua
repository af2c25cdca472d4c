-- Heals the row's targets and spends the caster's power.
return require("skills.MarshMist")
