return {
  [1] = { terrain = 1, type = 1, rubbishNum = 2, rubbishType = "1,2", ai = "run", propNum = 1, propType = "1",
          outSide = "0", rebornPos = "0,0,0", isEnd = 0, endParam = "" },
  [2] = { terrain = 2, type = 2, rubbishNum = 3, rubbishType = "2,3", ai = "jump", propNum = 0, propType = "",
          outSide = "1", rebornPos = "0,2,40", isEnd = 1, endParam = "60" },
}
