return {
  [103] = { Unlockskill = 103, CardID = 1001, CardStar = 2 },
  [123] = { Unlockskill = 123, CardID = 1003, CardStar = 3 },
}
