return {
  LoginPanel = { OpenSound = "30002", Node = "30001,Root/StartButton;\n30001,Root/ServerButton" },
  MainCityPanel = { OpenSound = "0", Node = "30001,Root/Menu/HeroButton;30001,Root/Menu/BagButton" },
  RewardPanel = { OpenSound = "30003", Node = "" },
}
