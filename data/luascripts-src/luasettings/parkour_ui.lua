return {
  [1] = {
    [1] = { Type = 1, Level = 1, Param = "1,1;6,1", Isbase = 1, Upgradeabel = 1, Cost = "1,500", Needplayerlevel = 10,
            Needstarlevel = 0, Name = "Sprint", Desc = "Run a little faster.", Icon = "pk_sprint" },
  },
}
