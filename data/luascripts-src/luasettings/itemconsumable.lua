return {
  [53001] = { ID = 53001, Type = 4, SubType = 1, Name = "Small Tonic", Quality = 1, MaxNum = 999, SellPrice = "1,10",
              IconUrl = "item_53001", Description = "Grants 100 hero experience.", Param = 100 },
  [53002] = { ID = 53002, Type = 4, SubType = 2, Name = "Skill Tonic", Quality = 2, MaxNum = 999, SellPrice = "1,20",
              IconUrl = "item_53002", Description = "Grants 50 skill experience.", Param = 0, SkillExp = 50 },
}
