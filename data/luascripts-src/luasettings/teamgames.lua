return {
  [1] = {
    [1] = { Type = 1, ID = 1, Plyernumbers = 3, Full = 3, Numbers = 2, DungeonsID = 1103, Cost = "4,10", Victoryrewards = 2003,
            Failedrewards = "2001", Name = "Forge Raid", Condition = "1,5" },
    [2] = { Type = 1, ID = 2, Plyernumbers = 3, Full = 3, Numbers = 1, DungeonsID = 1301, Cost = "4,20", Victoryrewards = 2003,
            Failedrewards = "", Name = "Colossus Raid", Condition = "1,15" },
  },
}
