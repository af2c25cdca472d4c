return {
  [1001] = { CardID = 1001, Combine = "51001,30", Destruction = "52001,10" },
  [1002] = { CardID = 1002, Combine = "51002,20", Destruction = "52001,6" },
  [1003] = { CardID = 1003, Combine = "51003,50", Destruction = "52001,16" },
}
