return {
  [1] = {
    [1] = { configid = 1, Position = 1, UpgradeLevel = 1, Price = "1,200", Life = "50", Attack = "5", Defense = "5",
            LifePercentage = "0", AttackPercentage = "0", DefensePercentage = "0" },
    [2] = { configid = 2, Position = 1, UpgradeLevel = 2, Price = "1,450", Life = "110", Attack = "11", Defense = "11",
            LifePercentage = "1", AttackPercentage = "1", DefensePercentage = "1" },
  },
  [2] = {
    [1] = { configid = 3, Position = 2, UpgradeLevel = 1, Price = "1,240", Life = "80", Attack = "0", Defense = "12" },
  },
}
