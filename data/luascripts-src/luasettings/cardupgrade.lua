return {
  [1001] = {
    [1] = { ID = 1001, Level = 1, Price = "1,500", PlayerLevel = 5, Material01 = "51001,10", Life = "200", Attack = "30",
            Defence = "15", LifePercent = "0", AttackPercent = "0", DefencePercent = "0", UpgradeParam = 100,
            SkillChange = "", UnlockLevel = "10", NeedLevel = "10" },
    [2] = { ID = 1001, Level = 2, Price = "1,1200", PlayerLevel = 15, Material01 = "51001,25", Life = "450", Attack = "65",
            Defence = "35", LifePercent = "2", AttackPercent = "2", DefencePercent = "2", UpgradeParam = 110,
            SkillChange = "104", UnlockLevel = "20", NeedLevel = "20" },
  },
  [1002] = {
    [1] = { ID = 1002, Level = 1, Price = "1,500", PlayerLevel = 5, Material01 = "51002,10", Life = "150", Attack = "25",
            Defence = "10", UpgradeParam = 100, UnlockLevel = "10", NeedLevel = "10" },
  },
}
