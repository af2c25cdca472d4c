return {
  [1] = { Index = 1, StageStart = 1, StageEnd = 3, AttackParam = 10000, DefenseParam = 10000, LifeParam = 10000 },
  [2] = { Index = 2, StageStart = 4, StageEnd = 5, AttackParam = 12500, DefenseParam = 11500, LifeParam = 13000 },
}
