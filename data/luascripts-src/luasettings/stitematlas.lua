return {
  [61] = { ID = 61, Type = 1, SubType = 1, Name = "Field Bandage", Quality = 1, MaxNum = 3, IconUrl = "st_bandage",
           Description = "Heals a hero by a fifth.", EffectID = 1 },
  [62] = { ID = 62, Type = 1, SubType = 2, Name = "War Horn", Quality = 2, MaxNum = 1, IconUrl = "st_horn",
           Description = "Raises attack for a wave.", EffectID = 2 },
  [41001] = { ID = 41001, Type = 2, SubType = 1, Name = "Iron Gauntlet", Quality = 2, MaxNum = 1, IconUrl = "ui/suvivaltraining/items/41001",
              Description = "Worn in a survival run: attack up.", EffectID = 0 },
  [90000101] = { ID = 90000101, Type = 3, SubType = 1, Name = "Ember Relic", Quality = 3, MaxNum = 9, IconUrl = "ui/suvivaltraining/items/90000101",
                 Description = "A relic of the survival run.", EffectID = 0 },
  [90000201] = { ID = 90000201, Type = 1, SubType = 1, Name = "Field Bandage", Quality = 1, MaxNum = 9, IconUrl = "ui/suvivaltraining/items/90000201",
                 Description = "Heals a hero by a fifth.", EffectID = 1 },
}
