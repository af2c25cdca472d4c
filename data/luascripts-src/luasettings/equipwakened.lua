return {
  [7101] = { ID = 7101, NewID = 7201, Material = "52001,40;7101,1", UnlockLevel = "20" },
}
