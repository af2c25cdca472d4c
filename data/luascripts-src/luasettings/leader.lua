return {
  [1001] = { CardID = 1001, des = "Leads with fire: more supplies.", view = 2, willpower = 100, supplies = 12,
             CertainEvent = "1", ProbEvent = "2,30", BUFF = "1" },
  [1003] = { CardID = 1003, des = "Leads with patience: more will.", view = 1, willpower = 140, supplies = 8,
             CertainEvent = "", ProbEvent = "3,50", BUFF = "2" },
}
