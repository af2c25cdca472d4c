return {
  [102] = { LevelUpBefore = 102, LevelUpAfter = 104 },
}
