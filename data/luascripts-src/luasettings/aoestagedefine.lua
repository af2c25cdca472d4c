return {
  ["stages/aoe_fire"] = {
    [1] = { StageMark = "stages/aoe_fire", GorunQuantity = 1, Stage = "aoe_fire_one" },
    [3] = { StageMark = "stages/aoe_fire", GorunQuantity = 3, Stage = "aoe_fire_three" },
  },
  ["stages/aoe_wind"] = {
    [1] = { StageMark = "stages/aoe_wind", GorunQuantity = 1, Stage = "aoe_wind_one" },
  },
  ["stages/aoe_earth"] = {
    [1] = { StageMark = "stages/aoe_earth", GorunQuantity = 1, Stage = "aoe_earth_one" },
  },
  ["stages/aoe_tide"] = {
    [2] = { StageMark = "stages/aoe_tide", GorunQuantity = 2, Stage = "aoe_tide_two" },
  },
}
