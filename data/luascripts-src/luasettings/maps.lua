return {
  BlankScene = { Music = "" },
  MainCity = { Music = "20002" },
  map001 = { Music = "20003,20002;20003" },
  LoginPanel = { Music = "20001" },
  ShopPanel = { Music = "20003" },
}
