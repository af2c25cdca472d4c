-- Heals the row's targets a little (the shield's share) and spends the caster's power.
return require("skills.MarshMist")
