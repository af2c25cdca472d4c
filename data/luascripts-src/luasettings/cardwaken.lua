return {
  [1001] = {
    [2] = { ID = 1001, Star = 2, Material = "51001,30;1,5000", Skill = "103", LifeParam = 110, AttackParam = 110, DefenseParam = 105 },
    [3] = { ID = 1001, Star = 3, Material = "51001,60;1,12000", Skill = "", LifeParam = 120, AttackParam = 122, DefenseParam = 110 },
  },
  [1003] = {
    [3] = { ID = 1003, Star = 3, Material = "51003,50;1,9000", Skill = "123", LifeParam = 125, AttackParam = 105, DefenseParam = 125 },
  },
}
