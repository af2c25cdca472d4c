return {
  [61] = { ID = 61, Type = 1, SubType = 1, Name = "Field Bandage", Quality = 1, MaxNum = 3, IconUrl = "st_bandage",
           Description = "Heals a hero by a fifth.", EffectID = 1 },
}
