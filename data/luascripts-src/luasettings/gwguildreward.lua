return {
  [1] = { Index = 1, Stars = 10, Rewards = "2,100" },
  [2] = { Index = 2, Stars = 30, Rewards = "2,300;53001,5" },
}
