return {
  [1] = { ID = 1, QuestID = 101 },
}
