return {
  [1] = { CardID = 1001 },
  [2] = { CardID = 1002 },
  [3] = { CardID = 1003 },
}
