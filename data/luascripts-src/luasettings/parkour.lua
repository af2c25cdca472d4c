return {
  [1] = {
    [0] = { Type = 1, Level = 0, Param = "1,20;2,1.5", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 1,
            Needstarlevel = 0, Name = "Stride", Desc = "A racer's own pace.", Icon = "pk_sprint" },
    [1] = { Type = 1, Level = 1, Param = "1,25;6,1.5", Isbase = 1, Upgradeabel = 1, Cost = "1,500", Needplayerlevel = 10,
            Needstarlevel = 0, Name = "Sprint", Desc = "Run a little faster.", Icon = "pk_sprint" },
    [2] = { Type = 1, Level = 2, Param = "1,28;6,2", Isbase = 0, Upgradeabel = 1, Cost = "1,1500", Needplayerlevel = 15,
            Needstarlevel = 1, Name = "Sprint", Desc = "Run faster still.", Icon = "pk_sprint" },
  },
  [2] = {
    [0] = { Type = 2, Level = 0, Param = "2,1.5", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 1,
            Needstarlevel = 0, Name = "Spring", Desc = "A racer's own jump.", Icon = "pk_magnet" },
    [1] = { Type = 2, Level = 1, Param = "2,3", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 10,
            Needstarlevel = 0, Name = "Magnet", Desc = "Pulls coins closer.", Icon = "pk_magnet" },
  },
  [3] = {
    [0] = { Type = 3, Level = 0, Param = "3,12", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 1,
            Needstarlevel = 0, Name = "Boost", Desc = "A speed-up's extra pace.", Icon = "pk_sprint" },
  },
  [4] = {
    [0] = { Type = 4, Level = 0, Param = "4,2", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 1,
            Needstarlevel = 0, Name = "Boost time", Desc = "How long a speed-up lasts.", Icon = "pk_sprint" },
  },
  [6] = {
    [0] = { Type = 6, Level = 0, Param = "6,1", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 1,
            Needstarlevel = 0, Name = "Shield", Desc = "A racer's own cover.", Icon = "pk_shield" },
    [1] = { Type = 6, Level = 1, Param = "6,1.5", Isbase = 1, Upgradeabel = 0, Cost = "", Needplayerlevel = 10,
            Needstarlevel = 0, Name = "Shield", Desc = "A cover that holds a little longer.", Icon = "pk_shield" },
    [2] = { Type = 6, Level = 2, Param = "6,2", Isbase = 0, Upgradeabel = 0, Cost = "", Needplayerlevel = 15,
            Needstarlevel = 1, Name = "Shield", Desc = "A cover that holds longer.", Icon = "pk_shield" },
  },
}
