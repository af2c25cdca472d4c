return {
  [53001] = { ItemID = 53001, Operation = 1 },
  [54001] = { ItemID = 54001, Operation = 2 },
}
