return {
  [1] = {
    [1] = {
      [1] = { Type = 1, SubType = 1, Index = 1, ID = 1001, Name = "Forge Heroes" },
      [2] = { Type = 1, SubType = 1, Index = 2, ID = 1003, Name = "" },
    },
    [2] = {
      [1] = { Type = 1, SubType = 2, Index = 1, ID = 1002, Name = "Marsh Heroes" },
    },
  },
  [2] = {
    [1] = {
      [1] = { Type = 2, SubType = 1, Index = 1, ID = 7101, Name = "Tide Suit" },
      [2] = { Type = 2, SubType = 1, Index = 2, ID = 7102, Name = "" },
    },
  },
}
