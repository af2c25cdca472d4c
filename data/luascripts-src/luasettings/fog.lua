return {
  [1] = { id = 1, status = 1, strongholdID = 10, eventID = "1", deplete = "2,1", fog = "3,4;3,5" },
  [2] = { id = 2, status = 0, strongholdID = 11, eventID = "2,3", deplete = "2,2", fog = "10,12" },
}
