return {
  [1] = { Index = 1, Stars = 3, Rewards = "1,1000" },
  [2] = { Index = 2, Stars = 9, Rewards = "1,3000;2,20" },
}
