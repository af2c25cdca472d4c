return {
  [1] = { Index = 1, Type = 1, Resource = "head_1001", Condition = 1, Param = 1001 },
  [2] = { Index = 2, Type = 1, Resource = "head_1002", Condition = 1, Param = 1002 },
  [3] = { Index = 3, Type = 2, Resource = "frame_ladder", Condition = 2, Param = 10 },
}
