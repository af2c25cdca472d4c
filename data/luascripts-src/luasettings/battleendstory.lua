return {
  [2] = { ID = 2, BattleID = 1103, Result = "win" },
}
