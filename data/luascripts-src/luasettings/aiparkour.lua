-- The race road: one row per road piece. Positions are local to the piece (x along the road,
-- z the lane: -10, 0, 10); the third value is shifted by the piece's world z.
return {
  [1] = { terrain = 1, type = 0, rubbishNum = 0, rubbishType = "", ai = "", propNum = 0, propType = "",
          outSide = "5{(0,0,20);(32,10,5)}|5{(0,0,-20);(32,10,5)}", rebornPos = "(0,0,0)", isEnd = 0, endParam = "" },
  [2] = { terrain = 2, type = 0, rubbishNum = 1, rubbishType = "1(-16,0,0)",
          ai = "0{2(-8,0,0)10000;3(-8,0,10)}", propNum = 0, propType = "",
          outSide = "5{(0,0,20);(32,10,5)}|5{(0,0,-20);(32,10,5)}", rebornPos = "(0,0,0)", isEnd = 0, endParam = "" },
  [3] = { terrain = 3, type = 0, rubbishNum = 0, rubbishType = "", ai = "", propNum = 2,
          propType = "101(-16,0,0)prop_speed;104(-16,0,-10)prop_flash",
          outSide = "5{(0,0,20);(32,10,5)}|5{(0,0,-20);(32,10,5)}", rebornPos = "(0,0,0)", isEnd = 0, endParam = "" },
  [999] = { terrain = 9, type = 1, rubbishNum = 0, rubbishType = "", ai = "", propNum = 0, propType = "",
            outSide = "", rebornPos = "", isEnd = 1, endParam = "(-16,0,0);(10,10,30);finish_line;(0,90,0)" },
}
