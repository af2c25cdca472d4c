return {
  Homeland = { MapName = "Homeland", GameViewPosition = "0,12,-8", MapWith = 32, MapHeight = 24, GridWidth = 1,
               GridHeight = 1, ObstaclesInfo = "rock-1,3,4,1,1;rock-2,3,5,1,1;rock-3,10,12,2,2",
               WastelandInfo = "waste-1,20,20,2,2;waste-2,22,20,2,2",
               MainBuildingInfo = "16,12" },
}
