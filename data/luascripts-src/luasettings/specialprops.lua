return {
  [1] = { ID = 10, times = 2, reward = "2,500" },
  [2] = { ID = 10, times = 1, reward = "1,20" },
  [3] = { ID = 11, times = 1, reward = "3,7101" },
}
