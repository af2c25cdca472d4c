return {
  [1] = { Index = 1, Type = 1, Pause = 0, Route = "MainCityPanel/HeroButton" },
  [2] = { Index = 2, Type = 2, Pause = 1, Route = "MainCityPanel/SkillButton" },
  [3] = { Index = 3, Type = 3, Pause = 0, Route = "MainCityPanel/ArenaButton" },
}
