return {
  [61] = { ID = 61, Type = 1, SubType = 1, Name = "Field Bandage", Quality = 1, MaxNum = 3, IconUrl = "st_bandage",
           Description = "Heals a hero by a fifth.", EffectID = 1 },
  [62] = { ID = 62, Type = 1, SubType = 2, Name = "War Horn", Quality = 2, MaxNum = 1, IconUrl = "st_horn",
           Description = "Raises attack for a wave.", EffectID = 2 },
}
