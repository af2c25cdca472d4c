return {
  [1] = { ID = 1, Name = "Heron" },
  [2] = { ID = 2, Name = "Anvil" },
  [3] = { ID = 3, Name = "Lantern" },
  [4] = { ID = 4, Name = "Thistle" },
}
