return {
  [501] = { ID = 501, Name = "Kiln Heat", Desc = "Attack rises while above half life.", Icon = "state_heat",
            Level = 1, Type = 1, LifeCounter = 0, IsDisplayOnUI = 1, Param = 10 },
  [502] = { ID = 502, Name = "Ash Guard", Desc = "Takes less damage from fire.", Icon = "state_ash",
            Level = 1, Type = 2, LifeCounter = 0, IsDisplayOnUI = 1, Param = 15 },
  [503] = { ID = 503, Name = "Stone Skin", Desc = "Defence grows each round.", Icon = "state_stone",
            Level = 2, Type = 2, LifeCounter = 3, IsDisplayOnUI = 1, Param = 5 },
  [601] = { ID = 601, Name = "Stunned", Desc = "Cannot act.", Icon = "state_stun", Level = 1, Type = 8,
            LifeCounter = 1, IsDisplayOnUI = 1, CanBeResistance = 1 },
}
