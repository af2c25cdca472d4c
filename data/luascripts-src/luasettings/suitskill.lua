return {
  [71] = {
    [0] = { SuitID = 71, AdvanceLevel = 0, Skill = "502" },
    [1] = { SuitID = 71, AdvanceLevel = 1, Skill = "502,503" },
  },
  [72] = {
    [0] = { SuitID = 72, AdvanceLevel = 0, Skill = "501" },
  },
}
