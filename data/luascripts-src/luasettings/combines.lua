return {
  [51001] = { ID = 51001, Level = 1, Gold = 1000, TargetID = 1001, Material1 = "51001,30" },
  [51002] = { ID = 51002, Level = 1, Gold = 800, TargetID = 1002, Material1 = "51002,20" },
  [51003] = { ID = 51003, Level = 5, Gold = 2000, TargetID = 1003, Material1 = "51003,50" },
}
