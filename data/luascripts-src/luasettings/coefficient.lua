return {
  fightPower = { name = "fightPower", value = 1.0 },
  fightWill = { name = "fightWill", value = 0.8 },
  fightQTE = { name = "fightQTE", value = 1.25 },
  fightPerfect = { name = "fightPerfect", value = 1.5 },
  fightGreat = { name = "fightGreat", value = 1.2 },
  fightGood = { name = "fightGood", value = 1.0 },
  fightBad = { name = "fightBad", value = 0.6 },
  arenaKill = { name = "arenaKill", value = 30 },
  arenaRound1 = { name = "arenaRound1", value = 100 },
}
