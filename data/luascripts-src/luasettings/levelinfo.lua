return {
  [1] = { Level = 1, Exp = 0, MaxNumbers = 3, SkillGroupID = "1" },
  [2] = { Level = 2, Exp = 80, MaxNumbers = 3, SkillGroupID = "1" },
  [3] = { Level = 3, Exp = 200, MaxNumbers = 4, SkillGroupID = "1,2" },
  [4] = { Level = 4, Exp = 360, MaxNumbers = 4, SkillGroupID = "1,2" },
  [5] = { Level = 5, Exp = 560, MaxNumbers = 5, SkillGroupID = "1,2,3" },
}
