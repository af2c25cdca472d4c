return {
  [54001] = { ID = 54001, Type = 6, SubType = 1, Name = "Tide Chest", Quality = 3, MaxNum = 99, SellPrice = "1,100",
              IconUrl = "item_54001", Description = "Holds a piece of the Tide suit.", Param = 2002 },
}
