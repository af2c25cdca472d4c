return {
  [1] = { ID = 1, Place = 1, Rewards = { { type = 2, value = 500 }, { type = 1, value = 20000 } }, Describe = "Champion" },
  [2] = { ID = 2, Place = 3, Rewards = { { type = 2, value = 300 } }, Describe = "Top three" },
}
