return {
  [1] = { StepID = 1, Name = "First Steps", ID = 1, preStepID = "", Exp = 100, Describe = "Clear Kiln Road.",
          Rewards = "1,500", Special = "", Icon = "feat_1", BuffIcon = "", BuffName = "", DailyRewards = "1,50", level = 1,
          dec = "Every road begins with one." },
  [2] = { StepID = 2, Name = "Gatebreaker", ID = 1, preStepID = "1", Exp = 300, Describe = "Clear Forge Gate.",
          Rewards = "2,50", Special = "501", Icon = "feat_2", BuffIcon = "buff_attack", BuffName = "Kiln Heat",
          DailyRewards = "1,100", level = 2, dec = "The gate is open." },
  [3] = { StepID = 3, Name = "Tower Climber", ID = 2, preStepID = "2", Exp = 600, Describe = "Reach tower level 5.",
          Rewards = "1,800", Special = "502", Icon = "feat_3", BuffIcon = "buff_guard", BuffName = "Forge Ward",
          DailyRewards = "1,150,2,10", level = 5, dec = "The air is thin up here." },
  [4] = { StepID = 4, Name = "Legend", ID = 10, preStepID = "3", Exp = 5000, Describe = "Clear every chapter.",
          Rewards = "2,500", Special = "", Icon = "feat_10", BuffIcon = "", BuffName = "", DailyRewards = "3,500,7,20",
          level = 30, dec = "Songs will be sung." },
}
