return {
  [1] = { StepID = 1, Name = "First Steps", ID = 1, preStepID = "", Exp = 100, Describe = "Clear Kiln Road.",
          Rewards = "1,500", Special = "", Icon = "feat_1", BuffIcon = "", BuffName = "", DailyRewards = "1,50", level = 1,
          dec = "Every road begins with one." },
  [2] = { StepID = 2, Name = "Gatebreaker", ID = 1, preStepID = "1", Exp = 300, Describe = "Clear Forge Gate.",
          Rewards = "2,50", Special = "501", Icon = "feat_2", BuffIcon = "buff_attack", BuffName = "Kiln Heat",
          DailyRewards = "1,100", level = 2, dec = "The gate is open." },
}
