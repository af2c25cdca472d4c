return {
  Homeland = { MapName = "Homeland", GameViewPosition = "0,12,-8", MapWith = 32, MapHeight = 24, GridWidth = 1,
               GridHeight = 1, ObstaclesInfo = "3,4;3,5;10,12", WastelandInfo = "20,20;21,20",
               MainBuildingInfo = "16,12" },
}
