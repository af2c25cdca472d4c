return {
  [0] = { Week = 0, StateID = "2" },
  [3] = { Week = 3, StateID = "1" },
  [6] = { Week = 6, StateID = "1,2" },
}
