return {
  [1] = {
    [1] = { Type = 1, Level = 1, Param = "5", Isbase = 1, Upgradeabel = 1, Cost = "1,500", Needplayerlevel = 10,
            Needstarlevel = 0, Name = "Sprint", Desc = "Run a little faster.", Icon = "pk_sprint" },
    [2] = { Type = 1, Level = 2, Param = "8", Isbase = 0, Upgradeabel = 1, Cost = "1,1500", Needplayerlevel = 15,
            Needstarlevel = 1, Name = "Sprint", Desc = "Run faster still.", Icon = "pk_sprint" },
  },
  [2] = {
    [1] = { Type = 2, Level = 1, Param = "3", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 10,
            Needstarlevel = 0, Name = "Magnet", Desc = "Pulls coins closer.", Icon = "pk_magnet" },
  },
}
