return {
  ["101"] = {
    ["1"] = { ID = 101, Level = 1, Type = 1, Consume = "1,0", Output = "", PlayerLevel = 1, MainCityLevel = 0, BuildTime = 0,
              MaxNumber = 1, GridSize_x = 4, GridSize_y = 4, Rotate = 0, BuildingName = "Great Hall",
              Describe = "The heart of the homeland.", ModelResource = "bld_hall_1", Icon = "bld_hall", BuildingHeight = 6 },
    ["2"] = { ID = 101, Level = 2, Type = 1, Consume = "1,5000", Output = "", PlayerLevel = 10, MainCityLevel = 1,
              BuildTime = 600, MaxNumber = 1, GridSize_x = 4, GridSize_y = 4, BuildingName = "Great Hall",
              Describe = "The heart of the homeland.", ModelResource = "bld_hall_2", Icon = "bld_hall", BuildingHeight = 7,
              OpenSystem = "3" },
  },
  ["201"] = {
    ["1"] = { ID = 201, Level = 1, Type = 2, Consume = "1,800", Output = "1,60", OutputInterval = 600, PlayerLevel = 5,
              MainCityLevel = 1, Condition = "101", BuildTime = 120, MaxNumber = 3, GridSize_x = 2, GridSize_y = 2,
              MaxOutputNumber = 720, BuildingName = "Gold Mine", Describe = "Digs gold while you are away.",
              ModelResource = "bld_mine_1", Icon = "bld_mine", BuildingHeight = 3 },
  },
}
