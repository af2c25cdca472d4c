return {
  [51001] = { ID = 51001, Type = 2, SubType = 700, Name = "Ember Warden Shard", Quality = 3, MaxNum = 999, SellPrice = "1,50",
              IconUrl = "item_51001", Description = "Thirty make a hero.", Output_DungeonID = 1102, Param = 1001 },
  [51002] = { ID = 51002, Type = 2, SubType = 700, Name = "Reed Whisper Shard", Quality = 2, MaxNum = 999, SellPrice = "1,40",
              IconUrl = "item_51002", Description = "Twenty make a hero.", Output_DungeonID = 1101, Param = 1002 },
  [51003] = { ID = 51003, Type = 2, SubType = 700, Name = "Slate Monk Shard", Quality = 4, MaxNum = 999, SellPrice = "1,80",
              IconUrl = "item_51003", Description = "Fifty make a hero.", Output_DungeonID = 1103, Param = 1003 },
  [52001] = { ID = 52001, Type = 3, SubType = 1, Name = "Soul Dust", Quality = 2, MaxNum = 9999, SellPrice = "1,5",
              IconUrl = "item_52001", Description = "Left when a hero is released." },
  [53001] = { ID = 53001, Type = 4, SubType = 1, Name = "Small Tonic", Quality = 1, MaxNum = 999, SellPrice = "1,10",
              IconUrl = "item_53001", Description = "Grants 100 hero experience.", Param = 100, SkillExp = 0 },
  [54001] = { ID = 54001, Type = 6, SubType = 1, Name = "Tide Chest", Quality = 3, MaxNum = 99, SellPrice = "1,100",
              IconUrl = "item_54001", Description = "Holds a piece of the Tide suit.", Param = 2002 },
}
