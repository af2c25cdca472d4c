return {
  [2] = { ID = 2, QuestID = 101, Evaluate = 3 },
}
