return {
  [102] = { LevelUpBefore = 102, LevelUpAfter = 104, Need = "300", Quality = 3, Stars = 1 },
}
