return {
  [3] = {
    [1] = { configid = 1, CardQuality = 3, Stars = 1, Skill1MaxLevel = 10, Skill2MaxLevel = 10, Skill3MaxLevel = 5,
            Skill4MaxLevel = 5, Skill5MaxLevel = 3 },
    [2] = { configid = 2, CardQuality = 3, Stars = 2, Skill1MaxLevel = 20, Skill2MaxLevel = 20, Skill3MaxLevel = 10,
            Skill4MaxLevel = 10, Skill5MaxLevel = 5 },
  },
  [4] = {
    [2] = { configid = 3, CardQuality = 4, Stars = 2, Skill1MaxLevel = 25, Skill2MaxLevel = 25, Skill3MaxLevel = 12,
            Skill4MaxLevel = 12, Skill5MaxLevel = 6 },
  },
}
