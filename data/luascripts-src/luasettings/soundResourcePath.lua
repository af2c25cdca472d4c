return {
  [20001] = { Path = "sounds/bgm:Login" },
  [20002] = { Path = "sounds/bgm:MainCity" },
  [20003] = { Path = "sounds/bgm:Dungeon" },
  [30001] = { Path = "sounds/ui:Click" },
  [30002] = { Path = "sounds/ui:PanelOpen" },
  [30003] = { Path = "sounds/ui:Reward" },
}
