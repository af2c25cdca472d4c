return {
  [1] = { ID = 1, GorunstateID = "601", HerostateID = "501,502", Name = "Forge Heat", Description = "Heroes burn hotter.",
          Icon = "dstate_heat" },
  [2] = { ID = 2, GorunstateID = "", HerostateID = "503", Name = "Stone Ground", Description = "Heroes stand firm.",
          Icon = "dstate_stone" },
}
