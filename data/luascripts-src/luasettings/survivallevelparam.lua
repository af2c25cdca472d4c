return {
  [1] = { Index = 1, LevelStart = 1, LevelEnd = 10, AttackParam = 10000, DefenseParam = 10000, LifeParam = 10000 },
  [2] = { Index = 2, LevelStart = 11, LevelEnd = 30, AttackParam = 13000, DefenseParam = 12000, LifeParam = 14000 },
}
