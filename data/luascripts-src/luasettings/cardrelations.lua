return {
  [1] = { RelationID = 1, Name = "Fire and Stone", Attribute = 2, Value = 50, Card1 = 1001, star1 = 1, Card2 = 1003, star2 = 1 },
  [2] = { RelationID = 2, Name = "Marsh Watch", Attribute = 1, Value = 300, Card1 = 1002, star1 = 2, Card2 = 1001, star2 = 1,
          Card3 = 1003, star3 = 2 },
}
