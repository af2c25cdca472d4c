return {
  [61] = { ID = 61, Type = 1, SubType = 1, Name = "Field Bandage", Quality = 1, MaxNum = 3, IconUrl = "st_bandage",
           Description = "Heals a hero by a fifth.", EffectID = 1 },
  [90000201] = { ID = 90000201, Type = 1, SubType = 1, Name = "Field Bandage", Quality = 1, MaxNum = 9, IconUrl = "ui/suvivaltraining/items/90000201",
                 Description = "Heals a hero by a fifth.", EffectID = 1 },
}
