return {
  [1] = { ID = 1, TriggerType = 1, TriggerTypeDetail = 1101, EventType = 1, EventParam = "1", TriggerRepeatableCount = 1, Next = 2 },
  [2] = { ID = 2, TriggerType = 2, TriggerTypeDetail = 1103, EventType = 1, EventParam = "2", TriggerRepeatableCount = 1, Next = 0 },
}
