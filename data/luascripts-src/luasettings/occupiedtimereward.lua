return {
  [1] = { id = 1, time = 3600, reward = "1,500" },
  [2] = { id = 2, time = 7200, reward = "1,1200;53001,1" },
}
