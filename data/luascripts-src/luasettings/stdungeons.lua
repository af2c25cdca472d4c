return {
  [3101] = { ID = 3101, Type = 5, GameType = 4, GroupID = 31, Name = "Training Yard 1", Description = "Hold out three waves.",
             LevelLimitation = 8, SceneID = 1, SurvivalNumber = 3, RewardIDs = "2001", DungeonIcon = "st_3101",
             DungeonStates = "", ActionScripts = "DAFightArea(1,1,0,91,1,92)" },
  [3102] = { ID = 3102, Type = 5, GameType = 4, GroupID = 31, Name = "Training Yard 2", Description = "Hold out five waves.",
             PreDungeonIDs = "3101", LevelLimitation = 10, SceneID = 1, SurvivalNumber = 5, RewardIDs = "2003",
             DungeonIcon = "st_3102", ActionScripts = "DAFightArea(1,1,0,92,2,91)" },
}
