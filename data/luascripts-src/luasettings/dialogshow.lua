return {
  [1001] = {
    [1] = { ID = 1001, Type = 1, TriggerProbability = 0.5, ShowType = 1, ShowTotalTime = 3, Sprite1 = "heads:head_1001",
            Message1 = "For the forge!", Vocal1 = "vo_1001_a" },
    [2] = { ID = 1001, Type = 2, TriggerProbability = 1.0, ShowType = 2, ShowTotalTime = 4, Sprite1 = "heads:head_1001",
            Message1 = "Too hot for you?", Vocal1 = "vo_1001_b", Sprite2 = "heads:head_1002", Message2 = "Not at all.",
            Vocal2 = "vo_1002_a" },
  },
}
