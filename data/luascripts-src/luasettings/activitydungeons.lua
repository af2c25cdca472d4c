return {
  [1] = { ID = 1, Type = 1, OpenTime = "1;3;5", StartTime = "10:00", EndTime = "22:00", ChallengeNum = 3, LimitLevel = 10,
          Dungeons = "1201", Name = "Gold Vault", Describe = "Gold for the bold.", Icon = "act_gold", ExplainID = 12,
          Recommendsquad = "1001,1002,1003", Gorun = "", Openlevel = 10 },
  [2] = { ID = 2, Type = 2, OpenTime = "6;0", StartTime = "00:00", EndTime = "23:59", ChallengeNum = 2, LimitLevel = 15,
          Dungeons = "1301", Name = "Colossus Shore", Describe = "Face the tide.", Icon = "act_colossus", ExplainID = 12,
          Recommendsquad = "1001,1003", Gorun = "9001", Openlevel = 15 },
}
