return {
  [1] = {
    [1] = { ID = 1, sort = 1, Pos = 1, Name = "Ember Warden", Content = "The kiln has gone cold. Something is wrong.",
            HalfBodyImg = "half_1001", Background = 1, BGM = "20003" },
    [2] = { ID = 1, sort = 2, Pos = 2, Name = "Reed Whisper", Content = "Smoke from the hollow. Let us go.",
            HalfBodyImg = "half_1002", Background = 1, BGM = "20003" },
  },
  [2] = {
    [1] = { ID = 2, sort = 1, Pos = 1, Name = "Slate Monk", Content = "...", HalfBodyImg = "half_1003", Background = 2,
            BGM = "" },
  },
}
