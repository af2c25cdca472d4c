return {
  [1] = { ID = 1, Group = 90, Index = 1, HP = 40000, ExpectRound = 8, StandardRound = 10, HpParam = 100, HpNumbers = 4,
          Dungeons = 1301, RewardsID = 2003, Rank = "1,3;4,10", BUFF = 1, RecommendCard = "1001;1003", BuffID = 501 },
  [2] = { ID = 2, Group = 90, Index = 2, HP = 25000, ExpectRound = 6, StandardRound = 8, HpParam = 100, HpNumbers = 3,
          Dungeons = 1301, RewardsID = 2003, Rank = "1,3;4,10", BUFF = 2, RecommendCard = "1002", BuffID = 502 },
}
