return {
  stage_strike = {
    [1] = { StageMark = "stage_strike", GorunSize = 1, Stage = "strike_small" },
    [3] = { StageMark = "stage_strike", GorunSize = 3, Stage = "strike_large" },
  },
  stage_burst = {
    [1] = { StageMark = "stage_burst", GorunSize = 1, Stage = "burst_small" },
  },
}
