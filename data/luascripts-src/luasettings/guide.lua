return {
  [1] = {
    [1] = { ID = 1, Sort = 1, TargetScene = "MainCity", NeedCloseAllButMain = 1, CanClose = 0, CanJump = 0, JumpTo = 0,
            IsForced = 1, Condition = "1", Level = "1", MaxLevel = "5", Operate = "click", TargetUIPrefab = "MainCityPanel",
            PrefabPath = "Root/Menu/HeroButton", MaskAlpha = 150, DialogPos = "0,-200",
            DialogContent = "Meet your first hero.", StoryID = "1", IsEndStep = 0 },
    [2] = { ID = 1, Sort = 2, TargetScene = "MainCity", CanClose = 0, IsForced = 1, Condition = "1", Level = "1",
            MaxLevel = "5", CardID = "1001", Operate = "click", TargetUIPrefab = "HeroPanel", PrefabPath = "Root/Upgrade",
            MaskAlpha = 150, DialogContent = "Make him stronger.", IsEndStep = 1, SaveList = "1" },
  },
}
