return {
  [1] = { Index = 1, Display = "fire" },
  [2] = { Index = 2, Display = "melee" },
  [3] = { Index = 3, Display = "ranged" },
  [4] = { Index = 4, Display = "tank" },
}
