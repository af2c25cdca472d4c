return {
  [1] = {
    [3] = { Position = 1, QualityLevel = 3, UpgradeLevel = 10, Material = "52001,20;1,3000", Life = "300", Attack = "30",
            Defense = "30", LifePercentage = "3", AttackPercentage = "3", DefensePercentage = "3" },
  },
  [2] = {
    [3] = { Position = 2, QualityLevel = 3, UpgradeLevel = 10, Material = "52001,24;1,3600", Life = "420", Attack = "0",
            Defense = "45", LifePercentage = "4", AttackPercentage = "0", DefensePercentage = "4" },
  },
}
