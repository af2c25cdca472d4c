return {
  DailyPointMax = { Index = "DailyPointMax", Param = "120" },
  PlayerMaxLevel = { Index = "PlayerMaxLevel", Param = "60" },
  SpeceilEquipMaxLevel = { Index = "SpeceilEquipMaxLevel", Param = "30" },
  SkillFunctionOpen = { Index = "SkillFunctionOpen", Param = "8" },
  LadderNormalMaxRank = { Index = "LadderNormalMaxRank", Param = "500" },
  CardNameSplit = { Index = "CardNameSplit", Param = "-" },
  SurveyTotalOccupiedTime = { Index = "SurveyTotalOccupiedTime", Param = "7200" },
}
