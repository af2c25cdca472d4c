return {
  [1] = { MainCityPanel = { MusicID = "20002" }, LoginPanel = { MusicID = "20001" } },
  [2] = { MainCityPanel = { MusicID = "20003" } },
}
