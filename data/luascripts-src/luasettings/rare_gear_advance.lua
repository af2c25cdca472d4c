-- module: luasettings/specequipadvance
return {
  [7900] = {
    [1] = { ID = 7900, Level = 1, Material01 = "52001,3", Life = "20", Attack = "2", Defense = "2", LifePercentage = "0",
            AttackPercentage = "0", DefensePercentage = "0" },
    [2] = { ID = 7900, Level = 2, Material01 = "52001,6", Life = "45", Attack = "5", Defense = "5", LifePercentage = "1",
            AttackPercentage = "1", DefensePercentage = "1" },
  },
}
