return {
  [1] = { CardID = 9001 },
}
