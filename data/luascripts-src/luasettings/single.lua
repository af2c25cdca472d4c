return {
  [1] = { Sequence = 1, Damage = 10000, Rewards = { { type = 1, value = 1000 } } },
  [2] = { Sequence = 2, Damage = 50000, Rewards = { { type = 1, value = 3000 }, { type = 3, value = 51003 } } },
}
