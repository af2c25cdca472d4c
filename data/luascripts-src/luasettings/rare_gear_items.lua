-- module: luasettings/itemspecequip
return {
  [7101] = { ID = 7101, Type = 5, SubType = 1, Name = "Tide Helm", Quality = 3, SuitID = 71, DropSpar = 200,
             IconUrl = "equip_7101", Description = "Salt-worn and heavy." },
  [7102] = { ID = 7102, Type = 5, SubType = 2, Name = "Tide Mail", Quality = 3, SuitID = 71, DropSpar = 240,
             IconUrl = "equip_7102", Description = "Scales of a sea beast." },
  [7201] = { ID = 7201, Type = 5, SubType = 1, Name = "Ember Crown", Quality = 4, SuitID = 72, DropSpar = 320,
             IconUrl = "equip_7201", Description = "Still warm." },
  [7900] = { ID = 7900, Type = 5, SubType = 3, Name = "Loose Charm", Quality = 1, SuitID = 0, DropSpar = 50,
             IconUrl = "equip_7900" },
}
