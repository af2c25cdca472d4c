return {
  [1] = { ID = 1, DungeonsID = 1101 },
}
